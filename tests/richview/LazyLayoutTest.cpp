// The layout of large documents: heights by index, paragraphs placed without laying out those
// before them, edits, hit tests, drawing, and the tables among the paragraphs.

#include "EditorFixture.h"
#include "ImageBytes.h"
#include "RVHeightIndex.h"
#include "RVLazyLayout.h"
#include "RVPicture.h"

#include <QCoreApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextTable>
#include <gtest/gtest.h>

// Checks every top, hit and total of RVHeightIndex against running sums over a plain vector, after
// assign, after random set calls and after splices, so the index must match the vector through
// each phase.
TEST(HeightIndex, AgreesWithPlainSumsThroughSetsAndSplices)
{
    // A fixed seed gives the same heights and edits on every run, so a failure can be repeated.
    QRandomGenerator random(7);
    std::vector<double> plain(1000);
    for (double &h : plain)
        h = random.bounded(1, 60);
    RVHeightIndex index;
    index.assign(plain);
    // For heights {3, 5}, the tops are 0 and 3, at(0) is 0, at(2.5) is 0, at(3) is 1, at(7.5) is
    // 1, and the total is 8.
    const auto check = [&](const char *after) {
        ASSERT_EQ(index.size(), plain.size()) << after;
        double sum = 0;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            ASSERT_DOUBLE_EQ(index.top(i), sum) << after << " " << i;
            // The paragraph found at its own top, and just above its bottom, is itself.
            ASSERT_EQ(index.at(sum), i) << after << " " << i;
            ASSERT_EQ(index.at(sum + plain[i] - 0.5), i) << after << " " << i;
            sum += plain[i];
        }
        EXPECT_DOUBLE_EQ(index.total(), sum) << after;
        // Points outside the document are clamped: anything above maps to the first paragraph and
        // anything past the total maps to the last.
        EXPECT_EQ(index.at(-10), 0u) << after;
        EXPECT_EQ(index.at(sum + 10), plain.size() - 1) << after;
    };
    check("assign");
    for (int k = 0; k < 200; ++k) {
        // An index may be drawn more than once, so the same height can be overwritten several
        // times.
        const std::size_t i = random.bounded(int(plain.size()));
        plain[i] = random.bounded(1, 60);
        index.set(i, plain[i]);
    }
    check("set");
    const std::vector<double> three = {5, 6, 7};
    struct Splice {
        std::size_t at, removed;
        std::vector<double> inserted;
    } splices[] = {{0, 0, three}, {10, 3, three}, {500, 10, {}}, {990, 0, {1, 2}}, {0, 5, {9}}};
    for (const Splice &s : splices) {
        // The vector erases before it inserts at the same position, which is the behaviour splice
        // is expected to match.
        plain.erase(plain.begin() + std::ptrdiff_t(s.at), plain.begin() + std::ptrdiff_t(s.at + s.removed));
        plain.insert(plain.begin() + std::ptrdiff_t(s.at), s.inserted.begin(), s.inserted.end());
        index.splice(s.at, s.removed, s.inserted);
    }
    check("splice");
}

namespace {

// An editor holding a document large enough for the lazy layout: `count` paragraphs, some long
// enough to wrap.
class LazyLayoutTest : public ::testing::Test
{
protected:
    TRichViewEdit ed;
    static constexpr int count = 20000;

    void SetUp() override
    {
        QStringList paragraphs;
        for (int i = 0; i < count; ++i)
            paragraphs << QStringLiteral("Paragraph %1 ").arg(i).repeated(i % 7 == 0 ? 30 : 4);
        ed.resize(600, 400);
        ed.show();
        ed.replaceContent([&] { fillParagraphs(ed, paragraphs); });
        // Processes pending events so that showing and filling the editor have settled before
        // anything is measured.
        QCoreApplication::processEvents();
        // The tests below depend on the document reaching the lazy layout's size threshold;
        // without this assert they would silently test a different layout.
        ASSERT_GE(ed.document()->characterCount(), RVLazyLayout::kLargeDocument);
    }
    // Returns null when the document's layout is not an RVLazyLayout, which is why the first test
    // asserts on it before use.
    RVLazyLayout *lazy() const { return qobject_cast<RVLazyLayout *>(ed.document()->documentLayout()); }
    QRectF rect(int number) const { return ed.document()->documentLayout()->blockBoundingRect(paragraph(ed, number)); }
};

} // namespace

TEST_F(LazyLayoutTest, ALargeDocumentIsPlacedWithoutLayingOutWhatComesBefore)
{
    ASSERT_NE(lazy(), nullptr);
    // Right after showing, fewer than 200 paragraphs may carry lines, so only those near the view
    // have been laid out.
    EXPECT_LT(lazy()->laidOutCount(), 200) << "only the view";
    // The last paragraph is placed at once, at the bottom of an estimated document.
    const QRectF last = rect(count - 1);
    EXPECT_LT(lazy()->laidOutCount(), 200);
    // The estimated height above the last paragraph must exceed 400000, that is, more than 20 per
    // paragraph on average.
    EXPECT_GT(last.top(), 20 * count);
    // The document size leaves a margin of 20 below the last paragraph's bottom.
    EXPECT_NEAR(last.bottom(), lazy()->documentSize().height() - 20, 1) << "the bottom margin below";
    // Laid out in a row, paragraphs follow one another without gaps and wrap when long.
    for (int i = 5000; i < 5020; ++i) {
        EXPECT_NEAR(rect(i + 1).top(), rect(i).bottom(), 0.01) << i;
        // Between 5000 and 5019, only 5005, 5012 and 5019 are multiples of 7, so only they should
        // wrap.
        EXPECT_EQ(paragraph(ed, i).layout()->lineCount() > 1, i % 7 == 0) << i;
    }
}

TEST_F(LazyLayoutTest, HitTestsFindTheParagraphsTheirRectanglesShow)
{
    QAbstractTextDocumentLayout &layout = *ed.document()->documentLayout();
    for (const int i : {0, 1, 700, 6001, count / 2, count - 2, count - 1}) {
        const QTextBlock b = paragraph(ed, i);
        const QRectF r = rect(i);
        // The offset (5, 2) from the rectangle's top left stays on the paragraph's first line;
        // FuzzyHit returns the nearest position rather than failing.
        const int hit = layout.hitTest(QPointF(r.left() + 5, r.top() + 2), Qt::FuzzyHit);
        EXPECT_GE(hit, b.position()) << i;
        EXPECT_LT(hit, b.position() + b.length()) << i;
    }
    // Above the text the first line answers, below it the last.
    EXPECT_EQ(layout.hitTest(QPointF(-10, -50), Qt::FuzzyHit), 0);
    const QTextBlock last = paragraph(ed, count - 1);
    const int below = layout.hitTest(QPointF(1000, layout.documentSize().height() + 50), Qt::FuzzyHit);
    // A block's length counts its closing separator, so position + length - 1 is the last cursor
    // position in the document.
    EXPECT_EQ(below, last.position() + last.length() - 1);
}

TEST_F(LazyLayoutTest, EditsMoveWhatIsBelowThemAndUndoPutsItBack)
{
    // Paragraph 1 is one line tall (1 % 7 != 0), so a new one-line paragraph above should move
    // paragraph 3000 down by exactly that height.
    const double below = rect(3000).top(), line = rect(1).height();
    ed.moveCursor(QTextCursor::Start);
    // The paragraph separator splits the first paragraph, so old paragraph 3000 becomes 3001.
    ed.insertUnicode(QStringLiteral("new") + QChar::ParagraphSeparator);
    EXPECT_NEAR(rect(3001).top(), below + line, 0.01) << "one line further down";
    EXPECT_EQ(paragraph(ed, 0).text(), QStringLiteral("new"));
    const QRectF first = rect(0), second = rect(1);
    EXPECT_NEAR(second.top(), first.bottom(), 0.01);
    ed.undo();
    EXPECT_NEAR(rect(3000).top(), below, 0.01);
    // Typing into a paragraph that then wraps once more pushes the rest down by one line.
    const double after = rect(11).top();
    // Paragraph 10 has 4 repeats (10 % 7 == 3) and fits on one line; 40 × 11 added characters make
    // it wrap further.
    QTextCursor c(paragraph(ed, 10));
    c.movePosition(QTextCursor::EndOfBlock);
    c.insertText(QStringLiteral(" more words").repeated(40));
    EXPECT_GT(rect(11).top(), after);
    EXPECT_NEAR(rect(11).top(), rect(10).bottom(), 0.01);
}

TEST_F(LazyLayoutTest, TheViewDrawsTheShownParagraphsWithTheSelection)
{
    // The selection runs from the start of paragraph 0 to five characters into paragraph 2.
    select(ed, paragraph(ed, 0).position(), paragraph(ed, 2).position() + 5);
    QCoreApplication::processEvents();
    const QImage image = ed.viewport()->grab().toImage();
    const QColor highlight = ed.palette().color(QPalette::Highlight);
    int selected = 0, text = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Only pixels exactly equal to the palette's Highlight colour count as selected; dark
            // pixels of any other colour count as text.
            selected += c == highlight;
            text += qGray(c.rgb()) < 100 && c != highlight;
        }
    EXPECT_GT(selected, 500);
    EXPECT_GT(text, 500);
}

TEST_F(LazyLayoutTest, FewParagraphsKeepTheirLinesWhileTheViewGoesThroughTheDocument)
{
    // Scrolls 0, 300, …, 39900 (134 steps) and repaints each time, so each step draws a different
    // part of the document.
    for (int top = 0; top < 40000; top += 300) {
        ed.verticalScrollBar()->setValue(top);
        ed.viewport()->repaint();
    }
    // The upper bound is 4700 laid-out paragraphs, well below the 20000 in the document.
    EXPECT_LE(lazy()->laidOutCount(), 4000 + 2 * 300 + 100);
}

TEST_F(LazyLayoutTest, ATableIsLaidOutInPlaceAndMovesWhatIsBelowIt)
{
    const double below = rect(3).top();
    QTextCursor c(paragraph(ed, 2));
    QTextTable *table = c.insertTable(2, 2);
    table->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("cell"));
    QCoreApplication::processEvents();
    ASSERT_NE(lazy(), nullptr) << "a table keeps the layout";
    const QRectF box = ed.document()->documentLayout()->frameBoundingRect(table);
    // Two rows, each at least one line high; the 1 subtracted allows for rounding.
    EXPECT_GT(box.height(), 2 * rect(1).height() - 1);
    const QRectF cell = ed.document()->documentLayout()->blockBoundingRect(table->cellAt(1, 1).firstCursorPosition().block());
    EXPECT_TRUE(box.contains(cell.center()));
    // lastPosition() + 1 is the first position after the table, which is inside the paragraph that
    // follows it.
    const QTextBlock after = ed.document()->findBlock(table->lastPosition() + 1);
    EXPECT_NEAR(ed.document()->documentLayout()->blockBoundingRect(after).top(), box.bottom(), 0.01);
    EXPECT_GT(ed.document()->documentLayout()->blockBoundingRect(after).top(), below);
    // One undo removes the cell text and the second removes the table, as the final check on
    // paragraph 3 expects.
    ed.undo();
    ed.undo();
    QCoreApplication::processEvents();
    EXPECT_NEAR(rect(3).top(), below, 0.01);
}

TEST_F(LazyLayoutTest, APictureInALineMakesTheLineAsTallAsThePicture)
{
    const QByteArray png = pngBytes({40, 120}, Qt::red);
    const double below = rect(5001).top();
    QTextCursor c(paragraph(ed, 5000));
    // The size given is an empty QSize, and the checks below expect the line to reach the image's
    // 120-pixel height.
    insertPicture(c, RVPicture{RVPictureKind::Png, png, QSize()});
    EXPECT_GE(rect(5000).height(), 120);
    // Paragraph 5000 (5000 % 7 == 2) had a single line, so the picture pushes the following
    // paragraph down by more than 100.
    EXPECT_GT(rect(5001).top(), below + 100);
    EXPECT_NEAR(rect(5001).top(), rect(5000).bottom(), 0.01);
}

TEST(LayoutChoice, ALargeTableBringsTheLazyLayoutAndASmallOneKeepsQts)
{
    TRichViewEdit ed;
    const auto lazy = [&] {
        // Pending events are processed before the layout is read, so each check sees the layout as
        // it is after them.
        QCoreApplication::processEvents();
        return qobject_cast<RVLazyLayout *>(ed.document()->documentLayout()) != nullptr;
    };
    QTextCursor c(ed.document());
    QTextTable *table = c.insertTable(10, 10);
    EXPECT_FALSE(lazy()) << "Qt's layout sizes a small table's columns by their content";
    // After this call the table has kLargeTable / 10 rows of 10 cells each, which brings it up to
    // the size of a large table.
    table->insertRows(0, RVLazyLayout::kLargeTable / 10 - 10);
    EXPECT_TRUE(lazy());
    // Removing 50 rows takes it below that size, but the lazy layout stays in place.
    table->removeRows(0, 50);
    EXPECT_TRUE(lazy()) << "kept as the table shrinks";
}
