#include "RVSvgReferences.h"

#include <QXmlStreamReader>

namespace {

bool pointsInside(QStringView reference)
{
    const QStringView r = reference.trimmed();
    return r.isEmpty() || r.startsWith(QLatin1Char('#')) || r.startsWith(QLatin1String("data:"), Qt::CaseInsensitive);
}

} // namespace

bool isSelfContainedSvg(const QByteArray &svg)
{
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // "xlink:href" in SVG 1.1, "href" in SVG 2: whatever the namespace, an href names a resource.
        for (const QXmlStreamAttribute &a : xml.attributes())
            if (a.name() == QLatin1String("href") && !pointsInside(a.value()))
                return false;
    }
    return !xml.hasError();
}
