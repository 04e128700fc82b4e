#pragma once
// A line of sample text in a text style, as the editor would draw it.

#include "RVStyle.h"

#include <QFrame>

class RVTextPreview : public QFrame
{
    Q_OBJECT
public:
    RVTextPreview(const QString &sample, QWidget *parent);

    void setStyle(const RVTextStyle &style);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString sample_;
    RVTextStyle style_;
};
