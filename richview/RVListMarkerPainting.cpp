/*
 * Draws, beside the first line of each visible paragraph in a list that has no Qt list style, the
 * marker RVListNumbers gives it. It returns early unless some level of the sheet is drawnByUs, so
 * other documents pay nothing. One RVListNumbers lasts the whole repaint, so paragraphs met in
 * order reuse what it has already worked out.
 */
#include "RVListMarkerPainting.h"

#include "RVListMarkers.h"
#include "RVVisibleBlocks.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <algorithm>

void paintListMarkers(QPainter &p, const QTextDocument &doc, const TRVStyle &sheet, const QRectF &area, QPointF scroll,
                      const QColor &textColor)
{
    const bool anyOfOurs = std::any_of(sheet.ListStyles.begin(), sheet.ListStyles.end(), [](const RVListStyle &s) {
        return std::any_of(s.levels.begin(), s.levels.end(), rvlists::drawnByUs);
    });
    if (!anyOfOurs)
        return;
    RVListNumbers numbers(sheet);
    forEachVisibleBlock(doc, area, [&](const QTextBlock &b, QPointF origin) {
        const QTextList *list = b.textList();
        // Only lists with no Qt list style are drawn here.
        if (!list || list->format().style() != QTextListFormat::ListStyleUndefined)
            return;
        const RVListLevel *level = numbers.levelOf(b);
        const QTextLayout *layout = b.layout();
        if (!level || !rvlists::drawnByUs(*level) || !layout || layout->lineCount() == 0)
            return;
        const QRectF line = layout->lineAt(0).naturalTextRect().translated(origin);
        if (!line.intersects(area))
            return;
        const QString marker = numbers.markerOf(b);
        if (marker.isEmpty())
            return;
        // Where Qt puts its own markers: a blank's width before the first line, in the paragraph's font.
        const QTextCharFormat format = b.charFormat();
        const QFont font(format.font(), p.device());
        const QFontMetricsF metrics(font);
        const qreal width = metrics.horizontalAdvance(marker), gap = metrics.horizontalAdvance(QLatin1Char(' '));
        // Example: a line starting at 40 with a gap of 4 and a marker 12 wide gives x = 24, ending
        // one blank before the text; right to left, the marker starts one blank past the line's
        // right edge.
        const qreal x = b.textDirection() == Qt::RightToLeft ? line.right() + gap : line.left() - gap - width;
        const QBrush brush = format.foreground();
        // Saving and restoring keeps the caller's font and pen for the rest of the repaint.
        p.save();
        p.setFont(font);
        p.setPen(brush.style() == Qt::NoBrush ? textColor : brush.color());
        // Subtracting `scroll` turns document coordinates into the painter's.
        p.drawText(QRectF(x, line.top(), width, metrics.height()).translated(-scroll), Qt::AlignLeft | Qt::TextDontClip,
                   marker);
        p.restore();
    });
}
