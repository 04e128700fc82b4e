#include "RVLazyLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Paragraphs kept laid out at most; beyond, those far from the view let go of their lines.
constexpr std::size_t kKeptLaidOut = 4000;
// Around the view, this many paragraphs keep their lines when others are let go.
constexpr int kKeptAround = 300;

QTextOption optionFor(const QTextDocument &doc, const QTextBlockFormat &format)
{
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
    qreal indent = block.blockFormat().indent() * doc.indentWidth();
    if (const QTextList *list = block.textList())
        indent += list->format().indent() * doc.indentWidth();
    return indent;
}

} // namespace

RVLazyLayout::RVLazyLayout(QTextDocument *doc)
    : QAbstractTextDocumentLayout(doc)
{
    // Told before every change of text or format; a new page size comes without it.
    connect(doc, &QTextDocument::contentsChange, this, [this] { contentChanged_ = true; });
}

RVLazyLayout::Frame RVLazyLayout::frame() const
{
    const QTextFrameFormat f = document()->rootFrame()->frameFormat();
    Frame r;
    r.left = f.leftMargin() + f.border() + f.padding();
    r.right = f.rightMargin() + f.border() + f.padding();
    r.top = f.topMargin() + f.border() + f.padding();
    r.bottom = f.bottomMargin() + f.border() + f.padding();
    r.width = std::max<qreal>(1, document()->pageSize().width() - r.left - r.right);
    return r;
}

double RVLazyLayout::estimate(const QTextBlock &block) const
{
    // Worked out once per paragraph format: a million paragraphs share a handful.
    auto [it, added] = shapes_.try_emplace(block.blockFormatIndex());
    Shape &shape = it->second;
    if (added) {
        const QTextBlockFormat f = block.blockFormat();
        const qreal width = std::max<qreal>(estimatedCharWidth_, frame().width - f.leftMargin() - f.rightMargin());
        shape.charsPerLine = std::max<qreal>(1, std::floor(width / estimatedCharWidth_));
        shape.margins = f.topMargin() + f.bottomMargin();
    }
    const qreal lines = std::max<qreal>(1, std::ceil(qreal(block.length() - 1) / shape.charsPerLine));
    return shape.margins + lines * estimatedLineHeight_;
}

void RVLazyLayout::estimateAll() const
{
    stale_ = false;
    estimatedWidth_ = document()->pageSize().width();
    shapes_.clear();
    const QFontMetricsF metrics(document()->defaultFont());
    estimatedLineHeight_ = std::max<qreal>(1, metrics.height());
    estimatedCharWidth_ = std::max<qreal>(1, metrics.averageCharWidth());
    std::vector<double> heights;
    heights.reserve(std::size_t(document()->blockCount()));
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        // Lines laid out for another width, or by another layout, are of no use. (Asking a paragraph
        // for its layout would make one for each.)
        b.clearLayout();
        heights.push_back(estimate(b));
    }
    laidOut_.clear();
    heights_.assign(std::move(heights));
}

void RVLazyLayout::ensureLaidOut(const QTextBlock &block) const
{
    if (stale_)
        estimateAll();
    QTextLayout *layout = block.layout();
    if (layout->lineCount() == 0) {
        const QTextDocument &doc = *document();
        const QTextBlockFormat f = block.blockFormat();
        const qreal left = f.leftMargin() + indentOf(doc, block);
        const qreal width = std::max<qreal>(1, frame().width - left - f.rightMargin());
        layout->setTextOption(optionFor(doc, f));
        layout->beginLayout();
        qreal y = 0;
        for (bool first = true;; first = false) {
            QTextLine line = layout->createLine();
            if (!line.isValid())
                break;
            const qreal indent = first ? f.textIndent() : 0;
            line.setLineWidth(std::max<qreal>(1, width - indent));
            line.setPosition(QPointF(left + indent, y));
            y += f.lineHeight(line.height(), 1.0);
        }
        layout->endLayout();
        heights_.set(std::size_t(block.blockNumber()), f.topMargin() + y + f.bottomMargin());
        laidOut_.push_back(block.blockNumber());
    }
    place(block);
}

void RVLazyLayout::place(const QTextBlock &block) const
{
    const Frame fr = frame();
    const double top = fr.top + heights_.top(std::size_t(block.blockNumber())) + block.blockFormat().topMargin();
    block.layout()->setPosition(QPointF(fr.left, top));
}

void RVLazyLayout::releaseDistant(int keepFrom, int keepTo) const
{
    if (laidOut_.size() <= kKeptLaidOut)
        return;
    std::vector<int> kept;
    for (const int number : laidOut_) {
        if (number >= keepFrom - kKeptAround && number <= keepTo + kKeptAround) {
            kept.push_back(number);
        } else if (QTextBlock b = document()->findBlockByNumber(number); b.isValid()) {
            b.clearLayout();
        }
    }
    laidOut_ = std::move(kept);
}

QRectF RVLazyLayout::blockBoundingRect(const QTextBlock &block) const
{
    if (!ready() || !block.isValid())
        return {};
    ensureLaidOut(block);
    const QTextLayout *layout = block.layout();
    QRectF rect = layout->boundingRect();
    rect.moveTopLeft(layout->position());
    return rect;
}

QRectF RVLazyLayout::frameBoundingRect(QTextFrame *frame) const
{
    if (frame != document()->rootFrame())
        return {};
    return QRectF(QPointF(0, 0), documentSize());
}

QSizeF RVLazyLayout::documentSize() const
{
    if (!ready())
        return {};
    if (stale_)
        estimateAll();
    const Frame fr = frame();
    return QSizeF(document()->pageSize().width(), fr.top + heights_.total() + fr.bottom);
}

int RVLazyLayout::hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const
{
    if (!ready())
        return -1;
    if (stale_)
        estimateAll();
    const Frame fr = frame();
    QTextBlock block = document()->findBlockByNumber(int(heights_.at(point.y() - fr.top)));
    ensureLaidOut(block);
    // A paragraph above placed more exactly may have moved this one: look again once.
    const QTextBlock again = document()->findBlockByNumber(int(heights_.at(point.y() - fr.top)));
    if (again != block) {
        block = again;
        ensureLaidOut(block);
    }
    const QTextLayout *layout = block.layout();
    const QPointF local = point - layout->position();
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const bool lastLine = i == layout->lineCount() - 1;
        if (local.y() >= line.y() + line.height() && !lastLine)
            continue;
        if (accuracy == Qt::ExactHit && !line.naturalTextRect().contains(local))
            return -1;
        return block.position() + line.xToCursor(local.x());
    }
    return accuracy == Qt::ExactHit ? -1 : block.position();
}

void RVLazyLayout::draw(QPainter *painter, const PaintContext &context)
{
    if (!ready())
        return;
    if (stale_)
        estimateAll();
    const Frame fr = frame();
    const QRectF clip = context.clip.isValid() ? context.clip : QRectF(0, 0, document()->pageSize().width(), documentSize().height());
    const int cursorWidth = property("cursorWidth").isValid() ? property("cursorWidth").toInt() : 1;
    QTextBlock block = document()->findBlockByNumber(int(heights_.at(clip.top() - fr.top)));
    const int first = block.blockNumber();
    int last = first;
    painter->save();
    painter->setPen(context.palette.color(QPalette::Text));
    for (; block.isValid(); block = block.next()) {
        ensureLaidOut(block);
        QTextLayout *layout = block.layout();
        if (layout->position().y() > clip.bottom())
            break;
        last = block.blockNumber();
        const int start = block.position(), end = start + block.length();
        QList<QTextLayout::FormatRange> selections;
        for (const Selection &s : context.selections) {
            const int from = std::max(s.cursor.selectionStart(), start), to = std::min(s.cursor.selectionEnd(), end);
            if (from < to)
                selections.append({from - start, to - from, s.format});
        }
        layout->draw(painter, QPointF(), selections, clip);
        if (block.textList())
            drawListMarker(painter, block);
        if (context.cursorPosition >= start && context.cursorPosition < end)
            layout->drawCursor(painter, QPointF(), context.cursorPosition - start, cursorWidth);
    }
    painter->restore();
    releaseDistant(first, last);
    // Told after the repaint: the view answers a new size by scrolling and repainting.
    QMetaObject::invokeMethod(this, [this] { reportSize(); }, Qt::QueuedConnection);
}

void RVLazyLayout::drawListMarker(QPainter *painter, const QTextBlock &block) const
{
    const QTextLayout *layout = block.layout();
    if (layout->lineCount() == 0)
        return;
    const QTextLine line = layout->lineAt(0);
    const QTextList *list = block.textList();
    const QFont font = block.charFormat().font();
    const QFontMetricsF metrics(font);
    const QPointF origin = layout->position() + QPointF(line.x(), line.y());
    const qreal gap = metrics.horizontalAdvance(QLatin1Char(' '));
    painter->save();
    painter->setFont(font);
    switch (list->format().style()) {
    case QTextListFormat::ListDisc:
    case QTextListFormat::ListCircle:
    case QTextListFormat::ListSquare: {
        const qreal size = metrics.ascent() / 3;
        const QRectF mark(origin.x() - gap - size, origin.y() + line.ascent() - metrics.xHeight() / 2 - size / 2, size, size);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setBrush(list->format().style() == QTextListFormat::ListCircle ? Qt::NoBrush : painter->pen().color());
        if (list->format().style() == QTextListFormat::ListSquare)
            painter->drawRect(mark);
        else
            painter->drawEllipse(mark);
        break;
    }
    default: {
        const QString text = list->itemText(block);
        const qreal width = metrics.horizontalAdvance(text);
        painter->drawText(QPointF(origin.x() - gap - width, origin.y() + line.ascent()), text);
        break;
    }
    }
    painter->restore();
}

void RVLazyLayout::reportSize() const
{
    const qreal height = documentSize().height();
    if (height == reportedHeight_)
        return;
    reportedHeight_ = height;
    emit const_cast<RVLazyLayout *>(this)->documentSizeChanged(documentSize());
}

void RVLazyLayout::redoAll(bool estimateAgain)
{
    stale_ = estimateAgain;
    reportSize();
    emit update(QRectF(0, 0, 1e9, 1e9));
}

void RVLazyLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    QTextDocument &doc = *document();
    if (!ready())
        return; // the changes meanwhile are looked at when a width is set again
    const bool whole = from == 0 && charsAdded >= doc.characterCount() - 1;
    if (whole && !contentChanged_ && doc.pageSize().width() == estimatedWidth_)
        return; // the same width set again: everything stands where it stood
    const bool textChanged = std::exchange(contentChanged_, false);
    if (stale_ || whole) // a whole new text or a new width; or changes while no width was set
        return redoAll(stale_ || textChanged || doc.pageSize().width() != estimatedWidth_);
    // The paragraphs the change touched, as they are now, and as many as were there before.
    const QTextBlock first = doc.findBlock(from);
    const QTextBlock last = doc.findBlock(std::min(from + charsAdded, doc.characterCount() - 1));
    const int firstNumber = first.blockNumber();
    const int nowTouched = last.blockNumber() - firstNumber + 1;
    const int wereTouched = nowTouched - (doc.blockCount() - int(heights_.size()));
    if (wereTouched < 0 || std::size_t(firstNumber + wereTouched) > heights_.size())
        return redoAll(true);
    const QTextBlock after = last.next();
    std::vector<double> estimates;
    estimates.reserve(std::size_t(nowTouched));
    for (QTextBlock b = first; b != after; b = b.next()) {
        b.clearLayout();
        estimates.push_back(estimate(b));
    }
    heights_.splice(std::size_t(firstNumber), std::size_t(wereTouched), estimates);
    // The touched paragraphs lost their lines; those below keep theirs under numbers moved along.
    const int shift = nowTouched - wereTouched;
    std::vector<int> kept;
    kept.reserve(laidOut_.size());
    for (const int number : laidOut_) {
        if (number < firstNumber)
            kept.push_back(number);
        else if (number >= firstNumber + wereTouched)
            kept.push_back(number + shift);
    }
    laidOut_ = std::move(kept);
    // A few paragraphs (typing, a paste) are laid out at once, so the height below them is right.
    if (nowTouched <= 64)
        for (QTextBlock b = first; b != after; b = b.next())
            ensureLaidOut(b);
    Q_UNUSED(charsRemoved); // what the paragraphs hold now is what counts
    const Frame fr = frame();
    emit update(QRectF(0, fr.top + heights_.top(std::size_t(firstNumber)), 1e9, 1e9));
    reportSize();
}
