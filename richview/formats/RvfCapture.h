#pragma once
// Takes a document's content a piece at a time, so that a copy of a large document is made in short
// slices between the user's key presses instead of in one long pause. The capture follows the
// document's edits: a paragraph or table an edit touches is taken again, the pieces after it move
// with the edit, so typing anywhere costs the capture one paragraph, and what it finally holds is
// the document as it is then, exactly as contentOf gives it.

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
    bool done() const { return next_ >= doc_.characterCount(); }
    // The content (what is left is captured now); the capture starts again from the top afterwards.
    RvfContent take();

private:
    // A top-level paragraph or table and where it begins in the document. A frame of another kind
    // takes room in the document but is no content of ours.
    struct Piece {
        int start;
        RvfBlock block;
        bool content = true;
    };

    void follow(int position, int removed, int added);
    // Captures the piece at `position`; the position after it.
    int capture(int position, std::vector<Piece> &into) const;

    const QTextDocument &doc_;
    std::vector<Piece> pieces_;
    int next_ = 0; // where the capture goes on
};
