#pragma once
// The spelling thread: it takes texts of paragraphs, splits them into words and asks a word check
// about each, and hands back where the misspelled words are. The window's thread puts work in and
// takes results out. The window's thread never waits for the spelling thread: that thread runs at a
// lower priority, and one preempted while passing a list over would hold the window as long as the
// processor is busy with anything else. What cannot be passed over at once is passed at the next call.

#include "SpellWords.h"

#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace rvspell {

// From `start` on (an offset in the job's text) the text is in text style `styleNo`.
struct StyleRun {
    int start = 0, styleNo = 0;
};

struct Job {
    unsigned long long id = 0;
    QString text;
    std::vector<StyleRun> styles;
};

struct Result {
    unsigned long long id = 0;
    std::vector<WordSpan> misspelled;
};

// True when the word, in the given text style, is misspelled. Runs on the spelling thread.
using WordCheck = std::function<bool(const QString &word, int styleNo)>;

class SpellWorker
{
public:
    explicit SpellWorker(WordCheck check);
    // Waits for the word being checked, nothing more.
    ~SpellWorker();
    SpellWorker(const SpellWorker &) = delete;
    SpellWorker &operator=(const SpellWorker &) = delete;

    // Ids must grow from one call to the next.
    void post(std::vector<Job> jobs);
    // The results finished since the last call, in the order of their jobs; possibly none yet of
    // those finished, when the spelling thread was passing one over just then.
    std::vector<Result> takeResults();
    // Gives up every job posted so far: those waiting are skipped, the one being checked stops at
    // its next word, and none of their results is handed back.
    void cancel();

private:
    // On the window's thread: hands the jobs not yet passed over to the spelling thread, if it can
    // without waiting.
    void passOver();
    void run();
    bool check(const Job &job, Result &result) const;
    bool cancelled(const Job &job) const { return job.id <= cancelledUpTo_; }

    const WordCheck check_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::vector<Result> results_;
    bool stop_ = false;
    // The window thread's own.
    std::vector<Job> unsent_;
    unsigned long long lastPosted_ = 0;
    std::atomic<unsigned long long> cancelledUpTo_{0};
    std::thread thread_;
};

} // namespace rvspell
