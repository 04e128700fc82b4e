#pragma once
// Bulleted and numbered lists of the editor's paragraphs, as the bullets, numbering and
// bullets-and-numbering commands ask for them. A paragraph of a list has a list style of the style
// sheet and a level in it; its number goes on from the paragraphs of the same style and level
// before it, as RVListTracker says, unless it restarts numbering. The list styles the commands use
// are made "if needed". Each command works on the paragraphs the selection touches (the caret's
// without one), is one undo step and does nothing in a read-only document.

#include "RVListTracker.h"
#include "RVStyle.h"

#include <optional>

class TRichViewEdit;

namespace rvlists {

// List styles of nine levels, each level indented one step further: every level with the bullet,
// or numbered in the kind (not Bullet) from `startFrom` with a "." after the number.
RVListStyle bulletedListStyle(RVBullet bullet);
RVListStyle numberedListStyle(RVListKind kind, int startFrom);

enum class Numbering {
    Continue, // on from the list of that style before the paragraphs, if any
    Restart,  // afresh from the level's start number
};

// The paragraphs become paragraphs of the list style, each at the level it had in a list (the first
// level otherwise, the last one the style has at most).
void applyListStyle(TRichViewEdit &ed, const RVListStyle &style, Numbering numbering);
// The paragraphs leave their lists.
void removeFromLists(TRichViewEdit &ed);

// Bullets and numbering on and off: when every paragraph already is a bulleted (numbered) one, they
// all leave their lists; otherwise they all become paragraphs of the plain bulleted (decimal
// numbered) list style.
void toggleBullets(TRichViewEdit &ed);
void toggleNumbering(TRichViewEdit &ed);

// List paragraphs go `by` levels deeper (negative: higher), within the levels of their list style.
void changeLevel(TRichViewEdit &ed, int by);
// List paragraphs go to level `level` (0 the first), or the last their list style has.
void setLevel(TRichViewEdit &ed, int level);

// The list level the caret's paragraph shows, and (optional) where in the style sheet's lists it
// stands; none outside the sheet's lists. Cheap enough for every key press.
std::optional<RVListLevel> caretListLevel(const TRichViewEdit &ed, RVListPlace *place = nullptr);

} // namespace rvlists
