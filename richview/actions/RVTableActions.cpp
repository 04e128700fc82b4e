/*
 * Builds the table commands over rvtable's cursor-based edits. change runs an edit inside one
 * editAsOneStep on a copy of the editor's selection, then moves the editor's selection to where
 * the edit left its cursor. run adapts such an edit to a command's run function, and insertRowsAt
 * and insertColumnsAt bind the side. selectPart only moves the selection and leaves the document
 * as it is.
 */
#include "RVTableActions.h"

#include "RVTableEditing.h"
#include "TRichViewEdit.h"

namespace rvtableactions {

bool change(TRichViewEdit &e, const std::function<bool(QTextCursor &)> &edit)
{
    const QTextCursor selection = e.textCursor();
    int anchor = -1, position = -1;
    // The step's cursor is set to the saved anchor and then the saved position with KeepAnchor, so
    // the edit sees the same selection in the same direction.
    e.editAsOneStep(0, [&](QTextCursor &c) {
        c.setPosition(selection.anchor());
        c.setPosition(selection.position(), QTextCursor::KeepAnchor);
        if (edit(c)) {
            anchor = c.anchor();
            position = c.position();
        }
    });
    // position stays -1 when edit returns false, so a change that did not apply leaves the
    // editor's selection untouched.
    if (position < 0)
        return false;
    // A fresh cursor carries the result back: an edit ending at anchor 10 and position 25 makes
    // the editor select from 10 to 25.
    QTextCursor c(e.document());
    c.setPosition(anchor);
    c.setPosition(position, QTextCursor::KeepAnchor);
    e.setTextCursor(c);
    return true;
}

void enableInTable(TRichViewEdit &e, QAction &a)
{
    a.setEnabled(!e.isReadOnly() && e.textCursor().currentTable());
}

} // namespace rvtableactions

namespace {

using namespace rvtable;
using rvtableactions::change;
using rvtableactions::enableInTable;

template <bool (*Edit)(QTextCursor &)> void run(TRichViewEdit &e)
{
    change(e, Edit);
}

template <RVSide Side> bool insertRowsAt(QTextCursor &c)
{
    return insertRows(c, Side);
}

template <RVSide Side> bool insertColumnsAt(QTextCursor &c)
{
    return insertColumns(c, Side);
}

template <RVTablePart Part> void selectPart(TRichViewEdit &e)
{
    const QTextCursor c = selection(e.textCursor(), Part);
    // A null cursor from selection() leaves the editor's own selection as it was.
    if (!c.isNull())
        e.setTextCursor(c);
}

const TrvCommand kTableCommands[] = {
    {"TrvActionTableInsertColLeft", "", "edit-table-insert-column-left", false, run<insertColumnsAt<RVSide::Before>>,
     enableInTable},
    {"TrvActionTableInsertColRight", "", "edit-table-insert-column-right", false, run<insertColumnsAt<RVSide::After>>,
     enableInTable},
    {"TrvActionTableInsertRowsAbove", "", "edit-table-insert-row-above", false, run<insertRowsAt<RVSide::Before>>,
     enableInTable},
    {"TrvActionTableInsertRowsBelow", "", "edit-table-insert-row-below", false, run<insertRowsAt<RVSide::After>>,
     enableInTable},
    {"TrvActionTableDeleteCols", "", "edit-table-delete-column", false, run<deleteColumns>, enableInTable},
    {"TrvActionTableDeleteRows", "", "edit-table-delete-row", false, run<deleteRows>, enableInTable},
    {"TrvActionTableDeleteTable", "", "edit-table-delete", false, run<deleteTable>, enableInTable},
    {"TrvActionTableSelectTable", "", "", false, selectPart<RVTablePart::Table>, enableInTable},
    {"TrvActionTableSelectCols", "", "", false, selectPart<RVTablePart::Columns>, enableInTable},
    {"TrvActionTableSelectRows", "", "", false, selectPart<RVTablePart::Rows>, enableInTable},
    {"TrvActionTableSelectCell", "", "", false, selectPart<RVTablePart::Cell>, enableInTable},
    {"TrvActionTableMergeCells", "Ctrl+Alt+M", "edit-table-cell-merge", false, run<mergeCells>,
     [](TRichViewEdit &e, QAction &a) { a.setEnabled(!e.isReadOnly() && canMerge(e.textCursor())); }},
};

} // namespace

std::span<const TrvCommand> tableCommands()
{
    return kTableCommands;
}
