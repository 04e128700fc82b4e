/*
 * Shows the bullets and numbering dialog seeded from the caret's list and applies what it returns
 * to the selected paragraphs. settingsAtCaret turns the caret paragraph's list level into dialog
 * settings, and execute passes the accepted settings to apply. apply sets the list style first and
 * the level after it, both inside one editAsOneStep call. The two helpers are static and public,
 * so they work on any editor without showing the dialog.
 */
#include "TrvActionParaList.h"

#include "RVDialogRunner.h"
#include "RVParaListDialog.h"
#include "TRichViewEdit.h"

#include <QIcon>

namespace {

// Which of the bullets the commands offer a level shows; a bullet of another program shows as a dot.
RVBullet bulletOf(const RVListLevel &level)
{
    // Sets each candidate bullet on a copy of the level and keeps the first that leaves the copy
    // equal to the original. For a level with a square bullet, Dot and Circle change the copy and
    // Square does not, so Square is returned.
    for (RVBullet b : {RVBullet::Dot, RVBullet::Circle, RVBullet::Square, RVBullet::Arrow}) {
        RVListLevel probe = level;
        setBullet(probe, b);
        if (probe == level)
            return b;
    }
    // No candidate matched, so the dialog shows the dot.
    return RVBullet::Dot;
}

} // namespace

TrvActionParaList::TrvActionParaList(RVActionContext &context, QObject *parent)
    : TrvAction("TrvActionParaList", context, parent)
{
    setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+N")));
    setIcon(QIcon::fromTheme(QStringLiteral("format-list-unordered")));
}

void TrvActionParaList::update()
{
    setEnabled(!editor().isReadOnly());
}

RVParaListSettings TrvActionParaList::settingsAtCaret(const TRichViewEdit &ed)
{
    // Default-constructed settings are returned when the caret's paragraph is in no list.
    RVParaListSettings s;
    RVListPlace place;
    const std::optional<RVListLevel> level = rvlists::caretListLevel(ed, &place);
    if (!level)
        return s;
    s.levelNo = place.level;
    if (level->kind == RVListKind::Bullet) {
        s.kind = RVParaListSettings::Kind::Bullets;
        s.bullet = bulletOf(*level);
    } else {
        s.kind = RVParaListSettings::Kind::Numbering;
        // For a numbered level the list kind itself is the numbering style; the start value is
        // carried over with it.
        s.numbering = level->kind;
        s.startFrom = level->startFrom;
    }
    return s;
}

void TrvActionParaList::apply(TRichViewEdit &ed, const RVParaListSettings &s)
{
    const QTextCursor c = ed.textCursor();
    // The list and the level are changed one after the other, as one step.
    ed.editAsOneStep(c.selectionEnd() - c.selectionStart(), [&](QTextCursor &) {
        switch (s.kind) {
        case RVParaListSettings::Kind::None:
            // Returns before the level switch, so the level settings have no effect when the
            // paragraphs leave their lists.
            rvlists::removeFromLists(ed);
            return;
        case RVParaListSettings::Kind::Bullets: // bullets show no numbers to restart
            rvlists::applyListStyle(ed, rvlists::bulletedListStyle(s.bullet), rvlists::Numbering::Continue);
            break;
        case RVParaListSettings::Kind::Numbering:
            rvlists::applyListStyle(ed, rvlists::numberedListStyle(s.numbering, s.startFrom), s.restart);
            break;
        }
        // Runs after the style is applied, so the level change acts on the paragraphs once they
        // are in the new list.
        switch (s.level) {
        case RVParaListSettings::Level::Keep: break;
        case RVParaListSettings::Level::Deeper: rvlists::changeLevel(ed, 1); break;
        case RVParaListSettings::Level::Higher: rvlists::changeLevel(ed, -1); break;
        case RVParaListSettings::Level::Set: rvlists::setLevel(ed, s.levelNo); break;
        }
    });
}

void TrvActionParaList::execute()
{
    // Checked again here because execute can be called whatever update last decided.
    if (editor().isReadOnly())
        return;
    RVParaListDialog dialog(settingsAtCaret(editor()), owner());
    if (dialogs().runDialog(dialog))
        apply(editor(), dialog.settings());
}
