#include "ReaderTable.h"

#include "UniformTable.h"

#include <QTextCursor>
#include <QTextTable>
#include <algorithm>

namespace rvformats {

namespace {

bool sameLook(const ReaderCell &a, const ReaderCell &b)
{
    return a.format == b.format && a.firstParagraph == b.firstParagraph;
}

// The look most cells share, which the table is made in. Tables have few looks (a header row, banded
// rows), so only the first few are counted; cells beyond them are formatted one by one whatever is chosen.
ReaderCell commonLook(const std::vector<ReaderCell> &cells)
{
    constexpr std::size_t kLooksCounted = 8;
    struct Look {
        const ReaderCell *cell;
        std::size_t count;
    };
    std::vector<Look> looks;
    for (const ReaderCell &cell : cells) {
        const auto same = std::find_if(looks.begin(), looks.end(), [&](const Look &l) { return sameLook(*l.cell, cell); });
        if (same != looks.end())
            ++same->count;
        else if (looks.size() < kLooksCounted)
            looks.push_back({&cell, 1});
    }
    if (looks.empty())
        return {0, 0, 1, 1, QTextTableCellFormat(), QTextBlockFormat()};
    return *std::max_element(looks.begin(), looks.end(), [](const Look &a, const Look &b) { return a.count < b.count; })->cell;
}

bool inside(const ReaderCell &cell, int rows, int columns)
{
    return cell.row >= 0 && cell.row < rows && cell.column >= 0 && cell.column < columns;
}

// Whether the cell at row and column begins there rather than being covered by a span from above
// or from the left.
bool startsCell(const QTextTable &table, int row, int column)
{
    const QTextTableCell cell = table.cellAt(row, column);
    return cell.isValid() && (row == 0 || table.cellAt(row - 1, column) != cell)
           && (column == 0 || table.cellAt(row, column - 1) != cell);
}

} // namespace

QTextTable *insertReaderTable(QTextCursor &c, ParagraphPlace &place, int rows, int columns, const QTextTableFormat &format,
                              const std::vector<ReaderCell> &cells, const FillReaderCell &fill)
{
    if (rows <= 0 || columns <= 0)
        return nullptr;
    if (place != ParagraphPlace::NewBlock && c.block().length() > 1)
        c.insertBlock();
    const ReaderCell look = commonLook(cells);
    QTextTable *table = rvtable::insertUniformTable(c, rows, columns, format, look.format, look.firstParagraph);

    // Merged before the cells are formatted: a merge leaves a cell the paragraph format of the last
    // cell it takes in.
    for (const ReaderCell &cell : cells)
        if (inside(cell, rows, columns) && (cell.rowSpan > 1 || cell.columnSpan > 1))
            table->mergeCells(cell.row, cell.column, cell.rowSpan, cell.columnSpan);

    std::vector<bool> given(std::size_t(rows) * std::size_t(columns), false);
    for (const ReaderCell &cell : cells) {
        if (!inside(cell, rows, columns))
            continue;
        given[std::size_t(cell.row) * std::size_t(columns) + std::size_t(cell.column)] = true;
        if (!startsCell(*table, cell.row, cell.column))
            continue;
        QTextTableCell qc = table->cellAt(cell.row, cell.column);
        if (cell.format != look.format)
            qc.setFormat(cell.format);
        if (cell.firstParagraph != look.firstParagraph)
            qc.firstCursorPosition().setBlockFormat(cell.firstParagraph);
    }
    // A cell the reader has none for is as Qt makes it.
    for (int r = 0; r < rows; ++r)
        for (int col = 0; col < columns; ++col)
            if (!given[std::size_t(r) * std::size_t(columns) + std::size_t(col)] && startsCell(*table, r, col)) {
                QTextCursor in = table->cellAt(r, col).firstCursorPosition();
                in.setBlockCharFormat(QTextTableCellFormat());
                in.setBlockFormat(QTextBlockFormat());
            }

    // One cursor serves every cell: a cursor the document keeps track of is dear to make.
    QTextCursor in(c);
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (inside(cells[i], rows, columns) && startsCell(*table, cells[i].row, cells[i].column)) {
            in.setPosition(table->cellAt(cells[i].row, cells[i].column).firstPosition());
            fill(i, in);
        }

    c = table->lastCursorPosition();
    c.movePosition(QTextCursor::NextBlock);
    place = ParagraphPlace::CursorBlock; // Qt keeps a block after every table; the next paragraph is that block
    return table;
}

} // namespace rvformats
