#pragma once
// How a horizontal line is said in RTF, which has no such item. The line becomes a paragraph of its
// own with a bottom border, which every word processor shows as a rule across the page; a group of
// our own at its start, {\*\tavlenhline<width>}, tells our reader that the paragraph is the line
// (other readers skip a \* group they do not know). The line's colour is the border's; the border
// words follow the group, so the paragraph's own formatting is what stands before it.

#include "RVHorizontalLine.h"

#include <string_view>

namespace rtfhline {

constexpr std::string_view kMarker = "tavlenhline";

// RTF's border pen is at most 75 twips wide; a thick border (\brdrth) draws it twice as wide.
struct Border {
    bool thick = false;
    int twips = 15; // \brdrw
};

constexpr Border borderOf(int widthPixels)
{
    const int twips = widthPixels * 15;
    return twips <= 75 ? Border{false, twips} : Border{true, (twips + 1) / 2};
}

} // namespace rtfhline
