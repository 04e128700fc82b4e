// The formats written only: Markdown (read back by Qt's CommonMark reader, which must find every
// character and the formatting) and ODF text (its content looked at inside the archive).

#include "DocumentBuilder.h"
#include "EditorFixture.h"
#include "MarkdownFormat.h"
#include "OdtFormat.h"
#include "RVLists.h"
#include "ZipEntry.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

// The Markdown of the document as a reader of Markdown sees it.
std::unique_ptr<QTextDocument> readBack(const RVDocument &doc)
{
    auto read = std::make_unique<QTextDocument>();
    read->setMarkdown(QString::fromUtf8(rvformats::writeMarkdown(doc)), QTextDocument::MarkdownDialectGitHub);
    return read;
}

QStringList paragraphsOf(const QTextDocument &doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        out << b.text();
    return out;
}

// The fragment of `doc` that holds exactly `text`.
std::optional<QTextCharFormat> formatOf(const QTextDocument &doc, const QString &text)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().text() == text)
                return it.fragment().charFormat();
    return std::nullopt;
}

} // namespace

TEST(MarkdownExport, EveryCharacterComesBackAsText)
{
    // Each of these would be markup if it were written as it stands.
    const QStringList tricky = {
        "# not a heading",       "1. not a list",          "2024) neither",       "- no bullet",
        "+ no bullet",           "* no bullet",            "> no quote",          "```no fence",
        "~~~no fence",           "<b>no tag</b>",          "a_b_c *x* `y` [z](w)", "back\\slash \\* &amp; &#32;",
        "===",                   "---",                    "| no | table |",      "Привет, мир! ~~no~~",
        "[x]: not a reference",  "x  y",
    };
    RVDocument doc;
    appendParagraphs(doc, tricky);
    EXPECT_EQ(paragraphsOf(*readBack(doc)).join(u'\n'), tricky.join(u'\n'))
        << rvformats::writeMarkdown(doc).toStdString();
}

// Blanks at either end of a line, which Markdown drops (or takes for indentation), are written as
// character references; a line break inside a paragraph is a hard break, and the line after it is
// guarded like a paragraph's first. (Qt's own Markdown reader loses both, so the text is checked.)
TEST(MarkdownExport, BlanksAtLineEndsAndLineBreaksAreKept)
{
    RVDocument doc;
    appendRun(doc, QStringLiteral("  two first\ttab") + QChar::LineSeparator + QStringLiteral("# last  "));
    EXPECT_EQ(rvformats::writeMarkdown(doc), QByteArray("&#32;&#32;two first\ttab\\\n\\# last&#32;&#32;\n"));
}

TEST(MarkdownExport, EmphasisAndLinksComeBack)
{
    RVDocument doc;
    const int bold = styleLike0(doc, [](RVTextStyle &s) { s.bold = true; });
    const int italic = styleLike0(doc, [](RVTextStyle &s) { s.italic = true; });
    const int struck = styleLike0(doc, [](RVTextStyle &s) { s.strikeOut = true; });
    const int both = styleLike0(doc, [](RVTextStyle &s) { s.bold = s.italic = true; });
    const int link = rvlinks::hyperlinkStyleFor(doc.style(), 0);
    appendRun(doc, QStringLiteral("plain "));
    appendRun(doc, QStringLiteral("strong"), bold);
    appendRun(doc, QStringLiteral("leaning"), italic); // right after the bold run, no blank between
    appendRun(doc, QStringLiteral(" "));
    appendRun(doc, QStringLiteral("gone"), struck);
    appendRun(doc, QStringLiteral(" "));
    appendRun(doc, QStringLiteral("both"), both);
    appendRun(doc, QStringLiteral(" see "));
    appendRun(doc, QStringLiteral("the site"), link, QStringLiteral("http://example.org/a b(c)"));
    newParagraph(doc);
    appendRun(doc, QStringLiteral("x"));
    appendRun(doc, QStringLiteral(" blank around "), bold); // the blanks cannot be inside the marks
    appendRun(doc, QStringLiteral("*stars*"), italic);

    const auto read = readBack(doc);
    EXPECT_EQ(paragraphsOf(*read).join(u'\n'), QStringLiteral("plain strongleaning gone both see the site\nx blank around *stars*"))
        << rvformats::writeMarkdown(doc).toStdString();
    const struct {
        const char *text;
        bool bold, italic, strike;
    } expected[] = {{"strong", true, false, false},
                    {"leaning", false, true, false},
                    {"gone", false, false, true},
                    {"both", true, true, false},
                    {"blank around", true, false, false},
                    {"*stars*", false, true, false}};
    for (const auto &e : expected) {
        const auto f = formatOf(*read, QLatin1String(e.text));
        ASSERT_TRUE(f) << e.text;
        EXPECT_EQ(f->fontWeight() >= QFont::Bold, e.bold) << e.text;
        EXPECT_EQ(f->fontItalic(), e.italic) << e.text;
        EXPECT_EQ(f->fontStrikeOut(), e.strike) << e.text;
    }
    const auto linkFormat = formatOf(*read, QStringLiteral("the site"));
    ASSERT_TRUE(linkFormat);
    EXPECT_EQ(linkFormat->anchorHref(), QStringLiteral("http://example.org/a b(c)"));
}

TEST(MarkdownExport, ListsKeepTheirKindNestingAndNumbers)
{
    TRichViewEdit ed;
    fillParagraphs(ed, {"one", "two", "inner", "three", "after", "first", "second"});
    selectParagraphs(ed, 0, 3);
    rvlists::toggleNumbering(ed);
    select(ed, paragraph(ed, 2).position(), paragraph(ed, 2).position());
    rvlists::changeLevel(ed, +1);
    selectParagraphs(ed, 5, 6);
    rvlists::toggleBullets(ed);

    const QString md = QString::fromUtf8(rvformats::writeMarkdown(ed.rvDocument()));
    const auto read = readBack(ed.rvDocument());
    ASSERT_EQ(paragraphsOf(*read).join(u'|'), QStringLiteral("one|two|inner|three|after|first|second")) << md.toStdString();
    const QTextBlock three = read->findBlockByNumber(3), inner = read->findBlockByNumber(2);
    ASSERT_TRUE(three.textList() && inner.textList()) << md.toStdString();
    EXPECT_TRUE(three.textList()->format().style() == QTextListFormat::ListDecimal);
    EXPECT_EQ(three.textList()->itemNumber(three), 2); // "inner" is a level down and does not count
    EXPECT_GT(inner.textList()->format().indent(), three.textList()->format().indent());
    EXPECT_EQ(read->findBlockByNumber(4).textList(), nullptr);
    const QTextBlock first = read->findBlockByNumber(5);
    ASSERT_TRUE(first.textList());
    EXPECT_TRUE(first.textList()->format().style() == QTextListFormat::ListDisc);
    EXPECT_EQ(first.textList(), read->findBlockByNumber(6).textList());
}

TEST(MarkdownExport, TablesAndPicturesAreWritten)
{
    TRichViewEdit ed;
    QTextCursor c = ed.textCursor();
    QTextTable *table = c.insertTable(2, 2);
    const char *cells[] = {"name", "value | piped", "width", "12"};
    for (int i = 0; i < 4; ++i) {
        QTextCursor cell = table->cellAt(i / 2, i % 2).firstCursorPosition();
        cell.insertText(QLatin1String(cells[i]), ed.rvStyle().charFormat(0));
    }
    c.movePosition(QTextCursor::End);
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    RVPicture picture;
    QBuffer buffer(&picture.data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    insertPicture(c, picture);

    const QByteArray md = rvformats::writeMarkdown(ed.rvDocument());
    EXPECT_TRUE(md.contains("![](data:image/png;base64," + picture.data.toBase64() + ")")) << md.toStdString();
    const auto read = readBack(ed.rvDocument());
    QTextTable *back = nullptr;
    for (QTextFrame *f : read->rootFrame()->childFrames())
        back = back ? back : qobject_cast<QTextTable *>(f);
    ASSERT_NE(back, nullptr) << md.toStdString();
    ASSERT_EQ(back->rows(), 2);
    ASSERT_EQ(back->columns(), 2);
    for (int i = 0; i < 4; ++i) {
        QTextCursor cell = back->cellAt(i / 2, i % 2).firstCursorPosition();
        cell.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        EXPECT_EQ(cell.selectedText(), QLatin1String(cells[i]));
    }
}

TEST(OdtExport, AnOdfTextArchiveWithTheTextAndTheLinks)
{
    QTemporaryDir dir;
    RVDocument doc;
    appendRun(doc, QStringLiteral("Привет & hello "));
    appendRun(doc, QStringLiteral("the site"), rvlinks::hyperlinkStyleFor(doc.style(), 0), QStringLiteral("http://example.org/"));
    const QString path = dir.filePath(QStringLiteral("out.odt"));
    QString error;
    ASSERT_TRUE(rvformats::saveOdt(doc, path, &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray zip = file.readAll();
    EXPECT_EQ(zipentry::read(zip, "mimetype"), QByteArray("application/vnd.oasis.opendocument.text"));
    const std::optional<QByteArray> content = zipentry::read(zip, "content.xml");
    ASSERT_TRUE(content);
    EXPECT_TRUE(content->contains("Привет &amp; hello ")) << content->toStdString();
    EXPECT_TRUE(content->contains("xlink:href=\"http://example.org/\"")) << content->toStdString();
}
