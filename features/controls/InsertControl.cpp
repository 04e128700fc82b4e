/*
 * Asks through the dialog runner for a caption, then inserts a control of the chosen class with
 * it; canInsertFormControl gates both the command and the insertion itself.
 */
#include "InsertControl.h"

#include "CaptionPrompt.h"
#include "RVDialogRunner.h"
#include "RVInsertItems.h"
#include "TRichViewEdit.h"

void insertFormControl(TRichViewEdit &ed, RVDialogRunner &dialogs, QWidget *owner, const FormControlKind &kind)
{
    if (!canInsertFormControl(ed))
        return;
    CaptionPrompt prompt(QLatin1String(kind.word), owner);
    if (!dialogs.runDialog(prompt))
        return;
    rvinsert::control(ed, RVControl{QLatin1String(kind.className), prompt.caption(), {}});
}

bool canInsertFormControl(const TRichViewEdit &ed)
{
    return !ed.isReadOnly() && ed.canDelete();
}
