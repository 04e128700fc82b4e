/*
 * Writes attributes and escaped text straight into the byte array as UTF-8. appendEscaped first
 * grows the array to a worst case of six bytes per UTF-16 unit. It then writes through a raw
 * pointer with no bounds checks and shrinks the array to the bytes actually written, so that
 * worst-case bound must hold for every branch.
 */
#include "XmlBytes.h"

#include <algorithm>
#include <cstring>

namespace rvformats {

XmlBytes &XmlBytes::attribute(std::string_view name, QStringView value)
{
    bytes_.append(' ');
    bytes_.append(name.data(), qsizetype(name.size()));
    bytes_.append("=\"", 2);
    appendEscaped(value, true);
    bytes_.append('"');
    return *this;
}

void XmlBytes::appendEscaped(QStringView text, bool inAttribute)
{
    // No character takes more than six bytes ("&quot;"); the array is cut to what was written.
    const qsizetype start = bytes_.size();
    const qsizetype most = start + text.size() * 6;
    // Reserving at least double the capacity keeps many short appends from reallocating each time:
    // with capacity 1000 and most 1010, it reserves 2000.
    if (most > bytes_.capacity())
        bytes_.reserve(std::max(most, bytes_.capacity() * 2)); // grows geometrically, as appending does
    bytes_.resize(most);
    char *out = bytes_.data() + start;
    const auto put = [&out](const char *s, std::size_t n) {
        std::memcpy(out, s, n);
        out += n;
    };
    const char16_t *p = text.utf16(), *end = p + text.size();
    while (p < end) {
        const char16_t c = *p++;
        if (c < 0x80) {
            switch (c) {
            case u'<': put("&lt;", 4); continue;
            case u'>': put("&gt;", 4); continue;
            case u'&': put("&amp;", 5); continue;
            case u'"':
                if (inAttribute) {
                    put("&quot;", 6);
                    continue;
                }
                break;
            // In a value a reader would turn these into blanks.
            case u'\t':
            case u'\n':
            case u'\r':
                if (inAttribute) {
                    put(c == u'\t' ? "&#9;" : c == u'\n' ? "&#10;" : "&#13;", c == u'\t' ? 4 : 5);
                    continue;
                }
                break;
            default:
                // The other control characters below 0x20 are dropped, since XML 1.0 cannot carry
                // them even as character references.
                if (!isXmlChar(c))
                    continue;
                break;
            }
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c < 0xE000) {
            // A pair makes one character; a half of one is no character at all.
            if (c >= 0xDC00 || p == end || *p < 0xDC00 || *p >= 0xE000)
                continue;
            // Example: U+1F600 arrives as D83D DE00; (0x3D << 10) + 0x200 + 0x10000 gives 0x1F600,
            // which is written as F0 9F 98 80.
            const char32_t u = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(*p++) - 0xDC00);
            *out++ = char(0xF0 | (u >> 18));
            *out++ = char(0x80 | ((u >> 12) & 0x3F));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
            *out++ = char(0x80 | (u & 0x3F));
        } else {
            // This branch covers 0x800 to 0xFFFF outside the surrogates; here isXmlChar drops only
            // U+FFFE and U+FFFF.
            if (!isXmlChar(c))
                continue;
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        }
    }
    bytes_.resize(out - bytes_.data());
}

} // namespace rvformats
