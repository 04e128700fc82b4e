/*
 * Edits an RVNewTable through spin boxes for columns, rows, width and border, and two radio
 * buttons that choose between fitting the text and a fixed width. setTable spreads a table over
 * the fields and table() reads it back, with a width of 0 standing for fit to text. The width box
 * is enabled only while Fixed width is checked, both when the dialog is filled and when the user
 * clicks.
 */
#include "RVInsertTableDialog.h"

#include "RVDialogParts.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using rvtable::RVNewTable;

namespace {

// What the width field offers until a fixed width is chosen: about the width of the text on a page.
constexpr int kOfferedWidth = 600;

// Makes a spin box with a name, a range and a suffix; the row and column counts pass an empty
// suffix.
QSpinBox *spinBox(const char *name, int min, int max, const char *suffix, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(min, max);
    box->setSuffix(QLatin1String(suffix));
    return box;
}

} // namespace

RVInsertTableDialog::RVInsertTableDialog(const RVNewTable &table, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RVInsertTableDialog"));
    setWindowTitle(QStringLiteral("Insert Table"));

    auto *size = new QGroupBox(QStringLiteral("Table size"), this);
    auto *sizeForm = new QFormLayout(size);
    columns_ = spinBox("columns", 1, RVNewTable::kMaxColumns, "", size);
    rows_ = spinBox("rows", 1, RVNewTable::kMaxRows, "", size);
    sizeForm->addRow(fieldLabel("Number of &columns:", columns_), columns_);
    sizeForm->addRow(fieldLabel("Number of &rows:", rows_), rows_);

    auto *widthBox = new QGroupBox(QStringLiteral("Width"), this);
    auto *widthGrid = new QGridLayout(widthBox);
    fitToText_ = new QRadioButton(QStringLiteral("Fit to te&xt width"), widthBox);
    fitToText_->setObjectName(QStringLiteral("fitToText"));
    fixedWidth_ = new QRadioButton(QStringLiteral("&Fixed width:"), widthBox);
    fixedWidth_->setObjectName(QStringLiteral("fixedWidth"));
    auto *choice = new QButtonGroup(widthBox);
    choice->addButton(fitToText_);
    choice->addButton(fixedWidth_);
    width_ = spinBox("width", 1, RVNewTable::kMaxWidth, " px", widthBox);
    widthGrid->addWidget(fitToText_, 0, 0, 1, 2);
    widthGrid->addWidget(fixedWidth_, 1, 0);
    widthGrid->addWidget(width_, 1, 1);
    widthGrid->setColumnStretch(2, 1);

    auto *borders = new QGroupBox(QStringLiteral("Borders"), this);
    auto *borderForm = new QFormLayout(borders);
    border_ = spinBox("borderWidth", 0, RVNewTable::kMaxBorderWidth, " px", borders);
    // At its minimum of 0 the box shows "None" instead of "0 px".
    border_->setSpecialValueText(QStringLiteral("None"));
    borderForm->addRow(fieldLabel("&Border width:", border_), border_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(size);
    layout->addWidget(widthBox);
    layout->addWidget(borders);
    layout->addStretch();
    layout->addWidget(okCancelButtons(*this));

    // Keeps the width box in step with later clicks on the radio buttons; setTable sets the
    // enabled state itself as well.
    connect(fixedWidth_, &QRadioButton::toggled, width_, &QWidget::setEnabled);
    setTable(table);
}

RVNewTable RVInsertTableDialog::table() const
{
    // The fields go in the order rows, columns, width, border. The width is 0 whenever Fit to text
    // is checked, whatever the width box holds.
    return {rows_->value(), columns_->value(), fixedWidth_->isChecked() ? width_->value() : 0, border_->value()};
}

void RVInsertTableDialog::setTable(const RVNewTable &table)
{
    columns_->setValue(table.columns);
    rows_->setValue(table.rows);
    // A fit-to-text table still puts a usable number in the box, so choosing Fixed width later
    // starts from it. For example, width 0 shows 600 px with Fit to text checked. QSpinBox clamps
    // values outside its range.
    width_->setValue(table.width > 0 ? table.width : kOfferedWidth);
    (table.width > 0 ? fixedWidth_ : fitToText_)->setChecked(true);
    // Set directly because toggled fires only on a change. When fitToText_ gets checked while
    // fixedWidth_ was already unchecked, fixedWidth_ emits nothing, and the width box would stay
    // enabled.
    width_->setEnabled(table.width > 0);
    border_->setValue(table.borderWidth);
}
