// The formatting commands without dialogs of their own, and the colour pickers, run as the program
// runs them: each changes the style of what is selected and shows the state at the caret.

#include "EditorFixture.h"
#include "RVColorPicker.h"
#include "RVFormatting.h"
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

// A single colour answers the text colour, text background and paragraph background pickers alike.
const RVColor kRed = rvColor(255, 0, 0);

RVTextStyle textStyleAt(TRichViewEdit &e, int position)
{
    // Selecting one character makes caretTextStyle report that character's style. This replaces
    // the editor's selection, so callers set the selection again afterwards.
    select(e, position, position + 1);
    return rvformatting::caretTextStyle(e);
}

} // namespace

TEST(FormatActionsTest, EachCommandChangesTheSelectionAndFollowsTheCaret)
{
    // `changed` says whether a command's effect is present, given a text style and the caret's
    // paragraph style. `checkedAfter` is how the action shows with the caret inside the changed
    // text.
    struct Case {
        const char *action;
        std::function<bool(const RVTextStyle &, const RVParaStyle &)> changed;
        bool checkedAfter;
    } cases[] = {
        {"rvActionFontBold1", [](const RVTextStyle &t, const RVParaStyle &) { return t.bold; }, true},
        {"rvActionFontItalic1", [](const RVTextStyle &t, const RVParaStyle &) { return t.italic; }, true},
        {"rvActionFontUnderline1", [](const RVTextStyle &t, const RVParaStyle &) { return t.underline; }, true},
        {"rvActionFontStrikeout1", [](const RVTextStyle &t, const RVParaStyle &) { return t.strikeOut; }, true},
        {"rvActionAlignCenter1", [](const RVTextStyle &, const RVParaStyle &p) { return p.alignment == RVAlignment::Center; }, true},
        {"rvActionAlignRight1", [](const RVTextStyle &, const RVParaStyle &p) { return p.alignment == RVAlignment::Right; }, true},
        {"rvActionAlignJustify1", [](const RVTextStyle &, const RVParaStyle &p) { return p.alignment == RVAlignment::Justify; }, true},
        {"rvActionIndentInc1", [](const RVTextStyle &, const RVParaStyle &p) { return p.leftIndent == 24; }, false},
        {"rvActionWordWrap1", [](const RVTextStyle &, const RVParaStyle &p) { return p.noWrap; }, false},
        {"rvActionFontColor1", [](const RVTextStyle &t, const RVParaStyle &) { return t.color == kRed; }, false},
        {"rvActionFontBackColor1", [](const RVTextStyle &t, const RVParaStyle &) { return t.backColor == kRed; }, false},
        {"rvActionParaColor1", [](const RVTextStyle &, const RVParaStyle &p) { return p.backColor == kRed; }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        ActionSetFixture f;
        // Only the three colour commands open a picker; each answers it with red.
        f.ui.onDialog = [](QDialog &d) {
            qobject_cast<RVColorPicker *>(&d)->choose(kRed);
            return true;
        };
        fillParagraphs(f.editor, {"plain words here"});
        // The selection covers "plain" (0 to 5). Position 1 lies inside it, and position 8, in
        // "words", lies outside.
        select(f.editor, 0, 5);
        ASSERT_TRUE(f.run(c.action));
        EXPECT_TRUE(c.changed(textStyleAt(f.editor, 1), rvformatting::caretParaStyle(f.editor)));
        // Passing a default text style leaves only the paragraph style to decide. Only
        // paragraph-level commands can then report their effect.
        const bool paragraphLevel = c.changed(RVTextStyle{}, rvformatting::caretParaStyle(f.editor));
        if (!paragraphLevel) {
            // Text commands must leave "words" alone. A default paragraph style is passed so the
            // paragraph cannot make the check true.
            EXPECT_FALSE(c.changed(textStyleAt(f.editor, 8), RVParaStyle{})) << "text outside the selection keeps its style";
        }
        // The checked state is read with an empty selection inside the changed text, as the caret
        // would leave it.
        select(f.editor, 1, 1);
        EXPECT_EQ(f.checked(c.action), c.checkedAfter);
        f.editor.undo();
        // A single undo has to remove the whole effect.
        EXPECT_FALSE(c.changed(textStyleAt(f.editor, 1), rvformatting::caretParaStyle(f.editor))) << "one undo step";
        f.editor.setReadOnly(true);
        EXPECT_FALSE(f.enabled(c.action));
    }
}

TEST(FormatActionsTest, TheAlignmentsAndWordWrapShowTheCaretsParagraph)
{
    ActionSetFixture f;
    fillParagraphs(f.editor, {"left", "centred"});
    // Only the second paragraph, "centred", is centred and has its wrapping switched off.
    selectParagraphs(f.editor, 1, 1);
    f.run("rvActionAlignCenter1");
    f.run("rvActionWordWrap1");
    // Position 0 is in "left". Position 7 below falls inside "centred", which starts at 5 after
    // "left" and its paragraph break.
    select(f.editor, 0, 0);
    EXPECT_TRUE(f.checked("rvActionAlignLeft1"));
    EXPECT_FALSE(f.checked("rvActionAlignCenter1"));
    // Word wrap shows checked while a paragraph wraps, so it reads unchecked only in the paragraph
    // where it was switched off.
    EXPECT_TRUE(f.checked("rvActionWordWrap1"));
    select(f.editor, 7, 7);
    EXPECT_FALSE(f.checked("rvActionAlignLeft1"));
    EXPECT_TRUE(f.checked("rvActionAlignCenter1"));
    EXPECT_FALSE(f.checked("rvActionWordWrap1"));
}
