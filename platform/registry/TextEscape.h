#pragma once

#include <QString>
#include <optional>

// Texts written on one line of the suite's own record files: a backslash,
// a double quote and every control character become escapes (\\ \" \0 \n
// \r \t, else \xHH), so any text, a terminating zero included, comes back
// exactly.
namespace platform::registry {

QString EscapeText(const QString& text);
// nullopt for a broken escape.
std::optional<QString> UnescapeText(const QString& text);

} // namespace platform::registry
