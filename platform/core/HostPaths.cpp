/*
 * Translates between drive-letter paths and host paths, and runs file operations on the result.
 * HostPath makes a path absolute, looks up the root of its drive, resolves the dots and then
 * searches the disk for the names; SuitePath goes the other way, by the longest mapped root that
 * holds the path. The file operations further down start from HostPath, where an empty result
 * stands for an empty path or a drive that is not mapped. The drive map is parsed from the
 * environment at each use, while the current folder and the settings folder are kept in static
 * state.
 */
#include "platform/core/HostPaths.h"

#include "platform/core/SettingsFolderMade.h"

#include "platform/core/Error.h"
#include "platform/core/FileRead.h"
#include "platform/core/SaveFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <cstring>
#include <limits>
#include <mutex>

#include <dirent.h>
#include <sys/stat.h>

namespace platform {

namespace {

// Kept in suite form; empty until SetCurrentFolder sets it or CurrentFolder first fills it from
// the process's working folder.
QString g_currentFolder;

bool IsSeparator(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

bool HasDrive(const QString& path)
{
    return path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter();
}

// With "d=/media/cdrom/;E=usb" the map holds C as / and D as /media/cdrom: the letter is raised to
// upper case, cleanPath drops the final slash, and E is left out because its root is not absolute.
QMap<QChar, QString> DriveMap()
{
    QMap<QChar, QString> map;
    map.insert(QLatin1Char('C'), QStringLiteral("/"));
    const QString mapping = qEnvironmentVariable("BREVANO_DRIVES");
    for (const QString& entry : mapping.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        // The = has to stand right after a single letter, so "DD=/mnt" and "=/mnt" are passed
        // over.
        if (eq != 1 || !entry.at(0).isLetter())
            continue;
        const QString root = QDir::cleanPath(entry.mid(2).trimmed());
        if (!root.startsWith(QLatin1Char('/')))
            continue;
        map.insert(entry.at(0).toUpper(), root);
    }
    return map;
}

// Runs of separators count as one, and those at either end give no empty name: "\a//b\" gives a
// and b.
QStringList SplitNames(QStringView path)
{
    QStringList names;
    QString current;
    for (QChar c : path) {
        if (IsSeparator(c)) {
            if (!current.isEmpty())
                names.append(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    if (!current.isEmpty())
        names.append(current);
    return names;
}

// The entry of a folder that has the name, exactly or else without regard to
// case (the first in name order when several do); "" when there is none.
// The folder's names are read in one pass without looking at each file: a
// new file in a folder of thousands is named at once.
QString MatchEntry(const QString& hostFolder, const QString& name, bool exactChecked = false)
{
    const QString exact = hostFolder.endsWith(QLatin1Char('/')) ? hostFolder + name : hostFolder + QLatin1Char('/') + name;
    // exactChecked spares this look when the caller already knows that the exact name is missing.
    if (!exactChecked && QFileInfo::exists(exact))
        return name;
    DIR* folder = ::opendir(QFile::encodeName(hostFolder).constData());
    if (!folder)
        return QString();
    // Plain ASCII names are told apart without decoding them.
    const QByteArray wanted = QFile::encodeName(name);
    const auto ascii = [](const char* text) {
        for (; *text; ++text)
            if (uchar(*text) >= 0x80)
                return false;
        return true;
    };
    const auto sameAscii = [](const char* a, const char* b) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        for (; *a && *b; ++a, ++b)
            if (lower(*a) != lower(*b))
                return false;
        // Both texts must end together, so "demo" and "demo1" differ.
        return *a == *b;
    };
    const bool wantedAscii = ascii(wanted.constData());
    QString found;
    while (const dirent* entry = ::readdir(folder)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        // Bytes can settle that two names differ only when both are plain ASCII; the others go on
        // to Qt's comparison, which also folds the case of accented letters.
        if (wantedAscii && ascii(entry->d_name) && !sameAscii(entry->d_name, wanted.constData()))
            continue;
        const QString entryName = QFile::decodeName(entry->d_name);
        // readdir promises no order, so the smallest name is kept to make the choice the same each
        // time. For "DEMO.OVD", with "demo.ovd" and "Demo.ovd" both there, it is "Demo.ovd", as
        // capitals sort first.
        if (entryName.compare(name, Qt::CaseInsensitive) == 0 && (found.isEmpty() || entryName < found))
            found = entryName;
    }
    ::closedir(folder);
    return found;
}

QString JoinHost(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

} // namespace

QString DriveRoot(QChar drive)
{
    return DriveMap().value(drive.toUpper());
}

QStringList Drives()
{
    QStringList drives;
    const auto map = DriveMap();
    // QMap keeps its keys sorted, which gives the letters their order.
    for (auto it = map.begin(); it != map.end(); ++it)
        drives.append(QString(it.key()));
    return drives;
}

QString CurrentFolder()
{
    if (g_currentFolder.isEmpty())
        g_currentFolder = SuitePath(QDir::currentPath());
    QString folder = g_currentFolder;
    // A drive root such as "C:\" has three characters and keeps its backslash.
    if (folder.size() > 3 && folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    return folder;
}

void SetCurrentFolder(const QString& suiteFolder)
{
    // A relative folder is resolved against the current one before it takes its place; whether it
    // exists is not looked at.
    g_currentFolder = AbsoluteSuitePath(suiteFolder);
}

QString AbsoluteSuitePath(const QString& suitePath, const QString& base)
{
    const QString path = suitePath.trimmed();
    if (HasDrive(path)) {
        // A drive without a separator after it counts from that drive's root, not from the current
        // folder: "c:demo.ovd" becomes "C:\demo.ovd" and "d:" becomes "D:\".
        if (path.size() == 2 || !IsSeparator(path.at(2)))
            return path.left(2).toUpper() + QLatin1Char('\\') + path.mid(2);
        return path;
    }
    // A relative base is itself resolved against the current folder. That inner call passes no
    // base, so the recursion ends there.
    const QString from = base.isEmpty() ? CurrentFolder() : AbsoluteSuitePath(base);
    // A leading separator takes only the drive from the folder: "\Lavori" seen from "D:\foto" is
    // "D:\Lavori".
    if (!path.isEmpty() && IsSeparator(path.at(0)))
        return from.left(2) + path;
    if (path.isEmpty())
        return from;
    return from.endsWith(QLatin1Char('\\')) ? from + path : from + QLatin1Char('\\') + path;
}

QString HostPath(const QString& suitePath)
{
    if (suitePath.trimmed().isEmpty())
        return QString();
    const QString absolute = AbsoluteSuitePath(suitePath);
    QString host = DriveRoot(absolute.at(0));
    if (host.isEmpty())
        return QString();
    const QStringList names = SplitNames(QStringView(absolute).mid(2));
    QStringList resolved;
    bool exists = true;
    for (const QString& name : names) {
        if (name == QLatin1String("."))
            continue;
        if (name == QLatin1String("..")) {
            // Dots are resolved on the text alone, so .. takes off the name before it even where
            // that name is a link. At the drive's root it has no effect: on C:, "C:\a\..\..\b"
            // gives "/b".
            if (!resolved.isEmpty())
                resolved.removeLast();
            continue;
        }
        resolved.append(name);
    }
    // Most paths name what is there as it is written: one look at the whole
    // path (every name then matches itself), and for a name not there yet
    // one more at its folder.
    QString written = host;
    for (const QString& name : resolved)
        written = JoinHost(written, name);
    if (resolved.isEmpty() || QFileInfo::exists(written))
        return written;
    if (resolved.size() > 1) {
        QString folder = host;
        for (qsizetype i = 0; i + 1 < resolved.size(); ++i)
            folder = JoinHost(folder, resolved.at(i));
        // The folder is there as written, so only the last name is in doubt, and its exact form
        // has just been found missing.
        if (QFileInfo(folder).isDir()) {
            const QString match = MatchEntry(folder, resolved.last(), true);
            return JoinHost(folder, match.isEmpty() ? resolved.last() : match);
        }
    }
    // Reached for a single name, or when the folder is not there as written. Each name is matched
    // inside the folder found so far: "C:\HOME\Ann\New\x.ovd" becomes "/home/ann/New/x.ovd" when
    // /home/ann is there and has no entry matching New.
    for (const QString& name : resolved) {
        if (exists) {
            const QString match = MatchEntry(host, name);
            if (!match.isEmpty()) {
                host = JoinHost(host, match);
                continue;
            }
            // Nothing can match below a name that is not there, so the remaining names are added
            // as given, without listing more folders.
            exists = false;
        }
        host = JoinHost(host, name);
    }
    return host;
}

bool UnusableName(const QString& hostPath)
{
    constexpr QChar kReplacement(0xFFFD);
    if (!hostPath.contains(kReplacement) || !hostPath.startsWith(QLatin1Char('/')))
        return false;
    QString folder = QStringLiteral("/");
    for (const QString& name : SplitNames(hostPath)) {
        const QString path = JoinHost(folder, name);
        // A name that holds U+FFFD and does exist is an ordinary one, and the walk goes on below
        // it. The first one not found settles the answer.
        if (name.contains(kReplacement) && !QFileInfo::exists(path)) {
            // An entry of the folder whose bytes Qt could only decode with
            // replacement characters, into this very name.
            DIR* listing = ::opendir(QFile::encodeName(folder).constData());
            if (!listing)
                return false;
            bool found = false;
            while (const dirent* entry = ::readdir(listing)) {
                const QByteArray bytes(entry->d_name);
                const QString decoded = QFile::decodeName(bytes);
                // A name that decodes to this text but encodes back to other bytes has lost them
                // in decoding. One that comes back unchanged really holds U+FFFD.
                if (decoded == name && QFile::encodeName(decoded) != bytes) {
                    found = true;
                    break;
                }
            }
            ::closedir(listing);
            return found;
        }
        folder = path;
    }
    return false;
}

QString SuitePath(const QString& hostPath)
{
    const QString clean = QDir::cleanPath(QDir(QDir::currentPath()).absoluteFilePath(hostPath));
    const auto map = DriveMap();
    QChar best = QLatin1Char('C');
    qsizetype bestLength = 0;
    for (auto it = map.begin(); it != map.end(); ++it) {
        const QString& root = it.value();
        // The host root holds every path, so it is not compared; a path under no other root falls
        // to C with its whole text.
        if (root == QLatin1String("/"))
            continue;
        // The slash belongs to the test, so that a root /media/cd does not claim /media/cdrom.
        if ((clean == root || clean.startsWith(root + QLatin1Char('/'))) && root.size() > bestLength) {
            best = it.key();
            bestLength = root.size();
        }
    }
    QString rest = clean.mid(bestLength);
    if (rest.startsWith(QLatin1Char('/')))
        rest.remove(0, 1);
    rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return QString(best) + QStringLiteral(":\\") + rest;
}

std::optional<QString> SafeJoin(const QString& baseFolder, const QString& storedName)
{
    const QString name = storedName.trimmed();
    // Tested before the name is split, since SplitNames drops a leading separator and an absolute
    // name would then look relative. A colon is refused anywhere in the name, not just after a
    // letter.
    if (name.isEmpty() || IsSeparator(name.at(0)) || name.contains(QLatin1Char(':')))
        return std::nullopt;
    QStringList parts;
    for (const QString& part : SplitNames(name)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            // HostPath lets .. stop at the root, but here it is refused once no part is left to
            // take off: "a\..\b" gives b in the base, while "a\..\..\b" gives nullopt.
            if (parts.isEmpty())
                return std::nullopt;
            parts.removeLast();
            continue;
        }
        parts.append(part);
    }
    // A name such as "a\.." comes down to the base itself and names nothing inside it.
    if (parts.isEmpty())
        return std::nullopt;
    QString base = baseFolder;
    // Stopping at three characters leaves "C:\" its separator, while "C:\x\\" is cut to "C:\x" and
    // then joined with a single backslash.
    while (base.size() > 3 && IsSeparator(base.back()))
        base.chop(1);
    if (!base.isEmpty() && !IsSeparator(base.back()))
        base += QLatin1Char('\\');
    return base + parts.join(QLatin1Char('\\'));
}

namespace {

// The folders WindowsFolder made, outermost first, and the lock of what
// it keeps.
QStringList& MadeSettingsFolders()
{
    // Holds suite paths. WindowsFolder appends to it and WindowsFolderMade copies it, both while
    // they hold the mutex below.
    static QStringList made;
    return made;
}

std::mutex& SettingsFolderMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

QString WindowsFolder()
{
    QString host = qEnvironmentVariable("BREVANO_WINDIR");
    if (host.isEmpty()) {
        QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        if (config.isEmpty())
            config = QDir::homePath() + QStringLiteral("/.config");
        host = config + QStringLiteral("/brevano");
    }
    // Asked for with every setting read: the folder's suite path is kept
    // while the environment and the current folder name the same one, and
    // the folder is made again whenever it has gone.
    struct Known
    {
        QString host, current, drives, suite;
    };
    static Known known;
    std::mutex& knownMutex = SettingsFolderMutex();
    const QString current = QDir::currentPath();
    const QString drives = qEnvironmentVariable("BREVANO_DRIVES");
    {
        const std::lock_guard lock(knownMutex);
        // A relative host folder depends on the working folder, and its drive letter on the drive
        // map, so the kept answer holds only while all three texts are the same.
        if (host == known.host && current == known.current && drives == known.drives && QFileInfo(host).isDir())
            return known.suite;
    }
    // Noted before mkpath, because afterwards the folders it made look like those that were there
    // already. The walk goes upwards and prepends, which puts the outermost first.
    QStringList missing;
    for (QString folder = QDir::cleanPath(QDir(host).absolutePath());
         !QFileInfo::exists(folder) && folder != QDir::rootPath(); folder = QFileInfo(folder).absolutePath())
        missing.prepend(folder);
    QDir().mkpath(host);
    QString suite = SuitePath(host);
    if (suite.size() > 3 && suite.endsWith(QLatin1Char('\\')))
        suite.chop(1);
    const std::lock_guard lock(knownMutex);
    known = {host, current, drives, suite};
    // mkpath may have failed part of the way, so what is recorded is only what is a folder now.
    for (const QString& folder : missing)
        if (QFileInfo(folder).isDir())
            MadeSettingsFolders().append(SuitePath(folder));
    return suite;
}

QStringList WindowsFolderMade()
{
    // Called before the lock is taken: it locks the same mutex, which is not recursive, so the
    // other order would hang. It also makes the folder if need be, so that the list takes it in.
    WindowsFolder();
    const std::lock_guard lock(SettingsFolderMutex());
    return MadeSettingsFolders();
}

QString SystemFolder()
{
    const QString folder = WindowsFolder() + QStringLiteral("\\system");
    // One level is enough here, as WindowsFolder has just seen to the parent.
    MakeFolder(folder);
    return folder;
}

QString TempFolder()
{
    QString suite = SuitePath(QDir::tempPath());
    if (suite.size() > 3 && suite.endsWith(QLatin1Char('\\')))
        suite.chop(1);
    return suite;
}

QString ProgramFolder()
{
    QString dir;
    // applicationDirPath needs the application object; before there is one, the link
    // /proc/self/exe names the running executable.
    if (QCoreApplication::instance())
        dir = QCoreApplication::applicationDirPath();
    else
        dir = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
    QString suite = SuitePath(dir);
    if (suite.size() > 3 && suite.endsWith(QLatin1Char('\\')))
        suite.chop(1);
    return suite;
}

bool IsFile(const QString& suitePath)
{
    const QString host = HostPath(suitePath);
    return !host.isEmpty() && QFileInfo(host).isFile();
}

bool IsReadableFile(const QString& suitePath)
{
    const QString host = HostPath(suitePath);
    if (host.isEmpty() || !QFileInfo(host).isFile())
        return false;
    // Opening the file is the test, instead of reading its permission bits; it is closed again on
    // return.
    QFile file(host);
    return file.open(QIODevice::ReadOnly);
}

bool IsFolder(const QString& suitePath)
{
    const QString host = HostPath(suitePath);
    return !host.isEmpty() && QFileInfo(host).isDir();
}

qint64 FileSize(const QString& suitePath)
{
    const QFileInfo info(HostPath(suitePath));
    // A folder gives -1 as well, whereas FileTime answers for folders too.
    return info.isFile() ? info.size() : -1;
}

QDateTime FileTime(const QString& suitePath)
{
    const QFileInfo info(HostPath(suitePath));
    return info.exists() ? info.lastModified() : QDateTime();
}

bool SetFileTime(const QString& suitePath, const QDateTime& time)
{
    QFile file(HostPath(suitePath));
    // ExistingOnly keeps a missing file from being created just to be given a time.
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return false;
    return file.setFileTime(time, QFileDevice::FileModificationTime);
}

bool IsReadOnly(const QString& suitePath)
{
    const QFileInfo info(HostPath(suitePath));
    // Judged by the owner's write bit, whoever runs the program; a missing file does not count as
    // read-only.
    return info.exists() && !(info.permissions() & QFileDevice::WriteOwner);
}

bool MakeOwnerWritable(const QString& suitePath)
{
    QFile file(HostPath(suitePath));
    return file.setPermissions(file.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
}

bool RemoveFile(const QString& suitePath)
{
    const QString host = HostPath(suitePath);
    return !host.isEmpty() && QFileInfo(host).isFile() && QFile::remove(host);
}

bool MakeFolder(const QString& suitePath)
{
    const QString host = HostPath(suitePath);
    if (host.isEmpty())
        return false;
    if (QFileInfo(host).isDir())
        return true;
    // mkdir makes the last name only and fails when the parent is missing; MakeFolderPath is for
    // that case.
    return QDir().mkdir(host);
}

bool MakeFolderPath(const QString& suitePath)
{
    const QString host = HostPath(suitePath);
    return !host.isEmpty() && QDir().mkpath(host);
}

void CopyFile(const QString& fromSuitePath, const QString& toSuitePath, const QString& toHostPath)
{
    const QString from = HostPath(fromSuitePath);
    const QString to = toHostPath.isEmpty() ? HostPath(toSuitePath) : toHostPath;
    if (from.isEmpty() || !QFileInfo(from).isFile())
        throw Error(ErrorNumber::FileNotFound, QStringLiteral("File non trovato"), fromSuitePath);
    if (to.isEmpty() || !QFileInfo(QFileInfo(to).absolutePath()).isDir())
        throw Error(ErrorNumber::PathNotFound, QStringLiteral("Percorso non trovato"), toSuitePath);
    QFile source;
    // No size limit is needed, since the content passes through memory in pieces. The other checks
    // of OpenToRead still apply, and they come before the target is opened.
    OpenToRead(source, from, fromSuitePath, std::numeric_limits<qint64>::max());
    // Written as every save is: a temporary file of this copy's own, renamed
    // over the target, which keeps its permissions and links; a new target
    // takes the source's permissions, and its owner may always write it.
    SaveFile copy(toSuitePath, to);
    copy.Open();
    auto* device = qobject_cast<QFileDevice*>(copy.Device());
    struct stat sourceStat {};
    // An existing target is left out here so that it keeps its own permissions. For a new one the
    // nine permission bits are copied and the owner's write bit is added: a source of 0444 gives
    // 0644.
    if (!QFileInfo::exists(to) && ::fstat(source.handle(), &sourceStat) == 0)
        ::fchmod(device->handle(), (sourceStat.st_mode & 0777) | S_IWUSR);
    for (;;) {
        const QByteArray piece = source.read(1 << 20);
        if (piece.isEmpty())
            break;
        copy.Write(piece);
    }
    // An empty piece means the end of the file or a read error, so the loop cannot tell them
    // apart. Throwing here keeps a partly read copy from reaching Commit.
    if (source.error() != QFileDevice::NoError)
        throw Error(ErrorNumber::DeviceIoError, QStringLiteral("Errore di input/output sul disco"), fromSuitePath,
                    source.errorString());
    // Flushed first, because buffered bytes written later would move the time to the present
    // again. When the flush or the time fails, nothing is thrown here and Commit still follows.
    if (device->flush())
        device->setFileTime(QFileInfo(from).lastModified(), QFileDevice::FileModificationTime);
    copy.Commit();
}

bool RenameFile(const QString& fromSuitePath, const QString& toSuitePath)
{
    const QString from = HostPath(fromSuitePath);
    const QString to = HostPath(toSuitePath);
    // QFile::rename does not replace an existing file, so a target that is already there gives
    // false, unlike in CopyFile.
    return !from.isEmpty() && !to.isEmpty() && QFile::rename(from, to);
}

QStringList ListFolder(const QString& suiteFolder, const QString& pattern, EntryKind kind)
{
    const QString host = HostPath(suiteFolder);
    if (host.isEmpty())
        return {};
    // Hidden brings in the names that start with a dot. CaseSensitive is not among the filters, so
    // "*.ovd" also finds "DEMO.OVD".
    QDir::Filters filters = QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    if (kind != EntryKind::Folders)
        filters |= QDir::Files;
    if (kind != EntryKind::Files)
        filters |= QDir::Dirs;
    QString glob = pattern;
    // On Windows "*.*" means all names, but Qt's wildcard would insist on a dot and miss
    // "LEGGIMI".
    if (glob == QLatin1String("*.*"))
        glob = QStringLiteral("*");
    return QDir(host).entryList(QStringList{glob}, filters, QDir::Name | QDir::IgnoreCase);
}

} // namespace platform
