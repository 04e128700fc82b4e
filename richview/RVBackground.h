#pragma once
// The picture a document shows behind its text, and where it stands. The background colour lies
// under it wherever the picture does not reach.

#include "RVPicture.h"

// Every position but TiledScrolling keeps the picture still in the window while the text scrolls
// over it.
enum class RVBackgroundPosition {
    None, // no picture is shown
    Tiled,
    TiledScrolling, // tiled, and scrolled with the text
    Stretched,      // over the whole window
    Centered,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};
constexpr int kRVBackgroundPositionLast = int(RVBackgroundPosition::BottomRight);

struct RVBackgroundPicture {
    RVPicture picture; // no data: no picture; it is shown at its own size (or stretched)
    RVBackgroundPosition position = RVBackgroundPosition::None;

    bool shown() const { return position != RVBackgroundPosition::None && !picture.data.isEmpty(); }
    bool operator==(const RVBackgroundPicture &) const = default;
};
