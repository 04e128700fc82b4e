#pragma once
// Long work (reading a large file, a command on a whole large document) tells how far it has come
// between its slices, and learns whether it should go on: whoever watches may show a progress bar,
// let the window repaint and offer Cancel.

#include <QtGlobal>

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
