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
    // The command's transform, run aside from the window's thread while the window answers.
    TextCommandOutput runAside(const TextCommand &command, const std::string &text, RVProgress *progress);

    ActionList &actions_;
    TRichViewEdit *ed_;
    LongWorkHost longWork_;
};
