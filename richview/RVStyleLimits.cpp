/*
 * Checks a set of text attributes against the ranges in RVStyleLimits.h, looking only at the
 * properties the set carries.
 */
#include "RVStyleLimits.h"

namespace rvlimits {

bool withinLimits(const RVTextAttributes &a)
{
    using P = RVTextProperty;
    const RVTextStyle &v = a.values();
    const auto within = [&a](P property, int value, int min, int max) {
        // A property the set leaves out passes, whatever value it holds.
        return !a.has(property) || (value >= min && value <= max);
    };
    // Trimmed first, so a font name of spaces alone counts as empty and fails.
    const QString name = v.fontName.trimmed();
    return (!a.has(P::FontName) || (!name.isEmpty() && name.size() <= kMaxFontNameLength))
        && within(P::Size, v.size, kMinFontSize, kMaxFontSize) && within(P::VShift, v.vShift, -kMaxVShift, kMaxVShift)
        && within(P::CharSpacing, v.charSpacing, kMinCharSpacing, kMaxCharSpacing)
        && within(P::CharScale, v.charScale, kMinCharScale, kMaxCharScale)
        && within(P::Charset, v.charset, 0, kMaxCharset);
}

} // namespace rvlimits
