/*
 * Gives the two checkable list toggles, which hand their work to rvlists and share showListState
 * for their enabled and checked state.
 */
#include "RVListActions.h"

#include "RVLists.h"
#include "TRichViewEdit.h"

namespace {

// Checked while the caret's paragraph is in a bulleted list (`bulleted`) or a numbered one.
void showListState(TRichViewEdit &e, QAction &a, bool bulleted)
{
    a.setEnabled(!e.isReadOnly());
    const std::optional<RVListLevel> level = rvlists::caretListLevel(e);
    // Outside any list both are unchecked. Inside one, the level's kind decides: a Bullet level
    // checks the bullets action, and any other kind checks the numbering action.
    a.setChecked(level && (level->kind == RVListKind::Bullet) == bulleted);
}

const TrvCommand kListCommands[] = {
    {"TrvActionParaBullets", "Ctrl+M", "format-list-unordered", true, [](TRichViewEdit &e) { rvlists::toggleBullets(e); },
     [](TRichViewEdit &e, QAction &a) { showListState(e, a, true); }},
    {"TrvActionParaNumbering", "Ctrl+Alt+G", "format-list-ordered", true,
     [](TRichViewEdit &e) { rvlists::toggleNumbering(e); }, [](TRichViewEdit &e, QAction &a) { showListState(e, a, false); }},
};

} // namespace

std::span<const TrvCommand> listCommands()
{
    return kListCommands;
}
