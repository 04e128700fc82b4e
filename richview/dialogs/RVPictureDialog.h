#pragma once
// A picture's properties: the size it is shown at (its proportions kept unless the user says
// otherwise, its own size a click away) and where it stands in its line of text.

#include "RVPicture.h"

#include <QDialog>

class QComboBox;
class RVSizeFields;

class RVPictureDialog : public QDialog
{
    Q_OBJECT
public:
    RVPictureDialog(const RVPicture &picture, QWidget *parent);

    // The picture with the size and place the dialog shows.
    RVPicture picture() const;
    void setDisplaySize(QSize size);
    void setWidth(int width);
    void setKeepProportions(bool on);
    void setAlignment(RVPictureAlign align);
    // "Original Size": the size the picture's data declare.
    void restoreOwnSize();

private:
    RVPicture picture_;
    QSize ownSize_;
    RVSizeFields *size_;
    QComboBox *align_;
};
