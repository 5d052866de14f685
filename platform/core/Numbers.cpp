/*
 * Turns numbers into text and text into numbers, with no state kept between calls. Both Str
 * overloads and CStr write decimal text, Hex writes hexadecimal digits. Val reads the longest
 * number at the start of a text and hands "&H" and "&O" prefixes to RadixValue, while IsNumeric
 * judges the text as a whole. The two can disagree: "12abc" gives 12 in Val but is not numeric.
 */
#include "platform/core/Numbers.h"

#include <cfenv>
#include <cmath>

namespace platform {

// The rounded value must fit a qint64: the cast of a NaN or a larger number is undefined.
qint64 RoundHalfEven(double value)
{
    // std::nearbyint honours the rounding mode, whose default is to nearest,
    // halves to even; set it explicitly in case a library changed it.
    const int old = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    // The caller's rounding mode is put back, as it governs the thread's other arithmetic too.
    std::fesetround(old);
    return static_cast<qint64>(r);
}

QString CStr(double value)
{
    // Negative zero also passes here and comes out as "0". From 1e15 on, the 'g' format below
    // switches to an exponent.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    QString text = QString::number(value, 'g', 15);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

QString Str(double value)
{
    const QString text = CStr(value);
    return value >= 0 ? QLatin1Char(' ') + text : text;
}

// Kept apart from the double overload so that integers beyond 2^53 keep all their digits.
QString Str(qint64 value)
{
    const QString text = QString::number(value);
    return value >= 0 ? QLatin1Char(' ') + text : text;
}

namespace {

double RadixValue(const QString& text, qsizetype start, int radix)
{
    quint64 v = 0;
    int digits = 0;
    // Sixteen hexadecimal digits fill the 64 bits of v; one more would overflow it.
    for (qsizetype i = start; i < text.size() && digits < 16; ++i) {
        const int d = QStringView(text).mid(i, 1).toInt(nullptr, 36);
        // toInt gives 0 for a point, so the character test is what ends "&H1.5" after the 1.
        const bool isDigit = text.at(i).isLetterOrNumber() && d < radix
            && (text.at(i).isDigit() || radix == 16);
        if (!isDigit)
            break;
        v = v * radix + d;
        ++digits;
    }
    // A constant that fits 16 bits reads as a signed 16-bit integer, a longer
    // one as a signed 32-bit integer ("&HFFFF" is -1, "&H8000" -32768).
    if (v <= 0xFFFF && (radix != 16 || digits <= 4))
        return static_cast<qint16>(static_cast<quint16>(v));
    if (v <= 0xFFFFFFFFull)
        return static_cast<qint32>(static_cast<quint32>(v));
    return static_cast<double>(v);
}

} // namespace

double Val(const QString& input)
{
    // Blanks, tabs and line feeds are passed over anywhere in the number.
    QString text;
    text.reserve(input.size());
    for (QChar c : input) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            text.append(c);
    }
    if (text.startsWith(QLatin1String("&H"), Qt::CaseInsensitive))
        return RadixValue(text, 2, 16);
    if (text.startsWith(QLatin1String("&O"), Qt::CaseInsensitive))
        return RadixValue(text, 2, 8);

    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    const qsizetype digitsStart = i;
    while (i < n && text[i].isDigit())
        ++i;
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && text[i].isDigit())
            ++i;
    }
    // No digit before or after the point: "", "-" and "." all give 0.
    if (i == digitsStart || (i == digitsStart + 1 && text[digitsStart] == QLatin1Char('.')))
        return 0;
    qsizetype end = i;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E') || text[i] == QLatin1Char('d') || text[i] == QLatin1Char('D'))) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-')))
            ++j;
        const qsizetype expStart = j;
        while (j < n && text[j].isDigit())
            ++j;
        // An exponent counts only with a digit in it: "12e+" stays 12, "1d3" becomes 1000.
        if (j > expStart)
            end = j;
    }
    QString number = text.left(end);
    number.replace(QLatin1Char('d'), QLatin1Char('e')).replace(QLatin1Char('D'), QLatin1Char('e'));
    bool ok = false;
    const double v = number.toDouble(&ok);
    return ok ? v : 0;
}

QString Hex(qint64 value)
{
    // The narrowest width that holds a negative number sets its digits: -1 gives "FFFF", -32769
    // gives "FFFF7FFF".
    if (value < 0 && value >= -0x8000)
        return QString::number(static_cast<quint16>(value), 16).toUpper();
    if (value < 0)
        return QString::number(static_cast<quint32>(value), 16).toUpper();
    return QString::number(value, 16).toUpper();
}

bool IsNumeric(const QString& text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    if (ok)
        return true;
    const QString t = text.trimmed();
    if (t.size() > 2 && t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        t.mid(2).toLongLong(&ok, 16);
        return ok;
    }
    return false;
}

} // namespace platform
