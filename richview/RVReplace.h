#pragma once
// Putting a replacement in place of the matches of a search (see RVSearch.h), within bounds that
// keep a replacement from growing a document without limit.

#include "RVSearch.h"

#include <QString>
#include <vector>

class QTextDocument;

// What a Replace or Replace All command did: how many matches it replaced, and either what looking
// for the next match found (Replace), whether there was anything to replace (Replace All), or why
// nothing was replaced.
struct RVReplaceResult {
    RVSearchStatus status;
    int replaced = 0;
    bool operator==(const RVReplaceResult &) const = default;
};

namespace rvsearch {

// A replacing command may add at most kMaxGrowth characters to a document and leave it at most
// kMaxDocumentLength characters long; beyond that it is refused before anything changes.
constexpr qint64 kMaxGrowth = qint64(64) << 20;
constexpr qint64 kMaxDocumentLength = qint64(256) << 20;

// The replacement as it goes into the document: typed text, whose line breaks (CR LF, LF CR, CR,
// LF, form feed, U+2029) start paragraphs. Object characters (U+FFFC) would stand for no object
// and are left out.
QString replacementText(QStringView replacement);

// Whether putting `replacementLength` characters in place of each of `count` matches of
// `matchLength` characters keeps a document of `documentLength` characters within the bounds.
bool replacingFits(qint64 documentLength, qint64 count, qint64 matchLength, qint64 replacementLength);

// Puts `text` (as replacementText gives it) in place of the `length` characters at each of
// `starts` (first to last, not overlapping), each time in the format of the first character it
// replaces, in one edit block: one undo step.
void replaceMatches(QTextDocument &document, const std::vector<int> &starts, int length, const QString &text);

} // namespace rvsearch
