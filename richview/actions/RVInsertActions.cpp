/*
 * Lists the dialog-free Insert commands, each running an rvinsert function on the editor.
 * Inserting needs a writable document whose selection may be deleted. Removing a page break needs
 * instead that rvinsert::hasPageBreak finds one.
 */
#include "RVInsertActions.h"

#include "RVInsertItems.h"
#include "TRichViewEdit.h"

namespace {

// An insertion takes the selection's place: not in a read-only document nor over protected text.
void enableInsertion(TRichViewEdit &e, QAction &a)
{
    a.setEnabled(!e.isReadOnly() && e.canDelete());
}

const TrvCommand kInsertCommands[] = {
    {"TrvActionInsertPageBreak", "Ctrl+Return", "insert-page-break", false, rvinsert::pageBreak, enableInsertion},
    {"TrvActionRemovePageBreak", "", "edit-delete", false, rvinsert::removePageBreak,
     [](TRichViewEdit &e, QAction &a) { a.setEnabled(!e.isReadOnly() && rvinsert::hasPageBreak(e)); }},
    {"TrvActionInsertHLine", "Ctrl+Alt+L", "insert-horizontal-rule", false,
     [](TRichViewEdit &e) { rvinsert::horizontalLine(e, RVHorizontalLine{}); }, enableInsertion},
};

} // namespace

std::span<const TrvCommand> insertCommands()
{
    return kInsertCommands;
}
