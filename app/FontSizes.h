#pragma once
// The sizes the size box offers for a font: the usual list for a font that scales to any size,
// the font's own sizes for a bitmap font. Asked at every move of the caret into other text, so each
// font is asked about once.

#include <QHash>
#include <QStringList>

class FontSizes
{
public:
    // "8", "10", "11", "12", "14" … "72".
    static const QStringList &standard();

    const QStringList &of(const QString &family);

private:
    QHash<QString, QStringList> known_;
};
