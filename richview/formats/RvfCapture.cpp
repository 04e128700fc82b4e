#include "RvfCapture.h"

#include "RVCheckpoints.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>

RvfCapture::RvfCapture(const QTextDocument &doc, QObject *parent)
    : QObject(parent)
    , doc_(doc)
{
    // Qt tells of changes only to a document that has a layout (an editor's always has one).
    doc.documentLayout();
    connect(&doc, &QTextDocument::contentsChange, this, [this](int position, int, int) { forgetFrom(position); });
}

void RvfCapture::forgetFrom(int position)
{
    if (position >= next_)
        return; // not captured yet: it is read when the capture gets there
    // Positions before the edit have not moved, so the piece it touched still begins where it did.
    const auto touched = std::upper_bound(starts_.begin(), starts_.end(), position);
    const std::size_t keep = touched == starts_.begin() ? 0 : std::size_t(touched - starts_.begin()) - 1;
    next_ = keep < starts_.size() ? starts_[keep] : 0;
    blocks_.resize(keep);
    starts_.resize(keep);
    done_ = false;
}

void RvfCapture::captureNext()
{
    const QTextFrame *root = doc_.rootFrame();
    const QTextFrame *frame = doc_.frameAt(next_);
    if (frame == root || !frame) {
        const QTextBlock block = doc_.findBlock(next_);
        starts_.push_back(next_);
        appendParagraph(blocks_, paragraphOf(block));
        next_ = block.position() + block.length();
    } else {
        // A table (or another frame) inside the document: captured whole, nested tables with it.
        while (frame->parentFrame() != root)
            frame = frame->parentFrame();
        starts_.push_back(next_);
        if (const auto *table = qobject_cast<const QTextTable *>(frame))
            appendTable(blocks_, *table);
        next_ = frame->lastPosition() + 1;
    }
    done_ = next_ >= doc_.characterCount();
}

bool RvfCapture::advance(std::chrono::nanoseconds budget)
{
    QElapsedTimer clock;
    clock.start();
    while (!done_) {
        captureNext();
        if (std::chrono::nanoseconds(clock.nsecsElapsed()) >= budget)
            break;
    }
    return done_;
}

RvfContent RvfCapture::take()
{
    advance(std::chrono::nanoseconds::max());
    RvfContent content;
    content.blocks = std::move(blocks_);
    content.endCheckpoint = endCheckpoint(doc_);
    blocks_.clear();
    starts_.clear();
    next_ = 0;
    done_ = false;
    return content;
}
