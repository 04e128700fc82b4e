#pragma once
// The longest the window's thread goes without a turn of its event loop while it is watched, and
// beside it the longest hiccup of the machine meanwhile: how late a thread of the bench's own wakes
// from a sleep of a millisecond, with nothing else to do. The machine here is a virtual one, shared
// with other work; a wait of the window no longer than the machine's hiccup in the same stretch may
// be the machine's own. The sleeping thread sleeps only while the window is watched, so that it
// adds nothing to the processor time of an idle window.

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class WaitWatch
{
public:
    WaitWatch()
        : sleeper_([this] { sleep(); })
    {
        ticker_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticker_, &QTimer::timeout, [this] { longest_ = std::max(longest_, sinceTurn_.restart()); });
    }
    ~WaitWatch()
    {
        {
            const std::lock_guard<std::mutex> guard(mutex_);
            ending_ = true;
        }
        changed_.notify_one();
        sleeper_.join();
    }
    WaitWatch(const WaitWatch &) = delete;
    WaitWatch &operator=(const WaitWatch &) = delete;

    void start()
    {
        longest_ = 0;
        machineLongest_ = 0;
        {
            const std::lock_guard<std::mutex> guard(mutex_);
            watching_ = true;
        }
        changed_.notify_one();
        sinceTurn_.start();
        ticker_.start(1);
    }
    void stop()
    {
        longest_ = std::max(longest_, sinceTurn_.elapsed());
        ticker_.stop();
        const std::lock_guard<std::mutex> guard(mutex_);
        watching_ = false;
    }
    qint64 longestMs() const { return longest_; }
    qint64 machineLongestMs() const { return machineLongest_; }

private:
    void sleep()
    {
        using namespace std::chrono;
        std::unique_lock<std::mutex> guard(mutex_);
        for (;;) {
            changed_.wait(guard, [this] { return watching_ || ending_; });
            if (ending_)
                return;
            guard.unlock();
            const auto before = steady_clock::now();
            std::this_thread::sleep_for(1ms);
            const qint64 took = duration_cast<milliseconds>(steady_clock::now() - before).count();
            if (took > machineLongest_)
                machineLongest_ = took;
            guard.lock();
        }
    }

    QTimer ticker_;
    QElapsedTimer sinceTurn_;
    qint64 longest_ = 0;
    std::atomic<qint64> machineLongest_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool watching_ = false, ending_ = false;
    std::thread sleeper_;
};
