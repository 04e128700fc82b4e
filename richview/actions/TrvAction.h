#pragma once
// One command of the editor's action set: a QAction that knows its editor and how to run on it.
// The program puts the actions into its own action list, menus and tool bars; the list brings an
// action's enabled and checked state up to date (update) before every use and runs it (execute)
// when it is enabled. The action's object name is "rvAction" + its role + "1" (rvActionUndo1 for
// the role TrvActionUndo); its caption and hint come from the action set's language.

#include "RVSearch.h"

#include <QAction>
#include <optional>

class RVDialogRunner;
class TRichViewEdit;

// What every action of a set works with.
struct RVActionContext {
    TRichViewEdit &editor;
    RVDialogRunner &dialogs;
    QWidget *owner; // the window dialogs belong to
    std::optional<RVSearchQuery> lastSearch; // what Find or Replace looked for last; Find Next repeats it
};

class TrvAction : public QAction
{
    Q_OBJECT
public:
    TrvAction(const char *roleClass, RVActionContext &context, QObject *parent);

    // The class name of the role ("TrvActionUndo").
    const char *roleClass() const { return roleClass_; }

    virtual void execute() = 0;
    virtual void update() {}

protected:
    TRichViewEdit &editor() const { return context_.editor; }
    RVDialogRunner &dialogs() const { return context_.dialogs; }
    QWidget *owner() const { return context_.owner; }
    RVActionContext &context() const { return context_; }

private:
    const char *roleClass_;
    RVActionContext &context_;
};
