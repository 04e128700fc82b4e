#pragma once
// Which of the editor's undo steps are bulk changes, so that undoing and redoing them holds back
// the layout as making them did. Qt counts its undo position in commands, and a step made in one
// edit block spans as many positions as it made commands, so a step is known by the positions
// before and after it. An undo or redo that bypasses the editor can leave this record behind; the
// worst that follows is a step undone without holding back the layout, or a small one with it.

#include <vector>

class BulkUndoSteps
{
public:
    // A bulk change took the undo position from `before` to `after`.
    void add(int before, int after);
    // A new undo step ended at `position`: the steps that could have been redone are gone.
    void stepAdded(int position);
    // Undo or redo left the undo position at `position`.
    void moved(int position);
    // Whether the step that undo (redo) would take from `position` is a bulk change.
    bool undoesBulk(int position) const;
    bool redoesBulk(int position) const;
    // The undo history was dropped.
    void clear();

private:
    struct Step {
        int before, after;
    };
    std::vector<Step> steps_; // first to last
    int position_ = 0;        // as last seen
};
