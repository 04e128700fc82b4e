#pragma once
// The paragraph borders and background dialog: the border's line (style, colour, width), the sides
// it is drawn on and its distance from the text; the background colour and how far it reaches
// beyond the text; a preview. Parts of the border the paragraphs do not share stay as each has them.

#include "RVFieldSet.h"
#include "RVParaStyleDialog.h"

class QComboBox;
class RVParagraphPreview;

class RVParaBorderDialog : public RVParaStyleDialog
{
    Q_OBJECT
public:
    enum class Side { Left, Top, Right, Bottom };

    // `selection`: the attributes the selected paragraphs share.
    RVParaBorderDialog(RVDialogRunner &dialogs, const RVParaAttributes &selection, QWidget *parent);

    RVParaStyle appliedTo(RVParaStyle style) const override;
    bool changesAnything() const override;

    // The parts of the border and the background attributes the dialog shows a value of.
    RVBorderAttributes borderShowing() const { return border_.showing(); }
    RVParaAttributes backgroundShowing() const { return background_.showing(); }

    // The fields, set as the user would set them; widths and offsets in pixels.
    void setBorderStyle(RVBorderStyle style);
    void setBorderColor(RVColor color);
    void setBorderWidth(int pixels);
    void setSideDrawn(Side side, bool drawn);
    void setBorderOffset(Side side, int pixels);
    void setBackColor(RVColor color);
    void setBackOffset(Side side, int pixels);

private:
    QWidget *bordersPage(RVDialogRunner &dialogs);
    QWidget *backgroundPage(RVDialogRunner &dialogs);
    void showPreview();

    RVFieldSet<RVBorder> border_;
    RVFieldSet<RVParaStyle> background_;
    QComboBox *style_ = nullptr;
    RVColorButton *color_ = nullptr, *backColor_ = nullptr;
    RVOptionalSpinBox *width_ = nullptr;
    QCheckBox *drawn_[4] = {};
    RVOptionalSpinBox *offset_[4] = {}, *backOffset_[4] = {};
    RVParagraphPreview *preview_ = nullptr;
};
