/*
 * Shows a control's class and caption and edits its size; control() returns a copy of the stored
 * control carrying the edited size.
 */
#include "RVControlDialog.h"

#include "RVDialogParts.h"
#include "RVSizeFields.h"
#include "RvfContent.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

RVControlDialog::RVControlDialog(const RVControl &control, QWidget *parent)
    : QDialog(parent)
    , control_(control)
{
    setObjectName(QStringLiteral("RVControlDialog"));
    setWindowTitle(QStringLiteral("Control Properties"));
    // Only the caption's text before the first carriage return is shown, and plain-text format
    // keeps any markup in it literal.
    auto *what = new QLabel(QStringLiteral("%1 \"%2\"").arg(control.className, control.caption.section(QLatin1Char('\r'), 0, 0)),
                            this);
    what->setTextFormat(Qt::PlainText);
    size_ = new RVSizeFields(kRvfMaxObjectSide, QStringLiteral("Auto"), this);
    // An unset size is shown as 0 × 0.
    size_->setSize(control.size.isEmpty() ? QSize(0, 0) : control.size);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(what);
    layout->addWidget(size_);
    layout->addStretch();
    layout->addWidget(okCancelButtons(*this));
}

RVControl RVControlDialog::control() const
{
    RVControl c = control_;
    const QSize size = size_->size();
    // A size with a side of zero or less comes back as an invalid QSize: 120 × 0, for example,
    // gives QSize().
    c.size = size.isEmpty() ? QSize() : size;
    return c;
}

void RVControlDialog::setDisplaySize(QSize size)
{
    size_->setSize(size);
}
