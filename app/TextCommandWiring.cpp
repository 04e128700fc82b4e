#include "TextCommandWiring.h"

#include "ActionList.h"
#include "ForeignText.h"
#include "TRichViewEdit.h"
#include "TextCommands.h"


namespace {

// Each command's caption and default shortcut; the number conversions are plain menu items, which
// the hotkeys file does not reach.
struct CommandEntry {
    const char *name;
    const char *caption;
    const char *shortcut;
    bool menuItemOnly;
};

constexpr CommandEntry kEntries[] = {
    {"uppercase", "Upper Case", "Shift+F1", false},
    {"lowercase", "Lower Case", "Shift+F2", false},
    {"randomcase", "Random Case", "Shift+F3", false},
    {"invertcase", "Invert Case", "Shift+F5", false},
    {"firstup", "First Up", "Shift+F4", false},
    {"effup", "Every Fraze First Up", "Shift+F6", false},
    {"ewfup", "Every Word First Up", "Shift+F7", false},
    {"convert", "Convert", "Shift+F8", false},
    {"ruslat", "Rus -> Lat", "Shift+F10", false},
    {"latrus", "Lat -> Rus", "Shift+F9", false},
    {"windos", "Win -> Dos", "", false},
    {"winkoi8r", "Win -> Koi8-R", "", false},
    {"winmac", "Win -> Mac", "", false},
    {"winiso", "Win -> ISO", "", false},
    {"doswin", "Dos -> Win", "", false},
    {"koi8rwin", "Koi8-R -> Win", "", false},
    {"macwin", "Mac -> Win", "", false},
    {"isowin", "ISO -> Win", "", false},
    {"translit", "Translit", "", false},
    {"detranslit", "Detranslit", "", false},
    {"autocod", "Auto", "F11", false},
    {"sortasc", "Sort Ascending", "", false},
    {"sortdesc", "Sort Descending", "", false},
    {"dos", "Dos", "", false},
    {"unixbreak", "Unix", "", false},
    {"macbreak", "Mac", "", false},
    {"dec2bin", "Binary", "", true},
    {"dec2hex", "Heximal", "", true},
    {"dec2oct", "Octal", "", true},
    {"hex2dec", "Decimal", "", true},
    {"hex2bin", "Binary", "", true},
    {"bin2dec", "Decimal", "", true},
    {"bin2hex", "Heximal", "", true},
    {"oct2dec", "Decimal", "", true},
};

// Sorting moves whole lines; everything else transforms text where it stands.
bool reordersLines(const TextCommand &c)
{
    return c.name == "sortasc" || c.name == "sortdesc";
}

} // namespace

TextCommandWiring::TextCommandWiring(ActionList &actions, TRichViewEdit *editor, QObject *parent)
    : QObject(parent)
    , actions_(actions)
    , ed_(editor)
{
    for (const CommandEntry &e : kEntries) {
        const TextCommand *command = findTextCommand(e.name);
        Q_ASSERT(command);
        const QString name = QString::fromUtf8(command->actionName.data(), qsizetype(command->actionName.size()));
        QAction *action = actions_.add(name, QLatin1String(e.caption), QKeySequence(QLatin1String(e.shortcut)),
                                       [this, command] { execute(*command); });
        if (command->needsSelection)
            actions_.setUpdate(action, [this, action] { action->setEnabled(ed_->hasSelectedText()); });
        action->setProperty("menuItemOnly", e.menuItemOnly);
    }
}

void TextCommandWiring::execute(const TextCommand &command)
{
    if (command.name == "autocod") {
        autoCoding(command);
        return;
    }
    if (command.wholeDocument)
        ed_->selectAll();
    transformSelection(command);
    if (command.wholeDocument || reordersLines(command))
        ed_->format();
}

void TextCommandWiring::transformSelection(const TextCommand &command)
{
    const std::string before = ed_->getSelText();
    const TextCommandOutput after = command.run(before);
    if (!after || *after == before)
        return; // refused, or nothing to change: the document stays as it is
    if (command.lengthPreserving && after->size() == before.size()) {
        ed_->replaceSelectionInPlace(before, *after);
        return;
    }
    const QString selection = ed_->getSelUnicode();
    if (!hasForeignCharacters(selection)) {
        ed_->insertText(*after);
        return;
    }
    const ByteTransform transform = command.run;
    const std::optional<QString> kept =
        reordersLines(command) ? transformLines(selection, transform) : transformStretches(selection, transform);
    if (kept)
        ed_->insertUnicode(*kept);
}

void TextCommandWiring::autoCoding(const TextCommand &command)
{
    ed_->selectAll();
    const std::string before = ed_->getSelText();
    const TextCommandOutput after = command.run(before);
    // A replacement already leaves the caret behind the text without a selection.
    if (!after || *after == before || !ed_->replaceSelectionInPlace(before, *after))
        ed_->deselect();
}
