#pragma once
// Tables whose borders collapse get no background from Qt's layout (it draws a table frame's
// decoration only where the borders stand apart); this paints it for the tables a repaint shows,
// under their cells. One function for every view of a document; RVLazyLayout paints its own.

#include <QPointF>
#include <QRectF>

class QPainter;
class QTextDocument;

// `area` is what is repainted, in document coordinates; `scroll` the document point at the view's
// top left. Looks only at the tables that reach into the area (and the tables inside them).
void paintTableBackgrounds(QPainter &p, const QTextDocument &doc, const QRectF &area, QPointF scroll);
