#pragma once
// The parts of a document still to be checked for spelling, as ranges of positions that follow the
// document's changes: text inserted or removed before a range moves it, a change inside it or next
// to it widens it over the changed text.

#include <vector>

namespace rvspell {

// The positions from `start` to `end`, both included: the words and paragraphs at these positions.
struct Range {
    int start = 0, end = 0;
    bool operator==(const Range &) const = default;
};

// A change of the document: at `position`, `removed` characters gave way to `added` ones.
struct Change {
    int position = 0, removed = 0, added = 0;
};

class SpellRanges
{
public:
    // Ranges in document order, none overlapping or next to another.
    const std::vector<Range> &ranges() const { return ranges_; }
    bool empty() const { return ranges_.empty(); }

    void add(Range range);
    // Moves and widens the ranges for a change, and adds the changed text with the positions at
    // both its ends.
    void change(const Change &change);
    // Takes the positions from `from` up to, but not including, `to` out of the ranges: they are
    // being checked.
    void remove(int from, int to);
    void clear() { ranges_.clear(); }

private:
    std::vector<Range> ranges_;
};

} // namespace rvspell
