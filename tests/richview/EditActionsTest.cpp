// The Edit menu's editor actions and the document background colour, run as the program runs them.

#include "EditorFixture.h"
#include "RVColorPicker.h"
#include "ScriptedDialogs.h"
#include "TrvColorAction.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <gtest/gtest.h>

TEST(EditActionsTest, EnabledStatesFollowTheEditor)
{
    // ActionSetFixture's action names and its enabled and run helpers are used as given.
    ActionSetFixture f;
    fillParagraphs(f.editor, {"first", "second"});
    // The cleared clipboard is what makes "paste of an empty clipboard" expect the action to be
    // disabled.
    QApplication::clipboard()->clear();
    // The cases run in order on one editor, and each setUp builds on the state left by the cases
    // before it. Undo exists only from the "x" insert, redo only after that insert is undone, and
    // a read-only flag holds until a later case clears it.
    struct Case {
        const char *what;
        std::function<void(TRichViewEdit &)> setUp;
        const char *action;
        bool enabled;
    } cases[] = {
        {"nothing to undo", [](TRichViewEdit &) {}, "rvActionUndo1", false},
        {"an edit to undo", [](TRichViewEdit &e) { e.insertText("x"); }, "rvActionUndo1", true},
        {"undo in a read-only document", [](TRichViewEdit &e) { e.setReadOnly(true); }, "rvActionUndo1", false},
        {"something to redo", [](TRichViewEdit &e) { e.setReadOnly(false); e.undo(); }, "rvActionRedo1", true},
        {"copy without a selection", [](TRichViewEdit &e) { e.deselect(); }, "rvActionCopy1", false},
        {"copy of a selection", [](TRichViewEdit &e) { select(e, 0, 5); }, "rvActionCopy1", true},
        {"cut in a read-only document", [](TRichViewEdit &e) { e.setReadOnly(true); }, "rvActionCut1", false},
        {"cut", [](TRichViewEdit &e) { e.setReadOnly(false); }, "rvActionCut1", true},
        {"paste of an empty clipboard", [](TRichViewEdit &) {}, "rvActionPaste1", false},
        {"paste of text", [](TRichViewEdit &) { QApplication::clipboard()->setText(QStringLiteral("t")); },
         "rvActionPaste1", true},
        {"paste into a read-only document", [](TRichViewEdit &e) { e.setReadOnly(true); }, "rvActionPaste1", false},
        {"select all", [](TRichViewEdit &) {}, "rvActionSelectAll1", true},
    };
    for (const Case &c : cases) {
        c.setUp(f.editor);
        EXPECT_EQ(f.enabled(c.action), c.enabled) << c.what;
    }
}

TEST(EditActionsTest, CutCopyPasteAndUndoWorkOnTheDocument)
{
    ActionSetFixture f;
    fillParagraphs(f.editor, {"alpha beta"});
    // Positions 0 to 6 cover "alpha " including its blank, so the cut leaves "beta" and the paste
    // at the end gives "betaalpha ".
    select(f.editor, 0, 6);
    ASSERT_TRUE(f.run("rvActionCut1"));
    EXPECT_EQ(f.editor.getText(), "beta");
    f.editor.moveCursor(QTextCursor::End);
    ASSERT_TRUE(f.run("rvActionPaste1"));
    EXPECT_EQ(f.editor.getText(), "betaalpha ");
    // Undo reverses only the paste, not the earlier cut.
    ASSERT_TRUE(f.run("rvActionUndo1"));
    EXPECT_EQ(f.editor.getText(), "beta");
    ASSERT_TRUE(f.run("rvActionRedo1"));
    EXPECT_EQ(f.editor.getText(), "betaalpha ");
    ASSERT_TRUE(f.run("rvActionSelectAll1"));
    EXPECT_EQ(f.editor.getSelText(), "betaalpha ");
}

TEST(EditActionsTest, ProtectedTextIsNeverCut)
{
    ActionSetFixture f;
    fillParagraphs(f.editor, {"kept"});
    // Protection is set on text style 0, the style fillParagraphs gives all the text, so the whole
    // selection is protected.
    f.editor.rvStyle().TextStyles[0].deleteProtect = true;
    f.editor.selectAll();
    EXPECT_FALSE(f.run("rvActionCut1"));
    // Calling the editor directly must also leave the protected text in place.
    f.editor.cutSelection(); // nor through the editor's own key
    EXPECT_EQ(f.editor.getText(), "kept");
}

TEST(EditActionsTest, TheBackgroundColorIsPickedAndTakenBackByUndo)
{
    ActionSetFixture f;
    fillParagraphs(f.editor, {"text"});
    // The colour chosen is 255, 255, 153.
    const RVColor yellow = rvColor(255, 255, 153);
    int shown = 0, hidden = 0;
    auto *colorAction = qobject_cast<TrvColorAction *>(&f.action("rvActionColor1"));
    ASSERT_NE(colorAction, nullptr);
    QObject::connect(colorAction, &TrvColorAction::showColorPicker, [&] { ++shown; });
    QObject::connect(colorAction, &TrvColorAction::hideColorPicker, [&] { ++hidden; });
    // onDialog plays the user: it receives each dialog the action opens, and its return value
    // reports whether the dialog was accepted.
    f.ui.onDialog = [&](QDialog &d) {
        EXPECT_EQ(shown, 1) << "the picker is announced before it shows";
        qobject_cast<RVColorPicker *>(&d)->choose(yellow);
        return true;
    };
    ASSERT_TRUE(f.run("rvActionColor1"));
    EXPECT_EQ(f.editor.rvDocument().background(), yellow);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(f.editor.isModified());
    f.editor.undo();
    // Undo restores rvNoColor, the background the document had before the pick.
    EXPECT_EQ(f.editor.rvDocument().background(), rvNoColor);
    f.editor.redo();
    EXPECT_EQ(f.editor.rvDocument().background(), yellow);

    // "More Colors..." runs the colour dialog through the same runner; cancelling it changes nothing.
    f.ui.onDialog = [&](QDialog &d) {
        // Only the picker's own result after chooseMore decides acceptance. Any other dialog
        // reaches the final return false, which counts as cancelled.
        if (auto *picker = qobject_cast<RVColorPicker *>(&d)) {
            picker->chooseMore();
            return picker->result() == QDialog::Accepted;
        }
        return false;
    };
    ASSERT_TRUE(f.run("rvActionColor1"));
    // The background is still yellow from the redo above.
    EXPECT_EQ(f.editor.rvDocument().background(), yellow);
}
