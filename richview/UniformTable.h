#pragma once
// A table whose cells all start alike, made in one go.
//
// Qt makes a table's cells in a plain format; giving each its format afterwards is an edit per
// cell, several times dearer than making the cell. A table made as one cell of the wanted format
// spanning it all, then split, gets that format, and the format of that cell's paragraph, in every
// cell it splits into for the cost of making the cells.

#include <QTextFormat>

class QTextCursor;
class QTextTable;

namespace rvtable {

// Inserts the table at the cursor like QTextCursor::insertTable, each cell in `cellFormat` (which is
// also the character format of its empty paragraph) and its paragraph in `paragraphFormat`. Null,
// with nothing done, for a table without rows or columns.
QTextTable *insertUniformTable(QTextCursor &c, int rows, int columns, const QTextTableFormat &format,
                               const QTextCharFormat &cellFormat, const QTextBlockFormat &paragraphFormat);

} // namespace rvtable
