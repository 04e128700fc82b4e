// The paginator on real layouts: every line on exactly one page and within it, page breaks, kept
// paragraphs, table rows, other resolutions. Pages are drawn on a device that records the text.

#include "RVReportHelper.h"
#include "RVTableEditing.h"
#include "RecordingDevice.h"

#include <QPainter>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Where every page is drawn on its sheet, in 96-dpi units; the sheet has the same margin on both
// sides, and the bounds checks measure baselines from kTop.
constexpr int kLeft = 30, kTop = 40;

using PageTexts = std::vector<RecordingDevice::Text>;

QString withoutSpace(QString text)
{
    // Removes white space, the paragraph separator U+2029 and the object replacement character
    // U+FFFC, so texts compare alike wherever lines wrap or paragraphs end.
    return text.remove(QRegularExpression(QStringLiteral("[\\s\\x{2029}\\x{fffc}]")));
}

} // namespace

class ReportHelperTest : public ::testing::Test
{
protected:
    TRVReportHelper report;
    RVDocument &doc() { return report.document(); }

    QTextCursor end()
    {
        QTextCursor c(doc().textDocument());
        c.movePosition(QTextCursor::End);
        return c;
    }
    // Appends a paragraph in paragraph style `style`, optionally starting a page.
    void paragraph(const QString &text, int style = 0, bool pageBreak = false)
    {
        QTextCursor c = end();
        // The first paragraph fills the document's existing empty block, so the document never
        // starts with an empty paragraph; each later one opens a new block.
        if (!doc().textDocument()->isEmpty())
            c.insertBlock();
        QTextBlockFormat f = doc().style().blockFormat(style);
        if (pageBreak)
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        // The style's block format replaces the block's whole format, with the page break added on
        // top when asked for.
        c.setBlockFormat(f);
        c.insertText(text);
    }
    // A copy of paragraph style 0 with keepWithNext set, registered in the document's style; the
    // returned number is what paragraph() takes as style.
    int keptStyle()
    {
        RVParaStyle kept = doc().style().ParaStyles[0];
        kept.keepWithNext = true;
        return doc().style().addParaStyleIfNeeded(kept);
    }
    // Lays the document out `width` wide on a device of `dpi`, cuts pages `height` tall and draws
    // each at (kLeft, kTop) scaled alike: what every page shows.
    std::vector<PageTexts> paginate(int width, int height, int dpi = 96)
    {
        // Sizes are given in 96-dpi units and multiplied by scale: at 192 dpi a 400-wide layout is
        // 800 device pixels and the 460 × 380 sheet for a 300-tall page becomes 920 × 760.
        const double scale = dpi / 96.0;
        const QSize sheet(int((width + 2 * kLeft) * scale), int((height + 2 * kTop) * scale));
        // Layout uses its own device; each page is then drawn on a fresh device, so each record
        // holds that page's text alone.
        RecordingDevice layoutDevice(sheet, dpi);
        report.init(layoutDevice, int(width * scale));
        // Each call cuts one more page and returns false once none is left, so after this loop
        // pageCount covers the whole document.
        while (report.formatNextPage(int(height * scale))) {
        }
        std::vector<PageTexts> pages;
        for (int n = 1; n <= report.pageCount(); ++n) {
            RecordingDevice page(sheet, dpi);
            QPainter p(&page);
            report.drawPageAt(int(kLeft * scale), int(kTop * scale), n, p, int(height * scale));
            p.end();
            pages.push_back(page.texts);
        }
        return pages;
    }
    static QString textOf(const std::vector<PageTexts> &pages)
    {
        QString out;
        for (const PageTexts &page : pages)
            for (const auto &t : page)
                out += t.text;
        return withoutSpace(out);
    }
    // The page (from 1) that shows `text`, 0 when none does.
    static int pageOf(const std::vector<PageTexts> &pages, const QString &text)
    {
        // A piece is one drawn text item, so a word is found by containment; the earliest page
        // wins, so text drawn twice reports only its first page.
        for (std::size_t n = 0; n < pages.size(); ++n)
            for (const auto &t : pages[n])
                if (t.text.contains(text))
                    return int(n) + 1;
        return 0;
    }
};

TEST_F(ReportHelperTest, EveryLineIsOnExactlyOnePageInOrderAndWithinItsHeight)
{
    const QString words = QStringLiteral("Съешь же ещё этих мягких французских булок да выпей чаю ");
    // Every seventh paragraph wraps over several lines, so page ends fall both between paragraphs
    // and inside them.
    for (int i = 1; i <= 120; ++i)
        paragraph(i % 7 ? QStringLiteral("Строка %1").arg(i) : words.repeated(6) + QString::number(i));
    const int height = 310;
    const std::vector<PageTexts> pages = paginate(400, height);
    ASSERT_GT(pages.size(), 5u);
    // Nothing lost, nothing twice: a line cut by a page end would show on both pages.
    EXPECT_EQ(textOf(pages), withoutSpace(doc().textDocument()->toPlainText()));
    for (std::size_t n = 0; n < pages.size(); ++n)
        for (const auto &t : pages[n]) {
            // A baseline must be below the page's top and at most a page height under it; a line
            // left straddling a page end fails one of the two.
            EXPECT_GT(t.at.y(), kTop) << "page " << n + 1;
            EXPECT_LE(t.at.y(), kTop + height) << "page " << n + 1;
        }
    // Asked again after the last page, the paginator has no more.
    EXPECT_FALSE(report.formatNextPage(height));
    EXPECT_EQ(report.pageCount(), int(pages.size()));
}

TEST_F(ReportHelperTest, ALongParagraphIsCutBetweenItsLinesFillingEveryPage)
{
    const QString words = QStringLiteral("Съешь же ещё этих мягких французских булок да выпей чаю ");
    paragraph(words.repeated(150));
    const int height = 300;
    const std::vector<PageTexts> pages = paginate(300, height);
    ASSERT_GT(pages.size(), 3u);
    EXPECT_EQ(textOf(pages), withoutSpace(doc().textDocument()->toPlainText()));
    // Line spacing comes from page 1's first two baselines; every page but the last must have its
    // last line within two lines of the bottom, so a page cut short by more than a line fails.
    const double lineHeight = pages[0][1].at.y() - pages[0][0].at.y();
    for (std::size_t n = 0; n + 1 < pages.size(); ++n)
        EXPECT_GT(pages[n].back().at.y(), kTop + height - 2 * lineHeight) << "page " << n + 1 << " is not full";
}

TEST_F(ReportHelperTest, PageBreaksStartPagesAndABreakOnTheFirstParagraphMakesNoEmptyPage)
{
    // A break before the very first paragraph must not leave page 1 empty, so three breaks over
    // four paragraphs make three pages, not four.
    paragraph(QStringLiteral("Alpha"), 0, true);
    paragraph(QStringLiteral("Beta"), 0, true);
    paragraph(QStringLiteral("Gamma"), 0, true);
    paragraph(QStringLiteral("Delta"));
    const std::vector<PageTexts> pages = paginate(400, 500);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pageOf(pages, QStringLiteral("Alpha")), 1);
    EXPECT_EQ(pageOf(pages, QStringLiteral("Beta")), 2);
    EXPECT_EQ(pageOf(pages, QStringLiteral("Gamma")), 3);
    EXPECT_EQ(pageOf(pages, QStringLiteral("Delta")), 3);
    // Each page's text starts at the top of the page's text area.
    EXPECT_NEAR(pages[1].front().at.y(), pages[0].front().at.y(), 0.5);
}

TEST_F(ReportHelperTest, AParagraphKeptWithTheNextMovesToTheNextPageWithIt)
{
    // Find how many fillers put the heading last on the first page and its text first on the next.
    for (int fillers = 1; fillers < 60; ++fillers) {
        // Each try starts from an empty document; the right number of fillers is searched for
        // because where a page ends depends on the font's line height.
        report.clear();
        for (int i = 0; i < fillers; ++i)
            paragraph(QStringLiteral("Filler %1").arg(i));
        paragraph(QStringLiteral("Heading"));
        paragraph(QStringLiteral("Body"));
        const std::vector<PageTexts> loose = paginate(400, 200);
        // Only a split with Heading last on page 1 and Body first on page 2 can show keeping at
        // work; other counts are skipped.
        if (pageOf(loose, QStringLiteral("Heading")) != 1 || pageOf(loose, QStringLiteral("Body")) != 2)
            continue;
        report.clear();
        // Same fillers, but Heading is kept with Body: both must move to page 2, and the last
        // filler must still end page 1.
        const int kept = keptStyle();
        for (int i = 0; i < fillers; ++i)
            paragraph(QStringLiteral("Filler %1").arg(i));
        paragraph(QStringLiteral("Heading"), kept);
        paragraph(QStringLiteral("Body"));
        const std::vector<PageTexts> pages = paginate(400, 200);
        EXPECT_EQ(pageOf(pages, QStringLiteral("Heading")), 2);
        EXPECT_EQ(pageOf(pages, QStringLiteral("Body")), 2);
        EXPECT_EQ(pageOf(pages, QStringLiteral("Filler %1").arg(fillers - 1)), 1);
        return;
    }
    FAIL() << "no number of fillers splits the heading from its text";
}

TEST_F(ReportHelperTest, TableRowsMoveWholeAndARowTallerThanAPageIsCutBetweenLines)
{
    paragraph(QStringLiteral("Before"));
    QTextCursor c = end();
    QTextTable *table = rvtable::insertTable(c, rvtable::RVNewTable{40, 2, 0, 1}, doc().style().charFormat(0));
    ASSERT_TRUE(table);
    for (int r = 0; r < 40; ++r) {
        QTextCursor first = table->cellAt(r, 0).firstCursorPosition();
        // Column 0 gets two paragraphs and column 1 one, so a row split between pages would put
        // its b and c texts on different pages.
        first.insertText(QStringLiteral("R%1a").arg(r));
        first.insertBlock();
        first.insertText(QStringLiteral("R%1b").arg(r));
        table->cellAt(r, 1).firstCursorPosition().insertText(QStringLiteral("R%1c").arg(r));
    }
    // The last row holds far more than a page.
    QTextCursor tall = table->cellAt(39, 1).lastCursorPosition();
    for (int i = 0; i < 60; ++i) {
        tall.insertBlock();
        tall.insertText(QStringLiteral("T%1").arg(i));
    }
    const std::vector<PageTexts> pages = paginate(400, 250);
    ASSERT_GT(pages.size(), 4u);
    EXPECT_EQ(textOf(pages), withoutSpace(doc().textDocument()->toPlainText()));
    // Row 39 is left out: it is taller than a page and has to be cut.
    for (int r = 0; r < 39; ++r) {
        const int page = pageOf(pages, QStringLiteral("R%1b").arg(r));
        EXPECT_EQ(pageOf(pages, QStringLiteral("R%1c").arg(r)), page) << "row " << r;
    }
    // The tall row's first and last added lines land on different pages, and the text comparison
    // above shows none were lost, so the row was cut between lines.
    EXPECT_LT(pageOf(pages, QStringLiteral("T0")), pageOf(pages, QStringLiteral("T59")));
}

TEST_F(ReportHelperTest, ADeviceOfAnotherResolutionGetsTheSamePagesScaled)
{
    for (int i = 1; i <= 60; ++i)
        paragraph(QStringLiteral("Line %1 of the text").arg(i));
    const std::vector<PageTexts> screen = paginate(400, 300);
    // At 192 dpi everything is twice as large in device units, so each page must show the same
    // pieces in the same order with every baseline at twice its 96-dpi height, within a pixel.
    const std::vector<PageTexts> paper = paginate(400, 300, 192);
    ASSERT_EQ(paper.size(), screen.size());
    for (std::size_t n = 0; n < screen.size(); ++n) {
        ASSERT_EQ(paper[n].size(), screen[n].size());
        for (std::size_t i = 0; i < screen[n].size(); ++i) {
            EXPECT_EQ(paper[n][i].text, screen[n][i].text);
            EXPECT_NEAR(paper[n][i].at.y(), 2 * screen[n][i].at.y(), 1.0);
        }
    }
}

TEST_F(ReportHelperTest, AnEmptyDocumentIsOneEmptyPageAndPagesNotCutDrawNothing)
{
    const std::vector<PageTexts> pages = paginate(400, 300);
    ASSERT_EQ(pages.size(), 1u);
    // An empty document still gives one page, recording nothing or a single piece that is only
    // white space.
    EXPECT_TRUE(pages[0].empty() || withoutSpace(pages[0][0].text).isEmpty());
    RecordingDevice device({500, 500});
    QPainter p(&device);
    // Pages 0 and 2 lie outside the one page cut; drawing them must record no text.
    report.drawPageAt(0, 0, 0, p, 300);
    report.drawPageAt(0, 0, 2, p, 300);
    p.end();
    EXPECT_TRUE(device.texts.empty());
}

// Markers Qt's lists cannot show ("2.1.", numbers from 3, none at all) are drawn beside their
// paragraphs as the editor shows them, once, on the page of the paragraph's first line.
TEST_F(ReportHelperTest, ListMarkersOfOurOwnAreDrawnBesideTheirFirstLines)
{
    RVListLevel top;
    top.kind = RVListKind::Decimal;
    // The top level counts from 3 and the second shows both numbers, markers Qt's lists cannot
    // show; the Bare style's only level has no bullet text.
    top.startFrom = 3;
    RVListLevel sub = top;
    sub.startFrom = 1;
    sub.numberText = QStringLiteral("%1.%2.");
    RVListLevel none;
    none.bulletText.clear();
    const int outline = doc().style().addListStyleIfNeeded(RVListStyle{QStringLiteral("Outline"), {top, sub}});
    const int bare = doc().style().addListStyleIfNeeded(RVListStyle{QStringLiteral("Bare"), {none}});
    // Adds a paragraph and either puts it in the given list or starts a new list in the style's
    // format for that level, returning the list the next item can join.
    const auto item = [&](const QString &text, int listNo, int level, QTextList *into) {
        paragraph(text);
        QTextCursor c = end();
        if (into) {
            into->add(c.block());
            return into;
        }
        return c.createList(doc().style().listFormat(listNo, level));
    };
    QTextList *first = item(QStringLiteral("first"), outline, 0, nullptr);
    item(QStringLiteral("second"), outline, 0, first);
    QTextList *nested = item(QStringLiteral("nested"), outline, 1, nullptr);
    item(QStringLiteral("long ").repeated(200), outline, 1, nested);
    item(QStringLiteral("bare"), bare, 0, nullptr);

    // Pages this narrow and short make the long paragraph run over several pages, so its marker
    // could be drawn again on each.
    const std::vector<PageTexts> pages = paginate(300, 120);
    ASSERT_GT(pages.size(), 1u);
    std::vector<RecordingDevice::Text> all;
    for (const PageTexts &page : pages)
        all.insert(all.end(), page.begin(), page.end());
    const auto drawn = [&](const QString &text) {
        return int(std::count_if(all.begin(), all.end(), [&](const auto &t) { return t.text == text; }));
    };
    EXPECT_EQ(drawn(QStringLiteral("3.")), 1);
    EXPECT_EQ(drawn(QStringLiteral("4.")), 1);
    EXPECT_EQ(drawn(QStringLiteral("4.1.")), 1);
    EXPECT_EQ(drawn(QStringLiteral("4.2.")), 1); // the long paragraph's, not again on the pages it runs on to
    // No "1." is drawn: the top level starts from 3 and the bare paragraph has no marker.
    EXPECT_EQ(drawn(QStringLiteral("1.")), 0);
    const auto at = [&](const QString &start) {
        // The first piece starting with the text; a marker must sit left of its paragraph on the
        // same baseline.
        return std::find_if(all.begin(), all.end(), [&](const auto &t) { return t.text.startsWith(start); })->at;
    };
    EXPECT_LT(at(QStringLiteral("4.1.")).x(), at(QStringLiteral("nested")).x());
    EXPECT_NEAR(at(QStringLiteral("4.1.")).y(), at(QStringLiteral("nested")).y(), 1.0);
    // The level without a marker has none drawn.
    const QRegularExpression number(QStringLiteral("^\\d+(\\.\\d+)*\\.$"));
    // Exactly four pieces look like list numbers, so the bare paragraph adds none.
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [&](const auto &t) { return number.match(t.text).hasMatch(); }), 4);
    EXPECT_EQ(textOf(pages).count(QStringLiteral("bare")), 1);
}
