// The Insert menu's editor actions, run as the program runs them: page breaks, pictures, horizontal
// lines and symbols go in at the caret, each as one undo step, and hostile picture files cannot
// harm the document.

#include "ImageBytes.h"
#include "EditorFixture.h"
#include "RVPictureFile.h"
#include "RVSymbolDialog.h"
#include "RvfContent.h"
#include "ScriptedDialogs.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

QByteArray imageBytes(QSize size, const char *format, QImage::Format depth = QImage::Format_RGB32)
{
    QImage image(size, depth);
    image.fill(Qt::red);
    return imageBytes(image, format);
}

// The document as the user sees its items: a paragraph a line, "^" first for a page break before
// it, [P] for a picture, [L] for a horizontal line.
QStringList shape(const TRichViewEdit &ed)
{
    QStringList paragraphs;
    for (const RvfBlock &b : contentOf(*ed.document()).blocks) {
        QString p = b.paragraph.pageBreakBefore ? QStringLiteral("^") : QString();
        for (const RvfItem &item : b.paragraph.items)
            p += item.kind == RvfItem::Picture          ? QStringLiteral("[P]")
                 : item.kind == RvfItem::HorizontalLine ? QStringLiteral("[L]")
                                                        : item.text;
        paragraphs.append(p);
    }
    return paragraphs;
}

struct InsertFixture : ActionSetFixture {
    QTemporaryDir dir;

    QString file(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }
    // The picture file dialog answers with the file.
    void choose(const QString &path)
    {
        ui.onOpen = [path](const FileDialogRequest &) { return FileDialogResult{true, path, 1}; };
    }
    // The picture items of the document, in order.
    std::vector<RVPicture> pictures() const
    {
        std::vector<RVPicture> out;
        for (const RvfBlock &b : contentOf(*editor.document()).blocks)
            for (const RvfItem &item : b.paragraph.items)
                if (item.kind == RvfItem::Picture)
                    out.push_back(item.picture);
        return out;
    }
    // What the document shows for its first picture.
    QImage shownPicture() const
    {
        for (QTextBlock b = editor.document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat())
                    return editor.document()
                        ->resource(QTextDocument::ImageResource, QUrl(it.fragment().charFormat().toImageFormat().name()))
                        .value<QImage>();
        return {};
    }
};

} // namespace

TEST(InsertActions, EachPutsItsItemsAtTheCaretAsOneUndoStep)
{
    struct Case {
        const char *what;
        QStringList paragraphs;
        int from, to; // the selection (or the caret) before
        const char *action;
        QStringList expected;
        int items;
        int caret; // where the caret ends
    } cases[] = {
        {"page break inside a paragraph", {"abcdef"}, 3, 3, "rvActionInsertPageBreak1", {"abc", "^def"}, 2, 4},
        {"page break at a paragraph's start", {"abc", "def"}, 4, 4, "rvActionInsertPageBreak1", {"abc", "^def"}, 2, 4},
        {"page break at the end", {"abc"}, 3, 3, "rvActionInsertPageBreak1", {"abc", "^"}, 2, 4},
        {"page break over a selection", {"abcdef"}, 2, 4, "rvActionInsertPageBreak1", {"ab", "^ef"}, 2, 3},
        {"line inside a paragraph", {"abcdef"}, 3, 3, "rvActionInsertHLine1", {"abc", "[L]", "def"}, 3, 6},
        {"line at a paragraph's start", {"abc"}, 0, 0, "rvActionInsertHLine1", {"[L]", "abc"}, 2, 2},
        {"line at the end", {"abc"}, 3, 3, "rvActionInsertHLine1", {"abc", "[L]", ""}, 3, 6},
        {"picture", {"abcdef"}, 3, 3, "rvActionInsertPicture1", {"abc[P]def"}, 3, 4},
        {"picture over a selection", {"abcdef"}, 1, 5, "rvActionInsertPicture1", {"a[P]f"}, 3, 2},
        {"symbol", {"abcdef"}, 3, 3, "rvActionInsertSymbol1", {"abc\u00A9def"}, 1, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        InsertFixture f;
        f.choose(f.file(QStringLiteral("red.png"), imageBytes(QSize(20, 10), "PNG")));
        f.ui.onDialog = [](QDialog &d) { return qobject_cast<RVSymbolDialog *>(&d)->choose(0xA9); };
        fillParagraphs(f.editor, c.paragraphs);
        select(f.editor, c.from, c.to);
        ASSERT_TRUE(f.run(c.action));
        EXPECT_EQ(shape(f.editor), c.expected);
        EXPECT_EQ(f.editor.itemCount(), c.items);
        EXPECT_EQ(f.editor.textCursor().position(), c.caret);
        EXPECT_TRUE(f.editor.isModified());
        ASSERT_TRUE(f.run("rvActionUndo1"));
        EXPECT_EQ(shape(f.editor), c.paragraphs) << "one undo step takes the whole insertion back";
    }
}

// Nothing goes into a read-only document or over text protected from deletion; a page break can be
// removed only where there is one.
TEST(InsertActions, EnabledOnlyWhereTheyMayChangeTheDocument)
{
    InsertFixture f;
    fillParagraphs(f.editor, {"first", "second"});
    const char *inserts[] = {"rvActionInsertPageBreak1", "rvActionInsertPicture1", "rvActionInsertHLine1",
                             "rvActionInsertSymbol1"};
    for (const char *a : inserts)
        EXPECT_TRUE(f.enabled(a)) << a;
    EXPECT_FALSE(f.enabled("rvActionRemovePageBreak1"));

    f.editor.setReadOnly(true);
    for (const char *a : inserts)
        EXPECT_FALSE(f.enabled(a)) << a << " in a read-only document";
    f.editor.setReadOnly(false);

    f.editor.rvStyle().TextStyles[0].deleteProtect = true;
    select(f.editor, 1, 3);
    for (const char *a : inserts)
        EXPECT_FALSE(f.enabled(a)) << a << " over protected text";
    select(f.editor, 3, 3);
    for (const char *a : inserts)
        EXPECT_TRUE(f.enabled(a)) << a << " at a caret in protected text";
}

TEST(InsertActions, NamesAndShortcutsAreTheProgramsOwn)
{
    InsertFixture f;
    f.set.applyLanguage();
    const struct {
        const char *action;
        const char *shortcut;
        const char *caption;
    } cases[] = {
        {"rvActionInsertPageBreak1", "Ctrl+Return", "Page &Break"},
        {"rvActionRemovePageBreak1", "", "&Remove Page Break"},
        {"rvActionInsertPicture1", "Ctrl+Alt+P", "&Picture..."},
        {"rvActionInsertHLine1", "Ctrl+Alt+L", "&Horizontal Line"},
        {"rvActionInsertSymbol1", "Shift+Ctrl+S", "&Symbol..."},
        {"rvActionItemProperties1", "Alt+Return", "Object P&roperties..."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        EXPECT_EQ(f.action(c.action).shortcut(), QKeySequence(QLatin1String(c.shortcut)));
        EXPECT_EQ(f.action(c.action).text(), QLatin1String(c.caption));
        EXPECT_FALSE(f.action(c.action).toolTip().isEmpty());
    }
}

// A paragraph loses its own page break and its style's: it gets the style that equals its own but
// for the break, keeping the style's other attributes. One undo step brings both back.
TEST(InsertActions, RemovingAPageBreakTakesTheStylesBreakToo)
{
    InsertFixture f;
    TRVStyle &sheet = f.editor.rvStyle();
    RVParaStyle breaking = sheet.ParaStyles[0];
    breaking.name = QStringLiteral("Chapter");
    breaking.pageBreakBefore = true;
    breaking.alignment = RVAlignment::Center;
    const int chapter = sheet.addParaStyleIfNeeded(breaking);
    fillParagraphs(f.editor, {"one", "two", "three"});
    select(f.editor, 5, 5);
    f.editor.applyParaStyle(chapter); // "two" starts a page by its style
    select(f.editor, 8, 8);
    ASSERT_TRUE(f.run("rvActionInsertPageBreak1")); // "three" by a break of its own
    f.editor.clearUndo();
    ASSERT_EQ(shape(f.editor), (QStringList{"one", "^two", "^three"}));

    select(f.editor, 1, 1);
    EXPECT_FALSE(f.enabled("rvActionRemovePageBreak1"));
    for (const int at : {5, 9}) { // inside "two" and "three"
        select(f.editor, at, at);
        ASSERT_TRUE(f.run("rvActionRemovePageBreak1"));
        EXPECT_FALSE(f.enabled("rvActionRemovePageBreak1"));
    }
    EXPECT_EQ(shape(f.editor), (QStringList{"one", "two", "three"}));
    const RVParaStyle &now = sheet.ParaStyles[std::size_t(paraStyleNo(paragraph(f.editor, 1).blockFormat()))];
    EXPECT_FALSE(now.pageBreakBefore);
    EXPECT_EQ(now.alignment, RVAlignment::Center);

    ASSERT_TRUE(f.run("rvActionUndo1"));
    ASSERT_TRUE(f.run("rvActionUndo1"));
    EXPECT_EQ(shape(f.editor), (QStringList{"one", "^two", "^three"}));
    EXPECT_EQ(paraStyleNo(paragraph(f.editor, 1).blockFormat()), chapter);
}

// A picture keeps its file's bytes; one wider than the text is shown as wide as the text, one of
// the largest height a file holds no taller, both in their own proportions.
TEST(InsertActions, PicturesKeepTheirBytesAndFitTheText)
{
    const struct {
        QSize own;
        QSize shown;
    } cases[] = {
        {QSize(300, 200), QSize(300, 200)},
        {QSize(2000, 1000), QSize(794, 397)},
        {QSize(10, 20000), QSize(4, 8192)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.own.width());
        InsertFixture f;
        fillParagraphs(f.editor, {"text"});
        const QByteArray png = imageBytes(c.own, "PNG", QImage::Format_Mono);
        f.choose(f.file(QStringLiteral("picture.png"), png));
        ASSERT_TRUE(f.run("rvActionInsertPicture1"));
        ASSERT_EQ(f.pictures().size(), 1u);
        EXPECT_EQ(f.pictures()[0], (RVPicture{RVPictureKind::Png, png, c.shown}));
        EXPECT_EQ(f.ui.dialogs.size(), 0u);
        EXPECT_TRUE(f.ui.messages.empty());
    }
}

namespace {

// A small JPEG whose header says it is `side` × `side` pixels.
QByteArray hugeJpeg(quint16 side)
{
    QByteArray jpeg = imageBytes(QSize(8, 8), "JPEG");
    const qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    const char sides[4] = {char(side >> 8), char(side & 0xFF), char(side >> 8), char(side & 0xFF)};
    if (frame >= 0)
        jpeg.replace(frame + 5, 4, QByteArray(sides, 4));
    return jpeg;
}

QByteArray truncatedPng()
{
    QImage noise(64, 64, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            noise.setPixel(x, y, random.generate());
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    noise.save(&buffer, "PNG");
    return png.left(png.size() / 2);
}

QByteArray randomBytes()
{
    QByteArray bytes(4096, '\0');
    QRandomGenerator random(11);
    for (char &b : bytes)
        b = char(random.bounded(256));
    return bytes;
}

QByteArray fixture(const char *name)
{
    QFile f(QStringLiteral(TAVLEN_TEST_DATA "/pictures/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A GIF of one small picture on a screen of 65535 × 65535 pixels, which its decoder would allocate.
QByteArray hugeGif()
{
    QByteArray gif = fixture("red-blue.gif");
    gif.replace(6, 4, QByteArray(4, '\xFF'));
    return gif;
}

} // namespace

// Files that are damaged, no pictures at all or declare billions of pixels become an item that keeps
// their bytes and shows a grey placeholder: nothing is decoded that the header or the decoder's
// allocation says is too large. Their display size is what their header declares, fitted to the text.
TEST(InsertActions, HostilePictureFilesBecomePlaceholders)
{
    const struct {
        const char *name;
        QByteArray bytes;
        RVPictureKind kind;
        QSize shown;
    } cases[] = {
        {"truncated.png", truncatedPng(), RVPictureKind::Png, QSize(64, 64)},
        {"huge.jpg", hugeJpeg(65000), RVPictureKind::Jpeg, QSize(794, 794)},
        {"largest.jpg", hugeJpeg(65535), RVPictureKind::Jpeg, QSize(32, 32)}, // no JPEG is that large
        {"huge.gif", hugeGif(), RVPictureKind::Gif, QSize(6, 4)},
        // 64 kB that inflate past 64 MB (Qt's own reader inflates any amount: gigabytes from megabytes)
        {"bomb.svgz", fixture("inflates-past-64mb.svgz"), RVPictureKind::Svg, QSize(32, 32)},
        // Qt would draw the user's own file into the document (and an export would carry it away)
        {"local.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"60\" "
         "height=\"40\"><image width=\"60\" height=\"40\" xlink:href=\"" TAVLEN_TEST_DATA "/pictures/red-blue.gif\"/></svg>",
         RVPictureKind::Svg, QSize(32, 32)},
        {"random.png", randomBytes(), RVPictureKind::Png, QSize(32, 32)},
        {"random.dat", randomBytes(), RVPictureKind::Png, QSize(32, 32)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        InsertFixture f;
        fillParagraphs(f.editor, {"text"});
        f.choose(f.file(QLatin1String(c.name), c.bytes));
        ASSERT_TRUE(f.run("rvActionInsertPicture1"));
        ASSERT_EQ(f.pictures().size(), 1u);
        EXPECT_EQ(f.pictures()[0].kind, c.kind);
        EXPECT_EQ(f.pictures()[0].data, c.bytes);
        EXPECT_EQ(f.pictures()[0].size, c.shown);
        EXPECT_EQ(f.shownPicture(), placeholderImage());
        f.editor.resize(900, 600);
        QImage window(f.editor.viewport()->size(), QImage::Format_RGB32);
        f.editor.viewport()->render(&window); // the placeholder draws at its size
    }
}

// A file that cannot be read, or is larger than any picture, is reported; nothing is inserted.
TEST(InsertActions, UnreadableFilesAreReported)
{
    InsertFixture f;
    fillParagraphs(f.editor, {"text"});
    QFile large(f.dir.filePath(QStringLiteral("large.png")));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    ASSERT_TRUE(large.resize(kMaxPictureFileBytes + 1));
    large.close();
    for (const QString &path : {f.dir.filePath(QStringLiteral("missing.png")), large.fileName()}) {
        SCOPED_TRACE(path.toStdString());
        f.ui.messages.clear();
        f.choose(path);
        ASSERT_TRUE(f.run("rvActionInsertPicture1"));
        EXPECT_EQ(f.ui.messages.size(), 1u);
        EXPECT_EQ(shape(f.editor), QStringList{"text"});
        EXPECT_FALSE(f.editor.isModified());
    }
    f.ui.onOpen = {}; // cancelled
    ASSERT_TRUE(f.run("rvActionInsertPicture1"));
    EXPECT_EQ(shape(f.editor), QStringList{"text"});
}
