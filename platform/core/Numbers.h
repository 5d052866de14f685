#pragma once

#include <QString>
#include <QtGlobal>

// The number rules of the old platform, used wherever the programs write or
// read numbers as text, and the one rounding rule of the suite.
namespace platform {

// Real to integer: nearest, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
qint64 RoundHalfEven(double value);

// Number to text with a leading blank before a non-negative number
// (" 120", "-5", " 1.5"); "." is the decimal point.
QString Str(double value);
QString Str(qint64 value);
inline QString Str(int value) { return Str(static_cast<qint64>(value)); }

// Number to text without the leading blank ("120", "-5", "1.5").
QString CStr(double value);

// The leading-number parse: blanks are skipped, then the longest prefix that
// reads as a number is taken ("12abc" -> 12, "abc" -> 0, " 1.5e2x" -> 150);
// "&H" and "&O" prefixes read hexadecimal and octal digits ("&H00008000" ->
// 32768; "&HFFFF" as a 16-bit value -> -1).
double Val(const QString& text);

// Upper-case hexadecimal digits without prefix (255 -> "FF").
QString Hex(qint64 value);

// True when the text is a number as a whole (blanks around it allowed).
bool IsNumeric(const QString& text);

} // namespace platform
