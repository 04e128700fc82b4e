// The bullets-and-numbering dialog and the two list toggles, run as the program runs them.

#include "EditorFixture.h"
#include "ListView.h"
#include "RVParaListDialog.h"
#include "RvfContent.h"
#include "ScriptedDialogs.h"
#include "TrvActionParaList.h"

#include <gtest/gtest.h>

namespace {

using Kind = RVParaListSettings::Kind;
using Level = RVParaListSettings::Level;
using rvlists::Numbering;

// Runs the dialog on paragraphs `first` to `last`, changing what it shows with `change`; the
// settings it opened with.
RVParaListSettings runDialog(ActionSetFixture &f, int first, int last,
                             const std::function<void(RVParaListSettings &)> &change)
{
    // Records the settings the dialog opened with, applies `change` to a copy and accepts it. The
    // caller can then check both what was shown and what was applied.
    selectParagraphs(f.editor, first, last);
    RVParaListSettings opened;
    f.ui.onDialog = [&](QDialog &d) {
        auto *dialog = qobject_cast<RVParaListDialog *>(&d);
        opened = dialog->settings();
        RVParaListSettings s = opened;
        change(s);
        dialog->setSettings(s);
        return true;
    };
    f.run("rvActionParaList1");
    return opened;
}

} // namespace

// The expected strings are listView's. In these cases the number after a paragraph's text is its
// level counted from 0, and the mark follows the colon: "*" for a bullet, or a number ("I3" under
// upper roman).
TEST(ParaListTest, TheDialogSetsKindStartNumberingAndLevelInOneStep)
{
    // Paragraphs b and c are a numbered list, d plain, e numbered on from it.
    const auto numbered = [](ActionSetFixture &f) {
        runDialog(f, 1, 2, [](RVParaListSettings &s) { s.kind = Kind::Numbering; });
        runDialog(f, 4, 4, [](RVParaListSettings &s) { s.kind = Kind::Numbering; });
    };
    const struct {
        const char *what;
        int first, last;
        std::function<void(RVParaListSettings &)> change;
        QStringList after;
    } cases[] = {
        {"square bullets", 0, 1, [](auto &s) { s.kind = Kind::Bullets; s.bullet = RVBullet::Square; },
         {"a 0:*", "b 0:*", "c 0:1", "d", "e 0:2"}}, // c now begins the numbered list
        {"upper roman from 3", 1, 2,
         [](auto &s) { s.kind = Kind::Numbering; s.numbering = RVListKind::UpperRoman; s.startFrom = 3; },
         {"a", "b 0:I3", "c 0:I4", "d", "e 0:1"}}, // no decimal list before e now
        {"numbering on from the list before", 4, 4, [](auto &s) { s.restart = Numbering::Continue; },
         {"a", "b 0:1", "c 0:2", "d", "e 0:3"}},
        {"numbering restarted", 4, 4, [](auto &s) { s.restart = Numbering::Restart; },
         {"a", "b 0:1", "c 0:2", "d", "e 0:1"}},
        {"one level deeper", 2, 2, [](auto &s) { s.level = Level::Deeper; }, {"a", "b 0:1", "c 1:1", "d", "e 0:2"}},
        {"level three", 1, 2, [](auto &s) { s.level = Level::Set; s.levelNo = 2; },
         {"a", "b 2:1", "c 2:2", "d", "e 0:1"}},
        {"no list", 1, 1, [](auto &s) { s.kind = Kind::None; }, {"a", "b", "c 0:1", "d", "e 0:2"}},
    };
    // A fresh fixture for each case. Undo is cleared after the list setup, so the single undo
    // below only has the dialog's change to reverse.
    for (const auto &c : cases) {
        ActionSetFixture f;
        fillParagraphs(f.editor, {"a", "b", "c", "d", "e"});
        numbered(f);
        f.editor.clearUndo();
        const RvfContent before = contentOf(*f.editor.document());
        runDialog(f, c.first, c.last, c.change);
        EXPECT_EQ(listView(f.editor), c.after) << c.what;
        f.editor.undo();
        EXPECT_EQ(contentOf(*f.editor.document()), before) << c.what;
        // No undo left after one undo means the dialog made one step.
        EXPECT_FALSE(f.editor.document()->isUndoAvailable()) << c.what << ": one step";
    }
}

TEST(ParaListTest, TheDialogOpensOnTheListOfTheCaretsParagraph)
{
    ActionSetFixture f;
    fillParagraphs(f.editor, {"plain", "listed", "dotted"});
    RVParaListSettings made;
    made.kind = Kind::Numbering;
    made.numbering = RVListKind::LowerAlpha;
    made.startFrom = 4;
    made.level = Level::Set;
    made.levelNo = 1;
    // Paragraph 1 gets lower-alpha numbering from 4 at level index 1; paragraph 2 gets arrow
    // bullets.
    runDialog(f, 1, 1, [&](RVParaListSettings &s) { s = made; });
    runDialog(f, 2, 2, [](RVParaListSettings &s) { s.kind = Kind::Bullets; s.bullet = RVBullet::Arrow; });

    RVParaListSettings listed = made;
    listed.level = Level::Keep; // the dialog keeps the level it shows unless told otherwise
    RVParaListSettings dotted;
    dotted.kind = Kind::Bullets;
    dotted.bullet = RVBullet::Arrow;
    const struct {
        int paragraph;
        RVParaListSettings shown;
    } cases[] = {{0, RVParaListSettings{}}, {1, listed}, {2, dotted}};
    for (const auto &c : cases) {
        select(f.editor, paragraph(f.editor, c.paragraph).position(), paragraph(f.editor, c.paragraph).position());
        // Reading the settings directly and opening the dialog without changes must show the same
        // thing.
        EXPECT_EQ(TrvActionParaList::settingsAtCaret(f.editor), c.shown) << c.paragraph;
        EXPECT_EQ(runDialog(f, c.paragraph, c.paragraph, [](auto &) {}), c.shown) << c.paragraph;
    }
}

TEST(ParaListTest, TheTogglesSwitchTheirKindOfListAndShowTheCaretsOne)
{
    ActionSetFixture f;
    fillParagraphs(f.editor, {"a", "b"});
    const struct {
        const char *run;
        QStringList after;
        bool bullets, numbering; // checked at the caret afterwards
    } steps[] = {
        {"rvActionParaBullets1", {"a 0:*", "b 0:*"}, true, false},
        {"rvActionParaNumbering1", {"a 0:1", "b 0:2"}, false, true},
        {"rvActionParaNumbering1", {"a", "b"}, false, false},
    };
    EXPECT_FALSE(f.checked("rvActionParaBullets1"));
    EXPECT_FALSE(f.checked("rvActionParaNumbering1"));
    // The steps run in order on both paragraphs. Numbering replaces bullets, and running numbering
    // again where it is already on removes the list.
    for (const auto &s : steps) {
        f.editor.selectAll();
        ASSERT_TRUE(f.run(s.run)) << s.run;
        EXPECT_EQ(listView(f.editor), s.after) << s.run;
        EXPECT_EQ(f.checked("rvActionParaBullets1"), s.bullets) << s.run;
        EXPECT_EQ(f.checked("rvActionParaNumbering1"), s.numbering) << s.run;
    }
    // Read-only disables both toggles and the dialog.
    f.editor.setReadOnly(true);
    for (const char *name : {"rvActionParaBullets1", "rvActionParaNumbering1", "rvActionParaList1"})
        EXPECT_FALSE(f.enabled(name)) << name;
}
