#pragma once
// The main window's thirty-four text commands: those of the Case and Coding menus, the Format menu's
// "Sort" and "Line Break" submenus and the Convert menu. Each takes the editor's text as
// Windows-1251 bytes, runs a transform of the shared command table and puts the result back.

#include <QObject>

class ActionList;
class TRichViewEdit;
struct TextCommand;

class TextCommandWiring : public QObject
{
    Q_OBJECT
public:
    // Adds the commands to `actions`; the command map places them in the menus.
    TextCommandWiring(ActionList &actions, TRichViewEdit *editor, QObject *parent);

    // Runs one command on the editor as its menu entry does (the enabling rule aside).
    void execute(const TextCommand &command);

private:
    void transformSelection(const TextCommand &command);
    void autoCoding(const TextCommand &command);

    ActionList &actions_;
    TRichViewEdit *ed_;
};
