#pragma once
// What pages may not cut through in a laid-out document, read from its layout: every line (with the
// border and background its paragraph style draws around the first and the last), every table row,
// the paragraphs kept together or with the next one by their styles; and where page breaks stand.
// A line reaches down to where the next one starts. Positions are document coordinates.

#include "RVPageCutter.h"

class QTextDocument;
class TRVStyle;

struct RVPageSpans {
    std::vector<RVSpan> spans;
    std::vector<double> breaks;
    // A paragraph from the top of what is drawn for it to the bottom, by its block's number.
    struct Placed {
        double top = 0, bottom = 0;
        int block = 0;
    };
    // The paragraphs whose style draws a border or a background, in document order.
    std::vector<Placed> decorated;
    // The paragraphs of the top level that have more than one line, which a page may start inside,
    // down to where Qt's layout says their last line ends, in document order.
    std::vector<Placed> severalLines;
    // Lines drawn further down than the next line's top (a font whose leading is negative): where
    // each ends for pages and how much further its drawing goes.
    struct Overhang {
        double bottom = 0, depth = 0;
    };
    std::vector<Overhang> overhangs;
};

// The document must be laid out (its layout asked for its size) and unpaginated.
RVPageSpans pageSpansOf(const QTextDocument &doc, const TRVStyle &sheet);
