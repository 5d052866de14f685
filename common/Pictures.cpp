/*
 * Writes numbers and dates as Italian text by working through a picture string. FormatNumber finds
 * the span from the first to the last digit place, derives grouping and minimum digits from it,
 * builds the digits from a scaled whole number and puts the text around the span back. FormatDate
 * splits the picture into runs of one repeated character and keeps a flag between runs to tell
 * minutes from months. Both take their Italian forms from PictureLocale.
 */
#include "common/Pictures.h"

#include <cmath>

namespace common {

namespace {

bool IsPlace(QChar c)
{
    return c == QLatin1Char('#') || c == QLatin1Char('0');
}

QString TwoDigits(int value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

} // namespace

const QLocale& PictureLocale()
{
    static const QLocale locale(QLocale::Italian, QLocale::Italy);
    return locale;
}

QString FormatNumber(double value, const QString& picture)
{
    if (!std::isfinite(value))
        return QString();
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        if (IsPlace(picture.at(i))) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0) {
        // The picture itself goes in front: 2.5 through "kg " gives "kg 2,5".
        QString text = QString::number(value, 'g', 15);
        return picture + text.replace(QLatin1Char('.'), PictureLocale().decimalPoint());
    }
    // A decimal point right before the first place or after the last belongs
    // to the places.
    if (first > 0 && picture.at(first - 1) == QLatin1Char('.'))
        --first;
    // Taking in a final point keeps it out of the text: 5 through "0." gives "5".
    if (last + 1 < picture.size() && picture.at(last + 1) == QLatin1Char('.'))
        ++last;
    const QString body = picture.mid(first, last - first + 1);
    const qsizetype dot = body.indexOf(QLatin1Char('.'));
    const QString integerPart = dot < 0 ? body : body.left(dot);
    const QString decimalPart = dot < 0 ? QString() : body.mid(dot + 1);

    QString integerPlaces;
    for (QChar c : integerPart)
        if (IsPlace(c))
            integerPlaces += c;
    const bool grouped = integerPart.contains(QLatin1Char(','));
    const qsizetype zeroAt = integerPlaces.indexOf(QLatin1Char('0'));
    // "#,##0" has the places "###0" with the leftmost 0 at index 3, so 4 - 3 = 1 digit at least.
    const int minInteger = zeroAt < 0 ? 0 : int(integerPlaces.size() - zeroAt);
    QString decimalPlaces;
    for (QChar c : decimalPart)
        if (IsPlace(c))
            decimalPlaces += c;
    const int decimals = int(decimalPlaces.size());
    // In "0.0#" the decimal places are "0#", and the last 0 at index 0 keeps one decimal. Without
    // a 0, -1 + 1 gives a minimum of none.
    const int minDecimals = int(decimalPlaces.lastIndexOf(QLatin1Char('0')) + 1);

    // Rounding the scaled number as a whole lets a carry reach the integer part: 9.996 with two
    // decimals becomes 1000, then "10" and "00".
    const double scaled = std::round(std::fabs(value) * std::pow(10.0, decimals));
    // Tested before the cast below, since qint64 ends near 9.22e18.
    if (scaled >= 9e18)
        return QString();
    // The padding leaves at least one integer digit to split off: 0.05 with two decimals is 5,
    // then "005", then "0" and "05".
    QString digits = QString::number(qint64(scaled)).rightJustified(decimals + 1, QLatin1Char('0'));
    QString integerDigits = digits.left(digits.size() - decimals);
    QString decimalDigits = digits.right(decimals);
    while (integerDigits.startsWith(QLatin1Char('0')))
        integerDigits.remove(0, 1);
    integerDigits = integerDigits.rightJustified(minInteger, QLatin1Char('0'));
    if (grouped) {
        // Works from the right so that an insertion does not shift the positions still to come:
        // 1234567 is split at 4, then at 1.
        for (qsizetype at = integerDigits.size() - 3; at > 0; at -= 3)
            integerDigits.insert(at, PictureLocale().groupSeparator());
    }
    while (decimalDigits.size() > minDecimals && decimalDigits.endsWith(QLatin1Char('0')))
        decimalDigits.chop(1);

    // Looks at the rounded value, so -0.4 through "0" gives "0" without a sign.
    QString text = value < 0 && scaled != 0 ? QStringLiteral("-") : QString();
    text += picture.left(first) + integerDigits;
    if (!decimalDigits.isEmpty())
        text += PictureLocale().decimalPoint() + decimalDigits;
    return text + picture.mid(last + 1);
}

QString FormatDate(const QDateTime& when, const QString& picture)
{
    const QDate date = when.date();
    const QTime time = when.time();
    QString text;
    // Other characters leave the flag alone, so the ":" in "hh:mm" does not turn the minutes into
    // a month.
    bool afterHour = false;
    for (qsizetype i = 0; i < picture.size();) {
        // Case is ignored and there is no escape: a field letter inside plain text is read as a
        // field too.
        const QChar c = picture.at(i).toLower();
        qsizetype n = 1;
        while (i + n < picture.size() && picture.at(i + n).toLower() == c)
            ++n;
        const auto number = [n](int value) { return n >= 2 ? TwoDigits(value) : QString::number(value); };
        if (c == QLatin1Char('d')) {
            if (n <= 2)
                text += number(date.day());
            else
                text += PictureLocale().dayName(date.dayOfWeek(), n == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            afterHour = false;
        } else if (c == QLatin1Char('m')) {
            if (afterHour && n <= 2)
                text += number(time.minute());
            else if (n <= 2)
                text += number(date.month());
            else
                text += PictureLocale().monthName(date.month(), n == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            afterHour = false;
        } else if (c == QLatin1Char('y')) {
            text += n <= 2 ? TwoDigits(date.year() % 100) : QString::number(date.year());
            afterHour = false;
        } else if (c == QLatin1Char('h')) {
            text += number(time.hour());
            afterHour = true;
        } else if (c == QLatin1Char('n')) {
            text += number(time.minute());
            afterHour = false;
        } else if (c == QLatin1Char('s')) {
            text += number(time.second());
            afterHour = false;
        } else {
            // Copied from the picture, not from c, which has lost its capitals.
            text += picture.mid(i, n);
        }
        i += n;
    }
    return text;
}

} // namespace common
