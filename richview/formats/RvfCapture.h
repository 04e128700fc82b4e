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

    // A top-level paragraph (with the list it is shown in, see listIdOf) or table. A frame that is
    // not a table takes a piece of its own with neither items nor a table: it is no content of ours.
    struct Piece {
        RvfBlock block;
        int listId = 0;
    };

    // What was captured, in document order.
    struct Taken {
        std::vector<Piece> pieces;
        std::optional<RVCheckpoint> endCheckpoint;
        // The content they make; work in proportion to the document, so it may be done on any thread.
        RvfContent content() &&;
    };

    // Captures paragraphs and tables for about `budget` (at least one of them); true once the
    // whole document is captured.
    bool advance(std::chrono::nanoseconds budget);
    bool done() const { return next_ >= doc_.characterCount(); }
    // What was captured (what is left is captured now), handed over without copying; the capture
    // starts again from the top afterwards.
    Taken take();

private:
    void follow(int position, int removed, int added);
    // Captures the piece at `position` into the given lists; the position after it.
    int capture(int position, std::vector<int> &starts, std::vector<Piece> &pieces) const;

    const QTextDocument &doc_;
    // Where each piece begins in the document, apart from the pieces so that moving them along
    // with an edit runs over a small array.
    std::vector<int> starts_;
    std::vector<Piece> pieces_;
    int next_ = 0; // where the capture goes on
};
