#include "RVDisposal.h"

#include "RVThreadPriority.h"

#include <algorithm>

namespace {

// Freeing is the least urgent work there is.
constexpr int kNicenessSteps = 10;

} // namespace

RVDisposal::~RVDisposal()
{
    for (const std::unique_ptr<QThread> &thread : threads_)
        thread->wait();
}

void RVDisposal::dispose(std::unique_ptr<QObject> object)
{
    std::erase_if(threads_, [](const std::unique_ptr<QThread> &thread) { return thread->isFinished(); });
    QObject *gone = object.release();
    std::unique_ptr<QThread> thread(QThread::create([gone] {
        standBehindTheWindow(kNicenessSteps);
        delete gone;
    }));
    // An object is deleted on the thread it belongs to; its posted events go with it.
    gone->moveToThread(thread.get());
    thread->start();
    threads_.push_back(std::move(thread));
}
