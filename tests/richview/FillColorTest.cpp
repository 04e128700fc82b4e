// Fill Color, run as the program runs it: each target takes the colour in one undo step, and the
// table cell is offered only inside a table.

#include "EditorFixture.h"
#include "RVColorPicker.h"
#include "RVFillColorDialog.h"
#include "RVFormatting.h"
#include "RvfContent.h"
#include "ScriptedDialogs.h"

#include <QTextTable>
#include <gtest/gtest.h>

namespace {

// The two colours differ from each other and from rvNoColor, so a check can tell which one a
// target ended up with. Blue is only the first paragraph's starting background, and yellow is only
// what the dialogs are answered with.
const RVColor yellow = rvColor(255, 255, 153);
const RVColor blue = rvColor(153, 204, 255);

// "one two three", a 2×2 table of "a" "b" / "c" "d", then "last"; the first paragraph has a blue
// background. Nothing to undo.
void fill(TRichViewEdit &ed)
{
    // Positions the cases rely on: "one two three" holds 0 to 12, so "two" is 4 to 7 and the "t"
    // of "three" is at 8.
    fillParagraphs(ed, {QStringLiteral("one two three"), QStringLiteral("last")});
    // An empty selection at 0 leaves the caret in the first paragraph, so the blue background goes
    // to that paragraph alone.
    select(ed, 0, 0);
    rvformatting::applyParaAttributes(ed, RVParaAttributes().set(&RVParaStyle::backColor, blue));
    // The table goes in at the end of the first paragraph, which puts its first cell at block 1;
    // cell() depends on that to reach the table.
    QTextCursor c(paragraph(ed, 0));
    c.movePosition(QTextCursor::EndOfBlock);
    QTextTable *table = c.insertTable(2, 2);
    // Index i maps to row i / 2 and column i % 2, so for example i = 2 puts "c" in row 1, column
    // 0.
    for (int i = 0; i < 4; ++i)
        table->cellAt(i / 2, i % 2).firstCursorPosition().insertText(QString(QChar(u'a' + i)));
    // With no undo history after setup, the test can require the undo stack to be empty after
    // exactly one undo.
    ed.clearUndo();
}

// A cursor in block 1 stands in the table's first cell, so currentTable() finds the table that
// fill() inserted.
QTextTableCell cell(const TRichViewEdit &ed, int row, int column)
{
    QTextCursor c(paragraph(ed, 1));
    return c.currentTable()->cellAt(row, column);
}

RVColor cellColor(const TRichViewEdit &ed, int row, int column)
{
    const QBrush b = cell(ed, row, column).format().background();
    // A cell without a background brush reads as rvNoColor. An unfilled cell therefore compares
    // equal to rvNoColor, not to the colour of a default brush.
    return b.style() == Qt::NoBrush ? rvNoColor : rvColor(b.color().red(), b.color().green(), b.color().blue());
}

RVTextStyle styleAt(const TRichViewEdit &ed, int position)
{
    QTextCursor c(ed.document());
    // A cursor's char format is that of the character before it, so moving one place on reads the
    // character at `position`.
    c.setPosition(position + 1);
    // The char format carries only an index into the editor's text style sheet, and the style
    // itself is looked up there.
    return ed.rvStyle().TextStyles.at(std::size_t(textStyleNo(c.charFormat())));
}

RVColor paraColor(const TRichViewEdit &ed, const QTextBlock &b)
{
    // The background is read from the paragraph style the block points to, not from the block
    // format itself.
    return ed.rvStyle().ParaStyles.at(std::size_t(paraStyleNo(b.blockFormat()))).backColor;
}

} // namespace

TEST(FillColorTest, EachTargetTakesTheColourInOneUndoStep)
{
    // Each case places the caret or selection and states what the dialog should open with: `first`
    // and `shown`, and whether the cell target is offered. It then names the target to choose and
    // a check that only that target was filled.
    const struct {
        const char *what;
        std::function<void(TRichViewEdit &)> place; // the selection or the caret
        RVFillTarget first;                          // what the dialog offers first
        bool offersCell;
        RVColor shown;                               // the colour it shows for it
        RVFillTarget target;
        std::function<bool(const TRichViewEdit &)> filled;
    } cases[] = {
        {"selected text", [](TRichViewEdit &ed) { select(ed, 4, 7); }, RVFillTarget::Text, false, rvNoColor,
         RVFillTarget::Text,
         [](const TRichViewEdit &ed) {
             // Only the selected "two" turns yellow; the characters at 0 and 8 lie on either side
             // of the selection and must keep no background.
             return styleAt(ed, 4).backColor == yellow && styleAt(ed, 0).backColor == rvNoColor
                    && styleAt(ed, 8).backColor == rvNoColor;
         }},
        {"paragraphs", [](TRichViewEdit &ed) { select(ed, 2, 2); }, RVFillTarget::Paragraphs, false, blue,
         RVFillTarget::Paragraphs,
         [](const TRichViewEdit &ed) {
             // The caret sits in the blue first paragraph, so the dialog opens on Paragraphs
             // showing blue. The last paragraph must stay uncoloured.
             return paraColor(ed, paragraph(ed, 0)) == yellow && paraColor(ed, ed.document()->lastBlock()) == rvNoColor;
         }},
        {"table cell", [](TRichViewEdit &ed) { ed.setTextCursor(cell(ed, 1, 0).firstCursorPosition()); },
         RVFillTarget::Cell, true, rvNoColor, RVFillTarget::Cell,
         [](const TRichViewEdit &ed) {
             // Only cell (1, 0), the one holding the caret, is filled; its neighbours at (0, 0)
             // and (1, 1) keep no background.
             return cellColor(ed, 1, 0) == yellow && cellColor(ed, 0, 0) == rvNoColor && cellColor(ed, 1, 1) == rvNoColor;
         }},
        {"document", [](TRichViewEdit &ed) { select(ed, 2, 2); }, RVFillTarget::Paragraphs, false, blue,
         RVFillTarget::Document, [](const TRichViewEdit &ed) { return ed.rvDocument().background() == yellow; }},
    };
    // Each case builds its own fixture and document, so no colour or undo state carries from one
    // case to the next.
    for (const auto &c : cases) {
        ActionSetFixture f;
        fill(f.editor);
        c.place(f.editor);
        // The content is taken before the action runs and is compared after the undo.
        const RvfContent before = contentOf(*f.editor.document());
        // One handler answers two dialogs: the colour drop-down that pickColor opens, and the fill
        // colour dialog itself. The drop-down's call comes nested inside the outer one, and
        // returning true accepts each dialog.
        f.ui.onDialog = [&](QDialog &d) {
            if (auto *picker = qobject_cast<RVColorPicker *>(&d)) { // the colour drop-down
                picker->choose(yellow);
                return true;
            }
            auto *dialog = qobject_cast<RVFillColorDialog *>(&d);
            EXPECT_EQ(dialog->target(), c.first) << c.what;
            EXPECT_EQ(dialog->color(), c.shown) << c.what;
            EXPECT_EQ(dialog->offers(RVFillTarget::Cell), c.offersCell) << c.what;
            // The test needs the chosen target to be accepted, including Document, which no case
            // opens on.
            EXPECT_TRUE(dialog->setTarget(c.target)) << c.what;
            // This opens the colour drop-down; the branch above answers it with yellow before this
            // call returns.
            dialog->pickColor();
            return true;
        };
        ASSERT_TRUE(f.run("rvActionFillColor1")) << c.what;
        EXPECT_TRUE(c.filled(f.editor)) << c.what;
        EXPECT_TRUE(f.editor.isModified()) << c.what;
        // A single undo must bring back both the content and the document background and leave
        // nothing more to undo, which shows the fill was one step.
        f.editor.undo();
        EXPECT_EQ(contentOf(*f.editor.document()), before) << c.what;
        EXPECT_EQ(f.editor.rvDocument().background(), rvNoColor) << c.what;
        EXPECT_FALSE(f.editor.document()->isUndoAvailable()) << c.what;
    }
}

TEST(FillColorTest, NoColorTakesTheColourAwayAndAReadOnlyDocumentIsLeftAlone)
{
    ActionSetFixture f;
    fill(f.editor);
    // With the caret in cell (0, 1), the dialog opens on the cell target, so setColor below
    // colours that cell without any target being chosen.
    f.editor.setTextCursor(cell(f.editor, 0, 1).firstCursorPosition());
    f.ui.onDialog = [](QDialog &d) {
        // Here the colour is set on the dialog directly, so no colour drop-down opens.
        qobject_cast<RVFillColorDialog *>(&d)->setColor(yellow);
        return true;
    };
    ASSERT_TRUE(f.run("rvActionFillColor1"));
    ASSERT_EQ(cellColor(f.editor, 0, 1), yellow);
    f.ui.onDialog = [](QDialog &d) {
        // Accepting rvNoColor removes the fill; cellColor reports the missing brush as rvNoColor.
        qobject_cast<RVFillColorDialog *>(&d)->setColor(rvNoColor);
        return true;
    };
    ASSERT_TRUE(f.run("rvActionFillColor1"));
    EXPECT_EQ(cellColor(f.editor, 0, 1), rvNoColor);
    // Once the editor is read-only, the action is disabled.
    f.editor.setReadOnly(true);
    EXPECT_FALSE(f.enabled("rvActionFillColor1"));
}
