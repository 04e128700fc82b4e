#pragma once
// Finding text in a document, for the Find, Find Next and Replace commands. A search covers the
// whole document, table cells (nested ones too) included, and stops at its end or beginning: it does
// not wrap around. A match lies within one paragraph and holds no embedded object, so a text to find
// that has a paragraph break (CR, LF, U+2029) or an object character (U+FFFC) in it matches nothing.

#include <QString>
#include <vector>

class QTextCursor;
class QTextDocument;

enum class RVSearchDirection { Down, Up };

struct RVSearchOptions {
    bool matchCase = false;
    // A match counts only when the characters on either side of it are no letters, digits,
    // combining marks or underscores (Russian letters are letters like any other).
    bool wholeWords = false;
    RVSearchDirection direction = RVSearchDirection::Down;
    bool operator==(const RVSearchOptions &) const = default;
};

// A search as the Find dialog sets it up. Find Next keeps the last one and runs it again.
struct RVSearchQuery {
    QString text;
    RVSearchOptions options;
    bool operator==(const RVSearchQuery &) const = default;
};

enum class RVSearchStatus {
    Found,       // a match is selected (Replace: the next one; Replace All: something was replaced)
    NotFound,    // no match (further on); Replace All: nothing to replace
    EmptyText,   // there is nothing to find
    TextTooLong, // the text to find is longer than rvsearch::kMaxFindText
    ReadOnly,    // the document refuses changes: nothing was replaced
    Protected,   // the match holds text protected from deletion: nothing was replaced
    TooLarge,    // replacing would make the document too large: nothing was replaced
};

namespace rvsearch {

// Longer texts to find are refused rather than searched for.
constexpr qsizetype kMaxFindText = 64 * 1024;

// EmptyText or TextTooLong for a query no search is run with, Found for any other.
RVSearchStatus check(const RVSearchQuery &query);

// Moves `selection` onto the next match in the query's direction: down, the first match that starts
// at or after the selection's end; up, the last one that ends at or before its start. The selection
// stays as it is when there is none (NotFound) or the query is refused (see check).
RVSearchStatus find(QTextCursor &selection, const RVSearchQuery &query);

// Whether the characters from `start` to `end` are a match of the query (of a query check accepts).
bool isMatch(const QTextDocument &document, const RVSearchQuery &query, int start, int end);

// Where the matches of the query start, first to last, each taken up before the next may begin, so
// they never overlap; the direction does not matter. Empty for a query check refuses.
std::vector<int> findAll(const QTextDocument &document, const RVSearchQuery &query);

} // namespace rvsearch
