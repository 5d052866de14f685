#pragma once

#include <QString>

// Documents of the suite opened by its programs from the desktop: each
// extension is a file type of the user's file-type database, the program's
// desktop entry lists the types it opens, and the user's default programs name
// it for them.
namespace platform::registry {

class ChangeLog;

// The file type of documents with the extension (".ovd" or "ovd"):
// "application/x-brevano-ovd".
QString MimeTypeFor(const QString& extension);
// The desktop entry that opens the program's documents ("brevano-orvanto.desktop").
QString ProgramEntryId(const QString& programPath);

// Associates the extension with the program (a suite path): the type, with
// the description as its comment, goes into the sources of the file-type
// database; the program's entry (hidden, made when missing) lists the type
// and starts the program with the document as its one argument; the program
// becomes the type's default, what was the default before kept in the log.
// The log's caches still have to be refreshed. Returns false, writing nothing,
// when the program is missing; throws platform::Error for an extension of
// other than letters and digits, and when writing fails.
bool AssociateFileType(const QString& extension, const QString& description, const QString& programPath,
                       ChangeLog& log);

} // namespace platform::registry
