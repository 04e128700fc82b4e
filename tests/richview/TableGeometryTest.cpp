// Tables under RVLazyLayout: where merged cells wrap, how tall rows of a given height are, what a
// click or an arrow key finds, and that only the rows a change touches or the view shows are laid out.

#include "RVLazyLayout.h"
#include "RVTableProperties.h"
#include "TRichViewEdit.h"

#include <QCoreApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

// Every column is fixed at this width. The tests check cell rectangles, caret rectangles and pixel
// samples against multiples of it.
constexpr int kColumn = 100; // pixels, every column

// Shows a 600 × 400 editor whose document is laid out by RVLazyLayout. Cell positions are read
// back through that layout.
class TableGeometryTest : public ::testing::Test
{
protected:
    TRichViewEdit ed;

    void SetUp() override
    {
        ed.resize(600, 400);
        // The document is the layout's parent, and the layout is installed before show, so the
        // first paint already uses it.
        ed.document()->setDocumentLayout(new RVLazyLayout(ed.document()));
        ed.show();
    }
    // qobject_cast returns null for any other layout, so every test relies on an RVLazyLayout
    // being installed.
    RVLazyLayout &layout() const { return *qobject_cast<RVLazyLayout *>(ed.document()->documentLayout()); }

    // A table of `rows` × `columns` cells of fixed widths without lines or padding, after a paragraph.
    QTextTable *table(int rows, int columns)
    {
        ed.clearDocument();
        QTextCursor c(ed.document());
        c.insertText(QStringLiteral("before"));
        c.insertBlock();
        QTextTableFormat format;
        rvtable::setTableProps(format, RVTableProps{RVTableWidthType::Auto, 0, RVTableAlign::Left, 0, 0, 0, 0});
        // One fixed-length constraint per column makes each column exactly kColumn wide.
        format.setColumnWidthConstraints(QList<QTextLength>(columns, QTextLength(QTextLength::FixedLength, kColumn)));
        QTextTable *t = c.insertTable(rows, columns, format);
        ed.clearUndo();
        return t;
    }
    QRectF rect(const QTextTableCell &cell) const
    {
        // A cell's place is taken as the bounding rectangle of its first block.
        return layout().blockBoundingRect(cell.firstCursorPosition().block());
    }
    void setRow(QTextTable &t, int row, RVRowHeightType type, int height)
    {
        // Every cell of the row gets the same row properties. A merged cell met again through
        // cellAt just gets them once more.
        for (int c = 0; c < t.columns(); ++c) {
            QTextTableCell cell = t.cellAt(row, c);
            QTextTableCellFormat f = cell.format().toTableCellFormat();
            rvtable::setRowProps(f, {type, height});
            cell.setFormat(f);
        }
    }
};

} // namespace

TEST_F(TableGeometryTest, AMergedCellWrapsAtItsMergedWidth)
{
    QTextTable *t = table(2, 3);
    t->mergeCells(0, 0, 1, 2);
    const QString words = QStringLiteral("word ").repeated(12);
    t->cellAt(0, 0).firstCursorPosition().insertText(words);
    t->cellAt(1, 0).firstCursorPosition().insertText(words);
    const QTextLayout *merged = t->cellAt(0, 0).firstCursorPosition().block().layout();
    const QTextLayout *single = t->cellAt(1, 0).firstCursorPosition().block().layout();
    // Asking for the single cell's rectangle makes the layout place that row.
    rect(t->cellAt(1, 0));
    EXPECT_GT(rect(t->cellAt(0, 0)).width(), kColumn);
    EXPECT_LE(rect(t->cellAt(0, 0)).width(), 2 * kColumn);
    EXPECT_LE(rect(t->cellAt(1, 0)).width(), kColumn);
    // At twice the width, the same twelve words wrap into fewer lines.
    EXPECT_LT(merged->lineCount(), single->lineCount());
    // The cell beside the merged one starts where the merged one ends.
    EXPECT_NEAR(rect(t->cellAt(0, 2)).left(), rect(t->cellAt(0, 0)).left() + 2 * kColumn, 0.5);
}

TEST_F(TableGeometryTest, RowsOfAGivenHeightAreSoTallAndExactOnesCutTheirContent)
{
    QTextTable *t = table(4, 2);
    t->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("one line"));
    // One line of text in row 0 and an empty row 1: the gap between their tops is the height of a
    // one-line row.
    const qreal line = rect(t->cellAt(1, 0)).top() - rect(t->cellAt(0, 0)).top();
    t->cellAt(1, 0).firstCursorPosition().insertText(QStringLiteral("word ").repeated(30));
    setRow(*t, 1, RVRowHeightType::Exactly, 12);
    setRow(*t, 2, RVRowHeightType::AtLeast, 80);
    // A minimum below the content's height leaves row 0 at its one-line height.
    setRow(*t, 0, RVRowHeightType::AtLeast, 5); // less than its content: the content wins
    const qreal top = rect(t->cellAt(0, 0)).top();
    EXPECT_NEAR(rect(t->cellAt(1, 0)).top() - top, line, 0.5);
    // Thirty words need many lines, yet the exact row stays 12 px tall.
    EXPECT_NEAR(rect(t->cellAt(2, 0)).top() - rect(t->cellAt(1, 0)).top(), 12, 0.5);
    EXPECT_NEAR(rect(t->cellAt(3, 0)).top() - rect(t->cellAt(2, 0)).top(), 80, 0.5);

    // Nothing of the cut text shows in the row below it, which is empty.
    ed.setTextCursor(QTextCursor(ed.document()));
    QCoreApplication::processEvents();
    const QImage shot = ed.viewport()->grab().toImage();
    // The region runs from 2 px below row 2's first block down 60 px further, one column wide. Any
    // text spilling out of the 12 px row would show there as pixels with a gray value under 128.
    const QRectF below = rect(t->cellAt(2, 0)).adjusted(0, 2, 0, 60);
    int dark = 0;
    for (int y = int(below.top()); y < int(below.bottom()); ++y)
        for (int x = int(below.left()); x < int(below.left()) + kColumn; ++x)
            dark += qGray(shot.pixel(x, y)) < 128;
    EXPECT_EQ(dark, 0);
}

TEST_F(TableGeometryTest, AClickInACellLandsInItAndTheCaretStaysInsideIt)
{
    QTextTable *t = table(3, 3);
    t->mergeCells(1, 0, 2, 1);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            t->cellAt(r, c).lastCursorPosition().insertText(QStringLiteral("cell %1 %2").arg(r).arg(c));
    const QRectF box = layout().frameBoundingRect(t);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const QTextTableCell cell = t->cellAt(r, c);
            // Hitting the centre of a cell's first block must give a position inside that same
            // cell.
            const int hit = layout().hitTest(rect(cell).center(), Qt::FuzzyHit);
            EXPECT_EQ(t->cellAt(hit), cell) << r << "," << c;
            const QRect caret = ed.cursorRect(cell.lastCursorPosition());
            // The caret at each cell's end must stay within that cell's column, with 1 px of
            // slack, and within the table's box.
            EXPECT_GE(caret.left(), box.left() + c * kColumn - 1) << r << "," << c;
            EXPECT_LE(caret.right(), box.left() + (c + 1) * kColumn + 1) << r << "," << c;
            EXPECT_GE(caret.top(), box.top()) << r << "," << c;
            EXPECT_LE(caret.bottom(), box.bottom()) << r << "," << c;
        }
    // A merged cell answers for every row it spans.
    const QPointF lowest(box.left() + kColumn / 2, box.bottom() - 2);
    EXPECT_EQ(t->cellAt(layout().hitTest(lowest, Qt::FuzzyHit)), t->cellAt(1, 0));
}

TEST_F(TableGeometryTest, ANestedTableStandsInItsCellAndMakesItsRowTaller)
{
    QTextTable *t = table(2, 2);
    // The gap between the tops of two empty rows gives one empty row's height.
    const qreal emptyRow = rect(t->cellAt(1, 0)).top() - rect(t->cellAt(0, 0)).top();
    QTextCursor in = t->cellAt(0, 1).firstCursorPosition();
    QTextTable *inner = in.insertTable(3, 1);
    inner->cellAt(2, 0).firstCursorPosition().insertText(QStringLiteral("deep"));
    const QTextBlock deep = inner->cellAt(2, 0).firstCursorPosition().block();
    const QRectF outerBox = layout().frameBoundingRect(t), innerBox = layout().frameBoundingRect(inner);
    // The inner table's three rows make the outer row at least three empty rows tall, with 1 px of
    // slack.
    EXPECT_GT(rect(t->cellAt(1, 0)).top() - rect(t->cellAt(0, 0)).top(), 3 * emptyRow - 1) << "three rows tall";
    // The inner table's box must lie within column 1 of the outer table.
    EXPECT_GE(innerBox.left(), outerBox.left() + kColumn - 1);
    EXPECT_LE(innerBox.right(), outerBox.left() + 2 * kColumn + 1);
    EXPECT_TRUE(innerBox.contains(layout().blockBoundingRect(deep).center()));
    // A hit on the deepest block resolves to the inner table's cell, not to the outer cell holding
    // it.
    EXPECT_EQ(inner->cellAt(layout().hitTest(layout().blockBoundingRect(deep).center(), Qt::FuzzyHit)), inner->cellAt(2, 0));
}

TEST_F(TableGeometryTest, UpAndDownCrossRows)
{
    QTextTable *t = table(3, 2);
    for (int r = 0; r < 3; ++r)
        t->cellAt(r, 1).firstCursorPosition().insertText(QStringLiteral("row %1").arg(r));
    ed.setTextCursor(t->cellAt(0, 1).lastCursorPosition());
    QTest::keyClick(&ed, Qt::Key_Down);
    EXPECT_EQ(t->cellAt(ed.textCursor()), t->cellAt(1, 1));
    QTest::keyClick(&ed, Qt::Key_Down);
    EXPECT_EQ(t->cellAt(ed.textCursor()), t->cellAt(2, 1));
    QTest::keyClick(&ed, Qt::Key_Up);
    QTest::keyClick(&ed, Qt::Key_Up);
    EXPECT_EQ(t->cellAt(ed.textCursor()), t->cellAt(0, 1));
    QTest::keyClick(&ed, Qt::Key_Up);
    // firstBlock() holds "before", and the block after it is the one the test expects right above
    // the table.
    EXPECT_EQ(ed.textCursor().block(), ed.document()->firstBlock().next()) << "the paragraph above the table";
}

namespace {

// A table of a thousand rows, as the benchmark has it, shown from its top.
class LargeTableTest : public TableGeometryTest
{
protected:
    // 1000 rows of 5 columns. A 400 px view shows only a small part of them.
    static constexpr int rows = 1000, columns = 5;
    QTextTable *t = nullptr;

    void SetUp() override
    {
        TableGeometryTest::SetUp();
        t = table(rows, columns);
        // Each row gets text in one cell, moving one column to the right per row and wrapping
        // after five.
        for (int r = 0; r < rows; ++r)
            t->cellAt(r, r % columns).firstCursorPosition().insertText(QStringLiteral("row %1").arg(r));
        ed.clearUndo();
        // Counted from here, as for a table just loaded.
        ed.document()->setDocumentLayout(new RVLazyLayout(ed.document()));
        // The caret at the document start and one round of events show the table's top, so only
        // the visible rows should be laid out.
        ed.setTextCursor(QTextCursor(ed.document()));
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST_F(LargeTableTest, OnlyTheRowsShownAreLaidOutAndNothingMoreWhileIdle)
{
    const int shown = layout().tableRowLayouts();
    EXPECT_GT(shown, 0);
    // Fewer than 100 of the 1000 rows are laid out for the shown view.
    EXPECT_LT(shown, 100);
    // Idle event rounds must not go on laying out rows in the background.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(layout().tableRowLayouts(), shown);
    // The last row is placed without laying out those above it.
    EXPECT_GT(rect(t->cellAt(rows - 1, 0)).top(), rows * 10);
    EXPECT_LT(layout().tableRowLayouts(), shown + 5);
}

TEST_F(LargeTableTest, AChangeLaysOutOnlyTheRowsItTouches)
{
    // Returns how many row layouts the change alone caused.
    const auto rowsFor = [&](const std::function<void()> &change) {
        const int before = layout().tableRowLayouts();
        change();
        return layout().tableRowLayouts() - before;
    };
    // A cursor made in a cell lays its row out, as the caret needs it: made before the change.
    QTextCursor c = t->cellAt(500, 2).firstCursorPosition();
    // Row 800's top before the edits. Later it must have moved down by exactly the new line.
    const double below = rect(t->cellAt(800, 0)).top();
    EXPECT_EQ(rowsFor([&] { c.insertText(QStringLiteral("typed")); }), 1);
    // A new paragraph in row 500 makes that row taller by one block's height, and every row below
    // moves down by that amount.
    EXPECT_EQ(rowsFor([&] { c.insertBlock(); }), 1);
    EXPECT_NEAR(rect(t->cellAt(800, 0)).top() - below, layout().blockBoundingRect(c.block()).height(), 0.5)
        << "one line more";
    // A change of rows starts at the end of the row above it, which is laid out again too.
    EXPECT_LE(rowsFor([&] { t->insertRows(500, 1); }), 2);
    EXPECT_LE(rowsFor([&] { t->removeRows(300, 100); }), 2);
    EXPECT_LE(rowsFor([&] { ed.undo(); }), 1) << "rows put back stand at their estimate, but for the caret's";
    // 1000 rows, plus 1 inserted, minus 100 removed, plus the 100 the undo puts back, gives 1001.
    EXPECT_EQ(t->rows(), rows + 1);
}

TEST_F(LargeTableTest, CtrlEndAndPageUpReachTheLastRowsAndShowTheCaret)
{
    ed.setFocus();
    QTest::keyClick(&ed, Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::processEvents();
    // characterCount() - 1 is the last position a cursor can take, after the final block after the
    // table.
    EXPECT_EQ(ed.textCursor().position(), ed.document()->characterCount() - 1);
    EXPECT_TRUE(ed.viewport()->rect().contains(ed.cursorRect())) << "the caret is shown";
    ed.setTextCursor(t->cellAt(rows - 1, 0).firstCursorPosition());
    QTest::keyClick(&ed, Qt::Key_PageUp);
    QCoreApplication::processEvents();
    const QTextTableCell cell = t->cellAt(ed.textCursor());
    ASSERT_TRUE(cell.isValid());
    // Page Up from the last row moves the caret more than five rows up, and the caret is still on
    // screen.
    EXPECT_LT(cell.row(), rows - 5);
    EXPECT_TRUE(ed.viewport()->rect().contains(ed.cursorRect()));
}

TEST_F(LargeTableTest, SelectedCellsAreDrawnSelected)
{
    QTextCursor c = t->cellAt(0, 0).firstCursorPosition();
    // Ending the selection in another row and column makes it a cell selection over rows 0 to 1
    // and columns 0 to 1.
    c.setPosition(t->cellAt(1, 1).firstPosition(), QTextCursor::KeepAnchor);
    ASSERT_TRUE(c.hasComplexSelection());
    ed.setTextCursor(c);
    QCoreApplication::processEvents();
    const QImage shot = ed.viewport()->grab().toImage();
    const QColor highlight = ed.palette().color(QPalette::Highlight);
    const auto highlighted = [&](const QTextTableCell &cell) {
        // The cell's rectangle is in document coordinates. Taking off the scroll bar value gives
        // the y for the viewport grab.
        const QPointF middle = rect(cell).center() - QPointF(0, ed.verticalScrollBar()->value());
        // The sample is 10 px inside the cell's right edge, away from the text at the cell's
        // start. It is compared against the exact highlight colour.
        return QColor(shot.pixel(QPointF(rect(cell).left() + kColumn - 10, middle.y()).toPoint())) == highlight;
    };
    EXPECT_TRUE(highlighted(t->cellAt(0, 0)));
    EXPECT_TRUE(highlighted(t->cellAt(1, 1)));
    // (0, 2) and (2, 0) lie outside the selected rectangle of cells, so they are not drawn
    // selected.
    EXPECT_FALSE(highlighted(t->cellAt(0, 2)));
    EXPECT_FALSE(highlighted(t->cellAt(2, 0)));
}
