#include "RVLiveSpelling.h"

#include "RVStyle.h"
#include "RVVisibleBlocks.h"
#include "SpellMarks.h"

#include <QElapsedTimer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <limits>

using rvspell::Range;

namespace {

// The window's thread looks in this often while there is work, and spends at most this long a
// turn handing texts over.
constexpr int kTurnMs = 10;
constexpr qint64 kHandOverNs = 3'000'000;
// Enough text handed over ahead for the spelling thread to stay busy between two turns.
constexpr qsizetype kCharsAhead = 64 * 1024;
// A paragraph longer than this is checked by pieces of about this length around its changes, not
// all again at every key.
constexpr int kLongParagraph = 8 * 1024;
constexpr int kPiece = 4 * 1024;

bool hasWord(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// The nearest position from `at` towards `limit` where no word goes on across (a word may run on
// for a while: the search stops after a bounded distance).
int wordEdge(const QTextDocument &doc, int at, int limit)
{
    constexpr int kLongestWord = 256;
    const int step = limit < at ? -1 : 1;
    for (int n = 0; at != limit && n < kLongestWord; ++n, at += step) {
        const QChar c = doc.characterAt(step < 0 ? at - 1 : at);
        if (!rvspell::isWordCharacter(c) && !rvspell::isJoiner(c))
            break;
    }
    return at;
}

QString textBetween(const QTextDocument &doc, int from, int to)
{
    QTextCursor c(const_cast<QTextDocument *>(&doc));
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    return c.selectedText();
}

} // namespace

RVLiveSpelling::RVLiveSpelling(QTextEdit &view)
    : view_(view)
    , doc_(*view.document())
{
    turns_.setInterval(kTurnMs);
    connect(&turns_, &QTimer::timeout, this, &RVLiveSpelling::turn);
    connect(&doc_, &QTextDocument::contentsChange, this, &RVLiveSpelling::onChange);
    blockCount_ = doc_.blockCount();
}

RVLiveSpelling::~RVLiveSpelling() = default;

void RVLiveSpelling::setCheck(Check check)
{
    worker_.reset();
    // The marks of another check are not this one's.
    if (started_)
        for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next())
            rvspell::clearMarks(b);
    check_ = std::move(check);
    restart();
}

void RVLiveSpelling::hold()
{
    restart();
    held_ = true;
}

void RVLiveSpelling::restart()
{
    if (worker_)
        worker_->cancel();
    waiting_.clear();
    inFlight_.clear();
    charsInFlight_ = 0;
    started_ = held_ = false;
    turns_.stop();
    blockCount_ = doc_.blockCount();
}

void RVLiveSpelling::recheckAll()
{
    if (!check_)
        return;
    started_ = true;
    waiting_.add({0, doc_.characterCount() - 1});
    turns_.start();
}

bool RVLiveSpelling::busy() const
{
    return !waiting_.empty() || !inFlight_.empty();
}

void RVLiveSpelling::onChange(int position, int removed, int added)
{
    if (!check_ || held_)
        return;
    // The marks of a paragraph the change stays inside move with its text; a change across
    // paragraphs takes the marks of those it leaves, which are checked again.
    const QTextBlock first = doc_.findBlock(position);
    const QTextBlock last = doc_.findBlock(std::min(position + added, doc_.characterCount() - 1));
    if (doc_.blockCount() == blockCount_ && first == last) {
        rvspell::followChange(first, position - first.position(), removed, added);
    } else {
        for (QTextBlock b = first; b.isValid(); b = b.next()) {
            rvspell::clearMarks(b);
            if (b == last)
                break;
        }
    }
    blockCount_ = doc_.blockCount();
    if (!started_) {
        started_ = true;
        waiting_.add({0, doc_.characterCount() - 1});
    }
    // Text being checked that the change meets, or joins a word at either end of, is checked
    // again, all of it.
    for (InFlight &f : inFlight_) {
        if (position + removed < f.from) {
            f.from += added - removed;
            f.to += added - removed;
        } else if (position <= f.to && !f.stale) {
            f.stale = true;
            waiting_.add({f.from, f.to});
        }
    }
    waiting_.change({position, removed, added});
    if (!turns_.isActive())
        turns_.start();
}

void RVLiveSpelling::turn()
{
    takeResults();
    handOver();
    if (!busy()) {
        turns_.stop();
        emit finished();
    }
}

void RVLiveSpelling::takeResults()
{
    if (!worker_)
        return;
    const std::vector<rvspell::Result> results = worker_->takeResults();
    if (results.empty())
        return;
    const Range shown = shownRange();
    bool repaint = false;
    auto f = inFlight_.begin();
    for (const rvspell::Result &r : results) {
        // Results come in the order the texts were handed over.
        while (f != inFlight_.end() && f->id != r.id) {
            charsInFlight_ -= f->to - f->from;
            f = inFlight_.erase(f);
        }
        if (f == inFlight_.end())
            break;
        const InFlight done = *f;
        charsInFlight_ -= done.to - done.from;
        f = inFlight_.erase(f);
        if (done.stale)
            continue;
        QTextBlock block = doc_.findBlock(done.from);
        const int offset = done.from - block.position();
        std::vector<rvspell::WordSpan> words = r.misspelled;
        for (rvspell::WordSpan &w : words)
            w.start += offset;
        if (rvspell::setMarks(block, offset, done.to - block.position(), words))
            repaint = repaint || (done.from <= shown.end && done.to >= shown.start);
    }
    if (repaint)
        view_.viewport()->update();
}

void RVLiveSpelling::handOver()
{
    if (waiting_.empty() || charsInFlight_ >= kCharsAhead)
        return;
    if (!worker_) {
        worker_ = std::make_unique<rvspell::SpellWorker>([check = check_](const QString &word, int styleNo) {
            bool misspelled = false;
            check(word, styleNo, misspelled);
            return misspelled;
        });
    }
    // Nothing lies beyond the last paragraph's end.
    waiting_.remove(doc_.characterCount(), std::numeric_limits<int>::max());
    std::vector<rvspell::Job> jobs;
    QElapsedTimer clock;
    clock.start();
    rvspell::Job job;
    int from = 0, to = 0;
    while (charsInFlight_ < kCharsAhead && clock.nsecsElapsed() < kHandOverNs && nextJob(job, from, to)) {
        inFlight_.push_back({job.id, from, to, false});
        charsInFlight_ += to - from;
        jobs.push_back(std::move(job));
    }
    worker_->post(std::move(jobs));
}

bool RVLiveSpelling::nextJob(rvspell::Job &job, int &from, int &to)
{
    while (!waiting_.empty()) {
        const Range r = waiting_.ranges().front();
        const QTextBlock block = doc_.findBlock(r.start);
        const int start = block.position(), end = start + block.length() - 1;
        // A long paragraph is checked by pieces, from the word a change starts in to the word it
        // ends in; the rest of a range longer than a piece waits for the next turn.
        const bool piece = end - start > kLongParagraph;
        from = piece ? wordEdge(doc_, std::max(start, r.start), start) : start;
        to = piece ? wordEdge(doc_, std::min({end, r.end, from + kPiece}), end) : end;
        waiting_.remove(from, !piece || r.end <= to ? to + 1 : to);
        const QString text = piece ? textBetween(doc_, from, to) : block.text();
        if (!hasWord(text)) {
            rvspell::setMarks(block, from - start, to - start, {});
            continue;
        }
        job.id = nextId_++;
        job.text = text;
        job.styles.clear();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.position() + f.length() > from && f.position() < to)
                job.styles.push_back({std::max(0, f.position() - from), textStyleNo(f.charFormat())});
        }
        return true;
    }
    return false;
}

Range RVLiveSpelling::shownRange() const
{
    const QPoint scroll(view_.horizontalScrollBar()->value(), view_.verticalScrollBar()->value());
    Range shown{std::numeric_limits<int>::max(), -1};
    forEachVisibleBlock(doc_, QRectF(view_.viewport()->rect().translated(scroll)), [&](const QTextBlock &b, QPointF) {
        shown.start = std::min(shown.start, b.position());
        shown.end = std::max(shown.end, b.position() + b.length());
    });
    return shown;
}

std::optional<rvspell::WordSpan> RVLiveSpelling::misspelledAt(int position) const
{
    if (!check_)
        return std::nullopt;
    const QTextBlock block = doc_.findBlock(position);
    std::optional<rvspell::WordSpan> w = rvspell::markAt(block, position - block.position());
    if (w)
        w->start += block.position();
    return w;
}

void RVLiveSpelling::paint(QPainter &p, const QRect &area, QPoint scroll) const
{
    if (check_)
        rvspell::paintMarks(p, doc_, QRectF(area.translated(scroll)), scroll);
}
