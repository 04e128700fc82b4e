#pragma once
// The drop-down a colour command shows: the standard colours in a grid, a "no colour" choice
// (automatic text colour, or no background) and "More Colors..." for any other colour. It runs
// through the dialog runner like every dialog, so tests choose from it too.

#include "RVStyle.h"

#include <QDialog>

class RVDialogRunner;

class RVColorPicker : public QDialog
{
    Q_OBJECT
public:
    // `noColorCaption` names the choice of no colour ("Automatic", "No Color"); `current` is marked.
    RVColorPicker(RVDialogRunner &dialogs, const QString &noColorCaption, RVColor current, QWidget *parent);

    // The colour chosen (rvNoColor for the "no colour" choice); valid once the picker was accepted.
    RVColor chosen() const { return chosen_; }
    // Chooses, as a click on a colour does.
    void choose(RVColor color);
    // "More Colors...": the colour dialog, through the runner.
    void chooseMore();

    // The grid's colours, in order (rows of eight).
    static const std::vector<RVColor> &standardColors();

private:
    RVDialogRunner &dialogs_;
    RVColor chosen_;
};
