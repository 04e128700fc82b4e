/*
 * Finds the picture, horizontal line or form control at a document position and rewrites how it is
 * shown. selectedObject turns the caret or a one-character selection into a position. objectAt
 * reads the item from the format of the fragment at that position. changeObject builds a new
 * format from the old one and writes it over that single character as one undo step.
 */
#include "RVObjectItems.h"

#include "RVCheckpoints.h"
#include "TRichViewEdit.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace rvobjects {
namespace {

// Returns the format of the fragment whose range holds the position. It returns a default format
// when no fragment of the block holds it, so none of the item readers finds an item there.
QTextCharFormat formatAt(const QTextDocument &doc, int position)
{
    const QTextBlock block = doc.findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().contains(position))
            return it.fragment().charFormat();
    return {};
}

// The format `item` gives the object of format `old`, which is of the same kind.
QTextCharFormat changedFormat(const QTextCharFormat &old, const RVObjectItem &item)
{
    if (const auto *picture = std::get_if<RVPicture>(&item)) {
        QTextImageFormat f = old.toImageFormat();
        setPictureLayout(f, picture->size, picture->align);
        return f;
    }
    QTextCharFormat f = std::holds_alternative<RVHorizontalLine>(item)
                            ? horizontalLineFormat(std::get<RVHorizontalLine>(item))
                            : controlFormat(std::get<RVControl>(item));
    // Only these properties carry over from the old format; the freshly built line or control
    // format supplies everything else, so the item keeps its tag, checkpoint and resizability.
    for (const int kept : {int(rvprop::Tag), int(rvprop::CheckpointName), int(rvprop::CheckpointTag),
                           int(rvprop::CheckpointRaiseEvent), int(rvprop::CheckpointId),
                           int(rvobject::ControlResizable)})
        if (old.hasProperty(kept))
            f.setProperty(kept, old.property(kept));
    return f;
}

} // namespace

int selectedObject(const TRichViewEdit &ed)
{
    const QTextCursor c = ed.textCursor();
    // Without a selection this is the character just before the caret; at position 0 it is -1,
    // which means no object.
    int position = c.position() - 1;
    if (c.hasSelection()) {
        if (c.selectionEnd() - c.selectionStart() != 1)
            return -1;
        position = c.selectionStart();
    }
    const QTextDocument &doc = *ed.document();
    if (position < 0 || doc.characterAt(position) != QChar::ObjectReplacementCharacter)
        return -1;
    return objectAt(doc, position) ? position : -1;
}

std::optional<RVObjectItem> objectAt(const QTextDocument &doc, int position)
{
    if (doc.characterAt(position) != QChar::ObjectReplacementCharacter)
        return std::nullopt;
    const QTextCharFormat f = formatAt(doc, position);
    if (std::optional<RVPicture> picture = pictureOf(f))
        return *picture;
    if (const std::optional<RVHorizontalLine> line = horizontalLineOf(f))
        return *line;
    if (std::optional<RVControl> control = controlOf(f))
        return *control;
    return std::nullopt;
}

void changeObject(TRichViewEdit &ed, int position, const RVObjectItem &item)
{
    const std::optional<RVObjectItem> old = objectAt(*ed.document(), position);
    // Matching variant indexes mean a picture can only replace a picture, a line a line and a
    // control a control.
    if (ed.isReadOnly() || !old || old->index() != item.index())
        return;
    const QTextCharFormat changed = changedFormat(formatAt(*ed.document(), position), item);
    ed.editAsOneStep(1, [&](QTextCursor &edit) {
        edit.setPosition(position);
        edit.setPosition(position + 1, QTextCursor::KeepAnchor);
        edit.setCharFormat(changed);
    });
}

} // namespace rvobjects
