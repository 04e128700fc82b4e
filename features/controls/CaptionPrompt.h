#pragma once
// The prompt for a new control's caption: a line of at most 255 characters under "Enter caption:",
// titled with the control's kind and filled with it at first.

#include <QDialog>

class QLabel;
class QLineEdit;

class CaptionPrompt : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxCaption = 255;

    CaptionPrompt(const QString &kind, QWidget *parent);

    QString caption() const;
    void setCaption(const QString &caption); // longer captions are cut to kMaxCaption
    QString prompt() const;

private:
    QLabel *prompt_;
    QLineEdit *caption_;
};
