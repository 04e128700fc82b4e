/*
 * Sizes and paints the controls that stand in a document as text objects, using the control read
 * from each object's format. A control with a size of its own keeps it. Otherwise its size comes
 * from the widget style and the look registered for its class name, measured with its caption.
 * With no widget style, or no look for the class, a plain framed box showing the caption is sized
 * from the text and drawn instead. ControlHandler answers the document's size and paint requests
 * through these two paths, and makeControlHandler creates one owned by the given parent.
 */
#include "RVControlDrawing.h"

#include <QApplication>
#include <QFrame>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextObjectInterface>

namespace {

// A new control of these kinds starts at the size the original program gave it.
constexpr QSize kMinButton(75, 25);
constexpr QSize kMinMemo(185, 89);
// Room between a text box's frame and its text.
constexpr int kTextMargin = 2;
// An edit box is as wide as this many letters, whatever it holds.
constexpr int kEditLetters = 17;

// Only a QApplication has a widget style, so any other application gives null here and callers
// fall back to the plain box.
QStyle *widgetStyle()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) ? QApplication::style() : nullptr;
}

// CR LF pairs become single LF so that each line break is measured and drawn once.
QString shownText(const RVControl &control)
{
    QString text = control.caption;
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

QSize textSize(const QFontMetrics &fm, const QString &text)
{
    // An empty caption is measured as one space, so the control keeps a line's height rather than
    // collapsing to nothing.
    return fm.size(0, text.isEmpty() ? QStringLiteral(" ") : text);
}

// Sizes and options a widget of the look would have with this text.
QSize naturalSize(const QStyle &style, RVControlLook look, const QString &text)
{
    const QFontMetrics fm(QGuiApplication::font());
    const QSize inner = textSize(fm, text);
    QStyleOptionButton button;
    button.fontMetrics = fm;
    button.text = text;
    switch (look) {
    case RVControlLook::PushButton:
        // The style's button size never falls below kMinButton; for example, a short caption sized
        // 40 by 20 becomes 75 by 25.
        return style.sizeFromContents(QStyle::CT_PushButton, &button, inner).expandedTo(kMinButton);
    case RVControlLook::LineEdit: {
        QStyleOptionFrame frame;
        frame.lineWidth = style.pixelMetric(QStyle::PM_DefaultFrameWidth);
        // The edit box's width ignores its text. If 'x' is 7 pixels wide, the contents are 7 * 17
        // + 4 = 123 pixels wide before the style adds its frame.
        const QSize contents(fm.horizontalAdvance(QLatin1Char('x')) * kEditLetters + 2 * kTextMargin,
                             fm.height() + 2 * kTextMargin);
        return style.sizeFromContents(QStyle::CT_LineEdit, &frame, contents);
    }
    case RVControlLook::TextArea: {
        const int frame = style.pixelMetric(QStyle::PM_DefaultFrameWidth);
        // A text area adds its frame and margin on every side of the text, then grows to at least
        // kMinMemo.
        return (inner + QSize(2 * (frame + kTextMargin), 2 * (frame + kTextMargin))).expandedTo(kMinMemo);
    }
    case RVControlLook::Label: return inner;
    case RVControlLook::CheckBox: return style.sizeFromContents(QStyle::CT_CheckBox, &button, inner);
    case RVControlLook::RadioButton: return style.sizeFromContents(QStyle::CT_RadioButton, &button, inner);
    }
    return inner;
}

void paintBox(QPainter &painter, const QRect &rect, const QString &text)
{
    painter.setPen(QGuiApplication::palette().color(QPalette::WindowText));
    // The rectangle is shrunk by one pixel at the right and bottom so that the outline drawn by
    // the pen stays inside rect.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.drawText(rect, Qt::AlignCenter, text);
}

void paintLook(QPainter &painter, const QStyle &style, RVControlLook look, const QRect &rect, const QString &text)
{
    const QPalette palette = QApplication::palette();
    QStyleOptionButton button;
    button.rect = rect;
    button.palette = palette;
    button.fontMetrics = painter.fontMetrics();
    button.text = text;
    button.state = QStyle::State_Enabled;
    QStyleOptionFrame frame;
    frame.rect = rect;
    frame.palette = palette;
    frame.state = QStyle::State_Enabled | QStyle::State_Sunken;
    frame.lineWidth = style.pixelMetric(QStyle::PM_DefaultFrameWidth);
    switch (look) {
    case RVControlLook::PushButton:
        button.state |= QStyle::State_Raised;
        style.drawControl(QStyle::CE_PushButton, &button, &painter);
        return;
    case RVControlLook::LineEdit: {
        style.drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter);
        // The text is clipped to the contents less the margins, and only its first line is shown,
        // as a single-line box would show it.
        const QRect inside = style.subElementRect(QStyle::SE_LineEditContents, &frame).adjusted(kTextMargin, 0, -kTextMargin, 0);
        painter.setClipRect(inside, Qt::IntersectClip);
        style.drawItemText(&painter, inside, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, palette, true,
                           text.section(QLatin1Char('\n'), 0, 0), QPalette::Text);
        return;
    }
    case RVControlLook::TextArea: {
        painter.fillRect(rect, palette.base());
        frame.frameShape = QFrame::StyledPanel;
        style.drawControl(QStyle::CE_ShapedFrame, &frame, &painter);
        const int margin = frame.lineWidth + kTextMargin;
        const QRect inside = rect.adjusted(margin, margin, -margin, -margin);
        painter.setClipRect(inside, Qt::IntersectClip);
        style.drawItemText(&painter, inside, Qt::AlignLeft | Qt::AlignTop, palette, true, text, QPalette::Text);
        return;
    }
    case RVControlLook::Label:
        style.drawItemText(&painter, rect, Qt::AlignLeft | Qt::AlignVCenter, palette, true, text, QPalette::WindowText);
        return;
    case RVControlLook::CheckBox:
    case RVControlLook::RadioButton:
        // Check boxes and radio buttons are always drawn unchecked.
        button.state |= QStyle::State_Off;
        style.drawControl(look == RVControlLook::CheckBox ? QStyle::CE_CheckBox : QStyle::CE_RadioButton, &button,
                          &painter);
        return;
    }
}

class ControlHandler : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    using QObject::QObject;

    QSizeF intrinsicSize(QTextDocument *, int, const QTextFormat &format) override
    {
        // A format that holds no control is sized as a default RVControl.
        return controlDisplaySize(controlOf(format).value_or(RVControl{}));
    }

    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *, int, const QTextFormat &format) override
    {
        paintControl(*painter, rect.toRect(), controlOf(format).value_or(RVControl{}));
    }
};

} // namespace

QSize controlDisplaySize(const RVControl &control)
{
    // A size with a side of zero or less counts as unset, and the control is measured instead.
    if (!control.size.isEmpty())
        return control.size;
    const QString text = shownText(control);
    const QStyle *style = widgetStyle();
    const std::optional<RVControlLook> look = registeredControlLook(control.className);
    if (!style || !look)
        return textSize(QFontMetrics(QGuiApplication::font()), text) + QSize(4 * kTextMargin, 4 * kTextMargin);
    return naturalSize(*style, *look, text);
}

void paintControl(QPainter &painter, const QRect &rect, const RVControl &control)
{
    painter.save();
    // The application font matches what controlDisplaySize measured with. Clipping keeps the
    // style's drawing inside the object's rectangle, and restore undoes both changes for the text
    // painted afterwards.
    painter.setFont(QGuiApplication::font());
    painter.setClipRect(rect, Qt::IntersectClip);
    const QString text = shownText(control);
    const QStyle *style = widgetStyle();
    const std::optional<RVControlLook> look = registeredControlLook(control.className);
    if (style && look)
        paintLook(painter, *style, *look, rect, text);
    else
        paintBox(painter, rect, text);
    painter.restore();
}

QObject *makeControlHandler(QObject *parent)
{
    return new ControlHandler(parent);
}

#include "RVControlDrawing.moc"
