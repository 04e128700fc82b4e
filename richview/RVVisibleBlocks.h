#pragma once
// The blocks of a document that a view shows, found without walking the document: from the block
// at the top of the view on, and of every table only the rows that meet the view. A repaint so costs
// what the window shows, whatever the length of the document.

#include <QRectF>
#include <QTextBlock>
#include <functional>

class QTextDocument;
class QTextFrame;

// The frame of the top level that holds the position (a table), or none for a top-level block.
QTextFrame *outermostFrameAt(const QTextDocument &doc, int position);

// Calls `visit` with every block whose lines meet `area` (document coordinates), in document order,
// and where the block's layout stands in the document (see rvdecoration::textBox).
void forEachVisibleBlock(const QTextDocument &doc, const QRectF &area,
                         const std::function<void(const QTextBlock &, QPointF origin)> &visit);
