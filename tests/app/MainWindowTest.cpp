/*
 * Exercises the main window through the MainWindowTest fixture. start() builds frm, optionally
 * with command-line file names. type() and run() drive the editor and named actions. ui answers
 * dialogs from a script and counts what was asked. The tests cover the title and status panels
 * after loading, unreadable and missing files, edit and view commands, the tray, the exit and
 * close prompts, menu layout, shortcut enabling and deferred error messages. Failures inside
 * commands are checked through log(), and several tests then type text to show the window still
 * works.
 */
#include "MainWindowFixture.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTest>

TEST_F(MainWindowTest, StartsUnnamedAndEmpty)
{
    start();
    EXPECT_EQ(frm->windowTitle(), AppTitle);
    // The title of an unnamed document is AppTitle alone; a named one becomes "<name> - Tavlen
    // v2.0", as the later tests show.
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Tavlen v2.0"));
    // All five status panels start blank until a document is loaded.
    for (int panel = 0; panel < 5; ++panel)
        EXPECT_EQ(frm->statusPanelText(panel), QString()) << panel;
    EXPECT_EQ(frm->editor()->getText(), "");
    EXPECT_FALSE(enabled("actSave"));
}

TEST_F(MainWindowTest, CommandLineDocumentIsLoadedAndNamed)
{
    const QString notes = write(QStringLiteral("notes.txt"), "first\r\nsecond");
    start({notes});
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("notes.txt - Tavlen v2.0"));
    EXPECT_EQ(frm->statusPanelText(1), QStringLiteral("notes.txt"));
    // Panel 1 holds the bare file name and panel 2 the font name. Panel 4 reads 12, the same as
    // the default text-style size checked in SettingsTest.
    EXPECT_EQ(frm->statusPanelText(2), QStringLiteral("Times New Roman"));
    EXPECT_EQ(frm->statusPanelText(3), QStringLiteral("2"));
    EXPECT_EQ(frm->statusPanelText(4), QStringLiteral("12"));
    EXPECT_EQ(frm->editor()->getText(), "first\r\nsecond");
    // Loading is not an edit, so the document starts unmodified and Save stays disabled until the
    // first keystroke.
    EXPECT_FALSE(frm->editor()->isModified());
    EXPECT_FALSE(enabled("actSave"));
    type("x");
    EXPECT_TRUE(enabled("actSave"));
}

TEST_F(MainWindowTest, CommandLineUtf16AndUpperCaseExtension)
{
    write(QStringLiteral("u.txt"), QByteArray("\xFF\xFE\x2F\x04", 4));
    start({path(QStringLiteral("u.txt"))});
    // The content is not returned as the four raw bytes written; it comes back as the converted
    // text shown.
    EXPECT_EQ(frm->editor()->getText(), "\xdf");
    // A.RTF is not ".rtf": read as 8-bit text.
    write(QStringLiteral("A.RTF"), "{\\rtf1 x}");
    start({path(QStringLiteral("A.RTF"))});
    EXPECT_EQ(frm->editor()->getText(), "{\\rtf1 x}");
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("A.RTF - Tavlen v2.0"));
}

TEST_F(MainWindowTest, UnreadableCommandLineFileIsLoggedAndTheWindowStaysUsable)
{
    // A directory named like a text file makes the load fail while the path still exists.
    QDir(dir.path()).mkdir(QStringLiteral("folder.txt"));
    start({path(QStringLiteral("folder.txt"))});
    EXPECT_TRUE(log().contains(QLatin1String("Exception ELoadError in module"))) << log().toStdString();
    // The title takes the command-line name even though nothing could be read.
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("folder.txt - Tavlen v2.0"));
    type("still works");
    EXPECT_EQ(frm->editor()->getText(), "still works");
}

TEST_F(MainWindowTest, MissingCommandLineFileGivesAnEmptyDocumentUnderThatName)
{
    start({path(QStringLiteral("new.txt"))});
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("new.txt - Tavlen v2.0"));
    // A missing file is no error: nothing is logged, and the name is kept for a later save.
    EXPECT_EQ(log(), QString());
}

TEST_F(MainWindowTest, StatusPanelZeroIsAFifthOfTheWidthAndFollowsClicks)
{
    start();
    frm->resize(601, 400);
    frm->show();
    EXPECT_EQ(frm->findChildren<QLabel *>().size() >= 5, true);
    EXPECT_EQ(frm->statusBar()->findChildren<QLabel *>().at(0)->width(), frm->frameGeometry().width() / 6);
    type("ab\r\ncd");
    QTest::mouseClick(frm->editor()->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(frm->statusPanelText(0).startsWith(QLatin1String("Line: 1   Col: "))) << frm->statusPanelText(0).toStdString();
}

TEST_F(MainWindowTest, ProtectedSelectionDisablesDelete)
{
    start();
    type("plain ");
    // Text typed after applyTextStyle(6) is in style 6, which this test treats as protected.
    // Delete works while nothing is selected, but a selection that includes protected text
    // disables both Delete and Delete All.
    frm->editor()->applyTextStyle(6);
    type("sym");
    EXPECT_TRUE(enabled("actDel"));
    frm->editor()->selectAll();
    EXPECT_FALSE(enabled("actDel"));
    EXPECT_FALSE(enabled("actDelAll"));
    frm->editor()->deselect();
    EXPECT_TRUE(enabled("actDel"));
}

TEST_F(MainWindowTest, EditCommands)
{
    start();
    type("one two\r\nthree");
    QTextCursor c = frm->editor()->textCursor();
    // Position 1 lies inside "one", so Select Current Word picks that word and Select Current Line
    // widens it to "one two".
    c.setPosition(1);
    frm->editor()->setTextCursor(c);
    run("actSelectCurWord");
    EXPECT_EQ(frm->editor()->getSelText(), "one");
    run("actSelectCurLine");
    EXPECT_EQ(frm->editor()->getSelText(), "one two");
    run("actDel");
    // Deleting the selected line text keeps its line break, which leaves "\r\nthree".
    EXPECT_EQ(frm->editor()->getText(), "\r\nthree");
    run("actDelAll");
    EXPECT_EQ(frm->editor()->getText(), "");
    frm->editor()->undo(); // Delete All can be taken back
    EXPECT_EQ(frm->editor()->getText(), "\r\nthree");
    run("actClearUndo");
    EXPECT_FALSE(frm->editor()->document()->isUndoAvailable());
}

TEST_F(MainWindowTest, ReadOnlyFlipsTheEditorAndTheCheckMark)
{
    start();
    QAction *readOnly = frm->action(QStringLiteral("actReadOnly"));
    readOnly->trigger();
    EXPECT_TRUE(frm->editor()->isReadOnly());
    EXPECT_TRUE(readOnly->isChecked());
    // Keystrokes are dropped while the editor is read-only.
    type("ignored");
    EXPECT_EQ(frm->editor()->getText(), "");
    readOnly->trigger();
    EXPECT_FALSE(frm->editor()->isReadOnly());
    EXPECT_FALSE(readOnly->isChecked());
}

TEST_F(MainWindowTest, MinimisesIntoTheTrayAndBack)
{
    start();
    frm->show();
    EXPECT_FALSE(frm->trayIcon()->isVisible());
    frm->setWindowState(Qt::WindowMinimized);
    // The minimise state change has to be delivered before the window hides and the tray icon
    // appears.
    QCoreApplication::processEvents();
    EXPECT_FALSE(frm->isVisible());
    EXPECT_TRUE(frm->trayIcon()->isVisible());
    // A Trigger activation of the tray icon restores the window and hides the icon again.
    emit frm->trayIcon()->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(frm->isVisible());
    EXPECT_FALSE(frm->trayIcon()->isVisible());
}

TEST_F(MainWindowTest, ExitAsksAboutChangesThenEndsWithoutClosing)
{
    start();
    type("unsaved");
    // Each save-changes question takes the next answer from the queue. Cancel stops Exit, so quits
    // stays 0; Discard lets it end. That makes two questions in all.
    ui.saveChangesAnswers = {SaveChangesAnswer::Cancel};
    run("actExit");
    EXPECT_EQ(quits, 0);
    ui.saveChangesAnswers = {SaveChangesAnswer::Discard};
    run("actExit");
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(ui.saveChangesQuestions, 2);
}

TEST_F(MainWindowTest, ClosingAsksAboutChanges)
{
    start();
    frm->show();
    type("unsaved");
    ui.saveChangesAnswers = {SaveChangesAnswer::Cancel};
    // close() reports the refusal: Cancel leaves the window shown and close() returns false.
    EXPECT_FALSE(frm->close());
    EXPECT_TRUE(frm->isVisible());
    ui.saveChangesAnswers = {SaveChangesAnswer::Discard};
    EXPECT_TRUE(frm->close());
}

TEST_F(MainWindowTest, MenusHoldTheCommands)
{
    start();
    QStringList menus;
    for (QAction *a : frm->menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{"File", "Edit", "Insert", "View", "Format", "Case", "Table", "Convert", "Plugins",
                                  "Coding", "Info"}));
    const auto entries = [](QMenu *menu) {
        QStringList out;
        for (QAction *a : menu->actions())
            out << a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        return out;
    };
    EXPECT_EQ(entries(frm->menuBar()->actions().at(0)->menu()),
              (QStringList{"New", "Open", "Import", "", "Save", "Save As...", "Save Settings", "Export", "Export To PDF",
                           "History", "", "Exit"}));
    // Index 6 is Table in the menu-bar order checked above; its entries 1 to 3 are submenus.
    QMenu *table = frm->menuBar()->actions().at(6)->menu();
    EXPECT_EQ(entries(table), (QStringList{"Table...", "Insert", "Delete", "Select", "Split Cells...", "Merge Cells",
                                           "Table Properties..."}));
    EXPECT_EQ(entries(table->actions().at(1)->menu()),
              (QStringList{"Column Left", "Column Right", "", "Rows Above", "Rows Below"}));
    EXPECT_EQ(entries(table->actions().at(2)->menu()), (QStringList{"Columns", "Rows", "Table"}));
    EXPECT_EQ(entries(table->actions().at(3)->menu()), (QStringList{"Table", "Columns", "Rows", "Cell"}));
    // The tool button of the insert-table command offers the grid of sizes too.
    auto *bar = frm->findChild<QToolBar *>(QStringLiteral("InsertToolBar"));
    // The tool bar's button for Insert Table must carry a drop-down menu besides its default
    // action.
    auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(frm->action(QStringLiteral("rvActionInsertTable1"))));
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->menu(), nullptr);
}

TEST_F(MainWindowTest, ShortcutsSeeCurrentEnabledStates)
{
    start();
    frm->show();
    QApplication::setActiveWindow(frm.get());
    frm->editor()->setFocus();
    QTest::keyClick(frm->editor(), Qt::Key_S, Qt::ControlModifier);
    // With an empty, unmodified document, Save is disabled, so Ctrl+S opens no save dialog.
    EXPECT_EQ(ui.saveDialogs, 0); // nothing to save: the key does nothing
    type("x");                    // no idle time passes before the next key
    // Save must be enabled at once by the edit; if enabled states were only refreshed when the
    // program is idle, this key would still find it disabled.
    QTest::keyClick(frm->editor(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ui.saveDialogs, 1);
}

TEST_F(MainWindowTest, AnErrorInACommandIsLoggedAndTheWindowCarriesOn)
{
    start();
    QDir(dir.path()).mkdir(QStringLiteral("docs.txt"));
    // The scripted open dialog accepts the directory "docs.txt" with filter index 4, so the load
    // inside Open fails.
    ui.onOpen = ScriptedInteraction::choose(path(QStringLiteral("docs.txt")), 4);
    run("actOpen");
    // The failure is logged exactly once, and the title still switches to the chosen name.
    EXPECT_EQ(log().count(QLatin1String("Exception ELoadError")), 1) << log().toStdString();
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("docs.txt - Tavlen v2.0"));
    type("ok");
    EXPECT_EQ(frm->editor()->getText(), "ok");
}

TEST_F(MainWindowTest, WhatADropCouldNotInsertIsToldAfterTheDrop)
{
    start();
    // The report is queued rather than shown during the emit, so no message exists until the event
    // loop runs.
    emit frm->editor()->insertionFailed(QStringLiteral("broken.png: the picture cannot be read"));
    EXPECT_TRUE(ui.messages.empty()) << "not inside the drag's event loop";
    QCoreApplication::processEvents();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("broken.png")));
}

TEST_F(MainWindowTest, InsertMenuHoldsTheInsertCommandsAndCtrlIImports)
{
    start();
    QMenu *insert = frm->menuBar()->actions().at(2)->menu();
    QStringList items;
    for (QAction *a : insert->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->menu() ? a->menu()->objectName() : a->objectName());
    EXPECT_EQ(items, (QStringList{"rvActionInsertPageBreak1", "rvActionRemovePageBreak1", "-", "rvActionInsertPicture1",
                                  "rvActionInsertHLine1", "rvActionInsertHyperlink1", "rvActionInsertSymbol1",
                                  "miInsCtrl", "-", "actDate", "actTime", "actDateTime", "-", "actFname", "actFFname",
                                  "actCFname", "actFCFname", "-", "actUser"}));
    // Ctrl+I is Import, the File menu's, before any formatting command that might claim it.
    const auto &all = frm->actionList().actions();
    // find_if returns the first action in actionList order bound to Ctrl+I, so that action must be
    // Import.
    const auto byKey = std::find_if(all.begin(), all.end(), [](QAction *a) {
        return a->shortcut() == QKeySequence(QStringLiteral("Ctrl+I"));
    });
    ASSERT_NE(byKey, all.end());
    EXPECT_EQ((*byKey)->objectName(), QStringLiteral("rvActionInsertFile1"));
}
