#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// Numbers and dates written through a picture ("####", "###,###,##0",
// "0##", "dd/mm/yy", "hh:mm", "d mmmm yyyy" ...), always in Italian: the
// texts and file names the programs make from them do not change with the
// machine's locale.
namespace common {

// The one locale of the pictures: Italian, "." between thousands, "," before
// decimals, Italian month names.
const QLocale& PictureLocale();

// A number through a picture of digit places:
// - "0" shows a digit or 0, "#" a digit or nothing: the integer part shows
//   at least as many digits as there are places from the leftmost "0" to the
//   decimal point ("0##": 7 -> "007"; "####": 0 -> "");
// - a "," among the integer places groups the thousands with ".";
// - a "." starts the decimal places, shown with ","; "#" decimal places drop
//   trailing zeros, and with no decimal digit left the separator goes too;
// - the value is rounded to the decimal places, halves away from zero;
// - other characters before the first place and after the last one are kept.
// A picture with no digit place gives the value's shortest decimal form.
QString FormatNumber(double value, const QString& picture);

// A date and time through a picture: "d" and "dd" the day, "m" and "mm" the
// month (minutes right after an hour), "mmm" and "mmmm" its short and full
// Italian name, "yy" and "yyyy" the year, "h" and "hh" the hour (0 to 23),
// "n" and "nn" the minutes, "s" and "ss" the seconds; "/" and ":" stand as
// they are; other characters are kept.
QString FormatDate(const QDateTime& when, const QString& picture);

} // namespace common
