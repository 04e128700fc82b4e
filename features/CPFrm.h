#pragma once
// The checkpoint dialog ("Tags"): the name and tag of the checkpoint at the caret, for adding one
// where there is none, or changing or deleting the one there. Which of the two it is for is fixed
// when it is filled.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmCP : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCP(QWidget *parent);

    // How the dialog was closed: "Delete" (Yes), OK or "Add" (Ok), anything else (Cancel).
    enum class Result { Cancel, Ok, Yes };
    Result modalResult() const { return result_; }

    // A checkpoint is there, number `ordinal`: its fields to edit, OK and Delete offered.
    void showEditing(int ordinal, const QString &name, const QString &tag);
    // None is there: empty fields, "Add", no Delete.
    void showAdding();

    QString name() const;
    void setName(const QString &name);
    QString tag() const;
    void setTag(const QString &tag);
    QString status() const;

private:
    void finish(Result result);

    QLabel *lblStatus;
    QLineEdit *txtName, *txtTag;
    QPushButton *btnDelete, *btnOk, *btnCancel;
    Result result_ = Result::Cancel;
};
