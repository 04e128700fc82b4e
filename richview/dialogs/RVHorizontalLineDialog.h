#pragma once
// A horizontal line's colour and thickness, with the line shown as it will look. The colour picker
// runs through the dialog runner like every dialog.

#include "RVHorizontalLine.h"

#include <QDialog>

class QSpinBox;
class RVColorButton;
class RVDialogRunner;
class RVLinePreview;

class RVHorizontalLineDialog : public QDialog
{
    Q_OBJECT
public:
    RVHorizontalLineDialog(RVDialogRunner &dialogs, const RVHorizontalLine &line, QWidget *parent);

    RVHorizontalLine line() const;
    void setColor(RVColor color);
    void setLineWidth(int width);
    // "Color": the colour picker under the colour button.
    void chooseColor();

private:
    RVColorButton *color_;
    QSpinBox *width_;
    RVLinePreview *preview_;
};
