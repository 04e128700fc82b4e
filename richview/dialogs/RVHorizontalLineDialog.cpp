/*
 * Edits a horizontal line's colour and width: a colour button and a spin box feed line(), and each
 * change of either repaints RVLinePreview with the result. The setters change the widgets, so
 * their signals update the preview just as user edits do.
 */
#include "RVHorizontalLineDialog.h"

#include "RVColorButton.h"
#include "RVDialogParts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QFrame>
#include <QGroupBox>
#include <QPainter>
#include <QSpinBox>
#include <QVBoxLayout>

// The line across a strip of page, at its thickness and in its colour.
class RVLinePreview : public QFrame
{
public:
    explicit RVLinePreview(QWidget *parent) : QFrame(parent)
    {
        setFrameShape(QFrame::StyledPanel);
        setFrameShadow(QFrame::Sunken);
        setMinimumSize(260, 48);
    }

    void display(const RVHorizontalLine &line)
    {
        line_ = line;
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QFrame::paintEvent(event);
        // The line is inset 12 px from each side of the frame's contents.
        const QRect r = contentsRect().adjusted(12, 0, -12, 0);
        QPainter p(this);
        p.fillRect(contentsRect(), palette().color(QPalette::Base));
        const QColor color = toQColor(line_.color);
        // A bar line_.width pixels tall centred on the middle row: width 5 with centre y 24 starts
        // at 24 - 2 = 22 and covers rows 22 to 26. An invalid colour from toQColor is drawn black.
        p.fillRect(QRect(r.left(), r.center().y() - line_.width / 2, r.width(), line_.width),
                   color.isValid() ? color : Qt::black);
    }

private:
    RVHorizontalLine line_;
};

RVHorizontalLineDialog::RVHorizontalLineDialog(RVDialogRunner &dialogs, const RVHorizontalLine &line, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RVHorizontalLineDialog"));
    setWindowTitle(QStringLiteral("Horizontal Line"));

    auto *look = new QGroupBox(QStringLiteral("Line"), this);
    auto *form = new QFormLayout(look);
    // The colour of a default-constructed line is what the button offers as Automatic.
    color_ = new RVColorButton(dialogs, QStringLiteral("Automatic"), RVHorizontalLine{}.color, look);
    color_->setObjectName(QStringLiteral("color"));
    form->addRow(fieldLabel("&Color:", color_), color_);
    width_ = new QSpinBox(look);
    width_->setObjectName(QStringLiteral("width"));
    // The spin box keeps the width between the line's minimum and maximum, so line() returns no
    // width outside them.
    width_->setRange(RVHorizontalLine::kMinWidth, RVHorizontalLine::kMaxWidth);
    width_->setSuffix(QStringLiteral(" px"));
    form->addRow(fieldLabel("&Width:", width_), width_);

    auto *previewBox = new QGroupBox(QStringLiteral("Preview"), this);
    auto *previewLayout = new QVBoxLayout(previewBox);
    preview_ = new RVLinePreview(previewBox);
    previewLayout->addWidget(preview_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(look);
    layout->addWidget(previewBox);
    layout->addWidget(okCancelButtons(*this));

    // The starting values are set before the connections, so show is called once by hand to draw
    // them.
    color_->setColor(line.color);
    width_->setValue(line.width);
    const auto show = [this] { preview_->display(this->line()); };
    connect(color_, &RVColorButton::colorChanged, this, show);
    connect(width_, &QSpinBox::valueChanged, this, show);
    show();
}

RVHorizontalLine RVHorizontalLineDialog::line() const
{
    return {color_->color(), width_->value()};
}

void RVHorizontalLineDialog::setColor(RVColor color)
{
    color_->setColor(color);
}

void RVHorizontalLineDialog::setLineWidth(int width)
{
    width_->setValue(width);
}

void RVHorizontalLineDialog::chooseColor()
{
    color_->pick();
}
