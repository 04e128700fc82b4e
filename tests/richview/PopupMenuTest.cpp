// The editor's context menu: made of the action set's commands, current when it opens, and opened by
// a right click that first puts the caret where it clicked.

#include "EditorFixture.h"
#include "ScriptedDialogs.h"

#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The menu's entries by object name, "-" for a separator, and whether each is enabled.
QStringList entries(const QMenu &menu)
{
    // A disabled entry gets " (off)" after its object name, so one list comparison checks both
    // which commands are in the menu and whether each is enabled; separators have no name and show
    // as "-".
    QStringList out;
    for (const QAction *a : menu.actions())
        out << (a->isSeparator() ? QStringLiteral("-")
                                 : a->objectName() + (a->isEnabled() ? QString() : QStringLiteral(" (off)")));
    return out;
}

} // namespace

TEST(PopupMenu, BuiltFromTheNamedCommandsThatTheSetHas)
{
    ActionSetFixture f;
    fillParagraphs(f.editor, {"some text"});
    // The set leaves out names it does not have, and then drops separators left leading, trailing
    // or doubled, so these nine requested entries become Cut, one separator and Copy.
    const std::unique_ptr<QMenu> menu(f.set.menu(
        {"-", "rvActionCut1", "rvActionNoSuchThing1", "-", "-", "rvActionCopy1", "-", "rvActionNoSuchThing2", "-"},
        &f.editor));
    // With nothing selected, Cut and Copy are built disabled.
    EXPECT_EQ(entries(*menu), (QStringList{"rvActionCut1 (off)", "-", "rvActionCopy1 (off)"}));
    // Once the first four characters are selected, a newly built menu shows both enabled, so each
    // menu takes the editor's state when it is made.
    select(f.editor, 0, 4);
    const std::unique_ptr<QMenu> again(f.set.menu({"rvActionCut1", "rvActionCopy1"}, &f.editor));
    EXPECT_EQ(entries(*again), (QStringList{"rvActionCut1", "rvActionCopy1"}));
}

TEST(PopupMenu, TheEditorsMenuIsTheSetsAndARightClickPlacesTheCaretFirst)
{
    ActionSetFixture f;
    fillParagraphs(f.editor, {"first word", "second"});
    f.editor.resize(400, 200);
    select(f.editor, 0, 5);
    QTextCursor target(f.editor.document());
    // "first word" takes positions 0 to 9 and the paragraph break 10, so "second" starts at 11 and
    // 13 is two letters into it.
    target.setPosition(13); // in "second"
    QTest::mouseClick(f.editor.viewport(), Qt::RightButton, Qt::NoModifier, f.editor.cursorRect(target).center());
    EXPECT_FALSE(f.editor.textCursor().hasSelection());
    EXPECT_EQ(f.editor.textCursor().position(), 13);

    // The popup hook must be set once the set is attached to the editor; the assertion stops the
    // test before an unset hook is called.
    ASSERT_TRUE(f.editor.OnContextPopup);
    const std::unique_ptr<QMenu> menu(f.editor.OnContextPopup());
    // Paste depends on what the system clipboard holds, so its expected state is read from the
    // editor instead of fixed.
    EXPECT_EQ(entries(*menu), (QStringList{"rvActionCut1 (off)", "rvActionCopy1 (off)", "rvActionPaste1" + QString(
                                                                                                          f.editor.clipboardCanBePasted() ? "" : " (off)"),
                                           "-", "rvActionFontEx1", "rvActionParagraph1", "rvActionParaList1",
                                           "-", "rvActionInsertHyperlink1", "rvActionInsertPicture1",
                                           "-", "rvActionInsertTable1", "rvActionTableProperties1 (off)"}));
    // Changing the set's popup list changes the next menu the editor's hook builds, with no need
    // to attach the set again.
    f.set.setPopupMenu({"rvActionSelectAll1"});
    const std::unique_ptr<QMenu> chosen(f.editor.OnContextPopup());
    EXPECT_EQ(entries(*chosen), QStringList{"rvActionSelectAll1"});
}
