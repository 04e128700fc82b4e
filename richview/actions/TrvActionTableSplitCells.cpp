/*
 * Asks how many columns and rows the caret's cell is split into and hands the split to
 * rvtableactions::change. update enables the action only where rvtable::canSplit allows it.
 */
#include "TrvActionTableSplitCells.h"

#include "RVDialogRunner.h"
#include "RVSplitCellsDialog.h"
#include "RVTableActions.h"
#include "RVTableEditing.h"
#include "TRichViewEdit.h"

#include <QIcon>
#include <QTextTable>

TrvActionTableSplitCells::TrvActionTableSplitCells(RVActionContext &context, QObject *parent)
    : TrvAction("TrvActionTableSplitCells", context, parent)
{
    setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+Y")));
    setIcon(QIcon::fromTheme(QStringLiteral("edit-table-cell-split")));
}

void TrvActionTableSplitCells::update()
{
    setEnabled(!editor().isReadOnly() && rvtable::canSplit(editor().textCursor()));
}

void TrvActionTableSplitCells::execute()
{
    const rvtable::RVCellRange cell = rvtable::cellRange(editor().textCursor());
    if (!cell.table)
        return;
    // A cell spanning more than one row or column counts as merged.
    const bool merged = cell.rows > 1 || cell.columns > 1;
    // A merged cell spanning 3 columns and 2 rows is offered 3 by 2; an unmerged cell is offered 2
    // columns by 1 row.
    RVSplitCellsDialog dialog(merged ? cell.columns : 2, merged ? cell.rows : 1, owner());
    if (!dialogs().runDialog(dialog))
        return;
    rvtableactions::change(editor(), [&](QTextCursor &c) { return rvtable::splitCell(c, dialog.columns(), dialog.rows()); });
}
