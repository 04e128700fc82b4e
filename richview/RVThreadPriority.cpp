#include "RVThreadPriority.h"

#include <algorithm>
#include <sys/resource.h>
#include <unistd.h>

void standBehindTheWindow(int steps)
{
    // A new thread starts at the niceness of the one that made it.
    const int now = getpriority(PRIO_PROCESS, 0);
    setpriority(PRIO_PROCESS, gettid(), std::min(19, now + steps));
}
