/*
 * Feeds the RTF reader either literal RTF text or fixture files, then inspects the Qt text
 * document it builds and the document's style tables. The helpers at the top walk the
 * QTextDocument block by block and fragment by fragment to find a paragraph, a run's style or link
 * tag, pictures, or the first table. The tests check results only through those helpers and the
 * public document API. Parameterized suites cover files from other word processors, eight-bit and
 * Unicode decoding, and malformed input. Single tests cover formatting, style reuse, hyperlinks,
 * tables, lists, pictures, backgrounds and page setup.
 */
#include "RVDocument.h"
#include "RVListMarkers.h"
#include "RVPicture.h"
#include "RtfDocumentDump.h"
#include "RtfFormat.h"
#include "RVTableProperties.h"

#include <QDir>
#include <QTextBlock>
#include <QTextList>
#include <QTextTable>
#include <gtest/gtest.h>
#include <optional>
#include <tuple>

namespace {

// Reads `rtf` into `doc` and returns the reader's success flag. Callers that pass no error string
// still give the reader a place to write one, through the local `e`.
bool read(RVDocument &doc, std::string_view rtf, QString *error = nullptr)
{
    // Clearing first lets one document be read more than once, as the warning test does, without
    // the second text landing after the first.
    doc.clear();
    QString e;
    return rvformats::readRtf(doc, rtf, error ? error : &e);
}

// The document's characters as they are (no-break spaces included), U+2029 between paragraphs.
QString text(const RVDocument &doc)
{
    // The hyperlink and table tests compare against this raw form, so U+FFFC object characters and
    // U+2029 separators appear in their expected strings.
    return doc.textDocument()->toRawText();
}

// The block holding `needle`, invalid when there is none.
QTextBlock blockWith(const RVDocument &doc, const QString &needle)
{
    // Returns the first match in document order. A needle that occurs in two paragraphs yields the
    // earlier one, and blocks inside table cells are visited too.
    for (QTextBlock b = doc.textDocument()->begin(); b.isValid(); b = b.next())
        if (b.text().contains(needle))
            return b;
    return {};
}

// The style of the run that starts with `needle`.
const RVTextStyle *styleOfRun(const RVDocument &doc, const QString &needle)
{
    // Runs are split wherever the format changes, so a needle that spans two differently formatted
    // runs never matches. `at` throws if the run's style number is outside TextStyles rather than
    // reading past it.
    for (QTextBlock b = doc.textDocument()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().startsWith(needle))
                return &doc.style().TextStyles.at(std::size_t(textStyleNo(it.fragment().charFormat())));
    return nullptr;
}

// Unlike styleOfRun this matches anywhere in a run, so "link" finds a run whose text merely
// contains it. An empty string comes back both for a run with no tag and for no matching run.
QString tagOfRun(const RVDocument &doc, const QString &needle)
{
    for (QTextBlock b = doc.textDocument()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(needle))
                return it.fragment().charFormat().stringProperty(rvprop::Tag);
    return {};
}

// Counts picture fragments in every block, table cells included. Each fragment whose format
// carries a picture adds one through the bool-to-int conversion of has_value.
int pictureCount(const RVDocument &doc)
{
    int n = 0;
    for (QTextBlock b = doc.textDocument()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            n += pictureOf(it.fragment().charFormat()).has_value();
    return n;
}

QTextTable *firstTable(const RVDocument &doc)
{
    for (QTextBlock b = doc.textDocument()->begin(); b.isValid(); b = b.next())
        if (auto *t = qobject_cast<QTextTable *>(QTextCursor(b).currentTable()))
            return t;
    return nullptr;
}

// Returns the cell's text from its first to its last cursor position. A cell with two paragraphs
// comes back with U+2029 between them, as selectedText gives paragraph breaks.
QString cellText(QTextTable *t, int row, int column)
{
    const QTextTableCell c = t->cellAt(row, column);
    QTextCursor cur = c.firstCursorPosition();
    cur.setPosition(c.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cur.selectedText();
}

// ---------------------------------------------------------------------------------------------

struct OtherProgramFile {
    const char *name;
    // Whether the paragraph after the page break must still start a page after reading. The test
    // compares the block's PageBreak_AlwaysBefore flag against this value.
    bool keepsPageBreak; // AbiWord drops the page break of the source document
};

class FilesFromOtherPrograms : public testing::TestWithParam<OtherProgramFile>
{
};

// Each fixture holds the same content, and every check finds its paragraph by text, so the files
// may order or split their blocks differently.
TEST_P(FilesFromOtherPrograms, KeepTextFormattingTablesListsPicturesAndLinks)
{
    RVDocument doc;
    QString error;
    ASSERT_TRUE(rvformats::loadRtf(doc, QStringLiteral(TAVLEN_TEST_DATA "/rtf/") + QLatin1String(GetParam().name), 0, 0,
                                   &error))
        << error.toStdString();

    EXPECT_TRUE(blockWith(doc, QStringLiteral("Привет, мир! Hello, world.")).isValid()) << text(doc).toStdString();
    const QTextBlock mixed = blockWith(doc, QStringLiteral("Жирный текст and italic text в одном абзаце."));
    ASSERT_TRUE(mixed.isValid());
    // Bold and italic are checked both ways on each run. This catches a reader that lets one run's
    // formatting leak into the next within the same paragraph.
    EXPECT_TRUE(styleOfRun(doc, QStringLiteral("Жирный"))->bold);
    EXPECT_FALSE(styleOfRun(doc, QStringLiteral("Жирный"))->italic);
    EXPECT_TRUE(styleOfRun(doc, QStringLiteral("italic"))->italic);
    EXPECT_FALSE(styleOfRun(doc, QStringLiteral("italic"))->bold);

    // Lists: two bulleted items, three numbered ones with their numbers.
    const QTextBlock bullet = blockWith(doc, QStringLiteral("Первый пункт"));
    ASSERT_TRUE(bullet.isValid());
    ASSERT_NE(bullet.textList(), nullptr);
    EXPECT_EQ(bullet.textList()->format().style(), QTextListFormat::ListDisc);
    // Comparing the QTextList pointers checks that the two bulleted paragraphs share one list, not
    // two one-item lists.
    EXPECT_EQ(bullet.textList(), blockWith(doc, QStringLiteral("Second item")).textList());
    const QTextBlock three = blockWith(doc, QStringLiteral("Три"));
    ASSERT_NE(three.textList(), nullptr);
    EXPECT_EQ(three.textList()->format().style(), QTextListFormat::ListDecimal);
    // "3." proves the third numbered item is counted within its list, not restarted at 1.
    EXPECT_EQ(three.textList()->itemText(three), QStringLiteral("3."));

    // The table: the first row's first cell spans two columns, the last column's lower cell two rows.
    QTextTable *t = firstTable(doc);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->rows(), 3);
    EXPECT_EQ(t->columns(), 3);
    EXPECT_EQ(cellText(t, 0, 0), QStringLiteral("Объединённая ячейка"));
    // With a column span of 2 at (0,0), column 1 of the first row is covered, so the row's next
    // text cell is at column 2.
    EXPECT_EQ(t->cellAt(0, 0).columnSpan(), 2);
    EXPECT_EQ(cellText(t, 0, 2), QStringLiteral("C1"));
    EXPECT_EQ(cellText(t, 2, 1), QStringLiteral("B3"));
    EXPECT_EQ(cellText(t, 1, 2), QStringLiteral("Вертикаль"));
    EXPECT_EQ(t->cellAt(1, 2).rowSpan(), 2);

    EXPECT_EQ(pictureCount(doc), 1);
    // The link's target is kept in the run's Tag property, and its style has jump set.
    EXPECT_EQ(tagOfRun(doc, QStringLiteral("пример ссылки")), QStringLiteral("https://example.com/page?x=1"));
    EXPECT_TRUE(styleOfRun(doc, QStringLiteral("пример ссылки"))->jump);

    const QTextBlock afterBreak = blockWith(doc, QStringLiteral("После разрыва страницы."));
    ASSERT_TRUE(afterBreak.isValid());
    EXPECT_EQ(bool(afterBreak.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore),
              GetParam().keepsPageBreak);
}

// Without a name generator, the tests are named by parameter index: 0 for the first file, 1 for
// the second.
INSTANTIATE_TEST_SUITE_P(Rtf, FilesFromOtherPrograms, testing::Values(OtherProgramFile{"libreoffice.rtf", true},
                                                                 OtherProgramFile{"abiword.rtf", false}));

// ---------------------------------------------------------------------------------------------

struct EightBitCase {
    const char *rtf;
    const char *expected; // UTF-8
};

class EightBitText : public testing::TestWithParam<EightBitCase>
{
};

// Each case compares the whole raw text, so a stray fallback character or skipped byte fails it.
TEST_P(EightBitText, DecodesByCodePageCharsetAndUnicode)
{
    RVDocument doc;
    ASSERT_TRUE(read(doc, GetParam().rtf));
    EXPECT_EQ(text(doc), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Rtf, EightBitText,
    testing::Values(
        EightBitCase{R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8\'e2\'e5\'f2})", "Привет"},
        EightBitCase{R"({\rtf1\ansi\ansicpg1252 caf\'e9 \'80})", "café €"},
        // A font's character set beats the document's code page.
        EightBitCase{R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0 Arial;}{\f1\fcharset238 Arial CE;}}\f1 \'b9\f0 \'b9})",
                     "ą¹"},
        EightBitCase{R"({\rtf1\ansi{\fonttbl{\f0\fcharset161 Arial Greek;}}\f0 \'e1\'e2})", "αβ"},
        EightBitCase{R"({\rtf1\ansi{\fonttbl{\f0\fcharset204 Arial;}}\f0 \'e0})", "а"},
        // \u with its fallback skipped: one character by default, \ucN characters, \'xx counting as one.
        EightBitCase{R"({\rtf1\ansi \u1071?\u1103\'ff!})", "Яя!"},
        EightBitCase{R"({\rtf1\ansi\uc2 \u1071??x})", "Яx"},
        EightBitCase{R"({\rtf1\ansi\uc0 \u1071 x})", "Яx"},
        EightBitCase{R"({\rtf1\ansi \u-3913?})", "\xEF\x82\xB7"}, // negative: above 32767
        // Escapes and special characters.
        EightBitCase{R"({\rtf1 a\{b\}c\\d\~e\emdash f\tab g\line h})", "a{b}c\\d\xC2\xA0" "e\xE2\x80\x94" "f\tg\xE2\x80\xA8h"},
        // Unknown optional destinations and field instructions are not text; hidden text is one object.
        EightBitCase{R"({\rtf1 a{\*\unknown skipped}{\info{\title T}}b{\v hidden}c})", "ab\xEF\xBF\xBC" "c"}));

// ---------------------------------------------------------------------------------------------

TEST(RtfReader, MapsCharacterAndParagraphFormattingToStyles)
{
    // The expected pixel values follow from 15 twips per pixel. For example \li300 gives 20,
    // \ri150 gives 10, \fi-150 gives -10, \sb120 gives 8, \sa240 gives 16, \tx1500 gives 100,
    // \brdrw30 gives 2 and \expndtw30 gives 2.
    RVDocument doc;
    ASSERT_TRUE(read(doc, R"({\rtf1\ansi{\fonttbl{\f0\fswiss\fcharset204 Arial;}}{\colortbl;\red255\green0\blue0;\red0\green0\blue255;}
\pard\qc\li300\ri150\fi-150\sb120\sa240\sl360\slmult1\keepn\tqr\tldot\tx1500\tb3000\brdrb\brdrs\brdrw30\brdrcf1\cbpat2
\f0\fs28\b\i\uldb\strike\scaps\cf1\highlight2\super\expndtw30\charscalex150 styled\par})"));
    const RVTextStyle *s = styleOfRun(doc, QStringLiteral("styled"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->fontName, "Arial");
    EXPECT_EQ(s->charset, 204);
    // \fs counts half-points, so \fs28 is size 14.
    EXPECT_EQ(s->size, 14);
    EXPECT_TRUE(s->bold && s->italic && s->underline && s->strikeOut);
    EXPECT_EQ(s->underlineType, RVUnderline::Double);
    EXPECT_EQ(s->caps, RVCaps::SmallCaps);
    // \cf1 picks the colour table's first real entry (red), because entry 0 is the empty default
    // before the first semicolon. \highlight2 and \cbpat2 pick blue.
    EXPECT_EQ(s->color, rvColor(255, 0, 0));
    EXPECT_EQ(s->backColor, rvColor(0, 0, 255));
    EXPECT_EQ(s->vShift, 50);
    EXPECT_EQ(s->charSpacing, 2);
    EXPECT_EQ(s->charScale, 150);
    // A style carrying all these attributes cannot equal any built-in one, so it was added and is
    // not marked standard.
    EXPECT_FALSE(s->standard);

    const QTextBlock b = blockWith(doc, QStringLiteral("styled"));
    const RVParaStyle &p = doc.style().ParaStyles.at(std::size_t(paraStyleNo(b.blockFormat())));
    EXPECT_EQ(p.alignment, RVAlignment::Center);
    EXPECT_EQ(p.leftIndent, 20);
    EXPECT_EQ(p.rightIndent, 10);
    EXPECT_EQ(p.firstIndent, -10);
    EXPECT_EQ(p.spaceBefore, 8);
    EXPECT_EQ(p.spaceAfter, 16);
    // With \slmult1, \sl is in 240ths of a single line, so 360 reads as 150 percent.
    EXPECT_EQ(p.lineSpacing, 150);
    EXPECT_TRUE(p.keepWithNext);
    ASSERT_EQ(p.tabs.size(), 2u);
    // The tab's alignment and leader come from \tqr and \tldot, which precede \tx1500. \tb3000 is
    // a bar tab at its own position.
    EXPECT_EQ(p.tabs[0], (RVTab{100, RVTabAlign::Right, RVTabLeader::Dots}));
    EXPECT_EQ(p.tabs[1].align, RVTabAlign::Bar);
    EXPECT_EQ(p.border.style, RVBorderStyle::Single);
    EXPECT_TRUE(p.border.bottom);
    EXPECT_FALSE(p.border.top);
    EXPECT_EQ(p.border.width, 2);
    EXPECT_EQ(p.border.color, rvColor(255, 0, 0));
    EXPECT_EQ(p.backColor, rvColor(0, 0, 255));
}

// A line spacing far beyond its range stands at the near end of it, whatever its size.
TEST(RtfReader, HugeLineSpacingStandsAtTheTopOfItsRange)
{
    // The cases pin the range at 10 to 1000 percent. \sl240 is exactly single spacing (100). \sl1
    // is far below one percent and rises to the floor of 10. 2147483647 is the largest value a
    // 32-bit int parameter holds.
    const struct {
        const char *sl;
        int percent;
    } cases[] = {{"240", 100}, {"30000000", 1000}, {"2147483647", 1000}, {"1", 10}};
    for (const auto &c : cases) {
        RVDocument doc;
        ASSERT_TRUE(read(doc, std::string("{\\rtf1\\pard\\sl") + c.sl + "\\slmult1 spaced\\par}"));
        const QTextBlock b = blockWith(doc, QStringLiteral("spaced"));
        EXPECT_EQ(doc.style().ParaStyles.at(std::size_t(paraStyleNo(b.blockFormat()))).lineSpacing, c.percent) << c.sl;
    }
}

// A font's alternative name, a group inside its entry, neither ends the entry nor takes its name.
TEST(RtfReader, AFontWithAnAlternativeKeepsItsName)
{
    // \falt's group sits before the entry's closing semicolon and \panose's group sits where no
    // semicolon follows. Neither group's content may become the font's name.
    RVDocument doc;
    ASSERT_TRUE(read(doc, R"({\rtf1\deff0{\fonttbl{\f0 Times New Roman;}{\f6\fmodern Liberation Mono{\*\falt Courier New};}
{\f7 Arial{\*\panose 020b0604020202020204}}}\pard\f6 mono \f7 sans\par})"));
    const RVTextStyle *mono = styleOfRun(doc, QStringLiteral("mono"));
    const RVTextStyle *sans = styleOfRun(doc, QStringLiteral("sans"));
    ASSERT_TRUE(mono && sans);
    EXPECT_EQ(mono->fontName, "Liberation Mono");
    EXPECT_EQ(sans->fontName, "Arial");
}

// Paragraph borders: a side named bare draws nothing; the line's kind or width makes it a border.
TEST(RtfReader, ParagraphBordersNeedALine)
{
    // The first case sets only sides and no line kind or width. Its expected style None is the
    // whole check, because the side flags are compared only when a style is set.
    const struct {
        const char *words;
        RVBorderStyle style;
        bool left, top, right, bottom;
    } cases[] = {
        {"\\brdrt\\brdrl\\brdrb\\brdrr", RVBorderStyle::None, true, true, true, true},
        {"\\brdrt\\brdrs\\brdrw15", RVBorderStyle::Single, false, true, false, false},
        {"\\brdrt\\brdrb\\brdrs", RVBorderStyle::Single, false, true, false, true},
        {"\\box\\brdrdb", RVBorderStyle::Double, true, true, true, true},
        {"\\brdrb\\brdrw30", RVBorderStyle::Single, false, false, false, true},
    };
    for (const auto &c : cases) {
        RVDocument doc;
        ASSERT_TRUE(read(doc, std::string("{\\rtf1\\pard") + c.words + " framed\\par}"));
        const QTextBlock b = blockWith(doc, QStringLiteral("framed"));
        const RVBorder &border = doc.style().ParaStyles.at(std::size_t(paraStyleNo(b.blockFormat()))).border;
        EXPECT_EQ(border.style, c.style) << c.words;
        if (c.style != RVBorderStyle::None) {
            EXPECT_EQ(std::make_tuple(border.left, border.top, border.right, border.bottom),
                      std::make_tuple(c.left, c.top, c.right, c.bottom))
                << c.words;
        }
    }
}

// A section break starts a page unless the new section says it does not, and brings no empty
// paragraph of its own.
TEST(RtfReader, SectionBreaksStartAPageAndAddNoParagraph)
{
    // \sect without \sbknone should mark the next paragraph as starting a page. Where the section
    // break stands right after \par, the expected text still has a single separator, so no empty
    // paragraph appears.
    const struct {
        const char *body;
        const char *text;
        bool breakBeforeTwo;
    } cases[] = {
        {"one\\par\\sect\\sectd two\\par", "one\u2029two", true},
        {"one\\sect two\\par", "one\u2029two", true},
        {"one\\par\\sect\\sectd\\sbknone two\\par", "one\u2029two", false},
        {"one\\par\\sect", "one", false},
    };
    for (const auto &c : cases) {
        RVDocument doc;
        ASSERT_TRUE(read(doc, std::string("{\\rtf1\\pard ") + c.body + "}"));
        EXPECT_EQ(text(doc), QString::fromUtf8(c.text)) << c.body;
        const QTextBlock two = blockWith(doc, QStringLiteral("two"));
        if (two.isValid()) {
            EXPECT_EQ(bool(two.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore), c.breakBeforeTwo)
                << c.body;
        }
    }
}

// A paragraph's own formatting wins over its style's whatever their order; the style gives the rest.
TEST(RtfReader, DirectParagraphFormattingWinsOverTheStyleInAnyOrder)
{
    // Style 45 gives left 300, before 240 and after 60 twips, which are 20, 16 and 4 pixels.
    const std::string sheet = R"({\rtf1{\stylesheet{\s45\ql\li300\sb240\sa60 Body;}})";
    const struct {
        const char *paragraph;
        RVAlignment align;
        // In the first case the direct \li1140, \fi-570 and \sa150 read as 76, -38 and 10 pixels,
        // while \sb comes from the style as 16. The \s45 after them must not overwrite them.
        int left, first, before, after; // pixels
        std::size_t tabs;
    } cases[] = {
        {R"(\pard\plain\qr\fi-570\li1140\sa150\tqr\tldot\tx3000\s45 text\par)", RVAlignment::Right, 76, -38, 16, 10, 1},
        {R"(\pard\plain\s45\qc text\par)", RVAlignment::Center, 20, 0, 16, 4, 0},
        {R"(\pard\plain\qr\s45 {\s45 te}xt\par)", RVAlignment::Right, 20, 0, 16, 4, 0},
        {R"(\pard\plain\s45 text\par)", RVAlignment::Left, 20, 0, 16, 4, 0},
    };
    for (const auto &c : cases) {
        RVDocument doc;
        ASSERT_TRUE(read(doc, sheet + c.paragraph + "}"));
        const QTextBlock b = blockWith(doc, QStringLiteral("text"));
        ASSERT_TRUE(b.isValid()) << c.paragraph;
        const RVParaStyle &p = doc.style().ParaStyles.at(std::size_t(paraStyleNo(b.blockFormat())));
        EXPECT_EQ(p.alignment, c.align) << c.paragraph;
        EXPECT_EQ(std::make_tuple(p.leftIndent, p.firstIndent, p.spaceBefore, p.spaceAfter, p.tabs.size()),
                  std::make_tuple(c.left, c.first, c.before, c.after, c.tabs))
            << c.paragraph;
    }
}

TEST(RtfReader, ReusesEqualStylesAndAddsOnlyNewOnes)
{
    // The count is taken from a fresh document before reading, so the comparison below measures
    // only the styles the reader added.
    RVDocument doc;
    const std::size_t before = doc.style().TextStyles.size();
    // Times New Roman 12 in the default character set is style 0 "Normal".
    ASSERT_TRUE(read(doc, R"({\rtf1{\fonttbl{\f0\fcharset1 Times New Roman;}}\f0\fs24 plain \b bold\b0  plain again\par})"));
    EXPECT_EQ(textStyleNo(QTextCursor(doc.textDocument()->begin()).charFormat()), 0);
    EXPECT_EQ(doc.style().TextStyles.size(), before + 1);
}

TEST(RtfReader, ReadsHyperlinksThroughTheHook)
{
    RVDocument doc;
    QStringList seen;
    // The hook can replace both the run's style number and its tag. Here it upper-cases the target
    // and forces style 4, which the checks below look for.
    doc.OnReadHyperlink = [&](const QString &target, const QString &, RVLinkFormat format, int &styleNo, QString &tag) {
        EXPECT_EQ(format, RVLinkFormat::RTF);
        seen << target;
        tag = target.toUpper();
        styleNo = 4;
    };
    // The first field's instruction is itself grouped and carries a \o tooltip. The second is
    // written bare, with a \l local link.
    ASSERT_TRUE(read(doc, R"({\rtf1{\field{\*\fldinst{HYPERLINK "http://a.b/c" \o "tip"}}{\fldrslt{\ul link}}} tail{\field{\*\fldinst HYPERLINK \\l "anchor"}{\fldrslt x}}})"));
    // A \l target reaches the hook with "#" in front of the anchor name.
    EXPECT_EQ(seen, (QStringList{"http://a.b/c", "#anchor"}));
    EXPECT_EQ(tagOfRun(doc, QStringLiteral("link")), QStringLiteral("HTTP://A.B/C"));
    EXPECT_EQ(styleOfRun(doc, QStringLiteral("link")), &doc.style().TextStyles[4]);
    // Text after a field's closing group must not inherit the link's tag.
    EXPECT_EQ(tagOfRun(doc, QStringLiteral("tail")), QString());
}

TEST(RtfReader, ReadsNestedTablesAndRowsOfDifferentShapes)
{
    RVDocument doc;
    // The inner table's cells end with \nestcell and its row with \nestrow inside \nesttableprops.
    // The {\nonesttables\par} group is the alternative for readers without nesting and must add no
    // paragraph.
    ASSERT_TRUE(read(doc, R"({\rtf1
\trowd\cellx2000\cellx4000
\pard\intbl outer A\cell
\pard\intbl\itap1 before\par
\pard\intbl\itap2 inner 1\nestcell inner 2\nestcell
{\*\nesttableprops\trowd\cellx1000\cellx2000\nestrow}{\nonesttables\par}
\pard\intbl\itap1 after\cell
\row
\trowd\cellx4000
\pard\intbl wide\cell\row
\pard tail\par})"));
    QTextTable *outer = firstTable(doc);
    ASSERT_NE(outer, nullptr);
    // The second row's single cellx4000 covers both of the first row's columns, so the grid stays
    // 2 by 2 with that cell spanning 2.
    EXPECT_EQ(outer->rows(), 2);
    EXPECT_EQ(outer->columns(), 2);
    EXPECT_EQ(cellText(outer, 0, 0), QStringLiteral("outer A"));
    EXPECT_EQ(outer->cellAt(1, 0).columnSpan(), 2);
    EXPECT_EQ(cellText(outer, 1, 0), QStringLiteral("wide"));
    // The nested table is not reachable through firstTable, so the document dump is searched for
    // its 1x2 shape and its second cell's text.
    const QString dump = dumpDocument(doc);
    EXPECT_TRUE(dump.contains(QStringLiteral("    table 1x2"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(QStringLiteral("'inner 2'"))) << dump.toStdString();
    EXPECT_TRUE(blockWith(doc, QStringLiteral("tail")).isValid());
}

// Horizontal merges are spans, never columns of their own: not where the merged cells' edges differ
// by a few twips from the next row's, and not in the middle of a row.
TEST(RtfReader, HorizontalMergesAreSpans)
{
    // Case one: the merged pair ends at 4010 while the next row's edge is 4000, and the 10-twip
    // gap must not create a column. Case two merges the middle two of four cells. Case three has
    // no merge flags, only a 5-twip cell, which is expected to fold into its neighbour, so both
    // texts land in one cell.
    const struct {
        const char *rtf;
        int columns;
        int mergedColumn, mergedSpan; // of the merged cell in the first row
        const char *mergedText;
    } cases[] = {
        {R"({\rtf1\trowd\clmgf\cellx4000\clmrg\cellx4010\cellx6000\pard\intbl merged\cell\cell c\cell\row
\trowd\cellx4000\cellx6000\pard\intbl a\cell c\cell\row})",
         2, 0, 1, "merged"},
        {R"({\rtf1\trowd\cellx2000\clmgf\cellx4000\clmrg\cellx6000\cellx8000\pard\intbl a\cell bc\cell\cell d\cell\row
\trowd\cellx2000\cellx4000\cellx6000\cellx8000\pard\intbl 1\cell 2\cell 3\cell 4\cell\row})",
         4, 1, 2, "bc"},
        {R"({\rtf1\trowd\cellx3000\cellx3005\cellx6000\pard\intbl wide\cell sliver\cell c\cell\row})", 2, 0, 1,
         "wide\u2029sliver"},
    };
    for (const auto &c : cases) {
        RVDocument doc;
        ASSERT_TRUE(read(doc, c.rtf));
        QTextTable *t = firstTable(doc);
        ASSERT_NE(t, nullptr) << c.rtf;
        EXPECT_EQ(t->columns(), c.columns) << c.rtf;
        const QTextTableCell merged = t->cellAt(0, c.mergedColumn);
        EXPECT_EQ(merged.columnSpan(), c.mergedSpan) << c.rtf;
        EXPECT_EQ(cellText(t, 0, c.mergedColumn), QString::fromUtf8(c.mergedText)) << c.rtf;
    }
}

// A table is made in the look most of its cells share; the others must keep their own: a shaded
// header row of centred paragraphs, merged cells whose first paragraph is centred while the cells
// they take in are not, and body cells with borders.
TEST(RtfReader, CellsOfDifferentLooksKeepTheirOwn)
{
    // The header row is shaded with colour 1 (192, 192, 192) and has no borders. The lower rows
    // have 15-twip left borders, which read as 1 pixel. A vertical merge starts at the second
    // row's first cell, and a horizontal merge covers the third row's last two cells.
    RVDocument doc;
    ASSERT_TRUE(read(doc, R"({\rtf1{\colortbl;\red192\green192\blue192;}
\trowd\clcbpat1\cellx2000\clcbpat1\cellx4000\clcbpat1\cellx6000
\pard\intbl\qc A\cell\qc B\cell\qc C\cell\row
\trowd\clvmgf\clbrdrl\brdrs\brdrw15\cellx2000\clbrdrl\brdrs\brdrw15\cellx4000\clbrdrl\brdrs\brdrw15\cellx6000
\pard\intbl\qc tall\cell\pard\intbl b1\cell c1\cell\row
\trowd\clvmrg\clbrdrl\brdrs\brdrw15\cellx2000\clmgf\clbrdrl\brdrs\brdrw15\cellx4000\clmrg\clbrdrl\brdrs\brdrw15\cellx6000
\pard\intbl\cell\qc wide\cell\pard\intbl\cell\row
\pard after\par})"));
    QTextTable *t = firstTable(doc);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->rows(), 3);
    ASSERT_EQ(t->columns(), 3);
    const auto alignmentAt = [&](int row, int column) {
        return t->cellAt(row, column).firstCursorPosition().blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    };
    for (int c = 0; c < 3; ++c) {
        const RVCellProps header = rvtable::cellProps(*t, t->cellAt(0, c));
        // 0xC0C0C0 is the colour table's 192, 192, 192 entry.
        EXPECT_EQ(header.backColor, RVColor(0xC0C0C0)) << c;
        EXPECT_EQ(header.leftWidth, 0) << c;
        EXPECT_EQ(alignmentAt(0, c), Qt::AlignHCenter) << c;
    }
    EXPECT_EQ(t->cellAt(1, 0).rowSpan(), 2);
    EXPECT_EQ(cellText(t, 1, 0), QStringLiteral("tall"));
    EXPECT_EQ(alignmentAt(1, 0), Qt::AlignHCenter);
    EXPECT_EQ(t->cellAt(2, 1).columnSpan(), 2);
    EXPECT_EQ(cellText(t, 2, 1), QStringLiteral("wide"));
    EXPECT_EQ(alignmentAt(2, 1), Qt::AlignHCenter);
    for (const auto &[r, c] : {std::pair{1, 0}, {1, 1}, {1, 2}, {2, 1}}) {
        const RVCellProps body = rvtable::cellProps(*t, t->cellAt(r, c));
        EXPECT_EQ(body.backColor, rvNoColor) << r << "," << c;
        EXPECT_EQ(body.leftWidth, 1) << r << "," << c;
    }
    // Cells b1 and c1 open with \pard, so they must not pick up the centring shown by the cells
    // around them.
    EXPECT_NE(alignmentAt(1, 1), Qt::AlignHCenter);
    EXPECT_NE(alignmentAt(1, 2), Qt::AlignHCenter);
}

TEST(RtfReader, ReadsOldStyleNumberingAndListTables)
{
    RVDocument doc;
    // In \leveltext, the first \' byte is the text's length and \'00 stands for the level number,
    // so level text "(%)" with lowercase letters starting at 3 yields "(c)". The \listtext "c)"
    // the file gives differs from it on purpose.
    ASSERT_TRUE(read(doc, R"({\rtf1{\fonttbl{\f0 Times;}{\f1\fcharset2 Symbol;}}
{\*\listtable{\list{\listlevel\levelnfc4\levelstartat3{\leveltext\'03(\'00);}\fi-360\li720}\listid7}}
{\*\listoverridetable{\listoverride\listid7\listoverridecount0\ls1}}
\pard\ls1{\listtext c)\tab}first\par
{\listtext d)\tab}second\par
\pard{\pntext\f1\'b7\tab}{\*\pn\pnlvlblt\pnf1{\pntxtb\'b7}}old bullet\par
\pard{\*\pn\pnlvlbody\pndec\pnstart1{\pntxta .}}old number\par})"));
    const QTextBlock first = blockWith(doc, QStringLiteral("first"));
    ASSERT_NE(first.textList(), nullptr);
    EXPECT_EQ(first.text(), QStringLiteral("first")); // the marker is made by the list, not read
    RVListNumbers numbers(doc.style());
    EXPECT_EQ(numbers.markerOf(first), QStringLiteral("(c)"));
    EXPECT_EQ(numbers.markerOf(first.next()), QStringLiteral("(d)"));
    // The paragraph after "first" has no \pard and so stays in the same list, giving a count of 2.
    EXPECT_EQ(first.textList()->count(), 2);
    const QTextBlock bullet = blockWith(doc, QStringLiteral("old bullet"));
    ASSERT_NE(bullet.textList(), nullptr);
    EXPECT_EQ(bullet.textList()->format().style(), QTextListFormat::ListDisc);
    const QTextBlock number = blockWith(doc, QStringLiteral("old number"));
    ASSERT_NE(number.textList(), nullptr);
    EXPECT_EQ(number.textList()->format().style(), QTextListFormat::ListDecimal);
}

TEST(RtfReader, ReadsPicturesOfEveryKindAndKeepsTheirBytes)
{
    RVDocument doc;
    // PNG and JPEG headers are enough to keep; a metafile stays an opaque item of its goal size.
    ASSERT_TRUE(read(doc, R"({\rtf1 a{\pict\pngblip\picwgoal300\pichgoal150 89504e47}b{\*\shppict{\pict\jpegblip ffd8ffe0}}{\nonshppict{\pict\wmetafile8 0102}}{\pict\wmetafile8\picw2646\pich1323 01020304}{\pict\emfblip\bin3 xyz}{\pict\wbitmap0\picw2\pich2\wbmbitspixel1\wbmplanes1\wbmwidthbytes2 80004000}})"));
    ASSERT_EQ(pictureCount(doc), 5);
    std::vector<RVPicture> pics;
    for (auto it = doc.textDocument()->begin().begin(); !it.atEnd(); ++it)
        if (const auto p = pictureOf(it.fragment().charFormat()))
            pics.push_back(*p);
    ASSERT_EQ(pics.size(), 5u);
    EXPECT_EQ(pics[0].kind, RVPictureKind::Png);
    EXPECT_EQ(pics[0].data, QByteArray::fromHex("89504e47"));
    // \picwgoal300 and \pichgoal150 twips read as 20 by 10 pixels.
    EXPECT_EQ(pics[0].size, QSize(20, 10));
    EXPECT_EQ(pics[1].kind, RVPictureKind::Jpeg);
    EXPECT_EQ(pics[2].kind, RVPictureKind::Wmf);
    EXPECT_EQ(pics[2].size, QSize(101, 50)); // hundredths of a millimetre
    EXPECT_EQ(pics[3].kind, RVPictureKind::Emf);
    // \bin3 takes the next three bytes raw instead of as hex.
    EXPECT_EQ(pics[3].data, QByteArray("xyz"));
    // A device bitmap becomes a DIB: header, black-and-white palette, rows padded to four bytes.
    EXPECT_EQ(pics[4].kind, RVPictureKind::Dib);
    // The bitmap is 2 rows, each of \wbmwidthbytes2 bytes padded to 4: 40 header bytes plus 8
    // palette bytes plus 2 times 4 gives 56 bytes. mid(48) skips the header and palette.
    ASSERT_EQ(pics[4].data.size(), 40 + 8 + 2 * 4);
    EXPECT_EQ(pics[4].data.mid(48), QByteArray::fromHex("8000000040000000"));
}

TEST(RtfReader, ReadsBackgroundAndPageSetup)
{
    RVDocument doc;
    ASSERT_TRUE(read(doc, R"({\rtf1\paperw12240\paperh15840\margl1000\margr900\margt800\margb700{\*\background{\shp{\*\shpinst{\sp{\sn fillColor}{\sv 255}}}}} x})"));
    EXPECT_EQ(doc.background(), rvColor(255, 0, 0));
    // The expected fields follow the order width, height, left, top, right, bottom. This is why
    // margt's 800 comes before margr's 900.
    EXPECT_EQ(doc.pageSetup(), (RVPageSetup{12240, 15840, 1000, 800, 900, 700}));
}

// The page background's picture as word processors write it: the fill type says how it is shown,
// fillShape whether tiles move with the page; fills that show no picture leave it out.
TEST(RtfReader, ReadsTheBackgroundPictureFromItsFill)
{
    const std::string pict = R"({\pict\pngblip\picw1\pich1 89504e47})";
    // Builds a document whose background shape has the given properties followed by a fillBlip
    // holding `picture`. Each document also has one body picture, so text and background pictures
    // can be told apart.
    const auto file = [&](const std::string &properties, const std::string &picture) {
        return R"({\rtf1{\*\background{\shp{\*\shpinst)" + properties + R"({\sp{\sn fillBlip}{\sv )" + picture
               + R"(}}}}} x\par{\pict\pngblip 00}})";
    };
    const struct {
        const char *what;
        std::string rtf;
        std::optional<RVBackgroundPosition> position;
    } cases[] = {
        {"tiles, moving with the page by default", file(R"({\sp{\sn fillType}{\sv 2}})", pict),
         RVBackgroundPosition::TiledScrolling},
        {"tiles that stay with the window", file(R"({\sp{\sn fillType}{\sv 2}}{\sp{\sn fillShape}{\sv 0}})", pict),
         RVBackgroundPosition::Tiled},
        {"a picture over the page", file(R"({\sp{\sn fillType}{\sv 3}})", pict), RVBackgroundPosition::Stretched},
        {"the fill type after the picture", R"({\rtf1{\*\background{\shp{\*\shpinst{\sp{\sn fillBlip}{\sv )" + pict
                                                + R"(}}{\sp{\sn fillType}{\sv 3}}}}} x\par{\pict\pngblip 00}})",
         RVBackgroundPosition::Stretched},
        {"a solid fill shows no picture", file(R"({\sp{\sn fillType}{\sv 0}})", pict), std::nullopt},
        {"no fill type: solid", file("", pict), std::nullopt},
        {"a fill type of a gradient", file(R"({\sp{\sn fillType}{\sv 4}})", pict), std::nullopt},
        {"a fill picture of no known kind", file(R"({\sp{\sn fillType}{\sv 3}})", R"({\pict\macpict 00})"),
         std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RVDocument doc;
        ASSERT_TRUE(read(doc, c.rtf));
        // A case with no expected position must leave position None and no picture bytes.
        EXPECT_EQ(doc.backgroundPicture().position, c.position.value_or(RVBackgroundPosition::None));
        if (c.position) {
            EXPECT_EQ(doc.backgroundPicture().picture.kind, RVPictureKind::Png);
            EXPECT_EQ(doc.backgroundPicture().picture.data, QByteArray::fromHex("89504e47"));
        } else {
            EXPECT_TRUE(doc.backgroundPicture().picture.data.isEmpty());
        }
        // The background's picture is no item of the text; the picture in the text is.
        EXPECT_EQ(text(doc).count(QChar::ObjectReplacementCharacter), 1);
    }
}

// Pictures in shapes, as current word processors write every picture: in the text at the shape's
// size, once, whether the shape stands alone, in a SHAPE field or with an alternative result. A text
// box's own fill is no picture of the text and no background of the page.
TEST(RtfReader, PicturesInShapesGoIntoTheTextOnce)
{
    const struct {
        const char *file;
        const char *text;
        std::optional<QSize> picture; // pixels; none: no picture
    } cases[] = {
        {"shape-picture.rtf", "before \ufffc after", QSize(100, 50)},
        {"shape-picture-result.rtf", "before \ufffc after", QSize(100, 50)},
        {"shape-picture-field.rtf", "before \ufffc after", QSize(100, 50)},
        // bounded as a goal size is: the size scaled stays a number
        {"shape-picture-of-a-huge-shape.rtf", "before \ufffc after", QSize((1 << 22) / 15, 50)},
        {"shape-text-box.rtf", "before boxed text after", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        RVDocument doc;
        QString error;
        ASSERT_TRUE(rvformats::loadRtf(doc, QStringLiteral(TAVLEN_TEST_DATA "/rtf/constructs/") + QLatin1String(c.file),
                                       0, 0, &error))
            << error.toStdString();
        EXPECT_EQ(text(doc), QString::fromUtf8(c.text));
        // ASSERT stops the case when the count is wrong, so the size loop below never reads a
        // missing picture.
        ASSERT_EQ(pictureCount(doc), c.picture ? 1 : 0);
        if (c.picture) {
            const QTextBlock b = doc.textDocument()->begin();
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (const auto picture = pictureOf(it.fragment().charFormat())) {
                    EXPECT_EQ(picture->size, *c.picture);
                    EXPECT_TRUE(picture->data.startsWith("\x89PNG"));
                }
        }
        // None of these shapes may set the page's background colour or picture.
        EXPECT_EQ(doc.background(), rvNoColor);
        EXPECT_TRUE(doc.backgroundPicture().picture.data.isEmpty());
    }
}

// ---------------------------------------------------------------------------------------------

struct BadInput {
    const char *name;
    std::string rtf;
    bool ok;
    const char *keeps; // text that must have been read
};

// Wraps "deep" in `depth` nested groups between "start" and " end". At 100000 the read is expected
// to fail yet keep "start".
std::string nested(int depth)
{
    return "{\\rtf1 start" + std::string(std::size_t(depth), '{') + "deep" + std::string(std::size_t(depth), '}') + " end}";
}

// Builds one row with `cells` cells whose right edges are 10, 20, 30 twips and so on, each holding
// "c". The paragraph after the row must still be read.
std::string wideRow(int cells)
{
    std::string s = "{\\rtf1\\trowd";
    for (int i = 1; i <= cells; ++i)
        s += "\\cellx" + std::to_string(i * 10);
    for (int i = 0; i < cells; ++i)
        s += "\\pard\\intbl c\\cell";
    return s + "\\row\\pard after\\par}";
}

// Many distinct formattings, then paragraphs alternating between them.
std::string manyFormats(int formats, int paragraphs)
{
    // With 5000 formats the sizes run from \fs2 to \fs5001. The paragraphs cycle through left
    // indents 0 to 4999, reusing each one four times across 20000 paragraphs.
    std::string s = "{\\rtf1";
    for (int i = 0; i < formats; ++i)
        s += "\\fs" + std::to_string(2 + i) + " x";
    for (int i = 0; i < paragraphs; ++i)
        s += "\\pard\\li" + std::to_string(i % formats) + " p\\par";
    return s + " end}";
}

class HostileInput : public testing::TestWithParam<BadInput>
{
};

// Whatever the result, the text read before the damage must be there. A failed read must also
// explain itself in `error`.
TEST_P(HostileInput, LoadsWhatItCanAndSaysWhetherItWasWhole)
{
    RVDocument doc;
    QString error;
    EXPECT_EQ(read(doc, GetParam().rtf, &error), GetParam().ok) << error.toStdString();
    EXPECT_TRUE(text(doc).contains(QString::fromUtf8(GetParam().keeps))) << text(doc).left(200).toStdString();
    if (!GetParam().ok) {
        EXPECT_FALSE(error.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rtf, HostileInput,
    testing::Values(BadInput{"truncated", "{\\rtf1 Hello \\b wor", true, "Hello wor"},
                    BadInput{"unbalanced", "{\\rtf1 one}}} two", true, "one"},
                    BadInput{"unclosed", "{\\rtf1 one{{{ two", true, "one two"},
                    BadInput{"deep", nested(100000), false, "start"},
                    BadInput{"hugeBin", "{\\rtf1 a{\\pict\\pngblip\\bin4000000000 abc}}", false, "a"},
                    BadInput{"oddHex", "{\\rtf1 a{\\pict\\pngblip 89504}b}", true, "a\xEF\xBF\xBC" "b"},
                    BadInput{"hugeParameters",
                             "{\\rtf1\\fs99999999999\\li-99999999999\\uc99999\\cf2147483647\\zzzz123456789012 x\\par}",
                             true, "x"},
                    BadInput{"wideRow", wideRow(10000), true, "after"},
                    BadInput{"manyFormats", manyFormats(5000, 20000), true, "end"},
                    BadInput{"notRtf", "Just some text, not RTF at all.", false, ""},
                    BadInput{"brokenHex", "{\\rtf1 a\\'zz b}", true, "a'zz b"}),
    [](const testing::TestParamInfo<BadInput> &info) { return std::string(info.param.name); });

// A file that ends inside groups (as a cut copy does) is read to its end, a picture whose group is
// left open included, and the reader says so to the log alone.
TEST(RtfReader, AFileEndingInsideAGroupIsReadToItsEndWithAWarning)
{
    RVDocument doc;
    QStringList warnings;
    // Warnings go to this hook while the read still returns true. The test collects them to count
    // them.
    doc.OnReadWarning = [&](const QString &w) { warnings << w; };
    QString error;
    ASSERT_TRUE(read(doc, "{\\rtf1 one\\par {\\b two\\par {\\pict\\pngblip 89504e47", &error)) << error.toStdString();
    // The open bold group and the open picture group are both closed at the end of input. The
    // picture still becomes the trailing U+FFFC.
    EXPECT_EQ(text(doc), QStringLiteral("one\u2029two\u2029\ufffc"));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(QLatin1String("ends inside a group")));

    warnings.clear();
    // Reading a complete file into the same document afterwards must raise no warning, so warnings
    // are not left over from the earlier read.
    ASSERT_TRUE(read(doc, "{\\rtf1 whole}"));
    EXPECT_TRUE(warnings.isEmpty());
}

TEST(RtfReader, RegressionFilesFromFuzzingLoadWithoutHarm)
{
    const QDir dir(QStringLiteral(TAVLEN_TEST_DATA "/rtf/fuzz"));
    for (const QString &name : dir.entryList(QDir::Files)) {
        RVDocument doc;
        QString error;
        // The load's result and error are ignored. Each fuzzed file need only load without
        // crashing and leave at least one item in the document.
        rvformats::loadRtf(doc, dir.filePath(name), 0, 0, &error);
        EXPECT_GE(doc.itemCount(), 1) << name.toStdString();
    }
}

} // namespace
