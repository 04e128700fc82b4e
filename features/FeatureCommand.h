#pragma once
// A command the document features add to the main window, for the window's action list to take in
// under its name (the action's object name), with its caption, default shortcut and picture.

#include <QKeySequence>
#include <QString>
#include <functional>

class QWidget;
class RVDialogRunner;
class TRichViewEdit;

struct FeatureCommand {
    QString name, caption;
    QKeySequence shortcut;
    QString icon; // a freedesktop icon name
    std::function<void()> execute;
    std::function<bool()> enabled; // empty: always
};

// What the features' commands work with: the editor, the dialog seam, and the window their
// dialogs belong to.
struct FeatureContext {
    TRichViewEdit &editor;
    RVDialogRunner &dialogs;
    QWidget *owner;
};
