#pragma once
// A table cell's four borders from a format's border description (anything with a width in pixels,
// 0 for none, and a colour) into the cell's properties, the same way for every file format.

#include "RVTableProperties.h"

namespace rvformats {

template<typename Border>
void setCellBorders(RVCellProps &p, const Border &left, const Border &top, const Border &right, const Border &bottom)
{
    p.leftWidth = left.width;
    p.leftColor = left.color;
    p.topWidth = top.width;
    p.topColor = top.color;
    p.rightWidth = right.width;
    p.rightColor = right.color;
    p.bottomWidth = bottom.width;
    p.bottomColor = bottom.color;
}

} // namespace rvformats
