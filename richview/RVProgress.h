#pragma once
// Long work (reading a large file) tells how far it has come between its slices, and learns whether
// it should go on: whoever watches may show a progress bar, let the window repaint and offer Cancel.

#include <QtGlobal>

class RVProgress
{
public:
    virtual ~RVProgress() = default;
    // `done` of `total` units of work. False asks the work to stop where it is.
    virtual bool advance(qint64 done, qint64 total) = 0;
};
