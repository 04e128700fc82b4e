/*
 * Draws one unwrapped line of sample text in a chosen text style inside a sunken panel. setStyle
 * stores the style, caps its size and asks for a repaint, and paintEvent lays the line out again
 * on every paint.
 */
#include "RVTextPreview.h"

#include <QPainter>
#include <QTextLayout>

namespace {

// Larger text is shown at this size: the preview shows the look, not the size.
constexpr int kLargestShown = 48;

} // namespace

RVTextPreview::RVTextPreview(const QString &sample, QWidget *parent)
    : QFrame(parent)
    , sample_(sample)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void RVTextPreview::setStyle(const RVTextStyle &style)
{
    style_ = style;
    // A 72-point style is stored, and shown, at 48 points.
    style_.size = std::min(style_.size, kLargestShown);
    update();
}

QSize RVTextPreview::sizeHint() const
{
    return {360, 80};
}

void RVTextPreview::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    // With an empty sample, the style's font name is the text drawn.
    QTextLayout layout(sample_.isEmpty() ? style_.fontName : sample_, font());
    QTextLayout::FormatRange all{0, int(layout.text().size()), charFormatOf(style_)};
    layout.setFormats({all});
    QTextOption oneLine;
    oneLine.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(oneLine);
    const QRect area = contentsRect();
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(area.width());
    layout.endLayout();
    if (!line.isValid())
        return;
    // The line is centred in the area but starts at least 4 pixels from its left edge. A 200-pixel
    // line in a 360-pixel area starts 80 in, while a line wider than the area starts 4 in and is
    // cut by the clip on the right.
    const QPointF at(area.left() + std::max(4.0, (area.width() - line.naturalTextWidth()) / 2),
                     area.top() + (area.height() - line.height()) / 2);
    QPainter painter(this);
    painter.setClipRect(area);
    layout.draw(&painter, at);
}
