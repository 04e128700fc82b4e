#pragma once
// A spin box that can show no value: the field of an attribute the selected text does not share.
// It gets a value when the user types or steps one, and then says so through valueChanged even
// when that value equals the one it held unseen.

#include <QSpinBox>

class RVOptionalSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    // `unit` follows the number ("px", "%", "pt"), also in a box that shows no number.
    RVOptionalSpinBox(int min, int max, const QString &unit, QWidget *parent);

    bool isDecided() const { return decided_; }
    // Shows nothing until the user gives a value.
    void setUndecided();
    // Shows `value`, as the user would give it (valueChanged follows, changed or not).
    void setDecidedValue(int value);

protected:
    QString textFromValue(int value) const override;
    QValidator::State validate(QString &text, int &pos) const override;
    void stepBy(int steps) override;

private:
    bool decided_ = true;
};
