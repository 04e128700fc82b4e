/*
 * Wraps a TrvCommand table entry as an action and forwards execute and update to its two
 * functions. Only a reference to the entry is kept, so the entry must outlive the action.
 */
#include "TrvCommandAction.h"

#include <QIcon>

TrvCommandAction::TrvCommandAction(const TrvCommand &command, RVActionContext &context, QObject *parent)
    : TrvAction(command.roleClass, context, parent)
    , command_(command)
{
    setShortcut(QKeySequence(QLatin1String(command.shortcut)));
    // An empty icon name sets no icon.
    if (*command.icon)
        setIcon(QIcon::fromTheme(QLatin1String(command.icon)));
    setCheckable(command.checkable);
}

void TrvCommandAction::execute()
{
    command_.execute(editor());
}

void TrvCommandAction::update()
{
    // With no update function the action's state is left as it is.
    if (command_.update)
        command_.update(editor(), *this);
}
