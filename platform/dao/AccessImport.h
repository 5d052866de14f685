#pragma once

#include <QString>
#include <QtGlobal>

namespace platform::dao {

// Databases of the desktop database engine that form documents were once
// made with (Jet files, ".mdb" like the suite's own): the suite cannot open
// them, so it converts them, once the user agrees, into a database of its own
// beside the original, which stays as it is.
//
// The file is read by the mdbtools library (libmdb, loaded with the first
// conversion): its tables and columns, and each record's values as they lie
// in the file, so that real numbers keep every bit and no name from the file
// reaches a command line. The library is not ours and meets files damaged in
// ways nobody foresaw, where it may read or write anywhere: it runs in a
// process of its own, the helper program "mdbconvert" beside the programs
// (platform::SuiteHelperProgram), which writes the new database under a
// staged name; whatever ends that process early is the damaged-file error
// here, and the program goes on. Every table becomes a table
// of the same name, with its columns in order: whole numbers (yes/no, byte,
// integer, long integer) as whole numbers, the others (single, double,
// currency, decimal) as real numbers, texts, memos, dates ("aaaa-mm-gg
// hh:mm:ss", "aaaa-mm-gg" in a column of short dates) and the rest as text,
// and binary and OLE columns as bytes; an OLE object that wraps a picture
// keeps the picture's file bytes only. An automatic number becomes the
// table's own key. Names and values never become SQL text; a table without
// a name is damage.
class AccessImport
{
public:
    // The largest file converted; the format itself ends at a gigabyte.
    static constexpr qint64 MaxFileSize = 256ll << 20;

    // True when the host file begins as such a database.
    static bool IsAccessFile(const QString& hostPath);
    // Where the converted database of the file at the suite path goes: the
    // same folder and name with ".brevano.mdb" for ".mdb".
    static QString ConvertedPath(const QString& suitePath);
    // True when the converted database can be written beside the original:
    // false on a disc or any folder this user cannot write.
    static bool CanWriteBeside(const QString& suitePath);
    // Where the converted database goes when it cannot go beside the
    // original: the user's cache folder ($XDG_CACHE_HOME/brevano/converted,
    // created when missing), under the original's name and a key of its
    // place, size and time, so that a changed original is converted anew and
    // two originals of one name do not meet. "" when the original is missing
    // or the folder cannot be made.
    static QString CachedConvertedPath(const QString& suitePath);
    // Converts the database at the suite path into a new database at the
    // target suite path, which must not exist, reading it in the helper
    // program. Throws platform::Error (too large, damaged, no libmdb or no
    // helper, a folder that cannot be written) and then leaves nothing at
    // the target.
    static void Convert(const QString& suitePath, const QString& targetSuitePath);
    // The reading itself, in this process: the host file, already checked
    // by Convert, into a new database at the host path newDatabase. What the
    // helper program runs, and the fuzz target. Throws platform::Error;
    // what it leaves at newDatabase on a failure is the caller's to remove.
    static void ConvertInThisProcess(const QString& suitePath, const QString& hostPath, const QString& newDatabase);
};

} // namespace platform::dao
