#include "RVVisibleBlocks.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <limits>

namespace {

class Walk
{
public:
    Walk(const QTextDocument &doc, const QRectF &area,
         const std::function<void(const QTextBlock &, QPointF)> &visit)
        : doc_(doc), layout_(*doc.documentLayout()), area_(area), visit_(visit)
    {
    }

    void run()
    {
        // Qt finds a point above the first line or below the last by walking the whole document; a
        // point on a line it finds at once. Qt lays out in document order, so until the last block
        // has lines the area is above it; asking where it is would lay out all of a large document.
        const qreal first = layout_.blockBoundingRect(doc_.firstBlock()).top();
        const QTextLayout *end = doc_.lastBlock().layout();
        const qreal last = end->lineCount() > 0 ? layout_.blockBoundingRect(doc_.lastBlock()).bottom() - 1
                                                : std::numeric_limits<qreal>::max();
        const qreal y = std::max(first, std::min(area_.top(), last));
        const int at = std::max(0, layout_.hitTest(QPointF(area_.left(), y), Qt::FuzzyHit));
        QTextFrame *outer = outermostFrameAt(doc_, at);
        QTextBlock b = doc_.findBlock(outer ? outer->firstPosition() : at);
        while (b.isValid()) {
            if (QTextFrame *frame = outermostFrameAt(doc_, b.position())) {
                if (frameTop(*frame) > area_.bottom())
                    return;
                this->frame(*frame);
                b = doc_.findBlock(frame->lastPosition() + 1);
                continue;
            }
            const QRectF bounds = layout_.blockBoundingRect(b);
            if (bounds.top() > area_.bottom())
                return;
            block(b, bounds);
            b = b.next();
        }
    }

private:
    // Where the frame's first line is: the frame's own bounds are known only once the whole document
    // is laid out.
    qreal frameTop(QTextFrame &frame) const
    {
        return layout_.blockBoundingRect(doc_.findBlock(frame.firstPosition())).top();
    }

    void block(const QTextBlock &b, const QRectF &bounds)
    {
        if (bounds.bottom() >= area_.top() && bounds.top() <= area_.bottom())
            visit_(b, bounds.topLeft());
    }

    void frame(QTextFrame &frame)
    {
        if (auto *table = qobject_cast<QTextTable *>(&frame))
            this->table(*table);
        else
            content(frame.begin());
    }

    // A cell's or a frame's content: small enough to look at whole.
    void content(QTextFrame::iterator it)
    {
        for (; !it.atEnd(); ++it) {
            if (QTextFrame *child = it.currentFrame())
                frame(*child);
            else
                block(it.currentBlock(), layout_.blockBoundingRect(it.currentBlock()));
        }
    }

    qreal rowTop(const QTextTable &t, int row) const
    {
        return layout_.blockBoundingRect(t.cellAt(row, 0).firstCursorPosition().block()).top();
    }

    void table(QTextTable &t)
    {
        // The last row that starts above the area may reach into it; rows start in order.
        int first = 0;
        for (int lo = 0, hi = t.rows() - 1; lo <= hi;) {
            const int mid = (lo + hi) / 2;
            if (rowTop(t, mid) <= area_.top()) {
                first = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        for (int row = first; row < t.rows() && rowTop(t, row) <= area_.bottom(); ++row)
            for (int column = 0; column < t.columns(); ++column) {
                // Each cell once, where it starts; in the first row looked at, also cells that span
                // it from a row above.
                const QTextTableCell cell = t.cellAt(row, column);
                if (cell.column() == column && (cell.row() == row || row == first))
                    content(cell.begin());
            }
    }

    const QTextDocument &doc_;
    QAbstractTextDocumentLayout &layout_;
    QRectF area_;
    const std::function<void(const QTextBlock &, QPointF)> &visit_;
};

} // namespace

QTextFrame *outermostFrameAt(const QTextDocument &doc, int position)
{
    QTextFrame *root = doc.rootFrame(), *outer = nullptr;
    for (QTextFrame *f = doc.frameAt(position); f && f != root; f = f->parentFrame())
        outer = f;
    return outer;
}

void forEachVisibleBlock(const QTextDocument &doc, const QRectF &area,
                         const std::function<void(const QTextBlock &, QPointF origin)> &visit)
{
    Walk(doc, area, visit).run();
}
