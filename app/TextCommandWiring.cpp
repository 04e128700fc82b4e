/*
 * Registers each entry of the table as an action in the window's list, with its caption and
 * shortcut; commands that need a selection also get an enabling rule, and each action runs its
 * command when it fires. A run first fixes the range (the whole document for whole-document
 * commands and Auto). It then reads the selection as 8-bit text, runs the transform aside and
 * writes the result back by the cheapest route that fits. Selections of kLargeSelection characters
 * or more get a progress bar shared out as read 0–100, transform 100–250 and write 250–1000.
 */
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

// findTextCommand must find every name here, or the assertion in the constructor fails; an empty
// shortcut string gives an empty key sequence.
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

TextCommandWiring::TextCommandWiring(ActionList &actions, TRichViewEdit *editor, LongWorkHost longWork,
                                     QObject *parent)
    : QObject(parent)
    , actions_(actions)
    , ed_(editor)
    , longWork_(std::move(longWork))
{
    for (const CommandEntry &e : kEntries) {
        const TextCommand *command = findTextCommand(e.name);
        Q_ASSERT(command);
        const QString name = QString::fromUtf8(command->actionName.data(), qsizetype(command->actionName.size()));
        QAction *action = actions_.add(name, QLatin1String(e.caption), QKeySequence(QLatin1String(e.shortcut)),
                                       [this, command] { execute(*command); });
        // Commands without needsSelection get no update handler here.
        if (command->needsSelection)
            actions_.setUpdate(action, [this, action] { action->setEnabled(ed_->hasSelectedText()); });
        action->setProperty("menuItemOnly", e.menuItemOnly);
    }
}

void TextCommandWiring::execute(const TextCommand &command)
{
    // Auto works on the whole document whatever its wholeDocument flag says.
    if (command.wholeDocument || command.name == "autocod")
        ed_->selectAll();
    const QTextCursor selection = ed_->textCursor();
    const QString caption =
        actions_.action(QString::fromUtf8(command.actionName.data(), qsizetype(command.actionName.size())))->iconText();
    // 4 << 20 is 4,194,304 characters: a selection of exactly that length gets a progress, one
    // character fewer gets none, and the later steps receive a null pointer.
    const std::unique_ptr<StatusProgress> progress =
        selection.selectionEnd() - selection.selectionStart() >= kLargeSelection ? longWork_.begin(caption) : nullptr;
    if (command.name == "autocod")
        autoCoding(command, progress.get());
    else
        transformSelection(command, progress.get());
    // The cursor saved before the work is put back, so a Cancel leaves the selection as it was and
    // skips the formatting below.
    if (progress && progress->cancelled()) {
        ed_->setTextCursor(selection);
        longWork_.cancelled(caption);
        return;
    }
    if (progress)
        progress->settle(*ed_->document());
    // Only sorting and whole-document commands are followed by the editor's format pass.
    if (command.wholeDocument || reordersLines(command))
        ed_->format();
}


TextCommandOutput TextCommandWiring::transformed(const TextCommand &command, std::string &before,
                                                 StatusProgress *progress)
{
    RVProgressStep read(progress, 0, kReadShare), run(progress, kReadShare, kRunShare);
    before = ed_->getSelText(read.get());
    // With no progress there is nothing to cancel, so this check and the one after the transform
    // apply only to large selections.
    if (progress && progress->cancelled())
        return std::nullopt;
    // The transforms are pure functions of their input; the commands stay held meanwhile, so no
    // other transform runs at the same time.
    TextCommandOutput after = runAside([transform = command.run, &before] { return transform(before); }, run.get());
    // A Cancel meanwhile only drops the result: the transform cannot be stopped half-way.
    if (progress && progress->cancelled())
        return std::nullopt;
    return after;
}

void TextCommandWiring::transformSelection(const TextCommand &command, StatusProgress *progress)
{
    std::string before;
    const TextCommandOutput after = transformed(command, before, progress);
    RVProgressStep write(progress, kRunShare, 1000);
    if (!after || *after == before)
        return; // refused, cancelled or nothing to change: the document stays as it is
    // A same-length result of a length-preserving command replaces the bytes where they stand
    // instead of inserting the text anew.
    if (command.lengthPreserving && after->size() == before.size()) {
        ed_->replaceSelectionInPlace(before, *after, write.get());
        return;
    }
    const QString selection = ed_->getSelUnicode();
    // Without foreign characters the 8-bit result goes in whole. Otherwise the transform runs
    // again on the Unicode selection: transformLines for sorting, which moves whole lines, and
    // transformStretches for the rest. An empty result leaves the document unchanged.
    if (!hasForeignCharacters(selection)) {
        ed_->insertText(*after, write.get());
        return;
    }
    const ByteTransform transform = command.run;
    const std::optional<QString> kept =
        reordersLines(command) ? transformLines(selection, transform) : transformStretches(selection, transform);
    if (kept)
        ed_->insertUnicode(*kept, write.get());
}

void TextCommandWiring::autoCoding(const TextCommand &command, StatusProgress *progress)
{
    std::string before;
    const TextCommandOutput after = transformed(command, before, progress);
    // Auto only replaces in place; with no result, no change or a refused replacement, the
    // whole-document selection made by execute is dropped instead.
    RVProgressStep write(progress, kRunShare, 1000);
    // A replacement already leaves the caret behind the text without a selection.
    if (!after || *after == before || !ed_->replaceSelectionInPlace(before, *after, write.get()))
        ed_->deselect();
}
