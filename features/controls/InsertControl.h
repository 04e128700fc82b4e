#pragma once
// The Insert Control commands: one control of a kind at the caret, with the caption the user types.

#include "FormControls.h"

class QWidget;
class RVDialogRunner;
class TRichViewEdit;

// Asks for the caption (Cancel inserts nothing), then puts the control in place of the selection
// as one undo step, for the user to size with the mouse. A read-only document, or a selection
// holding text protected from deletion, is left alone.
void insertFormControl(TRichViewEdit &ed, RVDialogRunner &dialogs, QWidget *owner, const FormControlKind &kind);
// Whether the commands can insert. Cheap enough for every key press.
bool canInsertFormControl(const TRichViewEdit &ed);
