/*
 * Lays out and draws one paragraph's lines by hand rather than through the document's own layout.
 * layOut places each line from the block format: margins, list and block indents, first-line
 * indent, wrapping and line height. The lines it produces are what hitTest reads to turn a point
 * into a document position. They are also what draw paints, together with the selections clipped
 * to the block, any list marker and the caret. layOut must run on a block before hitTest or draw
 * use it.
 */
#include "RVParagraphLines.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <algorithm>

namespace rvlines {

namespace {

QTextOption optionFor(const QTextDocument &doc, const QTextBlockFormat &format)
{
    // Starts from the document's default option so that options the block format cannot express
    // stay as the document sets them; an automatic direction is taken as left to right.
    QTextOption option = doc.defaultTextOption();
    option.setAlignment(format.alignment());
    option.setTextDirection(format.layoutDirection() == Qt::LayoutDirectionAuto ? Qt::LeftToRight
                                                                                 : format.layoutDirection());
    if (format.nonBreakableLines())
        option.setWrapMode(QTextOption::ManualWrap);
    option.setTabs(format.tabPositions());
    return option;
}

qreal indentOf(const QTextDocument &doc, const QTextBlock &block)
{
    // Block and list indents are both counts of indent steps; with indentWidth 40, block indent 2
    // and list indent 1, the text starts 120 further in.
    qreal indent = block.blockFormat().indent() * doc.indentWidth();
    if (const QTextList *list = block.textList())
        indent += list->format().indent() * doc.indentWidth();
    return indent;
}

// Only called for blocks that belong to a list; the marker hangs left of the first line, one space
// width away from it.
void drawListMarker(QPainter &painter, const QTextBlock &block, QPointF offset)
{
    const QTextLayout *layout = block.layout();
    if (layout->lineCount() == 0)
        return;
    const QTextLine line = layout->lineAt(0);
    const QTextList *list = block.textList();
    const QFont font = block.charFormat().font();
    const QFontMetricsF metrics(font);
    const QPointF origin = offset + layout->position() + QPointF(line.x(), line.y());
    const qreal gap = metrics.horizontalAdvance(QLatin1Char(' '));
    // Save and restore keep the font, brush and antialiasing set here from leaking into the
    // drawing of later paragraphs.
    painter.save();
    painter.setFont(font);
    switch (list->format().style()) {
    case QTextListFormat::ListDisc:
    case QTextListFormat::ListCircle:
    case QTextListFormat::ListSquare: {
        // Bullets are shapes a third of the ascent wide, centred half an x-height above the
        // baseline; a circle gets no brush and so stays hollow.
        const qreal size = metrics.ascent() / 3;
        const QRectF mark(origin.x() - gap - size, origin.y() + line.ascent() - metrics.xHeight() / 2 - size / 2, size, size);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(list->format().style() == QTextListFormat::ListCircle ? Qt::NoBrush : painter.pen().color());
        if (list->format().style() == QTextListFormat::ListSquare)
            painter.drawRect(mark);
        else
            painter.drawEllipse(mark);
        break;
    }
    default: {
        // Numbered styles right-align the item's text so that it ends one space before the line.
        const QString text = list->itemText(block);
        const qreal width = metrics.horizontalAdvance(text);
        painter.drawText(QPointF(origin.x() - gap - width, origin.y() + line.ascent()), text);
        break;
    }
    }
    painter.restore();
}

} // namespace

qreal layOut(const QTextDocument &doc, const QTextBlock &block, qreal width)
{
    QTextLayout *layout = block.layout();
    const QTextBlockFormat f = block.blockFormat();
    const qreal left = f.leftMargin() + indentOf(doc, block);
    // Held to at least 1 so that a width narrower than the margins still yields lines; with width
    // 500, left 20+40 and right 10, lines are 430 wide.
    const qreal lineWidth = std::max<qreal>(1, width - left - f.rightMargin());
    layout->setTextOption(optionFor(doc, f));
    layout->beginLayout();
    qreal y = 0;
    for (bool first = true;; first = false) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        // A first-line indent moves and narrows the first line only; a negative one makes it hang
        // left of the others.
        const qreal indent = first ? f.textIndent() : 0;
        line.setLineWidth(std::max<qreal>(1, lineWidth - indent));
        line.setPosition(QPointF(left + indent, y));
        // The next line's top follows the block format's line-height rule applied to this line's
        // own height.
        y += f.lineHeight(line.height(), 1.0);
    }
    layout->endLayout();
    return f.topMargin() + y + f.bottomMargin();
}

int hitTest(const QTextBlock &block, QPointF point, Qt::HitTestAccuracy accuracy)
{
    const QTextLayout *layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const bool lastLine = i == layout->lineCount() - 1;
        // A point below a line moves on to the next; the last line takes every point below it, so
        // a click under the text lands on its last line.
        if (point.y() >= line.y() + line.height() && !lastLine)
            continue;
        if (accuracy == Qt::ExactHit && !line.naturalTextRect().contains(point))
            return -1;
        return block.position() + line.xToCursor(point.x());
    }
    // Only reached when the block has no lines.
    return accuracy == Qt::ExactHit ? -1 : block.position();
}

void draw(QPainter &painter, const QTextBlock &block, QPointF offset, const QRectF &clip, const Drawing &drawing)
{
    QTextLayout *layout = block.layout();
    // The length includes the paragraph's end, so a caret just after the last character still
    // falls within [start, end).
    const int start = block.position(), end = start + block.length();
    QList<QTextLayout::FormatRange> selections;
    if (drawing.wholeSelection)
        selections.append({0, block.length(), *drawing.wholeSelection});
    for (const QAbstractTextDocumentLayout::Selection &s : drawing.context.selections) {
        if (s.cursor.hasComplexSelection())
            continue; // cells, drawn selected whole by their table
        const int from = std::max(s.cursor.selectionStart(), start), to = std::min(s.cursor.selectionEnd(), end);
        // Selection ranges are made relative to the block's start, as the layout's format ranges
        // must be.
        if (from < to)
            selections.append({from - start, to - from, s.format});
    }
    layout->draw(&painter, offset, selections, clip);
    if (block.textList())
        drawListMarker(painter, block, offset);
    const int cursor = drawing.context.cursorPosition;
    if (cursor >= start && cursor < end)
        layout->drawCursor(&painter, offset, cursor - start, drawing.cursorWidth);
}

} // namespace rvlines
