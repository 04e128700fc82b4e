// Working inside tables: the Table menu's states, the keys that move between cells, the dialogs and
// the grid picker, and the text commands on cells.

#include "EditorFixture.h"
#include "RVInsertTableDialog.h"
#include "RVSplitCellsDialog.h"
#include "RVTableGridPicker.h"
#include "RvfContent.h"
#include "ScriptedDialogs.h"
#include "TableView.h"
#include "TrvActionInsertTable.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The commands that need the caret inside a table. Each one is checked off outside a table, on
// inside one, and off again in a read-only document. Merge Cells is kept apart because it also
// needs more than one cell.
const char *const kInTableActions[] = {
    "rvActionTableInsertColLeft1", "rvActionTableInsertColRight1", "rvActionTableInsertRowsAbove1",
    "rvActionTableInsertRowsBelow1", "rvActionTableDeleteCols1", "rvActionTableDeleteRows1",
    "rvActionTableDeleteTable1", "rvActionTableSelectTable1", "rvActionTableSelectCols1",
    "rvActionTableSelectRows1", "rvActionTableSelectCell1", "rvActionTableSplitCells1"};

// QTextDocument always keeps a block after a frame, so moving to the end puts the caret in that
// block, outside the table, rather than in its last cell.
void putCaretAfterTable(TRichViewEdit &ed)
{
    ed.moveCursor(QTextCursor::End);
}

} // namespace

TEST(TableEditingTest, TheTableCommandsAreEnabledInATableOfADocumentThatMayChange)
{
    ActionSetFixture f;
    fillTable(f.editor, "a|b / c|d");
    putCaretAfterTable(f.editor);
    for (const char *name : kInTableActions)
        EXPECT_FALSE(f.enabled(name)) << name << " outside a table";
    EXPECT_TRUE(f.enabled("rvActionInsertTable1"));

    // With the caret in one plain cell every in-table command turns on, but merging needs a
    // selection of cells.
    caretInCell(f.editor, 1, 0);
    for (const char *name : kInTableActions)
        EXPECT_TRUE(f.enabled(name)) << name;
    EXPECT_FALSE(f.enabled("rvActionTableMergeCells1"));

    // Two cells selected enable merging and turn the split off.
    selectCells(f.editor, 0, 0, 1, 0);
    EXPECT_TRUE(f.enabled("rvActionTableMergeCells1"));
    EXPECT_FALSE(f.enabled("rvActionTableSplitCells1")) << "a split takes one cell";

    // No table goes deeper than the files take back.
    caretInCell(f.editor, 0, 1);
    QTextCursor inner = f.editor.textCursor();
    // The outer table is level 1 and each pass nests a 1 × 1 table in the cell before and moves
    // into it. With kMaxTableNesting of 4, the passes for levels 1, 2 and 3 add three tables, so
    // the caret stands four tables deep, where Insert Table must be off.
    for (int level = 1; level < kMaxTableNesting; ++level)
        inner = rvtable::insertTable(inner, {1, 1, 0, 1}, {})->cellAt(0, 0).firstCursorPosition();
    f.editor.setTextCursor(inner);
    EXPECT_FALSE(f.enabled("rvActionInsertTable1"));
    // Back to a cell of the outer table, so the read-only checks are made from an ordinary cell.
    caretInCell(f.editor, 1, 0);

    f.editor.setReadOnly(true);
    for (const char *name : kInTableActions)
        EXPECT_FALSE(f.enabled(name)) << name << " in a read-only document";
    EXPECT_FALSE(f.enabled("rvActionTableMergeCells1"));
    EXPECT_FALSE(f.enabled("rvActionInsertTable1"));
}

namespace {

// Counts only QTextTable frames on the way down; any other frame passes its depth on unchanged.
// For example, a root holding a table that holds another table gives 2.
int deepestTable(const QTextFrame &frame, int depth = 0)
{
    int deepest = depth;
    for (const QTextFrame *child : frame.childFrames()) {
        const int childDepth = depth + (qobject_cast<const QTextTable *>(child) ? 1 : 0);
        deepest = std::max(deepest, deepestTable(*child, childDepth));
    }
    return deepest;
}

} // namespace

// A table pasted into the deepest cell would nest deeper than the files take back: the tables beyond
// the limit give way to their texts, in the same undo step as the paste.
TEST(TableEditingTest, APasteNeverNestsTablesTooDeep)
{
    TRichViewEdit source;
    fillTable(source, "a|b / c|d");
    // The copy is two tables deep: a 2 × 2 table with a 1 × 1 table holding "deep" in its last
    // cell.
    QTextCursor inCell = firstTable(*source.document())->cellAt(1, 1).lastCursorPosition();
    rvtable::insertTable(inCell, {1, 1, 0, 1}, {})->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("deep"));
    source.selectAll();
    source.copy();
    const QMimeData &copied = *QApplication::clipboard()->mimeData();

    TRichViewEdit ed;
    fillTable(ed, "x");
    QTextCursor inner = firstTable(*ed.document())->cellAt(0, 0).firstCursorPosition();
    // Starting at level 2 adds kMaxTableNesting - 2 tables under the one fillTable made, so the
    // caret is kMaxTableNesting - 1 deep. The two pasted levels would then reach one past the
    // limit, so only the inner pasted table has to give way to its text.
    for (int level = 2; level < kMaxTableNesting; ++level)
        inner = rvtable::insertTable(inner, {1, 1, 0, 1}, {})->cellAt(0, 0).firstCursorPosition();
    ed.setTextCursor(inner);
    // With the stacks empty, the isUndoAvailable check after the undo shows the paste and its
    // flattening were one step.
    ed.document()->clearUndoRedoStacks();
    const QString before = ed.document()->toPlainText();

    ASSERT_TRUE(ed.pasteAs(copied, RVPasteFormat::Native));
    // Exactly the limit, not less: the outer pasted table stays a table.
    EXPECT_EQ(deepestTable(*ed.document()->rootFrame()), kMaxTableNesting);
    const QString after = ed.document()->toPlainText();
    for (const char *text : {"a", "b", "c", "d", "deep"})
        EXPECT_TRUE(after.contains(QLatin1String(text))) << text;
    ed.undo();
    EXPECT_EQ(ed.document()->toPlainText(), before);
    EXPECT_FALSE(ed.document()->isUndoAvailable());
}

TEST(TableEditingTest, TabGoesFromCellToCellSelectingTheTextAndAddsARowAfterTheLast)
{
    ActionSetFixture f;
    fillTable(f.editor, "a|b|x / c||", {{1, 1, 1, 2}});
    caretInCell(f.editor, 0, 0);
    // Tab selects the whole text of the cell it reaches, so the empty string stands for the last
    // cell, which holds nothing.
    const char *const visits[] = {"b", "x", "c", ""};
    for (const char *text : visits) {
        QTest::keyClick(&f.editor, Qt::Key_Tab);
        EXPECT_EQ(f.editor.textCursor().selectedText(), QString::fromUtf8(text));
    }
    EXPECT_EQ(f.editor.textCursor().position(), firstTable(*f.editor.document())->cellAt(1, 1).firstPosition());

    // Tab in the last cell appends a row and puts the caret at the start of that row's first cell.
    QTest::keyClick(&f.editor, Qt::Key_Tab);
    EXPECT_EQ(documentTableView(*f.editor.document()), "a|b|x / c|[1x2]|< / ||");
    EXPECT_EQ(f.editor.textCursor().position(), firstTable(*f.editor.document())->cellAt(2, 0).firstPosition());

    // Shift+Tab goes back to the empty cell it came from, so nothing is selected there. Backtab,
    // which Qt sends for Shift+Tab, then goes one further and selects "c".
    QTest::keyClick(&f.editor, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(f.editor.textCursor().position(), firstTable(*f.editor.document())->cellAt(1, 1).firstPosition());
    QTest::keyClick(&f.editor, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f.editor.textCursor().selectedText(), QStringLiteral("c"));

    // From the first cell there is no cell to go back to, and the caret stays where it is.
    caretInCell(f.editor, 0, 0);
    QTest::keyClick(&f.editor, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f.editor.textCursor().position(), firstTable(*f.editor.document())->cellAt(0, 0).firstPosition())
        << "nothing before the first cell";

    // One undo takes the appended row away and leaves the merged cell as it was.
    f.editor.undo();
    EXPECT_EQ(documentTableView(*f.editor.document()), "a|b|x / c|[1x2]|<");
    EXPECT_FALSE(f.editor.document()->isUndoAvailable()) << "the row came as one undo step";
}

TEST(TableEditingTest, TabOutsideATableStillTypesATab)
{
    ActionSetFixture f;
    fillParagraphs(f.editor, {"ab"});
    // The caret stands between "a" and "b", so the tab is typed there as text.
    select(f.editor, 1, 1);
    QTest::keyClick(&f.editor, Qt::Key_Tab);
    EXPECT_EQ(f.editor.getText(), "a\tb");
}

TEST(TableEditingTest, UpAndDownCrossRowsPastMergedCells)
{
    ActionSetFixture f;
    // Column 0's first two rows are one merged cell, so Down from it must skip row 1.
    const QTextTable *t = fillTable(f.editor, "a|b / |d / e|f", {{0, 0, 2, 1}});
    caretInCell(f.editor, 0, 0);
    QTest::keyClick(&f.editor, Qt::Key_Down);
    EXPECT_EQ(t->cellAt(f.editor.textCursor().position()).row(), 2) << "from the merged cell to the row below it";
    caretInCell(f.editor, 1, 1);
    // Up from (1, 1) must land in column 1 of row 0, not in the merged cell beside it.
    QTest::keyClick(&f.editor, Qt::Key_Up);
    EXPECT_EQ(t->cellAt(f.editor.textCursor().position()).row(), 0);
    EXPECT_EQ(t->cellAt(f.editor.textCursor().position()).column(), 1);
}

TEST(TableEditingTest, TypingPastingAndTextCommandsWorkInCells)
{
    ActionSetFixture f;
    fillTable(f.editor, "ab|cd / ef|gh");
    caretInCell(f.editor, 1, 1);
    // The typed text and then the paste both go in at the caret, before "gh".
    QTest::keyClicks(&f.editor, "xy");
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    ASSERT_TRUE(f.run("rvActionPaste1"));
    EXPECT_EQ(documentTableView(*f.editor.document()), "ab|cd / ef|xypastedgh");

    // A text command reads the selected cells and writes back in place, cell by cell.
    selectCells(f.editor, 0, 0, 0, 1);
    const std::string text = f.editor.getSelText();
    // The selected cells' texts come back in reading order, joined by CR LF.
    EXPECT_EQ(text, "ab\r\ncd");
    std::string upper = text;
    // The cast to unsigned char keeps std::toupper defined for bytes above 127.
    for (char &c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    // The original text is passed alongside the new text. Each cell must end up holding its own
    // upper-cased text, not the joined string.
    EXPECT_TRUE(f.editor.replaceSelectionInPlace(text, upper));
    EXPECT_EQ(documentTableView(*f.editor.document()), "AB|CD / ef|xypastedgh");
}

TEST(TableEditingTest, TheInsertTableDialogGivesTheTablesSizeWidthAndBorders)
{
    ActionSetFixture f;
    fillParagraphs(f.editor, {""});
    f.ui.onDialog = [](QDialog &d) {
        auto &dialog = dynamic_cast<RVInsertTableDialog &>(d);
        EXPECT_EQ(dialog.table(), rvtable::RVNewTable{}) << "the defaults: 3 x 3, as wide as the text, 1 px lines";
        // Two rows, four columns, 400 px fixed width and a line width of 0, which shows as no
        // border on the cells.
        dialog.setTable({2, 4, 400, 0});
        return true;
    };
    ASSERT_TRUE(f.run("rvActionInsertTable1"));
    QTextTable *t = firstTable(*f.editor.document());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->rows(), 2);
    EXPECT_EQ(t->columns(), 4);
    EXPECT_EQ(t->format().width(), QTextLength(QTextLength::FixedLength, 400));
    EXPECT_EQ(t->cellAt(0, 0).format().toTableCellFormat().leftBorderStyle(), QTextFrameFormat::BorderStyle_None);

    // The dialog comes back with what it was last accepted with; a cancel inserts nothing.
    f.ui.onDialog = [](QDialog &d) {
        EXPECT_EQ(dynamic_cast<RVInsertTableDialog &>(d).table(), (rvtable::RVNewTable{2, 4, 400, 0}));
        return false;
    };
    // The caret goes after the first table, so a table inserted by mistake would add a second
    // child frame.
    putCaretAfterTable(f.editor);
    ASSERT_TRUE(f.run("rvActionInsertTable1"));
    // A single child frame means the cancelled dialog inserted nothing.
    EXPECT_EQ(f.editor.document()->rootFrame()->childFrames().size(), 1);
}

TEST(TableEditingTest, TheSplitDialogOffersAMergedCellItsOwnCells)
{
    ActionSetFixture f;
    // A 2 × 2 merged cell at the top left, so the dialog must offer its own two columns and two
    // rows.
    fillTable(f.editor, "a||c / ||f", {{0, 0, 2, 2}});
    caretInCell(f.editor, 0, 0);
    f.ui.onDialog = [](QDialog &d) {
        auto &dialog = dynamic_cast<RVSplitCellsDialog &>(d);
        EXPECT_EQ(dialog.columns(), 2);
        EXPECT_EQ(dialog.rows(), 2);
        // Keeping one row splits the merged cell into its two columns only, each still two rows
        // tall.
        dialog.setRows(1);
        return true;
    };
    ASSERT_TRUE(f.run("rvActionTableSplitCells1"));
    EXPECT_EQ(documentTableView(*f.editor.document()), "a[2x1]|[2x1]|c / ^|^|f");
    // Only the split dialog was opened, nothing before or after it.
    ASSERT_EQ(f.ui.dialogs, std::vector<QString>{QStringLiteral("RVSplitCellsDialog")});
}

TEST(TableEditingTest, APickInTheGridInsertsATableOfThatSizeWithTheDialogsWidthAndBorders)
{
    ActionSetFixture f;
    fillParagraphs(f.editor, {"text"});
    auto *insert = qobject_cast<TrvActionInsertTable *>(&f.action("rvActionInsertTable1"));
    ASSERT_NE(insert, nullptr);
    ASSERT_NE(insert->gridMenu(), nullptr);
    // A pick inserts at once, with no dialog. The width comes from the dialog's values, and here
    // that is the default of the full text width, 100 percent.
    insert->gridPicker()->pick(2, 5);
    const QTextTable *t = firstTable(*f.editor.document());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->rows(), 2);
    EXPECT_EQ(t->columns(), 5);
    EXPECT_EQ(t->format().width(), QTextLength(QTextLength::PercentageLength, 100));
    // The insert was one undo step, and nothing else is on the stack.
    f.editor.undo();
    EXPECT_EQ(firstTable(*f.editor.document()), nullptr);
    EXPECT_FALSE(f.editor.document()->isUndoAvailable());

    f.editor.setReadOnly(true);
    // A pick in a read-only document is ignored.
    insert->gridPicker()->pick(1, 1);
    EXPECT_EQ(firstTable(*f.editor.document()), nullptr) << "nothing in a read-only document";
}
