#pragma once
// The width and height of an object in pixels, in a group of their own, with "Keep proportions":
// while it is ticked, changing one side changes the other in the proportion of a size given.

#include <QGroupBox>
#include <QSize>

class QCheckBox;
class QGridLayout;
class QLayout;
class QSpinBox;

class RVSizeFields : public QGroupBox
{
    Q_OBJECT
public:
    // `automatic` (empty for none) names the size of 0 × 0, left to the object ("Auto").
    RVSizeFields(int maxSide, const QString &automatic, QWidget *parent);

    QSize size() const;
    // Shows the size (an empty one as automatic, where there is one), as the user would type it.
    void setSize(QSize size);
    void setWidth(int width);
    void setHeight(int height);
    bool keepsProportions() const;
    void setKeepProportions(bool on);
    // The proportions the sides keep (the picture's own, say); without one, those of the size shown
    // when the box is ticked.
    void setProportions(QSize size);
    // More fields of the size, below the others.
    void addRow(QLayout *row);

private:
    void followWidth();
    void followHeight();

    QGridLayout *grid_;
    QSpinBox *width_;
    QSpinBox *height_;
    QCheckBox *keep_;
    QSize proportions_;
    bool following_ = false; // one side is being set from the other
};
