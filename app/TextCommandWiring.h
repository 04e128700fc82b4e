#pragma once
// The main window's thirty-four text commands: those of the Case and Coding menus, the Format menu's
// "Sort" and "Line Break" submenus and the Convert menu. Each takes the editor's text as
// Windows-1251 bytes, runs a transform of the shared command table and puts the result back.

#include "StatusProgress.h"
#include "TextCommands.h"

#include <QObject>
#include <functional>
#include <memory>
#include <string>

class ActionList;
class TRichViewEdit;

// Long work on the document: the window's progress bar with Cancel for it, and a word in the status
// bar when it was cancelled.
struct LongWorkHost {
    std::function<std::unique_ptr<StatusProgress>(const QString &what)> begin;
    std::function<void(const QString &what)> cancelled;
};

class TextCommandWiring : public QObject
{
    Q_OBJECT
public:
    // Adds the commands to `actions`; the command map places them in the menus.
    TextCommandWiring(ActionList &actions, TRichViewEdit *editor, LongWorkHost longWork, QObject *parent);

    // A selection of this many characters or more is worked on with a progress bar and Cancel.
    static constexpr int kLargeSelection = 4 << 20;

    // Runs one command on the editor as its menu entry does (the enabling rule aside).
    void execute(const TextCommand &command);

private:
    void transformSelection(const TextCommand &command, StatusProgress *progress);
    void autoCoding(const TextCommand &command, StatusProgress *progress);
    // The selection's 8-bit text (into `before`) and what the command makes of it; nothing when the
    // command refuses or the user cancelled. The first two steps of the work: a progress's bar is
    // filled to kRunShare by them, the rest by putting the result in.
    TextCommandOutput transformed(const TextCommand &command, std::string &before, StatusProgress *progress);
    static constexpr int kReadShare = 100, kRunShare = 250;

    ActionList &actions_;
    TRichViewEdit *ed_;
    LongWorkHost longWork_;
};
