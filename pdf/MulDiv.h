#pragma once
// number × numerator ÷ denominator in 64 bits, rounded to the nearest integer (halves away from
// zero), as the page and margin sizes are worked out; -1 when the denominator is 0 or the result
// does not fit an int.

#include <climits>
#include <cstdint>

constexpr int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const std::int64_t product = std::int64_t(number) * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    const std::uint64_t p = std::uint64_t(product < 0 ? -product : product);
    const std::uint64_t d = std::uint64_t(denominator < 0 ? -std::int64_t(denominator) : std::int64_t(denominator));
    const std::uint64_t rounded = (p + d / 2) / d;
    if (rounded > std::uint64_t(INT_MAX) + (negative ? 1 : 0))
        return -1;
    return negative ? int(-std::int64_t(rounded)) : int(rounded);
}
