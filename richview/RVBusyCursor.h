#pragma once
// The wait cursor over the whole program while a large piece of work runs; the cursor before it
// comes back however the work ends. Small work shows nothing: a cursor that flickers on every
// paste is worse than none.

#include <QCursor>
#include <QGuiApplication>

class RVBusyCursor
{
public:
    // Work on fewer bytes (or characters) than this finishes before anyone would notice the cursor.
    static constexpr qint64 kLargeWork = qint64(64) << 10;

    explicit RVBusyCursor(qint64 size) : shown_(size >= kLargeWork)
    {
        if (shown_)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~RVBusyCursor()
    {
        if (shown_)
            QGuiApplication::restoreOverrideCursor();
    }
    RVBusyCursor(const RVBusyCursor &) = delete;
    RVBusyCursor &operator=(const RVBusyCursor &) = delete;

private:
    const bool shown_;
};
