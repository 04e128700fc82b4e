#pragma once
// The list of checkpoints: one line per checkpoint of the document, in document order, and "Go to..."
// for the selected one. The button works only while a line is selected; it is then what both Enter
// and Esc press, and before that only the close box leaves the dialog.

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

class TfrmList : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmList(QWidget *parent);

    void clear();
    void addLine(const QString &line);
    QStringList lines() const;
    // The selected line's index, -1 while none is.
    int selectedLine() const;
    void selectLine(int index);
    bool canGo() const;

    // The line of a checkpoint: its place, then its name after Line and its tag after Col.
    static QString lineOf(int x, int y, const QString &name, const QString &tag);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Both enable "Go to..." exactly while a line is selected: on show, and after each click.
    void FormShow();
    void lstClick();

    QListWidget *lst;
    QPushButton *Button1;
};
