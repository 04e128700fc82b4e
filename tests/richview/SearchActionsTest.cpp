// Find, Find Next and Replace as the user runs them: through their dialogs and messages.

#include "EditorFixture.h"
#include "RVFindDialog.h"
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

// Answers the Find dialog with a query.
std::function<bool(QDialog &)> findAnswer(const QString &text, RVSearchOptions options = {})
{
    // The lambda captures the text and options by value, so it can outlive the caller's arguments.
    // It assumes the dialog it answers is the Find dialog. Returning true makes
    // ScriptedDialogs::runDialog report the dialog as accepted.
    return [=](QDialog &d) {
        qobject_cast<RVFindDialog *>(&d)->setQuery({text, options});
        return true;
    };
}

} // namespace

TEST(SearchActionsTest, FindSelectsTheMatchAndFindNextRepeatsIt)
{
    ActionSetFixture f;
    // The first paragraph has 13 characters, and its paragraph break takes one position, so the
    // second paragraph starts at 14. The matches at 0, 9 and 14 therefore show that case is
    // ignored by default.
    fillParagraphs(f.editor, {"Один два Один", "один"});
    f.editor.moveCursor(QTextCursor::Start);
    // Find Next has no query to repeat until a Find has run.
    EXPECT_FALSE(f.enabled("rvActionFindNext1")) << "nothing was looked for yet";

    f.ui.onDialog = findAnswer(QStringLiteral("один"));
    // run returns false for a disabled action, so ASSERT_TRUE checks that the command really
    // executed.
    ASSERT_TRUE(f.run("rvActionFind1"));
    EXPECT_EQ(f.editor.textCursor().selectionStart(), 0);
    ASSERT_TRUE(f.run("rvActionFindNext1"));
    // Find Next searches on from the end of the current selection: after the match at 0..4, the
    // next "Один" is at 9.
    EXPECT_EQ(f.editor.textCursor().selectionStart(), 9);
    ASSERT_TRUE(f.run("rvActionFindNext1"));
    EXPECT_EQ(f.editor.textCursor().selectionStart(), 14) << "the search goes on into the next paragraph";
    // This fourth search finds nothing. It is the only one that produces a message, and the
    // message quotes the query text.
    ASSERT_TRUE(f.run("rvActionFindNext1"));
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0], QStringLiteral("Cannot find \"один\"."));

    // The dialog opens with the selection (a short one) and the last options.
    select(f.editor, 5, 8);
    // Positions 5..8 are "два", three characters, so the selection is short enough to become the
    // query. Returning false cancels the dialog, so nothing is searched.
    f.ui.onDialog = [](QDialog &d) {
        EXPECT_EQ(qobject_cast<RVFindDialog *>(&d)->query().text, QStringLiteral("два"));
        return false;
    };
    f.run("rvActionFind1");
}

TEST(SearchActionsTest, AFindTextOfAMegabyteIsRefusedWithAMessage)
{
    ActionSetFixture f;
    fillParagraphs(f.editor, {"text"});
    // 1 << 20 is 1,048,576 characters. The action reports this with a message instead of
    // searching.
    f.ui.onDialog = findAnswer(QString(1 << 20, QLatin1Char('x')));
    f.run("rvActionFind1");
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_TRUE(f.ui.messages[0].contains(QLatin1String("too long"))) << f.ui.messages[0].toStdString();
}

TEST(SearchActionsTest, ReplaceOneByOneAndAllAsOneUndoStep)
{
    ActionSetFixture f;
    // With the case matched, "cat" occurs at 0 and 5. "Cat" at 13 never matches.
    fillParagraphs(f.editor, {"cat, cat and Cat"});
    f.editor.moveCursor(QTextCursor::Start);
    std::vector<std::string> after;
    f.ui.onDialog = [&](QDialog &d) {
        auto &r = *qobject_cast<RVReplaceDialog *>(&d);
        // Searching down with the case matched, as the "Cat" left untouched in the expected texts
        // shows.
        r.setQuery({QStringLiteral("cat"), {true, true, RVSearchDirection::Down}});
        r.setReplacement(QStringLiteral("dog"));
        r.replace(); // nothing selected yet: finds the first
        r.replace(); // replaces it and finds the next
        after.push_back(f.editor.getText());
        // Only the "cat" at 5 is left by now, hence the message "1 replacement was made.".
        r.replaceAll();
        after.push_back(f.editor.getText());
        return false; // closed
    };
    ASSERT_TRUE(f.run("rvActionReplace1"));
    EXPECT_EQ(after, (std::vector<std::string>{"dog, cat and Cat", "dog, dog and Cat"})) << "case is matched";
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0], QStringLiteral("1 replacement was made."));
    // One undo takes back the whole Replace All but not the earlier one-by-one replacement.
    f.editor.undo();
    EXPECT_EQ(f.editor.getText(), "dog, cat and Cat");
    EXPECT_TRUE(f.enabled("rvActionFindNext1")) << "Find Next repeats what Replace looked for";

    // A read-only editor disables Replace, since Replace could only change text.
    f.editor.setReadOnly(true);
    EXPECT_FALSE(f.enabled("rvActionReplace1"));
}

TEST(SearchActionsTest, AReplacementThatWouldGrowTheDocumentBeyondItsBoundIsRefused)
{
    ActionSetFixture f;
    fillParagraphs(f.editor, {QString(2000, QLatin1Char('a'))});
    f.ui.onDialog = [&](QDialog &d) {
        auto &r = *qobject_cast<RVReplaceDialog *>(&d);
        r.setQuery({QStringLiteral("a"), {}});
        r.setReplacement(QString(64 * 1024, QLatin1Char('b'))); // 2000 × 64 Ki: 125 Mi characters more
        r.replaceAll();
        return false;
    };
    f.run("rvActionReplace1");
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_TRUE(f.ui.messages[0].contains(QLatin1String("too large")));
    // Neither text nor undo history changed: the bound is checked before any edit is made.
    EXPECT_EQ(f.editor.getText(), std::string(2000, 'a'));
    EXPECT_FALSE(f.editor.document()->isUndoAvailable());
}
