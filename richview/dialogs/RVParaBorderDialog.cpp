/*
 * Builds the borders and background dialog on two field sets. border_ ties the border page's
 * widgets to RVBorder members, and background_ ties the background page's widgets to RVParaStyle
 * members. Each page builder creates its widgets and then registers them with its field set. Both
 * sets call showPreview on any edit, and showPreview merges their previews into one style for the
 * preview widget. appliedTo lays the edited parts over a given style, the border first and then
 * the background; the public setters change the widgets themselves, not the field sets.
 */
#include "RVParaBorderDialog.h"

#include "RVDialogParts.h"
#include "RVParagraphPreview.h"
#include "RVStyleLimits.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Each item's data is the enum value as an int, which setBorderStyle looks up with findData.
constexpr RVChoice kStyles[] = {
    {"None", int(RVBorderStyle::None)}, {"Single", int(RVBorderStyle::Single)},
    {"Double", int(RVBorderStyle::Double)}, {"Thick", int(RVBorderStyle::Thick)},
};

// The four sides, in the order of RVParaBorderDialog::Side, with their fields' captions.
struct SideFields {
    // Member pointers let a single loop tie each side's widgets to the matching RVBorder or
    // RVParaStyle field.
    const char *drawnCaption, *offsetCaption, *backOffsetCaption;
    bool RVBorder::*drawn;
    int RVBorder::*offset;
    int RVParaStyle::*backOffset;
};
// The order must match Side, because the setters index the widget arrays by int(side) and the
// widgets are created in this order.
constexpr SideFields kSides[] = {
    {"&Left", "L&eft:", "&Left:", &RVBorder::left, &RVBorder::offsetLeft, &RVParaStyle::backOffsetLeft},
    {"&Top", "T&op:", "&Top:", &RVBorder::top, &RVBorder::offsetTop, &RVParaStyle::backOffsetTop},
    {"&Right", "Ri&ght:", "&Right:", &RVBorder::right, &RVBorder::offsetRight, &RVParaStyle::backOffsetRight},
    {"&Bottom", "Botto&m:", "&Bottom:", &RVBorder::bottom, &RVBorder::offsetBottom, &RVParaStyle::backOffsetBottom},
};

// Without Border among the shared properties, border_ gets a default RVBorderAttributes instead of
// one built from values().border, while values().border is still passed as its values.
RVBorderAttributes sharedBorder(const RVParaAttributes &selection)
{
    return selection.has(RVParaProperty::Border) ? RVBorderAttributes::of(selection.values().border)
                                                 : RVBorderAttributes();
}

} // namespace

RVParaBorderDialog::RVParaBorderDialog(RVDialogRunner &dialogs, const RVParaAttributes &selection, QWidget *parent)
    : RVParaStyleDialog(parent)
    , border_(sharedBorder(selection), selection.values().border)
    , background_(selection)
{
    setObjectName(QStringLiteral("RVParaBorderDialog"));
    setWindowTitle(QStringLiteral("Paragraph Borders and Background"));
    preview_ = new RVParagraphPreview(this);

    auto *pages = new QTabWidget(this);
    pages->addTab(bordersPage(dialogs), QStringLiteral("Borders"));
    pages->addTab(backgroundPage(dialogs), QStringLiteral("Background"));

    auto *previewBox = new QGroupBox(QStringLiteral("Preview"), this);
    auto *previewLayout = new QVBoxLayout(previewBox);
    previewLayout->addWidget(preview_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(previewBox);
    layout->addWidget(okCancelButtons(*this));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // onEdit is set only after both pages have bound their widgets. showPreview is then called
    // once by hand, so the preview starts from the selection's values.
    border_.onEdit = background_.onEdit = [this] { showPreview(); };
    showPreview();
}

QWidget *RVParaBorderDialog::bordersPage(RVDialogRunner &dialogs)
{
    auto *page = new QWidget(this);

    auto *line = new QGroupBox(QStringLiteral("Line"), page);
    style_ = choiceBox(kStyles, line);
    color_ = new RVColorButton(dialogs, QStringLiteral("Automatic"), 0x000000, line);
    color_->setObjectName(QStringLiteral("borderColor"));
    // An RVOptionalSpinBox can show no value, for a width the paragraphs do not share.
    width_ = new RVOptionalSpinBox(rvlimits::kMinBorderWidth, rvlimits::kMaxBorderWidth, QStringLiteral("px"), line);
    auto *lineLayout = new QGridLayout(line);
    lineLayout->addWidget(fieldLabel("&Style:", style_), 0, 0);
    lineLayout->addWidget(style_, 0, 1);
    lineLayout->addWidget(fieldLabel("&Color:", color_), 1, 0);
    lineLayout->addWidget(color_, 1, 1);
    lineLayout->addWidget(fieldLabel("&Width:", width_), 2, 0);
    lineLayout->addWidget(width_, 2, 1);
    lineLayout->setRowStretch(3, 1);

    auto *sides = new QGroupBox(QStringLiteral("Sides"), page);
    auto *sidesLayout = new QVBoxLayout(sides);
    auto *offsets = new QGroupBox(QStringLiteral("Distance from Text"), page);
    auto *offsetLayout = new QGridLayout(offsets);
    // Each side gets one check box and one distance row, row i of the grid; pixelRow's result is
    // kept as that side's offset box.
    for (std::size_t i = 0; i < std::size(kSides); ++i) {
        drawn_[i] = new QCheckBox(QString::fromUtf8(kSides[i].drawnCaption), sides);
        sidesLayout->addWidget(drawn_[i]);
        offset_[i] = pixelRow(offsetLayout, int(i), kSides[i].offsetCaption, 0, rvlimits::kMaxOffset, offsets);
    }
    sidesLayout->addStretch();

    auto *layout = new QHBoxLayout(page);
    layout->addWidget(line);
    layout->addWidget(sides);
    layout->addWidget(offsets);

    // Each widget is tied to the RVBorder member it edits, with the same sides loop as above so
    // that index i means the same side.
    border_.combo(style_, &RVBorder::style);
    border_.color(color_, &RVBorder::color);
    border_.spin(width_, &RVBorder::width);
    for (std::size_t i = 0; i < std::size(kSides); ++i) {
        border_.check(drawn_[i], kSides[i].drawn);
        border_.spin(offset_[i], kSides[i].offset);
    }
    return page;
}

QWidget *RVParaBorderDialog::backgroundPage(RVDialogRunner &dialogs)
{
    auto *page = new QWidget(this);
    // The background colour button falls back to rvNoColor, captioned "No Color".
    backColor_ = new RVColorButton(dialogs, QStringLiteral("No Color"), rvNoColor, page);
    backColor_->setObjectName(QStringLiteral("backColor"));
    auto *color = new QHBoxLayout;
    color->addWidget(fieldLabel("&Color:", backColor_));
    color->addWidget(backColor_);
    color->addStretch();

    auto *offsets = new QGroupBox(QStringLiteral("Reaches Beyond the Text"), page);
    auto *offsetLayout = new QGridLayout(offsets);
    for (std::size_t i = 0; i < std::size(kSides); ++i)
        backOffset_[i] = pixelRow(offsetLayout, int(i), kSides[i].backOffsetCaption, 0, rvlimits::kMaxOffset, offsets);
    // The stretch in column 2 keeps the rows packed to the left.
    offsetLayout->setColumnStretch(2, 1);

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(color);
    layout->addWidget(offsets);
    layout->addStretch();

    background_.color(backColor_, &RVParaStyle::backColor);
    for (std::size_t i = 0; i < std::size(kSides); ++i)
        background_.spin(backOffset_[i], kSides[i].backOffset);
    return page;
}

void RVParaBorderDialog::showPreview()
{
    // The background preview is the base, and border_'s preview replaces its border member, so the
    // preview shows both pages' edits at once.
    RVParaStyle style = background_.preview();
    style.border = border_.preview();
    preview_->setStyle(style);
}

RVParaStyle RVParaBorderDialog::appliedTo(RVParaStyle style) const
{
    // Border edits are laid over the style's own border, so parts left untouched keep each
    // paragraph's values; the background edits then go over the result.
    style.border = border_.edited().appliedTo(style.border);
    return background_.edited().appliedTo(std::move(style));
}

bool RVParaBorderDialog::changesAnything() const
{
    // Nothing is applied when neither field set holds an edit.
    return !border_.edited().empty() || !background_.edited().empty();
}

void RVParaBorderDialog::setBorderStyle(RVBorderStyle style)
{
    // findData returns -1 for a style not in kStyles, and index -1 leaves the combo box with no
    // current item.
    style_->setCurrentIndex(style_->findData(int(style)));
}

void RVParaBorderDialog::setBorderColor(RVColor color)
{
    color_->setColor(color);
}

void RVParaBorderDialog::setBorderWidth(int pixels)
{
    // setDecidedValue emits valueChanged even when the value equals the one held unseen, so the
    // width is reported as given in every case.
    width_->setDecidedValue(pixels);
}

void RVParaBorderDialog::setSideDrawn(Side side, bool drawn)
{
    // Side indexes drawn_ in kSides order, the order the check boxes were created in.
    drawn_[int(side)]->setCheckState(drawn ? Qt::Checked : Qt::Unchecked);
}

void RVParaBorderDialog::setBorderOffset(Side side, int pixels)
{
    offset_[int(side)]->setDecidedValue(pixels);
}

void RVParaBorderDialog::setBackColor(RVColor color)
{
    backColor_->setColor(color);
}

void RVParaBorderDialog::setBackOffset(Side side, int pixels)
{
    // backOffset_ follows the same side order as kSides.
    backOffset_[int(side)]->setDecidedValue(pixels);
}
