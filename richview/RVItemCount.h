#pragma once
// Counts a document's items (every text run, every embedded object, an empty paragraph, a table) by
// slices: a count of millions goes on between turns of the event loop instead of holding up the
// window. Any change of the document asks for a new count.

#include <QTextBlock>
#include <unordered_map>

class QTextDocument;
class QTextFrame;

class RVItemCount
{
public:
    explicit RVItemCount(const QTextDocument &doc);

    // Counts on for about `milliseconds` (all of it when negative); true when the count is whole.
    bool countFor(int milliseconds);
    int count() const { return count_; }

private:
    int blockItems(const QTextBlock &block);
    int frameItems(const QTextFrame &frame);

    const QTextDocument &doc_;
    QTextBlock next_;   // where counting goes on; tables are counted at once, with their frame
    bool done_ = false;
    int count_ = 0;
    std::unordered_map<int, bool> objectFormats_; // whether a character format is an object's
};
