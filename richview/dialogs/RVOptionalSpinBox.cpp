#include "RVOptionalSpinBox.h"

#include <QLineEdit>

#include <algorithm>

RVOptionalSpinBox::RVOptionalSpinBox(int min, int max, const QString &unit, QWidget *parent)
    : QSpinBox(parent)
{
    setRange(min, max);
    setSuffix(QLatin1Char(' ') + unit);
    setAccelerated(true);
    // Wide enough for the longest value, also while the box shows none (Qt sizes it by its text).
    const QString widest = QString::number(-min > max ? min : max) + suffix();
    setMinimumWidth(fontMetrics().horizontalAdvance(widest) + 2 * fontMetrics().averageCharWidth() + 24);
    // Connected before anyone else, so that whoever hears of a value finds the box decided.
    connect(this, &QSpinBox::valueChanged, this, [this] { decided_ = true; });
    // After the spin box has read the text: a typed value equal to the unseen one changes nothing
    // there, yet it is the user's value all the same.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
        if (!decided_ && !cleanText().isEmpty()) {
            decided_ = true;
            emit valueChanged(value());
        }
    });
}

void RVOptionalSpinBox::setUndecided()
{
    decided_ = false;
    lineEdit()->setText(suffix());
}

void RVOptionalSpinBox::setDecidedValue(int v)
{
    const bool wasDecided = decided_;
    decided_ = true;
    if (v != value()) {
        setValue(v);
        return;
    }
    lineEdit()->setText(textFromValue(v) + suffix());
    if (!wasDecided)
        emit valueChanged(v);
}

QString RVOptionalSpinBox::textFromValue(int v) const
{
    return decided_ ? QSpinBox::textFromValue(v) : QString();
}

QValidator::State RVOptionalSpinBox::validate(QString &text, int &pos) const
{
    QString number = text;
    if (number.endsWith(suffix()))
        number.chop(suffix().size());
    if (!decided_ && number.trimmed().isEmpty())
        return QValidator::Intermediate;
    return QSpinBox::validate(text, pos);
}

void RVOptionalSpinBox::stepBy(int steps)
{
    if (decided_)
        QSpinBox::stepBy(steps);
    else // the first step starts from the value held unseen
        setDecidedValue(std::clamp(value() + steps * singleStep(), minimum(), maximum()));
}
