/*
 * Collects, for one repaint or one printed page, the paragraphs whose style draws a background or
 * a border, together with the tops of those that start a page. Each collected box records where it
 * joins a neighbour of the same style. A join edge is taken halfway between the two text boxes,
 * and paintBorder leaves that side undrawn. Backgrounds are meant to be painted before the text
 * and borders after it, both moved by the view's scroll.
 */
#include "RVParagraphPainter.h"

#include "RVVisibleBlocks.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>

namespace {

// The paragraph's style, joined to its neighbour `other` when that is a paragraph of the same style in
// the same place (the document's top level or one table cell) and no page break parts them.
class Neighbours
{
public:
    Neighbours(const QTextDocument &doc, const TRVStyle &sheet) : doc_(doc), sheet_(sheet) {}

    int styleNo(const QTextBlock &b) const
    {
        // Out-of-range style numbers fall back to the first or the last style; callers make sure
        // the sheet has at least one.
        return std::clamp(paraStyleNo(b.blockFormat()), 0, int(sheet_.ParaStyles.size()) - 1);
    }

    static bool startsPage(const QTextBlock &b)
    {
        return b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
    }

    // `later` follows `earlier` directly.
    bool joined(const QTextBlock &earlier, const QTextBlock &later) const
    {
        if (!earlier.isValid() || !later.isValid() || startsPage(later) || styleNo(earlier) != styleNo(later))
            return false;
        // Both blocks must lie in the same frame and, inside a table, in the same cell: paragraphs
        // in neighbouring cells never join.
        QTextFrame *frame = doc_.frameAt(earlier.position());
        if (frame != doc_.frameAt(later.position()))
            return false;
        const auto *table = qobject_cast<QTextTable *>(frame);
        return !table || table->cellAt(earlier.position()) == table->cellAt(later.position());
    }

    QRectF box(const QTextBlock &b) const
    {
        return rvdecoration::textBox(b, doc_.documentLayout()->blockBoundingRect(b).topLeft());
    }

private:
    const QTextDocument &doc_;
    const TRVStyle &sheet_;
};

rvdecoration::Joins shifted(rvdecoration::Joins joins, qreal dy)
{
    // Join edges are document coordinates like the box, so they move by the same scroll.
    for (std::optional<qreal> *edge : {&joins.top, &joins.bottom})
        if (*edge)
            **edge += dy;
    return joins;
}

} // namespace

RVParagraphPainter::RVParagraphPainter(const QTextDocument &doc, const TRVStyle &sheet, const QRectF &area)
{
    forEachVisibleBlock(doc, area, [&](const QTextBlock &b, QPointF origin) { add(doc, sheet, b, origin); });
}

RVParagraphPainter::RVParagraphPainter(const QTextDocument &doc, const TRVStyle &sheet,
                                       const std::vector<QTextBlock> &blocks)
{
    for (const QTextBlock &b : blocks)
        add(doc, sheet, b, doc.documentLayout()->blockBoundingRect(b).topLeft());
}

void RVParagraphPainter::add(const QTextDocument &doc, const TRVStyle &sheet, const QTextBlock &b, QPointF origin)
{
    // With no styles there is nothing to draw, and styleNo would have no style to clamp to.
    if (sheet.ParaStyles.empty())
        return;
    const Neighbours neighbours(doc, sheet);
    // Page breaks are recorded before the decoration check, so undecorated paragraphs mark their
    // breaks too.
    if (Neighbours::startsPage(b))
        pageBreaks_.push_back(origin.y());
    const RVParaStyle &style = sheet.ParaStyles[std::size_t(neighbours.styleNo(b))];
    if (!rvdecoration::decorates(style))
        return;
    Decorated d{rvdecoration::textBox(b, origin), &style, {}};
    if (d.box.isEmpty())
        return;
    if (const QTextBlock before = b.previous(); neighbours.joined(before, b))
        d.joins.top = (neighbours.box(before).bottom() + d.box.top()) / 2;
    if (const QTextBlock after = b.next(); neighbours.joined(b, after))
        d.joins.bottom = (d.box.bottom() + neighbours.box(after).top()) / 2;
    decorated_.push_back(d);
}

void RVParagraphPainter::paintBackgrounds(QPainter &p, QPointF scroll) const
{
    for (const Decorated &d : decorated_)
        rvdecoration::paintBackground(p, d.box.translated(-scroll), *d.style, shifted(d.joins, -scroll.y()));
}

void RVParagraphPainter::paintBorders(QPainter &p, QPointF scroll) const
{
    for (const Decorated &d : decorated_)
        rvdecoration::paintBorder(p, d.box.translated(-scroll), *d.style, shifted(d.joins, -scroll.y()));
}
