#pragma once
// Draws a document's background into a view: the colour, then the picture in its position. The
// picture is decoded once and kept, with its stretched copy for the view's size, so a repaint only
// copies pixels.

#include "RVBackground.h"
#include "RVStyle.h"

#include <QPixmap>

class QPainter;

class RVBackgroundPainter
{
public:
    // `area` is the part of the view to draw, in view coordinates; the view is `view` large and
    // shows the document from `scroll` on (where a tiled picture that scrolls with the text starts).
    void paint(QPainter &p, const QRect &area, QSize view, QPoint scroll, RVColor color,
               const RVBackgroundPicture &picture);

    // Whether the picture stays still in the window while the text scrolls: a scrolled view must
    // then be drawn again whole, not moved.
    static bool staysInTheWindow(const RVBackgroundPicture &picture);

private:
    const QPixmap &pixmapOf(const RVPicture &picture);
    const QPixmap &stretched(QSize size);

    QByteArray decodedData_; // kept so that its address identifies the picture decoded
    RVPictureKind decodedKind_ = RVPictureKind::Png;
    QPixmap pixmap_;
    QPixmap stretched_;
};
