#pragma once
// The font dialog: font, style, size and script; colours; underline, strike-out, overline and
// capitals; vertical position, character spacing and scale; a preview. It opens showing what the
// selected text shares and gives back only what the user set.

#include "RVFieldSet.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class RVDialogRunner;
class RVTextPreview;

class RVFontDialog : public QDialog
{
    Q_OBJECT
public:
    // `selection`: the attributes the selected text shares; `sample`: text for the preview (the
    // font's name when empty).
    RVFontDialog(RVDialogRunner &dialogs, const RVTextAttributes &selection, const QString &sample, QWidget *parent);

    // The attributes the user set, to apply to the selection.
    RVTextAttributes attributes() const { return fields_.edited(); }
    // Every attribute the dialog shows a value of.
    RVTextAttributes showing() const { return fields_.showing(); }

    // The fields, set as the user would set them.
    void setFontName(const QString &name);
    void setSize(int points);
    void setFontStyle(bool bold, bool italic);
    void setCharset(int charset);
    void setColor(RVColor color);
    void setBackColor(RVColor color);
    // Off, or on and drawn as `kind`.
    void setUnderline(bool on, RVUnderline kind = RVUnderline::Single);
    void setStrikeOut(bool on);
    void setOverline(bool on);
    void setCaps(RVCaps caps);
    // Percent of the font height: positive raises (superscript), negative lowers, 0 is normal.
    void setVShift(int percent);
    void setCharSpacing(int pixels);
    void setCharScale(int percent);

private:
    QWidget *fontPage();
    QWidget *positionPage();
    void bindFamily();
    void bindFontStyle();
    void bindSize();
    void bindUnderline();
    void bindPosition();
    void refresh();

    RVDialogRunner &dialogs_;
    RVFieldSet<RVTextStyle> fields_;
    QComboBox *family_ = nullptr, *fontStyle_ = nullptr, *size_ = nullptr, *charset_ = nullptr;
    RVColorButton *color_ = nullptr, *backColor_ = nullptr;
    QComboBox *underline_ = nullptr, *caps_ = nullptr, *position_ = nullptr;
    QCheckBox *strikeOut_ = nullptr, *overline_ = nullptr;
    RVOptionalSpinBox *shiftBy_ = nullptr, *spacing_ = nullptr, *scale_ = nullptr;
    RVTextPreview *preview_ = nullptr;
    QPushButton *ok_ = nullptr;
};
