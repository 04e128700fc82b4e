#pragma once
// The editor's scroll bars in the program's style, with a thumb that stands out from its groove.
// Some styles (Fusion among them) draw the thumb lighter than the groove, so a long thumb at the
// left reads as a short one at the right: the scroll bar looks mirrored. Here the thumb is filled
// with the palette's darker shade, as desktop themes draw it.

#include <QProxyStyle>

class RVScrollBarStyle : public QProxyStyle
{
public:
    // Draws as the application's current style does; owned by `parent`.
    explicit RVScrollBarStyle(QObject *parent);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
};
