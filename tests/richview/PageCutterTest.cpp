// Where pages end, on strips made by hand: lines, rows, kept paragraphs and page breaks.

#include "RVPageCutter.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Lines of `height` from `top` on, one after the other.
std::vector<RVSpan> lines(double top, int count, double height = 10)
{
    std::vector<RVSpan> out;
    for (int i = 0; i < count; ++i)
        out.push_back({top + i * height, top + (i + 1) * height, RVHold::Line});
    return out;
}

std::vector<RVSpan> operator+(std::vector<RVSpan> a, const std::vector<RVSpan> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Every page of the strip, as [top, bottom) pairs.
std::vector<std::pair<double, double>> pages(RVPageCutter cutter, double height)
{
    std::vector<std::pair<double, double>> out;
    double top = 0;
    for (int guard = 0; guard < 1000; ++guard) {
        const RVPageSlice page = cutter.pageFrom(top, height);
        out.emplace_back(page.top, page.bottom);
        if (page.nextTop >= cutter.end())
            break;
        top = page.nextTop;
    }
    return out;
}

using Pages = std::vector<std::pair<double, double>>;

} // namespace

TEST(PageCutterTest, PagesEndAboveTheLineThatDoesNotFit)
{
    // Ten lines of 10 on pages 35 high: three lines a page, the fourth line's top ends each page.
    EXPECT_EQ(pages(RVPageCutter(lines(0, 10), {}), 35), (Pages{{0, 30}, {30, 60}, {60, 90}, {90, 100}}));
}

TEST(PageCutterTest, LinesThatOverlapByARoundingErrorStillOnlyTouch)
{
    std::vector<RVSpan> strip = lines(0, 10);
    for (RVSpan &line : strip)
        line.bottom += 1.0 / 128;
    EXPECT_EQ(pages(RVPageCutter(strip, {}), 35), (Pages{{0, 30}, {30, 60}, {60, 90}, {90, 100 + 1.0 / 128}}));
}

TEST(PageCutterTest, ThePageAfterTheSpaceBetweenParagraphsStartsAtTheNextLine)
{
    // Two paragraphs with 8 between them: a page ending in that space leaves it behind.
    const auto strip = lines(0, 3) + lines(38, 3);
    EXPECT_EQ(pages(RVPageCutter(strip, {}), 34), (Pages{{0, 34}, {38, 68}}));
}

TEST(PageCutterTest, APageBreakEndsThePageButNeverMakesAnEmptyOne)
{
    // Breaks before the first line, before the third, and a second one right after it.
    const auto strip = lines(0, 6);
    EXPECT_EQ(pages(RVPageCutter(strip, {0, 20, 30}), 100), (Pages{{0, 20}, {20, 30}, {30, 60}}));
    // One break at the very top: still one page.
    EXPECT_EQ(pages(RVPageCutter(strip, {0}), 100), (Pages{{0, 60}}));
}

TEST(PageCutterTest, ARowThatDoesNotFitMovesWholeAndOneTallerThanAPageIsCutBetweenItsLines)
{
    // A row from 20 to 70 with two cells side by side: lines of 10 in one, of 20 in the other.
    const std::vector<RVSpan> row = lines(20, 5) + lines(20, 2, 20) + std::vector<RVSpan>{{20, 70, RVHold::Row}};
    EXPECT_EQ(pages(RVPageCutter(lines(0, 2) + row, {}), 60), (Pages{{0, 20}, {20, 70}}));
    // On pages 40 or 45 high the row cannot be whole anywhere: the page ends where no line of either
    // cell is cut.
    EXPECT_EQ(pages(RVPageCutter(lines(0, 2) + row, {}), 40), (Pages{{0, 40}, {40, 70}}));
    EXPECT_EQ(pages(RVPageCutter(lines(0, 2) + row, {}), 45), (Pages{{0, 40}, {40, 70}}));
}

TEST(PageCutterTest, ParagraphsKeptWithTheNextOneMoveTogetherUnlessTheyFillAPage)
{
    // A heading (40..50) kept with the first line of its text (50..60).
    const auto strip = lines(0, 6) + std::vector<RVSpan>{{40, 60, RVHold::Keep}};
    EXPECT_EQ(pages(RVPageCutter(strip, {}), 55), (Pages{{0, 40}, {40, 60}}));
    // A chain of keeps longer than a page starts a page, then gives way: lines still hold.
    const auto chain = lines(0, 10) + std::vector<RVSpan>{{20, 60, RVHold::Keep}, {50, 90, RVHold::Keep}};
    EXPECT_EQ(pages(RVPageCutter(chain, {}), 55), (Pages{{0, 20}, {20, 70}, {70, 100}}));
}

TEST(PageCutterTest, ALineTallerThanAPageIsCutAtThePageAndGoesOn)
{
    // A picture 100 high after a line of text, on pages 40 high.
    const std::vector<RVSpan> strip = lines(0, 1) + std::vector<RVSpan>{{10, 110, RVHold::Line}};
    EXPECT_EQ(pages(RVPageCutter(strip, {}), 40), (Pages{{0, 40}, {40, 80}, {80, 110}}));
}

TEST(PageCutterTest, NothingToCutIsOneEmptyPageAndBrokenSpansAreLeftOut)
{
    EXPECT_EQ(pages(RVPageCutter({}, {}), 50), (Pages{{0, 0}}));
    const std::vector<RVSpan> odd{{5, 5, RVHold::Line}, {20, 10, RVHold::Line}, {NAN, 3, RVHold::Line}};
    EXPECT_EQ(pages(RVPageCutter(odd, {NAN}), 50), (Pages{{0, 0}}));
    // A page height of nothing still moves on.
    EXPECT_EQ(pages(RVPageCutter(lines(0, 1, 2), {}), 0), (Pages{{0, 1}, {1, 2}}));
}
