// The date and time pictures, and the date and time in the regional formats.

#include "DateTimePicture.h"
#include "RegionalDateTime.h"

#include <gtest/gtest.h>

namespace {

// 14:05:09 has a different hour on the 12- and 24-hour clocks, and single-digit day, month, minute
// and second, so padding and clock choice show in the results.
const QDateTime kFriday(QDate(2004, 3, 5), QTime(14, 5, 9));

QString formatted(const char *picture, PictureKind kind, const QDateTime &now = kFriday,
                  const QLocale &locale = QLocale(QLocale::English, QLocale::UnitedStates))
{
    return formatPicture(QString::fromUtf8(picture), kind, now, locale).value_or(QStringLiteral("<none>"));
}

} // namespace

TEST(DateTimePicture, DatePictures)
{
    // One y yields 4 while three or five give the full year. Six d's still give the full day name,
    // quoted text is copied as it is, and an unclosed quotation runs to the end of the picture.
    const struct {
        const char *picture, *expected;
    } cases[] = {
        {"dd.MM.yyyy", "05.03.2004"},
        {"d.M.yy", "5.3.04"},
        {"y|yyy|yyyyy", "4|2004|2004"},
        {"dddd, d MMMM yyyy", "Friday, 5 March 2004"},
        {"ddd MMM dddddd", "Fri Mar Friday"},
        {"'Today is' dddd", "Today is Friday"},
        {"MMMM ''''yy", "March '04"},      // two quotes inside quotes make one
        {"dd''MM", "0503"},                // an empty quotation gives nothing
        {"dd 'unclosed MM", "05 unclosed MM"},
        {"- .:/,", "- .:/,"},              // no picture letters: the picture itself
        {"hh:mm:ss tt D", "hh:mm:ss tt D"}, // letters of time pictures are text here
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatted(c.picture, PictureKind::Date), QString::fromUtf8(c.expected)) << c.picture;
}

TEST(DateTimePicture, TimePicturesUseTheTwelveHourClockForLowerCaseH)
{
    // At 00:07 the 12-hour h gives 12 AM, and at noon it gives 12 PM; H keeps the 24-hour value.
    const QDateTime morning(QDate(2004, 3, 5), QTime(0, 7, 3)), noon(QDate(2004, 3, 5), QTime(12, 0, 0));
    const struct {
        const char *picture;
        QDateTime now;
        const char *expected;
    } cases[] = {
        {"hh:mm:ss", kFriday, "02:05:09"},
        {"HH:mm:ss", kFriday, "14:05:09"},
        {"h:m:s t", kFriday, "2:5:9 P"},
        {"hhh tt", kFriday, "02 PM"},
        {"h:mm tt", morning, "12:07 AM"},
        {"h tt H", noon, "12 PM 12"},
        {"'at' HH dd.MM.yyyy", kFriday, "at 14 dd.MM.yyyy"},
    };
    // Time pictures use h, H, m, s and t; the date letters here are copied as text.
    for (const auto &c : cases)
        EXPECT_EQ(formatted(c.picture, PictureKind::Time, c.now), QString::fromUtf8(c.expected)) << c.picture;
}

TEST(DateTimePicture, MonthNamesBesideADayNumberTakeTheirFormThere)
{
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    // After a day number the month takes the other grammatical form that the locale provides; on
    // its own it uses the plain form.
    EXPECT_EQ(formatted("d MMMM yyyy", PictureKind::Date, kFriday, russian), QStringLiteral("5 марта 2004"));
    EXPECT_EQ(formatted("MMMM yyyy", PictureKind::Date, kFriday, russian), QStringLiteral("март 2004"));
    EXPECT_EQ(formatted("dddd", PictureKind::Date, kFriday, russian), QStringLiteral("пятница"));
}

TEST(DateTimePicture, NoResultLongerThan256Characters)
{
    // Five characters repeated 51 times give 255 written characters, one short of the limit.
    const QString fiftyOne = QStringLiteral("yyyy-").repeated(51); // 255 characters written
    // One more character brings the result to exactly 256, which is still allowed.
    EXPECT_EQ(formatPicture(fiftyOne + QStringLiteral("d"), PictureKind::Date, kFriday, QLocale::c())->size(), 256);
    // A two-digit day makes 257 characters, so no result is returned at all rather than a cut one.
    EXPECT_EQ(formatPicture(fiftyOne + QStringLiteral("dd"), PictureKind::Date, kFriday, QLocale::c()), std::nullopt);
    // Sixty-one full day names with sixty spaces run far past 256 characters and give no result.
    EXPECT_EQ(formatPicture(QStringLiteral("dddd") + QStringLiteral(" dddd").repeated(60), PictureKind::Date,
                            kFriday, QLocale::c()),
              std::nullopt);
}

TEST(RegionalDateTime, DateAndLongTimeButTheDateAloneInTheFirstSecondAfterMidnight)
{
    const RegionalFormats formats{QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("M/d/yyyy"),
                                  QStringLiteral("h:mm:ss AP")};
    const QDate day(2004, 3, 5);
    // Date and long time are joined with one space.
    EXPECT_EQ(regionalDateTime(kFriday, formats), QStringLiteral("3/5/2004 2:05:09 PM"));
    // Up to 00:00:00.999 only the date is written; from 00:00:01 the time is added again.
    EXPECT_EQ(regionalDateTime(QDateTime(day, QTime(0, 0, 0, 999)), formats), QStringLiteral("3/5/2004"));
    EXPECT_EQ(regionalDateTime(QDateTime(day, QTime(0, 0, 1)), formats), QStringLiteral("3/5/2004 12:00:01 AM"));
    EXPECT_EQ(regionalDateTime(QDateTime(day, QTime(0, 1, 0)), formats), QStringLiteral("3/5/2004 12:01:00 AM"));
}

TEST(RegionalDateTime, TheSystemsLongTimeShowsNoTimeZone)
{
    const RegionalFormats system = RegionalFormats::system();
    EXPECT_FALSE(system.longTime.isEmpty());
    // The letter t would put a time zone into the long time, so the system format must not contain
    // it.
    EXPECT_FALSE(system.longTime.contains(QLatin1Char('t'))) << system.longTime.toStdString();
    EXPECT_EQ(system.locale, QLocale::system());
}
