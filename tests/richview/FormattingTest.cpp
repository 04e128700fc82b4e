/*
 * Exercises the editor's formatting commands through a TRichViewEdit: text and paragraph
 * attributes merged into the style tables, whole styles applied, indent steps, and the attributes
 * a selection has in common. Each test builds a small document, usually with fillParagraphs and a
 * selection, runs one rvformatting, rvlists or editor call, and reads the result back either as
 * style numbers from char and block formats or as an RvfContent snapshot. Style numbers index the
 * editor's TextStyles and ParaStyles tables. Commands reuse an equal style where one exists and
 * otherwise append a new one. Tests that count undo steps call clearUndo after setup, so only the
 * command under test can leave history.
 */
#include "ImageBytes.h"
#include "EditorFixture.h"
#include "RVFormatting.h"
#include "RVLists.h"
#include "RVPicture.h"
#include "RvfContent.h"

#include <QImage>
#include <QTextList>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Encodes a 2 by 2 green image as PNG bytes, giving the mixed document a real picture item whose
// data can be compared before and after formatting.
QByteArray pngBytes()
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    return imageBytes(image, "PNG");
}

// "plain " (style 0), "link" (style 4, a tag and a checkpoint), " head" (style 1), a picture;
// an empty paragraph in style 3; "guarded" in a style protected from restyling.
struct MixedDocument {
    TRichViewEdit ed;
    // Index of the protected copy of style 0; the constructor sets it before any text is inserted.
    int guarded = 0;

    MixedDocument()
    {
        // A copy of style 0 with styleProtect set is added to the table; addTextStyleIfNeeded
        // returns its index, which the last paragraph uses for both its empty block and its text.
        TRVStyle &s = ed.rvStyle();
        RVTextStyle protectedStyle = s.TextStyles[0];
        protectedStyle.styleProtect = true;
        guarded = s.addTextStyleIfNeeded(protectedStyle);
        QTextCursor c(ed.document());
        c.insertText(QStringLiteral("plain "), s.charFormat(0));
        QTextCharFormat link = s.charFormat(4);
        // The link item carries both a tag and a checkpoint, so the tests can check that restyling
        // keeps or clears each of them separately.
        link.setProperty(rvprop::Tag, QStringLiteral("http://example.org/"));
        setCheckpoint(link, RVCheckpoint{QStringLiteral("cp"), QStringLiteral("t"), true});
        c.insertText(QStringLiteral("link"), link);
        c.insertText(QStringLiteral(" head"), s.charFormat(1));
        insertPicture(c, RVPicture{RVPictureKind::Png, pngBytes(), QSize()});
        // The second paragraph gets char format 3 and no text, so its only item is the empty
        // paragraph's style carrier.
        c.insertBlock(s.blockFormat(0), s.charFormat(3));
        c.insertBlock(s.blockFormat(0), s.charFormat(guarded));
        c.insertText(QStringLiteral("guarded"), s.charFormat(guarded));
        // Drops the undo history of the building steps, so tests see only what their own command
        // records.
        ed.clearUndo();
    }
    // A by-value snapshot of the whole document as blocks and items, compared before and after a
    // command.
    RvfContent content() const { return contentOf(*ed.document()); }
};

// Resolves an item's styleNo against the editor's current table, so it also finds styles that a
// command has just added.
const RVTextStyle &styleOf(const TRichViewEdit &ed, const RvfItem &item)
{
    return ed.rvStyle().TextStyles.at(std::size_t(item.styleNo));
}

} // namespace

TEST(TextAttributes, EachItemGetsItsOwnStyleWithJustThoseAttributesChanged)
{
    MixedDocument d;
    // Counted before formatting: the last check expects exactly four additions, one for each of
    // the three text items and one for the empty paragraph's item.
    const std::size_t stylesBefore = d.ed.rvStyle().TextStyles.size();
    const RvfContent before = d.content();
    d.ed.selectAll();
    // Bold and size 14 are applied together to the whole selection, which also covers the
    // protected paragraph.
    rvformatting::applyTextAttributes(d.ed, RVTextAttributes().set(&RVTextStyle::bold, true).set(&RVTextStyle::size, 14));
    const RvfContent after = d.content();
    ASSERT_EQ(after.blocks.size(), 3u);

    const auto &items = after.blocks[0].paragraph.items;
    ASSERT_EQ(items.size(), 4u);
    const auto &itemsBefore = before.blocks[0].paragraph.items;
    // Items 0 to 2 are the three runs of text; each must equal its old style with only bold and
    // size changed, and must now sit under a different style number.
    for (int i : {0, 1, 2}) {
        RVTextStyle expected = styleOf(d.ed, itemsBefore[std::size_t(i)]);
        expected.bold = true;
        expected.size = 14;
        EXPECT_TRUE(styleOf(d.ed, items[std::size_t(i)]).sameFormatting(expected)) << i;
        EXPECT_NE(items[std::size_t(i)].styleNo, itemsBefore[std::size_t(i)].styleNo) << i;
    }
    EXPECT_EQ(styleOf(d.ed, items[0]).name, "Normal"); // a variant of the style it came from
    EXPECT_FALSE(styleOf(d.ed, items[0]).standard);
    EXPECT_TRUE(styleOf(d.ed, items[1]).jump);
    EXPECT_EQ(items[1].tag, "http://example.org/");
    EXPECT_EQ(items[1].checkpoint, itemsBefore[1].checkpoint);
    EXPECT_EQ(items[3], itemsBefore[3]); // the picture, untouched
    EXPECT_TRUE(styleOf(d.ed, after.blocks[1].paragraph.items[0]).bold); // the empty paragraph's item
    EXPECT_EQ(after.blocks[2], before.blocks[2]);                         // the protected text
    EXPECT_EQ(d.ed.rvStyle().TextStyles.size(), stylesBefore + 4);
}

// Each case puts the word in style from, applies the attributes, and expects the existing style
// expected, which must already equal the result, so the table does not grow.
TEST(TextAttributes, AStyleEqualToTheResultIsReused)
{
    using A = RVTextAttributes;
    const struct {
        int from;
        RVTextAttributes attributes;
        int expected;
    } cases[] = {
        {2, A().set(&RVTextStyle::size, 20).set(&RVTextStyle::color, rvColor(0, 0, 255)), 1},
        {0, A().set(&RVTextStyle::fontName, "Arial").set(&RVTextStyle::size, 9).set(&RVTextStyle::vShift, 50), 8},
        {1, A().set(&RVTextStyle::italic, true).set(&RVTextStyle::size, 10).set(&RVTextStyle::color, rvsys::CaptionText), 10},
        {0, A().set(&RVTextStyle::bold, false), 0}, // no change at all
    };
    for (const auto &c : cases) {
        TRichViewEdit ed;
        fillParagraphs(ed, {QStringLiteral("word")});
        ed.selectAll();
        ed.applyTextStyle(c.from);
        // Clears the history left by applyTextStyle, so that undo availability afterwards reflects
        // only applyTextAttributes.
        ed.clearUndo();
        const std::size_t styles = ed.rvStyle().TextStyles.size();
        rvformatting::applyTextAttributes(ed, c.attributes);
        EXPECT_EQ(textStyleNo(paragraph(ed, 0).begin().fragment().charFormat()), c.expected) << c.from;
        EXPECT_EQ(ed.rvStyle().TextStyles.size(), styles) << c.from;
        // An undo step is recorded only when the word's style number changes; in the last case,
        // bold false on style 0 changes nothing and leaves no step.
        EXPECT_EQ(ed.document()->isUndoAvailable(), c.expected != c.from) << c.from;
    }
}

TEST(TextAttributes, AStyleMadeOnceServesEveryLaterChangeAlike)
{
    TRichViewEdit ed;
    fillParagraphs(ed, {QStringLiteral("one"), QStringLiteral("two")});
    selectParagraphs(ed, 0, 0);
    // The first toggle adds an italic variant of the paragraphs' shared style; the second, on the
    // other paragraph, must find and reuse it instead of adding a duplicate.
    rvformatting::toggleTextFlag(ed, &RVTextStyle::italic);
    const std::size_t styles = ed.rvStyle().TextStyles.size();
    selectParagraphs(ed, 1, 1);
    rvformatting::toggleTextFlag(ed, &RVTextStyle::italic);
    EXPECT_EQ(ed.rvStyle().TextStyles.size(), styles);
    EXPECT_EQ(textStyleNo(paragraph(ed, 0).begin().fragment().charFormat()),
              textStyleNo(paragraph(ed, 1).begin().fragment().charFormat()));
}

TEST(TextAttributes, WithoutASelectionTheWordAtTheCaretOrTheTextTypedNext)
{
    // Traced on "alpha don't", which is 11 characters long: caret 2 lies inside alpha; 8 and 9 lie
    // inside don't, the apostrophe counting as part of the word; 0, 5, 6 and 11 sit at a word's
    // start or end, where no text is changed.
    const struct {
        int caret;
        QString boldWord; // empty: nothing in the document changes
    } cases[] = {
        {2, QStringLiteral("alpha")}, {8, QStringLiteral("don't")}, {9, QStringLiteral("don't")},
        {0, {}},  {5, {}},  {6, {}}, {11, {}},
    };
    const RVTextAttributes bold = RVTextAttributes().set(&RVTextStyle::bold, true);
    for (const auto &c : cases) {
        TRichViewEdit ed;
        fillParagraphs(ed, {QStringLiteral("alpha don't")});
        select(ed, c.caret, c.caret);
        rvformatting::applyTextAttributes(ed, bold);
        QString boldText;
        for (auto it = paragraph(ed, 0).begin(); !it.atEnd(); ++it)
            if (ed.rvStyle().TextStyles.at(std::size_t(textStyleNo(it.fragment().charFormat()))).bold)
                boldText += it.fragment().text();
        EXPECT_EQ(boldText, c.boldWord) << c.caret;
        EXPECT_EQ(ed.textCursor().position(), c.caret);
        EXPECT_FALSE(ed.textCursor().hasSelection());
        // Word cases stop here. The rest checks that, with no word to change, bold goes only to
        // the typing format: the document is unmodified, there is no undo step, caretTextStyle is
        // bold, and the next typed character is bold.
        if (!c.boldWord.isEmpty())
            continue;
        EXPECT_FALSE(ed.isModified()) << c.caret;
        EXPECT_FALSE(ed.document()->isUndoAvailable()) << c.caret;
        EXPECT_TRUE(rvformatting::caretTextStyle(ed).bold) << c.caret;
        ed.insertUnicode(QStringLiteral("x"));
        QTextCursor x(ed.document());
        // After one character is typed at the caret, position caret+1 sits just past it, so
        // charFormat there is that character's format.
        x.setPosition(c.caret + 1);
        EXPECT_TRUE(ed.rvStyle().TextStyles.at(std::size_t(textStyleNo(x.charFormat()))).bold) << c.caret;
    }
}

TEST(TextAttributes, ToggleFollowsTheSelectionsStart)
{
    TRichViewEdit ed;
    fillParagraphs(ed, {QStringLiteral("plain heading")});
    select(ed, 6, 13);
    // Positions 6 to 13 are "heading", so the text is plain from 0 and changes style at 6.
    ed.applyTextStyle(1); // bold
    const auto boldAt = [&ed](int position) {
        QTextCursor c(ed.document());
        c.setPosition(position);
        return ed.rvStyle().TextStyles.at(std::size_t(textStyleNo(c.charFormat()))).bold;
    };
    ed.selectAll();
    // With everything selected, caretTextStyle reads the selection's start, plain position 0, so
    // it is not bold.
    EXPECT_FALSE(rvformatting::caretTextStyle(ed).bold);
    // Because the start is not bold, the toggle turns bold on across the whole selection, the
    // already bold part at 10 included.
    rvformatting::toggleTextFlag(ed, &RVTextStyle::bold);
    EXPECT_TRUE(boldAt(2));
    EXPECT_TRUE(boldAt(10));
    rvformatting::toggleTextFlag(ed, &RVTextStyle::bold); // the start is bold now: off everywhere
    EXPECT_FALSE(boldAt(2));
    EXPECT_FALSE(boldAt(10));
    select(ed, 8, 2); // the selection's start, whichever end the caret is at
    EXPECT_EQ(rvformatting::caretTextStyle(ed).fontName, "Times New Roman");
}

TEST(TextAttributes, TheSelectionsAttributesAreThoseAllItsItemsShare)
{
    TRichViewEdit ed;
    fillParagraphs(ed, {QStringLiteral("heading"), QStringLiteral("subheading")});
    selectParagraphs(ed, 0, 0);
    ed.applyTextStyle(1);
    selectParagraphs(ed, 1, 1);
    ed.applyTextStyle(2);
    selectParagraphs(ed, 0, 1);
    // Styles 1 and 2 are expected to agree on bold and font name but not on size and colour, so
    // only the shared properties are marked present.
    const RVTextAttributes common = rvformatting::selectionTextAttributes(ed);
    EXPECT_TRUE(common.has(RVTextProperty::Bold));
    EXPECT_TRUE(common.values().bold);
    EXPECT_TRUE(common.has(RVTextProperty::FontName));
    EXPECT_FALSE(common.has(RVTextProperty::Size));
    EXPECT_FALSE(common.has(RVTextProperty::Color));
}

TEST(TextAttributes, TheWholeLargeDocumentIsOneBulkStep)
{
    QStringList lines;
    // Five thousand paragraphs in one style plus a differently styled tail; a single toggle over
    // all of them must come back with a single undo.
    for (int i = 0; i < 5000; ++i)
        lines << QStringLiteral("line of text number %1").arg(i);
    TRichViewEdit ed;
    fillParagraphs(ed, lines);
    QTextCursor c(ed.document());
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral(" end"), ed.rvStyle().charFormat(3)); // a second style at the end
    ed.clearUndo();
    const RvfContent before = contentOf(*ed.document());
    ed.selectAll();
    rvformatting::toggleTextFlag(ed, &RVTextStyle::bold);
    const RvfContent after = contentOf(*ed.document());
    for (const RvfBlock &b : after.blocks)
        for (const RvfItem &item : b.paragraph.items)
            ASSERT_TRUE(ed.rvStyle().TextStyles.at(std::size_t(item.styleNo)).bold);
    // One undo must restore the snapshot exactly and leave nothing more to undo, which shows the
    // whole toggle was recorded as one step.
    ed.undo();
    EXPECT_EQ(contentOf(*ed.document()), before);
    EXPECT_FALSE(ed.document()->isUndoAvailable());
    ed.redo();
    EXPECT_EQ(contentOf(*ed.document()), after);
}

TEST(ApplyStyle, ATextStyleKeepsPicturesAndCheckpointsAndClearsTags)
{
    MixedDocument d;
    d.ed.selectAll();
    // Style 3 replaces every text item's style: the link loses its tag, while its checkpoint and
    // the picture survive.
    d.ed.applyTextStyle(3);
    const RvfContent after = d.content();
    const auto &items = after.blocks[0].paragraph.items;
    EXPECT_EQ(items[1].styleNo, 3);
    EXPECT_EQ(items[1].tag, "");
    ASSERT_TRUE(items[1].checkpoint);
    EXPECT_EQ(items[1].checkpoint->name, "cp");
    EXPECT_EQ(items[3].kind, RvfItem::Picture);
    EXPECT_FALSE(items[3].picture.data.isEmpty());
}

TEST(ApplyStyle, AParagraphStyleKeepsTheParagraphInItsList)
{
    TRichViewEdit ed;
    fillParagraphs(ed, {QStringLiteral("one"), QStringLiteral("two")});
    ed.selectAll();
    rvlists::toggleNumbering(ed);
    selectParagraphs(ed, 1, 1);
    // Paragraph 1 is numbered together with paragraph 0 before its paragraph style changes, and it
    // must stay in that same QTextList.
    ed.applyParaStyle(2);
    EXPECT_EQ(paraStyleNo(paragraph(ed, 1).blockFormat()), 2);
    ASSERT_NE(paragraph(ed, 1).textList(), nullptr);
    EXPECT_EQ(paragraph(ed, 1).textList(), paragraph(ed, 0).textList());
}

TEST(ParagraphAttributes, EachParagraphGetsItsStyleChangedOrAnEqualOne)
{
    using A = RVParaAttributes;
    const struct {
        int from;
        RVParaAttributes attributes;
        int expected; // -1: a new style
    } cases[] = {
        {0, A().set(&RVParaStyle::alignment, RVAlignment::Center), 2},
        {0, A().set(&RVParaStyle::leftIndent, 50), 1},
        {4, A().set(&RVParaStyle::alignment, RVAlignment::Left).set(&RVParaStyle::firstIndent, 0), 0},
        {0, A().set(&RVParaStyle::noWrap, true), -1},
        {5, A().set(&RVParaStyle::tabs, std::vector<RVTab>{{60, RVTabAlign::Decimal, RVTabLeader::Dots}}), -1},
    };
    for (const auto &c : cases) {
        TRichViewEdit ed;
        fillParagraphs(ed, {QStringLiteral("one"), QStringLiteral("two")});
        ed.selectAll();
        // Both paragraphs start in style from; only paragraph 0 is then changed, so paragraph 1
        // must still report from.
        ed.applyParaStyle(c.from);
        const std::size_t styles = ed.rvStyle().ParaStyles.size();
        selectParagraphs(ed, 0, 0);
        rvformatting::applyParaAttributes(ed, c.attributes);
        const int got = paraStyleNo(paragraph(ed, 0).blockFormat());
        EXPECT_EQ(paraStyleNo(paragraph(ed, 1).blockFormat()), c.from);
        if (c.expected >= 0) {
            EXPECT_EQ(got, c.expected) << c.from;
            EXPECT_EQ(ed.rvStyle().ParaStyles.size(), styles);
            continue;
        }
        // When no paragraph style equals the result, a new one is appended at index styles, which
        // is the table's old size.
        EXPECT_EQ(got, int(styles)) << c.from;
        // The appended style is expected to be style from with standard cleared and the attributes
        // applied over it.
        EXPECT_EQ(ed.rvStyle().ParaStyles.at(std::size_t(got)), c.attributes.appliedTo([&] {
            RVParaStyle s = ed.rvStyle().ParaStyles.at(std::size_t(c.from));
            s.standard = false;
            return s;
        }()));
    }
}

TEST(ParagraphAttributes, NoWrapShowsAsUnbrokenLines)
{
    TRichViewEdit ed;
    fillParagraphs(ed, {QStringLiteral("a long line")});
    // With no selection the command changes the caret's paragraph, and noWrap must show in the
    // block format as nonBreakableLines.
    rvformatting::applyParaAttributes(ed, RVParaAttributes().set(&RVParaStyle::noWrap, true));
    EXPECT_TRUE(paragraph(ed, 0).blockFormat().nonBreakableLines());
    EXPECT_TRUE(rvformatting::caretParaStyle(ed).noWrap);
}

TEST(ParagraphAttributes, TheParagraphsTheSelectionTouches)
{
    const struct {
        int from, to;
        std::vector<bool> centred;
    } cases[] = {
        {1, 1, {true, false, false, false}},  // the caret's paragraph
        {2, 5, {true, true, false, false}},   // into the second
        {2, 8, {true, true, false, false}},   // up to the start of the third, which has text
        {9, 10, {false, false, true, true}},  // up to the start of the empty fourth, which it reaches
    };
    for (const auto &c : cases) {
        TRichViewEdit ed;
        // The positions are: abc 0 to 3, def 4 to 7, g 8 to 9, and the empty paragraph at 10. A
        // selection ending at 8, the start of g, leaves g out, while one ending at 10 takes in the
        // empty paragraph, so 9 to 10 centres g and the empty one.
        fillParagraphs(ed, {QStringLiteral("abc"), QStringLiteral("def"), QStringLiteral("g"), QString()});
        select(ed, c.from, c.to);
        rvformatting::applyParaAttributes(ed, RVParaAttributes().set(&RVParaStyle::alignment, RVAlignment::Center));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(paraStyleNo(paragraph(ed, i).blockFormat()) == 2, c.centred[std::size_t(i)]) << c.from << " " << i;
    }
}

TEST(ParagraphAttributes, ParagraphsKeepTheirListAndTheirOwnPageBreak)
{
    TRichViewEdit ed;
    fillParagraphs(ed, {QStringLiteral("one"), QStringLiteral("two")});
    ed.selectAll();
    rvlists::toggleBullets(ed);
    QTextCursor c(paragraph(ed, 1));
    QTextBlockFormat broken = c.blockFormat();
    // This page break is set directly on paragraph 1's block format, outside any paragraph style;
    // it must survive the style change and stay off paragraph 0.
    broken.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    c.setBlockFormat(broken);
    ed.selectAll();
    // Applies spaceAfter to both bulleted paragraphs; the list must keep both items and the page
    // break must keep its one paragraph.
    rvformatting::applyParaAttributes(ed, RVParaAttributes().set(&RVParaStyle::spaceAfter, 12));
    const QTextList *list = paragraph(ed, 0).textList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(paragraph(ed, 1).textList(), list);
    EXPECT_TRUE(paragraph(ed, 1).blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    EXPECT_FALSE(paragraph(ed, 0).blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    EXPECT_EQ(rvformatting::caretParaStyle(ed).spaceAfter, 12);
}

TEST(ParagraphAttributes, IndentMovesByAStepWithinItsBounds)
{
    // Indent moves in steps of 24 within 0 and 200: 0 goes to 24, 190 is capped at 200, 200 stays,
    // and 250, already past the cap, is left alone on increase; 50 drops to 26 and 10 clamps to 0.
    const struct {
        int indent;
        bool increase;
        int expected;
    } cases[] = {
        {0, true, 24}, {190, true, 200}, {200, true, 200}, {250, true, 250},
        {50, false, 26}, {10, false, 0}, {0, false, 0},
    };
    for (const auto &c : cases) {
        TRichViewEdit ed;
        fillParagraphs(ed, {QStringLiteral("text")});
        rvformatting::applyParaAttributes(ed, RVParaAttributes().set(&RVParaStyle::leftIndent, c.indent));
        (c.increase ? rvformatting::increaseIndent : rvformatting::decreaseIndent)(ed);
        EXPECT_EQ(rvformatting::caretParaStyle(ed).leftIndent, c.expected) << c.indent << " " << c.increase;
    }
}

TEST(ParagraphAttributes, TheSelectionsAttributesAreThoseAllItsParagraphsShare)
{
    TRichViewEdit ed;
    fillParagraphs(ed, {QStringLiteral("one"), QStringLiteral("two")});
    selectParagraphs(ed, 1, 1);
    ed.applyParaStyle(5); // framed: centred, indented
    selectParagraphs(ed, 0, 1);
    // Alignment and border differ between the plain and the framed paragraph, so they drop out;
    // line spacing and noWrap are equal in both and stay.
    const RVParaAttributes common = rvformatting::selectionParaAttributes(ed);
    EXPECT_FALSE(common.has(RVParaProperty::Alignment));
    EXPECT_FALSE(common.has(RVParaProperty::Border));
    EXPECT_TRUE(common.has(RVParaProperty::LineSpacing));
    EXPECT_TRUE(common.has(RVParaProperty::NoWrap));
}

TEST(FormattingCommands, EachIsOneUndoStepAndNothingInAReadOnlyDocument)
{
    using Command = std::function<void(TRichViewEdit &)>;
    const struct {
        const char *name;
        Command run;
    } commands[] = {
        {"text attributes", [](auto &ed) { rvformatting::toggleTextFlag(ed, &RVTextStyle::underline); }},
        {"paragraph attributes",
         [](auto &ed) { rvformatting::applyParaAttributes(ed, RVParaAttributes().set(&RVParaStyle::spaceBefore, 7)); }},
        {"indent", [](auto &ed) { rvformatting::increaseIndent(ed); }},
        {"text style", [](auto &ed) { ed.applyTextStyle(2); }},
        {"paragraph style", [](auto &ed) { ed.applyParaStyle(3); }},
        {"bullets", [](auto &ed) { rvlists::toggleBullets(ed); }},
        {"numbering", [](auto &ed) { rvlists::toggleNumbering(ed); }},
        {"list style", [](auto &ed) {
             rvlists::applyListStyle(ed, rvlists::numberedListStyle(RVListKind::UpperRoman, 4), rvlists::Numbering::Restart);
         }},
        {"level", [](auto &ed) { rvlists::changeLevel(ed, 1); }},
        {"no list", [](auto &ed) { rvlists::removeFromLists(ed); }},
    };
    for (const auto &c : commands) {
        for (const bool readOnly : {false, true}) {
            TRichViewEdit ed;
            fillParagraphs(ed, {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
            selectParagraphs(ed, 0, 1);
            rvlists::toggleNumbering(ed); // something for the list commands to change
            // Clears the history, so that after each command exactly its own step, if any, can be
            // undone.
            ed.clearUndo();
            // Positions 1 to 6 run from inside "one" to inside "two", so every command touches
            // both numbered paragraphs.
            select(ed, 1, 6);
            ed.setReadOnly(readOnly);
            const RvfContent before = contentOf(*ed.document());
            c.run(ed);
            // A writable editor must change the content and record undo, while a read-only one
            // must do neither; the undo that follows must then restore the snapshot in both cases
            // and leave no further step.
            EXPECT_EQ(contentOf(*ed.document()) == before, readOnly) << c.name;
            EXPECT_EQ(ed.document()->isUndoAvailable(), !readOnly) << c.name;
            ed.undo();
            EXPECT_EQ(contentOf(*ed.document()), before) << c.name;
            EXPECT_FALSE(ed.document()->isUndoAvailable()) << c.name;
        }
    }
}
