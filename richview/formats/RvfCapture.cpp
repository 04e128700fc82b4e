#include "RvfCapture.h"

#include "RVCheckpoints.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>
#include <iterator>

RvfCapture::RvfCapture(const QTextDocument &doc, QObject *parent)
    : QObject(parent)
    , doc_(doc)
{
    // Qt tells of changes only to a document that has a layout (an editor's always has one).
    doc.documentLayout();
    connect(&doc, &QTextDocument::contentsChange, this, &RvfCapture::follow);
}

int RvfCapture::capture(int position, std::vector<Piece> &into) const
{
    const QTextFrame *root = doc_.rootFrame();
    const QTextFrame *frame = doc_.frameAt(position);
    if (frame == root || !frame) {
        const QTextBlock block = doc_.findBlock(position);
        into.push_back({position, {paragraphOf(block), {}}});
        return block.position() + block.length();
    }
    // A table (or another frame) inside the document is one piece, nested tables and all.
    while (frame->parentFrame() != root)
        frame = frame->parentFrame();
    const auto *table = qobject_cast<const QTextTable *>(frame);
    into.push_back({position, {{}, table ? tableOf(*table) : nullptr}, table != nullptr});
    return frame->lastPosition() + 1;
}

void RvfCapture::follow(int position, int removed, int added)
{
    if (position >= next_)
        return; // not captured yet: it is read when the capture gets there
    const auto startsAfter = [this](int p) {
        return std::upper_bound(pieces_.begin(), pieces_.end(), p, [](int v, const Piece &x) { return v < x.start; });
    };
    // The pieces from the one holding the first changed position to the one holding the end of the
    // old text; positions before the change have not moved.
    const auto first = std::prev(startsAfter(position));
    const int oldEnd = position + removed;
    const auto after = startsAfter(oldEnd);
    const int shift = added - removed;
    if (oldEnd < next_) {
        const int end = (after == pieces_.end() ? next_ : after->start) + shift;
        std::vector<Piece> again;
        int p = first->start;
        while (p < end)
            p = capture(p, again);
        if (p == end) {
            for (auto it = after; it != pieces_.end(); ++it)
                it->start += shift;
            next_ += shift;
            const auto at = pieces_.erase(first, after);
            pieces_.insert(at, std::make_move_iterator(again.begin()), std::make_move_iterator(again.end()));
            return;
        }
    }
    // The change reaches past the point captured, or moved the pieces' bounds: go on from its start.
    next_ = first->start;
    pieces_.erase(first, pieces_.end());
}

bool RvfCapture::advance(std::chrono::nanoseconds budget)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        next_ = capture(next_, pieces_);
        if (std::chrono::nanoseconds(clock.nsecsElapsed()) >= budget)
            break;
    }
    return done();
}

RvfContent RvfCapture::take()
{
    advance(std::chrono::nanoseconds::max());
    RvfContent content;
    for (Piece &piece : pieces_) {
        if (!piece.content)
            continue;
        if (piece.block.table)
            content.blocks.push_back(std::move(piece.block));
        else
            appendParagraph(content.blocks, std::move(piece.block.paragraph));
    }
    content.endCheckpoint = endCheckpoint(doc_);
    pieces_.clear();
    next_ = 0;
    return content;
}
