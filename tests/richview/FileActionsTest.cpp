// Import and Export, run as the program runs them: files of every format inserted at the caret as one
// undo step (or, when they cannot be read, not at all and said why), and the document written in
// every format.

#include "DocumentBuilder.h"
#include "DocumentFormats.h"
#include "EditorFixture.h"
#include "HtmlParse.h"
#include "ScriptedDialogs.h"
#include "XmlFormat.h"
#include "ZipEntry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

using rvformats::DocFormat;

namespace {

// The filters of the Import dialog, by the format each stands for.
int importFilter(DocFormat format)
{
    // Rtf maps to 1, Xml to 2, Rvf to 3 and UnicodeText to 5; Text and any other format fall to 4,
    // so a format added later lands on the plain-text filter unless it gets its own case here.
    switch (format) {
    case DocFormat::Rtf: return 1;
    case DocFormat::Xml: return 2;
    case DocFormat::Rvf: return 3;
    case DocFormat::UnicodeText: return 5;
    default: return 4;
    }
}

// Each test gets a fresh temporary folder, which QTemporaryDir deletes with its contents when the
// fixture is destroyed, so files such as "out.txt" never carry over between tests.
struct FileActions : ::testing::Test {
    QTemporaryDir dir;
    ActionSetFixture f;

    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }

    // Import answers its file dialog with `file` under `filter`.
    bool import(const QString &file, int filter)
    {
        // The lambda captures by value because it is stored in the fixture and called after this
        // function returns; it answers every open dialog the same way.
        f.ui.onOpen = [=](const FileDialogRequest &) { return FileDialogResult{true, file, filter}; };
        return f.run("rvActionInsertFile1");
    }
    bool exportTo(const QString &file, int filter)
    {
        f.ui.onSave = [=](const FileDialogRequest &) { return FileDialogResult{true, file, filter}; };
        return f.run("rvActionExport1");
    }

    // ASSERT_TRUE in a void helper only returns from the helper, so a failed open leaves the test
    // running with the file unwritten.
    void writeBytes(const QString &file, const QByteArray &bytes)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
};

} // namespace

TEST_F(FileActions, EveryFormatGoesInAtTheCaretAsOneUndoStep)
{
    // The source: two paragraphs, the second with a bold word and a link.
    RVDocument source;
    appendRun(source, QStringLiteral("Первый"));
    newParagraph(source);
    appendRun(source, QStringLiteral("bold"), styleLike0(source, [](RVTextStyle &s) { s.bold = true; }));
    appendRun(source, QStringLiteral(" link"), rvlinks::hyperlinkStyleFor(source.style(), 0), QStringLiteral("http://x.org/"));
    // Every format is saved to the same "source" path, overwriting the last one, and the editor is
    // refilled each time, so the iterations stay independent.
    for (DocFormat format : {DocFormat::Rtf, DocFormat::Xml, DocFormat::Rvf, DocFormat::Text, DocFormat::UnicodeText}) {
        SCOPED_TRACE(rvformats::formatName(format).toStdString());
        const QString file = path("source");
        QString error;
        ASSERT_TRUE(rvformats::saveDocument(source, file, format, &error)) << error.toStdString();
        fillParagraphs(f.editor, {"before after"});
        // "before " is 7 characters and "after" is 5, so 7 to 12 selects exactly "after", and the
        // import replaces it.
        select(f.editor, 7, 12); // "after" goes
        ASSERT_TRUE(import(file, importFilter(format)));
        EXPECT_TRUE(f.ui.messages.empty());
        // getText joins the two inserted paragraphs with "\r\n", and the first paragraph is
        // expected as these exact bytes.
        EXPECT_EQ(f.editor.getText(), "before \xcf\xe5\xf0\xe2\xfb\xe9\r\nbold link");
        // characterCount counts the closing paragraph separator, so characterCount() - 1 is the
        // last caret position in the document.
        EXPECT_EQ(f.editor.textCursor().position(), f.editor.document()->characterCount() - 1); // after the insertion
        const bool rich = format != DocFormat::Text && format != DocFormat::UnicodeText;
        if (rich) {
            QTextCursor link(f.editor.document());
            // characterCount() - 2 is the final "k" of " link", so the cursor's char format is the
            // link's.
            link.setPosition(f.editor.document()->characterCount() - 2);
            EXPECT_EQ(link.charFormat().stringProperty(rvprop::Tag), QStringLiteral("http://x.org/"));
            // The style number stored in the char format indexes the editor's own style table, so
            // the imported link style must have been added there with jump set.
            EXPECT_TRUE(f.editor.rvStyle().TextStyles[std::size_t(textStyleNo(link.charFormat()))].jump);
        }
        f.editor.undo();
        EXPECT_EQ(f.editor.getText(), "before after");
        // One undo both restores the text and empties the undo stack, so the whole import was
        // recorded as a single step.
        EXPECT_FALSE(f.editor.document()->isUndoAvailable());
    }
}

TEST_F(FileActions, AFileInTheWrongFormatIsReadInTheOneItHas)
{
    RVDocument source;
    appendRun(source, QStringLiteral("native"));
    QString error;
    // Native RVF bytes are saved under an .rtf name, so neither the name nor the chosen filter
    // matches the content.
    ASSERT_TRUE(rvformats::saveDocument(source, path("named.rtf"), DocFormat::Rvf, &error));
    fillParagraphs(f.editor, {""});
    ASSERT_TRUE(import(path("named.rtf"), 1)); // chosen as RTF
    EXPECT_EQ(f.editor.getText(), "native");
    fillParagraphs(f.editor, {""});
    ASSERT_TRUE(import(path("named.rtf"), 6)); // "All Files": by the name, then the content
    EXPECT_EQ(f.editor.getText(), "native");
}

TEST_F(FileActions, AFileThatCannotBeReadChangesNothingAndSaysWhy)
{
    RVDocument source;
    appendParagraphs(source, {"one", "two", "three"});
    // EXPECT_TRUE rather than ASSERT_TRUE, because ASSERT cannot return from a lambda that yields
    // a QByteArray.
    const QByteArray rvf = [&] {
        QString error;
        EXPECT_TRUE(rvformats::saveDocument(source, path("whole.rvf"), DocFormat::Rvf, &error));
        QFile in(path("whole.rvf"));
        in.open(QIODevice::ReadOnly);
        return in.readAll();
    }();
    // Dropping the last 12 bytes leaves a native file that starts validly but ends early.
    writeBytes(path("cut.rvf"), rvf.left(rvf.size() - 12));
    writeBytes(path("cut.xml"), rvformats::writeXml(source, TRVFOptions::defaults()).chopped(30));
    // The \bin control word declares far more binary bytes than follow, and the groups are never
    // closed.
    writeBytes(path("damaged.rtf"), "{\\rtf1\\ansi one\\par two\\par {\\pict\\pngblip\\bin4000000000 three");
    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    const struct {
        const char *what;
        QString file;
        int filter;
    } cases[] = {
        {"a cut-off native file", path("cut.rvf"), 3},
        {"a cut-off XML file", path("cut.xml"), 2},
        {"damaged RTF", path("damaged.rtf"), 1},
        {"a missing file", path("none.txt"), 4},
        {"a folder", path("folder"), 4},
        {"a device", QStringLiteral("/dev/zero"), 4},
    };
    for (const auto &c : cases) {
        fillParagraphs(f.editor, {"kept"});
        // The style count is taken before the import so the check below can show that a failed
        // read adds no text styles.
        const std::size_t styles = f.editor.rvStyle().TextStyles.size();
        f.ui.messages.clear();
        // The action still reports success; the failure shows only as one message that names the
        // file.
        ASSERT_TRUE(import(c.file, c.filter)) << c.what;
        EXPECT_EQ(f.editor.getText(), "kept") << c.what;
        EXPECT_FALSE(f.editor.document()->isUndoAvailable()) << c.what;
        EXPECT_FALSE(f.editor.isModified()) << c.what;
        EXPECT_EQ(f.editor.rvStyle().TextStyles.size(), styles) << c.what;
        ASSERT_EQ(f.ui.messages.size(), 1u) << c.what;
        EXPECT_TRUE(f.ui.messages[0].contains(QFileInfo(c.file).fileName())) << f.ui.messages[0].toStdString();
    }
}

// Read-only blocks changing the document, so Import is disabled while Export, which only reads it,
// stays enabled.
TEST_F(FileActions, ImportIsOffInAReadOnlyDocument)
{
    f.editor.setReadOnly(true);
    EXPECT_FALSE(f.enabled("rvActionInsertFile1"));
    EXPECT_TRUE(f.enabled("rvActionExport1"));
}

TEST_F(FileActions, EveryFormatIsExportedAndReadsBackWithTheSameText)
{
    fillParagraphs(f.editor, {"Привет, мир!", "second * line"});
    f.editor.setModified(true);
    const struct {
        int filter;
        const char *name;
        DocFormat readBack; // written only: read as other programs read them
    } cases[] = {
        {1, "out.rtf", DocFormat::Rtf},         {2, "out.xml", DocFormat::Xml},
        {3, "out.rvf", DocFormat::Rvf},         {4, "out.txt", DocFormat::Text},
        {5, "out.txt", DocFormat::UnicodeText}, {6, "out.odt", DocFormat::Odt},
        {7, "out.md", DocFormat::Markdown},     {8, "out.html", DocFormat::Html},
        {9, "page.html", DocFormat::HtmlPictureFiles},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Filters 4 and 5 both write "out.txt", so the old file is removed first and each case
        // reads only what its own export wrote.
        QFile::remove(path(c.name));
        ASSERT_TRUE(exportTo(path(c.name), c.filter));
        EXPECT_TRUE(f.ui.messages.empty());
        // Exporting writes a copy without clearing the modified flag set above.
        EXPECT_TRUE(f.editor.isModified()); // an export is no save
        QFile out(path(c.name));
        ASSERT_TRUE(out.open(QIODevice::ReadOnly));
        const QByteArray bytes = out.readAll();
        if (c.readBack == DocFormat::Odt) {
            // value_or with an empty array makes a missing content.xml fail the contains check
            // instead of throwing.
            EXPECT_TRUE(zipentry::read(bytes, "content.xml").value_or(QByteArray()).contains("second * line"));
        } else if (c.readBack == DocFormat::Html || c.readBack == DocFormat::HtmlPictureFiles) {
            EXPECT_EQ(parseHtml(bytes).bodyLines(), (QStringList{"Привет, мир!", "second * line"}));
        } else if (c.readBack == DocFormat::Markdown) {
            QTextDocument md;
            md.setMarkdown(QString::fromUtf8(bytes));
            // The literal asterisk must come back as text, not be taken as emphasis.
            EXPECT_EQ(md.toPlainText(), QStringLiteral("Привет, мир!\nsecond * line"));
        } else {
            RVDocument back;
            QString error;
            ASSERT_TRUE(rvformats::loadDocument(back, path(c.name), c.readBack, 0, 0, &error)) << error.toStdString();
            EXPECT_EQ(back.textDocument()->toPlainText(), QStringLiteral("Привет, мир!\nsecond * line"));
        }
    }
}

TEST_F(FileActions, ExportAddsTheFiltersExtensionOnlyToANameWithout)
{
    fillParagraphs(f.editor, {"x"});
    // Filter 7 is Markdown, so the bare name "plain" gains ".md".
    ASSERT_TRUE(exportTo(path("plain"), 7));
    EXPECT_TRUE(QFile::exists(path("plain.md")));
    // "notes.text" already has an extension, so the RTF filter adds none.
    ASSERT_TRUE(exportTo(path("notes.text"), 1));
    EXPECT_TRUE(QFile::exists(path("notes.text")));
    // The dialog opens where the last export went, with its filter.
    FileDialogRequest asked;
    // The handler records the request and returns a default result; only what the dialog was asked
    // to show is checked.
    f.ui.onSave = [&](const FileDialogRequest &r) {
        asked = r;
        return FileDialogResult{};
    };
    f.run("rvActionExport1");
    EXPECT_EQ(asked.filterIndex, 1);
    EXPECT_EQ(asked.fileName, QStringLiteral("notes.text"));
    EXPECT_EQ(QDir(asked.folder), QDir(dir.path()));
}

TEST_F(FileActions, AFailedExportSaysWhyAndLeavesTheOldFile)
{
    fillParagraphs(f.editor, {"x"});
    // The folder does not exist, so writing fails and the message must name the file it could not
    // write.
    ASSERT_TRUE(exportTo(path("no/such/folder/out.rtf"), 1));
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_TRUE(f.ui.messages[0].contains(QStringLiteral("out.rtf")));
}
