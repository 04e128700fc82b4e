#pragma once
// The names the RTF style sheet gives the document's styles. Readers look styles up by name, and
// paragraph and character styles share one set of names there, so a name met again gets a number
// ("Left 2": the second style called "Left" the file lists). A reader of the file recognises by
// these names the very styles of the document it was written from, also where two of them differ
// only in what RTF cannot say.

#include "RVStyle.h"

#include <QString>
#include <map>
#include <vector>

namespace rvformats {

// A style of the sheet: a text style or a paragraph style, by number.
struct RtfStyleRef {
    bool text = false;
    int no = 0;
};

// The names of `listed`, in the order the file lists them.
inline std::vector<QString> rtfStyleNames(const TRVStyle &sheet, const std::vector<RtfStyleRef> &listed)
{
    std::map<QString, int> seen;
    std::vector<QString> names;
    names.reserve(listed.size());
    for (const RtfStyleRef &ref : listed) {
        const QString &name = ref.text ? sheet.TextStyles[std::size_t(ref.no)].name
                                       : sheet.ParaStyles[std::size_t(ref.no)].name;
        const int n = ++seen[name];
        names.push_back(n == 1 ? name : name + QLatin1Char(' ') + QString::number(n));
    }
    return names;
}

struct RtfStyleNames {
    std::vector<QString> paragraph, text; // by style number
};

// The names of a file that lists every style of the sheet, paragraph styles first.
inline RtfStyleNames rtfStyleNames(const TRVStyle &sheet)
{
    std::vector<RtfStyleRef> all;
    for (std::size_t i = 0; i < sheet.ParaStyles.size(); ++i)
        all.push_back({false, int(i)});
    for (std::size_t i = 0; i < sheet.TextStyles.size(); ++i)
        all.push_back({true, int(i)});
    const std::vector<QString> names = rtfStyleNames(sheet, all);
    RtfStyleNames out;
    out.paragraph.assign(names.begin(), names.begin() + qsizetype(sheet.ParaStyles.size()));
    out.text.assign(names.begin() + qsizetype(sheet.ParaStyles.size()), names.end());
    return out;
}

} // namespace rvformats
