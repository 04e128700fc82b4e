#pragma once
// The document's background: its colour, a picture and where the picture stands, with a preview of
// the window. The colour picker and the picture file dialog run through the dialog runner like
// every dialog, so tests choose from them too.

#include "RVBackground.h"
#include "RVStyle.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class RVBackgroundPreview;
class RVDialogRunner;

class RVBackgroundDialog : public QDialog
{
    Q_OBJECT
public:
    RVBackgroundDialog(RVDialogRunner &dialogs, RVColor color, const RVBackgroundPicture &picture, QWidget *parent);

    RVColor color() const { return color_; }
    void setColor(RVColor color);
    // The picture with its position; no picture at all (position None) once the picture is cleared.
    RVBackgroundPicture backgroundPicture() const;
    // A new picture keeps the position chosen, tiled when none was.
    void setPicture(const RVPicture &picture);
    void setPosition(RVBackgroundPosition position);

    // "Color": the colour picker under the colour button.
    void chooseColor();
    // "Browse...": a picture file; one that cannot be taken is reported and changes nothing.
    void browse();
    // "Clear": no picture.
    void clearPicture();

private:
    void showState();

    RVDialogRunner &dialogs_;
    RVColor color_;
    RVPicture picture_;
    QPushButton *colorButton_;
    QLabel *pictureInfo_;
    QPushButton *clearButton_;
    QComboBox *position_;
    RVBackgroundPreview *preview_;
};
