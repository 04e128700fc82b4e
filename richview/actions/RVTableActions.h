#pragma once
// The Table menu's editor actions that need no dialog: inserting and deleting rows and columns,
// deleting the table, selecting its parts and merging cells. Each works on the caret's table and is
// disabled outside one and in a read-only document.

#include "TrvCommandAction.h"

#include <QTextCursor>
#include <span>

class TRichViewEdit;

std::span<const TrvCommand> tableCommands();

namespace rvtableactions {

// Runs a table change on the editor's selection as one undo step; the editor's selection becomes
// what the change leaves. False when the change did not apply.
bool change(TRichViewEdit &e, const std::function<bool(QTextCursor &)> &edit);
// Enabled where the caret stands in a table of a document that may change.
void enableInTable(TRichViewEdit &e, QAction &a);

} // namespace rvtableactions
