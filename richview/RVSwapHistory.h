#pragma once
// Whole-document changes made by building the changed document aside and showing it in place of the
// one before (see TRichViewEdit::replaceSelectionInPlace). The documents so put aside are kept here:
// undo past the first step of the document shown brings back the one it was made from, and redo
// past the last step of that one brings the changed one back. Each document keeps its own undo
// history, so the steps in and between them form one line.

#include "BulkUndoSteps.h"

#include <memory>
#include <vector>

class RVDisposal;
class RVDocument;

class RVSwapHistory
{
public:
    // A document put aside, with what the editor knew of it while it was shown.
    struct Entry {
        std::unique_ptr<RVDocument> document;
        int anchor = 0, position = 0; // the caret
        int shownFrom = 0;            // the position at the top of the view
        BulkUndoSteps bulkSteps;
    };

    explicit RVSwapHistory(RVDisposal &disposal);
    ~RVSwapHistory();
    RVSwapHistory(const RVSwapHistory &) = delete;
    RVSwapHistory &operator=(const RVSwapHistory &) = delete;

    // `before` was changed into the document shown now: what could be redone is gone.
    void changed(Entry before);
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // The document undo (redo) brings back, to be shown in place of the one shown…
    Entry takeUndo();
    Entry takeRedo();
    // … which is kept for redo (undo).
    void undone(Entry shownBefore);
    void redone(Entry shownBefore);
    // A new step in the document shown: the documents redo would bring back go.
    void dropRedo();
    // The document shown was saved: every document put aside differs from the file.
    void markModified();
    void clear();

private:
    void letGo(std::vector<Entry> &entries);

    RVDisposal &disposal_;
    std::vector<Entry> undo_, redo_; // the last is the nearest
};
