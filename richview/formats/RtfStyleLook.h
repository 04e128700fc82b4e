#pragma once
// What RTF says of a style: its look. Of a text style, hover colours, protection, overline, the next
// style and the Unicode flag have no words there, and whether text is a link's the field round it
// says, not its style; of a paragraph style, the background's offsets, the next style and no-wrap.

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

// True when paragraphs in the two styles are written alike, and so read back in one style.
inline bool sameLookInRtf(const RVParaStyle &a, const RVParaStyle &b)
{
    RVParaStyle probe = a;
    probe.backOffsetLeft = b.backOffsetLeft;
    probe.backOffsetTop = b.backOffsetTop;
    probe.backOffsetRight = b.backOffsetRight;
    probe.backOffsetBottom = b.backOffsetBottom;
    probe.nextParaNo = b.nextParaNo;
    probe.noWrap = b.noWrap;
    return probe.sameFormatting(b);
}

} // namespace rvformats
