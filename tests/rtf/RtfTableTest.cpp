// Tables as other word processors write them: cell padding, and tables that open the document or a
// cell, with and without an empty paragraph before them. Each fixture is checked as read and as read
// back from what we wrote.

#include "RVDocument.h"
#include "RtfFixtures.h"
#include "RtfFormat.h"

#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>
#include <array>
#include <cstring>
#include <gtest/gtest.h>

namespace {

QTextTable *firstTable(const QTextFrame *frame)
{
    for (QTextFrame *child : frame->childFrames())
        if (auto *t = qobject_cast<QTextTable *>(child))
            return t;
    return nullptr;
}

// Left, top, right, bottom as the cell is laid out: its own, else the table's.
std::array<qreal, 4> padding(const QTextTable &t, int row, int column)
{
    const QTextFormat f = t.cellAt(row, column).format();
    const auto side = [&](QTextFormat::Property p) { return f.hasProperty(p) ? f.doubleProperty(p) : t.format().cellPadding(); };
    return {side(QTextFormat::TableCellLeftPadding), side(QTextFormat::TableCellTopPadding),
            side(QTextFormat::TableCellRightPadding), side(QTextFormat::TableCellBottomPadding)};
}

TEST(RtfTables, CellPaddingIsTheCellsOwnElseItsRowsSideBySide)
{
    RVDocument read;
    loadConstruct(read, "cell-padding.rtf");
    RVDocument copy;
    const std::string rtf = expectRoundTrip(read, copy);
    for (const RVDocument *doc : {&read, &copy}) {
        SCOPED_TRACE(doc == &read ? "read" : "read back");
        const QTextTable *t = firstTable(doc->textDocument()->rootFrame());
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->format().cellPadding(), 7); // \trgaph: the first row's padding differs by side
        // \clpadl is the top and \clpadt the left, as Word means them; a side in no unit is the row's.
        EXPECT_EQ(padding(*t, 0, 0), (std::array<qreal, 4>{30, 10, 40, 4}));
        EXPECT_EQ(padding(*t, 0, 1), (std::array<qreal, 4>{20, 4, 20, 4}));
        EXPECT_EQ(padding(*t, 1, 1), (std::array<qreal, 4>{6, 6, 6, 6}));
    }
    EXPECT_NE(rtf.find("\\clpadt450\\clpadft3\\clpadl150\\clpadfl3\\clpadr600\\clpadfr3\\clpadb60\\clpadfb3\\cellx"),
              std::string::npos)
        << rtf;

    // A row padding alike on every side is the table's, and its cells have none of their own.
    RVDocument uniform;
    ASSERT_TRUE(rvformats::readRtf(uniform, R"({\rtf1\trowd\trgaph108\trpaddl45\trpaddt45\trpaddr45\trpaddb45
\trpaddfl3\trpaddft3\trpaddfr3\trpaddfb3\cellx3000\pard\intbl a\cell\row})", nullptr));
    const QTextTable *t = firstTable(uniform.textDocument()->rootFrame());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->format().cellPadding(), 3);
    EXPECT_FALSE(t->cellAt(0, 0).format().hasProperty(QTextFormat::TableCellLeftPadding));
}

// Qt keeps an empty paragraph before a table that opens the document or a cell; it is not written,
// so other readers show no empty line there, and reading the file back gives the same document. An
// empty paragraph the file has there is the same block, and is written.
TEST(RtfTables, AParagraphBeforeATableThatOpensTheDocumentOrACellIsWrittenOnlyWhereTheFileHadOne)
{
    const struct {
        const char *fixture;
        const char *firstParagraph; // how the file's first paragraph starts
    } cases[] = {{"table-opens-document.rtf", "\\pard\\plain\\intbl\\itap1\\"},
                 {"table-opens-cell.rtf", "\\pard\\plain\\intbl\\itap2\\"},
                 {"empty-paragraph-before-table.rtf", "\\pard\\plain\\s0\\ql\\li0\\ri0\\fi0\\sb0\\sa0 \\par"},
                 {"empty-paragraph-before-nested-table.rtf", "\\pard\\plain\\intbl\\itap1\\s0\\ql\\li0\\ri0\\fi0\\sb0\\sa0 \\par"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fixture);
        RVDocument read;
        loadConstruct(read, c.fixture);
        RVDocument copy;
        const std::string rtf = expectRoundTrip(read, copy);
        for (const RVDocument *doc : {&read, &copy}) {
            const QTextFrame *root = doc->textDocument()->rootFrame();
            const QTextTable *outer = firstTable(root);
            ASSERT_NE(outer, nullptr);
            EXPECT_EQ(outer->firstPosition(), 1); // after one empty paragraph, and nothing more
            if (const QTextTable *inner = firstTable(outer))
                EXPECT_EQ(inner->firstPosition(), outer->cellAt(0, 0).firstPosition() + 1);
        }
        const std::size_t first = rtf.find("\\pard\\plain");
        ASSERT_NE(first, std::string::npos);
        EXPECT_EQ(rtf.compare(first, std::strlen(c.firstParagraph), c.firstParagraph), 0) << rtf;
    }
}

} // namespace
