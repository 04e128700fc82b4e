/*
 * Maps each background position to the RTF fill properties that express it, and maps fill
 * properties back to a position. Both directions read the one kEntries table, so an entry added
 * there is written and read alike.
 */
#include "RtfBackground.h"

namespace rtfbackground {
namespace {

struct Entry {
    RVBackgroundPosition position;
    Fill fill;
};

constexpr Entry kEntries[] = {
    {RVBackgroundPosition::Tiled, {kFillTexture, false, nullptr}},
    {RVBackgroundPosition::TiledScrolling, {kFillTexture, true, nullptr}},
    {RVBackgroundPosition::Stretched, {kFillPicture, true, nullptr}},
    {RVBackgroundPosition::Centered, {kFillPicture, true, "center"}},
    {RVBackgroundPosition::TopLeft, {kFillPicture, true, "topleft"}},
    {RVBackgroundPosition::TopRight, {kFillPicture, true, "topright"}},
    {RVBackgroundPosition::BottomLeft, {kFillPicture, true, "bottomleft"}},
    {RVBackgroundPosition::BottomRight, {kFillPicture, true, "bottomright"}},
};

} // namespace

Fill fillOf(RVBackgroundPosition position)
{
    // A position missing from the table, such as None, yields a default-constructed Fill.
    for (const Entry &e : kEntries)
        if (e.position == position)
            return e.fill;
    return {};
}

std::optional<RVBackgroundPosition> positionOf(int fillType, bool tilesMoveWithPage, const QString &ownPosition)
{
    if (fillType == kFillTexture)
        return tilesMoveWithPage ? RVBackgroundPosition::TiledScrolling : RVBackgroundPosition::Tiled;
    if (fillType != kFillPicture)
        return std::nullopt;
    // Only picture entries that name their own position can match. Tiles are settled above, and
    // Stretched, which names none, is the fallback for a picture fill with a missing or unknown
    // name.
    for (const Entry &e : kEntries)
        if (e.fill.type == kFillPicture && e.fill.ownPosition && ownPosition == QLatin1String(e.fill.ownPosition))
            return e.position;
    return RVBackgroundPosition::Stretched;
}

} // namespace rtfbackground
