#pragma once

#include <QString>
#include <memory>
#include <optional>

namespace platform {
class BinaryReader;
class BinaryWriter;
class Error;
} // namespace platform

// String, path and file routines of every program, and the error report
// with its log. Paths are suite paths in Windows form (C:\Lavori\a.ovd): the
// path routines work on the text only; the file routines reach the disk
// through platform/core.
namespace common::Utility {

// Error log: one line appended to "MxError.log". With a pending error (the
// one the caller is handling) the line also gives its description and
// source, and the system's or engine's own words in brackets when the error
// keeps them. Code below the windows logs here and returns
// common::Notice::InternalError(message) for its caller to show.
void LogError(const QString& message, const platform::Error* pending = nullptr);
// Error report of a window: LogError and, unless silent, the internal
// error's message box titled with the program's title ("Errore interno:", a
// line break, the message).
void ReportError(const QString& message, bool silent, const platform::Error* pending = nullptr);
// The suite path of the error log of the running program: "MxError.log" in
// the program's folder, or in the user's data folder when the program's
// folder cannot be written (common::ErrorLogPathFor).
QString ErrorLogPath();
// Puts the log elsewhere (tests give each process its own); "" restores it.
void SetErrorLogPath(const QString& suitePath);

// Tokens and lines.
QString GetToken(const QString& data, int n, QChar separator = QLatin1Char('|'));
QString GetLine(QString& text, int n);

// Strings and conversions.
// The text without blanks (only the character 32) at its ends.
QString TrimBlanks(const QString& text);
QString ReplaceChars(QString& text, const QString& find, const QString& replacement);
QString ReplaceText(const QString& text, const QString& find, const QString& replacement);
QString TrimNulls(QString& text);
QString PlainFileName(const QString& name);
bool OnOffToBool(const QString& text);
QString BoolToOnOff(bool value);
bool IntToBool(int value);
int BoolToInt(bool value);
// A number read from a file or typed, rounded (halves to even) into a whole
// number of low to high; nullopt when it lies outside, or is no finite
// number, so that no conversion ever overflows.
std::optional<qint64> RoundInRange(double value, qint64 low, qint64 high);
// The same, raising error 6 "Overflow" from source when it lies outside.
qint64 RoundChecked(double value, qint64 low, qint64 high, const QString& source);
template<typename T>
bool ObjectIsSet(const std::shared_ptr<T>& reference) { return reference != nullptr; }
template<typename T>
bool ObjectIsSet(const T* reference) { return reference != nullptr; }

// Paths (text only; nothing here touches the disk).
QString StripPath(const QString& path);
QString GetPath(const QString& path);
QString GetExtension(const QString& path);
QString ChangeExtension(const QString& path, const QString& extension);
QString SetBackslash(const QString& path, bool remove);
QString GetLastFolderName(const QString& path);
QString GetMainFolder(const QString& path);
QString NormalizePath(const QString& path);
QString GetRelFilepath(const QString& baseFolder, const QString& filePath);
QString MakeRelativeName(const QString& baseFolder, const QString& filePath);
// "c:\..\ccc\file.txt" for "c:\aaa\bbb\ccc\file.txt"; a path as the system
// writes it the same way ("/../ccc/file.txt").
QString ShortenPath(const QString& path, int length);
QString TempBitmapName(const QString& path);
QString UniqueFileName(const QString& folder, const QString& name);

// Files and folders.
// True for a file that is there and can be read.
bool FileExists(const QString& path);
// The message for a file to open that FileExists refused: the missing text
// when there is no such file; when it is there but cannot be read (a folder,
// no permission), "Impossibile aprire il file ..." and why.
QString NotOpenedMessage(const QString& path, const QString& missingText);
bool FolderExists(const QString& folder);
bool DeleteFile(const QString& path);
bool MakeWritable(const QString& path);
bool CreatePath(const QString& folder);
bool CopyIntoFolder(const QString& file, const QString& folder);
QString ReadTextFile(const QString& path);
QString GetSystemDir();

// The file a program starts from, given the path named on its command line:
// a copy of it under the CD-ROM copy folder ("C:\_CDRom" followed by the
// path without its drive; a relative path is taken against the current
// folder) when that copy can be read, else the path unchanged.
QString ResolveStartPath(const QString& path);
// The CD-ROM copy folder (tests give their own); "" restores "C:\_CDRom".
QString StartCopyFolder();
void SetStartCopyFolder(const QString& suiteFolder);

// The fixed part of a file's version information, from the version note the
// build stamps on the suite's programs and libraries (platform/core
// VersionNote.h); the product version is the file version.
struct FixedFileInfo
{
    quint32 fileVersionMS = 0;
    quint32 fileVersionLS = 0;
    quint32 productVersionMS = 0;
    quint32 productVersionLS = 0;
};
// False, the record untouched, for a file without a version note.
bool ReadVersionInfo(const QString& path, FixedFileInfo& info);
// "major.minor.build.revision", each part a signed 16-bit number; "" without
// a version.
QString FileVersionText(const QString& path);

// Counted strings of the binary files. Errors pass to the caller.
void WriteString(const QString& text, platform::BinaryWriter& file);
QString ReadString(platform::BinaryReader& file);

} // namespace common::Utility
