#pragma once
// A lock taken in the order it was asked for. The spelling thread takes the checker's lock once per
// word, thousands of times a second; with an ordinary mutex it would take it again before the
// window's thread, woken to ask for suggestions, got its turn.

#include <condition_variable>
#include <mutex>

namespace rvspell {

class FifoLock
{
public:
    void lock()
    {
        std::unique_lock<std::mutex> guard(mutex_);
        const unsigned long long ticket = next_++;
        turn_.wait(guard, [&] { return serving_ == ticket; });
    }
    void unlock()
    {
        {
            const std::lock_guard<std::mutex> guard(mutex_);
            ++serving_;
        }
        turn_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable turn_;
    unsigned long long next_ = 0, serving_ = 0;
};

} // namespace rvspell
