/*
 * Paints a document's background: the colour over the repainted area, then the picture at its
 * position in the view. The decoded picture is kept between calls and decoded again only when the
 * picture's bytes or kind change. A copy stretched to the view is kept as well, keyed by its size,
 * and dropped with each new picture.
 */
#include "RVBackgroundPainter.h"

#include <QPainter>

bool RVBackgroundPainter::staysInTheWindow(const RVBackgroundPicture &picture)
{
    return picture.shown() && picture.position != RVBackgroundPosition::TiledScrolling;
}

const QPixmap &RVBackgroundPainter::pixmapOf(const RVPicture &picture)
{
    // The document hands out the same shared bytes until the picture changes.
    if (picture.data.constData() != decodedData_.constData() || picture.data.size() != decodedData_.size()
        || picture.kind != decodedKind_) {
        decodedData_ = picture.data;
        decodedKind_ = picture.kind;
        pixmap_ = QPixmap::fromImage(decodePicture(picture, kMaxPictureDecodedBytes));
        stretched_ = QPixmap();
    }
    return pixmap_;
}

const QPixmap &RVBackgroundPainter::stretched(QSize size)
{
    if (stretched_.size() != size)
        stretched_ = pixmap_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return stretched_;
}

void RVBackgroundPainter::paint(QPainter &p, const QRect &area, QSize view, QPoint scroll, RVColor color,
                                const RVBackgroundPicture &picture)
{
    if (const QColor back = toQColor(color); back.isValid())
        p.fillRect(area, back);
    if (!picture.shown())
        return;
    const QPixmap &pixmap = pixmapOf(picture.picture);
    if (pixmap.isNull() || view.isEmpty())
        return;
    const QSize size = pixmap.size();
    const int right = view.width() - size.width(), bottom = view.height() - size.height();
    QPoint at;
    switch (picture.position) {
    case RVBackgroundPosition::Tiled:
        // The offset keeps the tiles aligned to the view's origin whatever part is repainted: with
        // 64-pixel tiles, an area at x 100 starts 36 pixels into a tile.
        p.drawTiledPixmap(area, pixmap, QPoint(area.x() % size.width(), area.y() % size.height()));
        return;
    case RVBackgroundPosition::TiledScrolling: {
        // Adding the scroll ties the tiles to the document, so they move with the text.
        const QPoint origin = area.topLeft() + scroll;
        p.drawTiledPixmap(area, pixmap, QPoint(origin.x() % size.width(), origin.y() % size.height()));
        return;
    }
    case RVBackgroundPosition::Stretched: {
        const QRect source = area.intersected(QRect(QPoint(), view));
        p.drawPixmap(source.topLeft(), stretched(view), source);
        return;
    }
    // right and bottom are negative for a picture larger than the view; a 200-pixel picture in an
    // 800-pixel view centres at x 300.
    case RVBackgroundPosition::Centered: at = QPoint(right / 2, bottom / 2); break;
    case RVBackgroundPosition::TopLeft: break;
    case RVBackgroundPosition::TopRight: at = QPoint(right, 0); break;
    case RVBackgroundPosition::BottomLeft: at = QPoint(0, bottom); break;
    case RVBackgroundPosition::BottomRight: at = QPoint(right, bottom); break;
    case RVBackgroundPosition::None: return;
    }
    // Only the part inside the repainted area is drawn, its source rectangle translated into the
    // pixmap's own coordinates.
    const QRect shown = area.intersected(QRect(at, size));
    if (!shown.isEmpty())
        p.drawPixmap(shown.topLeft(), pixmap, shown.translated(-at));
}
