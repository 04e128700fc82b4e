// What the editor takes from a drop (or a paste): every format it accepts, web addresses as
// hyperlinks, files as pictures or documents, and the refusal of folders and devices.

#include "DocumentBuilder.h"
#include "EditorFixture.h"
#include "RVHyperlinks.h"

#include <QApplication>
#include <QBuffer>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The editor's drop handling, reachable from the tests.
struct DropEditor : TRichViewEdit {
    using TRichViewEdit::canInsertFromMimeData;
    using TRichViewEdit::createMimeDataFromSelection;
    using TRichViewEdit::insertFromMimeData;

    // Hyperlinks read during an insert get their text style and tag from rvlinks::readHyperlink,
    // checked against this editor's own style sheet; the busy-cursor test below replaces this hook
    // with its own.
    DropEditor()
    {
        // As the program's link hook does.
        rvDocument().OnReadHyperlink = [this](const QString &target, const QString &, RVLinkFormat format, int &style,
                                              QString &tag) { rvlinks::readHyperlink(rvStyle(), target, format, style, tag); };
    }
};

// Counts picture characters in every block. A fragment adds its whole length rather than 1 because
// one fragment can hold several object characters that share a format.
int picturesIn(const QTextDocument &doc)
{
    int n = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            n += pictureOf(it.fragment().charFormat()) ? it.fragment().length() : 0;
    return n;
}

QImage redImage()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

// Each test gets a fresh temporary directory for the files it drops and a fresh editor. The
// directory is removed with its files when the fixture is destroyed.
struct Drops : ::testing::Test {
    QTemporaryDir dir;
    DropEditor ed;

    // The QFile closes when it goes out of scope, so the bytes are flushed before the returned
    // path is used.
    QString file(const char *name, const QByteArray &bytes) const
    {
        QFile out(dir.filePath(QLatin1String(name)));
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        return out.fileName();
    }
    static std::unique_ptr<QMimeData> urls(const QStringList &paths)
    {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> list;
        for (const QString &p : paths)
            list << (p.contains(QLatin1String("://")) ? QUrl(p) : QUrl::fromLocalFile(p));
        data->setUrls(list);
        return data;
    }
    // Drops at the end of the one paragraph "drop:".
    void dropAtEnd(const QMimeData &data)
    {
        // Each call refills the editor, so every drop in a test starts from "drop:" with no undo
        // history.
        fillParagraphs(ed, {"drop:"});
        ed.moveCursor(QTextCursor::End);
        // An ASSERT in a void helper only leaves the helper. The test goes on, and its own EXPECTs
        // still report what happened.
        ASSERT_TRUE(ed.canInsertFromMimeData(&data));
        ed.insertFromMimeData(&data);
    }
};

} // namespace

TEST_F(Drops, EveryAcceptedFormatGoesInAtTheCaret)
{
    // A second editor acts as the drag source, so the native data is whatever
    // createMimeDataFromSelection produces for one bold run.
    DropEditor source;
    fillParagraphs(source, {""});
    const int bold = styleLike0(source.rvDocument(), [](RVTextStyle &s) { s.bold = true; });
    appendRun(source.rvDocument(), QStringLiteral("native"), bold);
    source.selectAll();
    const std::unique_ptr<QMimeData> native(source.createMimeDataFromSelection());
    // Removing the RTF copy leaves only the editor's own format, so this drop cannot go through
    // the RTF reader.
    native->removeFormat(QStringLiteral("text/rtf")); // the native format alone
    QMimeData rtf, text, picture;
    rtf.setData(QStringLiteral("text/rtf"), "{\\rtf1\\ansi {\\b rich} text}");
    text.setText(QStringLiteral("Привет\nmir"));
    picture.setImageData(redImage());

    dropAtEnd(*native);
    EXPECT_EQ(ed.getText(), "drop:native");
    EXPECT_TRUE(ed.rvStyle().TextStyles[std::size_t(ed.curTextStyleNo())].bold);
    dropAtEnd(rtf);
    EXPECT_EQ(ed.getText(), "drop:rich text");
    dropAtEnd(text);
    // getText gives the editor's byte encoding, with CR LF between paragraphs, so the dropped "\n"
    // comes back as "\r\n".
    EXPECT_EQ(ed.getText(), "drop:\xcf\xf0\xe8\xe2\xe5\xf2\r\nmir");
    // characterCount includes the final paragraph separator, so characterCount() - 1 is the last
    // caret position, which is just after the inserted text.
    EXPECT_EQ(ed.textCursor().position(), ed.document()->characterCount() - 1);
    dropAtEnd(picture);
    EXPECT_EQ(picturesIn(*ed.document()), 1);
    // dropAtEnd cleared the history before the picture drop, so this single undo has to remove
    // that whole drop.
    ed.undo(); // each drop is one step
    EXPECT_EQ(ed.getText(), "drop:");
    EXPECT_EQ(picturesIn(*ed.document()), 0);
}

TEST_F(Drops, AWebAddressBecomesAHyperlinkInTheLinkStyleOfTheCurrentStyle)
{
    // The percent escape stays in the link tag, while the visible text shows the decoded blank.
    dropAtEnd(*urls({QStringLiteral("http://example.org/a%20b")}));
    EXPECT_EQ(ed.getText(), "drop:http://example.org/a b");
    QTextCursor c(ed.document());
    // A cursor reports the format of the character before it, so at this position that is the
    // link's last letter.
    c.setPosition(ed.document()->characterCount() - 1);
    EXPECT_EQ(c.charFormat().stringProperty(rvprop::Tag), QStringLiteral("http://example.org/a%20b"));
    // The expected style is the hyperlink style derived from text style 0, which is the style
    // fillParagraphs leaves at the caret.
    EXPECT_EQ(textStyleNo(c.charFormat()), rvlinks::hyperlinkStyleFor(ed.rvStyle(), 0));
}

TEST_F(Drops, FilesGoInAsPicturesOrAsImportReadsThem)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    redImage().save(&buffer, "PNG");
    const QString picture = file("red.png", png);
    const QString rtf = file("letter.rtf", "{\\rtf1\\ansi Dear {\\b friend}}");
    const QString text = file("notes.txt", "line one\r\nline two");
    // The ".xml" name does not matter here; the content is RTF, so it is read as RTF.
    const QString named = file("mislabelled.xml", "{\\rtf1 really rtf}"); // read as its content says
    dropAtEnd(*urls({picture, rtf, text, named}));
    EXPECT_EQ(picturesIn(*ed.document()), 1);
    // The picture adds no characters to getText. The three documents follow as paragraphs of plain
    // text, with their formatting gone.
    EXPECT_EQ(ed.getText(), "drop:\r\nDear friend\r\nline one\r\nline two\r\nreally rtf");
    ed.undo(); // the whole drop is one step
    EXPECT_EQ(ed.getText(), "drop:");
}

TEST_F(Drops, FoldersAndDevicesAreRefused)
{
    const QString text = file("notes.txt", "words");
    // The cases are a directory alone, a device, a readable file together with a directory (one
    // bad entry refuses the whole set), and a path that does not exist.
    for (const QStringList &paths : {QStringList{dir.path()}, QStringList{QStringLiteral("/dev/null")},
                                     QStringList{text, dir.path()}, QStringList{dir.filePath("missing.txt")}}) {
        const std::unique_ptr<QMimeData> data = urls(paths);
        // With the paths also present as plain text, refusing the URLs must not fall back to
        // inserting the text.
        data->setText(paths.join(QLatin1Char('\n'))); // what file managers put beside
        EXPECT_FALSE(ed.canInsertFromMimeData(data.get())) << paths.join(' ').toStdString();
        // The editor is refilled on every pass, so "kept" checks the document after each refused
        // insert.
        fillParagraphs(ed, {"kept"});
        ed.insertFromMimeData(data.get());
        EXPECT_EQ(ed.getText(), "kept");
        // Nor does the editor take it when it is dragged over it.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ed.viewport(), &enter);
        EXPECT_FALSE(enter.isAccepted());
    }
    // A lone readable file is accepted. This shows the refusals above come from their entries, not
    // from drag events being ignored altogether.
    const std::unique_ptr<QMimeData> fine = urls({text});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, fine.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ed.viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
}

TEST_F(Drops, AFileThatCannotBeReadIsReportedAndTheRestGoesIn)
{
    // An RTF file cut off inside a picture's binary data.
    const QString damaged = file("damaged.rtf", "{\\rtf1 cut short {\\pict\\pngblip\\bin4000000000 ab");
    const QString text = file("notes.txt", "words");
    QSignalSpy failed(&ed, &TRichViewEdit::insertionFailed);
    dropAtEnd(*urls({damaged, text}));
    // The readable file still goes in after the damaged one fails.
    EXPECT_EQ(ed.getText(), "drop:words");
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed[0][0].toString().contains(QStringLiteral("truncated"))) << failed[0][0].toString().toStdString();
}

// insertFromMimeData is called directly, without canInsertFromMimeData first, so the read-only
// check has to happen inside the insert itself.
TEST_F(Drops, NothingGoesIntoAReadOnlyDocument)
{
    fillParagraphs(ed, {"kept"});
    ed.setReadOnly(true);
    QMimeData text;
    text.setText(QStringLiteral("more"));
    ed.insertFromMimeData(&text);
    EXPECT_EQ(ed.getText(), "kept");
}

TEST_F(Drops, ALargeDropShowsTheBusyCursor)
{
    std::optional<Qt::CursorShape> shown;
    // The hook runs in the middle of reading, so it records the cursor shown while the insert is
    // under way. Arrow stands for "no override".
    ed.rvDocument().OnReadHyperlink = [&](const QString &, const QString &, RVLinkFormat, int &, QString &) {
        shown = QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor;
    };
    const QByteArray link = "{\\field{\\*\\fldinst HYPERLINK \"http://x.org/\"}{\\fldrslt link}}";
    QMimeData small, large;
    small.setData(QStringLiteral("text/rtf"), "{\\rtf1 " + link + "}");
    // The link comes after the many paragraphs, so the hook fires while the large insert is still
    // in progress.
    large.setData(QStringLiteral("text/rtf"), "{\\rtf1 " + QByteArray("many words\\par ").repeated(75000) + link + "}");
    dropAtEnd(small);
    EXPECT_EQ(shown, Qt::ArrowCursor);
    dropAtEnd(large);
    EXPECT_EQ(shown, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr); // and only while it lasts
}

TEST_F(Drops, ADropLandsWhereItIsDropped)
{
    fillParagraphs(ed, {"left right"});
    // The editor needs a size so that cursorRect can map a document position to a point.
    ed.resize(400, 200);
    QMimeData text;
    text.setText(QStringLiteral("[in]"));
    // Position 5 lies between "left " and "right", and the centre of its cursor rectangle is used
    // as the drop point.
    const QPoint at = ed.cursorRect([&] {
        QTextCursor c(ed.document());
        c.setPosition(5);
        return c;
    }()).center();
    // The drag is entered first, then the drop is sent to the same point.
    QDragEnterEvent enter(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ed.viewport(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ed.viewport(), &drop);
    EXPECT_EQ(ed.getText(), "left [in]right");
}
