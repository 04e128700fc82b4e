/*
 * A colour command picks its colour with an RVColorPicker and applies it; four subclasses differ
 * only in where the current colour is read and how the chosen one is applied. execute finds the
 * tool button that started the command, places the picker below it or at the mouse, and runs it
 * between the showColorPicker and hideColorPicker signals. Only an accepted picker leads to a call
 * of the subclass's apply. currentColor seeds the picker, and the caption given to the constructor
 * labels its no-colour choice.
 */
#include "TrvColorAction.h"

#include "RVColorPicker.h"
#include "RVDialogRunner.h"
#include "RVDocumentUndo.h"
#include "RVFormatting.h"
#include "TRichViewEdit.h"

#include <QCursor>
#include <QIcon>
#include <QToolButton>

TrvColorAction::TrvColorAction(const char *roleClass, const char *icon, const char *noColorCaption,
                               RVActionContext &context, QObject *parent)
    : TrvAction(roleClass, context, parent)
    , noColorCaption_(QLatin1String(noColorCaption))
{
    // The icon name is looked up in the desktop's icon theme.
    setIcon(QIcon::fromTheme(QLatin1String(icon)));
}

QWidget *TrvColorAction::startingButton() const
{
    // Of the widgets the action is attached to, the tool button under the mouse is taken as the
    // one pressed; a menu entry or a shortcut finds none and gives null.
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
    // The picker's top-left goes at the button's bottom-left edge, mapped to screen coordinates.
    picker.move(button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos());
    emit showColorPicker(button);
    const bool chosen = dialogs().runDialog(picker);
    // Emitted whether the picker was accepted or cancelled, so every show is paired with a hide.
    emit hideColorPicker(button);
    if (chosen)
        apply(picker.chosen());
}

void TrvColorAction::update()
{
    setEnabled(!editor().isReadOnly());
}

TrvActionColor::TrvActionColor(RVActionContext &context, QObject *parent)
    : TrvColorAction("TrvActionColor", "fill-color", "No Color", context, parent)
{
}

RVColor TrvActionColor::currentColor() const
{
    return editor().rvDocument().background();
}

void TrvActionColor::apply(RVColor color)
{
    // Sets the background of the document itself, not of any text or paragraph.
    setDocumentBackground(editor().rvDocument(), color);
}

// Text without a colour of its own is drawn in the desktop's text colour.
TrvActionFontColor::TrvActionFontColor(RVActionContext &context, QObject *parent)
    : TrvColorAction("TrvActionFontColor", "format-text-color", "Automatic", context, parent)
{
}

RVColor TrvActionFontColor::currentColor() const
{
    return rvformatting::caretTextStyle(editor()).color;
}

void TrvActionFontColor::apply(RVColor color)
{
    // The no-colour choice is stored as rvsys::WindowText rather than as rvNoColor.
    rvformatting::applyTextAttributes(
        editor(), RVTextAttributes().set(&RVTextStyle::color, color == rvNoColor ? rvsys::WindowText : color));
}

TrvActionFontBackColor::TrvActionFontBackColor(RVActionContext &context, QObject *parent)
    : TrvColorAction("TrvActionFontBackColor", "draw-highlight", "No Color", context, parent)
{
}

RVColor TrvActionFontBackColor::currentColor() const
{
    return rvformatting::caretTextStyle(editor()).backColor;
}

void TrvActionFontBackColor::apply(RVColor color)
{
    // rvNoColor is passed on unchanged and clears the highlight.
    rvformatting::applyTextAttributes(editor(), RVTextAttributes().set(&RVTextStyle::backColor, color));
}

TrvActionParaColor::TrvActionParaColor(RVActionContext &context, QObject *parent)
    : TrvColorAction("TrvActionParaColor", "format-fill-color", "No Color", context, parent)
{
}

RVColor TrvActionParaColor::currentColor() const
{
    return rvformatting::caretParaStyle(editor()).backColor;
}

void TrvActionParaColor::apply(RVColor color)
{
    // Goes to every paragraph the formatting helper picks from the selection.
    rvformatting::applyParaAttributes(editor(), RVParaAttributes().set(&RVParaStyle::backColor, color));
}
