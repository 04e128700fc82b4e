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
    cancelledUpTo_ = ~0ULL;
    wake_.notify_all();
    thread_.join();
}

void SpellWorker::post(std::vector<Job> jobs)
{
    if (jobs.empty())
        return;
    {
        const std::lock_guard<std::mutex> guard(mutex_);
        for (Job &job : jobs) {
            lastPosted_ = std::max(lastPosted_, job.id);
            jobs_.push_back(std::move(job));
        }
    }
    wake_.notify_one();
}

std::vector<Result> SpellWorker::takeResults()
{
    std::vector<Result> taken;
    const std::lock_guard<std::mutex> guard(mutex_);
    taken.swap(results_);
    return taken;
}

void SpellWorker::cancel()
{
    const std::lock_guard<std::mutex> guard(mutex_);
    jobs_.clear();
    results_.clear();
    cancelledUpTo_ = lastPosted_;
}

bool SpellWorker::idle() const
{
    const std::lock_guard<std::mutex> guard(mutex_);
    return jobs_.empty() && !busy_;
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
        busy_ = true;
        guard.unlock();
        Result result{job.id, {}};
        const bool finished = check(job, result);
        guard.lock();
        busy_ = false;
        if (finished && job.id > cancelledUpTo_)
            results_.push_back(std::move(result));
    }
}

bool SpellWorker::check(const Job &job, Result &result) const
{
    std::size_t run = 0;
    for (const WordSpan &w : wordsIn(job.text)) {
        if (job.id <= cancelledUpTo_)
            return false;
        while (run + 1 < job.styles.size() && job.styles[run + 1].start <= w.start)
            ++run;
        const int styleNo = job.styles.empty() ? 0 : job.styles[run].styleNo;
        if (check_(job.text.mid(w.start, w.length), styleNo))
            result.misspelled.push_back(w);
    }
    return true;
}

} // namespace rvspell
