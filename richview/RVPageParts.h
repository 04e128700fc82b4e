#pragma once
// What a printed page shows besides its slice of the text: the footnotes whose numbers stand on it,
// at its foot below a short rule, and the document's header and footer with the page number and
// count filled in. Endnotes are printed after the text, as paragraphs of the document itself.
//
// All lengths are the paginator's layout units; the painter given draws in them.

#include "RVDocument.h"
#include "formats/RvfContent.h"

#include <QTextDocument>
#include <memory>
#include <vector>

class QPainter;

class RVPageParts
{
public:
    // Puts the endnotes of `doc`, numbered, after its last paragraph. Before the layout.
    static void appendEndnotes(RVDocument &doc);

    // Finds the footnotes of `doc`, laid out for the width of the text (after `doc` is laid out).
    void init(const RVDocument &doc, double width);

    // The room the footnotes whose numbers stand in [top, bottom) take at a page's foot, rule
    // included; 0 when there are none.
    double footnotesHeight(double top, double bottom) const;
    // Draws them with the rule's top at `y`.
    void drawFootnotes(QPainter &painter, double top, double bottom, double y) const;

    // The header or footer (Header or Footer) of page `page` of `count`, laid out; none when the
    // page shows none.
    std::unique_ptr<QTextDocument> part(RVPagePart part, int page, int count) const;
    // Draws a page part or a note, in black, with its top at `y`.
    static void draw(QPainter &painter, const QTextDocument &text, double y);

private:
    struct Footnote {
        double y = 0; // the top of the line that shows its number
        std::unique_ptr<QTextDocument> text;
    };
    std::unique_ptr<QTextDocument> laidOut(const RvfContent &content) const;
    // The footnotes in [top, bottom): a range of footnotes_.
    std::pair<std::size_t, std::size_t> footnotesIn(double top, double bottom) const;

    const RVDocument *doc_ = nullptr;
    double width_ = 1;
    std::vector<Footnote> footnotes_; // by y
};
