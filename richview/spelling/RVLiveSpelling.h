#pragma once
// Spelling checked while the user writes. Once the document has been changed, its paragraphs are
// checked on the spelling thread, and after that the paragraphs each change touches; the misspelled
// words are marked on their paragraphs (SpellMarks) and drawn over the text. The window's thread
// only hands texts over and takes marks back, a few milliseconds a turn, so typing never waits.

#include "SpellRanges.h"
#include "SpellWorker.h"

#include <QHash>
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QPainter;
class QTextBlock;
class QTextDocument;
class QTextFragment;
class QTextEdit;

class RVLiveSpelling : public QObject
{
    Q_OBJECT
public:
    // The word check: sets Misspelled for the word, written in text style StyleNo. It is called on
    // the spelling thread.
    using Check = std::function<void(const QString &AWord, int StyleNo, bool &Misspelled)>;

    // Checks the document `view` shows and repaints `view` where marks change.
    explicit RVLiveSpelling(QTextEdit &view);
    ~RVLiveSpelling() override;

    // No check (the default) means no checking and no marks. Setting one waits for the word being
    // checked with the one before and starts over: the document is checked once it is changed.
    void setCheck(Check check);
    bool active() const { return bool(check_); }
    // The view shows another document: its changes are followed from now on, and nothing of it is
    // checked until it is changed.
    void watch();
    // The document is being replaced: its changes are not followed until restart().
    void hold();
    // The document was replaced: nothing of it is checked until it is changed.
    void restart();
    // Checks the whole document again (the check's answers changed: a word was added to the
    // dictionary); the marks stay until their paragraphs have been checked.
    void recheckAll();
    // True while paragraphs wait to be checked or are being checked.
    bool busy() const;

    // The marked word the caret at `position` stands in (or at the end of): where it starts in the
    // document, and its length.
    std::optional<rvspell::WordSpan> misspelledAt(int position) const;

    // Draws the marks of the paragraphs shown in `area` (viewport coordinates); `scroll` is the
    // document point at the viewport's top left.
    void paint(QPainter &p, const QRect &area, QPoint scroll) const;

signals:
    // Everything that waited has been checked.
    void finished();

private:
    // A paragraph, or the part of a long one, that a text handed over holds.
    struct Piece {
        int start;  // where it stands in the document, from the text's `from`
        int offset; // where it stands in the text
        int length;
    };
    // Text handed over to the spelling thread: paragraphs in document order, or a part of a long one.
    struct InFlight {
        unsigned long long id = 0;
        int from = 0, to = 0; // where the checked text stands now
        bool stale = false;   // changed since it was handed over: its result is dropped
        std::vector<Piece> pieces;
    };

    void onChange(int position, int removed, int added);
    void turn();
    void takeResults();
    void handOver();
    // The text to check next, from the first range waiting: the paragraphs that follow there (up to
    // a few thousand characters), or a part of a long paragraph; and where it stands.
    bool nextJob(rvspell::Job &job, InFlight &flight);
    void addPiece(const QTextBlock &block, int from, int to, rvspell::Job &job, InFlight &flight);
    // Puts the marks found into the paragraphs checked; true when that changed marks in `shown`.
    bool applyResult(const InFlight &done, const std::vector<rvspell::WordSpan> &misspelled, const rvspell::Range &shown);
    int styleOf(const QTextFragment &fragment);
    // The document positions the view shows.
    rvspell::Range shownRange() const;

    QTextEdit &view_;
    QTextDocument *doc_;
    Check check_;
    std::unique_ptr<rvspell::SpellWorker> worker_;
    rvspell::SpellRanges waiting_;
    std::deque<InFlight> inFlight_;
    std::deque<rvspell::Result> results_; // taken from the spelling thread, not yet put in
    qsizetype charsInFlight_ = 0;
    unsigned long long nextId_ = 1;
    bool started_ = false;
    bool held_ = false;
    int blockCount_ = 0;
    QTimer turns_;
    // The text style of each character format met in a turn, by the format's index.
    QHash<int, int> formatStyles_;
};
