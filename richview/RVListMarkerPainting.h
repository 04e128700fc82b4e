#pragma once
// The list markers Qt's list formats cannot show ("2.1.", numbers from a start other than 1), drawn
// beside their paragraphs' first lines where Qt draws its own, for the view and the paginator alike.
// Only the paragraphs a repaint shows are looked at.

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;
class QTextDocument;
class TRVStyle;

// `area` is what is drawn, in document coordinates: a paragraph gets its marker when its first line
// meets it. `scroll` is the document point at the painter's origin; markers of text without a colour
// of its own are drawn in `textColor`.
void paintListMarkers(QPainter &p, const QTextDocument &doc, const TRVStyle &sheet, const QRectF &area, QPointF scroll,
                      const QColor &textColor);
