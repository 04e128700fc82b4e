/*
 * Chooses a fill colour and the part of the document it goes to, with a sketch of the result. Each
 * RVFillChoice becomes a radio button whose id is its target value, so target(), offers() and
 * setTarget() work through the button group alone. Until a colour is set through setColor,
 * switching target loads that target's current colour from choices_; after that the chosen colour
 * stays across targets. FillPreview reads color() and target() from the dialog on each paint, so
 * showColor only has to ask it to repaint.
 */
#include "RVFillColorDialog.h"

#include "RVColorPicker.h"
#include "RVDialogRunner.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The captions carry the radio buttons' accelerator letters; a value outside the switch gets an
// empty caption.
const char *caption(RVFillTarget target)
{
    switch (target) {
    case RVFillTarget::Text: return "Selected &text";
    case RVFillTarget::Paragraphs: return "&Paragraphs";
    case RVFillTarget::Cell: return "Table c&ell";
    case RVFillTarget::Document: return "Whole &document";
    }
    return "";
}

QString colorName(RVColor color)
{
    return color == rvNoColor ? QStringLiteral("No Color") : toQColor(color).name().toUpper();
}

// The frame rect is one pixel short on each side, so it stays inside a pixmap of the given size.
QIcon swatch(RVColor color, QSize size)
{
    QPixmap p(size);
    const QColor c = toQColor(color);
    p.fill(c.isValid() ? c : Qt::white);
    QPainter painter(&p);
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    if (!c.isValid()) // no colour: a struck-out white box
        painter.drawLine(0, size.height() - 1, size.width() - 1, 0);
    return QIcon(p);
}

// A small page showing where the colour goes.
class FillPreview : public QWidget
{
public:
    FillPreview(const RVFillColorDialog &dialog, QWidget *parent) : QWidget(parent), dialog_(dialog)
    {
        setMinimumSize(150, 110);
    }

protected:
    // Draws a page inset from the widget with grey text bars on it; only the document target
    // colours the page itself.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QColor fill = toQColor(dialog_.color());
        const QRect page = rect().adjusted(12, 8, -12, -8);
        const RVFillTarget target = dialog_.target();
        p.fillRect(page, target == RVFillTarget::Document && fill.isValid() ? fill : QColor(Qt::white));
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(page.adjusted(0, 0, -1, -1));
        const QRect body = page.adjusted(10, 10, -10, -10);
        const int line = 7, gap = 5;
        // The cell target draws a two-by-two table in place of text rows 2 to 4 and fills its
        // top-left cell. The table starts 2 × (7 + 5) = 24 pixels down and is 2 × (7 + 10) = 34
        // high, covering the rows that start at 24, 36 and 48.
        if (target == RVFillTarget::Cell) {
            const QRect table(body.left(), body.top() + 2 * (line + gap), body.width(), 2 * (line + 2 * gap));
            const int halfW = table.width() / 2, halfH = table.height() / 2;
            if (fill.isValid())
                p.fillRect(QRect(table.left(), table.top(), halfW, halfH), fill);
            p.drawRect(table.adjusted(0, 0, -1, -1));
            p.drawLine(table.left() + halfW, table.top(), table.left() + halfW, table.bottom());
            p.drawLine(table.left(), table.top() + halfH, table.right(), table.top() + halfH);
        }
        // Rows are 7 pixels high every 12 pixels and are drawn while a whole row fits in the body;
        // rows 2, 5, 8 … are two-thirds wide, like the ends of lines.
        for (int i = 0, y = body.top(); y + line <= body.bottom(); ++i, y += line + gap) {
            if (target == RVFillTarget::Cell && i >= 2 && i < 5)
                continue; // where the table stands
            const bool middle = i == 2 || i == 3;
            const QRect text(body.left(), y, i % 3 == 2 ? body.width() * 2 / 3 : body.width(), line);
            // Paragraphs fills a band slightly wider and taller than rows 2 and 3, and Text fills
            // the middle half of row 2 only. The bar is drawn after either fill, so it shows on
            // top.
            if (middle && fill.isValid() && target == RVFillTarget::Paragraphs)
                p.fillRect(QRect(body.left() - 3, y - gap / 2, body.width() + 6, line + gap), fill);
            if (i == 2 && fill.isValid() && target == RVFillTarget::Text)
                p.fillRect(QRect(text.left() + text.width() / 4, y - 1, text.width() / 2, line + 2), fill);
            p.fillRect(text.adjusted(0, 2, 0, -2), palette().color(QPalette::Dark));
        }
    }

private:
    const RVFillColorDialog &dialog_;
};

} // namespace

RVFillColorDialog::RVFillColorDialog(RVDialogRunner &dialogs, const std::vector<RVFillChoice> &choices,
                                     RVFillTarget target, QWidget *parent)
    : QDialog(parent)
    , dialogs_(dialogs)
    , choices_(choices)
{
    setObjectName(QStringLiteral("RVFillColorDialog"));
    setWindowTitle(QStringLiteral("Fill Color"));

    colorButton_ = new QToolButton(this);
    colorButton_->setObjectName(QStringLiteral("color"));
    colorButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    colorButton_->setMinimumWidth(150);
    colorButton_->setIconSize(QSize(28, 14));
    connect(colorButton_, &QToolButton::clicked, this, &RVFillColorDialog::pickColor);
    auto *colorLabel = new QLabel(QStringLiteral("&Color:"), this);
    colorLabel->setBuddy(colorButton_);

    auto *targetBox = new QGroupBox(QStringLiteral("Apply to"), this);
    auto *targetLayout = new QVBoxLayout(targetBox);
    targets_ = new QButtonGroup(this);
    for (const RVFillChoice &c : choices_) {
        auto *button = new QRadioButton(QString::fromLatin1(caption(c.target)), targetBox);
        // The target's enum value becomes the button id, which target(), offers() and setTarget()
        // rely on.
        targets_->addButton(button, int(c.target));
        targetLayout->addWidget(button);
    }
    targetLayout->addStretch();
    // idToggled fires for the button turned off and for the one turned on, and only the latter
    // loads a colour and redraws. While no colour has been chosen the colour follows the target:
    // switching from Text to Cell, for example, shows the Cell choice's current colour.
    connect(targets_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on && !colorChosen_)
            color_ = std::find_if(choices_.begin(), choices_.end(), [this](const RVFillChoice &c) {
                         return c.target == this->target();
                     })->current;
        if (on)
            showColor();
    });

    auto *previewBox = new QGroupBox(QStringLiteral("Preview"), this);
    preview_ = new FillPreview(*this, previewBox);
    auto *previewLayout = new QVBoxLayout(previewBox);
    previewLayout->addWidget(preview_);

    auto *colorRow = new QHBoxLayout;
    colorRow->addWidget(colorLabel);
    colorRow->addWidget(colorButton_);
    colorRow->addStretch();
    auto *middle = new QHBoxLayout;
    middle->addWidget(targetBox, 1);
    middle->addWidget(previewBox, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(colorRow);
    layout->addLayout(middle);
    layout->addWidget(buttons);

    // Runs after preview_ exists, because checking a button calls showColor; a target not offered
    // falls back to the first choice.
    if (!setTarget(target) && !choices_.empty())
        setTarget(choices_.front().target);
}

void RVFillColorDialog::setColor(RVColor color)
{
    color_ = color;
    colorChosen_ = true;
    showColor();
}

RVFillTarget RVFillColorDialog::target() const
{
    // The checked button's id, converted back to a target.
    return RVFillTarget(targets_->checkedId());
}

bool RVFillColorDialog::offers(RVFillTarget target) const
{
    // A target is offered exactly when a button with its id exists.
    return targets_->button(int(target)) != nullptr;
}

bool RVFillColorDialog::setTarget(RVFillTarget target)
{
    if (!offers(target))
        return false;
    targets_->button(int(target))->setChecked(true);
    return true;
}

void RVFillColorDialog::pickColor()
{
    RVColorPicker picker(dialogs_, QStringLiteral("No Color"), color_, this);
    picker.adjustSize();
    // An accepted pick counts as a chosen colour, so later target switches keep it.
    picker.move(colorButton_->mapToGlobal(QPoint(0, colorButton_->height())));
    if (dialogs_.runDialog(picker))
        setColor(picker.chosen());
}

void RVFillColorDialog::showColor()
{
    colorButton_->setIcon(swatch(color_, colorButton_->iconSize()));
    colorButton_->setText(colorName(color_));
    // The preview reads the colour when it paints, so scheduling a repaint is enough.
    preview_->update();
}
