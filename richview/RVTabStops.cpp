/*
 * Records tab-stop edits by position and replays them onto a paragraph's own stops.
 */
#include "RVTabStops.h"

#include <algorithm>

void RVTabStopEdits::set(const RVTab &tab)
{
    byPosition_[tab.position] = tab;
}

void RVTabStopEdits::clear(int position)
{
    byPosition_[position] = std::nullopt;
}

void RVTabStopEdits::clearAll()
{
    clearAll_ = true;
    byPosition_.clear();
}

std::vector<RVTab> RVTabStopEdits::appliedTo(std::vector<RVTab> tabs) const
{
    if (empty())
        return tabs;
    if (clearAll_)
        tabs.clear();
    for (const auto &[position, tab] : byPosition_) {
        // Any stop at that position goes, whether the edit sets or clears it: set at 100 on stops
        // at 50 and 100 leaves 50 and the new 100.
        std::erase_if(tabs, [at = position](const RVTab &t) { return t.position == at; }); // clang 14 captures no bindings
        if (tab)
            tabs.push_back(*tab);
    }
    // Set stops were appended at the end, so the list is sorted again.
    std::stable_sort(tabs.begin(), tabs.end(), [](const RVTab &a, const RVTab &b) { return a.position < b.position; });
    return tabs;
}
