#pragma once
// The names the RTF style sheet gives the document's styles. Readers look styles up by name, and
// paragraph and character styles share one set of names there, so a name met again gets the first
// number that makes it a name of its own ("Left 2", or "Left 2 2" where a style is called "Left 2").
// A reader of the file recognises by these names the very styles of the document it was written
// from, also where two of them differ only in what RTF cannot say.
//
// The standard styles are named first, paragraph styles before text styles; then the others in the
// order a file lists them, which is the order its text uses them. A document read from the file
// holds the standard styles and those others in that same order, and so names them alike.

#include "RVStyle.h"

#include <QSet>
#include <QString>
#include <vector>

namespace rvformats {

struct RtfStyleNames {
    std::vector<QString> paragraph, text; // by style number; empty for a style not named
};

// A style of the sheet: a text style or a paragraph style, by number.
struct RtfStyleRef {
    bool text = false;
    int no = 0;
};

// `others`: the styles that are not standard to name, in order; all of them when none are given.
inline RtfStyleNames rtfStyleNames(const TRVStyle &sheet, std::vector<RtfStyleRef> others = {})
{
    RtfStyleNames names;
    names.paragraph.resize(sheet.ParaStyles.size());
    names.text.resize(sheet.TextStyles.size());
    QSet<QString> taken;
    const auto name = [&](RtfStyleRef ref) {
        const QString &own = ref.text ? sheet.TextStyles[std::size_t(ref.no)].name : sheet.ParaStyles[std::size_t(ref.no)].name;
        QString unique = own;
        for (int n = 2; taken.contains(unique); ++n)
            unique = own + QLatin1Char(' ') + QString::number(n);
        taken.insert(unique);
        (ref.text ? names.text : names.paragraph)[std::size_t(ref.no)] = unique;
    };
    const bool all = others.empty();
    const auto standardFirst = [&](const auto &styles, bool text) {
        for (std::size_t i = 0; i < styles.size(); ++i) {
            if (styles[i].standard)
                name({text, int(i)});
            else if (all)
                others.push_back({text, int(i)});
        }
    };
    standardFirst(sheet.ParaStyles, false);
    standardFirst(sheet.TextStyles, true);
    for (const RtfStyleRef ref : others)
        if (!(ref.text ? sheet.TextStyles[std::size_t(ref.no)].standard : sheet.ParaStyles[std::size_t(ref.no)].standard))
            name(ref);
    return names;
}

} // namespace rvformats
