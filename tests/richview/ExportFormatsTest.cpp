// The formats written only: Markdown (read back by Qt's CommonMark reader, which must find every
// character and the formatting) and ODF text (its content looked at inside the archive).

#include "DocumentBuilder.h"
#include "EditorFixture.h"
#include "MarkdownFormat.h"
#include "OdtFormat.h"
#include "ImageBytes.h"
#include "RVLists.h"
#include "OdtReadBack.h"
#include "RVHorizontalLine.h"
#include "RVPicture.h"
#include "RtfFormat.h"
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
    // The GitHub dialect is used so that strikethrough and tables in the written Markdown are
    // recognised on reading.
    auto read = std::make_unique<QTextDocument>();
    read->setMarkdown(QString::fromUtf8(rvformats::writeMarkdown(doc)), QTextDocument::MarkdownDialectGitHub);
    return read;
}

// Every block in the document counts, so paragraphs, list items and table cells all appear in
// document order.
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
    // Returns the first fragment whose text equals text exactly. A run split across fragments, or
    // merged with neighbours of the same format, is not found.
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
    // Joining with newlines makes a lost or extra paragraph shift everything after it, and a
    // failure prints the Markdown that was written.
    EXPECT_EQ(paragraphsOf(*readBack(doc)).join(u'\n'), tricky.join(u'\n'))
        << rvformats::writeMarkdown(doc).toStdString();
}

// Blanks at either end of a line, which Markdown drops (or takes for indentation), are written as
// character references; a line break inside a paragraph is a hard break, and the line after it is
// guarded like a paragraph's first. (Qt's own Markdown reader loses both, so the text is checked.)
TEST(MarkdownExport, BlanksAtLineEndsAndLineBreaksAreKept)
{
    RVDocument doc;
    // The text has two leading blanks, a tab, a line separator, then a line starting with "#" and
    // ending in two blanks.
    appendRun(doc, QStringLiteral("  two first\ttab") + QChar::LineSeparator + QStringLiteral("# last  "));
    // Leading blanks become "&#32;&#32;" and the tab is kept. The line separator becomes a
    // backslash and a newline. The second line's "#" is escaped as "\#", its trailing blanks
    // become references, and the paragraph ends with a newline.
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
    // With no blank between the bold and italic runs, the writer must close one mark and open the
    // next without the two merging into bold italic.
    appendRun(doc, QStringLiteral("leaning"), italic); // right after the bold run, no blank between
    appendRun(doc, QStringLiteral(" "));
    appendRun(doc, QStringLiteral("gone"), struck);
    appendRun(doc, QStringLiteral(" "));
    appendRun(doc, QStringLiteral("both"), both);
    appendRun(doc, QStringLiteral(" see "));
    // The link target contains a blank and parentheses, and both must survive the link syntax.
    appendRun(doc, QStringLiteral("the site"), link, QStringLiteral("http://example.org/a b(c)"));
    newParagraph(doc);
    appendRun(doc, QStringLiteral("x"));
    appendRun(doc, QStringLiteral(" blank around "), bold); // the blanks cannot be inside the marks
    // The stars are literal text inside an italic run, so they must be escaped so that only the
    // italic is markup.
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
        // The check uses ">= QFont::Bold" because a reader may report a heavier weight than Bold.
        EXPECT_EQ(f->fontWeight() >= QFont::Bold, e.bold) << e.text;
        EXPECT_EQ(f->fontItalic(), e.italic) << e.text;
        EXPECT_EQ(f->fontStrikeOut(), e.strike) << e.text;
    }
    const auto linkFormat = formatOf(*read, QStringLiteral("the site"));
    ASSERT_TRUE(linkFormat);
    EXPECT_EQ(linkFormat->anchorHref(), QStringLiteral("http://example.org/a b(c)"));
}

// A numbered list of four with its third item a level deeper, a plain paragraph, then a bulleted list
// of two.
void fillLists(TRichViewEdit &ed)
{
    fillParagraphs(ed, {"one", "two", "inner", "three", "after", "first", "second"});
    // Paragraphs 0 to 3 become one numbered list; "after" stays plain.
    selectParagraphs(ed, 0, 3);
    rvlists::toggleNumbering(ed);
    // With the caret in "inner", changeLevel(+1) moves just that paragraph one level down.
    select(ed, paragraph(ed, 2).position(), paragraph(ed, 2).position());
    rvlists::changeLevel(ed, +1);
    // Paragraphs 5 and 6, "first" and "second", become a bulleted list.
    selectParagraphs(ed, 5, 6);
    rvlists::toggleBullets(ed);
}

TEST(MarkdownExport, ListsKeepTheirKindNestingAndNumbers)
{
    TRichViewEdit ed;
    fillLists(ed);

    // The Markdown text is kept only for failure messages.
    const QString md = QString::fromUtf8(rvformats::writeMarkdown(ed.rvDocument()));
    const auto read = readBack(ed.rvDocument());
    ASSERT_EQ(paragraphsOf(*read).join(u'|'), QStringLiteral("one|two|inner|three|after|first|second")) << md.toStdString();
    const QTextBlock three = read->findBlockByNumber(3), inner = read->findBlockByNumber(2);
    ASSERT_TRUE(three.textList() && inner.textList()) << md.toStdString();
    EXPECT_TRUE(three.textList()->format().style() == QTextListFormat::ListDecimal);
    // itemNumber counts from 0 among items at its own level: "one" is 0, "two" is 1, "three" is 2.
    EXPECT_EQ(three.textList()->itemNumber(three), 2); // "inner" is a level down and does not count
    EXPECT_GT(inner.textList()->format().indent(), three.textList()->format().indent());
    EXPECT_EQ(read->findBlockByNumber(4).textList(), nullptr);
    const QTextBlock first = read->findBlockByNumber(5);
    ASSERT_TRUE(first.textList());
    EXPECT_TRUE(first.textList()->format().style() == QTextListFormat::ListDisc);
    // Both bullets must fall in the same list object, not in two one-item lists.
    EXPECT_EQ(first.textList(), read->findBlockByNumber(6).textList());
}

TEST(MarkdownExport, TablesAndPicturesAreWritten)
{
    TRichViewEdit ed;
    QTextCursor c = ed.textCursor();
    // The cells are filled row by row using i / 2 and i % 2, so i = 3 is row 1, column 1.
    QTextTable *table = c.insertTable(2, 2);
    // "value | piped" holds a pipe that would split a Markdown table cell if written as it stands.
    const char *cells[] = {"name", "value | piped", "width", "12"};
    for (int i = 0; i < 4; ++i) {
        QTextCursor cell = table->cellAt(i / 2, i % 2).firstCursorPosition();
        cell.insertText(QLatin1String(cells[i]), ed.rvStyle().charFormat(0));
    }
    c.movePosition(QTextCursor::End);
    RVPicture picture;
    picture.data = pngBytes({3, 2}, Qt::red);
    insertPicture(c, picture);

    const QByteArray md = rvformats::writeMarkdown(ed.rvDocument());
    // The picture is embedded as a data URL holding the base64 of its exact bytes.
    EXPECT_TRUE(md.contains("![](data:image/png;base64," + picture.data.toBase64() + ")")) << md.toStdString();
    const auto read = readBack(ed.rvDocument());
    QTextTable *back = nullptr;
    // Keeps the first child frame of the root that is a table.
    for (QTextFrame *f : read->rootFrame()->childFrames())
        back = back ? back : qobject_cast<QTextTable *>(f);
    ASSERT_NE(back, nullptr) << md.toStdString();
    ASSERT_EQ(back->rows(), 2);
    ASSERT_EQ(back->columns(), 2);
    for (int i = 0; i < 4; ++i) {
        QTextCursor cell = back->cellAt(i / 2, i % 2).firstCursorPosition();
        // Selects to the end of the cell's first block, so only that block's text is compared.
        cell.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        EXPECT_EQ(cell.selectedText(), QLatin1String(cells[i]));
    }
}

namespace {

// The temporary directory and the file in it are removed when the function returns, after the
// bytes have been read. A failed save records a test failure and returns empty bytes.
QByteArray odtOf(const RVDocument &doc)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.odt"));
    QString error;
    EXPECT_TRUE(rvformats::saveOdt(doc, path, &error)) << error.toStdString();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns the text of each paragraph in the package, in order.
QStringList textsOf(const odtback::Package &odt)
{
    QStringList out;
    for (const odtback::Paragraph &p : odt.paragraphs)
        out << p.text;
    return out;
}

} // namespace

// Blanks, tabs and line breaks come back as a word processor reads them, which collapses blanks.
TEST(OdtExport, EveryParagraphsTextComesBack)
{
    const struct {
        QString written, read;
    } cases[] = {
        {QStringLiteral("one space between"), QStringLiteral("one space between")},
        {QStringLiteral("two  and   three"), QStringLiteral("two  and   three")},
        {QStringLiteral("  leading and trailing  "), QStringLiteral("  leading and trailing  ")},
        {QStringLiteral(" x "), QStringLiteral(" x ")},
        {QStringLiteral("tab\tthen \t blanks"), QStringLiteral("tab\tthen \t blanks")},
        {QStringLiteral("line") + QChar::LineSeparator + QStringLiteral(" break"), QStringLiteral("line\n break")},
        {QStringLiteral("Привет, мир! Ёлка"), QStringLiteral("Привет, мир! Ёлка")},
        {QStringLiteral("<a href=\"x\">&amp;</a>"), QStringLiteral("<a href=\"x\">&amp;</a>")},
        {QStringLiteral("bell\x07 and ") + QChar(0xFFFE) + QChar(0xD800) + QStringLiteral("x"), QStringLiteral("bell and x")},
        {QStringLiteral("emoji ") + QString::fromUtf8("\xF0\x9F\x98\x80"), QStringLiteral("emoji ") + QString::fromUtf8("\xF0\x9F\x98\x80")},
        {QString(), QString()},
    };
    RVDocument doc;
    QStringList written, read;
    for (const auto &c : cases) {
        written << c.written;
        read << c.read;
    }
    appendParagraphs(doc, written);
    const QByteArray zip = odtOf(doc);
    // On failure the raw content.xml is printed.
    EXPECT_EQ(textsOf(odtback::read(zip)), read) << zipentry::read(zip, "content.xml").value_or("").toStdString();
}

TEST(OdtExport, RunsOfOneFormatShareAnAutomaticStyleWithTheirFormatting)
{
    RVDocument doc;
    const int bold = styleLike0(doc, [](RVTextStyle &s) { s.bold = true; });
    const int red = styleLike0(doc, [](RVTextStyle &s) {
        s.color = rvColor(255, 0, 0);
        s.backColor = rvColor(255, 255, 0);
        s.fontName = QStringLiteral("DejaVu Sans");
        s.size = 14;
    });
    // A vertical shift of 50 must come out as a superscript text position.
    const int raised = styleLike0(doc, [](RVTextStyle &s) { s.vShift = 50; s.underline = true; s.strikeOut = true; });
    appendRun(doc, QStringLiteral("plain "));
    appendRun(doc, QStringLiteral("strong"), bold);
    appendRun(doc, QStringLiteral(" red"), red);
    newParagraph(doc);
    appendRun(doc, QStringLiteral("again"), bold);
    appendRun(doc, QStringLiteral("up"), raised);

    const odtback::Package odt = odtback::read(odtOf(doc));
    // styleOf gives the automatic style name of the run holding that text.
    const QString strong = odt.styleOf(QStringLiteral("strong"));
    // "again" is in another paragraph but has the same bold style, so it must share the same
    // automatic style.
    EXPECT_EQ(odt.styleOf(QStringLiteral("again")), strong);
    EXPECT_EQ(odt.property(strong, "fo:font-weight"), "bold");
    // The plain run has no font-weight property at all.
    EXPECT_EQ(odt.property(odt.styleOf(QStringLiteral("plain")), "fo:font-weight"), "");
    const QString redStyle = odt.styleOf(QStringLiteral("red"));
    // Colours are written as lowercase hexadecimal.
    EXPECT_EQ(odt.property(redStyle, "fo:color"), "#ff0000");
    EXPECT_EQ(odt.property(redStyle, "fo:background-color"), "#ffff00");
    EXPECT_EQ(odt.property(redStyle, "fo:font-size"), "14pt");
    // The family name is quoted because it contains a blank.
    EXPECT_EQ(odt.property(redStyle, "fo:font-family"), "'DejaVu Sans'");
    const QString up = odt.styleOf(QStringLiteral("up"));
    EXPECT_TRUE(odt.property(up, "style:text-position").startsWith(u"super"));
    EXPECT_EQ(odt.property(up, "style:text-underline-style"), "solid");
    EXPECT_EQ(odt.property(up, "style:text-line-through-style"), "solid");
}

TEST(OdtExport, ParagraphFormattingAndHorizontalLines)
{
    RVDocument doc;
    // The style is a copy of paragraph style 0 with four changes; addParaStyleIfNeeded returns the
    // index to use for it.
    RVParaStyle centred = doc.style().ParaStyles[0];
    centred.alignment = RVAlignment::Center;
    centred.leftIndent = 24;
    centred.spaceAfter = 8;
    centred.lineSpacing = 150;
    const int centredNo = doc.style().addParaStyleIfNeeded(centred);
    appendRun(doc, QStringLiteral("left"));
    {
        QTextCursor c(doc.textDocument());
        c.movePosition(QTextCursor::End);
        // Starts a new block in the centred style, using text style 0 for its characters.
        c.insertBlock(doc.style().blockFormat(centredNo), doc.style().charFormat(0));
        c.insertText(QStringLiteral("centred"));
        // The horizontal line comes out as an empty paragraph of its own, as the expected texts
        // show.
        insertHorizontalLine(c, RVHorizontalLine{rvColor(0, 0, 255), 3});
        c.insertText(QStringLiteral("after the line"));
    }
    const odtback::Package odt = odtback::read(odtOf(doc));
    ASSERT_EQ(textsOf(odt), QStringList({"left", "centred", "", "after the line"}));
    const QString style = odt.paragraphs[1].style;
    EXPECT_EQ(odt.property(style, "fo:text-align"), "center");
    // Lengths are scaled by 3/4 into points: left indent 24 becomes 18pt, and space after 8
    // becomes 6pt.
    EXPECT_EQ(odt.property(style, "fo:margin-left"), "18pt");
    EXPECT_EQ(odt.property(style, "fo:margin-bottom"), "6pt");
    EXPECT_EQ(odt.property(style, "fo:line-height"), "150%");
    // The first paragraph keeps the default alignment, written as "start".
    EXPECT_EQ(odt.property(odt.paragraphs[0].style, "fo:text-align"), "start");
    // The line's width of 3 becomes 2.25pt by the same 3/4 scale, and its blue is written as
    // #0000ff.
    EXPECT_EQ(odt.property(odt.paragraphs[2].style, "fo:border-bottom"), "2.25pt solid #0000ff");
    // Only the line's own paragraph carries the border.
    EXPECT_EQ(odt.property(odt.paragraphs[3].style, "fo:border-bottom"), "");
}

TEST(OdtExport, ListsNestAndKeepTheirKind)
{
    TRichViewEdit ed;
    fillLists(ed);

    const odtback::Package odt = odtback::read(odtOf(ed.rvDocument()));
    ASSERT_EQ(textsOf(odt), QStringList({"one", "two", "inner", "three", "after", "first", "second"}));
    // Depth 0 means outside any list: only "after" has it, and "inner" is one level deeper than
    // its neighbours.
    const int depths[] = {1, 1, 2, 1, 0, 1, 1};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(odt.paragraphs[std::size_t(i)].listDepth, depths[i]) << i;
    ASSERT_EQ(odt.listStyles.size(), 2u); // "one" to "three" in one list, the bullets in another
    // The document is saved a second time so the raw content.xml can be searched.
    const QByteArray content = zipentry::read(odtOf(ed.rvDocument()), "content.xml").value_or("");
    EXPECT_TRUE(content.contains("<text:list-style style:name=\"" + odt.listStyles[0].toUtf8() + "\"><text:list-level-style-number"));
    // The bullet list style must name U+2022 as its bullet character.
    EXPECT_TRUE(content.contains("<text:list-style style:name=\"" + odt.listStyles[1].toUtf8() + "\"><text:list-level-style-bullet text:level=\"1\" text:bullet-char=\"\u2022\""));
}

TEST(OdtExport, TablesWithMergedCells)
{
    TRichViewEdit ed;
    QTextCursor c = ed.textCursor();
    QTextTable *table = c.insertTable(3, 3);
    for (int i = 0; i < 9; ++i)
        table->cellAt(i / 3, i % 3).firstCursorPosition().insertText(QString::number(i), ed.rvStyle().charFormat(0));
    // Row 0, columns 0 and 1 are merged.
    table->mergeCells(0, 0, 1, 2); // 0 and 1 side by side
    // Column 2, rows 1 and 2 are merged.
    table->mergeCells(1, 2, 2, 1); // 5 above 8

    const odtback::Package odt = odtback::read(odtOf(ed.rvDocument()));
    ASSERT_EQ(odt.tables.size(), 1u);
    const auto &rows = odt.tables[0];
    ASSERT_EQ(rows.size(), 3u);
    for (const auto &row : rows)
        ASSERT_EQ(row.size(), 3u); // a covered cell stands in every place a span covers
    EXPECT_EQ(rows[0][0].columnSpan, 2);
    EXPECT_TRUE(rows[0][1].covered);
    EXPECT_EQ(rows[1][2].rowSpan, 2);
    EXPECT_TRUE(rows[2][2].covered);
    // Merging keeps both cells' blocks; they are joined with newlines to match how the reader
    // returns a cell's text.
    QStringList merged; // what merging made of the two cells' text
    for (auto it = table->cellAt(0, 0).begin(); !it.atEnd(); ++it)
        merged << it.currentBlock().text();
    EXPECT_EQ(rows[0][0].text, merged.join(u'\n'));
    EXPECT_TRUE(rows[0][0].text.contains(u'0') && rows[0][0].text.contains(u'1'));
    // Cell 7 was in neither merge and keeps its text.
    EXPECT_EQ(rows[2][1].text, QStringLiteral("7"));
}

TEST(OdtExport, PicturesKeepTheirBytesAndShownSize)
{
    RVDocument doc;
    appendRun(doc, QStringLiteral("see "));
    RVPicture shown;
    shown.data = pngBytes({8, 4}, Qt::red);
    // The picture is 8 by 4 pixels shown at 40 by 20, so by the 3/4 scale it is written as 30pt by
    // 15pt.
    shown.size = QSize(40, 20); // shown larger than its pixels
    RVPicture own;
    own.kind = RVPictureKind::Jpeg;
    QImage blue(6, 6, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    // A 6 by 6 JPEG with no shown size uses its pixel size, written as 4.5pt square.
    own.data = imageBytes(blue, "JPEG");
    QTextCursor c(doc.textDocument());
    c.movePosition(QTextCursor::End);
    insertPicture(c, shown);
    insertPicture(c, own);
    // The same bytes are stored once, so the first and third picture refer to the same archive
    // entry.
    insertPicture(c, shown); // the same bytes again: one file

    const QByteArray zip = odtOf(doc);
    const odtback::Package odt = odtback::read(zip);
    // Three picture references in the content, even though only two files are stored.
    ASSERT_EQ(odt.images.size(), 3u);
    EXPECT_EQ(odt.images[0], odt.images[2]);
    EXPECT_EQ(zipentry::read(zip, odt.images[0].toUtf8()), shown.data);
    EXPECT_EQ(zipentry::read(zip, odt.images[1].toUtf8()), own.data);
    EXPECT_TRUE(odt.images[1].endsWith(u".jpg"));
    const QByteArray content = zipentry::read(zip, "content.xml").value_or("");
    EXPECT_TRUE(content.contains("svg:width=\"30pt\" svg:height=\"15pt\"")) << content.toStdString();
    EXPECT_TRUE(content.contains("svg:width=\"4.5pt\" svg:height=\"4.5pt\"")) << content.toStdString();
    const QByteArray manifest = zipentry::read(zip, "META-INF/manifest.xml").value_or("");
    // The JPEG entry must be listed in the manifest with its media type.
    EXPECT_TRUE(manifest.contains("manifest:full-path=\"" + odt.images[1].toUtf8() + "\" manifest:media-type=\"image/jpeg\""));
}

TEST(OdtExport, LinksLeadWhereTheirTagsSay)
{
    RVDocument doc;
    appendRun(doc, QStringLiteral("Привет & hello "));
    // The ampersand and quotes in the tag must be escaped in XML and come back exactly.
    appendRun(doc, QStringLiteral("the site"), rvlinks::hyperlinkStyleFor(doc.style(), 0), QStringLiteral("http://example.org/?a=1&b=\"2\""));
    appendRun(doc, QStringLiteral(" and "));
    appendRun(doc, QStringLiteral("mail"), rvlinks::hyperlinkStyleFor(doc.style(), 0), QStringLiteral("mailto:x@example.org"));
    const odtback::Package odt = odtback::read(odtOf(doc));
    EXPECT_EQ(textsOf(odt), QStringList{QStringLiteral("Привет & hello the site and mail")});
    EXPECT_EQ(odt.links.value(QStringLiteral("the site")), QStringLiteral("http://example.org/?a=1&b=\"2\""));
    EXPECT_EQ(odt.links.value(QStringLiteral("mail")), QStringLiteral("mailto:x@example.org"));
    // Only the two linked runs carry links.
    EXPECT_EQ(odt.links.size(), 2);
}

// What programs that tell files by their first bytes look for, and an archive every entry of which
// unpacks to what its checksum says.
TEST(OdtExport, AnArchiveWithTheMediaTypeFirstAndEveryChecksumRight)
{
    RVDocument doc;
    appendParagraphs(doc, {QStringLiteral("text"), QStringLiteral("more")});
    QTextCursor c(doc.textDocument());
    c.movePosition(QTextCursor::End);
    RVPicture picture;
    picture.data = pngBytes({3, 3}, Qt::green);
    insertPicture(c, picture);

    const QByteArray zip = odtOf(doc);
    // A ZIP local header is 30 bytes, and the entry name follows it. "mimetype" is 8 bytes and the
    // media type 39, so 47 bytes hold both, which also means the entry has no extra field.
    EXPECT_EQ(zip.mid(30, 47), QByteArray("mimetypeapplication/vnd.oasis.opendocument.text"));
    const std::vector<zipentry::Entry> entries = zipentry::list(zip);
    ASSERT_GE(entries.size(), 5u);
    EXPECT_EQ(entries[0].name, "mimetype");
    // Method 0 means the entry is stored uncompressed.
    EXPECT_EQ(entries[0].method, 0u);
    // The mimetype entry's local header must start at offset 0, making it the first bytes of the
    // file.
    EXPECT_EQ(entries[0].localHeader, 0);
    QList<QByteArray> names;
    for (const zipentry::Entry &e : entries) {
        names << e.name;
        const std::optional<QByteArray> bytes = zipentry::read(zip, e.name);
        ASSERT_TRUE(bytes) << e.name.toStdString();
        // The zlib crc32 of each unpacked entry must match the checksum recorded for it.
        EXPECT_EQ(crc32(0, reinterpret_cast<const Bytef *>(bytes->constData()), uInt(bytes->size())), e.crc)
            << e.name.toStdString();
    }
    for (const char *name : {"META-INF/manifest.xml", "content.xml", "styles.xml"})
        EXPECT_TRUE(names.contains(name)) << name;
    const QByteArray styles = zipentry::read(zip, "styles.xml").value_or("");
    EXPECT_TRUE(styles.contains("fo:page-width=\"595.3pt\"")) << styles.toStdString(); // A4
    // Reading styles.xml to its end finds any error in its XML.
    QXmlStreamReader check(styles);
    while (!check.atEnd())
        check.readNext();
    EXPECT_FALSE(check.hasError()) << check.errorString().toStdString();
}

// Markers that show the numbers of the levels above ("2.a.") and levels without a marker, as word
// processors read them from ODF.
TEST(OdtExport, ListLevelsShowTheLevelsAboveOrNoMarker)
{
    // Loads an RTF fixture from the test data into a document, saves it as ODF and returns
    // content.xml, or empty bytes if it is missing.
    const auto contentOf = [](const char *fixture) {
        RVDocument doc;
        QString error;
        EXPECT_TRUE(rvformats::loadRtf(doc, QStringLiteral(TAVLEN_TEST_DATA "/rtf/constructs/") + QLatin1String(fixture), 0,
                                       0, &error))
            << error.toStdString();
        return zipentry::read(odtOf(doc), "content.xml").value_or("");
    };
    const QByteArray outline = contentOf("list-multilevel-number.rtf");
    EXPECT_TRUE(outline.contains("text:level=\"2\" style:num-format=\"a\" style:num-prefix=\"\" style:num-suffix=\".\" "
                                 "text:display-levels=\"2\""))
        << outline.constData();
    const QByteArray none = contentOf("list-no-number.rtf");
    // A level without a marker is written with an empty num-format, not as a bullet.
    EXPECT_TRUE(none.contains("<text:list-level-style-number text:level=\"1\" style:num-format=\"\">")) << none.constData();
    EXPECT_FALSE(none.contains("text:bullet-char")) << none.constData();
}
