#pragma once
// The object items whose properties the user changes: pictures (display size, place in the line),
// horizontal lines (colour, thickness) and form controls (size).

#include "RVControls.h"
#include "RVHorizontalLine.h"
#include "RVPicture.h"

#include <optional>
#include <variant>

class QTextDocument;
class TRichViewEdit;

using RVObjectItem = std::variant<RVPicture, RVHorizontalLine, RVControl>;

namespace rvobjects {

// The document position of the object item the caret stands right after, or that the selection is
// exactly; -1 when there is none. Cheap enough to ask on every key press.
int selectedObject(const TRichViewEdit &ed);

// The object item at the position; none for text and other objects.
std::optional<RVObjectItem> objectAt(const QTextDocument &doc, int position);

// Gives the item at `position` what `item` says of its display: a picture's size and place in the
// line, a line's colour and thickness, a control's size. The item keeps its data, tag and
// checkpoint. One undo step; nothing happens in a read-only document or for an item of another kind.
void changeObject(TRichViewEdit &ed, int position, const RVObjectItem &item);

} // namespace rvobjects
