#include "RVCheckpointItems.h"

#include "RVVisibleBlocks.h"
#include "TRichViewEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <atomic>

namespace rvcheckpoints {
namespace {

bool isObject(const QTextFormat &f)
{
    return f.objectType() != QTextFormat::NoObject;
}

// A checkpoint as a format carries it; the id is 0 where none was given (read from a file).
struct Mark {
    RVCheckpoint checkpoint;
    qint64 id = 0;
    bool operator==(const Mark &) const = default;
};

std::optional<Mark> markOf(const QTextFormat &f)
{
    std::optional<RVCheckpoint> checkpoint = checkpointOf(f);
    if (!checkpoint)
        return std::nullopt;
    return Mark{std::move(*checkpoint), f.property(rvprop::CheckpointId).toLongLong()};
}

void setMark(QTextFormat &f, const std::optional<Mark> &mark)
{
    setCheckpoint(f, mark ? std::optional<RVCheckpoint>(mark->checkpoint) : std::nullopt);
    if (mark)
        f.setProperty(rvprop::CheckpointId, mark->id);
}

qint64 newId()
{
    static std::atomic<qint64> last{0};
    return ++last;
}

struct Range {
    int from, to;
};

// A paragraph's item and the checkpoint it carries. The item of an empty paragraph is the
// paragraph's own character format and has no ranges.
struct Item {
    int start = 0;
    std::vector<Range> ranges;
    std::optional<Mark> mark;
};

// Which of the document's formats carry a checkpoint, looked up once, so that a walk over a long
// document looks at format numbers only.
class MarkedFormats
{
public:
    explicit MarkedFormats(const QTextDocument &doc)
    {
        const QList<QTextFormat> formats = doc.allFormats();
        marked_.resize(std::size_t(formats.size()));
        for (qsizetype i = 0; i < formats.size(); ++i) {
            marked_[std::size_t(i)] = formats.at(i).hasProperty(rvprop::CheckpointName);
            any_ = any_ || marked_[std::size_t(i)];
        }
    }
    bool any() const { return any_; }
    bool operator()(int index) const
    {
        return index >= 0 && std::size_t(index) < marked_.size() && marked_[std::size_t(index)];
    }

private:
    std::vector<char> marked_;
    bool any_ = false;
};

// The items of a paragraph that carry checkpoints, in order. Each object is an item of its own. The
// pieces of text that carry one checkpoint are one item: all of them with the same id (an edit may
// have split the item, even put other text between its pieces), or neighbours that are alike where
// the checkpoint has no id. `marked`, when given, tells the formats worth looking at.
std::vector<Item> checkpointItems(const QTextBlock &block, const MarkedFormats *marked = nullptr)
{
    std::vector<Item> items;
    const auto carries = [marked](int index) { return !marked || (*marked)(index); };
    if (block.length() <= 1) {
        if (carries(block.charFormatIndex()))
            if (std::optional<Mark> mark = markOf(block.charFormat()))
                items.push_back({block.position(), {}, std::move(mark)});
        return items;
    }
    // The item of the text piece just before, which a neighbour alike continues.
    std::optional<std::size_t> textBefore;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        std::optional<Mark> mark = carries(fragment.charFormatIndex()) ? markOf(fragment.charFormat()) : std::nullopt;
        const int from = fragment.position(), to = from + fragment.length();
        if (!mark) {
            textBefore.reset();
            continue;
        }
        if (isObject(fragment.charFormat())) {
            for (int p = from; p < to; ++p)
                items.push_back({p, {{p, p + 1}}, mark});
            textBefore.reset();
            continue;
        }
        std::optional<std::size_t> same;
        if (textBefore && items[*textBefore].mark == mark)
            same = textBefore;
        for (std::size_t i = 0; !same && mark->id != 0 && i < items.size(); ++i)
            if (items[i].mark == mark) // ids are never shared by two items, objects or text
                same = i;
        if (same) {
            items[*same].ranges.push_back({from, to});
        } else {
            same = items.size();
            items.push_back({from, {{from, to}}, std::move(mark)});
        }
        textBefore = same;
    }
    return items;
}

bool holds(const Item &item, int at)
{
    for (const Range &r : item.ranges)
        if (at >= r.from && at < r.to)
            return true;
    return false;
}

// The item of the character at `at` of a paragraph, or the paragraph's own when it is empty.
Item itemOfCharacter(const QTextBlock &block, int at)
{
    for (Item &item : checkpointItems(block))
        if (item.ranges.empty() || holds(item, at))
            return std::move(item);
    if (block.length() <= 1)
        return {block.position(), {}, std::nullopt};
    // No checkpoint there: the item is the object, or the run of text in one format.
    auto it = block.begin();
    while (it.fragment().position() + it.fragment().length() <= at)
        ++it;
    const QTextFragment fragment = it.fragment();
    if (isObject(fragment.charFormat()))
        return {at, {{at, at + 1}}, std::nullopt};
    return {fragment.position(), {{fragment.position(), fragment.position() + fragment.length()}}, std::nullopt};
}

// The item that holds a caret at `position`: the one of the character before it, at the start of
// a paragraph the one of the character after it.
Item itemAtCaret(const QTextDocument &doc, int position)
{
    const QTextBlock block = doc.findBlock(position);
    return itemOfCharacter(block, position > block.position() ? position - 1 : position);
}

// The main document's checkpoints in document order.
class MainWalk
{
public:
    explicit MainWalk(const QTextDocument &doc)
        : doc_(doc), marked_(doc), tables_(!doc.rootFrame()->childFrames().isEmpty())
    {
    }

    // The first checkpoint whose item starts at `from` or later.
    std::optional<RVCheckpointRef> from(int from) const
    {
        for (QTextBlock b = marked_.any() ? doc_.findBlock(from) : QTextBlock(); b.isValid();) {
            if (QTextFrame *table = tables_ ? outermostFrameAt(doc_, b.position()) : nullptr) {
                b = doc_.findBlock(table->lastPosition() + 1); // the cells' checkpoints are theirs
                continue;
            }
            for (const Item &item : checkpointItems(b, &marked_))
                if (item.start >= from)
                    return RVCheckpointRef{item.start};
            b = b.next();
        }
        if (endCheckpoint(doc_))
            return RVCheckpointRef{};
        return std::nullopt;
    }

    std::optional<RVCheckpointRef> after(RVCheckpointRef checkpoint) const
    {
        return checkpoint.afterLastItem() ? std::nullopt : from(checkpoint.position + 1);
    }

private:
    const QTextDocument &doc_;
    MarkedFormats marked_;
    bool tables_;
};

// Puts `mark` on the given pieces of a paragraph (none: takes the checkpoint off), each piece
// keeping the rest of its format; and on the paragraph's own format when `withOwnFormat`.
void markPieces(QTextCursor &edit, const QTextBlock &block, const std::vector<Range> &pieces, bool withOwnFormat,
                const std::optional<Mark> &mark)
{
    std::vector<std::pair<Range, QTextCharFormat>> changes;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        for (const Range &r : pieces) {
            const Range part{std::max(r.from, f.position()), std::min(r.to, f.position() + f.length())};
            if (part.from >= part.to)
                continue;
            QTextCharFormat format = f.charFormat();
            setMark(format, mark);
            changes.emplace_back(part, format);
        }
    }
    if (withOwnFormat) {
        QTextCharFormat own = block.charFormat();
        setMark(own, mark);
        edit.setPosition(block.position());
        edit.setBlockCharFormat(own);
    }
    for (const auto &[part, format] : changes) {
        edit.setPosition(part.from);
        edit.setPosition(part.to, QTextCursor::KeepAnchor);
        edit.setCharFormat(format);
    }
}

// Gives the caret's item `checkpoint`, or takes its checkpoint off (none).
void changeAtCaret(TRichViewEdit &ed, const std::optional<RVCheckpoint> &checkpoint)
{
    QTextDocument &doc = *ed.document();
    const Item item = itemAtCaret(doc, ed.textCursor().position());
    if (!checkpoint && !item.mark)
        return;
    std::optional<Mark> mark;
    if (checkpoint)
        mark = Mark{*checkpoint, item.mark && item.mark->id != 0 ? item.mark->id : newId()};
    const QTextBlock block = doc.findBlock(item.start);
    ed.editAsOneStep(0, [&](QTextCursor &edit) {
        // The paragraph's own format is its empty item, and becomes the item of its first text again
        // once that text is deleted: it follows the first item.
        markPieces(edit, block, item.ranges, item.start == block.position(), mark);
    });
}

} // namespace

std::optional<RVCheckpointRef> atCaret(const TRichViewEdit &ed)
{
    const Item item = itemAtCaret(*ed.document(), ed.textCursor().position());
    return item.mark ? std::optional<RVCheckpointRef>(RVCheckpointRef{item.start}) : std::nullopt;
}

RVCheckpoint read(const QTextDocument &doc, RVCheckpointRef checkpoint)
{
    if (checkpoint.afterLastItem())
        return endCheckpoint(doc).value_or(RVCheckpoint{});
    const std::optional<Mark> mark = itemOfCharacter(doc.findBlock(checkpoint.position), checkpoint.position).mark;
    return mark ? mark->checkpoint : RVCheckpoint{};
}

int ordinal(const QTextDocument &doc, RVCheckpointRef checkpoint)
{
    const MainWalk walk(doc);
    int n = 0;
    for (std::optional<RVCheckpointRef> c = walk.from(0); c && *c != checkpoint; c = walk.after(*c))
        ++n;
    return n;
}

void setAtCaret(TRichViewEdit &ed, const RVCheckpoint &checkpoint)
{
    changeAtCaret(ed, checkpoint);
}

void removeAtCaret(TRichViewEdit &ed)
{
    changeAtCaret(ed, std::nullopt);
}

std::optional<RVCheckpointRef> first(const QTextDocument &doc)
{
    return MainWalk(doc).from(0);
}

std::optional<RVCheckpointRef> next(const QTextDocument &doc, RVCheckpointRef after)
{
    return MainWalk(doc).after(after);
}

QPoint position(const QTextDocument &doc, RVCheckpointRef checkpoint)
{
    QAbstractTextDocumentLayout *layout = doc.documentLayout();
    if (checkpoint.afterLastItem())
        return {0, qRound(layout->documentSize().height())};
    const QTextBlock block = doc.findBlock(checkpoint.position);
    // Asking for the block's place lays it out, in either layout.
    const QPointF origin = layout->blockBoundingRect(block).topLeft();
    return pointIn(block, origin, checkpoint.position).toPoint();
}

std::optional<int> yOf(const QTextDocument &doc, int ordinal)
{
    if (ordinal < 0)
        return std::nullopt;
    const MainWalk walk(doc);
    std::optional<RVCheckpointRef> c = walk.from(0);
    for (int n = 0; c && n < ordinal; ++n)
        c = walk.after(*c);
    return c ? std::optional<int>(position(doc, *c).y()) : std::nullopt;
}

void scrollTo(TRichViewEdit &ed, int y)
{
    ed.verticalScrollBar()->setValue(y);
}

std::vector<int> startsIn(const QTextBlock &block)
{
    std::vector<int> out;
    for (const Item &item : checkpointItems(block))
        out.push_back(item.start);
    return out;
}

QPointF pointIn(const QTextBlock &block, QPointF origin, int position)
{
    const QTextLayout *layout = block.layout();
    const int inBlock = position - block.position();
    const QTextLine line = layout ? layout->lineForTextPosition(inBlock) : QTextLine();
    if (!line.isValid())
        return origin;
    return {origin.x() + line.cursorToX(inBlock), origin.y() + line.y()};
}

void keepOnFirstPart(QTextDocument &doc, int secondParagraphPosition)
{
    const QTextBlock second = doc.findBlock(secondParagraphPosition), firstPart = second.previous();
    if (!firstPart.isValid())
        return;
    const std::optional<Mark> split = itemAtCaret(doc, firstPart.position() + firstPart.length() - 1).mark;
    if (!split)
        return;
    // What the split moved: the pieces of that item in the second paragraph, and the format the
    // paragraph took from the caret.
    const bool ownFormat = markOf(second.charFormat()) == split;
    std::vector<Range> moved;
    for (const Item &item : checkpointItems(second))
        if (item.mark == split && !item.ranges.empty() && (split->id != 0 || item.start == second.position()))
            moved.insert(moved.end(), item.ranges.begin(), item.ranges.end());
    if (!ownFormat && moved.empty())
        return;
    QTextCursor edit(&doc);
    edit.joinPreviousEditBlock();
    markPieces(edit, second, moved, ownFormat, std::nullopt);
    edit.endEditBlock();
}

} // namespace rvcheckpoints
