#include "RVActionSet.h"

#include "RVActionTexts.h"
#include "RVEditActions.h"
#include "RVFormatActions.h"
#include "TrvSearchActions.h"
#include "TrvActionFontEx.h"
#include "TrvActionBackground.h"
#include "TrvColorAction.h"
#include "TrvCommandAction.h"
#include "TrvParagraphActions.h"
#include "TrvActionInsertHyperlink.h"
#include "TrvFileActions.h"

#include <QWidget>

RVActionSet::RVActionSet(TRichViewEdit &editor, RVDialogRunner &dialogs, QWidget *owner)
    : QObject(owner)
    , context_(std::make_unique<RVActionContext>(RVActionContext{editor, dialogs, owner, {}}))
{
    for (const TrvCommand &c : editCommands())
        add<TrvCommandAction>(c);
    add<TrvActionFind>();
    add<TrvActionFindNext>();
    add<TrvActionReplace>();
    for (const TrvCommand &c : formatCommands())
        add<TrvCommandAction>(c);
    add<TrvActionFontColor>();
    add<TrvActionFontBackColor>();
    add<TrvActionParaColor>();
    add<TrvActionColor>();
    add<TrvActionFontEx>();
    add<TrvActionParagraph>();
    add<TrvActionParaBorder>();
    add<TrvActionBackground>();
    add<TrvActionInsertHyperlink>();
    add<TrvActionInsertFile>();
    add<TrvActionExport>();
}

RVActionSet::~RVActionSet() = default;

template <class Action, class... Args> void RVActionSet::add(Args &&...args)
{
    actions_.push_back(new Action(std::forward<Args>(args)..., *context_, this));
}

TrvAction *RVActionSet::action(const QString &name) const
{
    for (TrvAction *a : actions_)
        if (a->objectName() == name)
            return a;
    return nullptr;
}

void RVActionSet::applyLanguage()
{
    for (TrvAction *a : actions_) {
        const RVActionText *text = englishText(a->roleClass());
        if (!text)
            continue;
        a->setText(QString::fromUtf8(text->caption));
        // "Short|Long": the tool tip shows the short hint, the status bar the long one.
        const QString hint = QString::fromUtf8(text->hint);
        a->setToolTip(hint.section(QLatin1Char('|'), 0, 0));
        a->setStatusTip(hint.section(QLatin1Char('|'), 1));
    }
}
