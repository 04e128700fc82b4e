// The menus and tool bars as the user meets them, and which command a key runs.

#include "MainWindowFixture.h"

#include "RVFormatting.h"

#include <QMenuBar>
#include <QTest>
#include <QToolBar>

namespace {

// Turns a menu into the captions the user reads. A separator becomes "-", and each caption keeps
// only the text before its first tab and loses every "&", so "&Undo\tCtrl+Z" gives "Undo".
QStringList entries(const QMenu &menu)
{
    QStringList out;
    for (QAction *a : menu.actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')));
    return out;
}

} // namespace

class CommandMapTest : public MainWindowTest
{
protected:
    // Finds a menu by object name and dereferences it without a check, so the name must belong to
    // a menu the window has built.
    QMenu &menu(const char *name) { return *frm->findChild<QMenu *>(QLatin1String(name)); }
    QToolBar &bar(const char *name) { return *frm->findChild<QToolBar *>(QLatin1String(name)); }
    // Types a key sequence as the user would. The window is shown, made active and the editor
    // focused first, because Qt delivers window shortcuts only to the active window.
    void press(QKeySequence keys)
    {
        frm->show();
        QApplication::setActiveWindow(frm.get());
        frm->editor()->setFocus();
        QTest::keySequence(frm->editor(), keys);
    }
};

TEST_F(CommandMapTest, TheEditMenuHoldsTheEditorsCommandsInOrder)
{
    start();
    EXPECT_EQ(entries(menu("mipEdit")),
              (QStringList{"Undo", "Redo", "Clear Undo", "-", "Copy", "Cut", "Paste", "Paste Special...", "-", "Select All", "Select Line",
                           "Select Word", "-", "Delete", "Delete All", "-", "Find...", "Find Next", "Replace...", "-",
                           "Add Checkpoint", "Go To Checkpoint"}));
    // Find Next keeps F3 as its own key, apart from the Edit menu captions checked above.
    EXPECT_EQ(frm->action(QStringLiteral("rvActionFindNext1"))->shortcut(), QKeySequence(Qt::Key_F3));
    // Every editor action has its caption and hint in English (US), set while the window starts.
    for (QAction *a : frm->actionList().actions())
        if (a->objectName().startsWith(QLatin1String("rvAction"))) {
            EXPECT_FALSE(a->text().isEmpty()) << a->objectName().toStdString();
            // Both tips are required: the check fails if either the tool tip or the status tip is
            // empty.
            EXPECT_FALSE(a->toolTip().isEmpty() || a->statusTip().isEmpty()) << a->objectName().toStdString();
        }
    // The first button on the font tool bar is the very same action object as the window's bold
    // command.
    EXPECT_EQ(bar("FontToolBar").actions().constFirst(), frm->action(QStringLiteral("rvActionFontBold1")));
}

// The hotkeys file hands two keys to commands whose editor actions already hold them. Each clash
// goes to the action that comes first across the menus, and the other action ends with no key at
// all.
TEST_F(CommandMapTest, AKeyRunsTheFirstCommandOfTheMenusThatHasIt)
{
    // The hotkeys file gives Select Word the bold key and Clear Undo the undo key.
    write(QStringLiteral("Tavlen v2.0.ini"), "[HOTKEYS]\nMainFrmactSelectCurWord=Ctrl+B\nMainFrmactClearUndo=Ctrl+Z\n");
    start();
    EXPECT_EQ(frm->action(QStringLiteral("actSelectCurWord"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+B")));
    EXPECT_TRUE(frm->action(QStringLiteral("rvActionFontBold1"))->shortcut().isEmpty())
        << "Bold sits on no menu: Select Word, in the Edit menu, takes the key";
    EXPECT_EQ(frm->action(QStringLiteral("rvActionUndo1"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")))
        << "Undo comes before Clear Undo in the Edit menu";
    EXPECT_TRUE(frm->action(QStringLiteral("actClearUndo"))->shortcut().isEmpty());

    type("some words");
    frm->editor()->moveCursor(QTextCursor::Start);
    // With the caret at the start, Ctrl+B selects the first word "some" and leaves it unbolded, so
    // the key reached Select Word only.
    press(QKeySequence(QStringLiteral("Ctrl+B")));
    EXPECT_EQ(frm->editor()->getSelText(), "some");
    EXPECT_FALSE(rvformatting::caretTextStyle(*frm->editor()).bold);
}

TEST_F(CommandMapTest, FormattingKeysReachTheEditorsCommands)
{
    start();
    type("some words");
    frm->editor()->selectAll();
    // Everything is selected, so bold applies to all of it and the caret style reports bold; the
    // window's Undo then takes it away again.
    press(QKeySequence(QStringLiteral("Ctrl+B")));
    EXPECT_TRUE(rvformatting::caretTextStyle(*frm->editor()).bold);
    press(QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_FALSE(rvformatting::caretTextStyle(*frm->editor()).bold) << "undone by the window's Undo";
}

TEST_F(CommandMapTest, EachToolBarHasItsToggleAndTheCoolBarCoversThemAll)
{
    start();
    frm->show();
    // Hiding a bar through its own toggle also clears that toggle's check mark.
    run("actFileToolbar");
    EXPECT_FALSE(bar("FileToolBar").isVisible());
    EXPECT_FALSE(frm->action(QStringLiteral("actFileToolbar"))->isChecked());
    // The cool bar toggle hides every bar at once. Turning it back on shows only the bars whose
    // own toggle is still on.
    run("actCoolBar");
    EXPECT_FALSE(bar("EditToolBar").isVisible());
    run("actCoolBar");
    EXPECT_TRUE(bar("EditToolBar").isVisible());
    EXPECT_FALSE(bar("FileToolBar").isVisible()) << "its own toggle is still off";
    run("actFileToolbar");
    EXPECT_TRUE(bar("FileToolBar").isVisible());
}
