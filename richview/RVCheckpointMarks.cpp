#include "RVCheckpointMarks.h"

#include "RVCheckpointItems.h"
#include "RVCheckpoints.h"
#include "RVVisibleBlocks.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPolygonF>
#include <QTextDocument>

namespace {

constexpr qreal kWidth = 7, kHeight = 5;

// A small triangle whose tip points down at the item's left edge.
void paintMark(QPainter &p, QPointF at)
{
    const QPolygonF mark{{at.x() - kWidth / 2, at.y()}, {at.x() + kWidth / 2, at.y()}, {at.x(), at.y() + kHeight}};
    p.drawPolygon(mark);
}

} // namespace

void paintCheckpointMarks(QPainter &p, const QTextDocument &doc, const QRectF &area, QPointF scroll)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(kCheckpointMarkRgb));
    p.translate(-scroll);
    forEachVisibleBlock(doc, area, [&](const QTextBlock &block, QPointF origin) {
        for (const int start : rvcheckpoints::startsIn(block))
            paintMark(p, rvcheckpoints::pointIn(block, origin, start) + QPointF(kWidth / 2, 0));
    });
    // The one after the last item stands at the left edge below the text: its mark sits just above.
    if (endCheckpoint(doc)) {
        const QPointF at(kWidth / 2, doc.documentLayout()->documentSize().height() - kHeight);
        if (area.intersects(QRectF(at.x() - kWidth / 2, at.y(), kWidth, kHeight)))
            paintMark(p, at);
    }
    p.restore();
}
