#pragma once
// The editor's action set: every editor command the program's menus and tool bars offer, made
// for one editor and one dialog runner. The set knows nothing of the program's window.

#include "TrvAction.h"

#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

class QMenu;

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

    // A menu of the actions named (object names, in order; "-" a separator), their states brought up
    // to date. Names the set lacks are left out, and so are actions that hide themselves where they
    // do not apply; separators stand only between entries. The caller owns the menu.
    QMenu *menu(const QStringList &names, QWidget *parent) const;
    // The editor's context menu from now on: the menu of these names. The set starts with
    // defaultPopupNames().
    void setPopupMenu(const QStringList &names);
    // Cut, copy and paste, then the formatting commands (font, paragraph, list), then the insertion
    // commands (hyperlink, picture, table) for where the caret stands.
    static QStringList defaultPopupNames();

private:
    template <class Action, class... Args> void add(Args &&...args);

    std::unique_ptr<RVActionContext> context_;
    std::vector<TrvAction *> actions_;
};
