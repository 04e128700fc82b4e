// The table structure commands on tables with and without merged cells: the grid each leaves, its
// undo, and what the writers make of it.

#include "DocumentFormats.h"
#include "EditorFixture.h"
#include "ScriptedDialogs.h"
#include "TableView.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <optional>

namespace {

// Inclusive corners of a cell range; when both corners are the same cell it stands for a caret.
struct Selection {
    int row, column, lastRow, lastColumn;
};

// Tables are written as rows split by " / " and cells by "|"; a merge is given as row, column,
// rows, columns. In the expected view "[3x1]" marks a cell spanning 3 rows and 1 column, "^" and
// "<" mark places covered from above and from the left, ";" joins paragraphs of one cell, and "no
// table" means none is left.
struct StructureCase {
    const char *what;
    const char *table;
    std::vector<Merge> merges;
    Selection at; // a caret when one cell
    const char *action;
    const char *expected;
};

// For example, a vertical merge {0,0,2,1} makes a span rows 0–1; inserting a row below row 0 with
// the caret on b puts the new row inside that span, so a becomes [3x1].
const StructureCase kCases[] = {
    {"row above the caret", "a|b / c|d", {}, {1, 1, 1, 1}, "rvActionTableInsertRowsAbove1", "a|b / | / c|d"},
    {"rows below two selected rows", "a|b / c|d / e|f", {}, {0, 0, 1, 1}, "rvActionTableInsertRowsBelow1",
     "a|b / c|d / | / | / e|f"},
    {"a row through a vertically merged cell widens it", "a|b / |d / e|f", {{0, 0, 2, 1}}, {0, 1, 0, 1},
     "rvActionTableInsertRowsBelow1", "a[3x1]|b / ^| / ^|d / e|f"},
    {"rows below a merged cell go below all of it", "a|b / |d / e|f", {{0, 0, 2, 1}}, {0, 0, 0, 0},
     "rvActionTableInsertRowsBelow1", "a[2x1]|b / ^|d / | / e|f"},
    {"a column left of a cell spanning rows keeps every row in place", "a|b / |d", {{0, 0, 2, 1}}, {0, 0, 0, 0},
     "rvActionTableInsertColLeft1", "|a[2x1]|b / |^|d"},
    {"a column left of a middle cell spanning rows", "a|b|c / d||f", {{0, 1, 2, 1}}, {0, 1, 0, 1},
     "rvActionTableInsertColLeft1", "a||b[2x1]|c / d||^|f"},
    {"a column through a horizontally merged cell widens it", "a||c / d|e|f", {{0, 0, 1, 2}}, {1, 0, 1, 0},
     "rvActionTableInsertColRight1", "a[1x3]|<|<|c / d||e|f"},
    {"as many columns as are selected", "a|b|c", {}, {0, 0, 0, 1}, "rvActionTableInsertColRight1", "a|b|||c"},
    {"rows of the caret's merged cell", "a|b / |d / e|f", {{0, 0, 2, 1}}, {0, 0, 0, 0}, "rvActionTableDeleteRows1",
     "e|f"},
    {"a merged cell reaching into deleted rows shrinks", "a|b / |d / e|f", {{0, 0, 2, 1}}, {1, 1, 1, 1},
     "rvActionTableDeleteRows1", "a|b / e|f"},
    {"a merged cell reaching into deleted columns shrinks", "a||c / d|e|f", {{0, 0, 1, 2}}, {1, 1, 1, 1},
     "rvActionTableDeleteCols1", "a|c / d|f"},
    {"every column deletes the table", "a|b / c|d", {}, {0, 0, 1, 1}, "rvActionTableDeleteCols1", "no table"},
    {"the table", "a|b", {}, {0, 0, 0, 0}, "rvActionTableDeleteTable1", "no table"},
    {"merging joins texts as paragraphs, empty cells adding nothing", "a|b|x / |d|y", {}, {0, 0, 1, 1},
     "rvActionTableMergeCells1", "a;b;d[2x2]|<|x / ^|^|y"},
    {"merging a merged cell with its neighbours", "a||c / d|e|f", {{0, 0, 1, 2}}, {0, 0, 1, 2},
     "rvActionTableMergeCells1", "a;c;d;e;f[2x3]|<|< / ^|^|^"},
};

void select(TRichViewEdit &ed, const Selection &s)
{
    if (s.row == s.lastRow && s.column == s.lastColumn)
        caretInCell(ed, s.row, s.column);
    else
        selectCells(ed, s.row, s.column, s.lastRow, s.lastColumn);
}

// The undo history is cleared after the merges, so setup is never undone and the single undo below
// returns exactly to the filled table.
QTextTable *fill(TRichViewEdit &ed, const char *table, const std::vector<Merge> &merges)
{
    QTextTable *t = fillTable(ed, QString::fromUtf8(table));
    for (const Merge &m : merges)
        t->mergeCells(m.row, m.column, m.rows, m.columns);
    ed.clearUndo();
    return t;
}

} // namespace

TEST(TableStructureTest, EachCommandLeavesItsGridAndOneUndoStepRestoresTheOld)
{
    ActionSetFixture f;
    for (const StructureCase &c : kCases) {
        fill(f.editor, c.table, c.merges);
        const std::string before = documentTableView(*f.editor.document());
        select(f.editor, c.at);
        ASSERT_TRUE(f.run(c.action)) << c.what;
        EXPECT_EQ(documentTableView(*f.editor.document()), std::string(c.expected)) << c.what;
        f.editor.undo();
        EXPECT_EQ(documentTableView(*f.editor.document()), before) << c.what;
        // An undo history left empty after one undo shows that the command made only one step.
        EXPECT_FALSE(f.editor.document()->isUndoAvailable()) << c.what << ": one undo step";
    }
}

TEST(TableStructureTest, SplittingWorksWithinASpanFirstAndWidensTheNeighboursBeyondIt)
{
    struct Case {
        const char *what;
        const char *table;
        std::vector<Merge> merges;
        // The split sizes come as columns then rows, in the order splitCell takes them.
        int row, column, columns, rows;
        const char *expected;
    } cases[] = {
        {"a plain cell into two columns", "a|b / c|d", {}, 0, 0, 2, 1, "a||b / c[1x2]|<|d"},
        {"a plain cell into two rows", "a|b / c|d", {}, 0, 1, 1, 2, "a[2x1]|b / ^| / c|d"},
        {"a plain cell into 2 x 2", "a|b / c|d", {}, 1, 0, 2, 2, "a[1x2]|<|b / c||d[2x1] / ||^"},
        {"a merged cell back into its cells", "a|| / ||", {{0, 0, 2, 2}}, 0, 0, 2, 2, "a|| / ||"},
        {"a merged cell into fewer columns than it spans", "a||", {{0, 0, 1, 3}}, 0, 0, 2, 1, "a|[1x2]|<"},
        {"a merged cell into more rows than it spans", "a|b / |c", {{0, 0, 2, 1}}, 0, 0, 1, 3, "a|b / |c[2x1] / |^"},
    };
    ActionSetFixture f;
    // Any dialog the commands open is accepted.
    f.ui.onDialog = [](QDialog &) { return true; };
    for (const Case &c : cases) {
        fill(f.editor, c.table, c.merges);
        const std::string before = documentTableView(*f.editor.document());
        caretInCell(f.editor, c.row, c.column);
        QTextCursor cursor = f.editor.textCursor();
        ASSERT_TRUE(rvtable::canSplit(cursor)) << c.what;
        // The split runs inside one edit step, on a cursor moved to the caret, so one undo
        // reverses it.
        f.editor.editAsOneStep(0, [&](QTextCursor &edit) {
            edit.setPosition(cursor.position());
            EXPECT_TRUE(rvtable::splitCell(edit, c.columns, c.rows)) << c.what;
        });
        EXPECT_EQ(documentTableView(*f.editor.document()), std::string(c.expected)) << c.what;
        f.editor.undo();
        EXPECT_EQ(documentTableView(*f.editor.document()), before) << c.what;
    }
}

TEST(TableStructureTest, CellsAreMergedOnlyAsAWholeRectangleOfTwoOrMore)
{
    ActionSetFixture f;
    struct Case {
        const char *what;
        std::vector<Merge> merges;
        // With no selection the caret goes into the first cell.
        std::optional<Selection> cells; // none: the caret in the first cell
        bool mergeable;
    } cases[] = {
        {"a caret", {}, std::nullopt, false},
        {"two cells", {}, Selection{0, 0, 0, 1}, true},
        {"a selection cutting a merged cell", {{0, 1, 2, 1}}, Selection{0, 0, 0, 2}, false},
        {"a selection around a merged cell", {{1, 1, 1, 2}}, Selection{0, 0, 1, 2}, true},
        {"a selection beside a merged cell", {{0, 2, 2, 1}}, Selection{0, 0, 1, 1}, true},
    };
    for (const Case &c : cases) {
        fill(f.editor, "a|b|c / d|e|f", c.merges);
        if (c.cells)
            selectCells(f.editor, c.cells->row, c.cells->column, c.cells->lastRow, c.cells->lastColumn);
        else
            caretInCell(f.editor, 0, 0);
        EXPECT_EQ(f.enabled("rvActionTableMergeCells1"), c.mergeable) << c.what;
    }
}

TEST(TableStructureTest, ATableInsertedInAParagraphSplitsIt)
{
    ActionSetFixture f;
    f.ui.onDialog = [](QDialog &) { return true; };
    fillParagraphs(f.editor, {"abcd"});
    select(f.editor, 2, 2);
    ASSERT_TRUE(f.run("rvActionInsertTable1"));
    QTextTable *t = firstTable(*f.editor.document());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(tableView(*t), "|| / || / ||");
    EXPECT_EQ(f.editor.document()->begin().text(), QStringLiteral("ab"));
    EXPECT_EQ(f.editor.document()->lastBlock().text(), QStringLiteral("cd"));
    // After inserting, the caret goes into the first cell of the new table.
    EXPECT_EQ(f.editor.textCursor().position(), t->cellAt(0, 0).firstPosition());
    // Every cell has a line on all four sides.
    const QTextTableCellFormat cell = t->cellAt(1, 1).format().toTableCellFormat();
    EXPECT_EQ(cell.leftBorder(), 1);
    EXPECT_EQ(cell.bottomBorderStyle(), QTextFrameFormat::BorderStyle_Solid);
    EXPECT_TRUE(t->format().borderCollapse());
    f.editor.undo();
    EXPECT_EQ(f.editor.getText(), "abcd");
}

TEST(TableStructureTest, NewCellsLookLikeTheirNeighbours)
{
    ActionSetFixture f;
    QTextTable *t = fillTable(f.editor, "a|b / c|d");
    QTextTableCellFormat yellow;
    yellow.setBackground(QColor(255, 255, 0));
    t->cellAt(1, 1).setFormat(yellow);
    caretInCell(f.editor, 1, 1);
    // A row added below the caret's row and then a column right of its column: (2,1) copies the
    // shading of (1,1) above it, (1,2) that of (1,1) to its left.
    ASSERT_TRUE(f.run("rvActionTableInsertRowsBelow1"));
    ASSERT_TRUE(f.run("rvActionTableInsertColRight1"));
    EXPECT_EQ(t->cellAt(2, 1).format().background().color(), QColor(255, 255, 0));
    EXPECT_EQ(t->cellAt(1, 2).format().background().color(), QColor(255, 255, 0));
    // Cell (2,0) copies the unshaded (1,0) and, like other new cells, has a one-pixel top border.
    EXPECT_EQ(t->cellAt(2, 0).format().background().style(), Qt::NoBrush);
    EXPECT_EQ(t->cellAt(2, 0).format().toTableCellFormat().topBorder(), 1);
}

TEST(TableStructureTest, SelectCommandsSelectCellsOfTheCaretsTable)
{
    ActionSetFixture f;
    fill(f.editor, "a|b|c / d|e|f / g|h|i", {});
    struct Case {
        const char *action;
        int row, rows, column, columns;
    } cases[] = {
        {"rvActionTableSelectTable1", 0, 3, 0, 3},
        {"rvActionTableSelectCols1", 0, 3, 1, 1},
        {"rvActionTableSelectRows1", 1, 1, 0, 3},
    };
    for (const Case &c : cases) {
        caretInCell(f.editor, 1, 1);
        ASSERT_TRUE(f.run(c.action));
        int row = -1, rows = -1, column = -1, columns = -1;
        // selectedTableCells reports the first row, the number of rows, the first column and the
        // number of columns; with the caret at (1,1), selecting a column gives 0, 3, 1, 1.
        f.editor.textCursor().selectedTableCells(&row, &rows, &column, &columns);
        EXPECT_EQ(std::tie(row, rows, column, columns), std::tie(c.row, c.rows, c.column, c.columns)) << c.action;
    }
    caretInCell(f.editor, 2, 2);
    ASSERT_TRUE(f.run("rvActionTableSelectCell1"));
    EXPECT_EQ(f.editor.textCursor().selectedText(), QStringLiteral("i"));
}

TEST(TableStructureTest, ATableMadeByTheCommandsIsWrittenAndReadBackAsItIs)
{
    ActionSetFixture f;
    f.ui.onDialog = [](QDialog &) { return true; };
    fillParagraphs(f.editor, {"before"});
    f.editor.moveCursor(QTextCursor::End);
    ASSERT_TRUE(f.run("rvActionInsertTable1"));
    QTextTable *t = firstTable(*f.editor.document());
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            t->cellAt(r, c).firstCursorPosition().insertText(QString(QChar('a' + r * 3 + c)));
    selectCells(f.editor, 0, 0, 1, 1);
    ASSERT_TRUE(f.run("rvActionTableMergeCells1"));
    caretInCell(f.editor, 0, 2);
    // The 2x2 merge spans rows 0–1 and the caret is on c in row 0, so the new row falls inside the
    // merge and it becomes [3x2]; the column added left of column 0 gives the four-column result
    // checked below.
    ASSERT_TRUE(f.run("rvActionTableInsertRowsBelow1"));
    caretInCell(f.editor, 0, 0);
    ASSERT_TRUE(f.run("rvActionTableInsertColLeft1"));
    const std::string built = tableView(*t);
    ASSERT_EQ(built, "|a;b;d;e[3x2]|<|c / |^|^| / |^|^|f / |g|h|i");

    QTemporaryDir dir;
    for (const auto &[format, name] : {std::pair{rvformats::DocFormat::Rtf, "t.rtf"},
                                       std::pair{rvformats::DocFormat::Rvf, "t.rvf"},
                                       std::pair{rvformats::DocFormat::Xml, "t.xml"}}) {
        const QString path = dir.filePath(QLatin1String(name));
        QString error;
        ASSERT_TRUE(rvformats::saveDocument(f.editor.rvDocument(), path, format, &error)) << name << error.toStdString();
        RVDocument back;
        back.clear();
        ASSERT_TRUE(rvformats::loadDocument(back, path, format, 0, 0, &error)) << name << error.toStdString();
        EXPECT_EQ(documentTableView(*back.textDocument()), built) << name;
        // A table fitted to the text width stays fitted, in equal columns. (RTF knows column widths in
        // twips only: they come back as equal widths.)
        const QTextTableFormat was = t->format(), is = firstTable(*back.textDocument())->format();
        EXPECT_EQ(is.width(), was.width()) << name;
        const QList<QTextLength> shares = was.columnWidthConstraints(), read = is.columnWidthConstraints();
        ASSERT_EQ(read.size(), shares.size()) << name;
        for (qsizetype i = 0; i < shares.size(); ++i) {
            // With four columns each share is 100 / 4 = 25 percent.
            EXPECT_NEAR(shares[i].rawValue(), 25, 0.01) << i << ": four columns share the width";
            if (format == rvformats::DocFormat::Rtf) {
                EXPECT_EQ(read[i], read[0]) << name << i;
            } else {
                EXPECT_EQ(read[i].type(), QTextLength::PercentageLength) << name << i;
                EXPECT_NEAR(read[i].rawValue(), 25, 0.01) << name << i;
            }
        }
    }
}
