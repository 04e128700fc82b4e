#pragma once
// Paste Special: the formats the clipboard can be pasted as, the richest first, and what each one
// brings in.

#include "ClipboardFormats.h"

#include <QDialog>
#include <vector>

class QLabel;
class QListWidget;

class RVPasteSpecialDialog : public QDialog
{
    Q_OBJECT
public:
    // `formats` (at least one) as pasteFormatsOf gives them; the first is chosen.
    RVPasteSpecialDialog(const std::vector<RVPasteFormat> &formats, QWidget *parent);

    const std::vector<RVPasteFormat> &formats() const { return formats_; }
    RVPasteFormat chosen() const;
    // Chooses a format the dialog offers (false, and no change, for another).
    bool choose(RVPasteFormat format);

    // The entry the list shows for a format.
    static QString caption(RVPasteFormat format);

private:
    void showDescription();

    std::vector<RVPasteFormat> formats_;
    QListWidget *list_;
    QLabel *description_;
};
