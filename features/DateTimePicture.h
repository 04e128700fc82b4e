#pragma once
// Dates and times written out by a picture, in the picture language of the Windows date and time
// formatting functions: a date picture knows d, dd, ddd, dddd (day number, with a leading zero,
// abbreviated and full day name), M, MM, MMM, MMMM (month likewise), y, yy and yyyy (last digit,
// last two digits, whole year); a time picture knows h, hh (12-hour clock), H, HH (24-hour clock),
// m, mm, s, ss, t and tt (first letter of the morning/afternoon marker, the whole marker). Longer
// runs of a letter count as the longest form. Text between single quotes is copied as it stands,
// two single quotes in it giving one; every other character is copied too, the letters the other
// kind of picture knows among them.

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <optional>

enum class PictureKind { Date, Time };

// The longest text a picture gives; none is given for a picture that would make more.
inline constexpr qsizetype kMaxPictureResult = 256;

// `now` written out by `picture`, with the day and month names and the markers of `locale`; none
// when the result would be longer than kMaxPictureResult characters.
std::optional<QString> formatPicture(const QString &picture, PictureKind kind, const QDateTime &now,
                                     const QLocale &locale);
