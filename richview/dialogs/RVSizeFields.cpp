/*
 * Two spin boxes hold the width and height, with a Keep proportions box. While it is ticked, each
 * change of one side sets the other from proportions_ through followWidth or followHeight.
 * following_ stops the side being set from setting the first one back. setSize also uses
 * following_, so both sides take the values given.
 */
#include "RVSizeFields.h"

#include "RVDialogParts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <cmath>

namespace {

QSpinBox *sideBox(int maxSide, const QString &automatic, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    // The minimum is 0 only when there is an automatic text, which the spin box shows in place of
    // 0.
    box->setRange(automatic.isEmpty() ? 1 : 0, maxSide);
    box->setSuffix(QStringLiteral(" px"));
    box->setSpecialValueText(automatic);
    box->setAccelerated(true);
    box->setMinimumWidth(100);
    return box;
}

} // namespace

RVSizeFields::RVSizeFields(int maxSide, const QString &automatic, QWidget *parent)
    : QGroupBox(QStringLiteral("Size"), parent)
{
    width_ = sideBox(maxSide, automatic, this);
    width_->setObjectName(QStringLiteral("width"));
    height_ = sideBox(maxSide, automatic, this);
    height_->setObjectName(QStringLiteral("height"));
    keep_ = new QCheckBox(QStringLiteral("&Keep proportions"), this);
    keep_->setObjectName(QStringLiteral("keepProportions"));
    grid_ = new QGridLayout(this);
    grid_->addWidget(fieldLabel("&Width:", width_), 0, 0);
    grid_->addWidget(width_, 0, 1);
    grid_->addWidget(fieldLabel("H&eight:", height_), 1, 0);
    grid_->addWidget(height_, 1, 1);
    grid_->addWidget(keep_, 2, 0, 1, 2);
    grid_->setColumnStretch(2, 1);
    connect(width_, &QSpinBox::valueChanged, this, &RVSizeFields::followWidth);
    connect(height_, &QSpinBox::valueChanged, this, &RVSizeFields::followHeight);
    // Ticking with no proportions given takes them from the size shown at that moment.
    connect(keep_, &QCheckBox::toggled, this, [this](bool on) {
        if (on && proportions_.isEmpty())
            proportions_ = size();
    });
}

QSize RVSizeFields::size() const
{
    return QSize(width_->value(), height_->value());
}

void RVSizeFields::setSize(QSize size)
{
    // With proportions of 4 × 3, setSize(200 × 50) stays 200 × 50 rather than the height following
    // to 150.
    following_ = true;
    width_->setValue(size.width());
    height_->setValue(size.height());
    following_ = false;
}

void RVSizeFields::setWidth(int width)
{
    // Unlike setSize, this lets the other side follow when proportions are kept.
    width_->setValue(width);
}

void RVSizeFields::setHeight(int height)
{
    height_->setValue(height);
}

bool RVSizeFields::keepsProportions() const
{
    return keep_->isChecked();
}

void RVSizeFields::setKeepProportions(bool on)
{
    keep_->setChecked(on);
}

void RVSizeFields::setProportions(QSize size)
{
    proportions_ = size;
}

void RVSizeFields::addRow(QLayout *row)
{
    // The row goes below the last one, across all three columns.
    grid_->addLayout(row, grid_->rowCount(), 0, 1, 3);
}

void RVSizeFields::followWidth()
{
    // Nothing follows while a side is being set, without kept proportions, or at 0, the automatic
    // size.
    if (following_ || !keepsProportions() || proportions_.isEmpty() || width_->value() == 0)
        return;
    following_ = true;
    // With proportions of 640 × 480, a width of 320 gives 320 × 480 / 640 = 240. A result under
    // 0.5 rounds to 0 and is raised to 1.
    const double height = double(width_->value()) * proportions_.height() / proportions_.width();
    height_->setValue(std::max(1, int(std::lround(height))));
    following_ = false;
}

void RVSizeFields::followHeight()
{
    if (following_ || !keepsProportions() || proportions_.isEmpty() || height_->value() == 0)
        return;
    following_ = true;
    const double width = double(height_->value()) * proportions_.width() / proportions_.height();
    width_->setValue(std::max(1, int(std::lround(width))));
    following_ = false;
}
