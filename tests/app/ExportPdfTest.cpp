// File > Export To PDF: which documents it exports, the saved file rather than the edits, its dialog,
// and what a failure leaves behind.

#include "MainWindowFixture.h"
#include "PdfTools.h"

#include <QGuiApplication>
#include <QMenu>
#include <csignal>
#include <sys/resource.h>

namespace {

const QByteArray kReport = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}"
                           "\\pard Saved \\u1090?\\u1077?\\u1082?\\u1089?\\u1090? text\\par"
                           "\\pard\\pagebb Second page\\par}";

} // namespace

class ExportPdfTest : public MainWindowTest
{
protected:
    // Opens `name` as the program does, and chooses `target` in the PDF dialog.
    void openAndChoose(const QString &name, const QString &target)
    {
        start({path(name)});
        // Only scripts the next save dialog to answer with target and filter 1; each test then
        // runs the export itself.
        ui.onSave = ScriptedInteraction::choose(path(target), 1);
    }
};

TEST_F(ExportPdfTest, TheCommandFollowsExportInTheFileMenuWithItsKey)
{
    start();
    QMenu *file = frm->findChild<QMenu *>(QStringLiteral("mipFile"));
    ASSERT_TRUE(file);
    QStringList items;
    for (QAction *a : file->actions())
        items << a->objectName();
    // indexOf gives -1 when the entry is missing. Requiring more than 0 also rules out Export To
    // PDF standing first, with no Export before it.
    const qsizetype exportAt = items.indexOf(QStringLiteral("miExportPDF"));
    ASSERT_GT(exportAt, 0);
    EXPECT_EQ(file->actions()[exportAt - 1]->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0),
              QStringLiteral("Export"));
    EXPECT_EQ(file->actions()[exportAt]->text().section(QLatin1Char('\t'), 0, 0), QStringLiteral("Export To PDF"));
    EXPECT_EQ(frm->action(QStringLiteral("actExportToPDF"))->shortcut(), QKeySequence(QStringLiteral("Shift+Ctrl+P")));
}

TEST_F(ExportPdfTest, OnlyADocumentSavedAsRtfIsExported)
{
    // "notes.RTF", "notes.txt" and "notes.rtf.bak" are each opened and exported, and none of them
    // brings up the PDF dialog.
    for (const char *name : {"notes.RTF", "notes.txt", "notes.rtf.bak"}) {
        write(QLatin1String(name), kReport);
        start({path(QLatin1String(name))});
        run("actExportToPDF");
        EXPECT_EQ(ui.saveDialogs, 0) << name;
    }
    // An unnamed document opens no dialog either, and no PDF appears in the folder.
    start();
    type("an unnamed document");
    run("actExportToPDF");
    EXPECT_EQ(ui.saveDialogs, 0);
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());
}

TEST_F(ExportPdfTest, TheSavedFileIsExportedNotTheEditsSince)
{
    write(QStringLiteral("report.rtf"), kReport);
    // The target "out" has no extension; the dialog's default suffix "pdf" makes the written file
    // out.pdf.
    openAndChoose(QStringLiteral("report.rtf"), QStringLiteral("out"));
    type("Unsaved edit ");
    // The export reads report.rtf from disk, so the words typed since opening are missing from the
    // PDF and the editor stays modified.
    run("actExportToPDF");

    ASSERT_EQ(ui.requests.size(), 1u);
    EXPECT_EQ(ui.requests[0].filters, QStringList{QStringLiteral("Documents PDF (*.pdf)")});
    EXPECT_EQ(ui.requests[0].defaultSuffix, QStringLiteral("pdf"));
    const QString file = path(QStringLiteral("out.pdf"));
    EXPECT_EQ(pdftools::pageCount(file), 2);
    const QString text = pdftools::text(file);
    EXPECT_TRUE(text.contains(QStringLiteral("Saved текст text"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Unsaved")));
    // The outline is one root entry named after the file with one child per page. The number after
    // ">" is the page each entry points to.
    EXPECT_EQ(pdftools::outline(file), (QStringList{QStringLiteral("Pages of out.pdf>1"), QStringLiteral("  Page 1>1"),
                                                    QStringLiteral("  Page 2>2")}));
    EXPECT_TRUE(frm->editor()->isModified()) << "the document is left as it was";
}

TEST_F(ExportPdfTest, TheDialogKeepsTheLastChoiceAndOverwritesWithoutAsking)
{
    write(QStringLiteral("report.rtf"), kReport);
    QDir(dir.path()).mkdir(QStringLiteral("pdfs"));
    openAndChoose(QStringLiteral("report.rtf"), QStringLiteral("pdfs/first.pdf"));
    run("actExportToPDF");
    const QByteArray first = read(QStringLiteral("pdfs/first.pdf"));
    ASSERT_TRUE(first.startsWith("%PDF-"));
    // The second export goes over the first one without a question.
    write(QStringLiteral("report.rtf"), "{\\rtf1\\ansi Shorter\\par}");
    // report.rtf now holds one short paragraph, so a one-page result proves that first.pdf was
    // replaced.
    run("actExportToPDF");
    // The second dialog opens in pdfs with first.pdf proposed, which is the last choice made.
    EXPECT_EQ(ui.requests.back().folder, path(QStringLiteral("pdfs")));
    EXPECT_EQ(ui.requests.back().fileName, QStringLiteral("first.pdf"));
    EXPECT_EQ(pdftools::pageCount(path(QStringLiteral("pdfs/first.pdf"))), 1);
    EXPECT_TRUE(ui.questions.empty());
    // Cancel writes nothing.
    ui.onSave = {};
    // With onSave empty the dialog is cancelled, and pdfs still holds only first.pdf.
    run("actExportToPDF");
    EXPECT_EQ(QDir(path(QStringLiteral("pdfs"))).entryList(QDir::Files), QStringList{QStringLiteral("first.pdf")});
}

TEST_F(ExportPdfTest, AnRtfFileWithoutContentWritesNothingAfterTheDialog)
{
    // An RTF with no content still shows the dialog, but writes no file and logs nothing.
    write(QStringLiteral("empty.rtf"), "{\\rtf1\\ansi }");
    openAndChoose(QStringLiteral("empty.rtf"), QStringLiteral("empty.pdf"));
    run("actExportToPDF");
    EXPECT_EQ(ui.saveDialogs, 1);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("empty.pdf"))));
    EXPECT_TRUE(log().isEmpty()) << log().toStdString();
}

TEST_F(ExportPdfTest, AnRtfThatCannotBeReadIsLoggedAndNoTargetIsAskedFor)
{
    write(QStringLiteral("gone.rtf"), kReport);
    openAndChoose(QStringLiteral("gone.rtf"), QStringLiteral("gone.pdf"));
    // The file is removed after opening. The export reads from disk, fails, logs ELoadError with
    // the name and asks for no target.
    QFile::remove(path(QStringLiteral("gone.rtf")));
    run("actExportToPDF");
    EXPECT_EQ(ui.saveDialogs, 0);
    EXPECT_TRUE(log().contains(QLatin1String("ELoadError"))) << log().toStdString();
    EXPECT_TRUE(log().contains(QLatin1String("gone.rtf")));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("gone.pdf"))));
    // A name that is a folder cannot be read either.
    QDir(dir.path()).mkdir(QStringLiteral("folder.rtf"));
    // A folder named folder.rtf passes the name check, but the export refuses it and logs "it is a
    // folder".
    openAndChoose(QStringLiteral("folder.rtf"), QStringLiteral("folder.pdf"));
    run("actExportToPDF");
    EXPECT_EQ(ui.saveDialogs, 0);
    EXPECT_TRUE(log().contains(QLatin1String("it is a folder"))) << log().toStdString();
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("folder.pdf"))));
}

TEST_F(ExportPdfTest, AFailedExportIsLoggedLeavesTheOldPdfAndTheWindowGoesOn)
{
    write(QStringLiteral("report.rtf"), kReport);
    write(QStringLiteral("out.pdf"), "old pdf");
    openAndChoose(QStringLiteral("report.rtf"), QStringLiteral("out.pdf"));
    // A file-size limit stands for a full disk.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 4096;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    run("actExportToPDF");
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(log().contains(QLatin1String("EPdfError"))) << log().toStdString();
    // The old out.pdf keeps its bytes, and no override cursor is left set after the failure.
    EXPECT_EQ(read(QStringLiteral("out.pdf")), QByteArray("old pdf"));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // A folder that is not one: refused before anything is drawn.
    ui.onSave = ScriptedInteraction::choose(path(QStringLiteral("report.rtf/out.pdf")), 1);
    run("actExportToPDF");
    EXPECT_EQ(log().count(QLatin1String("EPdfError")), 2);
    // The window goes on: the next export works.
    ui.onSave = ScriptedInteraction::choose(path(QStringLiteral("out.pdf")), 1);
    run("actExportToPDF");
    EXPECT_EQ(pdftools::pageCount(path(QStringLiteral("out.pdf"))), 2);
    // Hidden files are listed too, so this shows the failed attempts left no other file starting
    // with "out.pdf".
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("out.pdf*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("out.pdf")});
}

TEST_F(ExportPdfTest, ADocumentWithAPictureThatCannotBeDrawnIsLoggedAndWritesNothing)
{
    // A PNG picture whose bytes are not a PNG.
    write(QStringLiteral("picture.rtf"), "{\\rtf1\\ansi Before\\par{\\pict\\pngblip\\picw20\\pich20 "
                                         "0102030405060708090a0b0c0d0e0f}\\par}");
    // The picture is marked as PNG but its bytes are not one. The export logs EPdfError, writes no
    // file and leaves no override cursor.
    openAndChoose(QStringLiteral("picture.rtf"), QStringLiteral("picture.pdf"));
    run("actExportToPDF");
    EXPECT_TRUE(log().contains(QLatin1String("EPdfError"))) << log().toStdString();
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("picture.pdf"))));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
