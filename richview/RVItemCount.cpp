#include "RVItemCount.h"

#include <QElapsedTimer>
#include <QTextDocument>
#include <QTextFrame>

RVItemCount::RVItemCount(const QTextDocument &doc)
    : doc_(doc)
    , next_(doc.begin())
{
}

int RVItemCount::blockItems(const QTextBlock &block)
{
    int items = 0;
    for (auto f = block.begin(); !f.atEnd(); ++f) {
        // Qt joins neighbouring objects of one format into one fragment; each is an item. A million
        // fragments share a few formats, so each is asked once.
        const QTextFragment fragment = f.fragment();
        const auto [it, added] = objectFormats_.try_emplace(fragment.charFormatIndex());
        if (added)
            it->second = fragment.charFormat().objectType() != QTextFormat::NoObject;
        items += it->second ? fragment.length() : 1;
    }
    return items == 0 ? 1 : items;
}

int RVItemCount::frameItems(const QTextFrame &frame)
{
    int count = 0;
    for (auto it = frame.begin(); !it.atEnd(); ++it)
        count += it.currentFrame() ? 1 : blockItems(it.currentBlock()); // a nested table is one item
    return count;
}

bool RVItemCount::countFor(int milliseconds)
{
    if (done_)
        return true;
    QTextFrame *root = doc_.rootFrame();
    if (!root->childFrames().isEmpty()) { // with tables, at once: their blocks are not the root's
        count_ = frameItems(*root);
        return done_ = true;
    }
    // Block by block: much quicker than Qt's frame iterator, which looks each block up again.
    QElapsedTimer clock;
    clock.start();
    for (int n = 0; next_.isValid(); next_ = next_.next(), ++n) {
        if (milliseconds >= 0 && n % 1024 == 1023 && clock.elapsed() >= milliseconds)
            return false;
        count_ += blockItems(next_);
    }
    return done_ = true;
}
