// Numbers and dates through pictures, always in Italian.
#include "common/Pictures.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// A # place stays empty without a digit, so 0 through "####" gives no text, while a 0 place pads,
// so 7 through "0##" gives "007". The picture's comma groups and its point marks the decimals, but
// the text swaps them: 1234.567 becomes "1.234,57". With no decimals left the decimal comma goes
// too.
TEST(PicturesTest, NumbersFollowTheirPicture)
{
    struct Case
    {
        double value;
        const char* picture;
        const char* text;
    };
    const Case cases[] = {
        {0, "####", ""},
        {12.4, "####", "12"},
        {12.5, "####", "13"}, // halves away from zero
        {-2.5, "####", "-3"},
        {12345, "####", "12345"},
        {7, "0##", "007"},
        {1234, "0##", "1234"},
        {1, "0000", "0001"},
        {0, "###,###,###", ""},
        {1234567, "###,###,###", "1.234.567"},
        {0, "###,###,##0", "0"},
        {999, "###,###,##0", "999"},
        {1000, "###,###,##0", "1.000"},
        {-1234567.6, "###,###,##0", "-1.234.568"},
        {1234.5, "###,###.##", "1.234,5"},
        {1234.567, "###,###.##", "1.234,57"},
        {1234, "###,###.##", "1.234"},
        {0.25, "###,###.##", ",25"},
        {3.1, "0.00", "3,10"},
        {5, "L. ###,##0", "L. 5"},
        {2.5, "", "2,5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(common::FormatNumber(c.value, QLatin1String(c.picture)), QString::fromUtf8(c.text))
            << c.value << " " << c.picture;
}

// The letters mm mean the month, but minutes after an hour, so "d/m/yy hh.mm" gives "2/5/99
// 09.07"; nn means minutes. A single letter drops the leading zero.
TEST(PicturesTest, DatesAreItalianWhateverTheMachinesLocale)
{
    // The default locale belongs to the whole process. The checks below don't leave the test when
    // they fail, so the last line still restores it.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QDateTime when(QDate(1999, 5, 2), QTime(9, 7, 5));
    struct Case
    {
        const char* picture;
        const char* text;
    };
    const Case cases[] = {
        {"dd/mm/yy", "02/05/99"},     {"dd-mm-yy", "02-05-99"},        {"dd/mm/yyyy", "02/05/1999"},
        {"hh:mm", "09:07"},           {"h:nn:ss", "9:07:05"},          {"d mmmm yyyy", "2 maggio 1999"},
        {"d/m/yy hh.mm", "2/5/99 09.07"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(common::FormatDate(when, QLatin1String(c.picture)), QString::fromUtf8(c.text)) << c.picture;
    EXPECT_EQ(common::FormatDate(QDateTime(QDate(2000, 12, 31), QTime(23, 59)), QStringLiteral("dd-mm-yy")),
              QStringLiteral("31-12-00"));
    QLocale::setDefault(previous);
}

} // namespace
