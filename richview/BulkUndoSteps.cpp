#include "BulkUndoSteps.h"

#include <algorithm>

void BulkUndoSteps::add(int before, int after)
{
    steps_.push_back({before, after});
    position_ = after;
}

void BulkUndoSteps::stepAdded(int position)
{
    // The new step starts where the position was last seen; whatever lay beyond it was redo.
    std::erase_if(steps_, [this](const Step &s) { return s.after > position_; });
    position_ = position;
}

void BulkUndoSteps::moved(int position)
{
    position_ = position;
}

bool BulkUndoSteps::undoesBulk(int position) const
{
    return std::any_of(steps_.begin(), steps_.end(), [position](const Step &s) { return s.after == position; });
}

bool BulkUndoSteps::redoesBulk(int position) const
{
    return std::any_of(steps_.begin(), steps_.end(), [position](const Step &s) { return s.before == position; });
}

void BulkUndoSteps::clear()
{
    steps_.clear();
    position_ = 0;
}
