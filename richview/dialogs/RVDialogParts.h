#pragma once
// Pieces the formatting dialogs are built of, so they look and behave alike.

#include <QString>
#include <span>

class QComboBox;
class QDialog;
class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QWidget;
class RVOptionalSpinBox;

// An entry of a choice: its caption and the value it stands for.
struct RVChoice {
    const char *caption;
    int value;
};

// A drop-down list of the choices, each carrying its value as item data.
QComboBox *choiceBox(std::span<const RVChoice> choices, QWidget *parent);

// A label whose accelerator (the letter after "&") moves to `field`.
QLabel *fieldLabel(const char *text, QWidget *field);

// A field for pixels between `min` and `max` (none shown at first), beside its label on row `row`
// of `grid`.
RVOptionalSpinBox *pixelRow(QGridLayout *grid, int row, const char *label, int min, int max, QWidget *parent);

// OK (the default) and Cancel, accepting and rejecting the dialog.
QDialogButtonBox *okCancelButtons(QDialog &dialog);
