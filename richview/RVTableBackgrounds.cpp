#include "RVTableBackgrounds.h"

#include "RVLazyLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>

namespace {

void paintFrames(QPainter &p, QAbstractTextDocumentLayout &layout, const QList<QTextFrame *> &frames,
                 const QRectF &area, QPointF scroll)
{
    // Frames of one parent follow each other down the page: skip those above the area at once.
    const auto first = std::partition_point(frames.begin(), frames.end(), [&](QTextFrame *f) {
        return layout.frameBoundingRect(f).bottom() < area.top();
    });
    for (auto it = first; it != frames.end(); ++it) {
        const QRectF box = layout.frameBoundingRect(*it);
        if (box.top() > area.bottom())
            break;
        const auto *table = qobject_cast<QTextTable *>(*it);
        if (!table)
            continue;
        const QTextTableFormat f = table->format();
        if (f.borderCollapse() && f.background().style() != Qt::NoBrush)
            p.fillRect(box.translated(-scroll), f.background());
        paintFrames(p, layout, table->childFrames(), area, scroll);
    }
}

} // namespace

void paintTableBackgrounds(QPainter &p, const QTextDocument &doc, const QRectF &area, QPointF scroll)
{
    // The lazy layout draws its tables' backgrounds itself, with their rows.
    auto *layout = doc.documentLayout();
    if (layout && !qobject_cast<RVLazyLayout *>(layout))
        paintFrames(p, *layout, doc.rootFrame()->childFrames(), area, scroll);
}
