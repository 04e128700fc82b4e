#include "RVParagraphPreview.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int kMargin = 10;
constexpr double kLinePitch = 8; // a single line, in preview pixels
constexpr double kBarHeight = 3;
// How far each line of the sample paragraph runs, as a part of the paragraph's width.
constexpr double kLineLengths[] = {1.0, 0.94, 1.0, 0.97, 0.55};

struct Painter {
    QPainter &p;

    // Plain paragraphs before and after the sample one.
    double plainLines(double y, double left, double right, int count) const
    {
        for (int i = 0; i < count; ++i, y += kLinePitch)
            p.fillRect(QRectF(left, y, (right - left) * (i + 1 == count ? 0.6 : 1.0), kBarHeight), QColor(200, 200, 200));
        return y;
    }

    void frame(const QRectF &r, const RVBorder &b, double width) const
    {
        p.setPen(QPen(toQColor(b.color), width, Qt::SolidLine, Qt::FlatCap));
        const double h = width / 2; // pens draw across the line
        if (b.left) p.drawLine(QLineF(r.left() + h, r.top(), r.left() + h, r.bottom()));
        if (b.top) p.drawLine(QLineF(r.left(), r.top() + h, r.right(), r.top() + h));
        if (b.right) p.drawLine(QLineF(r.right() - h, r.top(), r.right() - h, r.bottom()));
        if (b.bottom) p.drawLine(QLineF(r.left(), r.bottom() - h, r.right(), r.bottom() - h));
    }

    void border(const QRectF &r, const RVBorder &b) const
    {
        const double w = std::clamp(b.width, 1, 4);
        switch (b.style) {
        case RVBorderStyle::None: return;
        case RVBorderStyle::Single: frame(r, b, w); return;
        case RVBorderStyle::Thick: frame(r, b, 2 * w); return;
        case RVBorderStyle::Double:
            frame(r, b, w);
            frame(r.adjusted(2 * w, 2 * w, -2 * w, -2 * w), b, w);
            return;
        }
    }

    static double pitch(const RVParaStyle &s)
    {
        return std::clamp(kLinePitch * s.lineSpacing / 100.0, kBarHeight + 1, 4 * kLinePitch);
    }
    static double height(const RVParaStyle &s) { return pitch(s) * double(std::size(kLineLengths)); }

    // The sample paragraph's lines from y between left and right; a hanging first line goes no
    // further out than `pageLeft`.
    void lines(double y, double left, double right, double pageLeft, const RVParaStyle &s) const
    {
        const double pitch = Painter::pitch(s);
        const int count = int(std::size(kLineLengths));
        for (int i = 0; i < count; ++i, y += pitch) {
            const double start = i == 0 ? std::min(std::max(left + s.firstIndent, pageLeft), right - 10) : left;
            const double room = right - start;
            const bool last = i + 1 == count;
            const double length = s.alignment == RVAlignment::Justify && !last ? room : room * kLineLengths[i];
            double x = start;
            if (s.alignment == RVAlignment::Right)
                x = right - length;
            else if (s.alignment == RVAlignment::Center)
                x = start + (room - length) / 2;
            p.fillRect(QRectF(x, y + (pitch - kLinePitch) / 2, length, kBarHeight), QColor(96, 96, 96));
        }
    }
};

} // namespace

RVParagraphPreview::RVParagraphPreview(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void RVParagraphPreview::setStyle(const RVParaStyle &style)
{
    style_ = style;
    update();
}

QSize RVParagraphPreview::sizeHint() const
{
    return {320, 150};
}

void RVParagraphPreview::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    const QRectF area = QRectF(contentsRect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    QPainter painter(this);
    painter.setClipRect(contentsRect());
    const Painter p{painter};
    const RVParaStyle &s = style_;

    // Distances show in the pixels they are: narrower than the editor's page, the preview shows
    // indents and offsets larger than the page does, but legibly.
    double y = p.plainLines(area.top(), area.left(), area.right(), 2) + 4 + s.spaceBefore;
    const double pageLeft = area.left() - kMargin, pageRight = area.right() + kMargin;
    const double left = std::min(std::max(area.left() + s.leftIndent, pageLeft), pageRight - 20);
    const double right = std::min(std::max(area.right() - s.rightIndent, left + 20), pageRight);
    const double bottom = y + Painter::height(s);
    const QRectF text(left, y, right - left, bottom - y);
    // The background under the lines, the border around them.
    if (const QColor back = toQColor(s.backColor); back.isValid())
        painter.fillRect(text.adjusted(-s.backOffsetLeft, -s.backOffsetTop, s.backOffsetRight, s.backOffsetBottom), back);
    const RVBorder &b = s.border;
    const double w = b.style == RVBorderStyle::None ? 0 : std::clamp(b.width, 1, 4);
    p.border(text.adjusted(-b.offsetLeft - w, -b.offsetTop - w, b.offsetRight + w, b.offsetBottom + w), b);
    p.lines(y, left, right, pageLeft, s);
    p.plainLines(bottom + 4 + s.spaceAfter, area.left(), area.right(), 2);
}
