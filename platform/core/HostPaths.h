#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// Suite paths and host files. Inside the suite a path is a Windows-form text
// (C:\Lavori\demo.ovd); this module alone maps it to a host file. Drive C: is
// the host root; other drive letters come from BREVANO_DRIVES
// ("D=/media/cdrom;E=/mnt/usb"); an unmapped drive does not exist. Each name
// is matched exactly first, then without regard to case; new names keep the
// case they were given.
namespace platform {

// The host root of a drive letter, "" when the drive is not mapped.
QString DriveRoot(QChar drive);
// The drive letters that exist, in order ("C", then the mapped ones).
QStringList Drives();

// The host path of a suite path. Relative suite paths resolve against the
// program's current folder. Existing names are found without regard to case;
// the rest keeps its case. "" when the drive is not mapped or the path is
// empty.
QString HostPath(const QString& suitePath);

// Whether a host path that names no file stands for an entry whose name the
// system gives in bytes that are not UTF-8 (in any of its parts): Qt hands
// such a name over with replacement characters (U+FFFD) in the bytes' place,
// and no file can be opened, made or locked under it. The programs refuse
// such a name, saying why, rather than call the file missing.
bool UnusableName(const QString& hostPath);

// The suite path of a host path (/home/ann/x.ovd -> C:\home\ann\x.ovd). A path
// under a mapped drive's root gets that drive's letter.
QString SuitePath(const QString& hostPath);

// The program's current drive and folder, a suite path without a final
// backslash ("C:\home\ann"). The process's own working folder never changes.
QString CurrentFolder();
void SetCurrentFolder(const QString& suiteFolder);
// A relative suite path made absolute against the current folder (or against
// the base when it is given); absolute paths come back unchanged.
QString AbsoluteSuitePath(const QString& suitePath, const QString& base = QString());

// Joins a base folder and a name read from a file, an archive or a package.
// Backslashes and slashes both separate names. Refuses (nullopt) an absolute
// name, a drive letter, or ".." that would leave the base.
std::optional<QString> SafeJoin(const QString& baseFolder, const QString& storedName);

// Folders of the system, as suite paths without a final backslash.
QString WindowsFolder(); // $BREVANO_WINDIR, else $XDG_CONFIG_HOME/brevano; created when missing
QString SystemFolder();  // "system" in the Windows folder; created when missing
QString TempFolder();
QString ProgramFolder(); // the folder of the running executable

// File system operations on suite paths; none throws.
bool IsFile(const QString& suitePath);
bool IsReadableFile(const QString& suitePath);
bool IsFolder(const QString& suitePath);
qint64 FileSize(const QString& suitePath); // -1 when missing
QDateTime FileTime(const QString& suitePath); // invalid when missing
bool SetFileTime(const QString& suitePath, const QDateTime& time);
bool IsReadOnly(const QString& suitePath);
// Gives the owner the right to write the file.
bool MakeOwnerWritable(const QString& suitePath);
bool RemoveFile(const QString& suitePath);
// Creates one folder; true also when it exists already.
bool MakeFolder(const QString& suitePath);
// Creates a folder with every missing parent.
bool MakeFolderPath(const QString& suitePath);
// Copies a file over any existing target and keeps the source's
// modification time; throws platform::Error on failure. toHostPath, when
// given, is the very host file to write, which toSuitePath names in
// messages.
void CopyFile(const QString& fromSuitePath, const QString& toSuitePath, const QString& toHostPath = QString());
bool RenameFile(const QString& fromSuitePath, const QString& toSuitePath);
// The names (not paths) in a folder that match a wildcard pattern ("*.ovd"),
// without regard to case; files, folders or both.
enum class EntryKind { Files, Folders, Both };
QStringList ListFolder(const QString& suiteFolder, const QString& pattern = QStringLiteral("*"),
                       EntryKind kind = EntryKind::Both);

} // namespace platform
