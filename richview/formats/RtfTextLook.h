#pragma once
// What RTF says of a text style: its look. Hover colours, protection, overline, the next style and the
// Unicode flag have no words there, and whether text is a link's the field round it says, not its style.

#include "RVStyle.h"

namespace rvformats {

// True when text in the two styles is written alike, and so reads back in one style.
inline bool sameLookInRtf(const RVTextStyle &a, const RVTextStyle &b)
{
    RVTextStyle probe = a;
    probe.hoverColor = b.hoverColor;
    probe.hoverBackColor = b.hoverBackColor;
    probe.overline = b.overline;
    probe.deleteProtect = b.deleteProtect;
    probe.noAutoSwitch = b.noAutoSwitch;
    probe.unicode = b.unicode;
    probe.nextStyleNo = b.nextStyleNo;
    probe.jump = b.jump;
    return probe.sameFormatting(b);
}

} // namespace rvformats
