#include "TrvColorAction.h"

#include "RVColorPicker.h"
#include "RVDialogRunner.h"
#include "RVDocumentUndo.h"
#include "TRichViewEdit.h"

#include <QCursor>
#include <QIcon>
#include <QToolButton>

TrvColorAction::TrvColorAction(const char *roleClass, const char *icon, const char *noColorCaption,
                               RVActionContext &context, QObject *parent)
    : TrvAction(roleClass, context, parent)
    , noColorCaption_(QLatin1String(noColorCaption))
{
    setIcon(QIcon::fromTheme(QLatin1String(icon)));
}

QWidget *TrvColorAction::startingButton() const
{
    for (QObject *o : associatedObjects())
        if (auto *button = qobject_cast<QToolButton *>(o); button && button->underMouse())
            return button;
    return nullptr;
}

void TrvColorAction::execute()
{
    QWidget *button = startingButton();
    RVColorPicker picker(dialogs(), noColorCaption_, currentColor(), owner());
    picker.adjustSize();
    picker.move(button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos());
    emit showColorPicker(button);
    const bool chosen = dialogs().runDialog(picker);
    emit hideColorPicker(button);
    if (chosen)
        apply(picker.chosen());
}

TrvActionColor::TrvActionColor(RVActionContext &context, QObject *parent)
    : TrvColorAction("TrvActionColor", "fill-color", "No Color", context, parent)
{
}

void TrvActionColor::update()
{
    setEnabled(!editor().isReadOnly());
}

RVColor TrvActionColor::currentColor() const
{
    return editor().rvDocument().background();
}

void TrvActionColor::apply(RVColor color)
{
    setDocumentBackground(editor().rvDocument(), color);
}
