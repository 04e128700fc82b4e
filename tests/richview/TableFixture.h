#pragma once
// A 3 × 3 table in an editor, with the bottom row's first two cells merged, for the table property
// tests: the table, its rows and its cells as the Table Properties dialog sees them.

#include "RVTableProperties.h"
#include "TRichViewEdit.h"

#include <QTextCursor>
#include <QTextTable>
#include <vector>

// Paragraphs "before" and "after" around the table; cells hold "r,c". Nothing to undo.
inline QTextTable *fillTable(TRichViewEdit &ed)
{
    ed.clearDocument();
    QTextCursor c(ed.document());
    c.insertText(QStringLiteral("before"));
    c.insertBlock();
    QTextTableFormat format;
    rvtable::setTableProps(format, RVTableProps{});
    QTextTable *table = c.insertTable(3, 3, format);
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col)
            table->cellAt(r, col).firstCursorPosition().insertText(QStringLiteral("%1,%2").arg(r).arg(col));
    table->mergeCells(2, 0, 1, 2);
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral("after"));
    ed.clearUndo();
    ed.setModified(false);
    return table;
}

inline QTextTable *firstTable(const QTextDocument &doc)
{
    for (QTextFrame *frame : doc.rootFrame()->childFrames())
        if (auto *table = qobject_cast<QTextTable *>(frame))
            return table;
    return nullptr;
}

// Everything the dialog shows of a table, cell by cell in reading order.
struct TableSnapshot {
    RVTableProps table;
    std::vector<RVCellProps> cells;
    std::vector<RVRowProps> rows; // of the row each cell starts in
    bool operator==(const TableSnapshot &) const = default;
};

inline TableSnapshot snapshot(const QTextTable &table)
{
    TableSnapshot s{rvtable::tableProps(table.format()), {}, {}};
    for (int r = 0; r < table.rows(); ++r)
        for (int c = 0; c < table.columns(); ++c)
            if (const QTextTableCell cell = table.cellAt(r, c); cell.row() == r && cell.column() == c) {
                s.cells.push_back(rvtable::cellProps(table, cell));
                s.rows.push_back(rvtable::rowProps(cell.format().toTableCellFormat()));
            }
    return s;
}

// Puts the caret into cell (row, column), or selects the cells from one to the other.
inline void selectCells(TRichViewEdit &ed, QTextTable &table, int row, int column, int toRow = -1, int toColumn = -1)
{
    QTextCursor c = table.cellAt(row, column).firstCursorPosition();
    if (toRow >= 0)
        c.setPosition(table.cellAt(toRow, toColumn).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    ed.setTextCursor(c);
}
