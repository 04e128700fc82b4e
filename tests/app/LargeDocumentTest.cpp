// Large documents: read without freezing the window, laid out only where it is shown.

#include "MainWindowFixture.h"

#include "RecoveryWriter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

namespace {

// Windows-1251 lines of Russian and English text, `bytes` long or a little more.
QByteArray russianText(qsizetype bytes, int *lines = nullptr)
{
    QByteArray text;
    int n = 0;
    for (; text.size() < bytes; ++n)
        text += "\xcf\xf0\xe8\xe2\xe5\xf2, \xec\xe8\xf0! Line " + QByteArray::number(n) + " of a long document\r\n";
    if (lines)
        *lines = n;
    return text;
}

class LargeDocumentTest : public MainWindowTest
{
protected:
    void open(const QString &file)
    {
        ui.onOpen = [file](const FileDialogRequest &) { return FileDialogResult{true, file, 3}; };
        run("actOpen");
    }
};

} // namespace

// Loading, applying the settings' font and showing the window lay out what the window shows, not the
// whole document: for tens of megabytes the rest would take minutes.
TEST_F(LargeDocumentTest, ALargeDocumentIsLaidOutOnlyWhereTheWindowShowsIt)
{
    int lines = 0;
    const QByteArray text = russianText(2'000'000, &lines);
    start({write(QStringLiteral("large.txt"), text)});
    frm->resize(600, 400);
    frm->show();
    QCoreApplication::processEvents();
    const QTextDocument &doc = *frm->editor()->document();
    EXPECT_EQ(doc.blockCount(), lines + 1) << "the whole text is there";
    EXPECT_GT(doc.firstBlock().layout()->lineCount(), 0);
    EXPECT_EQ(doc.lastBlock().layout()->lineCount(), 0);
}

// While a large file is read the event loop keeps turning (the window repaints, menus open), the
// commands are held and a progress bar shows; afterwards all is as after any load, over a large
// document as over an empty one.
TEST_F(LargeDocumentTest, ReadingALargeFileLetsTheWindowAnswer)
{
    int lines = 0;
    const QString file = write(QStringLiteral("book.txt"), russianText(12'000'000, &lines));
    start({write(QStringLiteral("before.txt"), russianText(5'000'000))});
    frm->show();
    QElapsedTimer sinceTick;
    qint64 longestWait = 0;
    int ticks = 0;
    bool commandsHeld = true, barShown = false;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestWait = std::max(longestWait, sinceTick.restart());
        ++ticks;
        commandsHeld = commandsHeld && !frm->action(QStringLiteral("actNew"))->isEnabled();
        barShown = barShown || frm->findChild<QProgressBar *>(QStringLiteral("progressBar"));
    });
    ticker.start(1);
    sinceTick.start();
    open(file);
    ticker.stop();
    EXPECT_GE(ticks, 3);
    // Generous: a slice takes some tens of milliseconds, decoding the whole file a little more.
    EXPECT_LT(longestWait, 2000);
    EXPECT_TRUE(commandsHeld);
    EXPECT_TRUE(barShown);
    EXPECT_EQ(frm->findChild<QProgressBar *>(QStringLiteral("progressBar")), nullptr);
    EXPECT_TRUE(enabled("actNew"));
    EXPECT_TRUE(frm->editor()->isEnabled());
    EXPECT_EQ(frm->editor()->document()->blockCount(), lines + 1);
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("book.txt - Tavlen v2.0"));
    EXPECT_FALSE(frm->editor()->isModified());
}

// Cancel (and closing the window, which cancels first) leaves an empty, unnamed document and says so.
TEST_F(LargeDocumentTest, CancelLeavesAnEmptyUnnamedDocument)
{
    const QString file = write(QStringLiteral("book.txt"), russianText(6'000'000));
    for (const bool byClosing : {false, true}) {
        start();
        frm->show();
        QTimer::singleShot(0, [&] {
            if (byClosing)
                EXPECT_FALSE(frm->close()) << "the window stays";
            else if (auto *cancel = frm->findChild<QPushButton *>(QStringLiteral("progressCancel")))
                cancel->click();
        });
        open(file);
        EXPECT_EQ(frm->editor()->getText(), "") << byClosing;
        EXPECT_EQ(frm->windowTitle(), AppTitle) << byClosing;
        EXPECT_TRUE(frm->statusNotice().contains(QStringLiteral("cancelled"))) << byClosing;
        EXPECT_TRUE(ui.messages.empty()) << byClosing;
        EXPECT_TRUE(enabled("actNew"));
        ui.saveChangesAnswers = {SaveChangesAnswer::Discard};
        frm.reset();
    }
}

// A large file read over a large document just changed: nothing of the old document stays (its undo
// history included), and the window follows the new one (the commands, the recovery copy).
TEST_F(LargeDocumentTest, OpeningOverAChangedDocumentLeavesNothingOfIt)
{
    int lines = 0;
    const QString file = write(QStringLiteral("book.txt"), russianText(5'000'000, &lines));
    start({write(QStringLiteral("before.txt"), russianText(5'000'000))});
    frm->editor()->selectAll();
    run("actUpperCase");
    ASSERT_TRUE(frm->editor()->isModified());
    QCoreApplication::processEvents();
    ASSERT_TRUE(enabled("rvActionUndo1"));
    ui.saveChangesAnswers = {SaveChangesAnswer::Discard};
    open(file);
    EXPECT_EQ(frm->editor()->document()->blockCount(), lines + 1);
    EXPECT_EQ(frm->editor()->getText().substr(0, 9), "\xcf\xf0\xe8\xe2\xe5\xf2, \xec");
    EXPECT_FALSE(frm->editor()->isModified());
    EXPECT_FALSE(enabled("rvActionUndo1"));
    EXPECT_FALSE(enabled("actSave"));
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("book.txt - Tavlen v2.0"));
    // The commands follow the new document's changes by themselves.
    type("typed");
    QCoreApplication::processEvents();
    EXPECT_TRUE(frm->action(QStringLiteral("rvActionUndo1"))->isEnabled());
    EXPECT_TRUE(frm->action(QStringLiteral("actSave"))->isEnabled());
    frm->recovery().writeNow();
    EXPECT_TRUE(QFileInfo::exists(stateHome() + QStringLiteral("/tavlen/recovery/") + frm->recovery().session() +
                                  QStringLiteral(".rvf")))
        << "the changes of the new document are kept";
    ui.saveChangesAnswers = {SaveChangesAnswer::Discard};
}

// The status bar's item count of a large document: known from the read, or counted between events.
TEST_F(LargeDocumentTest, TheItemCountOfALargeDocumentIsRight)
{
    int lines = 0;
    const QString file = write(QStringLiteral("book.txt"), russianText(12'000'000, &lines));
    start();
    open(file);
    for (int turns = 0; frm->statusPanelText(3) == QStringLiteral("\u2026") && turns < 100000; ++turns)
        QCoreApplication::processEvents();
    EXPECT_EQ(frm->statusPanelText(3), QString::number(lines + 1)) << "a line is one item, and the empty last one";
}

// A text command on a large text and the saving of a large document work by slices: the window
// answers meanwhile and the commands are held. Cancel leaves the document (or the file) as it was,
// with nothing to undo; a command that runs to its end is one undo step.
TEST_F(LargeDocumentTest, LongCommandsAndSavingLetTheWindowAnswerAndCancelChangesNothing)
{
    const QByteArray text = russianText(5'000'000);
    const QString file = write(QStringLiteral("book.txt"), text);
    start({file});
    frm->show();
    TRichViewEdit &ed = *frm->editor();
    const std::string original = ed.getText();
    const auto runClickingCancel = [&](const char *command) {
        ed.selectAll();
        QTimer::singleShot(0, [&] {
            if (auto *cancel = frm->findChild<QPushButton *>(QStringLiteral("progressCancel")))
                cancel->click();
        });
        run(command);
    };
    for (const char *command : {"actUpperCase", "actTranslit"}) {
        const bool redoBefore = ed.document()->isRedoAvailable();
        runClickingCancel(command);
        EXPECT_TRUE(ed.getText() == original) << command;
        EXPECT_FALSE(ed.document()->isUndoAvailable()) << command;
        EXPECT_EQ(ed.document()->isRedoAvailable(), redoBefore) << command;
        EXPECT_TRUE(frm->statusNotice().contains(QStringLiteral("cancelled"))) << command;

        int ticks = 0;
        bool commandsHeld = true;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            ++ticks;
            commandsHeld = commandsHeld && !frm->action(QStringLiteral("actNew"))->isEnabled();
        });
        ticker.start(1);
        ed.selectAll();
        run(command);
        ticker.stop();
        EXPECT_GE(ticks, 2) << command;
        EXPECT_TRUE(commandsHeld) << command;
        EXPECT_TRUE(enabled("actNew")) << command;
        EXPECT_TRUE(ed.getText() != original) << command;
        ed.undo();
        EXPECT_TRUE(ed.getText() == original) << command;
        EXPECT_FALSE(ed.document()->isUndoAvailable()) << command;
    }

    ed.selectAll();
    run("actUpperCase");
    runClickingCancel("actSave");
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll() == text) << "the file is as it was";
    saved.close();
    EXPECT_TRUE(ed.isModified());
    EXPECT_TRUE(frm->statusNotice().contains(QStringLiteral("cancelled")));
    run("actSave");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().toStdString() == ed.getText());
    EXPECT_FALSE(ed.isModified());
}
