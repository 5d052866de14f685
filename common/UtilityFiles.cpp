/*
 * Checks, creates, copies, reads and deletes files and folders named by Windows-form paths, and
 * reads version numbers. The disk work goes to the platform layer; where a file is handed on by
 * its host name, HostPath makes that name first. Failures are told to the user or shown in a plain
 * return value, so callers test the result. FileExists stands before deleting, overwriting and
 * reading, while SetBackslash, GetPath and StripPath put names in the form that the joins here
 * expect.
 */
#include "common/Utility.h"

#include "platform/core/Ansi.h"
#include "platform/core/Error.h"
#include "platform/core/FileRead.h"
#include "platform/core/HostPaths.h"
#include "platform/core/UserPaths.h"
#include "platform/core/VersionNote.h"
#include "platform/ui/Prompt.h"

#include <QFile>

// File and folder routines. They reach the disk only through platform/core
// and trap their own errors.
namespace common::Utility {

namespace {

const QChar kBackslash = QLatin1Char('\\');
// Counted in QString units, the line feeds between lines included; ReadTextFile also derives its
// byte limit from it.
constexpr qsizetype kMaxTextFile = 32000;

bool HasWildcard(const QString& path)
{
    return path.contains(QLatin1Char('*')) || path.contains(QLatin1Char('?'));
}

} // namespace

bool FileExists(const QString& path)
{
    // Empty names and patterns are refused before the disk is asked. DeleteFile relies on this:
    // "*.bmp" counts as absent, so nothing is removed and it gives true.
    if (path.isEmpty() || HasWildcard(path))
        return false;
    return platform::IsReadableFile(path);
}

// The cause found by WhyUnreadable goes on a second line below the file's name. Where it finds
// none, the caller's own text for a missing file is used unchanged.
QString NotOpenedMessage(const QString& path, const QString& missingText)
{
    const QString why = platform::WhyUnreadable(path);
    if (why.isEmpty())
        return missingText;
    return QStringLiteral("Impossibile aprire il file ") + platform::ShownPath(path) + QLatin1Char('.') + QChar(10)
               + why + QLatin1Char('.');
}

bool FolderExists(const QString& folder)
{
    if (folder.isEmpty() || HasWildcard(folder))
        return false;
    // A bare "C:" is tested as the root "C:\", and only when DriveRoot knows the drive.
    if (folder.size() == 2 && folder.at(1) == QLatin1Char(':'))
        return !platform::DriveRoot(folder.at(0)).isEmpty() && platform::IsFolder(folder + kBackslash);
    QString name = folder;
    // Names of up to three characters, such as "C:\", go to the test as they stand; longer ones
    // get one final backslash.
    if (name.size() > 3 && !name.endsWith(kBackslash))
        name += kBackslash;
    return platform::IsFolder(name);
}

bool DeleteFile(const QString& path)
{
    // A file that is not there counts as deleted, so callers need no test of their own beforehand.
    if (!FileExists(path))
        return true;
    if (platform::RemoveFile(path))
        return true;
    ReportError(QStringLiteral("Errore nella cancellazione del file ") + path + QLatin1Char('.'), true);
    return false;
}

bool MakeWritable(const QString& path)
{
    // True means that no read-only mark stands in the way, not that the file exists: a missing
    // file gives true as well.
    if (!platform::IsFile(path) || !platform::IsReadOnly(path))
        return true;
    if (platform::MakeOwnerWritable(path))
        return true;
    platform::MsgBox(QStringLiteral("Errore in scrittura per il file ") + platform::ShownPath(path)
                         + QLatin1Char('.') + QChar(10)
                         + QStringLiteral("Il file è di sola lettura e non può essere modificato."),
                     platform::MsgIcon::Critical);
    return false;
}

bool CreatePath(const QString& folder)
{
    // The folder as typed: "/tmp/a" as well as "C:\tmp\a".
    const QString target = SetBackslash(platform::TypedPath(folder).trimmed(), false);
    // The size is tested first, so the at() calls stay within the text. A target without a drive,
    // a colon and a backslash, or on a drive without a root, skips the loop and goes straight to
    // the message.
    bool ok = target.size() >= 3 && target.at(1) == QLatin1Char(':') && target.at(2) == kBackslash
        && !platform::DriveRoot(target.at(0)).isEmpty();
    // Each name between backslashes is created in turn below the drive's root;
    // "." stays and ".." goes up, as changing into them would.
    QString current = target.left(3);
    qsizetype start = 3;
    // SetBackslash left a backslash at the end, so each name has one after it and indexOf finds
    // it. "C:\a\b" becomes "C:\a\b\", and the passes make "C:\a" and then "C:\a\b".
    while (ok && start < target.size()) {
        const qsizetype end = target.indexOf(kBackslash, start);
        const QString name = target.mid(start, end - start);
        start = end + 1;
        if (name == QLatin1String("."))
            continue;
        // "C:\a\b\" loses its backslash, GetPath cuts it to "C:\a", and the backslash is put back.
        // At the root, three characters long, ".." changes nothing.
        if (name == QLatin1String("..")) {
            if (current.size() > 3)
                current = SetBackslash(GetPath(SetBackslash(current, true)), false);
            continue;
        }
        // A doubled backslash gives an empty name and ends here too.
        if (TrimBlanks(name).isEmpty() || HasWildcard(name)) {
            ok = false;
            break;
        }
        current += name;
        // The first failure ends the loop; folders made before it stay on the disk.
        ok = platform::MakeFolder(current);
        current += kBackslash;
    }
    if (!ok) {
        platform::MsgBox(QStringLiteral("Errore nel tentativo di creare la cartella ") + platform::ShownPath(target)
                             + QStringLiteral(". Specificare correttamente il nome."),
                         platform::MsgIcon::Critical);
    }
    return ok;
}

bool CopyIntoFolder(const QString& file, const QString& folder)
{
    if (file.isEmpty())
        return false;
    const QString name = StripPath(file);
    const QString target = SetBackslash(folder, false) + name;
    try {
        // Both sides are without a final backslash here, as GetPath gives none, so the two texts
        // can be compared directly.
        const bool otherFolder = SetBackslash(folder, true).compare(GetPath(file), Qt::CaseInsensitive) != 0;
        if (FileExists(target) && otherFolder) {
            // Equal size and equal time to the whole second count as the same file: nothing is
            // asked and nothing is copied.
            const bool differs = platform::FileSize(target) != platform::FileSize(file)
                || platform::FileTime(target).toSecsSinceEpoch() != platform::FileTime(file).toSecsSinceEpoch();
            if (differs) {
                const platform::MsgResult answer = platform::MsgBox(
                    QStringLiteral("Il file ") + name
                        + QStringLiteral(" è gia presente nella cartella di lavoro ed ha una data o una dimensione "
                                         "diversa del file che si sta copiando. Vuoi sovrascriverlo ?"),
                    platform::MsgIcon::Question, platform::MsgButtons::YesNo);
                if (answer == platform::MsgResult::Yes)
                    platform::CopyFile(file, target);
            }
        } else if (target.compare(file, Qt::CaseInsensitive) != 0) {
            // Reached when the target is absent or the file already lies in the folder. The
            // comparison keeps the second case from copying a file onto itself.
            platform::CopyFile(file, target);
        }
        // True also when the user answered No or no copy was needed; false stands for an empty
        // name or an error.
        return true;
    } catch (const platform::Error& error) {
        platform::MsgBox(QStringLiteral("Non è stato possibile copiare il file ") + platform::ShownPath(file)
                             + QChar(10)
                             + QStringLiteral("nella cartella ") + platform::ShownPath(folder) + QChar(10)
                             + QStringLiteral("Errore ")
                             + QString::number(error.number()) + QStringLiteral(" (") + error.description()
                             + QStringLiteral(")."),
                         platform::MsgIcon::Critical);
        return false;
    }
}

QString ReadTextFile(const QString& path)
{
    if (!FileExists(path)) {
        platform::MsgBox(QStringLiteral("Manca il file: ") + platform::ShownPath(path) + QLatin1Char('.'),
                         platform::MsgIcon::Exclamation);
        return QString();
    }
    QFile file(platform::HostPath(path));
    if (!file.open(QIODevice::ReadOnly))
        return QString();

    // At most the bytes of 32,000 characters and one more (four bytes
    // each in UTF-8): what lies beyond is cut from the text all the same.
    QByteArray bytes = file.read(4 * (kMaxTextFile + 1));
    // Only a read that stopped before the end of the file can have split a character.
    if (!file.atEnd()) {
        // A character cut at the end would make the whole file no UTF-8.
        qsizetype lead = bytes.size();
        // Walks back over UTF-8 continuation bytes (10xxxxxx) until lead - 1 is the byte that
        // starts the last character.
        while (lead > 0 && bytes.size() - lead < 4 && (static_cast<uchar>(bytes[lead - 1]) & 0xC0) == 0x80)
            --lead;
        const uchar first = lead > 0 ? static_cast<uchar>(bytes[lead - 1]) : 0;
        // The first byte tells the character's length. If the read ends in E2 82, the start of a
        // three-byte character, two bytes are there where three are due, so both are cut off.
        const qsizetype length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
        if (first >= 0xC0 && bytes.size() - (lead - 1) < length)
            bytes.truncate(lead - 1);
    }
    // The whole file is in one coding: a note written with the desktop's
    // text editor is UTF-8. Lines end at CR LF.
    QStringList lines = platform::FromTextBytes(bytes).split(QStringLiteral("\r\n"));
    // A final CR LF leaves an empty last field that is no line. split gives at least one field, so
    // back() is valid for an empty file too.
    if (lines.back().isEmpty())
        lines.removeLast();
    QString text;
    for (const QString& line : lines) {
        // Lines are taken whole: the one that would pass the limit is dropped with all that
        // follow. A single line of 32,001 characters therefore gives an empty text.
        if (text.size() + line.size() > kMaxTextFile) {
            ReportError(QStringLiteral("Il file ") + path + QStringLiteral(" ha dimensioni che superano i 32 Kb e verrà troncato"),
                        true);
            break;
        }
        text += line + QChar(10);
    }
    // Removes the line feed added after the last line; line feeds from blank lines before it stay.
    if (text.endsWith(QChar(10)))
        text.chop(1);
    return text;
}

QString GetSystemDir()
{
    return SetBackslash(platform::SystemFolder(), false);
}

bool ReadVersionInfo(const QString& path, FixedFileInfo& info)
{
    const auto version = platform::ReadVersionNote(platform::HostPath(path));
    if (!version)
        return false;
    info.fileVersionMS = quint32((*version)[0]) << 16 | (*version)[1];
    info.fileVersionLS = quint32((*version)[2]) << 16 | (*version)[3];
    // The note holds one version, which serves for file and product alike.
    info.productVersionMS = info.fileVersionMS;
    info.productVersionLS = info.fileVersionLS;
    return true;
}

QString FileVersionText(const QString& path)
{
    FixedFileInfo info;
    if (!ReadVersionInfo(path, info))
        return QString();
    // Each part as a signed 16-bit number, as the old platform wrote it.
    const auto part = [](quint32 word, int shift) { return QString::number(qint16(quint16(word >> shift))); };
    // A part of 40000 is written as -25536, since 40000 - 65536 = -25536.
    return part(info.fileVersionMS, 16) + QLatin1Char('.') + part(info.fileVersionMS, 0) + QLatin1Char('.')
        + part(info.fileVersionLS, 16) + QLatin1Char('.') + part(info.fileVersionLS, 0);
}

} // namespace common::Utility
