#pragma once
// The names the RTF style sheet gives the document's styles. Readers look styles up by name, and
// paragraph and character styles share one set of names there, so a name met again gets a number
// ("Left 2": the second style called "Left", paragraph styles counted first). A reader of the file
// recognises by these names the very styles of the document it was written from, also where two of
// them differ only in what RTF cannot say.

#include "RVStyle.h"

#include <QString>
#include <map>
#include <vector>

namespace rvformats {

struct RtfStyleNames {
    std::vector<QString> paragraph, text; // by style number
};

inline RtfStyleNames rtfStyleNames(const TRVStyle &sheet)
{
    std::map<QString, int> seen;
    const auto unique = [&seen](const QString &name) {
        const int n = ++seen[name];
        return n == 1 ? name : name + QLatin1Char(' ') + QString::number(n);
    };
    RtfStyleNames names;
    for (const RVParaStyle &s : sheet.ParaStyles)
        names.paragraph.push_back(unique(s.name));
    for (const RVTextStyle &s : sheet.TextStyles)
        names.text.push_back(unique(s.name));
    return names;
}

} // namespace rvformats
