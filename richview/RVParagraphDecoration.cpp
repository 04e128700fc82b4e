#include "RVParagraphDecoration.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>

namespace rvdecoration {
namespace {

// Bounds for what files may hold: a border line up to this wide, offsets up to this far.
constexpr int kMaxLineWidth = 40;
constexpr int kMaxOffset = 200;

int offset(int value)
{
    return std::clamp(value, -kMaxOffset, kMaxOffset);
}

int lineWidth(const RVBorder &b)
{
    return std::clamp(b.width, 0, kMaxLineWidth);
}

// A double border is two lines of the width with the width between them; a thick one is one line
// twice as wide.
int lineReach(const RVBorder &b)
{
    switch (b.style) {
    case RVBorderStyle::None: return 0;
    case RVBorderStyle::Single: return lineWidth(b);
    case RVBorderStyle::Double: return 3 * lineWidth(b);
    case RVBorderStyle::Thick: return 2 * lineWidth(b);
    }
    return 0;
}

bool hasBackground(const RVParaStyle &s)
{
    return toQColor(s.backColor).isValid();
}

struct Sides {
    bool left, top, right, bottom;
};

// Fills the band between `inner` and `outer` on the given sides; a side's band runs to the outer
// corners where its neighbour is drawn too, so that drawn sides meet.
void fillBand(QPainter &p, const QRectF &inner, const QRectF &outer, Sides sides, const QColor &color)
{
    const qreal left = sides.left ? outer.left() : inner.left(), right = sides.right ? outer.right() : inner.right();
    const qreal top = sides.top ? outer.top() : inner.top(), bottom = sides.bottom ? outer.bottom() : inner.bottom();
    if (sides.top)
        p.fillRect(QRectF(QPointF(left, outer.top()), QPointF(right, inner.top())), color);
    if (sides.bottom)
        p.fillRect(QRectF(QPointF(left, inner.bottom()), QPointF(right, outer.bottom())), color);
    if (sides.left)
        p.fillRect(QRectF(QPointF(outer.left(), top), QPointF(inner.left(), bottom)), color);
    if (sides.right)
        p.fillRect(QRectF(QPointF(inner.right(), top), QPointF(outer.right(), bottom)), color);
}

QRectF grown(const QRectF &r, qreal by, Sides sides)
{
    return r.adjusted(sides.left ? -by : 0, sides.top ? -by : 0, sides.right ? by : 0, sides.bottom ? by : 0);
}

// The rectangle with its joined edges moved to where they meet the neighbours'.
QRectF joined(QRectF r, const Joins &joins)
{
    if (joins.top)
        r.setTop(*joins.top);
    if (joins.bottom)
        r.setBottom(*joins.bottom);
    return r;
}

} // namespace

QMargins reach(const RVParaStyle &s)
{
    const RVBorder &b = s.border;
    const int line = lineReach(b);
    const auto side = [&](bool drawn, int borderOffset, int backOffset) {
        const int border = line > 0 && drawn ? offset(borderOffset) + line : 0;
        const int back = hasBackground(s) ? offset(backOffset) : 0;
        return std::max({0, border, back});
    };
    return {side(b.left, b.offsetLeft, s.backOffsetLeft), side(b.top, b.offsetTop, s.backOffsetTop),
            side(b.right, b.offsetRight, s.backOffsetRight), side(b.bottom, b.offsetBottom, s.backOffsetBottom)};
}

bool decorates(const RVParaStyle &s)
{
    const RVBorder &b = s.border;
    return hasBackground(s) || (lineReach(b) > 0 && (b.left || b.top || b.right || b.bottom));
}

QRectF textBox(const QTextBlock &block, QPointF origin)
{
    const QTextLayout *layout = block.layout();
    if (!layout || layout->lineCount() == 0)
        return {};
    // Every line spans the width the paragraph may fill; the first is shortened by its indent.
    const QTextLine first = layout->lineAt(0), last = layout->lineAt(layout->lineCount() - 1);
    const QTextBlockFormat f = block.blockFormat();
    const qreal left = f.leftMargin() + std::min<qreal>(0, f.textIndent());
    return QRectF(QPointF(origin.x() + left, origin.y() + first.y()),
                  QPointF(origin.x() + first.x() + first.width(), origin.y() + last.y() + last.height()));
}

void paintBackground(QPainter &p, const QRectF &box, const RVParaStyle &s, const Joins &joins)
{
    const QColor color = toQColor(s.backColor);
    if (!color.isValid())
        return;
    p.fillRect(joined(box.adjusted(-offset(s.backOffsetLeft), -offset(s.backOffsetTop), offset(s.backOffsetRight),
                                   offset(s.backOffsetBottom)),
                      joins),
               color);
}

void paintBorder(QPainter &p, const QRectF &box, const RVParaStyle &s, const Joins &joins)
{
    const RVBorder &b = s.border;
    const Sides sides{b.left, b.top && !joins.top, b.right, b.bottom && !joins.bottom};
    const int width = lineWidth(b);
    const QColor color = toQColor(b.color);
    if (lineReach(b) == 0 || !color.isValid())
        return;
    const QRectF inner = joined(box.adjusted(-offset(b.offsetLeft), -offset(b.offsetTop), offset(b.offsetRight),
                                             offset(b.offsetBottom)),
                                joins);
    const qreal first = b.style == RVBorderStyle::Thick ? 2 * width : width;
    fillBand(p, inner, grown(inner, first, sides), sides, color);
    if (b.style == RVBorderStyle::Double)
        fillBand(p, grown(inner, 2 * width, sides), grown(inner, 3 * width, sides), sides, color);
}

} // namespace rvdecoration
