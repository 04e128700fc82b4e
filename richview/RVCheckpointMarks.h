#pragma once
// The marks that show where checkpoints stand: a small pennant over the top left of each checkpoint's
// item, drawn over the text and never part of it. Only the paragraphs a repaint shows are looked at,
// so marking costs what the window shows, whatever the length of the document.

#include <QPointF>
#include <QRectF>

class QPainter;
class QTextDocument;

// `area` is what is repainted, in document coordinates; `scroll` the document point at the view's
// top left.
void paintCheckpointMarks(QPainter &p, const QTextDocument &doc, const QRectF &area, QPointF scroll);

// The mark's colour, for whoever looks for it.
inline constexpr unsigned kCheckpointMarkRgb = 0x00A000; // green
