// HTML pasted as formatted text: every run and paragraph in a style of the sheet and nothing else,
// styles reused or made once, links, lists and tables as the document's own, hostile HTML bounded.

#include "EditorFixture.h"
#include "HtmlImport.h"
#include "HtmlScreening.h"
#include "ListView.h"
#include "RvfContent.h"
#include "RvfDocumentIO.h"

#include <QMimeData>
#include <QTemporaryDir>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

// Pastes the HTML through the same path as a clipboard paste, forcing the HTML format. The return
// value is the editor's own verdict. When the paste is refused, `error` (if given) receives a
// reason; the hostile-HTML test relies on it being non-empty.
bool pasteHtml(TRichViewEdit &ed, const QString &html, QString *error = nullptr)
{
    QMimeData data;
    data.setHtml(html);
    return ed.pasteAs(data, RVPasteFormat::Html, error);
}

// A text style in short: "Arial 20 b i u s o ^ v #rrggbb on #rrggbb link".
QString summary(const RVTextStyle &s)
{
    // Builds the summary as font name, size, then marks in a fixed order. For example, an
    // underlined blue Times link gives "Times New Roman 12 u #0000ff link", which is exactly what
    // the expected strings below spell out.
    QString out = QStringLiteral("%1 %2").arg(s.fontName).arg(s.size);
    // The sign of vShift chooses between "^" and "v". A shift of zero adds neither mark.
    for (const auto &[on, mark] : {std::pair{s.bold, "b"}, {s.italic, "i"}, {s.underline, "u"}, {s.strikeOut, "s"},
                                   {s.overline, "o"}, {s.vShift > 0, "^"}, {s.vShift < 0, "v"}})
        if (on)
            out += QLatin1Char(' ') + QLatin1String(mark);
    // A colour value of 0 is left out of the summary, so expected strings only list colours other
    // than it.
    if (s.color != 0)
        out += QLatin1Char(' ') + toQColor(s.color).name();
    // A background appears only when it differs from rvNoColor. That is why "big" reads "on
    // #ffff00" while the cell and paragraph runs show none.
    if (s.backColor != rvNoColor)
        out += QStringLiteral(" on ") + toQColor(s.backColor).name();
    if (s.jump)
        out += QStringLiteral(" link");
    return out;
}

// The style of the first text item that holds `text`.
const RVTextStyle *styleOf(const TRichViewEdit &ed, const QString &text)
{
    // Walks blocks and their fragments in document order. The match is a substring match, so the
    // first fragment containing `text` anywhere wins.
    for (QTextBlock b = ed.document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(text))
                return &ed.rvStyle().TextStyles.at(std::size_t(textStyleNo(it.fragment().charFormat())));
    // Returns nullptr when no fragment holds the text. Callers assert on this before
    // dereferencing.
    return nullptr;
}

// Every format of the document as Qt holds it, but the numbers of Qt's own objects (lists, tables),
// which differ from document to document.
std::vector<QMap<int, QVariant>> formatsOf(const QTextDocument &doc)
{
    std::vector<QMap<int, QVariant>> out;
    // Takes the format by value, so clearing the property does not touch the document's own
    // format.
    const auto add = [&out](QTextFormat f) {
        f.clearProperty(QTextFormat::ObjectIndex);
        out.push_back(f.properties());
    };
    // For each block, records its block format, its block char format and then each fragment's
    // char format. Two documents compare equal only if all of these match in the same order.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        add(b.blockFormat());
        add(b.charFormat());
        for (auto it = b.begin(); !it.atEnd(); ++it)
            add(it.fragment().charFormat());
    }
    return out;
}

// One page covering most kinds of input the import has to map to styles: heading, class rule from
// a style sheet, inline bold/sup/sub, font and background on a span, link, nested lists, a
// coloured table cell, a paragraph background, and a line break.
const char kRichPage[] = R"(<html><head><style>.green { color: #00ff00 }</style></head><body>
<h1>Head</h1>
<p style="margin-left:30px; text-align:center">Hello <b>bold</b> <span class="green">green</span> <sup>up</sup>
<sub>down</sub> <span style="font-family:Arial; font-size:20pt; background:#ffff00">big</span>
<a href="http://example.com/">link</a></p>
<ol><li>one</li><li>two<ul><li>inner</li></ul></li></ol>
<table border="1"><tr><td bgcolor="#ff0000">red cell</td><td>plain cell</td></tr></table>
<p style="background-color:#ffff00">shaded</p>
<p>last<br>line</p>
</body></html>)";

} // namespace

TEST(HtmlImport, RunsAndParagraphsTakeStylesAndNothingElse)
{
    TRichViewEdit ed;
    ed.clearDocument();
    ASSERT_TRUE(pasteHtml(ed, QString::fromUtf8(kRichPage)));

    // Expected summaries per run. "red cell" and "shaded" expect no background because the cell
    // colour and paragraph colour must land on the cell and paragraph style, not on the text.
    const struct {
        const char *text;
        const char *style;
    } runs[] = {
        {"Head", "Times New Roman 24 b"},    {"Hello", "Times New Roman 12"},
        {"bold", "Times New Roman 12 b"},    {"green", "Times New Roman 12 #00ff00"},
        {"up", "Times New Roman 12 ^"},      {"down", "Times New Roman 12 v"},
        {"big", "Arial 20 on #ffff00"},      {"link", "Times New Roman 12 u #0000ff link"},
        {"red cell", "Times New Roman 12"},  {"shaded", "Times New Roman 12"}, // the cell's, the paragraph's colour
    };
    for (const auto &r : runs) {
        const RVTextStyle *style = styleOf(ed, QString::fromUtf8(r.text));
        ASSERT_NE(style, nullptr) << r.text;
        EXPECT_EQ(summary(*style).toStdString(), r.style) << r.text;
    }
    // The paragraph's inline margin-left and text-align must end up in its paragraph style: 30 px
    // indent, centred.
    const QTextBlock hello = ed.document()->find(QStringLiteral("Hello")).block();
    const RVParaStyle &centered = ed.rvStyle().ParaStyles.at(std::size_t(paraStyleNo(hello.blockFormat())));
    EXPECT_EQ(centered.alignment, RVAlignment::Center);
    EXPECT_EQ(centered.leftIndent, 30);
    const QTextBlock shaded = ed.document()->find(QStringLiteral("shaded")).block();
    EXPECT_EQ(ed.rvStyle().ParaStyles.at(std::size_t(paraStyleNo(shaded.blockFormat()))).backColor, rvColor(255, 255, 0));
    // The link's href is carried in the run's Tag property.
    EXPECT_EQ(ed.document()->find(QStringLiteral("link")).charFormat().stringProperty(rvprop::Tag),
              QStringLiteral("http://example.com/"));

    // Saved in the native format and read back, the document is the same down to Qt's formats: no
    // formatting outside the styles came in.
    const TRVFOptions options = TRVFOptions::defaults();
    // A fresh document is read from the bytes just written, with the cursor at the start of its
    // empty text document.
    RVDocument back;
    QTextCursor end(back.textDocument());
    QString error;
    ASSERT_TRUE(readRvfBytes(back, end, writeRvfBytes(ed.rvDocument(), options), options, RvfReadMode::Load, &error))
        << error.toStdString();
    EXPECT_EQ(back.style(), ed.rvStyle());
    EXPECT_EQ(contentOf(*back.textDocument()), contentOf(*ed.document()));
    // Any Qt property that the native format cannot carry would be lost on the round trip, making
    // these lists differ.
    EXPECT_EQ(formatsOf(*back.textDocument()), formatsOf(*ed.document()));
}

TEST(HtmlImport, StylesAreTheSheetsOwnOrAddedOnce)
{
    TRichViewEdit ed;
    ed.clearDocument();
    // Counts the shipped styles so growth of the sheet can be measured.
    const std::size_t shipped = ed.rvStyle().TextStyles.size();
    // Looks exactly like the shipped "Jump Arial" link style; its hover colour HTML cannot say.
    const QString link = QStringLiteral(
        "<a href=\"http://a/\"><span style=\"font-family:Arial; font-size:10pt; color:#008000\">go</span></a>");
    ASSERT_TRUE(pasteHtml(ed, link));
    // Style 4 is expected because the pasted run matches it in every attribute HTML can express.
    // No style is added for it.
    EXPECT_EQ(textStyleNo(ed.document()->find(QStringLiteral("go")).charFormat()), 4);
    EXPECT_EQ(ed.rvStyle().TextStyles.size(), shipped);

    const QString page = QStringLiteral("<p style=\"margin-left:12px\"><i>new</i> and <u>more</u></p>");
    ASSERT_TRUE(pasteHtml(ed, page));
    const TRVStyle once = ed.rvStyle();
    // Italic and underline each need a new text style, so the sheet grows by two.
    EXPECT_EQ(once.TextStyles.size(), shipped + 2);
    ASSERT_TRUE(pasteHtml(ed, page));
    // A second identical paste must leave the whole sheet, paragraph styles included, unchanged:
    // every style is reused.
    EXPECT_EQ(ed.rvStyle(), once);
}

TEST(HtmlImport, LinksGoThroughTheDocumentsHyperlinkHook)
{
    TRichViewEdit ed;
    ed.clearDocument();
    std::vector<QString> met;
    // The hook is called once per link, in document order. Whatever it writes to styleNo and tag
    // is what the run receives.
    ed.rvDocument().OnReadHyperlink = [&](const QString &target, const QString &, RVLinkFormat format, int &styleNo,
                                          QString &tag) {
        EXPECT_EQ(format, RVLinkFormat::HTML);
        met.push_back(target);
        tag = QStringLiteral("kept:") + target;
        styleNo = 5;
    };
    ASSERT_TRUE(pasteHtml(ed, QStringLiteral("<a href=\"http://one/\">one</a> <a href=\"http://two/\">two</a>")));
    EXPECT_EQ(met, (std::vector<QString>{QStringLiteral("http://one/"), QStringLiteral("http://two/")}));
    const QTextCharFormat two = ed.document()->find(QStringLiteral("two")).charFormat();
    EXPECT_EQ(two.stringProperty(rvprop::Tag), QStringLiteral("kept:http://two/"));
    // The hook's style number overrides the one the import would have chosen.
    EXPECT_EQ(textStyleNo(two), 5);
}

TEST(HtmlImport, ListsAndTablesBecomeTheDocumentsOwn)
{
    TRichViewEdit ed;
    ed.clearDocument();
    ASSERT_TRUE(pasteHtml(ed, QStringLiteral("<ol type=\"A\"><li>one</li><li>two<ul><li>inner</li></ul></li></ol>"
                                             "<table><tr><td bgcolor=\"#ff0000\">red</td><td>plain</td></tr></table>")));
    // The outer list's type="A" and the nested ul are expected to appear as level 0 and level 1
    // entries.
    EXPECT_EQ(listView(ed).mid(0, 3), (QStringList{"one 0:A1", "two 0:A2", "inner 1:*"}));
    const RvfContent content = contentOf(*ed.document());
    // Finds the first block that carries a table. Only that block's cells are checked.
    const auto table = std::find_if(content.blocks.begin(), content.blocks.end(), [](const RvfBlock &b) { return b.table; });
    ASSERT_NE(table, content.blocks.end());
    ASSERT_EQ(table->table->cells.size(), 2u);
    EXPECT_EQ(table->table->cells[0].background, rvColor(255, 0, 0));
    // The second cell has no bgcolor and must stay uncoloured rather than inheriting its
    // neighbour's.
    EXPECT_EQ(table->table->cells[1].background, rvNoColor);
}

TEST(HtmlImport, HostileHtmlIsRefusedOrDefused)
{
    QTemporaryDir dir;
    const QString css = dir.filePath(QStringLiteral("red.css"));
    QFile file(css);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("p { color: #ff0000 }");
    file.close();
    const auto repeat = [](const char *unit, int times) { return QString::fromLatin1(unit).repeated(times); };
    const struct {
        const char *what;
        QString html;
        bool refused;
        QString text; // what is pasted when it is not refused
    } cases[] = {
        {"elements nested too deep", repeat("<div>", rvformats::kMaxHtmlNesting + 1) + "x", true, {}},
        {"paragraphs and list items inside one another", repeat("<p>x<li>y", 200), true, {}},
        {"too many list items", "<ul>" + repeat("<li>i</li>", rvformats::kMaxHtmlListItems + 1) + "</ul>", true, {}},
        {"a table of millions of cells", "<table>" + repeat("<tr><td colspan=\"20000\">a</td></tr>", 200) + "</table>",
         true, {}},
        {"tables nested too deep", repeat("<table><tr><td>", rvformats::kMaxHtmlTableNesting + 1) + "x", true, {}},
        {"too large", QString(rvformats::kMaxHtmlChars + 1, QLatin1Char('x')), true, {}},
        {"nesting within the bounds", repeat("<div>", 200) + "deep" + repeat("</div>", 200), false, "deep"},
        {"unclosed list items", "<ul>" + repeat("<li>i", 300) + "</ul>", false, repeat("i\r\n", 299) + "i"},
        {"pictures, scripts and comments", "<img src=\"file:///dev/zero\"><script>alert(1)</script>a<!-- b -->c", false,
         "ac"},
        {"a style sheet on this computer", "<style>@import url(\"" + QUrl::fromLocalFile(css).toString() + "\");</style><p>x</p>",
         false, "x"},
    };
    for (const auto &c : cases) {
        // A new editor per case, so styles and undo history from one case cannot affect the next.
        TRichViewEdit ed;
        ed.clearDocument();
        const TRVStyle sheet = ed.rvStyle();
        QString error;
        EXPECT_EQ(pasteHtml(ed, c.html, &error), !c.refused) << c.what;
        if (c.refused) {
            EXPECT_FALSE(error.isEmpty()) << c.what;
            EXPECT_EQ(ed.rvStyle(), sheet) << c.what << ": nothing added";
            // A refused paste must not even leave an undo step, so the refusal happens before
            // anything touches the document.
            EXPECT_FALSE(ed.document()->isUndoAvailable()) << c.what << ": nothing changed";
            continue;
        }
        EXPECT_EQ(ed.getText(), c.text.toStdString()) << c.what;
        EXPECT_EQ(ed.rvStyle().TextStyles.size(), sheet.TextStyles.size()) << c.what << ": no colour from outside";
    }

    // A colour of its own for every word: the sheet grows by a bounded number of styles.
    TRichViewEdit ed;
    ed.clearDocument();
    const std::size_t shipped = ed.rvStyle().TextStyles.size();
    QString colours;
    for (int i = 0; i < 4200; ++i)
        colours += QStringLiteral("<span style=\"color:#%1\">w</span>").arg(i + 1, 6, 16, QLatin1Char('0'));
    ASSERT_TRUE(pasteHtml(ed, colours));
    EXPECT_EQ(ed.getText(), std::string(4200, 'w'));
    // All 4200 words are kept, but the sheet grows by exactly kMaxHtmlAddedStyles.
    EXPECT_EQ(ed.rvStyle().TextStyles.size(), shipped + rvformats::kMaxHtmlAddedStyles);
}
