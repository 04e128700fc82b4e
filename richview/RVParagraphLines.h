#pragma once
// A paragraph's lines and how they are drawn, the same for a paragraph of the document's top level
// and one in a table cell: RVLazyLayout and RVTableLayout lay paragraphs out and draw them with these.

#include <QAbstractTextDocumentLayout>
#include <QPointF>

class QPainter;
class QRectF;
class QTextBlock;
class QTextDocument;

namespace rvlines {

// Lays the paragraph's lines out `width` wide, from the top of its own layout (its top margin is
// not part of them); returns the height it takes, both margins included.
qreal layOut(const QTextDocument &doc, const QTextBlock &block, qreal width);

// The position in the laid-out paragraph nearest `point` (relative to its layout's position); -1
// for an exact hit beside its text.
int hitTest(const QTextBlock &block, QPointF point, Qt::HitTestAccuracy accuracy);

// What a paragraph is drawn with besides itself.
struct Drawing {
    const QAbstractTextDocumentLayout::PaintContext &context;
    int cursorWidth = 1;
    // The whole paragraph is drawn with this selection (it stands in a selected cell).
    const QTextCharFormat *wholeSelection = nullptr;
};

// Draws the laid-out paragraph with its layout's position moved by `offset`: its text, the
// selections that reach into it, its list marker and the caret when it stands there.
void draw(QPainter &painter, const QTextBlock &block, QPointF offset, const QRectF &clip, const Drawing &drawing);

} // namespace rvlines
