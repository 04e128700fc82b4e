#pragma once
// The names the RTF style sheet gives the document's styles. Readers look styles up by name, and
// paragraph and character styles share one set of names there, so a name met again gets the first
// number that makes it a name of its own ("Left 2": the second style called "Left", paragraph
// styles first; "Left 2 2" where a style is called "Left 2" already). A reader of the file
// recognises by these names the very styles of the document it was written from, also where two of
// them differ only in what RTF cannot say.
//
// A file lists the styles its text uses; the styles that count for the numbers are those and the
// standard ones. A style added to the sheet and left unused (as a reader adds one for the formatting
// a picture stands in) would number the names differently in a document read from the file.

#include "RVStyle.h"

#include <QSet>
#include <QString>
#include <functional>
#include <vector>

namespace rvformats {

struct RtfStyleNames {
    std::vector<QString> paragraph, text; // by style number
};

// `listed(text, no)`: whether the file lists that style; none: every style.
inline RtfStyleNames rtfStyleNames(const TRVStyle &sheet, const std::function<bool(bool, int)> &listed = {})
{
    QSet<QString> taken;
    const auto unique = [&](const auto &style, bool text, int no) {
        QString name = style.name;
        for (int n = 2; taken.contains(name); ++n)
            name = style.name + QLatin1Char(' ') + QString::number(n);
        if (!listed || style.standard || listed(text, no))
            taken.insert(name);
        return name;
    };
    RtfStyleNames names;
    for (std::size_t i = 0; i < sheet.ParaStyles.size(); ++i)
        names.paragraph.push_back(unique(sheet.ParaStyles[i], false, int(i)));
    for (std::size_t i = 0; i < sheet.TextStyles.size(); ++i)
        names.text.push_back(unique(sheet.TextStyles[i], true, int(i)));
    return names;
}

} // namespace rvformats
