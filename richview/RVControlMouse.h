#pragma once
// What the mouse does with the form controls in the editor. A click on a control selects it as one
// object (a caret cannot stand inside it). A selected control the user may resize shows a grip at
// its bottom-right corner; dragging the grip sizes the control, as one undo step.

#include <QRect>

class QMouseEvent;
class QPainter;
class TRichViewEdit;

class RVControlMouse
{
public:
    explicit RVControlMouse(TRichViewEdit &editor) : ed_(editor) {}

    // Each true when the event was the controls' and the editor must not handle it as well.
    bool press(const QMouseEvent &event);
    bool move(const QMouseEvent &event);
    bool release(const QMouseEvent &event);
    // Draws the selected control's frame and grip over the view, and while it is dragged the
    // outline of its new size.
    void paint(QPainter &painter) const;

    // Where the control at the document position is shown, in viewport coordinates; empty when
    // there is none or it is not laid out.
    QRect controlRect(int position) const;
    // The grip of a control shown at `control`.
    static QRect gripRect(const QRect &control);

private:
    int controlAt(const QPoint &point) const;
    // The selected control when it is exactly the selection and marked resizable; -1 otherwise.
    int selectedResizable() const;

    enum class State { Idle, Holding, Sizing };
    TRichViewEdit &ed_;
    State state_ = State::Idle;
    int position_ = -1;
    QRect outline_;    // the new size while the grip is dragged
    QPoint grabbedAt_; // where in the grip the pointer took it, from the control's corner
    bool sizeCursor_ = false;
};
