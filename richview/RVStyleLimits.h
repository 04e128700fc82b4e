#pragma once
// The ranges style attributes keep to when a command sets them: a size of 0 points or of a
// hundred thousand would leave text unreadable or make laying it out take minutes. The dialogs
// offer these ranges; commands that take values from elsewhere check them.

#include "RVAttributes.h"

namespace rvlimits {

constexpr int kMinFontSize = 1, kMaxFontSize = 1638;        // points (what RTF's half points hold)
constexpr int kMaxVShift = 100;                              // percent of the font height, either way
constexpr int kMinCharSpacing = -100, kMaxCharSpacing = 1000; // pixels
constexpr int kMinCharScale = 1, kMaxCharScale = 600;        // percent
constexpr int kMaxCharset = 255;
constexpr int kMaxFontNameLength = 100;

constexpr int kMaxIndent = 2000;                             // pixels, either way for indents
constexpr int kMaxSpacing = 2000;                            // pixels before and after
constexpr int kMinLineSpacing = 10, kMaxLineSpacing = 1000;  // percent of a single line
constexpr int kMaxTabPosition = 5000;                        // pixels
constexpr int kMinBorderWidth = 1, kMaxBorderWidth = 100;    // pixels
constexpr int kMaxOffset = 200;                              // pixels, border and background offsets

// True when every attribute of the set is within its range (a font name is not empty).
bool withinLimits(const RVTextAttributes &attributes);

} // namespace rvlimits
