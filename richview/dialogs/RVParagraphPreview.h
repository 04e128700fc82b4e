#pragma once
// A paragraph in a paragraph style between two plain ones, drawn as grey lines of text the way word
// processors preview paragraph formatting: alignment, indents, spacing, line spacing, the border
// and the background, to scale.

#include "RVStyle.h"

#include <QFrame>

class RVParagraphPreview : public QFrame
{
    Q_OBJECT
public:
    explicit RVParagraphPreview(QWidget *parent);

    void setStyle(const RVParaStyle &style);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    RVParaStyle style_;
};
