/*
 * Joins a date and a time in a locale's short date and long time formats, dropping the time at
 * midnight; system() builds those formats from the desktop locale.
 */
#include "RegionalDateTime.h"

namespace {

// The format without its time-zone letters (unquoted "t") and the blanks they leave at the ends.
QString withoutTimeZone(const QString &format)
{
    QString out;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        // Quote characters themselves are kept, so quoted text stays quoted for QLocale; "HH:mm:ss
        // t" becomes "HH:mm:ss".
        if (quoted || c != QLatin1Char('t'))
            out += c;
    }
    return out.trimmed();
}

} // namespace

RegionalFormats RegionalFormats::system()
{
    const QLocale locale = QLocale::system();
    return {locale, locale.dateFormat(QLocale::ShortFormat), withoutTimeZone(locale.timeFormat(QLocale::LongFormat))};
}

QString regionalDateTime(const QDateTime &now, const RegionalFormats &formats)
{
    const QString date = formats.locale.toString(now.date(), formats.shortDate);
    const QTime t = now.time();
    // Only hours, minutes and seconds are compared, so 00:00:00.500 gives the date alone while
    // 00:00:01 gets the time as well.
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0)
        return date;
    return date + QLatin1Char(' ') + formats.locale.toString(t, formats.longTime);
}
