#include "TextMatcher.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace {

const char16_t *caseFolding()
{
    static const auto table = [] {
        auto t = std::make_unique<char16_t[]>(0x10000);
        for (char32_t u = 0; u < 0x10000; ++u) {
            const char32_t folded = QChar::isSurrogate(u) ? u : QChar::toCaseFolded(u);
            t[u] = char16_t(folded <= 0xFFFF ? folded : u);
        }
        return t;
    }();
    return table.get();
}

bool isWordCharacter(char32_t c)
{
    return c == U'_' || QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

char32_t codePointBefore(QStringView text, qsizetype pos)
{
    const QChar low = text[pos - 1];
    if (low.isLowSurrogate() && pos >= 2 && text[pos - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(text[pos - 2], low);
    return low.unicode();
}

char32_t codePointAt(QStringView text, qsizetype pos)
{
    const QChar high = text[pos];
    if (high.isHighSurrogate() && pos + 1 < text.size() && text[pos + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(high, text[pos + 1]);
    return high.unicode();
}

bool splitsPair(QStringView text, qsizetype pos)
{
    return pos > 0 && pos < text.size() && text[pos].isLowSurrogate() && text[pos - 1].isHighSurrogate();
}

} // namespace

TextMatcher::TextMatcher(QStringView needle, bool matchCase, bool wholeWords)
    : folding_(matchCase ? nullptr : caseFolding())
    , wholeWords_(wholeWords)
    , skip_(0x10000)
    , border_(std::size_t(needle.size()) + 1, 0)
{
    needle_.reserve(std::size_t(needle.size()));
    for (const QChar c : needle)
        needle_ += fold(c.unicode());
    const std::size_t m = needle_.size();
    // The character under the needle's last place decides how far the fast scan moves on: to bring
    // its last occurrence before that place under it, which never passes a match. Moves are
    // looked up by the text's own characters, folding included; 0 marks those that may end a match.
    constexpr std::size_t kLongest = std::numeric_limits<quint16>::max();
    std::vector<quint16> shift(0x10000, quint16(std::min(m, kLongest)));
    for (std::size_t i = 0; i + 1 < m; ++i)
        shift[needle_[i]] = quint16(std::min(m - 1 - i, kLongest));
    for (std::size_t u = 0; u < 0x10000; ++u) {
        const char16_t folded = fold(char16_t(u));
        skip_[u] = folded == needle_.back() ? 0 : shift[folded];
    }
    afterCandidate_ = shift[needle_.back()];
    for (std::size_t k = 1, b = 0; k < m; ++k) {
        while (b > 0 && needle_[k] != needle_[b])
            b = std::size_t(border_[b]);
        if (needle_[k] == needle_[b])
            ++b;
        border_[k + 1] = int(b);
    }
}

qsizetype TextMatcher::equalPrefix(const char16_t *at) const
{
    qsizetype i = 0;
    while (i < length() && fold(at[i]) == needle_[std::size_t(i)])
        ++i;
    return i;
}

// Calls `take` with every place at or after `from` where the text to find stands, overlapping
// places included, first to last, until it returns true; returns that place, or -1.
template<typename Take>
qsizetype TextMatcher::scan(QStringView text, qsizetype from, Take take) const
{
    const qsizetype m = length(), n = text.size();
    const char16_t *t = text.utf16();
    // The fast scan (Horspool's) skips most of a text, but a repetitive text to find can make it
    // compare nearly all of itself at nearly every place. Past this much work the rest of the text
    // is scanned the sure way (Knuth, Morris and Pratt's), looking at each character once.
    const qsizetype budget = 4 * (n - from) + 4 * m;
    qsizetype work = 0;
    qsizetype i = std::max<qsizetype>(from, 0);
    while (i <= n - m && work <= budget) {
        ++work;
        if (const quint16 skip = skip_[t[i + m - 1]]) {
            i += skip;
            continue;
        }
        const qsizetype same = equalPrefix(t + i);
        work += same;
        if (same == m && take(i))
            return i;
        i += afterCandidate_;
    }
    if (i > n - m)
        return -1;
    for (qsizetype j = i, k = 0; j < n; ++j) {
        const char16_t c = fold(t[j]);
        while (k > 0 && needle_[std::size_t(k)] != c)
            k = border_[std::size_t(k)];
        if (needle_[std::size_t(k)] == c)
            ++k;
        if (k == m) {
            if (take(j + 1 - m))
                return j + 1 - m;
            k = border_[std::size_t(k)];
        }
    }
    return -1;
}

bool TextMatcher::standsAlone(QStringView text, qsizetype pos) const
{
    const qsizetype end = pos + length();
    if (splitsPair(text, pos) || splitsPair(text, end))
        return false;
    return !wholeWords_
           || ((pos == 0 || !isWordCharacter(codePointBefore(text, pos)))
               && (end == text.size() || !isWordCharacter(codePointAt(text, end))));
}

qsizetype TextMatcher::next(QStringView text, qsizetype from) const
{
    return scan(text, from, [&](qsizetype at) { return standsAlone(text, at); });
}

qsizetype TextMatcher::last(QStringView text, qsizetype end) const
{
    // Forwards through the text before `end`, as fast as searching on; the neighbour after a match
    // is still looked at in the whole text.
    qsizetype found = -1;
    scan(text.first(std::clamp<qsizetype>(end, 0, text.size())), 0, [&](qsizetype at) {
        if (standsAlone(text, at))
            found = at;
        return false;
    });
    return found;
}

bool TextMatcher::matchesAt(QStringView text, qsizetype pos) const
{
    return pos >= 0 && pos + length() <= text.size() && equalPrefix(text.utf16() + pos) == length()
           && standsAlone(text, pos);
}
