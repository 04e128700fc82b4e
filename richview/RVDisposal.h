#pragma once
// Lets go of large objects on threads of their own. Freeing a document of millions of paragraphs,
// with its undo history and layout, holds a thread for a tenth of a second and more; the window's
// thread hands such a document over here and answers meanwhile.

#include <QObject>
#include <QThread>
#include <memory>
#include <vector>

class RVDisposal
{
public:
    RVDisposal() = default;
    // Waits until everything handed over is gone.
    ~RVDisposal();
    RVDisposal(const RVDisposal &) = delete;
    RVDisposal &operator=(const RVDisposal &) = delete;

    // Deletes `object` (which has no parent, lives on this thread and is not used any more) on a
    // thread of its own.
    void dispose(std::unique_ptr<QObject> object);

private:
    std::vector<std::unique_ptr<QThread>> threads_;
};
