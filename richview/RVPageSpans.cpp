#include "RVPageSpans.h"

#include "RVParagraphDecoration.h"
#include "RVStyle.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Where an item or a run of items stands: the top of its first line (or row) and that one's bottom,
// the top of its last and the bottom of it all.
struct Extent {
    double top = 0, firstBottom = 0, lastTop = 0, bottom = 0;
};

class Collector
{
public:
    Collector(const QTextDocument &doc, const TRVStyle &sheet)
        : layout_(*doc.documentLayout())
        , sheet_(sheet)
        , root_(doc.rootFrame())
    {
    }

    RVPageSpans run()
    {
        flow(root_->begin(), true);
        return std::move(out_);
    }

private:
    // The items of the document's top level, of a cell or of a frame, one below the other. Page breaks
    // count at the top level only: a cell cannot start a page of its own.
    std::optional<Extent> flow(QTextFrame::iterator it, bool topLevel)
    {
        std::optional<Extent> whole;
        double keepFrom = NAN; // the last line of a paragraph kept with the next item
        for (; !it.atEnd(); ++it) {
            QTextFrame *frame = it.currentFrame();
            const QTextBlock block = frame ? QTextBlock() : it.currentBlock();
            const std::optional<Extent> item = frame ? this->frame(*frame) : this->block(block, topLevel);
            if (!item)
                continue;
            const auto policy = frame ? frame->frameFormat().pageBreakPolicy() : block.blockFormat().pageBreakPolicy();
            if (topLevel && (policy & QTextFormat::PageBreak_AlwaysBefore))
                out_.breaks.push_back(item->top);
            if (!std::isnan(keepFrom))
                out_.spans.push_back({keepFrom, item->firstBottom, RVHold::Keep});
            const RVParaStyle *style = frame ? nullptr : styleOf(block);
            keepFrom = style && style->keepWithNext ? item->lastTop : NAN;
            if (!whole)
                whole = item;
            whole->lastTop = item->lastTop;
            whole->bottom = std::max(whole->bottom, item->bottom);
        }
        return whole;
    }

    const RVParaStyle *styleOf(const QTextBlock &block) const
    {
        if (sheet_.ParaStyles.empty())
            return nullptr;
        const int no = std::clamp(paraStyleNo(block.blockFormat()), 0, int(sheet_.ParaStyles.size()) - 1);
        return &sheet_.ParaStyles[std::size_t(no)];
    }

    std::optional<Extent> block(const QTextBlock &block, bool topLevel)
    {
        const QTextLayout *lines = block.layout();
        if (!block.isVisible() || !lines || lines->lineCount() == 0)
            return std::nullopt;
        const double originY = layout_.blockBoundingRect(block).top();
        const RVParaStyle *style = styleOf(block);
        // A border or background reaches beyond the first and the last line; it goes with them.
        const QMargins decoration = style ? rvdecoration::reach(*style) : QMargins();
        Extent e;
        const int count = lines->lineCount();
        for (int i = 0; i < count; ++i) {
            // With a font whose leading is negative, Qt puts the next line above the bottom of this
            // one's height; the last line ends where the next paragraph's first would start.
            const QTextLine line = lines->lineAt(i);
            double top = originY + line.y();
            double bottom = i + 1 < count ? originY + lines->lineAt(i + 1).y()
                                          : top + line.height() + std::min<qreal>(0, line.leading());
            if (const double depth = top + line.height() - bottom; depth > 0)
                out_.overhangs.push_back({bottom, depth});
            if (i == 0) {
                top -= decoration.top();
                e.top = top;
            }
            if (i == count - 1) {
                bottom += decoration.bottom();
                e.lastTop = top;
                e.bottom = bottom;
            }
            if (i == 0)
                e.firstBottom = bottom;
            out_.spans.push_back({top, bottom, RVHold::Line});
        }
        if (style && rvdecoration::decorates(*style))
            out_.decorated.push_back({e.top, e.bottom, block.blockNumber()});
        if (topLevel && count > 1) {
            const QTextLine last = lines->lineAt(count - 1);
            out_.severalLines.push_back(
                {e.top, std::max(e.bottom, originY + last.y() + last.height()), block.blockNumber()});
        }
        if (style && style->keepLinesTogether && count > 1)
            out_.spans.push_back({e.top, e.bottom, RVHold::Keep});
        return e;
    }

    std::optional<Extent> frame(QTextFrame &frame)
    {
        if (auto *table = qobject_cast<QTextTable *>(&frame))
            return this->table(*table);
        return flow(frame.begin(), false);
    }

    // Rows are kept whole; a row and the rows its cells span into are one. Qt's layout tells where
    // the cells' content stands, not where their boxes do: a row's edge is taken halfway between the
    // content of the row above and that of the row below, where the line between them is drawn.
    std::optional<Extent> table(const QTextTable &table)
    {
        const int rows = table.rows(), columns = table.columns();
        if (rows <= 0 || columns <= 0)
            return std::nullopt;
        std::vector<double> contentTop(std::size_t(rows), INFINITY), contentBottom(std::size_t(rows), -INFINITY);
        std::vector<bool> spanned(std::size_t(rows), false); // a cell runs on from the row above
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const QTextTableCell cell = table.cellAt(r, c);
                if (cell.row() != r || cell.column() != c)
                    continue;
                const int last = std::min(rows - 1, r + cell.rowSpan() - 1);
                for (int s = r + 1; s <= last; ++s)
                    spanned[std::size_t(s)] = true;
                if (const std::optional<Extent> e = flow(cell.begin(), false)) {
                    contentTop[std::size_t(r)] = std::min(contentTop[std::size_t(r)], e->top);
                    contentBottom[std::size_t(last)] = std::max(contentBottom[std::size_t(last)], e->bottom);
                }
            }
        auto parts = [&](int r) {
            return !spanned[std::size_t(r)] && std::isfinite(contentTop[std::size_t(r)])
                   && std::isfinite(contentBottom[std::size_t(r - 1)]);
        };
        // The first and last rows' outer edges lie as far out as the edges between rows do.
        const QTextTableFormat format = table.format();
        double halfGap = format.cellPadding() + std::max<qreal>(1, format.border()) + format.cellSpacing() / 2;
        for (int r = 1; r < rows; ++r)
            if (parts(r)) {
                halfGap = std::max(0.0, (contentTop[std::size_t(r)] - contentBottom[std::size_t(r - 1)]) / 2);
                break;
            }
        const double top = contentTop[0] - halfGap, bottom = contentBottom[std::size_t(rows - 1)] + halfGap;
        if (!std::isfinite(top) || !std::isfinite(bottom))
            return std::nullopt;
        Extent e{top, bottom, top, bottom};
        double groupTop = top;
        bool first = true;
        for (int r = 1; r <= rows; ++r) {
            if (r < rows && !parts(r))
                continue;
            const double edge = r < rows
                                    ? (contentBottom[std::size_t(r - 1)] + contentTop[std::size_t(r)]) / 2
                                    : bottom;
            out_.spans.push_back({groupTop, edge, RVHold::Row});
            if (first)
                e.firstBottom = edge;
            first = false;
            e.lastTop = groupTop;
            groupTop = edge;
        }
        return e;
    }

    QAbstractTextDocumentLayout &layout_;
    const TRVStyle &sheet_;
    QTextFrame *root_;
    RVPageSpans out_;
};

} // namespace

RVPageSpans pageSpansOf(const QTextDocument &doc, const TRVStyle &sheet)
{
    return Collector(doc, sheet).run();
}
