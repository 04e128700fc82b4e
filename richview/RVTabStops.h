#pragma once
// Changes to tab stops as the user makes them: set a stop, clear one, clear them all. Kept as
// changes rather than as a finished list, so that paragraphs with different stops each keep those
// the user did not touch.

#include "RVStyle.h"

#include <map>
#include <optional>
#include <vector>

class RVTabStopEdits
{
public:
    // A stop at tab.position, in place of any stop there.
    void set(const RVTab &tab);
    // No stop at `position`.
    void clear(int position);
    // No stops but those set afterwards.
    void clearAll();

    bool empty() const { return !clearAll_ && byPosition_.empty(); }
    // `tabs` with these changes, ordered by position (`tabs` as they are when there are none).
    std::vector<RVTab> appliedTo(std::vector<RVTab> tabs) const;

private:
    bool clearAll_ = false;
    std::map<int, std::optional<RVTab>> byPosition_; // nullopt: cleared
};
