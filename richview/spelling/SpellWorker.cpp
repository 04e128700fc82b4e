/*
 * Checks posted paragraph texts on one background thread. The window's thread keeps new jobs in
 * unsent_ and moves them into jobs_ only when it gets the mutex without waiting; takeResults swaps
 * finished results out the same way. Cancelling needs no lock: cancelledUpTo_ is a watermark, and
 * any job whose id is at or below it is skipped, stopped at its next word, or has its result
 * dropped.
 */
#include "SpellWorker.h"

#include <algorithm>
#include <sys/resource.h>
#include <unistd.h>

namespace rvspell {
namespace {

constexpr int kNiceness = 10;

} // namespace

SpellWorker::SpellWorker(WordCheck check)
    : check_(std::move(check))
    , thread_([this] { run(); })
{
}

SpellWorker::~SpellWorker()
{
    {
        const std::lock_guard<std::mutex> guard(mutex_);
        stop_ = true;
        jobs_.clear();
    }
    // Raising the watermark to the largest id cancels every job, so a check in progress stops at
    // its next word and join returns quickly.
    cancelledUpTo_ = ~0ULL;
    wake_.notify_all();
    thread_.join();
}

void SpellWorker::post(std::vector<Job> jobs)
{
    for (Job &job : jobs) {
        // The highest id seen, so that cancel also covers jobs already passed to the spelling
        // thread.
        lastPosted_ = std::max(lastPosted_, job.id);
        unsent_.push_back(std::move(job));
    }
    passOver();
}

void SpellWorker::passOver()
{
    if (unsent_.empty())
        return;
    std::unique_lock<std::mutex> guard(mutex_, std::try_to_lock);
    // Lock busy: the jobs stay in unsent_ until the next post or takeResults.
    if (!guard.owns_lock())
        return;
    for (Job &job : unsent_)
        jobs_.push_back(std::move(job));
    guard.unlock();
    unsent_.clear();
    wake_.notify_one();
}

std::vector<Result> SpellWorker::takeResults()
{
    passOver();
    std::vector<Result> taken;
    {
        std::unique_lock<std::mutex> guard(mutex_, std::try_to_lock);
        if (!guard.owns_lock())
            return taken;
        taken.swap(results_);
    }
    // A job cancelled after its result was in could not take it back.
    taken.erase(std::remove_if(taken.begin(), taken.end(), [this](const Result &r) { return r.id <= cancelledUpTo_; }),
                taken.end());
    return taken;
}

void SpellWorker::cancel()
{
    unsent_.clear();
    cancelledUpTo_ = lastPosted_;
}

void SpellWorker::run()
{
    // Checking can wait; the window's thread, which shares the processor, must not. (A thread's
    // niceness is its own on Linux.)
    setpriority(PRIO_PROCESS, gettid(), kNiceness);
    std::unique_lock<std::mutex> guard(mutex_);
    for (;;) {
        wake_.wait(guard, [this] { return stop_ || !jobs_.empty(); });
        if (stop_)
            return;
        const Job job = std::move(jobs_.front());
        jobs_.pop_front();
        if (cancelled(job))
            continue;
        // Unlocked while checking, so the window's thread can pass jobs over and take results
        // meanwhile.
        guard.unlock();
        Result result{job.id, {}};
        const bool finished = check(job, result);
        guard.lock();
        // Tested again: cancel may have come while the job was being checked.
        if (finished && !cancelled(job))
            results_.push_back(std::move(result));
    }
}

bool SpellWorker::check(const Job &job, Result &result) const
{
    std::size_t run = 0;
    for (const WordSpan &w : wordsIn(job.text)) {
        if (cancelled(job))
            return false;
        // Words come in order, so the run only moves forward: with runs starting at 0 and 5, a
        // word at 7 gets run 1.
        while (run + 1 < job.styles.size() && job.styles[run + 1].start <= w.start)
            ++run;
        const int styleNo = job.styles.empty() ? 0 : job.styles[run].styleNo;
        if (check_(job.text.mid(w.start, w.length), styleNo))
            result.misspelled.push_back(w);
    }
    return true;
}

} // namespace rvspell
