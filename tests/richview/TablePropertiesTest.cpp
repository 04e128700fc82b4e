// Table properties: what the dialog sets survives RTF, the native format and XML; the dialog applies
// to the selected cells or the caret's cell as one undo step; the editor draws borders, shadings and
// the table's background.

#include "DocumentFormats.h"
#include "RVTablePropertiesDialog.h"
#include "ScriptedDialogs.h"
#include "TableFixture.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using rvformats::DocFormat;

// Colours used for the properties below; the round trip compares them as ints, so each must be
// distinct from the others and from the defaults.
const RVColor kRed = rvColor(255, 0, 0), kGreen = rvColor(0, 192, 0), kBlue = rvColor(0, 0, 255),
              kPale = rvColor(224, 240, 255);

// Every property the dialog sets, set away from its default somewhere in the fixture table.
void setEveryProperty(QTextTable &table)
{
    // Table-wide properties are edited on a copy of the format and written back, as with
    // QTextTable generally.
    QTextTableFormat tf = table.format();
    // Width type, width, alignment, border, spacing, padding and background in one aggregate, each
    // away from its default.
    rvtable::setTableProps(tf, {RVTableWidthType::Percent, 80, RVTableAlign::Center, 2, kBlue, 4, 5, kPale});
    table.setFormat(tf);
    RVCellProps first;
    first.backColor = kGreen;
    first.leftWidth = 3;
    first.leftColor = kRed;
    first.bottomWidth = 1;
    first.bottomColor = kBlue;
    first.vAlign = RVCellVAlign::Bottom;
    first.width = 120;
    // The corner cell (0,0) becomes snapshot cell 0 below.
    QTextTableCell corner = table.cellAt(0, 0);
    rvtable::setCellProps(table, corner, first);
    RVCellProps middle;
    middle.topWidth = middle.rightWidth = 4;
    middle.topColor = middle.rightColor = kGreen;
    middle.vAlign = RVCellVAlign::Center;
    // The cell at (1,1) becomes snapshot cell 4: with three columns, index = row × 3 + column.
    QTextTableCell centre = table.cellAt(1, 1);
    rvtable::setCellProps(table, centre, middle);
    RVCellProps merged;
    merged.backColor = kRed;
    // The cell at (2,0) is snapshot cell 6, checked as the merged cell.
    QTextTableCell wide = table.cellAt(2, 0);
    rvtable::setCellProps(table, wide, merged);
    // Row heights are kept in the format of each cell of a row, so every cell of rows 0 and 1 is
    // set; row 2 keeps the default.
    for (const auto &[row, props] : {std::pair{0, RVRowProps{RVRowHeightType::AtLeast, 30}},
                                     std::pair{1, RVRowProps{RVRowHeightType::Exactly, 40}}})
        for (int c = 0; c < table.columns(); ++c) {
            QTextTableCell cell = table.cellAt(row, c);
            QTextTableCellFormat f = cell.format().toTableCellFormat();
            rvtable::setRowProps(f, props);
            cell.setFormat(f);
        }
}

class TableRoundTrip : public ::testing::TestWithParam<DocFormat> {};

TEST_P(TableRoundTrip, EveryPropertyTheDialogSetsSurvivesSaveAndLoad)
{
    TRichViewEdit ed;
    QTextTable *table = fillTable(ed);
    setEveryProperty(*table);
    // The snapshot is taken before saving, so a save that changed the table would also show up as
    // a difference.
    const TableSnapshot saved = snapshot(*table);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table"));
    QString error;
    ASSERT_TRUE(rvformats::saveDocument(ed.rvDocument(), path, GetParam(), &error)) << error.toStdString();
    RVDocument doc;
    ASSERT_TRUE(rvformats::loadDocument(doc, path, GetParam(), 0, 0, &error)) << error.toStdString();
    const QTextTable *loaded = firstTable(*doc.textDocument());
    ASSERT_NE(loaded, nullptr);
    const TableSnapshot read = snapshot(*loaded);
    // Equal cell counts are asserted first so that the fixed indices below stay in range.
    ASSERT_EQ(read.cells.size(), saved.cells.size());

    // Every property is reduced to an int, so one EXPECT_EQ compares enums, colours and widths
    // alike.
    struct Property {
        const char *name;
        std::function<int(const TableSnapshot &)> value;
    };
    // Builds an extractor for cell `i` from a pointer to an RVCellProps member; the int cast makes
    // enums and colours comparable.
    const auto cell = [](std::size_t i, auto member) {
        return [=](const TableSnapshot &s) { return int(s.cells[i].*member); };
    };
    // Row heights are read per cell: rows[0], rows[3] and rows[6] are the first cells of rows 0, 1
    // and 2. Entries such as "no right border" and "no shading" check that an unset value stays
    // unset.
    const Property properties[] = {
        {"table width type", [](const TableSnapshot &s) { return int(s.table.widthType); }},
        {"table width", [](const TableSnapshot &s) { return s.table.width; }},
        {"table alignment", [](const TableSnapshot &s) { return int(s.table.alignment); }},
        {"table border width", [](const TableSnapshot &s) { return s.table.borderWidth; }},
        {"table border colour", [](const TableSnapshot &s) { return int(s.table.borderColor); }},
        {"cell spacing", [](const TableSnapshot &s) { return s.table.cellSpacing; }},
        {"cell padding", [](const TableSnapshot &s) { return s.table.cellPadding; }},
        {"table background", [](const TableSnapshot &s) { return int(s.table.backColor); }},
        {"first row height", [](const TableSnapshot &s) { return rvtable::signedRowHeight(s.rows[0]); }},
        {"second row height", [](const TableSnapshot &s) { return rvtable::signedRowHeight(s.rows[3]); }},
        {"third row height", [](const TableSnapshot &s) { return rvtable::signedRowHeight(s.rows[6]); }},
        {"shading", cell(0, &RVCellProps::backColor)},
        {"left border width", cell(0, &RVCellProps::leftWidth)},
        {"left border colour", cell(0, &RVCellProps::leftColor)},
        {"bottom border width", cell(0, &RVCellProps::bottomWidth)},
        {"bottom border colour", cell(0, &RVCellProps::bottomColor)},
        {"no right border", cell(0, &RVCellProps::rightWidth)},
        {"bottom alignment", cell(0, &RVCellProps::vAlign)},
        {"cell width", cell(0, &RVCellProps::width)},
        {"top border of another cell", cell(4, &RVCellProps::topWidth)},
        {"its right border colour", cell(4, &RVCellProps::rightColor)},
        {"centred", cell(4, &RVCellProps::vAlign)},
        {"no shading", cell(4, &RVCellProps::backColor)},
        {"shading of the merged cell", cell(6, &RVCellProps::backColor)},
    };
    for (const Property &p : properties)
        EXPECT_EQ(p.value(read), p.value(saved)) << p.name;
}

// Each instance is named after its format, so a failure reports which writer and reader lost a
// property.
INSTANTIATE_TEST_SUITE_P(ThreeFormats, TableRoundTrip, ::testing::Values(DocFormat::Rtf, DocFormat::Rvf, DocFormat::Xml),
                         [](const auto &info) { return rvformats::formatName(info.param).toStdString(); });

// The fixture's table with its dialog scripted by `answer`.
struct DialogFixture : ActionSetFixture {
    // The base class is constructed first, so the editor already exists when the table is filled
    // here.
    QTextTable *table = fillTable(editor);
    // `answer` fills in the dialog and returns whether to accept it; any other dialog, or a failed
    // cast, yields false.
    bool run(const std::function<bool(RVTablePropertiesDialog &)> &answer)
    {
        ui.onDialog = [&](QDialog &d) {
            auto *dialog = qobject_cast<RVTablePropertiesDialog *>(&d);
            return dialog && answer(*dialog);
        };
        return ActionSetFixture::run("rvActionTableProperties1");
    }
};

TEST(TablePropertiesDialog, IsOfferedWithTheCaretInAWritableTable)
{
    DialogFixture f;
    // After fillTable the caret lies before the table, where the action must be off.
    EXPECT_FALSE(f.enabled("rvActionTableProperties1")) << "caret before the table";
    selectCells(f.editor, *f.table, 1, 1);
    EXPECT_TRUE(f.enabled("rvActionTableProperties1"));
    // Read-only turns the action off again even with the caret in a cell.
    f.editor.setReadOnly(true);
    EXPECT_FALSE(f.enabled("rvActionTableProperties1"));
}

TEST(TablePropertiesDialog, ChangesTheCaretsCellItsRowAndTheTableAsOneUndoStep)
{
    DialogFixture f;
    const TableSnapshot before = snapshot(*f.table);
    selectCells(f.editor, *f.table, 1, 1);
    ASSERT_TRUE(f.run([](RVTablePropertiesDialog &d) {
        d.setTableAlignment(RVTableAlign::Right);
        d.setTableBorder(2, kBlue);
        d.setCellSpacing(3);
        d.setRowHeight(RVRowHeightType::AtLeast, 50);
        d.setCellBackColor(kGreen);
        d.setCellBorder(RVTablePropertiesDialog::Side::Left, 3, kRed);
        d.setCellVAlign(RVCellVAlign::Bottom);
        d.setCellWidth(90);
        return true;
    }));
    const TableSnapshot after = snapshot(*f.table);
    EXPECT_EQ(after.table.alignment, RVTableAlign::Right);
    EXPECT_EQ(after.table.borderWidth, 2);
    EXPECT_EQ(after.table.borderColor, kBlue);
    EXPECT_EQ(after.table.cellSpacing, 3);
    // The caret's cell (1,1) is snapshot index 4 in the three-column table.
    const std::size_t centre = 4;
    EXPECT_EQ(after.cells[centre].backColor, kGreen);
    EXPECT_EQ(after.cells[centre].leftWidth, 3);
    EXPECT_EQ(after.cells[centre].leftColor, kRed);
    EXPECT_EQ(after.cells[centre].vAlign, RVCellVAlign::Bottom);
    EXPECT_EQ(after.cells[centre].width, 90);
    // The row height lands in the caret's cell, since rows are stored per cell.
    EXPECT_EQ(after.rows[centre], (RVRowProps{RVRowHeightType::AtLeast, 50}));
    // Only the caret's cell may change shading; every other cell must keep its own.
    for (std::size_t i = 0; i < after.cells.size(); ++i) {
        if (i != centre) {
            EXPECT_EQ(after.cells[i].backColor, before.cells[i].backColor) << "cell " << i;
        }
    }
    // Snapshot entry 3 is cell (1,0), in the same row as the caret's cell; its row height stays
    // unchanged.
    EXPECT_EQ(after.rows[3], before.rows[3]) << "the row is held by the caret's cell alone";

    // A single undo must bring back the table, the row and the cell together.
    ASSERT_TRUE(f.ActionSetFixture::run("rvActionUndo1"));
    EXPECT_TRUE(snapshot(*f.table) == before);
}

TEST(TablePropertiesDialog, MixedValuesOfASelectionShowNothingAndStayAsTheyAre)
{
    DialogFixture f;
    QTextTableCell second = f.table->cellAt(0, 1);
    RVCellProps red;
    red.backColor = kRed;
    rvtable::setCellProps(*f.table, second, red);
    // Clearing the undo history keeps the red shading out of the steps the dialog adds.
    f.editor.clearUndo();
    selectCells(f.editor, *f.table, 0, 0, 0, 1);
    bool mixedShown = false;
    ASSERT_TRUE(f.run([&](RVTablePropertiesDialog &d) {
        // The two cells differ in shading but share the vertical alignment, so the dialog must
        // leave shading blank and show the alignment.
        mixedShown = !d.cellShowing().has(RVCellProperty::BackColor) && d.cellShowing().has(RVCellProperty::VAlign);
        d.setCellVAlign(RVCellVAlign::Center);
        return true;
    }));
    EXPECT_TRUE(mixedShown);
    const TableSnapshot after = snapshot(*f.table);
    // Applying only an alignment must not flatten the mixed shading: cell 0 keeps no colour and
    // cell 1 keeps red.
    EXPECT_EQ(after.cells[0].backColor, rvNoColor);
    EXPECT_EQ(after.cells[1].backColor, kRed);
    EXPECT_EQ(after.cells[0].vAlign, RVCellVAlign::Center);
    EXPECT_EQ(after.cells[1].vAlign, RVCellVAlign::Center);
    // Cell 2 is (0,2), outside the two selected cells, and keeps the default top alignment.
    EXPECT_EQ(after.cells[2].vAlign, RVCellVAlign::Top) << "a cell outside the selection";
}

TEST(TablePropertiesDialog, CancelChangesNothing)
{
    DialogFixture f;
    const TableSnapshot before = snapshot(*f.table);
    selectCells(f.editor, *f.table, 0, 0, 1, 1);
    // The action itself runs even when the dialog is cancelled, so run still reports true.
    EXPECT_TRUE(f.run([](RVTablePropertiesDialog &d) {
        d.setTableBackColor(kPale);
        d.setCellBackColor(kGreen);
        d.setRowHeight(RVRowHeightType::Exactly, 20);
        return false;
    }));
    // Exactly one dialog, the table properties one, is shown.
    EXPECT_EQ(f.ui.dialogs, std::vector<QString>{QStringLiteral("RVTablePropertiesDialog")});
    EXPECT_TRUE(snapshot(*f.table) == before);
    // A cancelled dialog leaves no undo step and no modified flag.
    EXPECT_FALSE(f.editor.document()->isUndoAvailable());
    EXPECT_FALSE(f.editor.isModified());
}

// The editor's picture of the fixture table: its cells 100 pixels wide, no padding, the first cell
// shaded green, the second with a thick red right border, the table's background pale blue.
TEST(TableDrawing, BordersShadingAndTheTableBackgroundShow)
{
    TRichViewEdit ed;
    ed.resize(600, 300);
    QTextTable *table = fillTable(ed);
    QTextTableFormat tf = table->format();
    RVTableProps props;
    // With no padding and fixed 100-pixel columns, x offsets from the table's left edge fall on
    // known cells: 0–100, 100–200 and 200–300.
    props.cellPadding = 0;
    props.backColor = kPale;
    rvtable::setTableProps(tf, props);
    tf.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 100), QTextLength(QTextLength::FixedLength, 100),
                                  QTextLength(QTextLength::FixedLength, 100)});
    table->setFormat(tf);
    QTextTableCell shaded = table->cellAt(0, 0), bordered = table->cellAt(0, 1);
    RVCellProps green = rvtable::cellProps(*table, shaded);
    green.backColor = kGreen;
    rvtable::setCellProps(*table, shaded, green);
    RVCellProps redRight = rvtable::cellProps(*table, bordered);
    redRight.rightWidth = 6;
    redRight.rightColor = kRed;
    rvtable::setCellProps(*table, bordered, redRight);
    // Moving the caret out of the table keeps the caret and any selection from painting over the
    // sampled pixels.
    ed.setTextCursor(QTextCursor(ed.document())); // the caret away from the table
    ed.show();
    // Processing events lets the shown editor paint before the viewport is grabbed.
    QApplication::processEvents();
    const QImage shot = ed.viewport()->grab().toImage();

    const QRectF box = ed.document()->documentLayout()->frameBoundingRect(table);
    // The vertical middle of each row is taken from the caret rectangle of that row's first cell.
    const qreal rowMiddle = ed.cursorRect(table->cellAt(0, 0).firstCursorPosition()).center().y();
    const qreal lowerRow = ed.cursorRect(table->cellAt(1, 0).firstCursorPosition()).center().y();
    // x = 90 lies inside the first cell, right of its one-letter text; x = 200 is the boundary
    // where the second cell's 6-pixel right border is drawn; x = 290 in the lower row lies in a
    // cell with no shading of its own.
    const struct {
        const char *what;
        QPointF at;
        RVColor color;
    } checks[] = {
        {"the shaded cell, right of its text", {box.left() + 90, rowMiddle}, kGreen},
        {"the red border between the second and the third cell", {box.left() + 200, rowMiddle}, kRed},
        {"the table's background in a cell without its own", {box.left() + 290, lowerRow}, kPale},
    };
    for (const auto &c : checks) {
        // toPoint rounds the sample point to a whole pixel of the grabbed image.
        const QColor pixel = shot.pixelColor(c.at.toPoint());
        EXPECT_EQ(rvColor(pixel.red(), pixel.green(), pixel.blue()), c.color)
            << c.what << " at " << c.at.x() << "," << c.at.y() << ": " << pixel.name().toStdString();
    }
}

} // namespace
