#pragma once
// The main window's commands. Every command is a QAction with an Execute handler and, where its
// enabled state depends on the document, an Update handler. Update handlers run when the
// application goes idle, before a menu opens and before a key press is matched against shortcuts,
// and once more right before the command runs: a command that is disabled then does nothing.
// An error that escapes an Execute handler goes to the error handler and ends only that command.

#include <QAction>
#include <QHash>
#include <QObject>
#include <exception>
#include <functional>
#include <vector>

class QMenu;
class QMenuBar;

class ActionList : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void()>;
    using ErrorHandler = std::function<void(std::exception_ptr)>;

    explicit ActionList(QWidget *owner, ErrorHandler onError);
    ~ActionList() override;

    // Creates the action `name` (its objectName) with a caption and an optional shortcut.
    QAction *add(const QString &name, const QString &caption, const QKeySequence &shortcut, Handler execute,
                 Handler update = {});
    // Takes a command made elsewhere (the editor's actions) into the list, as add() does.
    void adopt(QAction *action, Handler execute, Handler update);
    // Gives a command its Update handler after it was created (handlers that need the QAction).
    void setUpdate(QAction *action, Handler update);
    QAction *action(const QString &name) const;
    const std::vector<QAction *> &actions() const { return actions_; }

    // Runs the command the way a menu click does: update first, then execute when enabled.
    void run(QAction *action);
    // While held, every command is disabled and none runs, whatever its Update handler would say
    // (long work is going on between turns of the event loop).
    void hold(bool held);
    void updateAll();
    // Runs the Update handlers at the next idle moment (several requests make one run).
    void scheduleUpdate();
    // A menu entry with a caption of its own that runs `command`, shows its shortcut and follows its
    // enabled state.
    QAction *addMenuItem(QMenu *menu, QAction *command, const QString &caption);
    // Keeps a menu's commands current when it opens.
    void watchMenu(QMenu *menu);
    // Settles which command a key runs when several have it: the first command met in the menu
    // bar, menu by menu and item by item (submenus included), then the rest in list order. The
    // others lose the key, so it never goes unanswered as ambiguous; when the winner is disabled
    // the key does nothing.
    void resolveShortcuts(const QMenuBar &bar);

    // Hands an error to the error handler, as if it had escaped a command.
    void reportError(std::exception_ptr error) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Command {
        Handler execute;
        Handler update;
    };
    void runUpdate(QAction *action);

    QWidget *owner_;
    ErrorHandler onError_;
    std::vector<QAction *> actions_;
    QHash<QAction *, Command> commands_;
    bool updateScheduled_ = false;
    bool held_ = false;
};
