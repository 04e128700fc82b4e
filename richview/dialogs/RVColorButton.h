#pragma once
// A dialog's colour field: a button showing the colour, which opens the colour picker (through the
// dialog runner) when clicked. It shows nothing while the selection has different colours.

#include "RVStyle.h"

#include <QPushButton>

class RVDialogRunner;

class RVColorButton : public QPushButton
{
    Q_OBJECT
public:
    // The picker's choice of no colour is captioned `noColorCaption` and gives `noColor`: "no
    // background" (rvNoColor) or the automatic text colour (black, the colour files leave unsaid).
    RVColorButton(RVDialogRunner &dialogs, const QString &noColorCaption, RVColor noColor, QWidget *parent);

    bool isDecided() const { return decided_; }
    RVColor color() const { return color_; }
    // Shows the colour, as the user would choose it (colorChanged follows).
    void setColor(RVColor color);
    void setUndecided();
    // The colour picker below the button; a click runs it.
    void pick();

signals:
    void colorChanged(RVColor color);

private:
    void showColor();

    RVDialogRunner &dialogs_;
    QString noColorCaption_;
    RVColor noColor_;
    RVColor color_;
    bool decided_ = true;
};
