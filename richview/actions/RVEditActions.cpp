/*
 * Gives the Edit menu's six commands as a fixed table of TrvCommand entries. Each entry holds a
 * role, a shortcut, an icon theme name, a checkable flag, a run function and an update function.
 * Undo, redo, cut and paste need a writable editor, copy needs only a selection, and select all
 * has no update function.
 */
#include "RVEditActions.h"

#include "TRichViewEdit.h"

namespace {

bool writable(const TRichViewEdit &e)
{
    return !e.isReadOnly();
}

bool hasSelection(const TRichViewEdit &e)
{
    return e.textCursor().hasSelection();
}

// Cut and paste also need canDelete(), since both replace what the selection covers. Paste further
// needs clipboard content the editor accepts.
const TrvCommand kEditCommands[] = {
    {"TrvActionUndo", "Ctrl+Z", "edit-undo", false, [](TRichViewEdit &e) { e.undo(); },
     [](TRichViewEdit &e, QAction &a) { a.setEnabled(writable(e) && e.isUndoAvailable()); }},
    {"TrvActionRedo", "Ctrl+Y", "edit-redo", false, [](TRichViewEdit &e) { e.redo(); },
     [](TRichViewEdit &e, QAction &a) { a.setEnabled(writable(e) && e.isRedoAvailable()); }},
    {"TrvActionCopy", "Ctrl+C", "edit-copy", false, [](TRichViewEdit &e) { e.copy(); },
     [](TRichViewEdit &e, QAction &a) { a.setEnabled(hasSelection(e)); }},
    {"TrvActionCut", "Ctrl+X", "edit-cut", false, [](TRichViewEdit &e) { e.cutSelection(); },
     [](TRichViewEdit &e, QAction &a) { a.setEnabled(hasSelection(e) && writable(e) && e.canDelete()); }},
    {"TrvActionPaste", "Ctrl+V", "edit-paste", false, [](TRichViewEdit &e) { e.paste(); },
     [](TRichViewEdit &e, QAction &a) { a.setEnabled(writable(e) && e.clipboardCanBePasted() && e.canDelete()); }},
    {"TrvActionSelectAll", "Ctrl+A", "edit-select-all", false, [](TRichViewEdit &e) { e.selectAll(); }, {}},
};

} // namespace

std::span<const TrvCommand> editCommands()
{
    return kEditCommands;
}
