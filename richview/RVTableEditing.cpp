#include "RVTableEditing.h"

#include "CellBorders.h"
#include "RvfContent.h"
#include "UniformTable.h"

#include <QTextDocumentFragment>
#include <QTextTable>
#include <algorithm>
#include <vector>

namespace rvtable {
namespace {

bool isOrigin(const QTextTableCell &cell, int row, int column)
{
    return cell.row() == row && cell.column() == column;
}

bool isEmpty(const QTextTableCell &cell)
{
    return cell.firstPosition() == cell.lastPosition();
}

bool fits(const QTextTable &t, int addRows, int addColumns)
{
    const qint64 rows = qint64(t.rows()) + addRows, columns = qint64(t.columns()) + addColumns;
    return columns <= kMaxColumns && rows * columns <= kMaxCells;
}

// Gives a cell another cell's look (borders, background); its spans stay its own, which Qt would
// otherwise take from the other cell without making the grid over.
void setLook(QTextTableCell &cell, QTextCharFormat look)
{
    look.setTableCellRowSpan(cell.rowSpan());
    look.setTableCellColumnSpan(cell.columnSpan());
    cell.setFormat(look);
}

// A new cell looks like the one beside it: borders, background, and the paragraph and text format
// its first paragraph starts with (the cell's format is also its first paragraph's character format).
void copyLook(const QTextTableCell &from, QTextTableCell &to)
{
    setLook(to, from.format());
    to.firstCursorPosition().setBlockFormat(from.firstCursorPosition().blockFormat());
}

// Every cell that starts in rows [first, first + count) is new; each takes the look of the cell in
// its column in row `neighbour`.
void lookOfNewRows(QTextTable &t, int first, int count, int neighbour)
{
    for (int r = first; r < first + count; ++r)
        for (int col = 0; col < t.columns(); ++col)
            if (QTextTableCell cell = t.cellAt(r, col); isOrigin(cell, r, col))
                copyLook(t.cellAt(neighbour, col), cell);
}

void lookOfNewColumns(QTextTable &t, int first, int count, int neighbour)
{
    for (int r = 0; r < t.rows(); ++r)
        for (int col = first; col < first + count; ++col)
            if (QTextTableCell cell = t.cellAt(r, col); isOrigin(cell, r, col))
                copyLook(t.cellAt(r, neighbour), cell);
}

void addRows(QTextTable &t, int at, int count, RVSide lookFrom)
{
    // Qt widens the cells that reach across `at` itself.
    t.insertRows(at, count);
    lookOfNewRows(t, at, count, lookFrom == RVSide::Before ? at - 1 : at + count);
}

// The shares of a table fitted to the text width come to the whole width again after its columns
// changed (Qt gives a new column the share of its neighbour).
void reshareColumns(QTextTable &t)
{
    QTextTableFormat tf = t.format();
    shareColumns(tf, t.columns());
    t.setFormat(tf);
}

void addColumns(QTextTable &t, int at, int count, RVSide lookFrom)
{
    // Qt puts the new cells of the lower rows of a cell that starts at `at` and spans rows in the
    // wrong place (the rest of the row shifts left): such cells are split into single rows for the
    // insertion and merged again after it.
    struct Spanning {
        int row, rows, columns;
    };
    std::vector<Spanning> spanning;
    for (int r = 0; at < t.columns() && r < t.rows(); ++r)
        if (const QTextTableCell cell = t.cellAt(r, at); isOrigin(cell, r, at) && cell.rowSpan() > 1) {
            spanning.push_back({r, cell.rowSpan(), cell.columnSpan()});
            t.splitCell(r, at, 1, cell.columnSpan());
        }
    t.insertColumns(at, count);
    for (const Spanning &s : spanning)
        t.mergeCells(s.row, at + count, s.rows, s.columns);
    lookOfNewColumns(t, at, count, lookFrom == RVSide::Before ? at - 1 : at + count);
    reshareColumns(t);
}

QTextCursor cellContent(const QTextTableCell &cell)
{
    QTextCursor c = cell.firstCursorPosition();
    c.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
    return c;
}

// Whether a cell reaches out of the rectangle.
bool reachesOut(const QTextTableCell &cell, int row, int column, int rows, int columns)
{
    return cell.row() < row || cell.column() < column || cell.row() + cell.rowSpan() > row + rows
           || cell.column() + cell.columnSpan() > column + columns;
}

// A cell that reaches out of a rectangle covers one of the rectangle's edge positions.
bool cutsAMergedCell(const QTextTable &t, int row, int column, int rows, int columns)
{
    for (int r = row; r < row + rows; ++r)
        if (reachesOut(t.cellAt(r, column), row, column, rows, columns)
            || reachesOut(t.cellAt(r, column + columns - 1), row, column, rows, columns))
            return true;
    for (int col = column; col < column + columns; ++col)
        if (reachesOut(t.cellAt(row, col), row, column, rows, columns)
            || reachesOut(t.cellAt(row + rows - 1, col), row, column, rows, columns))
            return true;
    return false;
}

// Merges a rectangle that cuts no merged cell. The texts of its cells are moved into the first one
// as paragraphs before Qt merges the (by then empty) cells: Qt would run a row's texts together.
void mergeRectangle(QTextTable &t, int row, int column, int rows, int columns)
{
    bool targetEmpty = isEmpty(t.cellAt(row, column));
    for (int r = row; r < row + rows; ++r)
        for (int col = column; col < column + columns; ++col) {
            const QTextTableCell cell = t.cellAt(r, col);
            if (!isOrigin(cell, r, col) || (r == row && col == column) || isEmpty(cell))
                continue;
            QTextCursor from = cellContent(cell);
            const QTextDocumentFragment text = from.selection();
            from.removeSelectedText();
            QTextCursor into = t.cellAt(row, column).lastCursorPosition();
            if (!targetEmpty)
                into.insertBlock();
            into.insertFragment(text);
            targetEmpty = false;
        }
    t.mergeCells(row, column, rows, columns);
}

// Where part `part` starts when `total` lines from `first` on are divided into `parts` as evenly as may be.
int partStart(int first, int total, int parts, int part)
{
    return first + int(qint64(total) * part / parts);
}

QTextCursor cellsSelection(const QTextTable &t, int row, int column, int lastRow, int lastColumn)
{
    const QTextTableCell first = t.cellAt(row, column), last = t.cellAt(lastRow, lastColumn);
    if (first == last)
        return cellContent(first);
    QTextCursor c = first.firstCursorPosition();
    c.setPosition(last.firstPosition(), QTextCursor::KeepAnchor);
    return c;
}

} // namespace

bool canInsertTable(const QTextCursor &c)
{
    int depth = 0;
    for (const QTextFrame *frame = c.currentFrame(); frame; frame = frame->parentFrame())
        depth += qobject_cast<const QTextTable *>(frame) ? 1 : 0;
    return depth < kMaxTableNesting;
}

QTextTable *insertTable(QTextCursor &c, const RVNewTable &wanted, const QTextCharFormat &text)
{
    if (!canInsertTable(c))
        return nullptr;
    const int rows = std::clamp(wanted.rows, 1, RVNewTable::kMaxRows);
    const int columns = std::clamp(wanted.columns, 1, RVNewTable::kMaxColumns);
    const int width = std::clamp(wanted.width, 0, RVNewTable::kMaxWidth);
    const int border = std::clamp(wanted.borderWidth, 0, RVNewTable::kMaxBorderWidth);
    // The readers' way: the borders are the cells', collapsed into single lines.
    QTextTableFormat tf;
    tf.setBorder(0);
    tf.setCellSpacing(0);
    tf.setCellPadding(2);
    tf.setBorderCollapse(true);
    if (width > 0) {
        tf.setWidth(QTextLength(QTextLength::FixedLength, width));
        tf.setColumnWidthConstraints(
            QList<QTextLength>(columns, QTextLength(QTextLength::FixedLength, std::max(1, width / columns))));
    } else {
        tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        shareColumns(tf, columns);
    }
    struct Border {
        int width;
        RVColor color;
    } const line{border, rvColor(0, 0, 0)};
    RVCellProps props;
    rvformats::setCellBorders(props, line, line, line, line);
    QTextTableCellFormat cf;
    setCellFormatProps(cf, props);
    // A cell's format is also the character format its (empty) first paragraph types in.
    QTextCharFormat cellFormat = text;
    cellFormat.merge(cf);

    c.beginEditBlock();
    c.removeSelectedText();
    QTextTable *t = insertUniformTable(c, rows, columns, tf, cellFormat, QTextBlockFormat());
    c.setPosition(t->cellAt(0, 0).firstPosition());
    c.setCharFormat(text);
    c.endEditBlock();
    return t;
}

RVCellRange cellRange(const QTextCursor &c)
{
    QTextTable *t = c.currentTable();
    if (!t)
        return {};
    if (c.hasComplexSelection()) {
        RVCellRange range{t, 0, 0, 0, 0, true};
        c.selectedTableCells(&range.row, &range.rows, &range.column, &range.columns);
        return range;
    }
    const QTextTableCell cell = t->cellAt(c.position());
    return {t, cell.row(), cell.column(), cell.rowSpan(), cell.columnSpan(), false};
}

bool insertRows(QTextCursor &c, RVSide side)
{
    const RVCellRange range = cellRange(c);
    const int count = range.selected ? range.rows : 1;
    if (!range.table || !fits(*range.table, count, 0))
        return false;
    c.beginEditBlock();
    if (side == RVSide::Before)
        addRows(*range.table, range.row, count, RVSide::After);
    else
        addRows(*range.table, range.row + range.rows, count, RVSide::Before);
    c.endEditBlock();
    return true;
}

bool insertColumns(QTextCursor &c, RVSide side)
{
    const RVCellRange range = cellRange(c);
    const int count = range.selected ? range.columns : 1;
    if (!range.table || !fits(*range.table, 0, count))
        return false;
    c.beginEditBlock();
    if (side == RVSide::Before)
        addColumns(*range.table, range.column, count, RVSide::After);
    else
        addColumns(*range.table, range.column + range.columns, count, RVSide::Before);
    c.endEditBlock();
    return true;
}

namespace {

// Qt leaves a merged cell that lies wholly in the rows (columns) it removes at once in the table,
// with no row left to stand in, and the layout then crashes; one at a time, from the last, each
// merged cell shrinks until it goes.
void removeLines(QTextTable &t, int first, int count, bool rows)
{
    for (int i = first + count - 1; i >= first; --i)
        rows ? t.removeRows(i, 1) : t.removeColumns(i, 1);
    if (!rows && t.columns() > 0)
        reshareColumns(t);
}

// After rows or columns went, the caret goes to the cell now where the first of them was.
void placeAfterDeletion(QTextCursor &c, const QTextTable *t, int row, int column)
{
    const QTextTableCell cell = t->cellAt(std::min(row, t->rows() - 1), std::min(column, t->columns() - 1));
    c.setPosition(cell.firstPosition());
}

// Deletes the rows (columns) of the selection, or the table when that is all of them.
bool deleteLines(QTextCursor &c, bool rows)
{
    const RVCellRange range = cellRange(c);
    if (!range.table)
        return false;
    if ((rows ? range.rows : range.columns) >= (rows ? range.table->rows() : range.table->columns()))
        return deleteTable(c);
    c.beginEditBlock();
    removeLines(*range.table, rows ? range.row : range.column, rows ? range.rows : range.columns, rows);
    placeAfterDeletion(c, range.table, range.row, range.column);
    c.endEditBlock();
    return true;
}

} // namespace

bool deleteRows(QTextCursor &c)
{
    return deleteLines(c, true);
}

bool deleteColumns(QTextCursor &c)
{
    return deleteLines(c, false);
}

bool deleteTable(QTextCursor &c)
{
    QTextTable *t = c.currentTable();
    if (!t)
        return false;
    c.beginEditBlock();
    t->removeRows(0, t->rows()); // the whole table at once, the table object with it
    c.endEditBlock();
    return true;
}

std::vector<QTextCursor> selectedCellContents(const QTextCursor &c)
{
    std::vector<QTextCursor> cells;
    const RVCellRange range = cellRange(c);
    if (!range.selected)
        return cells;
    for (int r = range.row; r < range.row + range.rows; ++r)
        for (int col = range.column; col < range.column + range.columns; ++col)
            if (const QTextTableCell cell = range.table->cellAt(r, col); isOrigin(cell, r, col))
                cells.push_back(cellContent(cell));
    return cells;
}

QTextCursor selection(const QTextCursor &c, RVTablePart part)
{
    const RVCellRange range = cellRange(c);
    if (!range.table)
        return {};
    const QTextTable &t = *range.table;
    switch (part) {
    case RVTablePart::Table:
        return cellsSelection(t, 0, 0, t.rows() - 1, t.columns() - 1);
    case RVTablePart::Columns:
        return cellsSelection(t, 0, range.column, t.rows() - 1, range.column + range.columns - 1);
    case RVTablePart::Rows:
        return cellsSelection(t, range.row, 0, range.row + range.rows - 1, t.columns() - 1);
    case RVTablePart::Cell:
        return cellContent(t.cellAt(c.position()));
    }
    return {};
}

bool canMerge(const QTextCursor &c)
{
    const RVCellRange r = cellRange(c);
    return r.selected && r.rows * r.columns >= 2 && !cutsAMergedCell(*r.table, r.row, r.column, r.rows, r.columns);
}

bool mergeCells(QTextCursor &c)
{
    if (!canMerge(c))
        return false;
    const RVCellRange r = cellRange(c);
    c.beginEditBlock();
    mergeRectangle(*r.table, r.row, r.column, r.rows, r.columns);
    c.setPosition(r.table->cellAt(r.row, r.column).firstPosition());
    c.endEditBlock();
    return true;
}

bool canSplit(const QTextCursor &c)
{
    return c.currentTable() && !c.hasComplexSelection();
}

namespace {

// The cells beside a run of positions that end right before `at` (rows or columns): after lines are
// inserted at `at`, each must be widened over them.
struct Neighbour {
    int row, column, rows, columns;
};

std::vector<Neighbour> cellsEndingBefore(const QTextTable &t, int at, bool columns, int skipFirst, int skipCount)
{
    std::vector<Neighbour> found;
    const int lines = columns ? t.rows() : t.columns();
    for (int i = 0; i < lines; ++i) {
        if (i >= skipFirst && i < skipFirst + skipCount)
            continue;
        const QTextTableCell cell = columns ? t.cellAt(i, at - 1) : t.cellAt(at - 1, i);
        const bool endsThere = columns ? cell.column() + cell.columnSpan() == at : cell.row() + cell.rowSpan() == at;
        const bool first = columns ? cell.row() == i : cell.column() == i;
        if (endsThere && first)
            found.push_back({cell.row(), cell.column(), cell.rowSpan(), cell.columnSpan()});
    }
    return found;
}

} // namespace

bool splitCell(QTextCursor &c, int columns, int rows)
{
    if (!canSplit(c) || columns < 1 || rows < 1)
        return false;
    QTextTable &t = *c.currentTable();
    const QTextTableCell cell = t.cellAt(c.position());
    const int row = cell.row(), column = cell.column();
    const int spanRows = cell.rowSpan(), spanColumns = cell.columnSpan();
    const int extraColumns = std::max(0, columns - spanColumns), extraRows = std::max(0, rows - spanRows);
    if ((columns == 1 && rows == 1) || !fits(t, extraRows, extraColumns))
        return false;
    const QTextCharFormat look = cell.format();
    c.beginEditBlock();
    t.splitCell(row, column, 1, 1);
    if (extraColumns > 0) {
        const int at = column + spanColumns;
        const std::vector<Neighbour> widen = cellsEndingBefore(t, at, true, row, spanRows);
        addColumns(t, at, extraColumns, RVSide::Before);
        for (const Neighbour &n : widen)
            t.mergeCells(n.row, n.column, n.rows, n.columns + extraColumns);
    }
    const int areaColumns = spanColumns + extraColumns;
    if (extraRows > 0) {
        const int at = row + spanRows;
        const std::vector<Neighbour> widen = cellsEndingBefore(t, at, false, column, areaColumns);
        addRows(t, at, extraRows, RVSide::Before);
        for (const Neighbour &n : widen)
            t.mergeCells(n.row, n.column, n.rows + extraRows, n.columns);
    }
    const int areaRows = spanRows + extraRows;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            const int r0 = partStart(row, areaRows, rows, i), r1 = partStart(row, areaRows, rows, i + 1);
            const int c0 = partStart(column, areaColumns, columns, j), c1 = partStart(column, areaColumns, columns, j + 1);
            if (r1 - r0 > 1 || c1 - c0 > 1)
                mergeRectangle(t, r0, c0, r1 - r0, c1 - c0);
            QTextTableCell part = t.cellAt(r0, c0);
            setLook(part, look);
        }
    c.setPosition(t.cellAt(row, column).firstPosition());
    c.endEditBlock();
    return true;
}

bool moveToCell(QTextCursor &c, bool forward)
{
    const QTextTable *t = c.currentTable();
    if (!t)
        return false;
    const QTextTableCell cell = t->cellAt(c.position());
    const int columns = t->columns(), count = t->rows() * columns;
    for (int i = cell.row() * columns + cell.column() + (forward ? 1 : -1); i >= 0 && i < count; i += forward ? 1 : -1) {
        const QTextTableCell next = t->cellAt(i / columns, i % columns);
        if (isOrigin(next, i / columns, i % columns)) {
            c = cellContent(next);
            return true;
        }
    }
    return false;
}

bool appendRow(QTextCursor &c)
{
    QTextTable *t = c.currentTable();
    if (!t || !fits(*t, 1, 0))
        return false;
    c.beginEditBlock();
    addRows(*t, t->rows(), 1, RVSide::Before);
    c.setPosition(t->cellAt(t->rows() - 1, 0).firstPosition());
    c.endEditBlock();
    return true;
}

namespace {

QTextTable *nestedTooDeep(const QTextFrame &frame, int depth)
{
    for (QTextFrame *child : frame.childFrames()) {
        auto *table = qobject_cast<QTextTable *>(child);
        const int childDepth = depth + (table ? 1 : 0);
        if (table && childDepth > kMaxTableNesting)
            return table;
        if (QTextTable *found = nestedTooDeep(*child, childDepth))
            return found;
    }
    return nullptr;
}

} // namespace

void flattenTooDeep(QTextCursor &edit)
{
    // The outermost too deep goes first; the tables inside it come one level up with its text, and
    // go in their turn.
    while (QTextTable *t = nestedTooDeep(*edit.document()->rootFrame(), 0)) {
        edit.joinPreviousEditBlock();
        mergeRectangle(*t, 0, 0, t->rows(), t->columns());
        const QTextDocumentFragment text = cellContent(t->cellAt(0, 0)).selection();
        edit.setPosition(t->firstPosition() - 1);
        edit.setPosition(t->lastPosition() + 1, QTextCursor::KeepAnchor);
        edit.removeSelectedText();
        edit.insertFragment(text);
        edit.endEditBlock();
    }
}

} // namespace rvtable
