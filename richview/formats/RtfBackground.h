#pragma once
// How a background picture's position is said in RTF. The page background is a shape whose fill
// holds the picture (fillBlip): fill type 2 tiles it, fill type 3 spreads it over the page, and
// fillShape says whether tiles move with the page (1, the default) or stay with the window (0). For
// the positions RTF has no words for, a shape property of our own (other readers pass over
// properties they do not know) names the position, and the fill type says what comes nearest.

#include "RVBackground.h"

#include <QString>
#include <optional>

namespace rtfbackground {

constexpr int kFillTexture = 2; // tiled
constexpr int kFillPicture = 3; // one picture over the whole shape
constexpr const char *kPositionProperty = "tavlenBackgroundPosition";

struct Fill {
    int type = kFillPicture;
    bool tilesMoveWithPage = true; // fillShape; said only for tiles
    const char *ownPosition = nullptr; // the value of kPositionProperty; null when the fill says it all
};

// RVBackgroundPosition::None has no fill: nothing is written.
Fill fillOf(RVBackgroundPosition position);

// The position a background's fill properties stand for; none for fills that show no picture.
std::optional<RVBackgroundPosition> positionOf(int fillType, bool tilesMoveWithPage, const QString &ownPosition);

} // namespace rtfbackground
