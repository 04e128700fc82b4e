#pragma once
// The paragraphs of an editor as the list tests compare them.

#include "RVListTracker.h"
#include "TRichViewEdit.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextList>

inline QString listMarker(const RVListLevel &level, int number)
{
    switch (level.kind) {
    case RVListKind::Bullet: return QStringLiteral("*");
    case RVListKind::Decimal: return QString::number(number);
    case RVListKind::LowerAlpha: return QStringLiteral("a%1").arg(number);
    case RVListKind::UpperAlpha: return QStringLiteral("A%1").arg(number);
    case RVListKind::LowerRoman: return QStringLiteral("i%1").arg(number);
    case RVListKind::UpperRoman: return QStringLiteral("I%1").arg(number);
    }
    return {};
}

// Each paragraph as its text, a list paragraph followed by its level and what its number is (the
// level's start number plus the paragraphs before it in its list): "two 0:2", "sub 1:a1", "dot 0:*".
inline QStringList listView(const TRichViewEdit &ed)
{
    QStringList out;
    for (QTextBlock b = ed.document()->begin(); b.isValid(); b = b.next()) {
        const RVListPlace place = listPlaceOf(b);
        if (place.listNo < 0) {
            out << b.text();
            continue;
        }
        const RVListStyle &style = ed.rvStyle().ListStyles.at(std::size_t(place.listNo));
        const RVListLevel &level = style.levels.at(std::size_t(place.level));
        const int number = level.startFrom + b.textList()->itemNumber(b);
        out << QStringLiteral("%1 %2:%3").arg(b.text()).arg(place.level).arg(listMarker(level, number));
    }
    return out;
}
