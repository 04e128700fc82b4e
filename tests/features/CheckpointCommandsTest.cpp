// "Add Checkpoint" and "Go To Checkpoint" with their dialogs, answered from a script.

#include "CPFrm.h"
#include "CheckpointCommands.h"
#include "ListFrm.h"
#include "RVCheckpointItems.h"
#include "richview/EditorFixture.h"
#include "richview/ScriptedDialogs.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

// What the checkpoint dialog showed when it opened.
struct CPState {
    // The dialog's status text, the name and tag fields, the OK button's caption, and whether
    // Delete can be pressed.
    QString status, name, tag, okCaption;
    bool deleteEnabled = false;
    // The defaulted comparison lets EXPECT_EQ compare whole dialog states at once.
    bool operator==(const CPState &) const = default;
};

// Googletest finds this by argument-dependent lookup and uses it to print a CPState when a
// comparison fails.
void PrintTo(const CPState &s, std::ostream *out)
{
    *out << s.status.toStdString() << " [" << s.name.toStdString() << "|" << s.tag.toStdString() << "] "
         << s.okCaption.toStdString() << (s.deleteEnabled ? " +Delete" : " -Delete");
}

// An editor with 80 paragraphs, a scripted dialog handler, and the checkpoint commands working on
// both.
class CheckpointCommandsTest : public ::testing::Test
{
protected:
    TRichViewEdit ed;
    ScriptedDialogs ui;
    // Members are built in declaration order, so the commands are constructed after the editor and
    // dialog handler they take.
    CheckpointCommands commands{{ed, ui, &ed}};
    CPState shown;

    CheckpointCommandsTest()
    {
        QStringList paragraphs;
        for (int i = 0; i < 80; ++i)
            paragraphs << QStringLiteral("paragraph %1").arg(i);
        fillParagraphs(ed, paragraphs);
        // The view is shown and kept smaller than the document, so the vertical scroll bar has a
        // range for the Go To tests.
        ed.resize(600, 300);
        ed.show();
    }

    // Runs Add Checkpoint with the caret at `position`: `answer` fills in the dialog and presses a
    // button (or closes it, returning false).
    void addCP(int position, const std::function<bool(TfrmCP &)> &answer)
    {
        // Start and end are equal, so the caret sits at the position with nothing selected.
        select(ed, position, position);
        // The handler records what the dialog showed before the answer changes anything. It holds
        // `answer` by reference, which holds only while actAddCPExecute runs.
        ui.onDialog = [&](QDialog &d) {
            auto &frm = dynamic_cast<TfrmCP &>(d);
            auto *ok = frm.findChild<QPushButton *>(QStringLiteral("btnOk"));
            shown = {frm.status(), frm.name(), frm.tag(), ok->text(),
                     frm.findChild<QPushButton *>(QStringLiteral("btnDelete"))->isEnabled()};
            return answer(frm);
        };
        commands.actAddCPExecute();
    }
    // A null name or tag leaves that field as the dialog filled it; the result is true only when
    // the pressed button accepted the dialog.
    static std::function<bool(TfrmCP &)> press(const char *button, const char *name = nullptr, const char *tag = nullptr)
    {
        return [=](TfrmCP &frm) {
            if (name)
                frm.setName(QString::fromUtf8(name));
            if (tag)
                frm.setTag(QString::fromUtf8(tag));
            frm.findChild<QPushButton *>(QLatin1String(button))->click();
            return frm.result() == QDialog::Accepted;
        };
    }
    // The lines Go To Checkpoint lists; `choose` picks one (or none) and presses Go to.
    QStringList goTo(int choose = -1)
    {
        QStringList lines;
        // The listed lines are captured first, so they are returned even when nothing is chosen.
        ui.onDialog = [&](QDialog &d) {
            auto &frm = dynamic_cast<TfrmList &>(d);
            lines = frm.lines();
            if (choose < 0)
                return false; // the close box
            frm.selectLine(choose);
            frm.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
            return frm.result() == QDialog::Accepted;
        };
        commands.actGoToCPExecute();
        return lines;
    }
    // Document position of the first character of the given paragraph.
    int start(int paragraphNo) const { return paragraph(ed, paragraphNo).position(); }
};

} // namespace

TEST_F(CheckpointCommandsTest, TheDialogAddsWhereThereIsNoneAndEditsOrDeletesWhereThereIsOne)
{
    // The caret is three characters into paragraph 40, and the checkpoint attaches there.
    addCP(start(40) + 3, press("btnOk")); // empty name and tag still make a checkpoint
    EXPECT_EQ(shown, (CPState{"Checkpoint does not exist!", "", "", "Add", false}));
    addCP(start(10), press("btnOk", "Ten", "t10"));
    // Another position inside paragraph 40 finds the same checkpoint, so checkpoints belong to
    // paragraphs rather than exact positions. It is #1 because paragraph 10's checkpoint now comes
    // first, and its name is still empty.
    addCP(start(40) + 5, press("btnOk", "Forty", ""));
    EXPECT_EQ(shown, (CPState{"Editing checkpoint #1", "", "", "OK", true}));

    // Numbered from 0 among the document's checkpoints; editing keeps the numbers.
    addCP(start(10) + 4, press("btnOk", "Ten again", "new tag"));
    // The dialog opened with the fields saved earlier; the new name and tag are saved when OK is
    // pressed.
    EXPECT_EQ(shown, (CPState{"Editing checkpoint #0", "Ten", "t10", "OK", true}));
    addCP(start(40), press("btnCancel", "typed", "typed"));
    EXPECT_EQ(shown, (CPState{"Editing checkpoint #1", "Forty", "", "OK", true}));
    // Closing the dialog after typing must keep the saved name, just as Cancel did.
    addCP(start(40), [](TfrmCP &frm) { // the close box
        frm.setName(QStringLiteral("typed"));
        frm.reject();
        return false;
    });
    addCP(start(10), press("btnCancel"));
    EXPECT_EQ(shown, (CPState{"Editing checkpoint #0", "Ten again", "new tag", "OK", true}));

    // Delete, and the next Add at the same place starts from nothing.
    addCP(start(40), press("btnDelete"));
    // The dialog still showed the checkpoint before Delete removed it; the following Cancel shows
    // it gone.
    EXPECT_EQ(shown, (CPState{"Editing checkpoint #1", "Forty", "", "OK", true}));
    addCP(start(40), press("btnCancel"));
    EXPECT_EQ(shown, (CPState{"Checkpoint does not exist!", "", "", "Add", false}));
    // Only paragraph 10's checkpoint is listed, with its vertical position taken from the document
    // layout.
    EXPECT_EQ(goTo(), QStringList{QStringLiteral("(X:0,Y:%1) Line:\"Ten again\" Col:\"new tag\"")
                                      .arg(rvcheckpoints::position(*ed.document(), RVCheckpointRef{start(10)}).y())});
    // The last Add selected the start of paragraph 40, and Go To closed without a choice, so the
    // caret stays there.
    EXPECT_EQ(ed.textCursor().position(), start(40)) << "the caret stays";
}

TEST_F(CheckpointCommandsTest, TheDialogsFieldsTakeTabsInOrder)
{
    // The dialog is shown so the focus chain is live. Widgets that do not take Tab focus are
    // skipped, giving five tab stops.
    addCP(start(1), [](TfrmCP &frm) {
        frm.show();
        QStringList order;
        QWidget *w = frm.findChild<QLineEdit *>(QStringLiteral("txtName"));
        for (int i = 0; i < 5; ++i) {
            order << w->objectName();
            do
                w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus));
        }
        EXPECT_EQ(order, (QStringList{"txtName", "txtTag", "btnDelete", "btnOk", "btnCancel"}));
        EXPECT_EQ(frm.windowTitle(), QStringLiteral("Tags"));
        EXPECT_EQ(frm.size(), QSize(282, 153));
        return false;
    });
}

TEST_F(CheckpointCommandsTest, GoToListsInDocumentOrderAndScrollsToTheChosenLineWithoutMovingTheCaret)
{
    addCP(start(70), press("btnOk", "same", ""));
    addCP(start(20), press("btnOk", "same", "tag \"quoted\" %1"));
    // The end-of-document checkpoint is listed last, with its Y at the bottom of the laid-out
    // document.
    setEndCheckpoint(*ed.document(), RVCheckpoint{QStringLiteral("end"), QString(), false});
    const QTextDocument &doc = *ed.document();
    const int y20 = rvcheckpoints::position(doc, RVCheckpointRef{start(20)}).y();
    const int y70 = rvcheckpoints::position(doc, RVCheckpointRef{start(70)}).y();
    const int bottom = qRound(doc.documentLayout()->documentSize().height());
    select(ed, 3, 3);
    const int scrolled = ed.verticalScrollBar()->value();
    // Checkpoints were added at paragraph 70 first, but the list is in document order. The tag's
    // "%1" is appended after arg(), so the literal %1 in the tag is not replaced.
    EXPECT_EQ(goTo(), (QStringList{QStringLiteral("(X:0,Y:%1) Line:\"same\" Col:\"tag \"quoted\" ").arg(y20) + "%1\"",
                                   QStringLiteral("(X:0,Y:%1) Line:\"same\" Col:\"\"").arg(y70),
                                   QStringLiteral("(X:0,Y:%1) Line:\"end\" Col:\"\"").arg(bottom)}));
    EXPECT_EQ(ed.verticalScrollBar()->value(), scrolled) << "closed through the close box: no scrolling";
    goTo(1); // the second of two named alike
    // Paragraph 70 lies near the end, so the scroll can go no further than the scroll bar's
    // maximum.
    EXPECT_EQ(ed.verticalScrollBar()->value(), std::min(y70, ed.verticalScrollBar()->maximum()));
    goTo(0);
    EXPECT_EQ(ed.verticalScrollBar()->value(), y20);
    // The caret was placed at position 3 and stays there after both jumps.
    EXPECT_EQ(ed.textCursor().position(), 3);
}

TEST_F(CheckpointCommandsTest, ACellsCheckpointIsNumberedAsTheCountAndNotListed)
{
    addCP(start(5), press("btnOk", "main", ""));
    QTextCursor c(ed.document());
    c.setPosition(start(30));
    QTextTable *table = c.insertTable(1, 2);
    // The cell's checkpoint gets the number 1, the count of checkpoints outside cells, and goes
    // unlisted, so Go To shows only "main".
    addCP(table->cellAt(0, 1).firstPosition(), press("btnOk", "in cell", "c"));
    EXPECT_EQ(shown.status, QStringLiteral("Checkpoint does not exist!"));
    addCP(table->cellAt(0, 1).firstPosition(), press("btnCancel"));
    EXPECT_EQ(shown, (CPState{"Editing checkpoint #1", "in cell", "c", "OK", true}));
    EXPECT_EQ(goTo().size(), 1);
}

TEST(ListFrm, GoToWorksOnlyWithASelectedLineAndThenEnterAndEscBothGo)
{
    TfrmList frm(nullptr);
    frm.addLine(QStringLiteral("a"));
    frm.addLine(QStringLiteral("b"));
    frm.show();
    // The dialog is made the active window so the simulated key presses reach it.
    QApplication::setActiveWindow(&frm);
    EXPECT_FALSE(frm.canGo()) << "FormShow: nothing selected yet";
    // While no line is selected, neither Return nor Esc closes the dialog.
    QTest::keyClick(&frm, Qt::Key_Return);
    QTest::keyClick(&frm, Qt::Key_Escape);
    EXPECT_TRUE(frm.isVisible()) << "neither key works while the button is disabled";
    frm.selectLine(1);
    EXPECT_TRUE(frm.canGo()) << "lstClick";
    // Once a line is selected, Esc accepts the dialog just as Go to does, rather than cancelling
    // it.
    QTest::keyClick(&frm, Qt::Key_Escape);
    EXPECT_FALSE(frm.isVisible());
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    EXPECT_EQ(frm.selectedLine(), 1);
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("List of checkpoints"));
    EXPECT_EQ(frm.size(), QSize(486, 287));
}

TEST(ListFrm, LinesShowNamesAndTagsFromFilesOnOneBoundedLine)
{
    // A line break in the name becomes a space, keeping each entry on one line.
    EXPECT_EQ(TfrmList::lineOf(-3, 7, QStringLiteral("a\nb"), QString()), QStringLiteral("(X:-3,Y:7) Line:\"a b\" Col:\"\""));
    // A name of 100000 characters is cut so the line stays under 300 characters.
    const QString line = TfrmList::lineOf(0, 0, QString(100000, QLatin1Char('n')), QString());
    EXPECT_LT(line.size(), 300);
}

TEST_F(CheckpointCommandsTest, AddCheckpointIsOffInAReadOnlyDocument)
{
    const std::vector<FeatureCommand> list = commands.commands();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, QStringLiteral("actAddCP"));
    EXPECT_TRUE(list[0].enabled());
    ed.setReadOnly(true);
    EXPECT_FALSE(list[0].enabled());
    // list[1].enabled is an empty callback, which stands for always enabled, while Add's callback
    // follows the editor's read-only state.
    EXPECT_FALSE(list[1].enabled) << "Go To Checkpoint changes nothing: always on";
}
