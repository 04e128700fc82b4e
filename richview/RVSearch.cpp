#include "RVSearch.h"

#include "TextMatcher.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace rvsearch {
namespace {

// Characters of a document's text that end a paragraph (table cells start with one frame marker
// and a table ends with another) or stand for an embedded object; no match may hold one. CR and LF
// never occur in a document, but a text to find may bring them as its paragraph break.
bool isBarrier(QChar c)
{
    switch (c.unicode()) {
    case u'\r':
    case u'\n':
    case 0x2029: // paragraph separator
    case 0xFFFC: // object replacement
    case 0xFDD0: // beginning of a frame
    case 0xFDD1: // end of a frame
        return true;
    default:
        return false;
    }
}

bool searchable(const RVSearchQuery &query)
{
    return check(query) == RVSearchStatus::Found && std::none_of(query.text.begin(), query.text.end(), isBarrier);
}

TextMatcher matcherFor(const RVSearchQuery &query)
{
    return TextMatcher(query.text, query.options.matchCase, query.options.wholeWords);
}

} // namespace

RVSearchStatus check(const RVSearchQuery &query)
{
    if (query.text.isEmpty())
        return RVSearchStatus::EmptyText;
    if (query.text.size() > kMaxFindText)
        return RVSearchStatus::TextTooLong;
    return RVSearchStatus::Found;
}

// The document's raw text is indexed by document position. Copying it whole and searching the copy
// is several times faster than walking the paragraphs as QTextDocument::find does, which builds
// each one's text on the way (see the search benchmark).
RVSearchStatus find(QTextCursor &selection, const RVSearchQuery &query)
{
    const RVSearchStatus usable = check(query);
    if (usable != RVSearchStatus::Found)
        return usable;
    if (!searchable(query) || selection.isNull())
        return RVSearchStatus::NotFound;
    const QString text = selection.document()->toRawText();
    const TextMatcher matcher = matcherFor(query);
    const qsizetype at = query.options.direction == RVSearchDirection::Down
                             ? matcher.next(text, selection.selectionEnd())
                             : matcher.last(text, selection.selectionStart());
    if (at < 0)
        return RVSearchStatus::NotFound;
    selection.setPosition(int(at));
    selection.setPosition(int(at + matcher.length()), QTextCursor::KeepAnchor);
    return RVSearchStatus::Found;
}

bool isMatch(const QTextDocument &document, const RVSearchQuery &query, int start, int end)
{
    if (!searchable(query) || end - start != query.text.size())
        return false;
    // A match lies within one paragraph, so that paragraph's text shows it and its neighbours.
    const QTextBlock block = document.findBlock(start);
    return block.isValid() && matcherFor(query).matchesAt(block.text(), start - block.position());
}

std::vector<int> findAll(const QTextDocument &document, const RVSearchQuery &query)
{
    std::vector<int> starts;
    if (!searchable(query))
        return starts;
    const QString text = document.toRawText();
    const TextMatcher matcher = matcherFor(query);
    for (qsizetype at = matcher.next(text, 0); at >= 0; at = matcher.next(text, at + matcher.length()))
        starts.push_back(int(at));
    return starts;
}

} // namespace rvsearch
