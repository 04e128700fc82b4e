#pragma once
// Spelling checked while the user writes. Once the document has been changed, its paragraphs are
// checked on the spelling thread, and after that the paragraphs each change touches; the misspelled
// words are marked on their paragraphs (SpellMarks) and drawn over the text. The window's thread
// only hands texts over and takes marks back, a few milliseconds a turn, so typing never waits.

#include "SpellRanges.h"
#include "SpellWorker.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class QPainter;
class QTextDocument;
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
    struct InFlight {
        unsigned long long id;
        int from, to; // where the checked text stands now
        bool stale;   // changed since it was handed over: its result is dropped
    };

    void onChange(int position, int removed, int added);
    void turn();
    void takeResults();
    void handOver();
    // The text of a paragraph (or a part of a long one) to check next, from the first range waiting,
    // and where it stands: from `from` up to `to`.
    bool nextJob(rvspell::Job &job, int &from, int &to);
    // The document positions the view shows.
    rvspell::Range shownRange() const;

    QTextEdit &view_;
    QTextDocument &doc_;
    Check check_;
    std::unique_ptr<rvspell::SpellWorker> worker_;
    rvspell::SpellRanges waiting_;
    std::vector<InFlight> inFlight_;
    qsizetype charsInFlight_ = 0;
    unsigned long long nextId_ = 1;
    bool started_ = false;
    bool held_ = false;
    int blockCount_ = 0;
    QTimer turns_;
};
