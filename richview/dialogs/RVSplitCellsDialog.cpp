/*
 * Asks how many columns and rows to split the cells into. columns() and rows() read the two spin
 * boxes, which start at the counts given.
 */
#include "RVSplitCellsDialog.h"

#include "RVDialogParts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

RVSplitCellsDialog::RVSplitCellsDialog(int columns, int rows, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RVSplitCellsDialog"));
    setWindowTitle(QStringLiteral("Split Cells"));

    auto *split = new QGroupBox(QStringLiteral("Split into"), this);
    auto *form = new QFormLayout(split);
    columns_ = new QSpinBox(split);
    columns_->setObjectName(QStringLiteral("columns"));
    // Both counts run from 1 to kMaxParts.
    columns_->setRange(1, kMaxParts);
    rows_ = new QSpinBox(split);
    rows_->setObjectName(QStringLiteral("rows"));
    rows_->setRange(1, kMaxParts);
    form->addRow(fieldLabel("Number of &columns:", columns_), columns_);
    form->addRow(fieldLabel("Number of &rows:", rows_), rows_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(split);
    layout->addStretch();
    layout->addWidget(okCancelButtons(*this));

    // The values are set after the ranges, so the spin box clamps a count out of range: 0 columns
    // shows as 1.
    setColumns(columns);
    setRows(rows);
}

int RVSplitCellsDialog::columns() const
{
    return columns_->value();
}

int RVSplitCellsDialog::rows() const
{
    return rows_->value();
}

void RVSplitCellsDialog::setColumns(int columns)
{
    columns_->setValue(columns);
}

void RVSplitCellsDialog::setRows(int rows)
{
    rows_->setValue(rows);
}
