/*
 * Turns mouse events on the editor's viewport into selecting and resizing the form controls in its
 * text. A press on the grip of a resizable control that forms the whole selection starts Sizing; a
 * press on any control selects it as one character and starts Holding. While Holding, move
 * swallows the pointer; while Sizing, it moves the outline's corner; otherwise it only switches
 * the cursor over the grip. Release writes the outline's size into the control and returns to
 * Idle, and all geometry comes from controlRect.
 */
#include "RVControlMouse.h"

#include "RVControlDrawing.h"
#include "RVObjectItems.h"
#include "RvfContent.h"
#include "TRichViewEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>

namespace {

constexpr int kGrip = 7;        // pixels a side
constexpr int kMinSide = 8;     // a control dragged smaller stays this large

std::optional<RVControl> controlIn(const QTextDocument &doc, int position)
{
    const std::optional<RVObjectItem> item = rvobjects::objectAt(doc, position);
    if (!item || !std::holds_alternative<RVControl>(*item))
        return std::nullopt;
    return std::get<RVControl>(*item);
}

// An object's own format is the one a cursor reports after its character, hence position + 1; the
// cursor only reads, and the const_cast only serves QTextCursor's constructor.
bool isResizable(const QTextDocument &doc, int position)
{
    QTextCursor c(const_cast<QTextDocument *>(&doc));
    c.setPosition(position + 1);
    return c.charFormat().boolProperty(rvobject::ControlResizable);
}

} // namespace

// The grip's last pixel is the control's last: for a control at (10,10) sized 50×30, right() is 59
// and bottom() 39, so the grip covers x 53 to 59 and y 33 to 39.
QRect RVControlMouse::gripRect(const QRect &control)
{
    return QRect(control.right() - kGrip + 1, control.bottom() - kGrip + 1, kGrip, kGrip);
}

QRect RVControlMouse::controlRect(int position) const
{
    const QTextDocument &doc = *ed_.document();
    const std::optional<RVControl> control = controlIn(doc, position);
    const QTextBlock block = doc.findBlock(position);
    const QTextLayout *layout = block.layout();
    if (!control || !layout)
        return {};
    const int inBlock = position - block.position();
    const QTextLine line = layout->lineForTextPosition(inBlock);
    if (!line.isValid())
        return {};
    // A control stands on the line's baseline, as the layout places objects.
    const QSize size = controlDisplaySize(*control);
    const QPointF origin = doc.documentLayout()->blockBoundingRect(block).topLeft();
    const QPoint scroll(ed_.horizontalScrollBar()->value(), ed_.verticalScrollBar()->value());
    // With a line at y 40 of ascent 12 and a control 20 high, the top is 40 + 12 - 20 = 32 below
    // the block's origin; the scroll offset then turns document coordinates into viewport ones.
    const QPointF topLeft(origin.x() + line.cursorToX(inBlock), origin.y() + line.y() + line.ascent() - size.height());
    return QRect(topLeft.toPoint() - scroll, size);
}

int RVControlMouse::controlAt(const QPoint &point) const
{
    const QPoint scroll(ed_.horizontalScrollBar()->value(), ed_.verticalScrollBar()->value());
    const int hit = ed_.document()->documentLayout()->hitTest(QPointF(point + scroll), Qt::FuzzyHit);
    // A point on the right half of an object is a hit after it.
    for (const int position : {hit, hit - 1})
        if (position >= 0 && controlRect(position).contains(point))
            return position;
    return -1;
}

int RVControlMouse::selectedResizable() const
{
    const QTextCursor c = ed_.textCursor();
    const int position = c.selectionStart();
    if (c.selectionEnd() - position != 1 || !controlIn(*ed_.document(), position)
        || !isResizable(*ed_.document(), position))
        return -1;
    return position;
}

bool RVControlMouse::press(const QMouseEvent &event)
{
    if (event.button() != Qt::LeftButton || event.modifiers() != Qt::NoModifier)
        return false;
    const QPoint point = event.position().toPoint();
    // The grip is tested before any hit test, so a press on it sizes rather than reselects; a
    // read-only editor cannot size.
    if (const int selected = selectedResizable(); selected >= 0 && !ed_.isReadOnly()) {
        const QRect shown = controlRect(selected);
        if (gripRect(shown).contains(point)) {
            state_ = State::Sizing;
            position_ = selected;
            outline_ = shown;
            // The pointer's offset from the corner is kept so the corner does not jump to the
            // pointer: a press 2 pixels left of and above it gives (2,2).
            grabbedAt_ = shown.bottomRight() - point;
            return true;
        }
    }
    const int position = controlAt(point);
    if (position < 0)
        return false;
    QTextCursor c(ed_.document());
    c.setPosition(position);
    c.setPosition(position + 1, QTextCursor::KeepAnchor);
    ed_.setTextCursor(c);
    state_ = State::Holding;
    ed_.viewport()->update();
    return true;
}

bool RVControlMouse::move(const QMouseEvent &event)
{
    const QPoint point = event.position().toPoint();
    switch (state_) {
    case State::Holding: return true; // the control stays the selection, however the hand shakes
    case State::Sizing: {
        const QPoint to = point + grabbedAt_;
        // Only the bottom-right corner moves, clamped so each side stays between kMinSide and
        // kRvfMaxObjectSide: with the outline's left at 100, x stays at 107 or more, a width of at
        // least 8.
        const QPoint corner(std::clamp(to.x(), outline_.left() + kMinSide - 1, outline_.left() + kRvfMaxObjectSide - 1),
                            std::clamp(to.y(), outline_.top() + kMinSide - 1, outline_.top() + kRvfMaxObjectSide - 1));
        outline_.setBottomRight(corner);
        ed_.viewport()->update();
        return true;
    }
    case State::Idle: break;
    }
    // Over the grip the pointer shows that it sizes.
    const int selected = selectedResizable();
    const bool overGrip = selected >= 0 && !ed_.isReadOnly() && gripRect(controlRect(selected)).contains(point);
    if (overGrip != sizeCursor_) {
        sizeCursor_ = overGrip;
        ed_.viewport()->setCursor(overGrip ? Qt::SizeFDiagCursor : Qt::IBeamCursor);
    }
    return false;
}

bool RVControlMouse::release(const QMouseEvent &)
{
    // The state is reset whatever happened; the result is true only when this press was the
    // controls'.
    const State was = std::exchange(state_, State::Idle);
    if (was == State::Sizing) {
        // The control is read again and only its size is replaced, and only if a control still
        // stands at that position.
        if (std::optional<RVControl> control = controlIn(*ed_.document(), position_)) {
            control->size = outline_.size();
            rvobjects::changeObject(ed_, position_, *control);
        }
        ed_.viewport()->update();
    }
    return was != State::Idle;
}

void RVControlMouse::paint(QPainter &painter) const
{
    const int selected = state_ == State::Sizing ? position_ : selectedResizable();
    if (selected < 0)
        return;
    const QRect shown = state_ == State::Sizing ? outline_ : controlRect(selected);
    if (shown.isEmpty())
        return;
    const QPalette palette = ed_.palette();
    painter.save();
    painter.setPen(QPen(palette.color(QPalette::Highlight), 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(shown.adjusted(0, 0, -1, -1));
    if (!ed_.isReadOnly()) {
        painter.setPen(palette.color(QPalette::HighlightedText));
        painter.setBrush(palette.color(QPalette::Highlight));
        painter.drawRect(gripRect(shown).adjusted(0, 0, -1, -1));
    }
    painter.restore();
}
