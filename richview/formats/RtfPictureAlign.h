#pragma once
// Where a picture stands in its line, which RTF has no word for: a property of our own among the
// picture's shape properties, {\*\picprop{\sp{\sn tavlenVerticalAlign}{\sv middle}}}, which other
// readers pass over. A picture on the baseline, RTF's own way, has none.

#include "RVPicture.h"

#include <QString>
#include <optional>

namespace rtfpicture {

constexpr const char *kAlignProperty = "tavlenVerticalAlign";

// The property's value; null for the baseline.
constexpr const char *alignName(RVPictureAlign align)
{
    switch (align) {
    case RVPictureAlign::Middle: return "middle";
    case RVPictureAlign::Top: return "top";
    case RVPictureAlign::Bottom: return "bottom";
    case RVPictureAlign::Baseline: break;
    }
    return nullptr;
}

inline std::optional<RVPictureAlign> alignOf(const QString &name)
{
    for (const RVPictureAlign a : {RVPictureAlign::Middle, RVPictureAlign::Top, RVPictureAlign::Bottom})
        if (name == QLatin1String(alignName(a)))
            return a;
    return std::nullopt;
}

} // namespace rtfpicture
