#pragma once
// Character and paragraph formatting of the editor's selection, as the font, paragraph, border,
// alignment and indent commands ask for it. Formatting lives only in the style sheet: text of style
// n made bold gets the style that equals n but is bold, reused when the sheet has one and added
// otherwise, so everything formatting makes is saved with the document. Each command is one undo step
// and does nothing in a read-only document.

#include "RVAttributes.h"

#include <functional>

class TRichViewEdit;

namespace rvformatting {

// Every text item of the selection gets the style that equals its own but for these attributes.
// Pictures, controls, text in a style that protects it from restyling, tags and checkpoints stay as
// they are. Without a selection the word the caret stands inside gets them; with the caret elsewhere
// they go to the text typed next and the document does not change.
void applyTextAttributes(TRichViewEdit &ed, const RVTextAttributes &attributes);

// The style text typed at the caret takes; with a selection, the style of its first character.
RVTextStyle caretTextStyle(const TRichViewEdit &ed);

// The attributes all text items of the selection share; without a selection, the caret's style. The
// set's values() of the attributes not shared are caretTextStyle's.
RVTextAttributes selectionTextAttributes(const TRichViewEdit &ed);

// An on/off attribute (bold, italic, underline, strike-out, overline): switched on when the caret's
// style, or the selection's first character, lacks it, and off when it has it.
void toggleTextFlag(TRichViewEdit &ed, bool RVTextStyle::*flag);

// Every paragraph the selection touches (the caret's without one) gets the paragraph style that
// equals its own but for these attributes. Paragraphs stay in their lists.
void applyParaAttributes(TRichViewEdit &ed, const RVParaAttributes &attributes);

// Every paragraph the selection touches gets the paragraph style `change` makes of its own: for
// changes that are more than attributes with values (tab stops set and cleared, parts of a border).
void changeParaStyles(TRichViewEdit &ed, const std::function<RVParaStyle(RVParaStyle)> &change);

// The paragraph style of the caret's paragraph (of the selection's first paragraph).
RVParaStyle caretParaStyle(const TRichViewEdit &ed);

// The attributes all paragraphs the selection touches share. The set's values() of the attributes
// not shared are caretParaStyle's.
RVParaAttributes selectionParaAttributes(const TRichViewEdit &ed);

// The indent commands move each paragraph's left indent by one step, the indent of a list level.
// A larger indent no increase goes beyond; no decrease goes below 0.
constexpr int kIndentStep = 24;
constexpr int kMaxIncreasedIndent = 200;
void increaseIndent(TRichViewEdit &ed);
void decreaseIndent(TRichViewEdit &ed);

} // namespace rvformatting
