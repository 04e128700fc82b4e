#pragma once
// The spelling thread: it takes texts of paragraphs, splits them into words and asks a word check
// about each, and hands back where the misspelled words are. The window's thread puts work in and
// takes results out; neither ever waits for the other longer than it takes to pass a list over.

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

    void post(std::vector<Job> jobs);
    // The results finished since the last call, in the order of their jobs.
    std::vector<Result> takeResults();
    // Gives up every job posted so far: those waiting are dropped, the one being checked stops at
    // its next word, and none of their results is handed back.
    void cancel();
    // Nothing waiting and nothing being checked.
    bool idle() const;

private:
    void run();
    bool check(const Job &job, Result &result) const;

    const WordCheck check_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::vector<Result> results_;
    bool busy_ = false, stop_ = false;
    unsigned long long lastPosted_ = 0;
    std::atomic<unsigned long long> cancelledUpTo_{0};
    std::thread thread_;
};

} // namespace rvspell
