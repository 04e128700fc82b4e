/*
 * Gives the size box its list of sizes for a font family. Each family's answer is kept in known_,
 * so the font database is asked about a family once. The standard list is built once and shared.
 */
#include "FontSizes.h"

#include <QFontDatabase>

const QStringList &FontSizes::standard()
{
    static const QStringList sizes{
        QStringLiteral("8"),  QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("14"),
        QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"),
        QStringLiteral("26"), QStringLiteral("28"), QStringLiteral("30"), QStringLiteral("32"), QStringLiteral("36"),
        QStringLiteral("48"), QStringLiteral("72")};
    return sizes;
}

const QStringList &FontSizes::of(const QString &family)
{
    // A family asked about before is answered from known_, without a look at the font database.
    if (const auto known = known_.constFind(family); known != known_.cend())
        return *known;
    QStringList sizes;
    // A font the desktop does not have is drawn in one that scales.
    if (QFontDatabase::hasFamily(family) && !QFontDatabase::isSmoothlyScalable(family))
        for (const int size : QFontDatabase::pointSizes(family))
            sizes << QString::number(size);
    // A family the database lacks, a scalable font, or a bitmap font with no listed sizes gets the
    // standard list. That list is stored too, so the next ask is a lookup.
    return *known_.insert(family, sizes.isEmpty() ? standard() : sizes);
}
