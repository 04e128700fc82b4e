/*
 * Keeps the documents put aside by whole-document changes on two stacks, nearest last. Undo or
 * redo takes an entry from one stack, and the editor hands back the document it replaced through
 * undone or redone, which pushes it onto the other.
 */
#include "RVSwapHistory.h"

#include "RVDisposal.h"
#include "RVDocument.h"

RVSwapHistory::RVSwapHistory(RVDisposal &disposal)
    : disposal_(disposal)
{
}

RVSwapHistory::~RVSwapHistory() = default;

void RVSwapHistory::changed(Entry before)
{
    // A new change cuts off everything redo could reach, so those documents go first.
    dropRedo();
    undo_.push_back(std::move(before));
}

RVSwapHistory::Entry RVSwapHistory::takeUndo()
{
    Entry e = std::move(undo_.back());
    undo_.pop_back();
    return e;
}

RVSwapHistory::Entry RVSwapHistory::takeRedo()
{
    Entry e = std::move(redo_.back());
    redo_.pop_back();
    return e;
}

void RVSwapHistory::undone(Entry shownBefore)
{
    redo_.push_back(std::move(shownBefore));
}

void RVSwapHistory::redone(Entry shownBefore)
{
    undo_.push_back(std::move(shownBefore));
}

void RVSwapHistory::dropRedo()
{
    letGo(redo_);
}

void RVSwapHistory::markModified()
{
    for (const std::vector<Entry> *side : {&undo_, &redo_})
        for (const Entry &e : *side)
            e.document->textDocument()->setModified(true);
}

void RVSwapHistory::clear()
{
    letGo(undo_);
    letGo(redo_);
}

void RVSwapHistory::letGo(std::vector<Entry> &entries)
{
    // Large documents, each freed on a thread of its own so the window answers meanwhile.
    for (Entry &e : entries)
        disposal_.dispose(std::move(e.document));
    // After the loop the entries hold only null documents.
    entries.clear();
}
