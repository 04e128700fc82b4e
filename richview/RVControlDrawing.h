#pragma once
// How form controls are sized and drawn in the text: as the widget their class is registered to
// look like, painted by the application's style, so that they look like the live controls of the
// window around them. A control of a class nobody registered, or one drawn where there is no
// widget style (a headless program), is a framed box with its caption.

#include "RVControls.h"

#include <QRect>
#include <QSize>

class QObject;
class QPainter;

// The size a control is shown at: its own, or the natural size of its look and caption.
QSize controlDisplaySize(const RVControl &control);
void paintControl(QPainter &painter, const QRect &rect, const RVControl &control);

// The text layout's handler for objects of type rvobject::Control, owned by `parent`.
QObject *makeControlHandler(QObject *parent);
