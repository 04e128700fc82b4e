// Web pages written from documents, read back by libxml2's HTML parser as a browser reads them:
// what the page shows, how it is styled, and that nothing in a document can add markup to it.

#include "DocumentBuilder.h"
#include "EditorFixture.h"
#include "HtmlFormat.h"
#include "HtmlParse.h"
#include "HtmlWriter.h"
#include "ImageBytes.h"
#include "RvfContent.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using rvformats::HtmlPictures;
using rvformats::writeHtml;

namespace {

// Builds a text item in the given style number; the tag is what a link style is expected to turn
// into an href.
RvfItem textItem(const QString &text, int style = 0, const QString &tag = {})
{
    RvfItem item;
    item.text = text;
    item.styleNo = style;
    item.tag = tag;
    return item;
}

// Builds a middle-aligned picture item; its size, 12 by 8 by default, is what the page's width and
// height attributes are expected to carry, not the image's own pixel size.
RvfItem pictureItem(RVPictureKind kind, const QByteArray &data, QSize size = QSize(12, 8))
{
    RvfItem item;
    item.kind = RvfItem::Picture;
    item.picture = {kind, data, size, RVPictureAlign::Middle};
    return item;
}

// Wraps the items in one paragraph of the given paragraph style.
RvfBlock paragraphOf(std::vector<RvfItem> items, int paraNo = 0)
{
    RvfBlock b;
    b.paragraph.paraNo = paraNo;
    b.paragraph.items = std::move(items);
    return b;
}

// A one-item paragraph at a list level; restart is expected to make numbering begin again at the
// level's start value.
RvfBlock listParagraph(const QString &text, int listNo, int level, bool restart = false)
{
    RvfBlock b = paragraphOf({textItem(text)});
    b.paragraph.listNo = listNo;
    b.paragraph.listLevel = level;
    b.paragraph.listRestart = restart;
    return b;
}

// Empties the document first, so that after each call it holds only the given content.
void fill(RVDocument &doc, const RvfContent &content)
{
    doc.clear();
    QTextCursor c(doc.textDocument());
    insertContent(c, doc.style(), content);
}

// The style sheet of the page.
QString styleSheet(const QByteArray &html)
{
    // Parses the whole page and returns the text of its first style element, or an empty string if
    // it has none.
    const ParsedHtml page = parseHtml(html);
    const auto styles = page.elements("style");
    return styles.empty() ? QString() : ParsedHtml::text(styles.front());
}

// The CSS rule of a class, up to its closing brace.
QString rule(const QString &css, const QString &selector)
{
    // Searching for the selector with its brace makes .rvts1 match only that class and not
    // .rvts10; the result runs to the first closing brace after it, or is empty when the selector
    // is absent.
    const qsizetype at = css.indexOf(selector + u'{');
    return at < 0 ? QString() : css.mid(at, css.indexOf(u'}', at) - at + 1);
}

} // namespace

TEST(HtmlExport, TextOfEveryKindComesBackEscapedAndNothingInTheDocumentBecomesMarkup)
{
    RVDocument doc;
    // A font name that would close the CSS string, the rule and the style element if it were
    // written raw.
    const int hostileFont = styleLike0(doc, [](RVTextStyle &s) { s.fontName = QStringLiteral("x\"}</style><script>f()</script>"); });
    const int link = styleLike0(doc, [](RVTextStyle &s) { s.jump = true; });
    // Text in this style must still come out as visible text, as the body lines below expect, and
    // not as markup.
    const int htmlCode = styleLike0(doc, [](RVTextStyle &s) { s.htmlCode = true; });
    RvfContent c;
    c.blocks.push_back(paragraphOf({textItem(QStringLiteral("<b>&amp; \"quoted\" 'single'</b>\ttab  two blanks")),
                                    textItem(QStringLiteral("Привет, мир! 中文 😀"), hostileFont)}));
    c.blocks.push_back(paragraphOf({textItem(QStringLiteral("<script>h()</script>"), htmlCode)}));
    // U+2028 splits this one item into two lines of the page.
    c.blocks.push_back(paragraphOf({textItem(QStringLiteral("first line") + QChar(0x2028) + QStringLiteral("second line"))}));
    // Of the three targets, only the https one is expected as an href, with its quote kept; the
    // other two, with a leading blank and mixed case or a tab inside the scheme, must end up as
    // plain text.
    c.blocks.push_back(paragraphOf({textItem(QStringLiteral("safe"), link, QStringLiteral("https://example.org/?a=1&b=\" onmouseover=\"x()")),
                                    textItem(QStringLiteral(" script"), link, QStringLiteral(" JavaScript:alert(1)")),
                                    textItem(QStringLiteral(" script too"), link, QStringLiteral("java\tscript:alert(2)"))}));
    // A checkpoint name that would end the anchor's attribute if written raw; it must come back
    // whole as the name.
    c.blocks.back().paragraph.items[0].checkpoint = RVCheckpoint{QStringLiteral("\"><script>c()</script>"), {}, false};
    fill(doc, c);
    doc.textDocument()->setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("</title><script>t()</script>"));

    const QByteArray html = writeHtml(doc, QStringLiteral("/tmp/page.html")).html;
    const ParsedHtml page = parseHtml(html);
    // libxml2 must parse the page without errors and find no script element anywhere, which shows
    // that none of the strings above became markup.
    EXPECT_TRUE(page.errors.isEmpty()) << page.errors.join(u'\n').toStdString();
    EXPECT_TRUE(page.elements("script").empty()) << html.toStdString();
    EXPECT_EQ(ParsedHtml::text(page.elements("title").at(0)), QStringLiteral("</title><script>t()</script>"));
    // Each paragraph's items join into one line; tabs and doubled blanks survive escaping.
    EXPECT_EQ(page.bodyLines(),
              (QStringList{"<b>&amp; \"quoted\" 'single'</b>\ttab  two blanks" + QStringLiteral("Привет, мир! 中文 😀"),
                           "<script>h()</script>", "first line", "second line", "safe script script too"}));
    // The one link that runs no script keeps its target exactly; the others are plain text.
    std::vector<QString> hrefs;
    for (xmlNode *a : page.elements("a"))
        if (const QString href = ParsedHtml::attribute(a, "href"); !href.isEmpty())
            hrefs.push_back(href);
    EXPECT_EQ(hrefs, std::vector<QString>{QStringLiteral("https://example.org/?a=1&b=\" onmouseover=\"x()")});
    // Two anchors in total: the checkpoint's name anchor first, then the one link that keeps its
    // target.
    ASSERT_EQ(page.elements("a").size(), 2u);
    EXPECT_EQ(ParsedHtml::attribute(page.elements("a")[0], "name"), QStringLiteral("\"><script>c()</script>"));
    // The font name stays inside its CSS string.
    EXPECT_TRUE(styleSheet(html).contains(QStringLiteral("font-family:\"x\\22 }\\3c /style\\3e \\3c script\\3e f()\\3c /script\\3e \"")))
        << styleSheet(html).toStdString();
}

TEST(HtmlExport, StylesAreClassesOfTheStyleSheet)
{
    RVDocument doc;
    // A bold, coloured, wavy-underlined copy of style 0; its rule must still name style 0's font,
    // Times New Roman.
    const int bold = styleLike0(doc, [](RVTextStyle &s) {
        s.bold = true;
        s.color = rvColor(0x12, 0x34, 0x56);
        s.underline = true;
        s.underlineType = RVUnderline::Wavy;
    });
    RVParaStyle centered = doc.style().ParaStyles[0];
    centered.alignment = RVAlignment::Center;
    centered.leftIndent = 30;
    centered.spaceBefore = 7;
    // A 2 pixel single border on the left and right only, with 3 pixels of padding on those sides;
    // as the rule below shows, colour 0x0000FF is written as #ff0000.
    centered.border = {RVBorderStyle::Single, 0x0000FF, 2, true, false, true, false, 3, 0, 3, 0};
    // A page break before the paragraph shows as the extra class rvpb on its div.
    centered.pageBreakBefore = true;
    const int para = doc.style().addParaStyleIfNeeded(centered);
    RvfContent c;
    c.blocks.push_back(paragraphOf({textItem(QStringLiteral("plain ")), textItem(QStringLiteral("bold"), bold)}, para));
    fill(doc, c);

    const QByteArray html = writeHtml(doc, {}).html;
    const ParsedHtml page = parseHtml(html);
    const auto spans = page.elements("span");
    ASSERT_EQ(spans.size(), 2u);
    // Spans carry rvts plus the text style number, and divs carry rvps plus the paragraph style
    // number.
    EXPECT_EQ(ParsedHtml::attribute(spans[1], "class"), QStringLiteral("rvts%1").arg(bold));
    EXPECT_EQ(ParsedHtml::attribute(page.elements("div").at(0), "class"), QStringLiteral("rvps%1 rvpb").arg(para));
    const QString css = styleSheet(html);
    const QString boldRule = rule(css, QStringLiteral(".rvts%1").arg(bold));
    for (const char *property : {"font-weight:bold;", "color:#123456;", "text-decoration-line: underline;",
                                 "text-decoration-style:wavy;", "font-family:\"Times New Roman\";"})
        EXPECT_TRUE(boldRule.contains(QLatin1String(property))) << property << " in " << boldRule.toStdString();
    // The border reaches out of the text's box into the left indent: the text stays where it was.
    const QString paraRule = rule(css, QStringLiteral(".rvps%1").arg(para));
    // Margins are derived: the left 25 is the 30 indent less the 2 pixel border and the 3 pixel
    // padding, the right -5 is 0 less the same two, and the top 7 is spaceBefore.
    for (const char *property : {"text-align:center;", "border-left:2px solid #ff0000;", "padding-left:3px;",
                                 "border-top:none;", "margin:7px -5px 0px 25px;", "page-break-before:always;"})
        EXPECT_TRUE(paraRule.contains(QLatin1String(property))) << property << " in " << paraRule.toStdString();
    // Only the styles used are written.
    EXPECT_FALSE(rule(css, QStringLiteral(".rvts0")).isEmpty());
    EXPECT_TRUE(rule(css, QStringLiteral(".rvts1")).isEmpty());
    EXPECT_TRUE(rule(css, QStringLiteral(".rvps0")).isEmpty());
}

TEST(HtmlExport, ListsNestAndGoOnNumberingAcrossOtherParagraphs)
{
    RVDocument doc;
    RVListStyle numbers;
    RVListLevel decimal;
    decimal.kind = RVListKind::Decimal;
    decimal.startFrom = 5;
    RVListLevel roman = decimal;
    roman.kind = RVListKind::LowerRoman;
    roman.startFrom = 1;
    roman.prefix = QStringLiteral("(");
    roman.suffix = QStringLiteral(")");
    numbers.levels = {decimal, roman};
    const int list = doc.style().addListStyleIfNeeded(numbers);
    RvfContent c;
    // Level 0 counts in decimal from 5, and level 1 in roman numerals with brackets; the unlisted
    // paragraph breaks the list before "seven", and the last item restarts the numbering.
    c.blocks = {listParagraph(QStringLiteral("five"), list, 0),     listParagraph(QStringLiteral("i"), list, 1),
                listParagraph(QStringLiteral("ii"), list, 1),       listParagraph(QStringLiteral("six"), list, 0),
                paragraphOf({textItem(QStringLiteral("between"))}), listParagraph(QStringLiteral("seven"), list, 0),
                listParagraph(QStringLiteral("five again"), list, 0, true)};
    fill(doc, c);

    const QByteArray html = writeHtml(doc, {}).html;
    const ParsedHtml page = parseHtml(html);
    EXPECT_TRUE(page.errors.isEmpty()) << page.errors.join(u'\n').toStdString();
    const auto lists = page.elements("ol");
    // Four ol elements: the outer list, the nested level 1 list, the list resumed after the break,
    // and the restarted one.
    ASSERT_EQ(lists.size(), 4u) << html.toStdString();
    const auto items = [](xmlNode *list) {
        QStringList out;
        // Each child of the list is taken as an li, and its text is read from its children.
        for (xmlNode *li = list->children; li; li = li->next)
            out << ParsedHtml::text(li->children);
        return out;
    };
    EXPECT_EQ(ParsedHtml::attribute(lists[0], "start"), QStringLiteral("5"));
    EXPECT_EQ(items(lists[0]), (QStringList{"five", "six"}));
    EXPECT_EQ(lists[1]->parent->parent, lists[0]) << "the second level inside an item of the first";
    EXPECT_EQ(items(lists[1]), (QStringList{"i", "ii"}));
    EXPECT_EQ(ParsedHtml::attribute(lists[2], "start"), QStringLiteral("7")) << "numbering goes on after the break";
    EXPECT_EQ(ParsedHtml::attribute(lists[3], "start"), QStringLiteral("5")) << "a restart starts afresh";
    const QString css = styleSheet(html);
    // The marker rule puts the level's prefix and suffix around the counter, followed by a space.
    EXPECT_TRUE(css.contains(QStringLiteral(".rvl%1-1>li::marker{content:\"(\" counter(list-item,lower-roman) \") \";}").arg(list)))
        << css.toStdString();
}

TEST(HtmlExport, TablesKeepTheirSpansBordersAndShading)
{
    RVDocument doc;
    auto table = std::make_shared<RvfTable>();
    table->rows = 2;
    table->columns = 2;
    table->border = 2;
    // Colours here are written with the low byte first: 0x0000FF must appear as #ff0000, 0x00FFFF
    // as #ffff00 and 0x00FF00 as #00ff00.
    table->borderColor = 0x0000FF;
    RvfCell wide;
    wide.columnSpan = 2;
    wide.background = 0x00FFFF;
    wide.blocks = {paragraphOf({textItem(QStringLiteral("wide"))})};
    RvfCell left, right;
    // left and right are placed in row 1, with right in column 1; wide, with neither set, is
    // expected as the first cell.
    left.row = right.row = 1;
    right.column = 1;
    // Only the right cell has a border of its own, 3 pixels green at the bottom, and its other
    // sides are then expected as none.
    right.bottom = {3, 0x00FF00};
    left.blocks = {paragraphOf({textItem(QStringLiteral("left"))})};
    right.blocks = {paragraphOf({textItem(QStringLiteral("right"))})};
    table->cells = {wide, left, right};
    RvfContent c;
    c.blocks.push_back(paragraphOf({textItem(QStringLiteral("before"))}));
    RvfBlock t;
    t.table = table;
    c.blocks.push_back(t);
    fill(doc, c);

    const QByteArray html = writeHtml(doc, {}).html;
    const ParsedHtml page = parseHtml(html);
    EXPECT_TRUE(page.errors.isEmpty()) << page.errors.join(u'\n').toStdString();
    // The table's text follows the preceding paragraph, one line per cell.
    EXPECT_EQ(page.bodyLines(), (QStringList{"before", "wide", "left", "right"}));
    const auto cells = page.elements("td");
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(ParsedHtml::attribute(cells[0], "colspan"), QStringLiteral("2"));
    EXPECT_TRUE(ParsedHtml::attribute(cells[0], "style").contains(QLatin1String("background-color:#ffff00;")));
    EXPECT_TRUE(ParsedHtml::attribute(cells[1], "style").contains(QLatin1String("border-left:1px solid #ff0000;")))
        << "a cell without borders of its own is ruled as the table is";
    const QString own = ParsedHtml::attribute(cells[2], "style");
    EXPECT_TRUE(own.contains(QLatin1String("border-bottom:3px solid #00ff00;")) && own.contains(QLatin1String("border-left:none;")))
        << own.toStdString();
    EXPECT_TRUE(ParsedHtml::attribute(page.elements("table").at(0), "style").contains(QLatin1String("border:2px solid #ff0000;")));
}

TEST(HtmlExport, PicturesAreInsideThePageOrFilesBesideIt)
{
    QTemporaryDir dir;
    // The image is 3 by 2, but the items claim 12 by 8, and the img attributes must follow the
    // items.
    const QByteArray png = pngBytes(QSize(3, 2), Qt::red);
    RVDocument doc;
    RvfContent c;
    c.blocks.push_back(paragraphOf({pictureItem(RVPictureKind::Png, png), pictureItem(RVPictureKind::Png, png),
                                    pictureItem(RVPictureKind::Wmf, QByteArray("not drawable"), QSize(20, 10))}));
    fill(doc, c);

    const ParsedHtml inlinePage = parseHtml(writeHtml(doc, {}).html);
    const auto images = inlinePage.elements("img");
    ASSERT_EQ(images.size(), 3u);
    // The inline page embeds each picture's own bytes as a base64 data URI.
    EXPECT_EQ(ParsedHtml::attribute(images[0], "src"), "data:image/png;base64," + QString::fromLatin1(png.toBase64()));
    EXPECT_EQ(ParsedHtml::attribute(images[0], "width"), QStringLiteral("12"));
    EXPECT_EQ(ParsedHtml::attribute(images[0], "style"), QStringLiteral("vertical-align:middle"));
    // A metafile, which no browser draws, is the editor's placeholder at its size.
    EXPECT_TRUE(ParsedHtml::attribute(images[2], "src").startsWith(QLatin1String("data:image/png;base64,")));
    EXPECT_EQ(ParsedHtml::attribute(images[2], "height"), QStringLiteral("10"));

    const QString path = dir.filePath(QStringLiteral("my page.html"));
    QString error;
    // Saving with picture files writes the page plus a folder beside it, named after the page with
    // _files added.
    ASSERT_TRUE(rvformats::saveHtmlWithPictureFiles(doc, path, &error)) << error.toStdString();
    QFile page(path);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const ParsedHtml filedPage = parseHtml(page.readAll());
    const auto filed = filedPage.elements("img");
    ASSERT_EQ(filed.size(), 3u);
    // The space in the folder name is percent-encoded in src; the two equal PNGs share image1.png
    // and the metafile's placeholder becomes image2.png, two files in all.
    EXPECT_EQ(ParsedHtml::attribute(filed[0], "src"), QStringLiteral("my%20page_files/image1.png"));
    EXPECT_EQ(ParsedHtml::attribute(filed[1], "src"), QStringLiteral("my%20page_files/image1.png")) << "one file for one picture";
    EXPECT_EQ(ParsedHtml::attribute(filed[2], "src"), QStringLiteral("my%20page_files/image2.png"));
    QFile picture(dir.filePath(QStringLiteral("my page_files/image1.png")));
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    EXPECT_EQ(picture.readAll(), png);
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("my page_files"))).entryList(QDir::Files).size(), 2);
}

TEST(HtmlExport, CheckpointsAreAnchorsOnceEachAndControlsAreTheHooks)
{
    RVDocument doc;
    RvfItem control;
    control.kind = RvfItem::Control;
    control.control = {QStringLiteral("TButton"), QStringLiteral("OK"), {}};
    RvfContent c;
    c.blocks.push_back(paragraphOf({textItem(QStringLiteral("a")), control, textItem(QStringLiteral("b"))}));
    c.blocks[0].paragraph.items[0].checkpoint = RVCheckpoint{QStringLiteral("top"), {}, false};
    // Both items carry a checkpoint named top, yet only one anchor for it may be written.
    c.blocks[0].paragraph.items[2].checkpoint = RVCheckpoint{QStringLiteral("top"), {}, false};
    fill(doc, c);
    // A checkpoint at the document's end is expected as an anchor after the last div, just before
    // the body closes.
    setEndCheckpoint(*doc.textDocument(), RVCheckpoint{QStringLiteral("end"), {}, false});

    EXPECT_EQ(writeHtml(doc, {}).html.count("<a name=\"top\"></a>"), 1);
    EXPECT_TRUE(writeHtml(doc, {}).html.contains("<span class=\"rvts0\">b</span></div><a name=\"end\"></a></body>"));
    // Without the hook a control leaves nothing; with it, what the hook makes, as it stands.
    EXPECT_TRUE(writeHtml(doc, {}).html.contains("<span class=\"rvts0\">a</span><span class=\"rvts0\">b</span>"));
    std::vector<RVSaveFormat> asked;
    // The hook receives the page path, the control's format and HTML as the format; whatever it
    // puts in out goes into the page as written, here one italic element.
    doc.OnSaveComponentToFile = [&](const QString &path, const QTextFormat &saveMe, RVSaveFormat format, QString &out) {
        EXPECT_EQ(path, QStringLiteral("/x/page.html"));
        EXPECT_EQ(controlOf(saveMe), control.control);
        asked.push_back(format);
        out = QStringLiteral("<i>made by the hook</i>");
    };
    EXPECT_TRUE(writeHtml(doc, QStringLiteral("/x/page.html")).html.contains("a</span><i>made by the hook</i><span"));
    // The hook is called once, for the single control.
    EXPECT_EQ(asked, std::vector<RVSaveFormat>{RVSaveFormat::HTML});
}

TEST(HtmlExport, ACopiedSelectionGoesToTheClipboardAsThisPage)
{
    TRichViewEdit ed;
    fillParagraphs(ed, {"first <paragraph>", "second"});
    ed.rvDocument().OnSaveComponentToFile = [](const QString &, const QTextFormat &, RVSaveFormat format, QString &out) {
        out = format == RVSaveFormat::HTML ? QStringLiteral("<b>control</b>") : QString();
    };
    QTextCursor at = ed.textCursor();
    at.setPosition(6);
    // The control goes at position 6, between "first " and "<paragraph>"; the hook returns markup
    // only when asked for HTML.
    insertControl(at, RVControl{QStringLiteral("TButton"), {}, {}});
    // Positions 0 to 14 cover "first ", the control at 6 and the seven characters "<paragr", which
    // gives the single body line below: the hook's b element, and the angle bracket kept as text.
    select(ed, 0, 14);
    ed.copy();
    const QMimeData *data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const ParsedHtml page = parseHtml(data->html().toUtf8());
    EXPECT_EQ(page.bodyLines(), (QStringList{"first control<paragr"}));
    EXPECT_EQ(page.elements("b").size(), 1u) << data->html().toStdString();
}
