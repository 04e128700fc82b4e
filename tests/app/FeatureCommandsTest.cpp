// The checkpoint and insert commands where the main window puts them: menus, tool bars and keys,
// each run from its menu entry with its dialogs answered from a script.

#include "MainWindowFixture.h"

#include "CPFrm.h"
#include "ListFrm.h"
#include "RegionalDateTime.h"
#include "uUser.h"

#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>

namespace {

// Runs commands through their menu entries, as a user would. Dialogs are answered by the
// ui.onDialog script each test sets.
class FeatureCommandsTest : public MainWindowTest
{
protected:
    // Looks a menu up by object name and dereferences it unchecked, so the name must exist.
    QMenu &menu(const char *name) { return *frm->findChild<QMenu *>(QLatin1String(name)); }
    // Chooses the command's entry in `menuName` as the user does.
    void choose(const char *menuName, const char *command)
    {
        // updateAll refreshes every action's enabled state before the trigger, because a disabled
        // QAction ignores trigger(). A command not found in the menu records a failure and runs
        // nothing.
        for (QAction *a : menu(menuName).actions())
            if (a->objectName() == QLatin1String(command)) {
                frm->actionList().updateAll();
                a->trigger();
                return;
            }
        ADD_FAILURE() << command << " is not in " << menuName;
    }
    QString text() const { return QString::fromStdString(frm->editor()->getText()); }
    // Object names in tool bar order, with "-" for separators, so layouts compare as plain lists.
    QStringList names(const QList<QAction *> &actions) const
    {
        QStringList out;
        for (QAction *a : actions)
            out << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        return out;
    }
};

} // namespace

TEST_F(FeatureCommandsTest, CaptionsKeysAndToolButtonsAreWhereTheUserLooks)
{
    start();
    // An empty keys string means no shortcut, since QKeySequence of "" equals an action's empty
    // shortcut.
    const struct {
        const char *name, *caption, *keys;
    } commands[] = {
        {"actAddCP", "Add Checkpoint", "Ctrl+Alt+B"}, {"actGoToCP", "Go To Checkpoint", "Ctrl+Alt+E"},
        {"actDate", "Date", "Ctrl+D"},                {"actTime", "Time", "Ctrl+Alt+T"},
        {"actDateTime", "Date & Time", ""},           {"actFname", "File Name", "Ctrl+Alt+I"},
        {"actFFname", "Full File Name", ""},          {"actCFname", "Current File Name", ""},
        {"actFCFname", "Full Current File Name", ""}, {"actUser", "User", "Ctrl+Alt+U"},
    };
    for (const auto &c : commands) {
        QAction *a = frm->action(QLatin1String(c.name));
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(a->iconText(), QLatin1String(c.caption)) << c.name;
        EXPECT_EQ(a->shortcut(), QKeySequence(QLatin1String(c.keys))) << c.name;
    }
    const QStringList edit = names(frm->findChild<QToolBar *>(QStringLiteral("EditToolBar"))->actions());
    // The checkpoint commands are the last two buttons on the edit tool bar.
    EXPECT_EQ(edit.mid(edit.size() - 2), (QStringList{"actAddCP", "actGoToCP"}));
    const QStringList insert = names(frm->findChild<QToolBar *>(QStringLiteral("InsertToolBar"))->actions());
    EXPECT_EQ(insert, (QStringList{"rvActionInsertPageBreak1", "rvActionInsertPicture1", "rvActionInsertHyperlink1",
                                   "rvActionInsertSymbol1", "actUser", "rvActionInsertTable1", "-",
                                   "rvActionRemovePageBreak1", "rvActionInsertHLine1", "actDate", "actTime",
                                   "actDateTime", "actFname", "actFFname", "actCFname", "actFCFname"}));
}

TEST_F(FeatureCommandsTest, CtrlAltTIsTheInsertMenusTimeNotTheTableMenusTable)
{
    start();
    // Insert Table holds no shortcut, so Ctrl+Alt+T has only Time to reach.
    EXPECT_TRUE(frm->action(QStringLiteral("rvActionInsertTable1"))->shortcut().isEmpty());
    QStringList asked;
    // Logs each dialog's name and answers an input box with the format "'at' HH": quoted text,
    // then the hour. The inserted text therefore starts with "at ", and exactly one dialog, the
    // InputBox, must appear.
    ui.onDialog = [&](QDialog &d) {
        asked << d.objectName();
        if (auto *box = qobject_cast<QInputDialog *>(&d))
            box->setTextValue(QStringLiteral("'at' HH"));
        return true;
    };
    frm->show();
    QApplication::setActiveWindow(frm.get());
    frm->editor()->setFocus();
    QTest::keySequence(frm->editor(), QKeySequence(QStringLiteral("Ctrl+Alt+T")));
    EXPECT_EQ(asked, QStringList{QStringLiteral("InputBox")});
    EXPECT_TRUE(text().startsWith(QLatin1String("at "))) << text().toStdString();
}

TEST_F(FeatureCommandsTest, EachInsertCommandWorksFromItsMenuEntry)
{
    const QString opened = write(QStringLiteral("opened.txt"), "");
    start({opened});
    // An input box whose default is "dd.MM.yyyy" gets 'D', and any other gets 'T', so Date inserts
    // "D" and Time inserts "T". Any other dialog is taken to be the user form: field 8 is set and
    // selected, and BitBtn1 must accept it.
    ui.onDialog = [](QDialog &d) {
        if (auto *box = qobject_cast<QInputDialog *>(&d)) {
            box->setTextValue(box->textValue() == QLatin1String("dd.MM.yyyy") ? QStringLiteral("'D'") : QStringLiteral("'T'"));
            return true;
        }
        auto &user = dynamic_cast<TUserFrm &>(d);
        user.setField(8, QStringLiteral("pass"));
        user.selectField(8);
        user.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        return user.result() == QDialog::Accepted;
    };
    // The file name commands ask through the open dialog: actFname inserts only "chosen.pdf",
    // while actFFname inserts the full path. actCFname and actFCFname use the opened document
    // instead.
    ui.onOpen = ScriptedInteraction::choose(QStringLiteral("/srv/files/chosen.pdf"), 1);
    const struct {
        const char *command, *inserted;
    } cases[] = {
        {"actDate", "D"},           {"actTime", "T"},
        {"actFname", "chosen.pdf"}, {"actFFname", "/srv/files/chosen.pdf"},
        {"actCFname", "opened.txt"}, {"actUser", "pass"},
    };
    // The document is emptied before each command, so the text is exactly what that command
    // inserted.
    for (const auto &c : cases) {
        frm->editor()->clearDocument();
        choose("mipInsert", c.command);
        EXPECT_EQ(text(), QLatin1String(c.inserted)) << c.command;
    }
    frm->editor()->clearDocument();
    choose("mipInsert", "actFCFname");
    EXPECT_EQ(text(), opened);

    // The date and time of the moment the command ran, in the regional formats.
    frm->editor()->clearDocument();
    // The clock may pass a second boundary between before and after. Every second in that span is
    // formatted, and the inserted text must match one of them.
    const QDateTime before = QDateTime::currentDateTime();
    choose("mipInsert", "actDateTime");
    const QDateTime after = QDateTime::currentDateTime();
    QStringList possible;
    for (QDateTime t = before; t.toSecsSinceEpoch() <= after.toSecsSinceEpoch(); t = t.addSecs(1))
        possible << regionalDateTime(t, RegionalFormats::system());
    EXPECT_TRUE(possible.contains(text())) << text().toStdString();
}

TEST_F(FeatureCommandsTest, CheckpointsFromTheEditMenu)
{
    start();
    QStringList paragraphs;
    // 100 paragraphs in a 700 by 400 window do not all fit, so reaching paragraph 90 needs a
    // scroll.
    for (int i = 0; i < 100; ++i)
        paragraphs << QStringLiteral("line %1").arg(i);
    frm->editor()->insertUnicode(paragraphs.join(QChar::ParagraphSeparator));
    frm->resize(700, 400);
    frm->show();
    QTextCursor c(frm->editor()->document()->findBlockByNumber(90));
    frm->editor()->setTextCursor(c);
    // The checkpoint dialog is named "ninety" and confirmed with OK, which must leave it accepted.
    ui.onDialog = [](QDialog &d) {
        auto &cp = dynamic_cast<TfrmCP &>(d);
        cp.setName(QStringLiteral("ninety"));
        cp.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        return cp.result() == QDialog::Accepted;
    };
    choose("mipEdit", "actAddCP");
    // The caret goes back to the start before Go To, so a later scroll shows the checkpoint was
    // reached. The checks then require the caret to stay at position 0.
    frm->editor()->moveCursor(QTextCursor::Start);
    QStringList listed;
    ui.onDialog = [&listed](QDialog &d) {
        auto &list = dynamic_cast<TfrmList &>(d);
        listed = list.lines();
        list.selectLine(0);
        list.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        return list.result() == QDialog::Accepted;
    };
    choose("mipEdit", "actGoToCP");
    ASSERT_EQ(listed.size(), 1);
    EXPECT_TRUE(listed[0].endsWith(QLatin1String(") Line:\"ninety\" Col:\"\""))) << listed[0].toStdString();
    EXPECT_GT(frm->editor()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(frm->editor()->textCursor().position(), 0);

    // A read-only document takes no checkpoint and no insertion; Go To still works.
    run("actReadOnly");
    // Read-only disables adding a checkpoint and every insert command, while Go To Checkpoint
    // stays enabled.
    for (const char *name : {"actAddCP", "actDate", "actTime", "actDateTime", "actFname", "actFFname", "actCFname",
                             "actFCFname", "actUser"})
        EXPECT_FALSE(enabled(name)) << name;
    EXPECT_TRUE(enabled("actGoToCP"));
}
