// The font, paragraph and paragraph-border commands and their dialogs, run as the program runs them.

#include "DocumentFormats.h"
#include "EditorFixture.h"
#include "RVColorPicker.h"
#include "RVFontDialog.h"
#include "RVFormatting.h"
#include "RVParaBorderDialog.h"
#include "RVParagraphDialog.h"
#include "ScriptedDialogs.h"
#include "TrvActionFontEx.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Side = RVParaBorderDialog::Side;

// Red and yellow differ from the default style's colours, so setting either one shows up as a
// change.
const RVColor kRed = rvColor(255, 0, 0);
const RVColor kYellow = rvColor(255, 255, 153);

const RVTextStyle &textStyleAt(const TRichViewEdit &ed, int position)
{
    QTextCursor c(ed.document());
    // Like the helper in the fill colour test, this returns a reference into the editor's style
    // sheet rather than a copy.
    c.setPosition(position + 1); // the format of the character before
    return ed.rvStyle().TextStyles.at(std::size_t(textStyleNo(c.charFormat())));
}

int paraStyleAt(const TRichViewEdit &ed, int paragraphNo)
{
    return paraStyleNo(paragraph(ed, paragraphNo).blockFormat());
}

const RVParaStyle &paraStyleOf(const TRichViewEdit &ed, int paragraphNo)
{
    return ed.rvStyle().ParaStyles.at(std::size_t(paraStyleAt(ed, paragraphNo)));
}

// "plain " in Normal (text style 0) and "head" in Heading (1), all selected.
void fillMixedText(TRichViewEdit &ed)
{
    ed.clearDocument();
    QTextCursor c(ed.document());
    // Each run takes a different style from the sheet, so the selection mixes text style 0 with
    // text style 1.
    c.insertText(QStringLiteral("plain "), ed.rvStyle().charFormat(0));
    c.insertText(QStringLiteral("head"), ed.rvStyle().charFormat(1));
    // The setup leaves no undo step and no modified flag, so the later checks see only what the
    // action did.
    ed.clearUndo();
    ed.setModified(false);
    ed.selectAll();
}

// Two paragraphs in the given paragraph styles, both selected.
void fillParagraphsInStyles(TRichViewEdit &ed, int first, int second)
{
    fillParagraphs(ed, {"one", "two"});
    QTextCursor c(ed.document());
    // The cursor starts in the first paragraph, so `first` goes there and NextBlock carries
    // `second` to the next one.
    c.setBlockFormat(ed.rvStyle().blockFormat(first));
    c.movePosition(QTextCursor::NextBlock);
    c.setBlockFormat(ed.rvStyle().blockFormat(second));
    ed.clearUndo();
    ed.setModified(false);
    selectParagraphs(ed, 0, 1);
}

// Answers the dialog of type D with `script`, accepting it.
template <class D> std::function<bool(QDialog &)> accept(std::function<void(D &)> script)
{
    return [script](QDialog &d) {
        // The cast gives null when the dialog that opened is of another type. That is reported
        // with the dialog's name and the dialog is rejected, so nothing is applied.
        auto *dialog = dynamic_cast<D *>(&d);
        EXPECT_NE(dialog, nullptr) << d.objectName().toStdString();
        if (dialog)
            script(*dialog);
        return dialog != nullptr;
    };
}

// Runs `action` with its dialog answered by `script` and accepted.
template <class D> void run(ActionSetFixture &f, const char *action, std::function<void(D &)> script, const char *what)
{
    f.ui.onDialog = accept<D>(script);
    // An ASSERT in this helper returns only from the helper; the calling test carries on after it.
    ASSERT_TRUE(f.run(action)) << what;
    EXPECT_TRUE(f.editor.isModified()) << what;
}

// One undo takes the whole change back.
void expectOneUndoStep(TRichViewEdit &ed, const std::function<bool()> &restored, const char *what)
{
    // One undo must satisfy `restored` and leave no further undo, which proves the dialog's change
    // was a single step.
    ed.undo();
    EXPECT_TRUE(restored()) << what;
    EXPECT_FALSE(ed.document()->isUndoAvailable()) << what;
}

} // namespace

TEST(FontDialog, EachFieldChangesExactlyItsAttributesInOneUndoStep)
{
    struct Case {
        const char *field;
        std::function<void(RVFontDialog &)> set;
        std::function<void(RVTextStyle &)> change;
    } cases[] = {
        {"font", [](RVFontDialog &d) { d.setFontName(QStringLiteral("Courier New")); },
         [](RVTextStyle &s) { s.fontName = QStringLiteral("Courier New"); }},
        {"size", [](RVFontDialog &d) { d.setSize(30); }, [](RVTextStyle &s) { s.size = 30; }},
        {"bold italic", [](RVFontDialog &d) { d.setFontStyle(true, true); },
         [](RVTextStyle &s) { s.bold = s.italic = true; }},
        {"script", [](RVFontDialog &d) { d.setCharset(204); }, [](RVTextStyle &s) { s.charset = 204; }},
        {"colour", [](RVFontDialog &d) { d.setColor(kRed); }, [](RVTextStyle &s) { s.color = kRed; }},
        {"background", [](RVFontDialog &d) { d.setBackColor(kYellow); }, [](RVTextStyle &s) { s.backColor = kYellow; }},
        {"wavy underline", [](RVFontDialog &d) { d.setUnderline(true, RVUnderline::Wavy); },
         [](RVTextStyle &s) { s.underline = true; s.underlineType = RVUnderline::Wavy; }},
        {"strike-out", [](RVFontDialog &d) { d.setStrikeOut(true); }, [](RVTextStyle &s) { s.strikeOut = true; }},
        {"overline", [](RVFontDialog &d) { d.setOverline(true); }, [](RVTextStyle &s) { s.overline = true; }},
        {"small capitals", [](RVFontDialog &d) { d.setCaps(RVCaps::SmallCaps); },
         [](RVTextStyle &s) { s.caps = RVCaps::SmallCaps; }},
        {"subscript", [](RVFontDialog &d) { d.setVShift(-30); }, [](RVTextStyle &s) { s.vShift = -30; }},
        {"spacing", [](RVFontDialog &d) { d.setCharSpacing(3); }, [](RVTextStyle &s) { s.charSpacing = 3; }},
        {"scale", [](RVFontDialog &d) { d.setCharScale(150); }, [](RVTextStyle &s) { s.charScale = 150; }},
    };
    // Each field is set alone on "alpha beta" in the Normal style, and the expected style is
    // Normal with only that field's attributes changed.
    for (const Case &c : cases) {
        ActionSetFixture f;
        fillParagraphs(f.editor, {"alpha beta"});
        f.editor.selectAll();
        // Normal is copied before the run, so the comparison does not depend on what the action
        // later does to the sheet.
        const RVTextStyle normal = f.editor.rvStyle().TextStyles[0];
        run<RVFontDialog>(f, "rvActionFontEx1", c.set, c.field);
        RVTextStyle expected = normal;
        c.change(expected);
        EXPECT_TRUE(textStyleAt(f.editor, 0).sameFormatting(expected)) << c.field;
        // The new style must also differ from Normal, so a setter that did nothing cannot pass.
        EXPECT_FALSE(textStyleAt(f.editor, 0).sameFormatting(normal)) << c.field;
        // Positions 0 and 9 are the first and last characters of "alpha beta". After the undo,
        // both must be in a style equal to Normal.
        expectOneUndoStep(f.editor, [&] { return textStyleAt(f.editor, 0) == normal && textStyleAt(f.editor, 9) == normal; }, c.field);
    }
}

TEST(FontDialog, AStyleEqualToTheResultIsReused)
{
    ActionSetFixture f;
    fillParagraphs(f.editor, {"x2"});
    // This selects only the "2" of "x2". The format read at position 2 below is the format of that
    // character.
    select(f.editor, 1, 2);
    const std::size_t styles = f.editor.rvStyle().TextStyles.size();
    run<RVFontDialog>(f, "rvActionFontEx1", [](RVFontDialog &d) {
        d.setFontName(QStringLiteral("Arial"));
        d.setSize(9);
        d.setVShift(-50);
    }, "subscript");
    QTextCursor c(f.editor.document());
    c.setPosition(2);
    EXPECT_EQ(textStyleNo(c.charFormat()), 7); // "Subscript"
    // The settings match a style the sheet already has, so that style is used and the sheet gains
    // no entry.
    EXPECT_EQ(f.editor.rvStyle().TextStyles.size(), styles);
}

TEST(FontDialog, OpensWithWhatTheSelectionSharesAndLeavesTheRestAlone)
{
    ActionSetFixture f;
    fillMixedText(f.editor);
    const RVTextStyle normal = f.editor.rvStyle().TextStyles[0], heading = f.editor.rvStyle().TextStyles[1];
    run<RVFontDialog>(f, "rvActionFontEx1", [](RVFontDialog &d) {
        using P = RVTextProperty;
        // With Normal and Heading both selected, the dialog shows only what the two styles share
        // and leaves the other fields unset.
        const RVTextAttributes shown = d.showing();
        for (const P shared : {P::Underline, P::StrikeOut, P::Caps, P::Charset, P::VShift, P::CharScale})
            EXPECT_TRUE(shown.has(shared)) << int(shared);
        // Bold differs, so the font style (bold and italic together) shows nothing either.
        for (const P differing : {P::FontName, P::Size, P::Bold, P::Italic, P::Color})
            EXPECT_FALSE(shown.has(differing)) << int(differing);
        // Underline is shared between the two styles and off in both.
        EXPECT_FALSE(shown.values().underline);
        // Only the size is set, so each run keeps its own other attributes. "plain " is read at 0
        // and "head" at 7.
        d.setSize(16);
    }, "size of mixed text");
    RVTextStyle plain = normal, head = heading;
    // Both expected styles differ from their originals only in size, which shows the unset fields
    // were left alone.
    plain.size = head.size = 16;
    EXPECT_TRUE(textStyleAt(f.editor, 0).sameFormatting(plain));
    EXPECT_TRUE(textStyleAt(f.editor, 7).sameFormatting(head));
}

TEST(FontDialog, ItsColourButtonsPickThroughTheDialogRunner)
{
    ActionSetFixture f;
    fillParagraphs(f.editor, {"word"});
    f.editor.selectAll();
    // Clicking the font dialog's colour button opens a colour picker through the same handler,
    // nested inside this call. The picker branch answers it with red.
    f.ui.onDialog = [](QDialog &d) {
        if (auto *picker = qobject_cast<RVColorPicker *>(&d)) {
            picker->choose(kRed);
            return true;
        }
        d.findChild<RVColorButton *>(QStringLiteral("color"))->click();
        return true;
    };
    ASSERT_TRUE(f.run("rvActionFontEx1"));
    // The dialogs are recorded in the order they open: the font dialog first, then the picker it
    // opened.
    EXPECT_EQ(f.ui.dialogs, (std::vector<QString>{"RVFontDialog", "RVColorPicker"}));
    EXPECT_EQ(textStyleAt(f.editor, 0).color, kRed);
}

TEST(FontDialog, WithoutItsDialogTheActionAppliesTheGivenPropertiesWhenInRange)
{
    struct Case {
        const char *what;
        RVTextAttributes properties;
        // The existing note applies: a case whose properties are out of range gives no change at
        // all.
        std::function<void(RVTextStyle &)> change; // null: refused
    } cases[] = {
        {"the font name alone", RVTextAttributes().set(&RVTextStyle::fontName, QStringLiteral("Arial")),
         [](RVTextStyle &s) { s.fontName = QStringLiteral("Arial"); }},
        {"the size alone", RVTextAttributes().set(&RVTextStyle::size, 20), [](RVTextStyle &s) { s.size = 20; }},
        {"a size of 0", RVTextAttributes().set(&RVTextStyle::size, 0), {}},
        {"a size beyond any font's", RVTextAttributes().set(&RVTextStyle::size, 100000), {}},
        {"an empty font name", RVTextAttributes().set(&RVTextStyle::fontName, QStringLiteral(" ")), {}},
    };
    for (const Case &c : cases) {
        ActionSetFixture f;
        fillParagraphs(f.editor, {"alpha"});
        f.editor.selectAll();
        const RVTextStyle normal = f.editor.rvStyle().TextStyles[0];
        auto &font = dynamic_cast<TrvActionFontEx &>(f.action("rvActionFontEx1"));
        // With the user interface off, the action opens no dialog and applies only the properties
        // given to setValidProperties.
        font.setUserInterface(false);
        font.setValidProperties(c.properties);
        ASSERT_TRUE(f.run("rvActionFontEx1")) << c.what;
        EXPECT_TRUE(f.ui.dialogs.empty()) << c.what;
        RVTextStyle expected = normal;
        if (c.change)
            c.change(expected);
        EXPECT_TRUE(textStyleAt(f.editor, 0).sameFormatting(expected)) << c.what;
        // An undo step exists exactly when the properties were in range and applied.
        EXPECT_EQ(f.editor.document()->isUndoAvailable(), bool(c.change)) << c.what;
    }
}

TEST(ParagraphDialog, EachFieldChangesExactlyItsAttributesInOneUndoStep)
{
    struct Case {
        const char *field;
        std::function<void(RVParagraphDialog &)> set;
        std::function<void(RVParaStyle &)> change;
    } cases[] = {
        {"alignment", [](RVParagraphDialog &d) { d.setAlignment(RVAlignment::Right); },
         [](RVParaStyle &s) { s.alignment = RVAlignment::Right; }},
        {"left indent", [](RVParagraphDialog &d) { d.setLeftIndent(30); }, [](RVParaStyle &s) { s.leftIndent = 30; }},
        {"right indent", [](RVParagraphDialog &d) { d.setRightIndent(40); }, [](RVParaStyle &s) { s.rightIndent = 40; }},
        {"hanging first line", [](RVParagraphDialog &d) { d.setFirstIndent(-20); },
         [](RVParaStyle &s) { s.firstIndent = -20; }},
        {"space before", [](RVParagraphDialog &d) { d.setSpaceBefore(6); }, [](RVParaStyle &s) { s.spaceBefore = 6; }},
        {"space after", [](RVParagraphDialog &d) { d.setSpaceAfter(8); }, [](RVParaStyle &s) { s.spaceAfter = 8; }},
        {"1.5 lines", [](RVParagraphDialog &d) { d.setLineSpacing(150); }, [](RVParaStyle &s) { s.lineSpacing = 150; }},
        {"proportional spacing", [](RVParagraphDialog &d) { d.setLineSpacing(120); },
         [](RVParaStyle &s) { s.lineSpacing = 120; }},
        {"keep lines together", [](RVParagraphDialog &d) { d.setKeepLinesTogether(true); },
         [](RVParaStyle &s) { s.keepLinesTogether = true; }},
        {"keep with next", [](RVParagraphDialog &d) { d.setKeepWithNext(true); },
         [](RVParaStyle &s) { s.keepWithNext = true; }},
        {"page break before", [](RVParagraphDialog &d) { d.setPageBreakBefore(true); },
         [](RVParaStyle &s) { s.pageBreakBefore = true; }},
        {"tab stops", [](RVParagraphDialog &d) {
             // The stops are set out of order; the expected list below has them sorted by
             // position, 48 before 96.
             d.setTabStop({96, RVTabAlign::Decimal, RVTabLeader::Dots});
             d.setTabStop({48, RVTabAlign::Right, RVTabLeader::None});
         },
         [](RVParaStyle &s) { s.tabs = {{48, RVTabAlign::Right, RVTabLeader::None}, {96, RVTabAlign::Decimal, RVTabLeader::Dots}}; }},
    };
    for (const Case &c : cases) {
        ActionSetFixture f;
        fillParagraphs(f.editor, {"one", "two"});
        selectParagraphs(f.editor, 0, 1);
        // Both paragraphs start in paragraph style 0, which is what the undo check looks for.
        const RVParaStyle left = f.editor.rvStyle().ParaStyles[0];
        run<RVParagraphDialog>(f, "rvActionParagraph1", c.set, c.field);
        RVParaStyle expected = left;
        c.change(expected);
        for (int p : {0, 1})
            EXPECT_TRUE(paraStyleOf(f.editor, p).sameFormatting(expected)) << c.field << " " << p;
        // The paragraphs are restored by going back to style index 0 itself, not just to an equal
        // style.
        expectOneUndoStep(f.editor, [&] { return paraStyleAt(f.editor, 0) == 0 && paraStyleAt(f.editor, 1) == 0; }, c.field);
    }
}

TEST(ParagraphDialog, OpensWithWhatTheParagraphsShareAndLeavesTheRestAlone)
{
    ActionSetFixture f;
    // Index 5 and index 2 are the styles the existing comment names.
    fillParagraphsInStyles(f.editor, 5, 2); // "Framed" and "Centered": both centred
    const RVParaStyle framed = f.editor.rvStyle().ParaStyles[5], centered = f.editor.rvStyle().ParaStyles[2];
    const std::size_t styles = f.editor.rvStyle().ParaStyles.size();
    run<RVParagraphDialog>(f, "rvActionParagraph1", [](RVParagraphDialog &d) {
        const RVParaAttributes shown = d.showing();
        EXPECT_TRUE(shown.has(RVParaProperty::Alignment));
        // Both styles share Center, so the alignment field shows it. Their indents and space
        // before differ, so those fields stay unset.
        EXPECT_EQ(shown.values().alignment, RVAlignment::Center);
        EXPECT_TRUE(shown.has(RVParaProperty::Tabs));
        EXPECT_FALSE(shown.has(RVParaProperty::LeftIndent));
        EXPECT_FALSE(shown.has(RVParaProperty::SpaceBefore));
        d.setSpaceAfter(12);
    }, "space after");
    RVParaStyle first = framed, second = centered;
    first.spaceAfter = second.spaceAfter = 12;
    EXPECT_TRUE(paraStyleOf(f.editor, 0).sameFormatting(first));
    EXPECT_TRUE(paraStyleOf(f.editor, 1).sameFormatting(second));
    // Neither result matches an existing style, so the sheet gains one new style for each
    // paragraph.
    EXPECT_EQ(f.editor.rvStyle().ParaStyles.size(), styles + 2);

    // A change to a style the sheet has reuses it.
    selectParagraphs(f.editor, 1, 1);
    f.ui.onDialog = accept<RVParagraphDialog>([](RVParagraphDialog &d) { d.setSpaceAfter(0); });
    ASSERT_TRUE(f.run("rvActionParagraph1"));
    // Setting the space after back to 0 gives a result equal to style 2, so that style is used
    // again instead of a new one.
    EXPECT_EQ(paraStyleAt(f.editor, 1), 2);
}

TEST(ParagraphDialog, AValueBeyondItsFieldsRangeStaysUnlessTheUserSetsIt)
{
    ActionSetFixture f;
    fillParagraphs(f.editor, {"from a file"});
    // 9000 lies beyond the left indent field's range. The dialog must carry it through untouched,
    // because only the alignment is set.
    rvformatting::applyParaAttributes(f.editor, RVParaAttributes().set(&RVParaStyle::leftIndent, 9000));
    f.editor.clearUndo();
    run<RVParagraphDialog>(f, "rvActionParagraph1", [](RVParagraphDialog &d) { d.setAlignment(RVAlignment::Right); },
                           "alignment");
    EXPECT_EQ(paraStyleOf(f.editor, 0).leftIndent, 9000);
    EXPECT_EQ(paraStyleOf(f.editor, 0).alignment, RVAlignment::Right);
}

TEST(ParagraphDialog, TabStopsSetAndClearedChangeEachParagraphsOwn)
{
    const std::vector<RVTab> first = {{50, RVTabAlign::Left, RVTabLeader::None}, {100, RVTabAlign::Right, RVTabLeader::Dots}};
    const std::vector<RVTab> second = {{80, RVTabAlign::Center, RVTabLeader::None}};
    const RVTab decimal{200, RVTabAlign::Decimal, RVTabLeader::None};
    ActionSetFixture f;
    fillParagraphs(f.editor, {"one", "two"});
    selectParagraphs(f.editor, 0, 0);
    rvformatting::applyParaAttributes(f.editor, RVParaAttributes().set(&RVParaStyle::tabs, first));
    selectParagraphs(f.editor, 1, 1);
    rvformatting::applyParaAttributes(f.editor, RVParaAttributes().set(&RVParaStyle::tabs, second));
    f.editor.clearUndo();

    selectParagraphs(f.editor, 0, 1);
    f.ui.onDialog = accept<RVParagraphDialog>([&](RVParagraphDialog &d) {
        // The two paragraphs have no stop in common, so the dialog opens with no stops.
        EXPECT_TRUE(d.tabStops().empty()) << "the paragraphs have different stops";
        d.setTabStop({50, RVTabAlign::Center, RVTabLeader::None});
        // Clearing the stop at 50 cancels the one just set. It also takes away the first
        // paragraph's own stop at 50, as the result below shows.
        d.clearTabStop(50);
        d.setTabStop(decimal);
        EXPECT_EQ(d.tabStops(), std::vector<RVTab>{decimal});
    });
    ASSERT_TRUE(f.run("rvActionParagraph1"));
    // Cleared positions are removed from each paragraph's own list, and set stops are added to
    // each list. The stops the dialog never touched remain.
    EXPECT_EQ(paraStyleOf(f.editor, 0).tabs, (std::vector<RVTab>{first[1], decimal}));
    EXPECT_EQ(paraStyleOf(f.editor, 1).tabs, (std::vector<RVTab>{second[0], decimal}));

    // Shared stops show, and Clear All leaves only what is set after it.
    selectParagraphs(f.editor, 1, 1);
    f.ui.onDialog = accept<RVParagraphDialog>([&](RVParagraphDialog &d) {
        // After the first run, the second paragraph's own stops show as they are.
        EXPECT_EQ(d.tabStops(), (std::vector<RVTab>{second[0], decimal}));
        d.clearAllTabStops();
        d.setTabStop(first[0]);
    });
    ASSERT_TRUE(f.run("rvActionParagraph1"));
    // Clear All removes every stop the paragraph had, so only the stop set after it remains.
    EXPECT_EQ(paraStyleOf(f.editor, 1).tabs, std::vector<RVTab>{first[0]});
}

TEST(ParaBorderDialog, EachFieldChangesExactlyItsPartInOneUndoStep)
{
    struct Case {
        const char *field;
        std::function<void(RVParaBorderDialog &)> set;
        std::function<void(RVParaStyle &)> change;
    } cases[] = {
        {"style", [](RVParaBorderDialog &d) { d.setBorderStyle(RVBorderStyle::Double); },
         [](RVParaStyle &s) { s.border.style = RVBorderStyle::Double; }},
        {"colour", [](RVParaBorderDialog &d) { d.setBorderColor(kRed); }, [](RVParaStyle &s) { s.border.color = kRed; }},
        {"width", [](RVParaBorderDialog &d) { d.setBorderWidth(3); }, [](RVParaStyle &s) { s.border.width = 3; }},
        {"top side", [](RVParaBorderDialog &d) { d.setSideDrawn(Side::Top, false); },
         [](RVParaStyle &s) { s.border.top = false; }},
        {"left offset", [](RVParaBorderDialog &d) { d.setBorderOffset(Side::Left, 6); },
         [](RVParaStyle &s) { s.border.offsetLeft = 6; }},
        {"background", [](RVParaBorderDialog &d) { d.setBackColor(kYellow); }, [](RVParaStyle &s) { s.backColor = kYellow; }},
        {"background bottom", [](RVParaBorderDialog &d) { d.setBackOffset(Side::Bottom, 4); },
         [](RVParaStyle &s) { s.backOffsetBottom = 4; }},
    };
    // As in the paragraph dialog test, each field is set alone on two selected paragraphs in style
    // 0, and the expected style changes only that part.
    for (const Case &c : cases) {
        ActionSetFixture f;
        fillParagraphs(f.editor, {"one", "two"});
        selectParagraphs(f.editor, 0, 1);
        const RVParaStyle left = f.editor.rvStyle().ParaStyles[0];
        run<RVParaBorderDialog>(f, "rvActionParaBorder1", c.set, c.field);
        RVParaStyle expected = left;
        c.change(expected);
        for (int p : {0, 1})
            EXPECT_TRUE(paraStyleOf(f.editor, p).sameFormatting(expected)) << c.field << " " << p;
        expectOneUndoStep(f.editor, [&] { return paraStyleAt(f.editor, 0) == 0 && paraStyleAt(f.editor, 1) == 0; }, c.field);
    }
}

TEST(ParaBorderDialog, APartSetOnDifferentBordersLeavesTheirOtherParts)
{
    ActionSetFixture f;
    // The two styles have different borders, so the dialog shows no border fields at all.
    fillParagraphsInStyles(f.editor, 5, 6); // a single border all round; a thick one without its bottom
    const RVParaStyle framed = f.editor.rvStyle().ParaStyles[5], caption = f.editor.rvStyle().ParaStyles[6];
    run<RVParaBorderDialog>(f, "rvActionParaBorder1", [](RVParaBorderDialog &d) {
        EXPECT_TRUE(d.borderShowing().empty());
        // The background colour field is also unset, since the two styles differ there.
        EXPECT_FALSE(d.backgroundShowing().has(RVParaProperty::BackColor));
        d.setBorderColor(kRed);
    }, "colour of two borders");
    // Only the colour changes on both borders. The style, sides and widths of each border stay as
    // they were.
    RVParaStyle first = framed, second = caption;
    first.border.color = second.border.color = kRed;
    EXPECT_TRUE(paraStyleOf(f.editor, 0).sameFormatting(first));
    EXPECT_TRUE(paraStyleOf(f.editor, 1).sameFormatting(second));
}

TEST(ParaBorderDialog, WhatItSetsSurvivesTheFiles)
{
    ActionSetFixture f;
    fillParagraphs(f.editor, {"framed"});
    // Many parts are set together so that one round trip through each file format can check them
    // all at once.
    run<RVParaBorderDialog>(f, "rvActionParaBorder1", [](RVParaBorderDialog &d) {
        d.setBorderStyle(RVBorderStyle::Thick);
        d.setBorderColor(kRed);
        d.setBorderWidth(2);
        d.setSideDrawn(Side::Left, false);
        d.setSideDrawn(Side::Right, false);
        d.setBorderOffset(Side::Top, 4);
        d.setBorderOffset(Side::Bottom, 6);
        d.setBackColor(kYellow);
        d.setBackOffset(Side::Left, 3);
    }, "border and background");
    const RVParaStyle made = paraStyleOf(f.editor, 0);
    QTemporaryDir dir;
    for (const auto format : {rvformats::DocFormat::Rtf, rvformats::DocFormat::Rvf, rvformats::DocFormat::Xml}) {
        // The same path is reused, so each format overwrites the file the previous format wrote.
        const QString path = dir.filePath(QStringLiteral("border"));
        QString error;
        ASSERT_TRUE(rvformats::saveDocument(f.editor.rvDocument(), path, format, &error)) << error.toStdString();
        // Each format is loaded into a new editor, so nothing read can come from the editor that
        // wrote the file.
        TRichViewEdit fresh;
        ASSERT_TRUE(rvformats::loadDocument(fresh.rvDocument(), path, format, 0, 0, &error)) << error.toStdString();
        const RVParaStyle read = paraStyleOf(fresh, 0);
        const std::string name = rvformats::formatName(format).toStdString();
        EXPECT_EQ(read.border, made.border) << name;
        EXPECT_EQ(read.backColor, made.backColor) << name;
        if (format != rvformats::DocFormat::Rtf) { // RTF has no background offsets
            EXPECT_EQ(read.backOffsetLeft, made.backOffsetLeft) << name;
        }
    }
}

TEST(FormatDialogs, CancelChangesNothing)
{
    // Each case edits a field of its dialog and then rejects the dialog, so the edit must never
    // reach the document.
    const std::pair<const char *, std::function<void(QDialog &)>> cases[] = {
        {"rvActionFontEx1", [](QDialog &d) { dynamic_cast<RVFontDialog &>(d).setSize(40); }},
        {"rvActionParagraph1", [](QDialog &d) { dynamic_cast<RVParagraphDialog &>(d).setAlignment(RVAlignment::Right); }},
        {"rvActionParaBorder1", [](QDialog &d) { dynamic_cast<RVParaBorderDialog &>(d).setBorderStyle(RVBorderStyle::Double); }},
    };
    for (const auto &[action, edit] : cases) {
        ActionSetFixture f;
        fillParagraphs(f.editor, {"one", "two"});
        f.editor.selectAll();
        const TRVStyle sheet = f.editor.rvStyle();
        f.ui.onDialog = [edit](QDialog &d) {
            edit(d);
            // Returning false rejects the dialog.
            return false;
        };
        // The action still reports success when its dialog is cancelled; it just changes nothing.
        ASSERT_TRUE(f.run(action)) << action;
        EXPECT_EQ(f.ui.dialogs.size(), 1u) << action;
        EXPECT_FALSE(f.editor.document()->isUndoAvailable()) << action;
        EXPECT_FALSE(f.editor.isModified()) << action;
        // Comparing the whole sheet also proves that no style was added.
        EXPECT_EQ(f.editor.rvStyle(), sheet) << action;
    }
}

TEST(FormatDialogs, ReadOnlyDocumentsRefuseThem)
{
    for (const char *action : {"rvActionFontEx1", "rvActionParagraph1", "rvActionParaBorder1"}) {
        ActionSetFixture f;
        fillParagraphs(f.editor, {"one"});
        f.editor.selectAll();
        EXPECT_TRUE(f.enabled(action)) << action;
        f.editor.setReadOnly(true);
        EXPECT_FALSE(f.enabled(action)) << action;
        f.ui.onDialog = [](QDialog &) { return true; };
        // The action checks read-only itself, so calling execute directly still opens no dialog
        // and adds no undo step.
        f.action(action).execute(); // even when run directly
        EXPECT_TRUE(f.ui.dialogs.empty()) << action;
        EXPECT_FALSE(f.editor.document()->isUndoAvailable()) << action;
    }
}

TEST(OptionalSpinBox, AValueTypedOrSteppedIsTheUsersEvenWhenEqualToTheOneUnseen)
{
    struct Case {
        const char *what;
        std::function<void(RVOptionalSpinBox &)> edit;
        int value;
    } cases[] = {
        {"typed", [](RVOptionalSpinBox &b) { b.findChild<QLineEdit *>()->setText(QStringLiteral("20 px")); }, 20},
        {"stepped", [](RVOptionalSpinBox &b) { b.stepUp(); }, 21},
        {"set", [](RVOptionalSpinBox &b) { b.setDecidedValue(20); }, 20},
    };
    for (const Case &c : cases) {
        // The box ranges from 0 to 100 and shows "px" after the number.
        RVOptionalSpinBox box(0, 100, QStringLiteral("px"), nullptr);
        box.setValue(20); // the first paragraph's, say
        // The box is undecided: its value stays 20 while the text shows nothing.
        box.setUndecided();
        EXPECT_EQ(box.cleanText(), QString()) << c.what;
        std::vector<int> heard;
        // Each value change is recorded, so the test can check that an edit is announced even when
        // it equals the hidden value.
        QObject::connect(&box, &QSpinBox::valueChanged, [&](int v) { heard.push_back(v); });
        c.edit(box);
        // Typing "20 px", stepping from 20 to 21, or setting 20 must each make the box decided. A
        // value equal to the hidden 20 still counts as the user's.
        EXPECT_TRUE(box.isDecided()) << c.what;
        EXPECT_EQ(box.value(), c.value) << c.what;
        ASSERT_FALSE(heard.empty()) << c.what;
        // The last value announced must be the one the user gave.
        EXPECT_EQ(heard.back(), c.value) << c.what;
    }
}
