#pragma once
// The checkpoints of a document as the commands that place them and go to them see it: found at the
// caret, read, numbered, set, removed, listed in document order, and placed in the laid-out view.
//
// A checkpoint belongs to one item: a text run (a text fragment with its neighbours of the same
// paragraph that carry an equal checkpoint, so a run split by formatting stays one checkpoint), one
// object, or an empty paragraph (whose item is the paragraph's own character format). The item that
// holds the caret is the one of the character before it, or at the start of a paragraph the one of
// the character after it.
//
// The main document's checkpoints are those outside tables, then the one after the last item. A
// table cell has a document of its own: the caret in a cell finds and changes the checkpoints of
// that cell, which the main document neither lists nor numbers.

#include "RVCheckpoints.h"

#include <QPoint>
#include <optional>
#include <vector>

class QTextBlock;
class QTextDocument;
class TRichViewEdit;

// One checkpoint of a document, valid until the document changes.
struct RVCheckpointRef {
    // The first character of the item that carries it; kAfterLastItem for the one after the last item.
    int position = kAfterLastItem;
    static constexpr int kAfterLastItem = -1;

    bool afterLastItem() const { return position == kAfterLastItem; }
    bool operator==(const RVCheckpointRef &) const = default;
};

namespace rvcheckpoints {

// The checkpoint of the item that holds the caret, or none.
std::optional<RVCheckpointRef> atCaret(const TRichViewEdit &ed);
// Its name, tag and raise-event flag.
RVCheckpoint read(const QTextDocument &doc, RVCheckpointRef checkpoint);
// Its place among the main document's checkpoints, counted from 0; their count for a checkpoint
// that is not among them (one in a table cell).
int ordinal(const QTextDocument &doc, RVCheckpointRef checkpoint);
// Gives the item that holds the caret this checkpoint, or changes the one it has, as one undo step.
// Nothing happens in a read-only document.
void setAtCaret(TRichViewEdit &ed, const RVCheckpoint &checkpoint);
// Takes the checkpoint off the item that holds the caret, as one undo step (none: nothing happens).
void removeAtCaret(TRichViewEdit &ed);
// The main document's checkpoints in document order; none past the last.
std::optional<RVCheckpointRef> first(const QTextDocument &doc);
std::optional<RVCheckpointRef> next(const QTextDocument &doc, RVCheckpointRef after);
// Where the first line of its item shows, at the item's left edge, in document coordinates of the
// current layout; for the one after the last item, the left edge below the document.
QPoint position(const QTextDocument &doc, RVCheckpointRef checkpoint);
// The Y of the main document's checkpoint number `ordinal`; none when there is no such checkpoint.
std::optional<int> yOf(const QTextDocument &doc, int ordinal);
// Brings document Y `y` to the view's top, as far as the view scrolls; the caret stays where it is.
void scrollTo(TRichViewEdit &ed, int y);

// For painting the marks: where the items of a paragraph's checkpoints start, in order, and where
// a position of a paragraph shows when the paragraph's layout stands at `origin`.
std::vector<int> startsIn(const QTextBlock &block);
QPointF pointIn(const QTextBlock &block, QPointF origin, int position);

// Keeps a checkpoint on its item when the paragraph it stands in is split in two (Enter): the part
// that went to `second`, the paragraph after the split, and that paragraph's own character format
// lose the checkpoint of the item before the split. Joins the previous undo step.
void keepOnFirstPart(QTextDocument &doc, int secondParagraphPosition);

} // namespace rvcheckpoints
