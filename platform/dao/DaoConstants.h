#pragma once

// The numbers by which callers name field types, field attributes, recordset
// kinds and edit modes of the database layer; forms store and pass these
// numbers as they are.
namespace platform::dao {

// Field types.
constexpr int dbInteger = 3;     // 16-bit integer
constexpr int dbLong = 4;        // 32-bit integer
constexpr int dbDouble = 7;      // a real column of a database made elsewhere
constexpr int dbLongBinary = 11; // bytes of any length (pictures)
constexpr int dbMemo = 12;       // text of any length

// Field attributes.
constexpr int dbAutoIncrField = 16; // the key the database numbers by itself

// Recordset kinds.
constexpr int dbOpenDynaset = 2;  // editable, reads each record when it becomes current
constexpr int dbOpenSnapshot = 4; // read-only copy of the records taken at open

// Edit modes of a recordset.
constexpr int dbEditNone = 0;
constexpr int dbEditInProgress = 1;
constexpr int dbEditAdd = 2;

} // namespace platform::dao
