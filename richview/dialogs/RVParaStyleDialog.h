#pragma once
// What the paragraph and the border dialogs give back: a change of each selected paragraph's own
// style, so that what the paragraphs do not share stays as each has it.

#include "RVStyle.h"

#include <QDialog>

class RVParaStyleDialog : public QDialog
{
public:
    using QDialog::QDialog;

    // A paragraph's style with what the user set.
    virtual RVParaStyle appliedTo(RVParaStyle style) const = 0;
    // False when the user set nothing.
    virtual bool changesAnything() const = 0;
};
