/*
 * Converts numbers to text and back through QLocale objects that neither write nor accept group
 * separators. ParseLocaleNumber tries the user's locale, then the C locale, then ParseMargin's
 * Italian form, and the first that can read the text decides.
 */
#include "common/LocaleNumbers.h"

#include <QLocale>
#include <cmath>

namespace common {

namespace {

QLocale UserLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

QLocale ItalianNumbers()
{
    QLocale locale(QLocale::Italian, QLocale::Italy);
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

} // namespace

QString LocaleNumber(double value)
{
    return UserLocale().toString(value, 'f', QLocale::FloatingPointShortest);
}

std::optional<double> ParseLocaleNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    double value = UserLocale().toDouble(trimmed, &ok);
    if (!ok) {
        // For an Italian user "1.500" fails the first attempt, as its point is a refused group
        // separator, and is read here as 1.5.
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        value = c.toDouble(trimmed, &ok);
    }
    if (!ok)
        return ParseMargin(trimmed);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

QString MarginText(double centimetres)
{
    QString text = ItalianNumbers().toString(centimetres, 'f', 2);
    // At most one zero goes, so a decimal remains: 1.999 rounds to "2,00" and shows as "2,0".
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

std::optional<double> ParseMargin(const QString& text)
{
    QString typed = text.trimmed();
    // Both separators become commas, so "1.234,5" turns into "1,234,5" and is refused.
    typed.replace(QLatin1Char('.'), QLatin1Char(','));
    bool ok = false;
    const double value = ItalianNumbers().toDouble(typed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace common
