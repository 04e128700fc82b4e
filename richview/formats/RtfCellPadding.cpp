/*
 * Reads and names RTF padding words by side: readWord files a value or a unit into a Padding,
 * pixels() turns twips into pixels, and valueWord and unitWord give the writer its words from the
 * same tables, so each side reads back as it was written.
 */
#include "RtfCellPadding.h"

#include "RVTableProperties.h"

#include <algorithm>

namespace rtfpadding {
namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kTwips = 3; // the unit words' twips

// Each side's words, in Side order: a cell's with Word's swap of left and top.
constexpr const char *kCellValues[] = {"clpadt", "clpadl", "clpadr", "clpadb"};
constexpr const char *kCellUnits[] = {"clpadft", "clpadfl", "clpadfr", "clpadfb"};
constexpr const char *kRowValues[] = {"trpaddl", "trpaddt", "trpaddr", "trpaddb"};
constexpr const char *kRowUnits[] = {"trpaddfl", "trpaddft", "trpaddfr", "trpaddfb"};

} // namespace

std::array<std::optional<int>, 4> Padding::pixels() const
{
    std::array<std::optional<int>, 4> out;
    // A side counts only when it has a value and its unit is 3; the value is clamped to 0 …
    // kMaxSpacing pixels' worth and then truncated, so 100 twips gives 6 and a negative value
    // gives 0.
    for (std::size_t side = 0; side < 4; ++side)
        if (twips[side] && unit[side] == kTwips)
            out[side] = std::clamp(*twips[side], 0, rvtable::kMaxSpacing * kTwipsPerPixel) / kTwipsPerPixel;
    return out;
}

bool readWord(std::string_view word, int param, bool cell, Padding &into)
{
    // Every value and unit word of the kind shares this prefix, so other words are turned away
    // before the eight compares.
    if (!word.starts_with(cell ? "clpad" : "trpadd"))
        return false;
    const char *const *values = cell ? kCellValues : kRowValues;
    const char *const *units = cell ? kCellUnits : kRowUnits;
    for (std::size_t side = 0; side < 4; ++side) {
        if (word == values[side]) {
            into.twips[side] = param;
            return true;
        }
        if (word == units[side]) {
            into.unit[side] = param;
            return true;
        }
    }
    return false;
}

const char *valueWord(Side side, bool cell)
{
    return (cell ? kCellValues : kRowValues)[side];
}

const char *unitWord(Side side, bool cell)
{
    return (cell ? kCellUnits : kRowUnits)[side];
}

} // namespace rtfpadding
