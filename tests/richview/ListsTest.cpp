/*
 * Runs the list commands of rvlists on small editors and compares the paragraphs through listView,
 * which writes each one as its text followed by its level and marker. The tests cover toggling
 * bullets and numbering, restarting or continuing numbering, changing levels, applying list
 * styles, numbering inside a table cell, saving and loading through RTF, RVF and XML, reading RTF
 * list overrides, and computing markers with RVListNumbers over a long document. Most steps select
 * paragraphs with selectParagraphs and then call a command, so each command acts on the selection
 * made just before it.
 */
#include "DocumentFormats.h"
#include "EditorFixture.h"
#include "ListView.h"
#include "RVFormatting.h"
#include "RVListMarkers.h"
#include "RVListTracker.h"
#include "RVLists.h"
#include "RtfFormat.h"
#include "RvfContent.h"

#include <QTemporaryDir>
#include <QTextList>
#include <QTextTable>
#include <gtest/gtest.h>

using rvlists::Numbering;

namespace {

// Five one-letter paragraphs, "a" to "e".
QStringList five()
{
    return {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e")};
}

} // namespace

TEST(Lists, BulletsAndNumberingTurnOnForAllAndOffWhenAllHaveThem)
{
    TRichViewEdit ed;
    fillParagraphs(ed, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // Both numbers are inclusive paragraph indexes, so this selects only "b".
    selectParagraphs(ed, 1, 1);
    rvlists::toggleNumbering(ed);
    EXPECT_EQ(listView(ed), (QStringList{"a", "b 0:1", "c"}));
    ed.selectAll();
    rvlists::toggleBullets(ed); // not all bulleted: all become one bulleted list
    EXPECT_EQ(listView(ed), (QStringList{"a 0:*", "b 0:*", "c 0:*"}));
    // All three paragraphs share one QTextList, not three separate lists.
    EXPECT_EQ(paragraph(ed, 0).textList()->count(), 3);
    rvlists::toggleNumbering(ed);
    EXPECT_EQ(listView(ed), (QStringList{"a 0:1", "b 0:2", "c 0:3"}));
    rvlists::toggleNumbering(ed); // all numbered: off
    EXPECT_EQ(listView(ed), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(rvformatting::caretParaStyle(ed).leftIndent, 0); // no indent left behind
}

TEST(Lists, NumberingGoesOnFromTheListBeforeUnlessItRestarts)
{
    TRichViewEdit ed;
    fillParagraphs(ed, five());
    selectParagraphs(ed, 0, 1);
    rvlists::toggleNumbering(ed);
    selectParagraphs(ed, 3, 3);
    rvlists::toggleNumbering(ed);
    // "d" continues the numbering of the list above it at 3, even though the plain paragraph "c"
    // stands between them.
    EXPECT_EQ(listView(ed), (QStringList{"a 0:1", "b 0:2", "c", "d 0:3", "e"}));
    // Acts on the selection still on "d", restarting its numbering at 1.
    rvlists::applyListStyle(ed, rvlists::numberedListStyle(RVListKind::Decimal, 1), Numbering::Restart);
    EXPECT_EQ(listView(ed), (QStringList{"a 0:1", "b 0:2", "c", "d 0:1", "e"}));
    selectParagraphs(ed, 4, 4);
    // "e" joins the list of the paragraph before it and continues from "d" at 2.
    rvlists::toggleNumbering(ed);
    EXPECT_EQ(listView(ed), (QStringList{"a 0:1", "b 0:2", "c", "d 0:1", "e 0:2"}));
    // Restarting in the middle of a list takes the rest of it along.
    selectParagraphs(ed, 1, 1);
    rvlists::applyListStyle(ed, rvlists::numberedListStyle(RVListKind::Decimal, 1), Numbering::Restart);
    EXPECT_EQ(listView(ed), (QStringList{"a 0:1", "b 0:1", "c", "d 0:1", "e 0:2"}));
}

TEST(Lists, DeeperLevelsNumberAfreshUnderEveryItem)
{
    TRichViewEdit ed;
    fillParagraphs(ed, five());
    ed.selectAll();
    rvlists::toggleNumbering(ed);
    selectParagraphs(ed, 1, 2);
    // "b" and "c" go to level 1 and are numbered 1 and 2 under "a".
    rvlists::changeLevel(ed, 1);
    EXPECT_EQ(listView(ed), (QStringList{"a 0:1", "b 1:1", "c 1:2", "d 0:2", "e 0:3"}));
    selectParagraphs(ed, 4, 4);
    rvlists::changeLevel(ed, 1);
    // "e" starts again at 1 because "d" at level 0 stands between it and the earlier level-1
    // items.
    EXPECT_EQ(listView(ed), (QStringList{"a 0:1", "b 1:1", "c 1:2", "d 0:2", "e 1:1"}));
    selectParagraphs(ed, 3, 3);
    rvlists::changeLevel(ed, 1); // "d" joins "b" and "c"; "e" now goes on after it
    EXPECT_EQ(listView(ed), (QStringList{"a 0:1", "b 1:1", "c 1:2", "d 1:3", "e 1:4"}));
    selectParagraphs(ed, 2, 2);
    rvlists::changeLevel(ed, -1); // "d" and "e" start afresh under "c"
    EXPECT_EQ(listView(ed), (QStringList{"a 0:1", "b 1:1", "c 0:2", "d 1:1", "e 1:2"}));
}

TEST(Lists, LevelsStayWithinTheListStyle)
{
    TRichViewEdit ed;
    fillParagraphs(ed, {QStringLiteral("a"), QStringLiteral("plain")});
    selectParagraphs(ed, 0, 0);
    rvlists::toggleBullets(ed);
    ed.clearUndo();
    ed.selectAll();
    // A level-0 item cannot go lower, and the plain paragraph does not become a list, so nothing
    // changes.
    rvlists::changeLevel(ed, -1);
    EXPECT_EQ(listView(ed), (QStringList{"a 0:*", "plain"}));
    EXPECT_FALSE(ed.document()->isUndoAvailable()); // nothing changed, nothing to undo
    rvlists::changeLevel(ed, 20);
    // A raise of 20 is clamped to level 8, which is the deepest level the style offers.
    EXPECT_EQ(listView(ed), (QStringList{"a 8:*", "plain"}));
}

TEST(Lists, TheDialogsListStylesAreMadeIfNeeded)
{
    const struct {
        RVListStyle style;
        QTextListFormat::Style shown;
        QString first;
    } cases[] = {
        {rvlists::bulletedListStyle(RVBullet::Square), QTextListFormat::ListSquare, "a 0:*"},
        {rvlists::bulletedListStyle(RVBullet::Circle), QTextListFormat::ListCircle, "a 0:*"},
        // Qt numbers every list from 1: the editor draws the markers of one from 5 itself.
        {rvlists::numberedListStyle(RVListKind::UpperRoman, 5), QTextListFormat::ListStyleUndefined, "a 0:I5"},
        {rvlists::numberedListStyle(RVListKind::LowerAlpha, 1), QTextListFormat::ListLowerAlpha, "a 0:a1"},
    };
    for (const auto &c : cases) {
        TRichViewEdit ed;
        fillParagraphs(ed, {QStringLiteral("a"), QStringLiteral("b")});
        selectParagraphs(ed, 0, 0);
        rvlists::applyListStyle(ed, c.style, Numbering::Continue);
        // Records the number of list styles after the first apply; applying the same style again
        // must reuse it and not add a new one.
        const std::size_t styles = ed.rvStyle().ListStyles.size();
        EXPECT_EQ(listView(ed).first(), c.first);
        EXPECT_EQ(paragraph(ed, 0).textList()->format().style(), c.shown);
        selectParagraphs(ed, 1, 1);
        rvlists::applyListStyle(ed, c.style, Numbering::Continue);
        EXPECT_EQ(ed.rvStyle().ListStyles.size(), styles); // the same style again
        // Under Continue, the second paragraph joins the first paragraph's QTextList.
        EXPECT_EQ(paragraph(ed, 1).textList(), paragraph(ed, 0).textList());
    }
}

TEST(Lists, ANewListStyleKeepsEachParagraphsLevel)
{
    TRichViewEdit ed;
    fillParagraphs(ed, {QStringLiteral("a"), QStringLiteral("b")});
    ed.selectAll();
    rvlists::toggleBullets(ed);
    selectParagraphs(ed, 1, 1);
    rvlists::changeLevel(ed, 2);
    ed.selectAll();
    rvlists::applyListStyle(ed, rvlists::numberedListStyle(RVListKind::UpperAlpha, 1), Numbering::Continue);
    // Each paragraph keeps its level, and each is the first item at that level, so both are
    // numbered A1.
    EXPECT_EQ(listView(ed), (QStringList{"a 0:A1", "b 2:A1"}));
}

TEST(Lists, ATableCellNumbersOnItsOwn)
{
    TRichViewEdit ed;
    fillParagraphs(ed, {QStringLiteral("a"), QStringLiteral("b")});
    QTextCursor c(paragraph(ed, 0));
    c.movePosition(QTextCursor::EndOfBlock);
    // The table goes in at the end of paragraph 0, between "a" and "b".
    QTextTable *table = c.insertTable(1, 1);
    QTextCursor in = table->cellAt(0, 0).firstCursorPosition();
    in.insertText(QStringLiteral("x"));
    in.insertBlock();
    in.insertText(QStringLiteral("y"));
    ed.selectAll();
    rvlists::toggleNumbering(ed);
    // Qt keeps an empty paragraph after the table.
    EXPECT_EQ(listView(ed), (QStringList{"a 0:1", "x 0:1", "y 0:2", " 0:2", "b 0:3"}));
}

// Lists made by the commands, and a paragraph that does not wrap, saved and read back by every
// format that keeps them: the same paragraphs in the same lists at the same levels and numbers.
class ListRoundTrip : public ::testing::TestWithParam<std::pair<rvformats::DocFormat, bool>> {};

TEST_P(ListRoundTrip, ListsAndUnwrappedParagraphsComeBack)
{
    TRichViewEdit ed;
    fillParagraphs(ed, {"intro", "fruit", "apple", "pear", "veg", "carrot", "plain", "dot", "again", "more"});
    selectParagraphs(ed, 0, 0);
    // Paragraph 0 is set not to wrap; after loading, this is checked both in the paragraph style
    // and in the block format.
    rvformatting::applyParaAttributes(ed, RVParaAttributes().set(&RVParaStyle::noWrap, true));
    selectParagraphs(ed, 1, 5);
    rvlists::toggleNumbering(ed);
    for (int p : {2, 3, 5}) {
        selectParagraphs(ed, p, p);
        // "apple", "pear" and "carrot" move to level 1 under "fruit" and "veg".
        rvlists::changeLevel(ed, 1);
    }
    selectParagraphs(ed, 7, 7);
    rvlists::applyListStyle(ed, rvlists::bulletedListStyle(RVBullet::Square), Numbering::Continue);
    selectParagraphs(ed, 8, 9);
    rvlists::applyListStyle(ed, rvlists::numberedListStyle(RVListKind::Decimal, 1), Numbering::Restart);
    const QStringList made = listView(ed);
    ASSERT_EQ(made, (QStringList{"intro", "fruit 0:1", "apple 1:1", "pear 1:2", "veg 0:2", "carrot 1:1", "plain",
                                 "dot 0:*", "again 0:1", "more 0:2"}));
    // A snapshot taken before saving, compared after loading for every format except RTF.
    const RvfContent content = contentOf(*ed.document());

    const auto [format, binary] = GetParam();
    TRVFOptions options = TRVFOptions::defaults();
    // The binary flag matters for the RVF cases; every other case passes false.
    options.set(rvfoSaveBinary, binary);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lists"));
    QString error;
    ASSERT_TRUE(rvformats::saveDocument(ed.rvDocument(), path, format, &error, options)) << error.toStdString();
    // As the program opens a file: into the emptied editor, whose style sheet stays.
    ed.clearDocument();
    ASSERT_TRUE(rvformats::loadDocument(ed.rvDocument(), path, format, 0, 0, &error, options)) << error.toStdString();
    EXPECT_EQ(listView(ed), made);
    EXPECT_TRUE(ed.rvStyle().ParaStyles.at(std::size_t(paraStyleNo(paragraph(ed, 0).blockFormat()))).noWrap);
    EXPECT_TRUE(paragraph(ed, 0).blockFormat().nonBreakableLines());
    if (format != rvformats::DocFormat::Rtf) { // RTF names its own styles: the numbers may differ
        EXPECT_EQ(contentOf(*ed.document()), content);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, ListRoundTrip,
                         ::testing::Values(std::pair{rvformats::DocFormat::Rtf, false},
                                           std::pair{rvformats::DocFormat::Rvf, true},
                                           std::pair{rvformats::DocFormat::Rvf, false},
                                           std::pair{rvformats::DocFormat::Xml, false}),
                         [](const auto &info) {
                             return rvformats::formatName(info.param.first).toStdString()
                                    + (info.param.second ? "Binary" : "");
                         });

TEST(Lists, RtfOverridesThatRestartNumberingRestartIt)
{
    // As word processors write a list restarted twice, once at 7.
    const char rtf[] = R"({\rtf1\ansi{\fonttbl{\f0 Times;}}
{\*\listtable{\list{\listlevel\levelnfc0\levelstartat1{\leveltext\'02\'00.;}\fi-360\li720}\listid5}}
{\*\listoverridetable{\listoverride\listid5\listoverridecount0\ls1}
{\listoverride\listid5\listoverridecount1{\lfolevel\listoverridestartat\levelstartat1}\ls2}
{\listoverride\listid5\listoverridecount1{\lfolevel\listoverridestartat\levelstartat7}\ls3}}
\pard\ls1 one\par two\par
\pard\ls2 again\par
\pard\ls3 seven\par eight\par
\pard\ls1 on\par}
)";
    TRichViewEdit ed;
    QString error;
    ASSERT_TRUE(rvformats::readRtf(ed.rvDocument(), rtf, &error)) << error.toStdString();
    EXPECT_EQ(listView(ed), (QStringList{"one 0:1", "two 0:2", "again 0:1", "seven 0:7", "eight 0:8", "on 0:2"}));
}

// The numbers above a list come from the paragraphs before it, however many lists stand in a row
// and however far back their parent item is.
TEST(ListMarkers, NumbersAboveComeFromAnyDistance)
{
    RVDocument doc;
    RVListLevel top;
    top.kind = RVListKind::Decimal;
    RVListLevel sub = top;
    sub.numberText = QStringLiteral("%1.%2.");
    // Returns the index of the outline style, which listFormat uses below to make formats for
    // level 0 and level 1.
    const int outline = doc.style().addListStyleIfNeeded(RVListStyle{QStringLiteral("Outline"), {top, sub}});
    QTextCursor c(doc.textDocument());
    c.insertText(QStringLiteral("parent"));
    QTextList *parent = c.createList(doc.style().listFormat(outline, 0));
    // The empty block format keeps the new paragraph out of the list until add puts it in as item
    // 2.
    c.insertBlock(QTextBlockFormat());
    c.insertText(QStringLiteral("second parent"));
    parent->add(c.block());
    // Blocks 0 and 1 are the parents, blocks 2 to 2001 are plain, and the 20000 one-item sub-lists
    // follow.
    constexpr int kPlain = 2000, kLists = 20000;
    for (int i = 0; i < kPlain; ++i) {
        c.insertBlock(QTextBlockFormat());
        c.insertText(QStringLiteral("plain"));
    }
    // Each a list of its own (as restarted numbering makes them), all under the second parent.
    for (int i = 0; i < kLists; ++i) {
        c.insertBlock(QTextBlockFormat());
        c.insertText(QStringLiteral("sub"));
        // Each sub paragraph becomes a separate list at level 1, so each one starts again at 1.
        c.createList(doc.style().listFormat(outline, 1));
    }
    RVListNumbers numbers(doc.style());
    // The marker must resolve the parent number 2 back across every sub-list and plain paragraph
    // before it, giving "2.1.".
    EXPECT_EQ(numbers.markerOf(doc.textDocument()->lastBlock()), QStringLiteral("2.1."));
    // Block 2 + kPlain is the first sub-list, which gives the same marker as the last one.
    EXPECT_EQ(numbers.markerOf(doc.textDocument()->findBlockByNumber(2 + kPlain)), QStringLiteral("2.1."));
}
