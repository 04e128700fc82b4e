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
// And at most this long putting marks in.
constexpr qint64 kTakeNs = 3'000'000;
// Enough text handed over ahead for the spelling thread to stay busy between two turns.
constexpr qsizetype kCharsAhead = 64 * 1024;
// A paragraph longer than this is checked by pieces of about this length around its changes, not
// all again at every key.
constexpr int kLongParagraph = 8 * 1024;
constexpr int kPiece = 4 * 1024;
// Short paragraphs are handed over together, about this many characters at a time.
constexpr qsizetype kBatch = 4 * 1024;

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
    , doc_(view.document())
{
    turns_.setInterval(kTurnMs);
    connect(&turns_, &QTimer::timeout, this, &RVLiveSpelling::turn);
    watch();
}

void RVLiveSpelling::watch()
{
    doc_ = view_.document();
    connect(doc_, &QTextDocument::contentsChange, this, &RVLiveSpelling::onChange);
    restart();
}

RVLiveSpelling::~RVLiveSpelling() = default;

void RVLiveSpelling::setCheck(Check check)
{
    worker_.reset();
    // The marks of another check are not this one's.
    if (started_)
        for (QTextBlock b = doc_->begin(); b.isValid(); b = b.next())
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
    results_.clear();
    charsInFlight_ = 0;
    started_ = held_ = false;
    turns_.stop();
    blockCount_ = doc_->blockCount();
}

void RVLiveSpelling::recheckAll()
{
    if (!check_)
        return;
    started_ = true;
    waiting_.add({0, doc_->characterCount() - 1});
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
    const QTextBlock first = doc_->findBlock(position);
    const QTextBlock last = doc_->findBlock(std::min(position + added, doc_->characterCount() - 1));
    if (doc_->blockCount() == blockCount_ && first == last) {
        rvspell::followChange(first, position - first.position(), removed, added);
    } else {
        for (QTextBlock b = first; b.isValid(); b = b.next()) {
            rvspell::clearMarks(b);
            if (b == last)
                break;
        }
    }
    blockCount_ = doc_->blockCount();
    if (!started_) {
        started_ = true;
        waiting_.add({0, doc_->characterCount() - 1});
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
    for (rvspell::Result &r : worker_->takeResults())
        results_.push_back(std::move(r));
    if (results_.empty())
        return;
    const Range shown = shownRange();
    bool repaint = false;
    QElapsedTimer clock;
    clock.start();
    // A few milliseconds a turn; what is left waits for the next one.
    while (!results_.empty() && clock.nsecsElapsed() < kTakeNs) {
        const rvspell::Result r = std::move(results_.front());
        results_.pop_front();
        // Results come in the order the texts were handed over.
        while (!inFlight_.empty() && inFlight_.front().id != r.id) {
            charsInFlight_ -= inFlight_.front().to - inFlight_.front().from;
            inFlight_.pop_front();
        }
        if (inFlight_.empty())
            break;
        const InFlight done = std::move(inFlight_.front());
        inFlight_.pop_front();
        charsInFlight_ -= done.to - done.from;
        if (!done.stale && applyResult(done, r.misspelled, shown))
            repaint = true;
    }
    if (repaint)
        view_.viewport()->update();
}

bool RVLiveSpelling::applyResult(const InFlight &done, const std::vector<rvspell::WordSpan> &misspelled,
                                 const Range &shown)
{
    bool repaint = false;
    auto word = misspelled.begin();
    QTextBlock block;
    for (const Piece &p : done.pieces) {
        const int at = done.from + p.start;
        // The pieces are mostly paragraphs one after the other.
        const QTextBlock next = block.isValid() ? block.next() : QTextBlock();
        block = next.isValid() && next.position() <= at && at < next.position() + next.length() ? next : doc_->findBlock(at);
        const int inBlock = at - block.position();
        std::vector<rvspell::WordSpan> marks;
        for (; word != misspelled.end() && word->start < p.offset + p.length; ++word)
            if (word->start >= p.offset)
                marks.push_back({word->start - p.offset + inBlock, word->length});
        if (rvspell::setMarks(block, inBlock, inBlock + p.length, marks))
            repaint = repaint || (at <= shown.end && at + p.length >= shown.start);
    }
    return repaint;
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
    waiting_.remove(doc_->characterCount(), std::numeric_limits<int>::max());
    // A document emptied starts its formats again: the styles are known for one turn only.
    formatStyles_.clear();
    std::vector<rvspell::Job> jobs;
    QElapsedTimer clock;
    clock.start();
    rvspell::Job job;
    InFlight flight;
    while (charsInFlight_ < kCharsAhead && clock.nsecsElapsed() < kHandOverNs && nextJob(job, flight)) {
        charsInFlight_ += flight.to - flight.from;
        inFlight_.push_back(std::move(flight));
        jobs.push_back(std::move(job));
    }
    worker_->post(std::move(jobs));
}

bool RVLiveSpelling::nextJob(rvspell::Job &job, InFlight &flight)
{
    while (!waiting_.empty()) {
        const Range r = waiting_.ranges().front();
        QTextBlock block = doc_->findBlock(r.start);
        job = {nextId_, {}, {}};
        flight = {nextId_, block.position(), block.position(), false, {}};
        const int start = block.position(), end = start + block.length() - 1;
        if (end - start > kLongParagraph) {
            // A long paragraph is checked by pieces, from the word a change starts in to the word
            // it ends in; the rest of a range longer than a piece waits for the next turn.
            flight.from = wordEdge(*doc_, std::max(start, r.start), start);
            flight.to = wordEdge(*doc_, std::min({end, r.end, flight.from + kPiece}), end);
            addPiece(block, flight.from, flight.to, job, flight);
            waiting_.remove(flight.from, r.end <= flight.to ? flight.to + 1 : flight.to);
        } else {
            // Short paragraphs go together, whole, with their breaks.
            for (; block.isValid() && block.position() <= r.end && block.length() - 1 <= kLongParagraph
                   && job.text.size() < kBatch;
                 block = block.next()) {
                addPiece(block, block.position(), block.position() + block.length() - 1, job, flight);
                job.text += QChar::ParagraphSeparator;
                flight.to = block.position() + block.length();
            }
            waiting_.remove(flight.from, flight.to);
        }
        if (!hasWord(job.text)) { // nothing to check: what was marked there is gone
            if (applyResult(flight, {}, shownRange()))
                view_.viewport()->update();
            continue;
        }
        ++nextId_;
        return true;
    }
    return false;
}

void RVLiveSpelling::addPiece(const QTextBlock &block, int from, int to, rvspell::Job &job, InFlight &flight)
{
    const int offset = int(job.text.size());
    flight.pieces.push_back({from - flight.from, offset, to - from});
    const bool whole = from == block.position() && to == block.position() + block.length() - 1;
    job.text += whole ? block.text() : textBetween(*doc_, from, to);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (f.position() + f.length() > from && f.position() < to)
            job.styles.push_back({offset + std::max(0, f.position() - from), styleOf(f)});
    }
}

int RVLiveSpelling::styleOf(const QTextFragment &fragment)
{
    const auto known = formatStyles_.constFind(fragment.charFormatIndex());
    if (known != formatStyles_.cend())
        return *known;
    return *formatStyles_.insert(fragment.charFormatIndex(), textStyleNo(fragment.charFormat()));
}

Range RVLiveSpelling::shownRange() const
{
    const QPoint scroll(view_.horizontalScrollBar()->value(), view_.verticalScrollBar()->value());
    Range shown{std::numeric_limits<int>::max(), -1};
    forEachVisibleBlock(*doc_, QRectF(view_.viewport()->rect().translated(scroll)), [&](const QTextBlock &b, QPointF) {
        shown.start = std::min(shown.start, b.position());
        shown.end = std::max(shown.end, b.position() + b.length());
    });
    return shown;
}

std::optional<rvspell::WordSpan> RVLiveSpelling::misspelledAt(int position) const
{
    if (!check_)
        return std::nullopt;
    const QTextBlock block = doc_->findBlock(position);
    std::optional<rvspell::WordSpan> w = rvspell::markAt(block, position - block.position());
    if (w)
        w->start += block.position();
    return w;
}

void RVLiveSpelling::paint(QPainter &p, const QRect &area, QPoint scroll) const
{
    if (check_)
        rvspell::paintMarks(p, *doc_, QRectF(area.translated(scroll)), scroll);
}
