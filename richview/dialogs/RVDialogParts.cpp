/*
 * Small factories that create widgets parented to the caller's widget or dialog, so Qt frees them
 * together with that parent.
 */
#include "RVDialogParts.h"

#include "RVOptionalSpinBox.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

QComboBox *choiceBox(std::span<const RVChoice> choices, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    for (const RVChoice &c : choices)
        box->addItem(QString::fromUtf8(c.caption), c.value);
    return box;
}

QLabel *fieldLabel(const char *text, QWidget *field)
{
    // The label takes the field's parent, so the field must already have one when this is called.
    auto *label = new QLabel(QString::fromUtf8(text), field->parentWidget());
    label->setBuddy(field);
    return label;
}

QDialogButtonBox *okCancelButtons(QDialog &dialog)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    // The captions are set explicitly, and OK is made the default button, so Enter accepts the
    // dialog.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

RVOptionalSpinBox *pixelRow(QGridLayout *grid, int row, const char *label, int min, int max, QWidget *parent)
{
    // The label goes in column 0 and the spin box, in px, in column 1 of the given row.
    auto *box = new RVOptionalSpinBox(min, max, QStringLiteral("px"), parent);
    grid->addWidget(fieldLabel(label, box), row, 0);
    grid->addWidget(box, row, 1);
    return box;
}
