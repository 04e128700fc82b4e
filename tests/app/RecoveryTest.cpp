// Unsaved work survives a crash: copies kept while a document has unsaved changes, offered back at
// the next start, gone once the document is saved or given up.

#include "MainWindowFixture.h"

#include "RecoveryWriter.h"

#include <QDir>
#include <QStatusBar>
#include <QtCore/qtestsupport_core.h>

class RecoveryTest : public MainWindowTest
{
protected:
    QString recoveryFolder() const { return stateHome() + QStringLiteral("/tavlen/recovery"); }
    QStringList recoveryFiles(const QString &pattern) const
    {
        return QDir(recoveryFolder()).entryList({pattern}, QDir::Files, QDir::Name);
    }
    // Ends the window as a crash would: no close sequence, nothing asked, nothing cleaned up.
    void kill() { frm.reset(); }
    // A window whose document "notes.txt" has unsaved changes, with its recovery copy written.
    void windowWithUnsavedWork(const std::string &typed)
    {
        write(QStringLiteral("notes.txt"), "saved line");
        start({path(QStringLiteral("notes.txt"))});
        frm->editor()->moveCursor(QTextCursor::End);
        type(typed);
        frm->recovery().writeNow();
    }
};

TEST_F(RecoveryTest, AKilledWindowsWorkIsOfferedAtTheNextStartAndGoesOnceSaved)
{
    windowWithUnsavedWork("\r\nunsaved line");
    const std::string expected = frm->editor()->getText();
    ASSERT_EQ(recoveryFiles(QStringLiteral("*.rvf")).size(), 1);
    kill();

    ui.answers = {0}; // Open
    start();
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_TRUE(ui.questions[0].contains(QLatin1String("notes.txt"))) << ui.questions[0].toStdString();
    EXPECT_EQ(frm->editor()->getText(), expected);
    EXPECT_EQ(frm->fileName(), path(QStringLiteral("notes.txt")));
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("notes.txt - Tavlen v2.0"));
    EXPECT_TRUE(frm->editor()->isModified());
    EXPECT_EQ(read(QStringLiteral("notes.txt")), "saved line") << "the user's own file is never touched";
    // The copy is this window's now: a second crash keeps it.
    EXPECT_EQ(recoveryFiles(QStringLiteral("*.rvf")), QStringList{frm->recovery().session() + QStringLiteral(".rvf")});

    run("actSave");
    EXPECT_EQ(read(QStringLiteral("notes.txt")), QByteArray::fromStdString(expected));
    EXPECT_TRUE(recoveryFiles(QStringLiteral("*.rvf")).isEmpty());
    EXPECT_TRUE(recoveryFiles(QStringLiteral("*.info")).isEmpty());
}

TEST_F(RecoveryTest, CopiesGoWhenTheWorkIsGivenUp)
{
    struct Case {
        const char *how;
        std::function<void()> giveUp;
    } cases[] = {
        {"Don't Save at close", [this] { frm->close(); }},
        {"Don't Save at Exit", [this] { run("actExit"); }},
        {"Don't Save before New", [this] { run("actNew"); }},
        {"undo back to the saved text", [this] { frm->editor()->undo(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        windowWithUnsavedWork("more");
        ASSERT_FALSE(recoveryFiles(QStringLiteral("*.rvf")).isEmpty());
        ui.saveChangesAnswers = {SaveChangesAnswer::Discard};
        c.giveUp();
        EXPECT_TRUE(recoveryFiles(QStringLiteral("*.rvf")).isEmpty());
        EXPECT_TRUE(recoveryFiles(QStringLiteral("*.info")).isEmpty());
        kill();
    }
}

TEST_F(RecoveryTest, LaterKeepsACopyDiscardRemovesItAndLiveWindowsKeepTheirs)
{
    windowWithUnsavedWork("first");
    kill();
    windowWithUnsavedWork("second"); // offered the first copy, and closes the question: later
    kill();
    ASSERT_EQ(recoveryFiles(QStringLiteral("*.rvf")).size(), 2);
    ui.questions.clear();

    ui.answers = {2, 1}; // the newest (second) later, the older one discarded
    start();
    ASSERT_EQ(ui.questions.size(), 2u);
    EXPECT_EQ(frm->editor()->getText(), "");
    ASSERT_EQ(recoveryFiles(QStringLiteral("*.rvf")).size(), 1);

    // While this window lives, a second one is offered the copy left over, not this window's own.
    type("live work");
    frm->recovery().writeNow();
    ScriptedInteraction otherUi;
    otherUi.answers = {2};
    TMainFrm other(AppPaths(dir.path(), dataHome(), stateHome()), otherUi, {});
    EXPECT_EQ(otherUi.questions.size(), 1u);
    EXPECT_EQ(recoveryFiles(QStringLiteral("*.rvf")).size(), 2) << "neither window takes the other's copy";
}

TEST_F(RecoveryTest, TheFirstChangeIsCopiedInTheBackgroundWithoutBeingAsked)
{
    start();
    type("typed and never saved");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recoveryFiles(QStringLiteral("*.rvf")).isEmpty(); }, 10000));
    const QString copy = recoveryFolder() + QLatin1Char('/') + recoveryFiles(QStringLiteral("*.rvf")).constFirst();
    RVDocument doc;
    ASSERT_TRUE(rvformats::loadDocument(doc, copy, rvformats::DocFormat::Rvf, 0, 0, nullptr));
    EXPECT_EQ(doc.textDocument()->toPlainText(), QStringLiteral("typed and never saved"));
    EXPECT_TRUE(ui.questions.empty() && ui.messages.empty());
}

TEST_F(RecoveryTest, ForeignAndDamagedFilesAreSkippedOrReported)
{
    QDir().mkpath(recoveryFolder());
    const auto put = [&](const QString &name, const QByteArray &bytes) {
        QFile f(recoveryFolder() + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    put(QStringLiteral("lonely.info"), "/home/x/a.txt\n");  // no copy beside it
    put(QStringLiteral("nameless.rvf"), "TVRVF\x1A");        // no information beside it
    put(QStringLiteral("garbage.info"), "relative/name\n"); // not a full file name
    put(QStringLiteral("garbage.rvf"), "TVRVF\x1A");
    put(QStringLiteral("cut.info"), (path(QStringLiteral("cut.txt")) + QLatin1Char('\n')).toUtf8());
    put(QStringLiteral("cut.rvf"), "TVRVF\x1A\x01"); // a copy cut short

    ui.answers = {0};
    start();
    ASSERT_EQ(ui.questions.size(), 1u) << "only the whole copy is offered";
    EXPECT_TRUE(ui.questions[0].contains(QLatin1String("cut.txt")));
    ASSERT_EQ(ui.messages.size(), 1u) << "a damaged copy is reported";
    EXPECT_EQ(frm->fileName(), path(QStringLiteral("cut.txt")));
    for (const char *left : {"lonely.info", "nameless.rvf", "garbage.info", "garbage.rvf"})
        EXPECT_TRUE(QFile::exists(recoveryFolder() + QLatin1Char('/') + QLatin1String(left))) << left;
}

TEST_F(RecoveryTest, AFolderThatCannotBeWrittenIsLoggedOnceAndTheWindowWorks)
{
    write(QStringLiteral("xdg-state"), "a file where the folder should be");
    start();
    type("work");
    frm->recovery().writeNow();
    frm->recovery().writeNow();
    EXPECT_EQ(log().count(QLatin1String("ERecoveryError")), 1) << log().toStdString();
    ui.onSave = ScriptedInteraction::choose(path(QStringLiteral("w.txt")), 4);
    run("actSave");
    EXPECT_EQ(read(QStringLiteral("w.txt")), "work");
}
