#pragma once
// The "Templates" dialog: nine fields of the user's personal data, empty every time, and a choice of
// the one to insert. OK copies the chosen field's text (BitBtn1Click); the rest is thrown away.

#include <QDialog>
#include <array>

class QButtonGroup;
class QLineEdit;
class QPushButton;

class TUserFrm : public QDialog
{
    Q_OBJECT
public:
    explicit TUserFrm(QWidget *parent);

    // The fields in the order of their choices: Name, E-mail, Site, Country, Region, City,
    // Computer, Login, Password.
    static constexpr int kFieldCount = 9;
    QString field(int index) const;
    void setField(int index, const QString &text);
    // The chosen field's index; Name (0) at first.
    int selectedField() const;
    void selectField(int index);
    // What BitBtn1Click copied: empty until then.
    QString chosenText() const { return chosenText_; }

    void BitBtn1Click();

private:
    std::array<QLineEdit *, kFieldCount> edits_{};
    QButtonGroup *rgSel;
    QPushButton *BitBtn1, *BitBtn2;
    QString chosenText_;
};
