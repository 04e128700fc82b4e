#pragma once
// The paginator: a document of its own, laid out for the width of a page's text and cut into pages
// of the text's height, each page then drawn wherever a page of a PDF, a printer or a preview wants
// it. One paginator serves them all, so they agree page for page.
//
// The document is laid out once, in one piece, in the editor's units (the screen's pixels, the
// editor's fonts). Pages are slices of it: a page ends above a line rather than through it, above a
// table row rather than through it (a row taller than a page is cut between its lines), above a
// paragraph kept together or with the next one, and at every page break. A device of another
// resolution gets the same pages, scaled. A page's footnotes stand at its foot and take their room
// from its text; its header and footer stand in its top and bottom margins; endnotes follow the text.

#include "RVDocument.h"
#include "RVPageParts.h"
#include "RVPageSpans.h"

#include <optional>
#include <vector>

class QPaintDevice;
class QPainter;
class QRectF;
class QTextBlock;

class TRVReportHelper
{
public:
    TRVReportHelper();

    // The document to paginate; callers fill it (its style sheet included) before init.
    RVDocument &document() { return doc_; }
    // Empties the document and forgets the pages.
    void clear();

    // Lays the document out for a text `width` in the units of `device` (its pixels at its
    // resolution); the pages cut so far are forgotten.
    void init(const QPaintDevice &device, int width);
    // Cuts the next page, `height` units of the device tall; true while content remains after it.
    // An empty document has one empty page.
    bool formatNextPage(int height);
    int pageCount() const { return int(pages_.size()); }

    // Draws page `pageNo` (from 1) with the top left of its text at (left, top) of the canvas, at
    // most `height` units of the canvas's device tall, the header above and the footer below (in
    // the margins the device leaves around that), their page count the pages cut so far. Pictures are drawn at their own resolution on
    // paper (PDF, printer), from copies made for the view on a screen. Nothing for a page that was
    // not cut.
    void drawPageAt(int left, int top, int pageNo, QPainter &canvas, int height);

private:
    // The paragraphs with a border or a background that reach into `area`.
    std::vector<QTextBlock> decoratedBlocks(const QRectF &area) const;
    // How far the lines that end at `y` or above are drawn below it.
    double overhangAt(double y) const;
    // The paragraph of the top level that runs on across `y`, if any.
    std::optional<RVPageSpans::Placed> runningOnAt(double y) const;
    // Draws the lines of the paragraph that start from `from` up to `to`.
    void drawLines(QPainter &canvas, int block, double from, double to) const;
    // Device units per layout unit.
    static double scaleX(const QPaintDevice &device);
    static double scaleY(const QPaintDevice &device);

    RVDocument doc_;
    std::optional<RVPageCutter> cutter_;
    double initScaleY_ = 1;
    std::vector<RVPageSpans::Placed> decorated_; // by their tops
    double decoratedHeight_ = 0;                   // the tallest of them
    std::vector<RVPageSpans::Overhang> overhangs_; // by their bottoms
    double overhangDepth_ = 0;                     // the deepest of them
    std::vector<RVPageSpans::Placed> severalLines_; // by their tops
    std::vector<RVPageSlice> pages_;
    RVPageParts parts_;
    bool endnotesAppended_ = false;
};
