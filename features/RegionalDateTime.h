#pragma once
// The date and time in the regional formats: the short date, a blank and the long time, the time
// left out in the first second after midnight.

#include <QDateTime>
#include <QLocale>
#include <QString>

struct RegionalFormats {
    QLocale locale;
    QString shortDate, longTime; // in QLocale's format language

    // The desktop's (LC_TIME); the long time without the time zone, which the regional long time
    // of other systems does not show.
    static RegionalFormats system();
};

QString regionalDateTime(const QDateTime &now, const RegionalFormats &formats);
