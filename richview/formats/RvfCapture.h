#pragma once
// Takes a document's content a piece at a time, so that a copy of a large document is made in short
// slices between the user's key presses instead of in one long pause. The capture follows the
// document: an edit before the point it has reached takes it back to the paragraph or table the
// edit touched, so what it finally holds is the document as it is then, exactly as contentOf
// would give it.

#include "RvfContent.h"

#include <QObject>
#include <chrono>
#include <vector>

class RvfCapture : public QObject
{
    Q_OBJECT
public:
    explicit RvfCapture(const QTextDocument &doc, QObject *parent = nullptr);

    // Captures paragraphs and tables for about `budget` (at least one of them); true once the
    // whole document is captured.
    bool advance(std::chrono::nanoseconds budget);
    bool done() const { return done_; }
    // The content captured (what is left is captured now); the capture starts again from the top
    // afterwards.
    RvfContent take();

private:
    void forgetFrom(int position);
    void captureNext();

    const QTextDocument &doc_;
    std::vector<RvfBlock> blocks_;
    std::vector<int> starts_; // where each captured top-level paragraph or table begins
    int next_ = 0;            // where the capture goes on
    bool done_ = false;
};
