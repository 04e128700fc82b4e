/*
 * Edits a copy of a picture. The size fields show the displayed size and keep its proportions, and
 * a combo holds the vertical alignment. picture() returns the copy with only those two replaced.
 * The declared size, ownSize_, feeds the label, the Original Size button and the proportions.
 */
#include "RVPictureDialog.h"

#include "RVDialogParts.h"
#include "RVSizeFields.h"
#include "RvfContent.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const RVChoice kAlignments[] = {
    {"Baseline", int(RVPictureAlign::Baseline)},
    {"Middle of the text", int(RVPictureAlign::Middle)},
    {"Top of the line", int(RVPictureAlign::Top)},
    {"Bottom of the line", int(RVPictureAlign::Bottom)},
};

} // namespace

RVPictureDialog::RVPictureDialog(const RVPicture &picture, QWidget *parent)
    : QDialog(parent)
    , picture_(picture)
    , ownSize_(declaredSize(picture))
{
    setObjectName(QStringLiteral("RVPictureDialog"));
    setWindowTitle(QStringLiteral("Picture Properties"));

    // No automatic text is given, so each side runs from 1 up to kRvfMaxObjectSide.
    size_ = new RVSizeFields(kRvfMaxObjectSide, QString(), this);
    auto *own = new QLabel(ownSize_.isEmpty() ? QStringLiteral("%1 picture, its size unknown").arg(pictureKindName(picture.kind))
                                              : QStringLiteral("%1 picture of %2 × %3 pixels")
                                                    .arg(pictureKindName(picture.kind))
                                                    .arg(ownSize_.width())
                                                    .arg(ownSize_.height()),
                           size_);
    own->setObjectName(QStringLiteral("ownSize"));
    auto *restore = new QPushButton(QStringLiteral("&Original Size"), size_);
    restore->setObjectName(QStringLiteral("originalSize"));
    // Without a declared size there is nothing to restore.
    restore->setEnabled(!ownSize_.isEmpty());
    connect(restore, &QPushButton::clicked, this, &RVPictureDialog::restoreOwnSize);
    auto *ownRow = new QHBoxLayout;
    ownRow->addWidget(own, 1);
    ownRow->addWidget(restore);
    size_->addRow(ownRow);

    // Shows the picture's set size, else its declared size, else 32 × 32. A picture with no set
    // size and a declared 640 × 480 opens at 640 × 480.
    const QSize shown = picture.size.isEmpty() ? ownSize_ : picture.size;
    size_->setSize(shown.isEmpty() ? QSize(32, 32) : shown);
    // Proportions are set before the box is ticked, because ticking with none takes the shown size
    // instead. When neither size is known, they stay empty and ticking takes them from the 32 × 32
    // shown.
    size_->setProportions(ownSize_.isEmpty() ? shown : ownSize_);
    size_->setKeepProportions(true);

    auto *position = new QGroupBox(QStringLiteral("Position in the Line"), this);
    auto *positionForm = new QFormLayout(position);
    align_ = choiceBox(kAlignments, position);
    align_->setObjectName(QStringLiteral("alignment"));
    positionForm->addRow(fieldLabel("&Vertical alignment:", align_), align_);
    // An alignment the list lacks shows as the first entry, Baseline.
    setAlignment(picture.align);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(size_);
    layout->addWidget(position);
    layout->addStretch();
    layout->addWidget(okCancelButtons(*this));
}

RVPicture RVPictureDialog::picture() const
{
    // Everything but the size and the alignment comes from the picture given.
    RVPicture p = picture_;
    p.size = size_->size();
    p.align = RVPictureAlign(align_->currentData().toInt());
    return p;
}

void RVPictureDialog::setDisplaySize(QSize size)
{
    size_->setSize(size);
}

void RVPictureDialog::setWidth(int width)
{
    size_->setWidth(width);
}

void RVPictureDialog::setKeepProportions(bool on)
{
    size_->setKeepProportions(on);
}

void RVPictureDialog::setAlignment(RVPictureAlign align)
{
    // findData gives -1 for a value not in the list; max turns that into entry 0.
    align_->setCurrentIndex(std::max(0, align_->findData(int(align))));
}

void RVPictureDialog::restoreOwnSize()
{
    if (!ownSize_.isEmpty())
        size_->setSize(ownSize_);
}
