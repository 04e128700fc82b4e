#pragma once
// A form control's size; "Auto" leaves it to the control.

#include "RVControls.h"

#include <QDialog>

class RVSizeFields;

class RVControlDialog : public QDialog
{
    Q_OBJECT
public:
    RVControlDialog(const RVControl &control, QWidget *parent);

    // The control with the size the dialog shows (empty when either side is "Auto").
    RVControl control() const;
    void setDisplaySize(QSize size);

private:
    RVControl control_;
    RVSizeFields *size_;
};
