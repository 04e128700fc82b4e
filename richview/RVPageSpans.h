#pragma once
// What pages may not cut through in a laid-out document, read from its layout: every line (with the
// border and background its paragraph style draws around the first and the last), every table row,
// the paragraphs kept together or with the next one by their styles; and where page breaks stand.
// Positions are document coordinates.

#include "RVPageCutter.h"

class QTextDocument;
class TRVStyle;

struct RVPageSpans {
    std::vector<RVSpan> spans;
    std::vector<double> breaks;
    // The paragraphs whose style draws a border or a background, from the top of what is drawn to
    // its bottom, in document order.
    struct Decorated {
        double top = 0, bottom = 0;
        int block = 0; // its number
    };
    std::vector<Decorated> decorated;
};

// The document must be laid out (its layout asked for its size) and unpaginated.
RVPageSpans pageSpansOf(const QTextDocument &doc, const TRVStyle &sheet);
