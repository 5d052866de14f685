#pragma once

#include <QString>
#include <optional>

// Numbers as the user reads and types them in dialogs: in the user's locale
// ("1,5" in Italian), without group separators.
namespace common {

// The shortest text that reads back as the value, never in exponent form.
QString LocaleNumber(double value);
// The number a user typed: in the user's locale, else with a "." as the
// decimal point; blanks around it are allowed. nullopt when it is not a
// number.
std::optional<double> ParseLocaleNumber(const QString& text);

} // namespace common
