/*
 * Takes apart, joins, compares and shortens Windows-form paths as text. GetPath and SetBackslash
 * bring a folder into a fixed form on which the other routines build, GetExtension serves those
 * that form new names, and NormalizePath clears ".." before GetRelFilepath compares two folders
 * field by field. UniqueFileName and ResolveStartPath also ask FileExists about the names they
 * form. The one shared value is the start copy folder, which SetStartCopyFolder sets and
 * ResolveStartPath uses.
 */
#include "common/Utility.h"

#include "platform/core/HostPaths.h"

#include <QStringList>

// Path routines: they work on the Windows-form text alone and never touch
// the disk, except ResolveStartPath, which looks for a copy of the file.
namespace common::Utility {

namespace {

const QChar kBackslash = QLatin1Char('\\');

// Empty until SetStartCopyFolder is called; StartCopyFolder then supplies its default.
QString g_startCopyFolder;

// Whether the ".." at the position stands as a whole name of the path.
bool IsParentElement(const QString& path, qsizetype at)
{
    // Both sides are tested, so the dots in "a..b" or "a.." do not count, while a ".." at the very
    // start or end of the path does.
    const bool startsElement = at == 0 || path.at(at - 1) == kBackslash;
    const bool endsElement = at + 2 == path.size() || path.at(at + 2) == kBackslash;
    return startsElement && endsElement;
}

// The fields of a path as GetToken sees them with "\" as separator: a
// final separator makes no empty last field.
QStringList PathFields(const QString& path)
{
    if (path.isEmpty())
        return {};
    // "c:\a\" gives the two fields "c:" and "a".
    return (path.endsWith(kBackslash) ? path.chopped(1) : path).split(kBackslash);
}

} // namespace

QString StripPath(const QString& path)
{
    // Without a backslash the name starts after the drive's colon: "C:a.txt" gives "a.txt". A path
    // ending in a backslash gives an empty name.
    qsizetype at = path.lastIndexOf(kBackslash);
    if (at < 0)
        at = path.lastIndexOf(QLatin1Char(':'));
    return at < 0 ? path : path.mid(at + 1);
}

// The folder comes without a final backslash: "C:\a\b.txt" gives "C:\a", and "C:\b.txt" gives
// "C:". A name without a folder gives ".", which GetLastFolderName and GetRelFilepath test for.
QString GetPath(const QString& path)
{
    const QString trimmed = TrimBlanks(path);
    if (trimmed.isEmpty())
        return QString();
    const qsizetype at = trimmed.lastIndexOf(kBackslash);
    if (at < 0)
        return QStringLiteral(".");
    return TrimBlanks(trimmed.left(at));
}

QString GetExtension(const QString& path)
{
    // One to three characters after a dot among the last four: 'x.html' has none.
    const QString trimmed = TrimBlanks(path);
    const qsizetype length = trimmed.size();
    if (length < 4)
        return QString();
    // The shortest ending is tried first, so "a.b.c" gives "c". The result is in lower case
    // whatever the path had.
    for (int chars = 1; chars <= 3; ++chars) {
        if (trimmed.at(length - 1 - chars) == QLatin1Char('.'))
            return trimmed.right(chars).toLower();
    }
    return QString();
}

QString ChangeExtension(const QString& path, const QString& extension)
{
    if (path.isEmpty()) {
        ReportError(QStringLiteral("Utility.ChangeExtension: nome di file non valido"), false);
        return path;
    }
    const QString old = GetExtension(path);
    if (old.isEmpty())
        return path + QLatin1Char('.') + extension;
    const QString trimmed = TrimBlanks(path);
    // Without a new extension the dot goes too, hence the 1: "a.bmp" becomes "a". Below, the dot
    // is kept and the new extension follows it.
    if (extension.isEmpty())
        return trimmed.left(trimmed.size() - old.size() - 1);
    return trimmed.left(trimmed.size() - old.size()) + extension;
}

QString SetBackslash(const QString& path, bool remove)
{
    // An empty path stays empty, so an unset folder does not turn into the root "\".
    if (path.isEmpty())
        return QString();
    QString result = TrimBlanks(path);
    if (remove) {
        if (result.endsWith(kBackslash))
            result.chop(1);
    } else if (!result.endsWith(kBackslash)) {
        result += kBackslash;
    }
    return result;
}

QString GetLastFolderName(const QString& path)
{
    const QString folder = GetPath(path);
    if (folder == QLatin1String("."))
        return QString();
    // "C:\a\b\c.txt" gives "b". For a file in the root, GetPath leaves "C:" without a backslash;
    // lastIndexOf is then -1 and the whole "C:" is returned.
    return folder.mid(folder.lastIndexOf(kBackslash) + 1);
}

QString GetMainFolder(const QString& path)
{
    const QString lowered = TrimBlanks(path).toLower();
    // The search starts behind "c:\", so "C:\Docs\a\b.txt" gives "c:\docs" and a file in the root
    // gives an empty text.
    const qsizetype at = lowered.indexOf(kBackslash, 3);
    return at < 0 ? QString() : lowered.left(at);
}

QString NormalizePath(const QString& path)
{
    // Only whole ".." names go up one folder; a name such as 'a..b.bmp' stays.
    QString result = path;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = result.indexOf(QStringLiteral(".."), from);
        if (at < 0)
            return result;
        if (!IsParentElement(result, at)) {
            from = at + 1;
            continue;
        }
        // Starting at at - 2 skips the backslash before the "..". In "C:\a\b\..\c" the ".." is at
        // 7 and the search finds the backslash at 4; what is left of it, "C:\a\", is joined with
        // "c".
        const qsizetype previous = at >= 2 ? result.lastIndexOf(kBackslash, at - 2) : -1;
        if (previous < 0)
            return QString(); // nothing to go up to
        const QString rest = at + 3 <= result.size() ? result.mid(at + 3) : QString();
        result = result.left(previous + 1) + rest;
        // The search goes on from the join, so a ".." that moved up to it is found as well.
        from = previous;
    }
}

QString GetRelFilepath(const QString& baseFolder, const QString& filePath)
{
    const QString file = NormalizePath(filePath);
    if (TrimBlanks(file).isEmpty())
        return QString();
    const QString base = SetBackslash(baseFolder, false).toLower();
    const QString folder = SetBackslash(GetPath(file), false).toLower();
    // A bare file name has "." as its folder and is taken as lying in the base folder.
    if (folder == QLatin1String(".\\"))
        return QString();

    const QStringList baseFields = PathFields(base);
    const QStringList folderFields = PathFields(folder);
    qsizetype equal = 0;
    // An empty field ends the comparison, so a path starting with "\\" has no field in common and
    // is handled like another drive.
    while (equal < folderFields.size() && !folderFields.at(equal).isEmpty()
           && equal < baseFields.size() && folderFields.at(equal) == baseFields.at(equal))
        ++equal;
    if (equal == 0) {
        ReportError(QStringLiteral("modUtility.GetRelFilepath: Nome del file con disco diverso"), false);
        // The full folder is returned in lower case, with its final backslash.
        return folder;
    }

    const QString common = folderFields.mid(0, equal).join(kBackslash);
    QString ups;
    // One step up for each base field beyond the common part. Base "C:\Docs\A" and file
    // "C:\Docs\B\x.bmp" share "c:\docs"; one "..\" and the rest "b\" give "..\b". For equal
    // folders nothing is left and the result is empty.
    for (qsizetype i = equal; i < baseFields.size(); ++i)
        ups += QStringLiteral("..\\");
    const QString rest = folder.mid(common.size() + 1);
    return SetBackslash(ups + rest, true);
}

QString MakeRelativeName(const QString& baseFolder, const QString& filePath)
{
    const QString name = StripPath(filePath);
    if (TrimBlanks(name).isEmpty())
        return QString();
    QString folder = GetRelFilepath(baseFolder, filePath);
    if (!folder.isEmpty())
        folder = SetBackslash(folder, false);
    // The name keeps its letter case, while the folder from GetRelFilepath is in lower case. A
    // file in the base folder gives its name alone.
    return folder + name;
}

QString ShortenPath(const QString& path, int length)
{
    // A path as the system writes it ("/usr/bin/gimp") is shortened the
    // same way below its root.
    const bool shown = path.startsWith(QLatin1Char('/'));
    // Another form is reported, but the work goes on as if the first three characters were the
    // root.
    if (!shown && path.mid(1, 2) != QLatin1String(":\\"))
        ReportError(QStringLiteral("Utility.ShortenPath: il percorso non inizia con x:\\"), false);
    const QChar separator = shown ? QLatin1Char('/') : kBackslash;
    const qsizetype root = shown ? 1 : 3;

    // Each pass puts ".." in place of one more leading folder; the last
    // folder and the name always stay.
    QString result = path;
    qsizetype searchFrom = root;
    // "C:\one\two\three\a.txt" with a length of 20 goes from 22 characters to
    // "C:\..\two\three\a.txt" with 21, then to "C:\..\three\a.txt" with 17. When only the last
    // folder is left the loop ends, so the result can stay longer than asked.
    while (result.size() > length) {
        const qsizetype next = result.indexOf(separator, searchFrom);
        if (next < 0 || next >= result.lastIndexOf(separator))
            break;
        result = result.left(root) + QStringLiteral("..") + result.mid(next);
        searchFrom = root + 3; // past "x:\..\" or "/../"
    }
    return result;
}

QString TempBitmapName(const QString& path)
{
    const QString trimmed = TrimBlanks(path);
    if (trimmed.isEmpty())
        return QString();
    const QString extension = GetExtension(trimmed);
    const QString stem = extension.isEmpty() ? trimmed : trimmed.left(trimmed.size() - extension.size() - 1);
    // The old extension moves into the name, which keeps "a.gif" and "a.jpg" apart: "a~gif.bmp"
    // and "a~jpg.bmp".
    return stem + QLatin1Char('~') + extension + QStringLiteral(".bmp");
}

QString UniqueFileName(const QString& folder, const QString& name)
{
    const QString extension = GetExtension(name);
    const QString trimmed = TrimBlanks(name);
    const QString stem = extension.isEmpty() ? trimmed : trimmed.left(trimmed.size() - extension.size() - 1);
    const QString prefix = SetBackslash(folder, false) + stem;
    // "foto.bmp" gives "foto001.bmp", then "foto002.bmp"; from 1000 on the number takes four
    // digits. Nothing is reserved on the disk: until the caller creates the file, the next call
    // gives the same name.
    for (int number = 1;; ++number) {
        const QString candidate = prefix + QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'))
            + QLatin1Char('.') + extension;
        if (!FileExists(candidate))
            return candidate;
    }
}

QString StartCopyFolder()
{
    return g_startCopyFolder.isEmpty() ? QStringLiteral("C:\\_CDRom") : g_startCopyFolder;
}

void SetStartCopyFolder(const QString& suiteFolder)
{
    // Stored without a final backslash because ResolveStartPath appends a part that begins with
    // one. An empty folder brings the default back.
    g_startCopyFolder = SetBackslash(suiteFolder, true);
}

QString ResolveStartPath(const QString& path)
{
    QString absolute = path;
    // A path without a drive is completed with the current folder, so that there is a drive to cut
    // off below.
    if (path.mid(1, 2) != QLatin1String(":\\"))
        absolute = SetBackslash(platform::CurrentFolder(), false) + path;
    // mid(2) drops the drive: with the default folder, "D:\docs\a.bmp" is looked for as
    // "C:\_CDRom\docs\a.bmp". If that file is absent, the path goes back as it was given.
    const QString candidate = StartCopyFolder() + absolute.mid(2);
    return FileExists(candidate) ? candidate : path;
}

} // namespace common::Utility
