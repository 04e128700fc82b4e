/*
 * Shows one dialog with the caret's table, the selected rows and the selected cells, and writes
 * back only the attributes the user edited. shared reduces the properties of every selected cell
 * to the attributes they all have in common, for rows and for cells. After the dialog, each edited
 * group is applied with appliedTo on top of the current properties of the table and of each cell.
 * All writes happen inside one editAsOneStep call.
 */
#include "TrvActionTableProperties.h"

#include "RVDialogRunner.h"
#include "RVTableProperties.h"
#include "RVTablePropertiesDialog.h"
#include "TRichViewEdit.h"

#include <QIcon>
#include <QTextTable>

namespace {

// What every one of `items` shares, as `of` reads it from each.
template <class Props, class Item, class Read>
RVAttributes<Props> shared(const std::vector<Item> &items, const Read &of)
{
    // Starts from the first item's properties and narrows them by each item, the first included,
    // so an attribute stays set only where every item agrees. Items must not be empty, since
    // front() is read; execute returns early when there are no cells.
    RVAttributes<Props> a = RVAttributes<Props>::of(of(items.front()));
    for (const Item &item : items)
        a.narrowTo(of(item));
    return a;
}

} // namespace

TrvActionTableProperties::TrvActionTableProperties(RVActionContext &context, QObject *parent)
    : TrvAction("TrvActionTableProperties", context, parent)
{
    setIcon(QIcon::fromTheme(QStringLiteral("table")));
}

void TrvActionTableProperties::update()
{
    setEnabled(!editor().isReadOnly() && editor().textCursor().currentTable());
}

void TrvActionTableProperties::execute()
{
    QTextTable *table = editor().textCursor().currentTable();
    std::vector<QTextTableCell> cells = rvtable::selectedCells(editor().textCursor());
    if (!table || cells.empty())
        return;
    // Row properties are kept in each cell's format, so they are read from the cells rather than
    // from the table.
    const auto rowOf = [](const QTextTableCell &cell) { return rvtable::rowProps(cell.format().toTableCellFormat()); };
    RVTablePropertiesDialog dialog(dialogs(), RVTableAttributes::of(rvtable::tableProps(table->format())),
                                   shared<RVRowProps>(cells, rowOf),
                                   shared<RVCellProps>(cells, [table](const QTextTableCell &cell) {
                                       return rvtable::cellProps(*table, cell);
                                   }),
                                   owner());
    if (!dialogs().runDialog(dialog))
        return;
    const RVTableAttributes tableChange = dialog.tableEdited();
    const RVRowAttributes rowChange = dialog.rowEdited();
    const RVCellAttributes cellChange = dialog.cellEdited();
    // When nothing was edited, the document is not touched at all.
    if (tableChange.empty() && rowChange.empty() && cellChange.empty())
        return;
    editor().editAsOneStep(0, [&](QTextCursor &) {
        if (!tableChange.empty()) {
            QTextTableFormat format = table->format();
            // appliedTo changes only the edited attributes, so everything else in the table format
            // keeps its value.
            rvtable::setTableProps(format, tableChange.appliedTo(rvtable::tableProps(format)));
            table->setFormat(format);
        }
        for (QTextTableCell &cell : cells) {
            if (!cellChange.empty())
                rvtable::setCellProps(*table, cell, cellChange.appliedTo(rvtable::cellProps(*table, cell)));
            if (!rowChange.empty()) {
                QTextTableCellFormat format = cell.format().toTableCellFormat();
                // Row changes are written into every selected cell's format, the same place rowOf
                // reads them from.
                rvtable::setRowProps(format, rowChange.appliedTo(rvtable::rowProps(format)));
                cell.setFormat(format);
            }
        }
    });
}
