#include "RvfCapture.h"

#include "RVCheckpoints.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>
#include <iterator>

namespace {
// An edit that touched more than this many characters is taken again by the slices, not at once:
// the edit itself stays as quick as it was.
constexpr int kRetakeAtOnce = 1 << 16;
} // namespace

RvfCapture::RvfCapture(const QTextDocument &doc, QObject *parent)
    : QObject(parent)
    , doc_(doc)
{
    // Qt tells of changes only to a document that has a layout (an editor's always has one).
    doc.documentLayout();
    connect(&doc, &QTextDocument::contentsChange, this, &RvfCapture::follow);
}

int RvfCapture::capture(int position, std::vector<int> &starts, std::vector<Piece> &pieces) const
{
    starts.push_back(position);
    const QTextFrame *root = doc_.rootFrame();
    const QTextFrame *frame = doc_.frameAt(position);
    if (frame == root || !frame) {
        const QTextBlock block = doc_.findBlock(position);
        pieces.push_back({{paragraphOf(block), {}}, listIdOf(block)});
        return block.position() + block.length();
    }
    // A table (or another frame) inside the document is one piece, nested tables and all.
    while (frame->parentFrame() != root)
        frame = frame->parentFrame();
    const auto *table = qobject_cast<const QTextTable *>(frame);
    pieces.push_back({{{}, table ? tableOf(*table) : nullptr}});
    return frame->lastPosition() + 1;
}

void RvfCapture::follow(int position, int removed, int added)
{
    if (position >= next_)
        return; // not captured yet: it is read when the capture gets there
    // The pieces from the one holding the first changed position to the one holding the end of the
    // old text; positions before the change have not moved.
    const auto index = [this](int p) {
        return std::size_t(std::upper_bound(starts_.begin(), starts_.end(), p) - starts_.begin());
    };
    const std::size_t first = index(position) - 1, after = index(position + removed);
    const int shift = added - removed;
    const int end = (after == starts_.size() ? next_ : starts_[after]) + shift;
    if (position + removed < next_ && end - starts_[first] <= kRetakeAtOnce) {
        std::vector<int> starts;
        std::vector<Piece> pieces;
        int p = starts_[first];
        while (p < end)
            p = capture(p, starts, pieces);
        if (p == end) {
            for (std::size_t i = after; i < starts_.size(); ++i)
                starts_[i] += shift;
            next_ += shift;
            if (pieces.size() == after - first) { // typing: the same pieces, changed
                std::move(pieces.begin(), pieces.end(), pieces_.begin() + std::ptrdiff_t(first));
                std::copy(starts.begin(), starts.end(), starts_.begin() + std::ptrdiff_t(first));
                return;
            }
            const auto at = [first](auto &v) { return v.begin() + std::ptrdiff_t(first); };
            const std::ptrdiff_t gone = std::ptrdiff_t(after - first);
            pieces_.insert(pieces_.erase(at(pieces_), at(pieces_) + gone), std::make_move_iterator(pieces.begin()),
                           std::make_move_iterator(pieces.end()));
            starts_.insert(starts_.erase(at(starts_), at(starts_) + gone), starts.begin(), starts.end());
            return;
        }
    }
    // The change reaches past the point captured, or moved the pieces' bounds: go on from its start.
    next_ = starts_[first];
    starts_.resize(first);
    pieces_.resize(first);
}

bool RvfCapture::advance(std::chrono::nanoseconds budget)
{
    QElapsedTimer clock;
    clock.start();
    if (pieces_.empty()) {
        // Growing the lists as they fill would now and then move a large document's worth of
        // pieces in one slice. Cells' paragraphs are counted too: some room to spare.
        const std::size_t blocks = std::size_t(doc_.blockCount());
        starts_.reserve(blocks + blocks / 8);
        pieces_.reserve(blocks + blocks / 8);
    }
    while (!done()) {
        next_ = capture(next_, starts_, pieces_);
        if (std::chrono::nanoseconds(clock.nsecsElapsed()) >= budget)
            break;
    }
    return done();
}

RvfCapture::Taken RvfCapture::take()
{
    advance(std::chrono::nanoseconds::max());
    Taken taken{std::move(pieces_), endCheckpoint(doc_)};
    // The capture starts again from the top.
    starts_ = {};
    pieces_ = {};
    next_ = 0;
    return taken;
}

RvfContent RvfCapture::Taken::content() &&
{
    RvfContent content;
    RvfListSequence lists;
    for (Piece &piece : pieces) {
        if (piece.block.table) {
            content.blocks.push_back(std::move(piece.block));
        } else if (!piece.block.paragraph.items.empty()) {
            followList(piece.block.paragraph, piece.listId, lists);
            appendParagraph(content.blocks, std::move(piece.block.paragraph));
        }
    }
    content.endCheckpoint = std::move(endCheckpoint);
    pieces.clear();
    return content;
}
