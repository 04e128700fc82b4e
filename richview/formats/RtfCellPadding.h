#pragma once
// Cell padding in RTF: a cell's own (\clpadl … with their units \clpadfl …) over its row's defaults
// (\trpaddl … with \trpaddfl …), each side on its own. A value counts in twips, the one unit there
// is (3); a unit word saying anything else (0: none) drops the side.
//
// Word, and LibreOffice after it, take a cell's \clpadl for its top padding and \clpadt for its left
// (the row's words mean what they say): the files out there mean them so, and ours are written so.

#include <array>
#include <optional>
#include <string_view>

namespace rtfpadding {

enum Side { Left, Top, Right, Bottom };

struct Padding {
    std::array<std::optional<int>, 4> twips; // by Side
    std::array<int, 4> unit{3, 3, 3, 3};

    // Pixels by side; none where the file gives no usable value.
    std::array<std::optional<int>, 4> pixels() const;
};

// Reads a padding word of a cell (\clpad…) or of a row (\trpadd…) into `into`; false for other words.
bool readWord(std::string_view word, int param, bool cell, Padding &into);

// The name of the word that gives a side's padding of a cell or a row, and of its unit's.
const char *valueWord(Side side, bool cell);
const char *unitWord(Side side, bool cell);

} // namespace rtfpadding
