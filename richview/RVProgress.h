#pragma once
// Long work (reading a large file, a command on a whole large document) tells how far it has come
// between its slices, and learns whether it should go on: whoever watches may show a progress bar,
// let the window repaint and offer Cancel.

#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>

class RVProgress
{
public:
    virtual ~RVProgress() = default;
    // `done` of `total` units of work. False asks the work to stop where it is.
    virtual bool advance(qint64 done, qint64 total) = 0;
};

// Work without a watcher always goes on.
inline bool keepGoing(RVProgress *progress, qint64 done, qint64 total)
{
    return !progress || progress->advance(done, total);
}

// One step of work done in several: its progress fills the part [from, to) of the whole's
// thousandths, so the bar moves forward once from start to end.
class RVProgressStep : public RVProgress
{
public:
    RVProgressStep(RVProgress *whole, int from, int to) : whole_(whole), from_(from), to_(to) {}
    bool advance(qint64 done, qint64 total) override
    {
        const qint64 within = total > 0 ? (to_ - from_) * qBound<qint64>(0, done, total) / total : 0;
        return keepGoing(whole_, from_ + within, 1000);
    }
    // Null when there is no whole to report to, so work below skips its reports altogether.
    RVProgress *get() { return whole_ ? this : nullptr; }

private:
    RVProgress *whole_;
    int from_, to_;
};

// Long work on another thread reports here; the thread that watches passes the reports on, and
// brings back whether the work should stop.
class RVProgressRelay : public RVProgress
{
public:
    bool advance(qint64 done, qint64 total) override
    {
        done_ = done;
        total_ = total;
        return !stop_;
    }
    // On the watching thread: tells `watcher` the last report; false once it asked to stop.
    bool passOn(RVProgress &watcher)
    {
        if (!watcher.advance(done_, total_))
            stop_ = true;
        return !stop_;
    }
    bool stopped() const { return stop_; }

private:
    std::atomic<qint64> done_ = 0, total_ = 0;
    std::atomic<bool> stop_ = false;
};

// Runs `work` (which must not touch the caller's objects meanwhile) on a thread of its own while
// `progress` is told, so a window answers; at once without a progress. The work gets a progress of
// its own (null without one) whose reports reach `progress`, and whose Cancel reaches the work.
// `alongside` (optional) is work of the calling thread that the work aside may wait for: it is
// called here meanwhile, a short slice a call, until it returns false; without a progress it runs
// to its end before the work.
template <class Work>
auto runAsideWatched(Work work, RVProgress *progress, const std::function<bool()> &alongside = {})
{
    bool more = bool(alongside);
    if (!progress) {
        while (more)
            more = alongside();
        return work(static_cast<RVProgress *>(nullptr));
    }
    RVProgressRelay relay;
    auto done = std::async(std::launch::async, [&] { return work(static_cast<RVProgress *>(&relay)); });
    while (done.wait_for(std::chrono::milliseconds(more ? 0 : 10)) != std::future_status::ready) {
        if (more)
            more = alongside();
        relay.passOn(*progress);
    }
    return done.get();
}

// The same for work that tells nothing: `progress` is told without a share done. The work cannot
// stop half-way: a Cancel meanwhile is for the caller to see afterwards.
template <class Work> auto runAside(Work work, RVProgress *progress)
{
    return runAsideWatched([&work](RVProgress *) { return work(); }, progress);
}
