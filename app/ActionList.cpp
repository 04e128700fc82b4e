/*
 * Pairs each window command, a QAction, with an Execute handler and an optional Update handler.
 * The commands are kept both in insertion order and in a hash keyed by action. Every trigger,
 * whether the action itself, a menu entry from addMenuItem or a call to run(), goes through run().
 * There the command is refreshed, executed only if it is still enabled, any exception goes to the
 * error handler, and a refresh of all commands is scheduled. Refreshes also come from an
 * application-wide event filter, from watched menus opening and from a coalesced idle timer, and
 * hold() suspends all of them.
 */
#include "ActionList.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTimer>
#include <QWidget>

namespace {
// A menu entry with a caption of its own points at the command it runs.
constexpr char kCommandProperty[] = "command";
} // namespace

ActionList::ActionList(QWidget *owner, ErrorHandler onError)
    : QObject(owner)
    , owner_(owner)
    , onError_(std::move(onError))
{
    // Installed on the application rather than the owner, since ShortcutOverride goes to whichever
    // widget has focus; the destructor removes it again.
    qApp->installEventFilter(this);
}

ActionList::~ActionList()
{
    qApp->removeEventFilter(this);
}

QAction *ActionList::add(const QString &name, const QString &caption, const QKeySequence &shortcut, Handler execute,
                         Handler update)
{
    auto *a = new QAction(caption, owner_);
    a->setObjectName(name);
    a->setShortcut(shortcut);
    adopt(a, std::move(execute), std::move(update));
    return a;
}

void ActionList::adopt(QAction *a, Handler execute, Handler update)
{
    // Adding the action to the owner makes its shortcut live without any menu, from any widget in
    // that window.
    a->setShortcutContext(Qt::WindowShortcut);
    owner_->addAction(a);
    commands_.insert(a, Command{std::move(execute), std::move(update)});
    actions_.push_back(a);
    // Clicks, tool buttons and shortcuts all pass through run(), so each gets the update check and
    // the error handling.
    connect(a, &QAction::triggered, this, [this, a] { run(a); });
}

void ActionList::setUpdate(QAction *action, Handler update)
{
    commands_[action].update = std::move(update);
}

QAction *ActionList::action(const QString &name) const
{
    for (QAction *a : actions_)
        if (a->objectName() == name)
            return a;
    return nullptr;
}

void ActionList::runUpdate(QAction *a)
{
    const Command &c = commands_[a];
    // While held, the handler is skipped, so it cannot enable a command that hold() disabled.
    if (!c.update || held_)
        return;
    try {
        c.update();
    } catch (...) {
        reportError(std::current_exception());
    }
}

void ActionList::run(QAction *a)
{
    if (held_)
        return;
    runUpdate(a);
    // The state is judged after the fresh update, so a command its handler has just disabled does
    // not execute.
    if (!a->isEnabled())
        return;
    try {
        commands_[a].execute();
    } catch (...) {
        reportError(std::current_exception());
    }
    scheduleUpdate();
}

void ActionList::hold(bool held)
{
    if (held == held_)
        return;
    held_ = held;
    // Commands without an Update handler are enabled but for the hold; the others say for themselves.
    for (QAction *a : actions_)
        a->setEnabled(!held && (a->isEnabled() || !commands_[a].update));
    // On release, hold(true) has left every action disabled, so the loop above re-enabled only
    // commands without an Update handler; this call lets the others decide for themselves.
    if (!held)
        updateAll();
}

void ActionList::updateAll()
{
    // Cleared first, so a timer already queued by scheduleUpdate() finds nothing left to do and
    // the handlers do not run twice.
    updateScheduled_ = false;
    for (QAction *a : actions_)
        runUpdate(a);
}

void ActionList::scheduleUpdate()
{
    if (updateScheduled_)
        return;
    updateScheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        if (updateScheduled_)
            updateAll();
    });
}

QAction *ActionList::addMenuItem(QMenu *menu, QAction *command, const QString &caption)
{
    auto *item = menu->addAction(QString());
    // The shortcut follows a tab so it shows in the menu's shortcut column. The item carries no
    // shortcut of its own that could clash with the command's.
    auto sync = [item, command, caption] {
        const QString keys = command->shortcut().toString(QKeySequence::NativeText);
        item->setText(keys.isEmpty() ? caption : caption + QLatin1Char('\t') + keys);
        item->setEnabled(command->isEnabled());
    };
    sync();
    connect(command, &QAction::changed, item, sync);
    connect(item, &QAction::triggered, this, [this, command] { run(command); });
    // Read by collectCommands(), so resolveShortcuts() ranks the command at this entry's place in
    // the menus.
    item->setProperty(kCommandProperty, QVariant::fromValue(static_cast<QObject *>(command)));
    return item;
}

namespace {

// The commands of a menu in the order the user meets them.
void collectCommands(const QMenu &menu, std::vector<QAction *> &order)
{
    for (QAction *a : menu.actions()) {
        if (a->menu())
            collectCommands(*a->menu(), order);
        else if (auto *command = qobject_cast<QAction *>(a->property(kCommandProperty).value<QObject *>()))
            order.push_back(command);
        else if (!a->isSeparator())
            order.push_back(a);
    }
}

} // namespace

void ActionList::resolveShortcuts(const QMenuBar &bar)
{
    std::vector<QAction *> order;
    for (QAction *menu : bar.actions())
        if (menu->menu())
            collectCommands(*menu->menu(), order);
    // Commands that are in no menu rank after all menu entries; seen skips the ones already met
    // there.
    order.insert(order.end(), actions_.begin(), actions_.end());
    QSet<QKeySequence> taken;
    QSet<QAction *> seen;
    for (QAction *a : order) {
        if (seen.contains(a) || a->shortcut().isEmpty())
            continue;
        seen.insert(a);
        // Example: two commands are both bound to Ctrl+S. The one met first keeps the key, and the
        // later one is left with no shortcut.
        if (taken.contains(a->shortcut()))
            a->setShortcut(QKeySequence());
        else
            taken.insert(a->shortcut());
    }
}

void ActionList::watchMenu(QMenu *menu)
{
    connect(menu, &QMenu::aboutToShow, this, &ActionList::updateAll);
}

void ActionList::reportError(std::exception_ptr error) const
{
    if (onError_)
        onError_(error);
}

bool ActionList::eventFilter(QObject *watched, QEvent *event)
{
    // Shortcuts are matched right after this event reaches the focus widget, so enabled states
    // must be current by then.
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == owner_)
        updateAll();
    // The event is never consumed; it continues on its way after the refresh.
    return QObject::eventFilter(watched, event);
}
