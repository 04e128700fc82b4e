#pragma once
// The hyperlink dialog: the link's text and its target (a web address, a file or a program). The
// target may be a file chosen through the dialog runner. OK needs a target, and a text when the text
// can be typed (a selection wider than a piece of one paragraph becomes the link as it stands).

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class RVDialogRunner;

class RVHyperlinkDialog : public QDialog
{
    Q_OBJECT
public:
    RVHyperlinkDialog(RVDialogRunner &dialogs, QWidget *parent);

    QString linkText() const;
    void setLinkText(const QString &text);
    // Off: the text field shows the text the link goes on and cannot be changed.
    bool isTextEditable() const;
    void setTextEditable(bool editable);
    QString target() const;
    void setTarget(const QString &target);
    // The title says whether an existing link is being changed.
    void setEditing(bool editing);

    // "Browse...": a file as the target.
    void browse();

private:
    void updateOk();

    RVDialogRunner &dialogs_;
    QLineEdit *text_;
    QLineEdit *target_;
    QPushButton *ok_;
};
