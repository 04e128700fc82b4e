#pragma once
// The wait cursor over the whole program while a piece of work runs; the cursor before it comes back
// however the work ends. Work on a known small size shows nothing: a cursor that flickers on every
// paste is worse than none.

#include <QCursor>
#include <QGuiApplication>

class BusyCursor
{
public:
    // Work on fewer bytes (or characters) than this finishes before anyone would notice the cursor.
    static constexpr qint64 kLargeWork = qint64(64) << 10;

    explicit BusyCursor(qint64 size = kLargeWork) : shown_(size >= kLargeWork)
    {
        if (shown_)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyCursor()
    {
        if (shown_)
            QGuiApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

private:
    const bool shown_;
};
