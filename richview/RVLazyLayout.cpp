#include "RVLazyLayout.h"

#include "RVParagraphLines.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Paragraphs kept laid out at most; beyond, those far from the view let go of their lines.
constexpr std::size_t kKeptLaidOut = 4000;
// Around the view, this many paragraphs keep their lines when others are let go.
constexpr int kKeptAround = 300;
// A change that touches up to this many paragraphs or table rows lays them out at once, so what is
// below them stands right.
constexpr int kLaidOutAtOnce = 64;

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
    tables_.clear();
    const bool frames = hasFrames();
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        // Lines laid out for another width, or by another layout, are of no use. (Asking a paragraph
        // for its layout would make one for each.)
        b.clearLayout();
        heights.push_back(frames && (inTable(b) || hidden(b) != Hidden::No) ? 0 : estimate(b));
    }
    laidOut_.clear();
    heights_.assign(std::move(heights));
    for (QTextFrame *frame : document()->rootFrame()->childFrames())
        if (auto *table = qobject_cast<QTextTable *>(frame))
            syncHeight(table);
}

QTextTable *RVLazyLayout::outerTable(int position) const
{
    const QTextFrame *root = document()->rootFrame();
    QTextFrame *outer = nullptr;
    for (QTextFrame *f = document()->frameAt(position); f && f != root; f = f->parentFrame())
        outer = f;
    return qobject_cast<QTextTable *>(outer);
}

bool RVLazyLayout::inTable(const QTextBlock &block) const
{
    return document()->frameAt(block.position()) != document()->rootFrame();
}

bool RVLazyLayout::hasFrames() const
{
    return !document()->rootFrame()->childFrames().isEmpty();
}

RVTableLayout &RVLazyLayout::tableLayout(QTextTable *table) const
{
    auto &slot = tables_[table];
    // A table that went and another made at the same address do not share a layout.
    if (!slot || slot->table() != table)
        slot = std::make_unique<RVTableLayout>(*table, estimatedLineHeight_);
    slot->setAvailableWidth(frame().width);
    return *slot;
}

void RVLazyLayout::syncHeight(QTextTable *table) const
{
    const int last = document()->findBlock(table->lastPosition()).blockNumber();
    if (last >= 0 && std::size_t(last) < heights_.size())
        heights_.set(std::size_t(last), tableLayout(table).size().height());
}

RVLazyLayout::Placed RVLazyLayout::placeTable(QTextFrame *frame) const
{
    auto *table = qobject_cast<QTextTable *>(frame);
    if (!table || !frame->parentFrame())
        return {};
    if (frame->parentFrame() == document()->rootFrame()) {
        RVTableLayout &layout = tableLayout(table);
        const Frame fr = this->frame();
        const int first = document()->findBlock(table->firstPosition()).blockNumber();
        return {&layout, QPointF(fr.left + layout.left(), fr.top + heights_.top(std::size_t(first)))};
    }
    const Placed outer = placeTable(frame->parentFrame());
    if (!outer.layout)
        return {};
    RVTableLayout *inner = outer.layout->nested(frame);
    if (!inner)
        return {};
    const QTextTableCell cell = outer.layout->table()->cellAt(frame->firstPosition());
    return {inner, outer.origin + outer.layout->contentOrigin(cell) + inner->offset()};
}

int RVLazyLayout::tableRowLayouts() const
{
    int count = 0;
    for (const auto &[frame, layout] : tables_)
        if (layout->table())
            count += layout->rowLayouts();
    return count;
}

void RVLazyLayout::ensureLaidOut(const QTextBlock &block) const
{
    if (stale_)
        estimateAll();
    if (block.layout()->lineCount() == 0) {
        const qreal height = rvlines::layOut(*document(), block, frame().width);
        heights_.set(std::size_t(block.blockNumber()), hidden(block) == Hidden::No ? height : 0);
        laidOut_.push_back(block.blockNumber());
    }
    place(block);
}

void RVLazyLayout::place(const QTextBlock &block) const
{
    const Frame fr = frame();
    const double top = fr.top + heights_.top(std::size_t(block.blockNumber())) + block.blockFormat().topMargin();
    QTextLayout *layout = block.layout();
    if (hidden(block) == Hidden::AfterTable) {
        // In the corner at the table's bottom right, where Qt's layout keeps it.
        const Placed table = placeTable(outerTable(block.position() - 1));
        const QPointF corner = table.origin + QPointF(table.layout->size().width(), table.layout->size().height());
        layout->setPosition(corner - QPointF(0, layout->boundingRect().height()));
        return;
    }
    layout->setPosition(QPointF(fr.left, top));
}

RVLazyLayout::Hidden RVLazyLayout::hidden(const QTextBlock &block) const
{
    if (block.length() != 1 || !hasFrames())
        return Hidden::No;
    const int position = block.position();
    if (const QTextTable *next = outerTable(position + 1);
        next && next->firstPosition() == position + 1 && !block.blockFormat().hasProperty(QTextFormat::BackgroundBrush))
        return Hidden::BeforeTable;
    if (const QTextTable *previous = position > 0 ? outerTable(position - 1) : nullptr;
        previous && previous->lastPosition() == position - 1)
        return Hidden::AfterTable;
    return Hidden::No;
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
    if (stale_)
        estimateAll();
    QTextFrame *frame = document()->frameAt(block.position());
    QPointF origin;
    if (frame == document()->rootFrame()) {
        ensureLaidOut(block);
    } else {
        const Placed table = placeTable(frame);
        if (!table.layout)
            return {};
        origin = table.origin + table.layout->contentOrigin(table.layout->table()->cellAt(block.position()));
        syncHeight(outerTable(block.position()));
    }
    const QTextLayout *layout = block.layout();
    QRectF rect = layout->boundingRect();
    rect.moveTopLeft(origin + layout->position());
    return rect;
}

QRectF RVLazyLayout::frameBoundingRect(QTextFrame *frame) const
{
    if (frame == document()->rootFrame())
        return QRectF(QPointF(0, 0), documentSize());
    if (!ready())
        return {};
    if (stale_)
        estimateAll();
    const Placed table = placeTable(frame);
    if (!table.layout)
        return {};
    const QRectF box(table.origin, table.layout->size());
    syncHeight(outerTable(frame->firstPosition()));
    return box;
}

QSizeF RVLazyLayout::documentSize() const
{
    if (!ready())
        return {};
    if (stale_)
        estimateAll();
    const Frame fr = frame();
    // A table of a fixed width may be wider than the page: the view scrolls to its edge.
    qreal width = document()->pageSize().width();
    for (const auto &[frame, layout] : tables_)
        if (layout->table())
            width = std::max(width, fr.left + layout->left() + layout->size().width() + fr.right);
    return QSizeF(width, fr.top + heights_.total() + fr.bottom);
}

int RVLazyLayout::hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const
{
    if (!ready())
        return -1;
    if (stale_)
        estimateAll();
    const Frame fr = frame();
    QTextBlock block = document()->findBlockByNumber(int(heights_.at(point.y() - fr.top)));
    if (QTextTable *table = outerTable(block.position())) {
        const Placed placed = placeTable(table);
        const int hit = placed.layout->hitTest(point - placed.origin, accuracy);
        syncHeight(table);
        return hit;
    }
    ensureLaidOut(block);
    // A paragraph above placed more exactly may have moved this one: look again once.
    const QTextBlock again = document()->findBlockByNumber(int(heights_.at(point.y() - fr.top)));
    if (again != block) {
        if (outerTable(again.position()))
            return hitTest(point, accuracy);
        block = again;
        ensureLaidOut(block);
    }
    return rvlines::hitTest(block, point - block.layout()->position(), accuracy);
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
    const rvlines::Drawing drawing{context, cursorWidth};
    while (block.isValid()) {
        if (QTextTable *table = outerTable(block.position())) {
            const Placed placed = placeTable(table);
            if (placed.origin.y() > clip.bottom())
                break;
            placed.layout->draw(*painter, placed.origin, clip, drawing);
            syncHeight(table);
            block = document()->findBlock(table->lastPosition()).next();
            continue;
        }
        ensureLaidOut(block);
        if (block.layout()->position().y() > clip.bottom())
            break;
        last = block.blockNumber();
        rvlines::draw(*painter, block, QPointF(), clip, drawing);
        block = block.next();
    }
    painter->restore();
    releaseDistant(first, last);
    // Told after the repaint: the view answers a new size by scrolling and repainting.
    QMetaObject::invokeMethod(this, [this] { reportSize(); }, Qt::QueuedConnection);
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
    const bool frames = hasFrames();
    for (QTextBlock b = first; b != after; b = b.next()) {
        // The paragraphs of a table keep their lines: their rows are the table's to lay out again.
        if (frames && inTable(b)) {
            estimates.push_back(0);
            continue;
        }
        b.clearLayout();
        estimates.push_back(frames && hidden(b) != Hidden::No ? 0 : estimate(b));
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
    if (nowTouched <= kLaidOutAtOnce)
        for (QTextBlock b = first; b != after; b = b.next())
            if (!frames || !inTable(b))
                ensureLaidOut(b);
    // The layouts of tables that went with the change are let go.
    std::erase_if(tables_, [](const auto &entry) { return !entry.second->table(); });
    if (frames)
        tablesChanged(from, charsAdded);
    Q_UNUSED(charsRemoved); // what the paragraphs hold now is what counts
    const Frame fr = frame();
    emit update(QRectF(0, fr.top + heights_.top(std::size_t(firstNumber)), 1e9, 1e9));
    reportSize();
}

void RVLazyLayout::tablesChanged(int from, int charsAdded)
{
    // The tables of the top level the change reaches into, found among the tables in order.
    const QList<QTextFrame *> frames = document()->rootFrame()->childFrames();
    const int to = from + charsAdded;
    auto it = std::partition_point(frames.begin(), frames.end(), [from](QTextFrame *f) { return f->lastPosition() < from; });
    for (; it != frames.end() && (*it)->firstPosition() - 1 <= to; ++it) {
        auto *table = qobject_cast<QTextTable *>(*it);
        if (!table)
            continue;
        const auto known = tables_.find(table);
        if (known == tables_.end() || known->second->table() != table) {
            syncHeight(table); // met for the first time: estimated whole
            continue;
        }
        RVTableLayout &layout = *known->second;
        const int first = table->firstPosition(), last = table->lastPosition();
        // A new table format comes as a change of all of the table; new columns change every row.
        if ((from <= first && to >= last) || layout.columnCount() != table->columns()) {
            layout.reset();
            syncHeight(table);
            continue;
        }
        // The rows of the cells from the first changed position to the last one added.
        const QTextTableCell top = table->cellAt(std::clamp(from, first, last));
        const QTextTableCell bottom = table->cellAt(std::clamp(to - (charsAdded > 0 ? 1 : 0), first, last));
        const int firstRow = top.isValid() ? top.row() : 0;
        const int endRow = bottom.isValid() ? bottom.row() + bottom.rowSpan() : table->rows();
        const int now = std::max(0, endRow - firstRow);
        const int were = now - (table->rows() - layout.rowCount());
        if (!layout.rowsChanged(firstRow, were, now))
            layout.reset();
        else if (now <= kLaidOutAtOnce)
            for (int row = firstRow; row < endRow; ++row)
                layout.ensureRow(row);
        syncHeight(table);
    }
}
