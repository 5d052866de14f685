#pragma once

#include "platform/core/Error.h"

#include <QString>

// Failures of the database layer are platform::Error with these numbers.
// Callers tell apart "no current record", "table in use" and "not found";
// every failure carries a text that can be shown as it is.
namespace platform::dao {

namespace ErrorNumber {
constexpr int InvalidArgument = 3001;
// A database of another engine's format that cannot be converted: damaged,
// or the library that reads it is not installed.
constexpr int DamagedDatabase = 3049;
constexpr int NoConverter = 3170;
constexpr int UpdateWithoutEdit = 3020;
constexpr int NoCurrentRecord = 3021;
constexpr int FileNotFound = 3024;
constexpr int ReadOnly = 3027;
constexpr int CannotOpen = 3051;
constexpr int TableNotFound = 3078;
constexpr int InvalidBookmark = 3159;
constexpr int FieldNotUpdatable = 3164;
constexpr int RecordDeleted = 3167;
constexpr int FieldDefinedTwice = 3191;
constexpr int DatabaseExists = 3204;
constexpr int TableInUse = 3211;
constexpr int InvalidOperation = 3219;
constexpr int InvalidFieldType = 3259;
constexpr int NoFieldsDefined = 3264;
constexpr int NotFound = 3265;
constexpr int RequiredValue = 3314;
constexpr int ZeroLengthText = 3315;
constexpr int NotADatabase = 3343;
constexpr int NumericOverflow = 3349;
constexpr int ObjectClosed = 3420;
constexpr int TypeConversion = 3421;
// Any other failure of the engine, with the engine's own text.
constexpr int EngineFailure = 3000;
} // namespace ErrorNumber

// Throws the error of that number with its Italian text; %1 in the text
// becomes the name (a table, a field, a file).
[[noreturn]] void Raise(int number, const QString& source, const QString& name = QString());

} // namespace platform::dao
