#pragma once

#include <QString>
#include <optional>

// Numbers as the user reads and types them in dialogs: in the user's locale
// ("1,5" in Italian), without group separators.
namespace common {

// The shortest text that reads back as the value, never in exponent form.
QString LocaleNumber(double value);
// The number a user typed: in the user's locale, else with a "." or a ","
// as the decimal point (the latter the Italian form the dialogs show);
// blanks around it are allowed. nullopt when it is not a number.
std::optional<double> ParseLocaleNumber(const QString& text);

// A print margin in centimetres as the print dialogs show it: the Italian
// form with one decimal, or two when the hundredths count ("2,0", "2,5",
// "1,25").
QString MarginText(double centimetres);
// A print margin as typed: a comma or a point as the decimal separator,
// blanks around it allowed; nullopt when it is not a number.
std::optional<double> ParseMargin(const QString& text);

} // namespace common
