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
    if (!ok)
        value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace common
