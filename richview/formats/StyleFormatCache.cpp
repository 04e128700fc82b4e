#include "StyleFormatCache.h"

#include "RVStyle.h"

namespace {

// A text format carries a hash that Qt works out when it first compares the format, and keeps;
// inserting text makes a private copy of the format and looks it up by that hash, so a format whose
// hash is not yet worked out has it worked out afresh for every piece of text. Comparing it once
// with an equal format of its own works it out for good.
QTextCharFormat withHashWorkedOut(const QTextCharFormat &format)
{
    QTextCharFormat equal = format;
    equal.clearProperty(QTextFormat::ObjectIndex); // the copy insertion makes: its own, unchanged
    [[maybe_unused]] const bool same = format == equal;
    return format;
}

// The slot of style `no` among `count` styles: style 0 stands in for a number the sheet lacks, as
// the style sheet itself has it.
template <class Format> std::optional<Format> &slot(std::vector<std::optional<Format>> &cache, int no, std::size_t count)
{
    const std::size_t index = no >= 0 && std::size_t(no) < count ? std::size_t(no) : 0;
    if (cache.size() < std::max<std::size_t>(count, 1))
        cache.resize(std::max<std::size_t>(count, 1));
    return cache[index];
}

} // namespace

const QTextCharFormat &StyleFormatCache::text(int styleNo)
{
    std::optional<QTextCharFormat> &format = slot(text_, styleNo, style_.TextStyles.size());
    if (!format)
        format = withHashWorkedOut(style_.charFormat(styleNo));
    return *format;
}

const QTextBlockFormat &StyleFormatCache::paragraph(int paraNo)
{
    std::optional<QTextBlockFormat> &format = slot(paragraphs_, paraNo, style_.ParaStyles.size());
    if (!format)
        format = style_.blockFormat(paraNo);
    return *format;
}
