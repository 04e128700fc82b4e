#pragma once
// An action whose command and enabling rule are two small functions: the many actions of the set
// that need no dialog of their own are table entries of this class (see RVEditActions.cpp).

#include "TrvAction.h"

#include <QKeySequence>
#include <functional>

struct TrvCommand {
    const char *roleClass;
    const char *shortcut; // "" for none
    const char *icon;     // a freedesktop icon name, "" for none
    bool checkable;
    std::function<void(TRichViewEdit &)> execute;
    // Sets the action's enabled (and, for a checkable one, checked) state; null: always enabled.
    std::function<void(TRichViewEdit &, QAction &)> update;
};

class TrvCommandAction : public TrvAction
{
    Q_OBJECT
public:
    TrvCommandAction(const TrvCommand &command, RVActionContext &context, QObject *parent);

    void execute() override;
    void update() override;

private:
    const TrvCommand &command_;
};
