#pragma once
// A document of text alone — paragraphs and runs of characters, without tables, lists or objects —
// told by its formats and where they change, so that a copy holding other characters (as many, at
// the same positions) is built on another thread. The walk over the document's paragraphs is made
// on the document's own thread, a slice at a time, while the copy is built from what it found so
// far: for millions of paragraphs both take a while, and the window answers between the slices.

#include "RVProgress.h"

#include <QList>
#include <QString>
#include <QTextBlock>
#include <QTextFormat>
#include <condition_variable>
#include <mutex>
#include <vector>

class QTextDocument;

class RVTextPlan
{
public:
    // On the document's thread; nothing is walked yet.
    explicit RVTextPlan(const QTextDocument &doc);
    RVTextPlan(const RVTextPlan &) = delete;
    RVTextPlan &operator=(const RVTextPlan &) = delete;

    // On the document's thread, which must not change the document until the walk is over: walks
    // the next paragraphs (a few milliseconds' work). False once all are walked, or once the
    // document turns out to hold more than text.
    bool walkOn();
    bool holdsMoreThanText() const;

    // On any thread: fills the empty `target` with `text` (the characters of the planned document,
    // changed in place: index = position, as rvtext::rawText gives them, without the closing
    // paragraph break) in the planned formats, waiting for the walk where it has not come yet.
    // False on Cancel, for a text of another length or a document that holds more than text, with
    // `target` part-filled.
    bool build(QTextDocument &target, const QString &text, RVProgress *progress = nullptr) const;

private:
    // Characters [from, to) in one character format. A run that starts a paragraph tells the
    // paragraph's formats; the paragraph breaks inside a run start paragraphs in the same paragraph
    // format whose mark has the run's character format.
    struct Run {
        int from, to;
        int charFormat;
        int blockFormat = -1, blockCharFormat = -1; // for a run that starts a paragraph
    };

    // Hands over the runs found so far.
    void publish();
    // The document holds more than text: the build stops waiting. False, for the walk to end.
    bool refuse();
    // Whether the formats of these indices are objects, lists or unknown.
    bool isObject(int charFormat);
    bool isListed(int blockFormat);

    QList<QTextFormat> formats_; // of the planned document, by index; read on both threads
    int length_ = 0;             // characters, the closing paragraph break left out
    bool framed_ = false;        // tables or other frames: more than text from the start

    // The walk, on the document's thread.
    QTextBlock block_;
    int blockStart_ = 0, previousBlockFormat_ = -1;
    std::vector<Run> found_; // not handed over yet
    std::vector<signed char> objectFormats_, listFormats_; // by index: -1 unknown, 0 no, 1 yes

    // What the walk hands over to the build.
    mutable std::mutex handOver_;
    mutable std::condition_variable handedOver_;
    std::vector<Run> runs_;
    bool walked_ = false, refused_ = false;
};
