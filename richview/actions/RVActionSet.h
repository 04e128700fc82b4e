#pragma once
// The editor's action set: every editor command the program's menus and tool bars offer, made
// for one editor and one dialog runner. The set knows nothing of the program's window.

#include "TrvAction.h"

#include <QObject>
#include <memory>
#include <vector>

class RVActionSet : public QObject
{
    Q_OBJECT
public:
    // `owner` is the window the actions' dialogs belong to.
    RVActionSet(TRichViewEdit &editor, RVDialogRunner &dialogs, QWidget *owner);
    ~RVActionSet() override;

    const std::vector<TrvAction *> &actions() const { return actions_; }
    // By object name ("rvActionUndo1"); null when the set has none of that name.
    TrvAction *action(const QString &name) const;

    // Gives every action its caption and hint in the set's language, English (US).
    void applyLanguage();

private:
    template <class Action, class... Args> void add(Args &&...args);

    std::unique_ptr<RVActionContext> context_;
    std::vector<TrvAction *> actions_;
};
