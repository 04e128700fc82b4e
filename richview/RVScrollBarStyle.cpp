/*
 * Draws scroll bars as the application's style does, then paints a rounded thumb over the slider
 * in a palette shade: Dark while the slider is active, Mid otherwise.
 */
#include "RVScrollBarStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionSlider>

RVScrollBarStyle::RVScrollBarStyle(QObject *parent)
    : QProxyStyle(QApplication::style()->name())
{
    // The proxy builds its own instance of the style from the name; the parent object deletes the
    // proxy.
    setParent(parent);
}

void RVScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                          QPainter *painter, const QWidget *widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    // The thumb is drawn only on a scroll bar that has something to scroll.
    if (control != CC_ScrollBar || !bar || bar->minimum == bar->maximum)
        return;
    // Inset by 2 pixels on each side, so the groove shows around the thumb.
    const QRect thumb = subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget).adjusted(2, 2, -2, -2);
    if (thumb.isEmpty())
        return;
    const bool active = bar->activeSubControls & SC_ScrollBarSlider;
    const QColor fill = bar->palette.color(active ? QPalette::Dark : QPalette::Mid);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    // Half the shorter side makes fully round ends: an 8 by 40 thumb gets radius 4.
    const qreal radius = qMin(thumb.width(), thumb.height()) / 2.0;
    painter->drawRoundedRect(QRectF(thumb), radius, radius);
    painter->restore();
}
