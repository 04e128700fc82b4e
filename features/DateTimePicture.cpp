/*
 * Expands a date or time picture into text, one token at a time. Quoted text is copied, each run
 * of one repeated character goes to Writer, and runs Writer does not know are copied as they
 * stand. Writer holds references to formatPicture's QDateTime and QLocale, so it lives only for
 * that call. The whole picture is first scanned for a day number, which decides between in-context
 * and standalone month names.
 */
#include "DateTimePicture.h"

namespace {

// Zero-pads to `width` digits: padded(5, 2) is "05" and padded(5, 1) is "5"; wider values are not
// cut.
QString padded(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// Whether a picture holds a day number (d or dd outside quotes): month names then take the form
// they have beside a day ("5 марта", not "5 март").
bool holdsDayNumber(const QString &picture)
{
    bool quoted = false;
    for (qsizetype i = 0; i < picture.size();) {
        const QChar c = picture.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            ++i;
            continue;
        }
        // Runs are measured the same way formatPicture measures them, so "ddd" counts as a day
        // name and not a day number: "dddd, MMMM" gives false, while "d MMMM" gives true.
        qsizetype run = 1;
        while (i + run < picture.size() && picture.at(i + run) == c)
            ++run;
        if (!quoted && c == QLatin1Char('d') && run <= 2)
            return true;
        i += run;
    }
    return false;
}

class Writer
{
public:
    Writer(const QString &picture, const QDateTime &now, const QLocale &locale)
        : now_(now), locale_(locale), dayBeside_(holdsDayNumber(picture))
    {
    }

    // The text of a run of `count` letters `letter` that the picture kind knows; none for others.
    std::optional<QString> date(QChar letter, qsizetype count) const
    {
        const QDate d = now_.date();
        // Only a run of exactly 3 selects the short names; runs of 4 or more all use the long
        // ones.
        const QLocale::FormatType form = count == 3 ? QLocale::ShortFormat : QLocale::LongFormat;
        switch (letter.unicode()) {
        case 'd':
            return count <= 2 ? padded(d.day(), int(count)) : locale_.dayName(d.dayOfWeek(), form);
        case 'M':
            if (count <= 2)
                return padded(d.month(), int(count));
            return dayBeside_ ? locale_.monthName(d.month(), form) : locale_.standaloneMonthName(d.month(), form);
        case 'y':
            // For the year 2024, y gives "4", yy gives "24", and yyy or any longer run gives
            // "2024".
            return count == 1 ? QString::number(d.year() % 10) : count == 2 ? padded(d.year() % 100, 2) : padded(d.year(), 4);
        default:
            return std::nullopt;
        }
    }

    std::optional<QString> time(QChar letter, qsizetype count) const
    {
        const QTime t = now_.time();
        const int width = count >= 2 ? 2 : 1;
        switch (letter.unicode()) {
        case 'h':
            // Hours 0 and 12 both show as 12, and hour 13 shows as 1.
            return padded(t.hour() % 12 == 0 ? 12 : t.hour() % 12, width);
        case 'H':
            return padded(t.hour(), width);
        case 'm':
            return padded(t.minute(), width);
        case 's':
            return padded(t.second(), width);
        case 't': {
            const QString marker = t.hour() < 12 ? locale_.amText() : locale_.pmText();
            // A single t takes the marker's first character, for example "A" from "AM"; tt and
            // longer runs take the whole marker.
            return count >= 2 ? marker : marker.left(1);
        }
        default:
            return std::nullopt;
        }
    }

private:
    const QDateTime &now_;
    const QLocale &locale_;
    bool dayBeside_;
};

} // namespace

std::optional<QString> formatPicture(const QString &picture, PictureKind kind, const QDateTime &now,
                                     const QLocale &locale)
{
    const Writer writer(picture, now, locale);
    QString out;
    // The length check in the loop stops reading as soon as the output passes the limit, so a very
    // long picture is not expanded in full before it is refused.
    for (qsizetype i = 0; i < picture.size() && out.size() <= kMaxPictureResult;) {
        const QChar c = picture.at(i);
        if (c == QLatin1Char('\'')) {
            // Quoted text up to the closing quote (or the end); '' inside it is one quote.
            for (++i; i < picture.size(); ++i) {
                if (picture.at(i) != QLatin1Char('\'')) {
                    out += picture.at(i);
                } else if (i + 1 < picture.size() && picture.at(i + 1) == QLatin1Char('\'')) {
                    out += QLatin1Char('\'');
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
            continue;
        }
        qsizetype run = 1;
        while (i + run < picture.size() && picture.at(i + run) == c)
            ++run;
        const std::optional<QString> field = kind == PictureKind::Date ? writer.date(c, run) : writer.time(c, run);
        // Unknown runs are copied whole, including the other kind's letters, so "HH" in a date
        // picture stays "HH".
        out += field ? *field : picture.mid(i, run);
        i += run;
    }
    // Exactly kMaxPictureResult characters is still accepted; one more and nothing is returned.
    if (out.size() > kMaxPictureResult)
        return std::nullopt;
    return out;
}
