#include "SpellRanges.h"

#include <algorithm>

namespace rvspell {
namespace {

// Where `range` stands after the change: moved when the change lies before it, widened over the
// changed text when the change meets it.
void follow(Range &range, const Change &c)
{
    const int delta = c.added - c.removed;
    if (c.position + c.removed <= range.start) {
        range.start += delta;
        range.end += delta;
    } else if (c.position <= range.end) {
        range.start = std::min(range.start, c.position);
        range.end = std::max(c.position + c.added, range.end + delta);
    }
}

} // namespace

void SpellRanges::add(Range range)
{
    // The ranges it meets or touches merge with it.
    auto first = std::lower_bound(ranges_.begin(), ranges_.end(), range.start,
                                  [](const Range &r, int start) { return r.end + 1 < start; });
    auto last = first;
    while (last != ranges_.end() && last->start <= range.end + 1) {
        range.start = std::min(range.start, last->start);
        range.end = std::max(range.end, last->end);
        ++last;
    }
    ranges_.insert(ranges_.erase(first, last), range);
}

void SpellRanges::change(const Change &c)
{
    // Ranges keep their order: those the change meets widen over the changed text, and adding that
    // text merges them with it.
    for (Range &r : ranges_)
        follow(r, c);
    add({c.position, c.position + c.added});
}

void SpellRanges::remove(int from, int to)
{
    std::vector<Range> kept;
    kept.reserve(ranges_.size() + 1);
    for (const Range &r : ranges_) {
        if (r.end < from || r.start >= to) {
            kept.push_back(r);
            continue;
        }
        if (r.start < from)
            kept.push_back({r.start, from - 1});
        if (r.end >= to)
            kept.push_back({to, r.end});
    }
    ranges_.swap(kept);
}

} // namespace rvspell
