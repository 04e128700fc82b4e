/*
 * Shows a colour as a swatch button and lets the user change it through RVColorPicker. setColor is
 * the one path that decides the colour and emits colorChanged. setUndecided blanks the button and
 * leaves color_ alone, and showColor redraws from decided_, color_ and noColor_.
 */
#include "RVColorButton.h"

#include "RVColorPicker.h"
#include "RVDialogRunner.h"

#include <QPainter>

namespace {

constexpr QSize kSwatch(36, 14);

QIcon swatch(const QColor &color)
{
    QPixmap p(kSwatch);
    p.fill(color);
    QPainter painter(&p);
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, kSwatch.width() - 1, kSwatch.height() - 1);
    return QIcon(p);
}

} // namespace

RVColorButton::RVColorButton(RVDialogRunner &dialogs, const QString &noColorCaption, RVColor noColor, QWidget *parent)
    : QPushButton(parent)
    , dialogs_(dialogs)
    , noColorCaption_(noColorCaption)
    , noColor_(noColor)
    , color_(noColor)
{
    setIconSize(kSwatch);
    setMinimumWidth(120);
    connect(this, &QPushButton::clicked, this, &RVColorButton::pick);
    showColor();
}

void RVColorButton::setColor(RVColor color)
{
    decided_ = true;
    color_ = color;
    showColor();
    emit colorChanged(color);
}

void RVColorButton::setUndecided()
{
    decided_ = false;
    showColor();
}

void RVColorButton::pick()
{
    // While the button is undecided, the picker opens with noColor_ marked. The picker's own
    // no-colour choice, rvNoColor, is stored as noColor_.
    RVColorPicker picker(dialogs_, noColorCaption_, decided_ ? color_ : noColor_, this);
    picker.adjustSize();
    picker.move(mapToGlobal(QPoint(0, height())));
    if (dialogs_.runDialog(picker))
        setColor(picker.chosen() == rvNoColor ? noColor_ : picker.chosen());
}

void RVColorButton::showColor()
{
    const QColor shown = decided_ ? toQColor(color_) : QColor();
    setIcon(shown.isValid() ? swatch(shown) : QIcon());
    // The no-colour value shows its caption and no tooltip; an undecided button shows no icon,
    // text or tooltip.
    setText(decided_ && color_ == noColor_ ? noColorCaption_ : QString());
    setToolTip(decided_ && color_ != noColor_ && shown.isValid() ? shown.name() : QString());
}
