#include "UniformTable.h"

#include <QTextCursor>
#include <QTextTable>

namespace rvtable {

QTextTable *insertUniformTable(QTextCursor &c, int rows, int columns, const QTextTableFormat &format,
                               const QTextCharFormat &cellFormat, const QTextBlockFormat &paragraphFormat)
{
    if (rows <= 0 || columns <= 0)
        return nullptr;
    QTextTable *table = c.insertTable(1, columns, format);
    table->mergeCells(0, 0, 1, columns);
    {
        // Gone before the split: the document moves every cursor it has along at each cell it makes.
        QTextCursor whole = table->cellAt(0, 0).firstCursorPosition();
        whole.setBlockFormat(paragraphFormat);
        QTextCharFormat wholeFormat = cellFormat;
        wholeFormat.setObjectType(QTextFormat::TableCellObject);
        // Qt counts a table's rows by its cells' spans.
        wholeFormat.setTableCellRowSpan(rows);
        wholeFormat.setTableCellColumnSpan(columns);
        whole.setBlockCharFormat(wholeFormat);
    }
    table->splitCell(0, 0, 1, 1);
    return table;
}

} // namespace rvtable
