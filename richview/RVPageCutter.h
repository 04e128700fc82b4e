#pragma once
// Where the pages of a laid-out document end. The document is one long strip; a page is a slice of
// it no taller than the page's text height. What a slice may not cut through is given as spans,
// each with how firmly it holds together; a page ends at the lowest place within its height that
// cuts through none of them, and where no such place exists the weaker holds give way first. A span
// taller than the page cannot be kept on one and holds nothing. Page breaks end a page wherever
// they stand.

#include <vector>

// From the firmest: a line of text (cut only when one line is taller than the page), a table row,
// a paragraph kept together or with the next one.
enum class RVHold { Line, Row, Keep };

struct RVSpan {
    double top = 0, bottom = 0;
    RVHold hold = RVHold::Line;
};

// A page's slice of the strip, and where the next page's starts: the space between paragraphs
// that a page ends in stays behind.
struct RVPageSlice {
    double top = 0, bottom = 0, nextTop = 0;
};

class RVPageCutter
{
public:
    // Spans that overlap by no more than this only touch: a page may end between them.
    static constexpr double kTouching = 1.0 / 16;

    // `breaks` are the tops of the paragraphs that start a new page. The content ends with the lowest
    // span; without spans it is empty (one empty page).
    RVPageCutter(std::vector<RVSpan> spans, std::vector<double> breaks);

    // The page that starts at `top`, at most `height` tall. The content ends on it when its
    // nextTop is end().
    RVPageSlice pageFrom(double top, double height);
    double end() const { return end_; }

private:
    // Disjoint open intervals, sorted: the places no page may end at for one strength.
    using Intervals = std::vector<RVSpan>;
    void prepareFor(double height);
    static Intervals merged(const std::vector<RVSpan> &spans, RVHold weakest, double height);
    // The top of the interval that holds `y` inside it, or `y` itself.
    static double cutAt(const Intervals &intervals, double y);
    // Where the page after one ending at `bottom`, in no span of its hold, starts.
    double contentFrom(double bottom) const;

    std::vector<RVSpan> spans_; // sorted by top
    std::vector<double> breaks_;
    double end_ = 0;
    double preparedHeight_ = -1;
    std::vector<Intervals> byStrength_; // [0]: every hold, then without Keep, then lines only
    Intervals lines_;                   // every line, whatever its height
};
