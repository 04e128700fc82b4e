/*
 * Runs the two checkpoint commands against the context's editor. Add Checkpoint fills TfrmCP from
 * the checkpoint at the caret, or for adding when there is none, and applies the chosen outcome at
 * the caret. Go To Checkpoint lists every checkpoint in TfrmList and scrolls to the one picked.
 * commands() wraps both as FeatureCommand entries whose lambdas call back into this object, so the
 * object must outlive them.
 */
#include "CheckpointCommands.h"

#include "CPFrm.h"
#include "ListFrm.h"
#include "RVCheckpointItems.h"
#include "RVDialogRunner.h"
#include "TRichViewEdit.h"

void CheckpointCommands::actAddCPExecute()
{
    TRichViewEdit &ed = context_.editor;
    TfrmCP dialog(context_.owner);
    if (const std::optional<RVCheckpointRef> here = rvcheckpoints::atCaret(ed)) {
        const RVCheckpoint checkpoint = rvcheckpoints::read(*ed.document(), *here);
        dialog.showEditing(rvcheckpoints::ordinal(*ed.document(), *here), checkpoint.name, checkpoint.tag);
    } else {
        dialog.showAdding();
    }
    // When runDialog reports false, the document is left untouched; Delete reaches the switch as
    // Result::Yes, and both OK and Add reach it as Ok.
    if (!context_.dialogs.runDialog(dialog))
        return;
    // The dialog is modal: the caret's item is still the one it was filled from.
    switch (dialog.modalResult()) {
    case TfrmCP::Result::Ok:
        rvcheckpoints::setAtCaret(ed, RVCheckpoint{dialog.name(), dialog.tag(), false});
        break;
    case TfrmCP::Result::Yes:
        rvcheckpoints::removeAtCaret(ed);
        break;
    case TfrmCP::Result::Cancel:
        break;
    }
}

void CheckpointCommands::actGoToCPExecute()
{
    TRichViewEdit &ed = context_.editor;
    const QTextDocument &doc = *ed.document();
    TfrmList dialog(context_.owner);
    dialog.clear();
    // The walk goes from first to each next until none is left, so the lines follow document
    // order.
    for (auto c = rvcheckpoints::first(doc); c; c = rvcheckpoints::next(doc, *c)) {
        const RVCheckpoint checkpoint = rvcheckpoints::read(doc, *c);
        const QPoint at = rvcheckpoints::position(doc, *c);
        dialog.addLine(TfrmList::lineOf(at.x(), at.y(), checkpoint.name, checkpoint.tag));
    }
    // When runDialog reports false the view does not move; a selectedLine() of -1, or a line yOf
    // gives no position for, also leaves it where it is.
    if (!context_.dialogs.runDialog(dialog))
        return;
    // The line's index is the checkpoint's number.
    if (const std::optional<int> y = rvcheckpoints::yOf(doc, dialog.selectedLine()))
        rvcheckpoints::scrollTo(ed, *y);
}

std::vector<FeatureCommand> CheckpointCommands::commands()
{
    TRichViewEdit &ed = context_.editor;
    // Add Checkpoint is offered only while the editor is writable; Go To has no enabled test, so
    // it is always available.
    return {
        {QStringLiteral("actAddCP"), QStringLiteral("Add Checkpoint"), QKeySequence(QStringLiteral("Ctrl+Alt+B")),
         QStringLiteral("bookmark-new"), [this] { actAddCPExecute(); }, [&ed] { return !ed.isReadOnly(); }},
        {QStringLiteral("actGoToCP"), QStringLiteral("Go To Checkpoint"), QKeySequence(QStringLiteral("Ctrl+Alt+E")),
         QStringLiteral("go-jump"), [this] { actGoToCPExecute(); }, {}},
    };
}
