#include "TrvAction.h"

TrvAction::TrvAction(const char *roleClass, RVActionContext &context, QObject *parent)
    : QAction(parent)
    , roleClass_(roleClass)
    , context_(context)
{
    // "TrvActionUndo" → "rvActionUndo1", the name the program and its files know the action by.
    setObjectName(QLatin1String(roleClass + 1) + QLatin1Char('1'));
}
