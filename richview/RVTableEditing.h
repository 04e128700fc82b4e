#pragma once
// The structure of tables: making one, inserting and deleting rows and columns, merging and
// splitting cells, selecting parts of a table and moving from cell to cell. Each change is one
// undo step on the cursor's document and keeps the table a rectangular grid whose spans stay inside
// it, which is all the writers need. The changes leave the cursor where the caret belongs after them.

#include <QTextCharFormat>
#include <QTextCursor>
#include <vector>

class QTextTable;

namespace rvtable {

// What a new table takes; the new-table dialog offers these ranges.
struct RVNewTable {
    static constexpr int kMaxRows = 1000, kMaxColumns = 63;
    static constexpr int kMaxWidth = 10000, kMaxBorderWidth = 20; // pixels
    int rows = 3, columns = 3;
    int width = 0;       // pixels; 0 = as wide as the text
    int borderWidth = 1; // pixels, on every side of every cell; 0 = no borders
    bool operator==(const RVNewTable &) const = default;
};

// No change makes a table wider or larger than this: what the readers accept back.
constexpr int kMaxColumns = 256;
constexpr int kMaxCells = 100000;

// Tables nest no deeper than the readers take them back (each level doubles the layout's time).
bool canInsertTable(const QTextCursor &c);
// Puts a table in place of the selection. Inside a paragraph the paragraph is split there, the text
// before the caret staying above the table and the rest going below it. The cells' text starts in
// `text`; the caret goes into the first cell. Counts are clamped to the new-table ranges. Null, with
// nothing changed, where no table may go.
QTextTable *insertTable(QTextCursor &c, const RVNewTable &table, const QTextCharFormat &text);

// The cells a cursor stands for: the rectangle of a cell selection, or the caret's cell with its spans.
struct RVCellRange {
    QTextTable *table = nullptr; // null outside a table
    int row = 0, column = 0, rows = 0, columns = 0;
    bool selected = false; // a selection of cells rather than a caret (or text) in one cell
};
RVCellRange cellRange(const QTextCursor &c);

enum class RVSide { Before, After };

// As many rows (columns) as the cell selection spans, one for a caret, above or below (left or
// right of) it. A merged cell the new ones pass through grows to span them; a new cell takes the
// look (borders, background, paragraph) of its neighbour on the side it was inserted from.
// False, with nothing changed, outside a table or where the table would grow too large.
bool insertRows(QTextCursor &c, RVSide side);
bool insertColumns(QTextCursor &c, RVSide side);
// The rows (columns) of the selected cells, or of the caret's cell; a merged cell reaching into
// them shrinks. Deleting every row or column deletes the table.
bool deleteRows(QTextCursor &c);
bool deleteColumns(QTextCursor &c);
bool deleteTable(QTextCursor &c);

// The content of each cell of a selection of cells, in reading order; empty for any other selection.
std::vector<QTextCursor> selectedCellContents(const QTextCursor &c);

// Which part of the caret's table a selection takes.
enum class RVTablePart { Table, Columns, Rows, Cell };
// The selection of that part, as a selection of cells (a cell's content when it is one cell);
// a null cursor outside a table.
QTextCursor selection(const QTextCursor &c, RVTablePart part);

// Cells can be merged when at least two are selected and no merged cell reaches out of them.
bool canMerge(const QTextCursor &c);
// Merges the selected cells into one; their texts follow one another as paragraphs, in reading order,
// empty cells adding nothing.
bool mergeCells(QTextCursor &c);
// A split needs a caret (or text selection) in one cell.
bool canSplit(const QTextCursor &c);
// Splits the caret's cell into `columns` × `rows` cells, its text staying in the first. A merged cell
// is split within its span first; beyond it, columns and rows are added and the cells beside them
// widened so the rest of the table keeps its look.
bool splitCell(QTextCursor &c, int columns, int rows);

// Moves to the next (previous) cell in reading order, selecting its content; false when there is
// none. Not a change: no undo step.
bool moveToCell(QTextCursor &c, bool forward);
// Tables nested deeper than the readers take back (a paste or a file put into a deep cell) give way
// to their cells' texts as paragraphs in reading order: the text stays and every table stays
// writable. Joins the cursor's last edit block, which must be closed: Qt brings the tables of a
// document up to date only when an edit block ends.
void flattenTooDeep(QTextCursor &edit);

// A row at the end of the caret's table, in the look of the last, with the caret in its first cell.
bool appendRow(QTextCursor &c);

} // namespace rvtable
