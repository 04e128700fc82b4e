/*
 * Builds the three-tab table properties dialog: the table's width, alignment, border, spacing,
 * padding and background; the selected rows' height; and the selected cells' background, vertical
 * alignment, width and four borders. Each field is passed to table_, row_ or cell_ through
 * combo(), spin() or color(), together with a pointer to the property member it edits. The set…
 * methods put values into the fields through setDecidedValue, setColor or the combo's current
 * index. The width-type and height-type combos enable or disable their number field, and choosing
 * a type that has a number seeds a starting value.
 */
#include "RVTablePropertiesDialog.h"

#include "RVDialogParts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// What a width or a height set anew starts from, in pixels.
constexpr int kNewFixedWidth = 400, kNewRowHeight = 24;

// Combo data are the enum values, so findData(int(type)) in the setters finds the item.
constexpr RVChoice kWidthTypes[] = {{"Auto", int(RVTableWidthType::Auto)},
                                    {"Fixed (pixels)", int(RVTableWidthType::Fixed)},
                                    {"Percent of the text width", int(RVTableWidthType::Percent)}};
constexpr RVChoice kAligns[] = {
    {"Left", int(RVTableAlign::Left)}, {"Center", int(RVTableAlign::Center)}, {"Right", int(RVTableAlign::Right)}};
constexpr RVChoice kHeightTypes[] = {{"Auto", int(RVRowHeightType::Auto)},
                                     {"At least", int(RVRowHeightType::AtLeast)},
                                     {"Exactly", int(RVRowHeightType::Exactly)}};
constexpr RVChoice kVAligns[] = {
    {"Top", int(RVCellVAlign::Top)}, {"Center", int(RVCellVAlign::Center)}, {"Bottom", int(RVCellVAlign::Bottom)}};

// The four sides of a cell, in the order of RVTablePropertiesDialog::Side.
struct SideFields {
    const char *caption;
    // Member pointer to this side's border width in RVCellProps, passed to cell_.spin.
    int RVCellProps::*width;
    // Member pointer to this side's border color, passed to cell_.color.
    RVColor RVCellProps::*color;
};
// Order must follow Side: setCellBorder indexes sideWidth_ and sideColor_ by int(side), and
// cellPage fills them in this order.
constexpr SideFields kSides[] = {
    {"&Left:", &RVCellProps::leftWidth, &RVCellProps::leftColor},
    {"&Top:", &RVCellProps::topWidth, &RVCellProps::topColor},
    {"&Right:", &RVCellProps::rightWidth, &RVCellProps::rightColor},
    {"&Bottom:", &RVCellProps::bottomWidth, &RVCellProps::bottomColor},
};

QGridLayout *formGrid(QWidget *parent)
{
    auto *grid = new QGridLayout(parent);
    // Column 2 holds the optional second widget; stretching it keeps the label and field columns
    // at their natural width.
    grid->setColumnStretch(2, 1);
    return grid;
}

void addRow(QGridLayout *grid, int row, const char *label, QWidget *field, QWidget *second = nullptr)
{
    // Label in column 0, field in column 1, and the optional second widget left-aligned in column
    // 2.
    grid->addWidget(fieldLabel(label, field), row, 0);
    grid->addWidget(field, row, 1);
    if (second)
        grid->addWidget(second, row, 2, Qt::AlignLeft);
}

} // namespace

RVTablePropertiesDialog::RVTablePropertiesDialog(RVDialogRunner &dialogs, const RVTableAttributes &table,
                                                 const RVRowAttributes &rows, const RVCellAttributes &cells,
                                                 QWidget *parent)
    : QDialog(parent)
    , table_(table)
    , row_(rows)
    , cell_(cells)
{
    setObjectName(QStringLiteral("RVTablePropertiesDialog"));
    setWindowTitle(QStringLiteral("Table Properties"));
    pages_ = new QTabWidget(this);
    // Tabs in the order Table, Row, Cell; showPage takes an index in this order.
    pages_->addTab(tablePage(dialogs), QStringLiteral("&Table"));
    pages_->addTab(rowPage(), QStringLiteral("R&ow"));
    pages_->addTab(cellPage(dialogs), QStringLiteral("C&ell"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(okCancelButtons(*this));
    // The dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget *RVTablePropertiesDialog::tablePage(RVDialogRunner &dialogs)
{
    auto *page = new QWidget(this);

    auto *size = new QGroupBox(QStringLiteral("Size and Position"), page);
    widthType_ = choiceBox(kWidthTypes, size);
    // A fixed or percent width is at least 1; the maximum changes with the width type in
    // followType.
    width_ = new RVOptionalSpinBox(1, rvtable::kMaxWidth, QString(), size);
    align_ = choiceBox(kAligns, size);
    auto *sizeGrid = formGrid(size);
    addRow(sizeGrid, 0, "&Width:", widthType_, width_);
    addRow(sizeGrid, 1, "&Alignment:", align_);

    auto *border = new QGroupBox(QStringLiteral("Border"), page);
    borderWidth_ = new RVOptionalSpinBox(0, rvtable::kMaxBorder, QStringLiteral("px"), border);
    borderColor_ = new RVColorButton(dialogs, QStringLiteral("Automatic"), 0x000000, border);
    borderColor_->setObjectName(QStringLiteral("tableBorderColor"));
    auto *borderGrid = formGrid(border);
    addRow(borderGrid, 0, "Wi&dth:", borderWidth_);
    addRow(borderGrid, 1, "&Color:", borderColor_);

    auto *cells = new QGroupBox(QStringLiteral("Cells"), page);
    spacing_ = new RVOptionalSpinBox(0, rvtable::kMaxSpacing, QStringLiteral("px"), cells);
    padding_ = new RVOptionalSpinBox(0, rvtable::kMaxSpacing, QStringLiteral("px"), cells);
    backColor_ = new RVColorButton(dialogs, QStringLiteral("No Color"), rvNoColor, cells);
    backColor_->setObjectName(QStringLiteral("tableBackColor"));
    auto *cellGrid = formGrid(cells);
    addRow(cellGrid, 0, "Cell &spacing:", spacing_);
    addRow(cellGrid, 1, "Cell &padding:", padding_);
    addRow(cellGrid, 2, "Bac&kground:", backColor_);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(size);
    layout->addWidget(border);
    layout->addWidget(cells);
    layout->addStretch();

    // Binds each field to its RVTableProps member; followType() below then runs on whatever width
    // type the combo holds after these calls.
    table_.combo(widthType_, &RVTableProps::widthType);
    table_.spin(width_, &RVTableProps::width);
    table_.combo(align_, &RVTableProps::alignment);
    table_.spin(borderWidth_, &RVTableProps::borderWidth);
    table_.color(borderColor_, &RVTableProps::borderColor);
    table_.spin(spacing_, &RVTableProps::cellSpacing);
    table_.spin(padding_, &RVTableProps::cellPadding);
    table_.color(backColor_, &RVTableProps::backColor);
    // An automatic width has no number; a width chosen anew starts from a sensible one.
    const auto followType = [this] {
        const int type = widthType_->currentData().toInt();
        width_->setEnabled(type != int(RVTableWidthType::Auto));
        // A percent width is capped at 100; the other types allow up to rvtable::kMaxWidth.
        width_->setMaximum(type == int(RVTableWidthType::Percent) ? 100 : rvtable::kMaxWidth);
    };
    followType();
    connect(widthType_, &QComboBox::currentIndexChanged, this, [this, followType] {
        followType();
        const int type = widthType_->currentData().toInt();
        // Switching to Percent always starts at 100. Switching to Fixed keeps a decided width
        // above 1 (250 stays 250), otherwise starts at 400. Auto sets no number.
        if (type == int(RVTableWidthType::Percent))
            width_->setDecidedValue(100);
        else if (type == int(RVTableWidthType::Fixed))
            width_->setDecidedValue(width_->isDecided() && width_->value() > 1 ? width_->value() : kNewFixedWidth);
    });
    return page;
}

QWidget *RVTablePropertiesDialog::rowPage()
{
    auto *page = new QWidget(this);
    auto *height = new QGroupBox(QStringLiteral("Height of the Selected Rows"), page);
    heightType_ = choiceBox(kHeightTypes, height);
    height_ = new RVOptionalSpinBox(1, rvtable::kMaxRowHeight, QStringLiteral("px"), height);
    auto *grid = formGrid(height);
    addRow(grid, 0, "&Height:", heightType_, height_);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(height);
    layout->addStretch();

    row_.combo(heightType_, &RVRowProps::heightType);
    row_.spin(height_, &RVRowProps::height);
    const auto followType = [this] {
        // Only Auto has no number; At least and Exactly enable the height field.
        height_->setEnabled(heightType_->currentData().toInt() != int(RVRowHeightType::Auto));
    };
    followType();
    connect(heightType_, &QComboBox::currentIndexChanged, this, [this, followType] {
        followType();
        // Any type other than Auto keeps a decided height, otherwise starts at 24 px.
        if (heightType_->currentData().toInt() != int(RVRowHeightType::Auto))
            height_->setDecidedValue(height_->isDecided() ? height_->value() : kNewRowHeight);
    });
    return page;
}

QWidget *RVTablePropertiesDialog::cellPage(RVDialogRunner &dialogs)
{
    auto *page = new QWidget(this);

    auto *look = new QGroupBox(QStringLiteral("Selected Cells"), page);
    cellBackColor_ = new RVColorButton(dialogs, QStringLiteral("No Color"), rvNoColor, look);
    cellBackColor_->setObjectName(QStringLiteral("cellBackColor"));
    vAlign_ = choiceBox(kVAligns, look);
    cellWidth_ = new RVOptionalSpinBox(0, rvtable::kMaxWidth, QStringLiteral("px"), look);
    // The minimum, 0, shows as "Auto" rather than as a number.
    cellWidth_->setSpecialValueText(QStringLiteral("Auto"));
    auto *lookGrid = formGrid(look);
    addRow(lookGrid, 0, "Back&ground:", cellBackColor_);
    addRow(lookGrid, 1, "&Vertical alignment:", vAlign_);
    addRow(lookGrid, 2, "&Width:", cellWidth_);

    auto *borders = new QGroupBox(QStringLiteral("Borders (width 0: the table's lines)"), page);
    auto *borderGrid = formGrid(borders);
    for (std::size_t i = 0; i < std::size(kSides); ++i) {
        // One width box and one color button per side, bound to that side's RVCellProps members
        // through kSides.
        sideWidth_[i] = new RVOptionalSpinBox(0, rvtable::kMaxBorder, QStringLiteral("px"), borders);
        sideColor_[i] = new RVColorButton(dialogs, QStringLiteral("Automatic"), 0x000000, borders);
        // Object names are numbered 0 to 3 in Side order.
        sideColor_[i]->setObjectName(QStringLiteral("cellBorderColor%1").arg(i));
        addRow(borderGrid, int(i), kSides[i].caption, sideWidth_[i], sideColor_[i]);
        cell_.spin(sideWidth_[i], kSides[i].width);
        cell_.color(sideColor_[i], kSides[i].color);
    }

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(look);
    layout->addWidget(borders);
    layout->addStretch();

    cell_.color(cellBackColor_, &RVCellProps::backColor);
    cell_.combo(vAlign_, &RVCellProps::vAlign);
    cell_.spin(cellWidth_, &RVCellProps::width);
    return page;
}

void RVTablePropertiesDialog::setTableWidth(RVTableWidthType type, int width)
{
    // Changing the index runs the width-type handler, which may seed 100 or 400; the width set
    // next replaces that seed.
    widthType_->setCurrentIndex(widthType_->findData(int(type)));
    width_->setDecidedValue(width);
}

void RVTablePropertiesDialog::setTableAlignment(RVTableAlign align)
{
    align_->setCurrentIndex(align_->findData(int(align)));
}

void RVTablePropertiesDialog::setTableBorder(int width, RVColor color)
{
    borderWidth_->setDecidedValue(width);
    borderColor_->setColor(color);
}

void RVTablePropertiesDialog::setCellSpacing(int pixels)
{
    spacing_->setDecidedValue(pixels);
}

void RVTablePropertiesDialog::setCellPadding(int pixels)
{
    padding_->setDecidedValue(pixels);
}

void RVTablePropertiesDialog::setTableBackColor(RVColor color)
{
    backColor_->setColor(color);
}

void RVTablePropertiesDialog::setRowHeight(RVRowHeightType type, int pixels)
{
    // As with the table width, the height-type handler may seed a height that the line below
    // replaces.
    heightType_->setCurrentIndex(heightType_->findData(int(type)));
    height_->setDecidedValue(pixels);
}

void RVTablePropertiesDialog::setCellBackColor(RVColor color)
{
    cellBackColor_->setColor(color);
}

void RVTablePropertiesDialog::setCellBorder(Side side, int width, RVColor color)
{
    // int(side) indexes the arrays that were filled in kSides order.
    sideWidth_[int(side)]->setDecidedValue(width);
    sideColor_[int(side)]->setColor(color);
}

void RVTablePropertiesDialog::setCellVAlign(RVCellVAlign align)
{
    vAlign_->setCurrentIndex(vAlign_->findData(int(align)));
}

void RVTablePropertiesDialog::setCellWidth(int pixels)
{
    cellWidth_->setDecidedValue(pixels);
}

void RVTablePropertiesDialog::showPage(int page)
{
    // 0 is Table, 1 is Row, 2 is Cell, as the tabs were added.
    pages_->setCurrentIndex(page);
}
