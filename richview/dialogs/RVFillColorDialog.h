#pragma once
// Fill Color: a colour, and what it fills — the selected text's background, the paragraphs'
// background, the table cell at the caret or the whole document's background.

#include "RVStyle.h"

#include <QDialog>
#include <vector>

class QButtonGroup;
class QToolButton;
class RVDialogRunner;

enum class RVFillTarget { Text, Paragraphs, Cell, Document };

// A target the dialog offers, with the colour it has now (rvNoColor for none).
struct RVFillChoice {
    RVFillTarget target;
    RVColor current;
};

class RVFillColorDialog : public QDialog
{
    Q_OBJECT
public:
    // Offers the targets of `choices` (in that order) and starts with `target`, showing its colour.
    RVFillColorDialog(RVDialogRunner &dialogs, const std::vector<RVFillChoice> &choices, RVFillTarget target,
                      QWidget *parent);

    RVColor color() const { return color_; }
    void setColor(RVColor color);
    RVFillTarget target() const;
    // Chooses an offered target (false, and no change, for another). Until a colour is chosen the
    // dialog shows the colour the target has.
    bool setTarget(RVFillTarget target);
    bool offers(RVFillTarget target) const;
    // The colour drop-down, through the dialog runner.
    void pickColor();

private:
    void showColor();

    RVDialogRunner &dialogs_;
    std::vector<RVFillChoice> choices_;
    RVColor color_ = rvNoColor;
    bool colorChosen_ = false;
    QToolButton *colorButton_;
    QButtonGroup *targets_;
    QWidget *preview_;
};
