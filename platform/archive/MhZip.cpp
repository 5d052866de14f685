/*
 * Packs files into a ZIP archive that may span several volumes, lists its entries and unpacks
 * them. Setting the action number runs the whole job before the setter returns and leaves a result
 * code; listing and extracting also leave a failure reason. Compress gathers its sources first and
 * then streams them through ZipWriter into VolumeWriter, while List and Extract pull entries from
 * libarchive, which draws its bytes from VolumeReader. Compress and Extract report their progress
 * by signal and look at the cancel flag after each report, so a handler can stop them. A table of
 * members gives access to the settings by number or by name.
 */
#include "platform/archive/MhZip.h"

#include "platform/archive/VolumeReader.h"
#include "platform/archive/VolumeWriter.h"
#include "platform/archive/ZipNames.h"
#include "platform/archive/ZipWriter.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaMethod>
#include <QSet>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <memory>
#include <limits>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform::archive {

namespace {

constexpr int kDeflate = 8;
constexpr qint64 kChunk = 256 * 1024;
// Progress is raised at the start of each file and after each step of data.
constexpr qint64 kProgressStep = 1024 * 1024;
// The mode bits a file keeps through the archive: rwx for owner, group and
// others.
constexpr mode_t kModeBits = 0777;

// The process's file-creation mask, which an extracted file's mode honours
// as any new file's does (an entry from another maker that carries no mode
// reads as group-writable). Read from the process's status, so that no other
// thread's files see a mask changed for a moment.
mode_t CreationMask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                // The digits are octal: a line ending in 0022 gives 18, the bits for group and
                // other write.
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(mask & 0777);
            }
        }
    }
    // Used when the status cannot be read or has no such line; a packed mode of 0666 then becomes
    // 0644.
    return 022;
}

// A file descriptor closed when it goes out of scope.
struct FileHandle
{
    int fd = -1;
    FileHandle() = default;
    // A copy would close the same descriptor a second time, perhaps after the number was given to
    // another file.
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle()
    {
        // -1 stands for no file. Declared inside the loops below, a handle closes its file at the
        // end of each round, also on an early return or continue.
        if (fd >= 0)
            ::close(fd);
    }
};

using ReadArchive = std::unique_ptr<struct archive, decltype(&archive_read_free)>;

// The read callback of libarchive. The client pointer is the VolumeReader that OpenStream passed
// in; the reader points the buffer at its bytes and returns their count, where 0 tells libarchive
// that the stream has ended and a negative value that it failed.
la_ssize_t ReadVolumes(struct archive*, void* client, const void** buffer)
{
    return la_ssize_t(static_cast<VolumeReader*>(client)->Read(buffer));
}

// libarchive converts entry names through the thread's character set: a
// UTF-8 one for the time of an action keeps every name, whatever locale the
// program runs in. Only this thread's setting changes.
class Utf8Names
{
public:
    Utf8Names()
    {
        // When the names are already UTF-8 both members stay null and the destructor has nothing
        // to restore.
        const char* codeset = nl_langinfo(CODESET);
        if (codeset && std::strcmp(codeset, "UTF-8") == 0)
            return;
        m_locale = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
        if (m_locale)
            m_previous = ::uselocale(m_locale);
    }
    ~Utf8Names()
    {
        // The thread must leave the locale before it is freed, so the previous one is restored
        // first. If the locale could not be made, nothing was switched and nothing is undone.
        if (m_locale) {
            ::uselocale(m_previous);
            ::freelocale(m_locale);
        }
    }
    Utf8Names(const Utf8Names&) = delete;
    Utf8Names& operator=(const Utf8Names&) = delete;

private:
    locale_t m_locale = locale_t(nullptr);
    locale_t m_previous = locale_t(nullptr);
};

// The ZIP reader over the joined volumes; null when the stream cannot start.
ReadArchive OpenStream(VolumeReader& reader)
{
    // The archive keeps a bare pointer to the reader, so the reader must outlive it. List and
    // Extract declare the reader first, which makes the archive go first at the end of the scope.
    ReadArchive zip(archive_read_new(), &archive_read_free);
    // The streamable form goes by the header before each entry and reads from front to back. No
    // skip or seek callback is given below, so the volumes are needed only in their order.
    archive_read_support_format_zip_streamable(zip.get());
    if (archive_read_open2(zip.get(), &reader, nullptr, ReadVolumes, nullptr, nullptr) != ARCHIVE_OK)
        zip.reset();
    return zip;
}

QByteArray Encoded(const QString& hostPath)
{
    return QFile::encodeName(hostPath);
}

bool HasWildcard(const QString& text)
{
    return text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?'));
}

// Joins with backslashes: "C:\Data" and "a/b.txt" give "C:\Data\a\b.txt", and a folder that
// already ends with a backslash, such as "C:\", gets no second one.
QString SuiteJoin(const QString& folder, const QString& name)
{
    QString tail = name;
    tail.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return folder.endsWith(QLatin1Char('\\')) ? folder + tail : folder + QLatin1Char('\\') + tail;
}

// Tries the UTF-8 form first and the raw bytes, decoded as a host file name, when that conversion
// fails. The result is empty when the entry yields neither.
QString EntryNameOf(struct archive_entry* entry)
{
    if (const char* utf8 = archive_entry_pathname_utf8(entry))
        return QString::fromUtf8(utf8);
    if (const char* raw = archive_entry_pathname(entry))
        return QFile::decodeName(raw);
    return QString();
}

// A file or folder to compress.
struct Source
{
    // The host path is used to open the file, the suite path only to name it in reports.
    QString host;
    QString suite;
    QString name; // entry name; folders end with "/"
    bool folder = false;
    qint64 size = 0;
};

// Gathers the files of the file list below a base folder.
class SourceList
{
public:
    // Without keepFolders each entry is named by its bare file name and no folder entries are
    // added.
    SourceList(const QString& suiteBase, bool keepFolders)
        : m_suiteBase(suiteBase)
        , m_hostBase(HostPath(suiteBase))
        , m_keepFolders(keepFolders)
    {
    }

    // Adds what an item of the list names; false when it names nothing.
    bool Add(const QString& item)
    {
        const auto joined = SafeJoin(m_suiteBase, item);
        if (!joined || m_hostBase.isEmpty())
            return false;
        // Only the last part of an item may hold wildcards; one in a folder part is taken
        // literally.
        const qsizetype cut = joined->lastIndexOf(QLatin1Char('\\'));
        const QString last = joined->mid(cut + 1);
        if (HasWildcard(last))
            return AddMatching(joined->left(cut), last);
        const QString host = HostPath(*joined);
        struct stat st;
        // stat follows links, so a link that the list names itself is packed as what it points to.
        // The walks in AddTree and AddMatching use lstat and pass links over.
        if (::stat(Encoded(host).constData(), &st) != 0)
            return false;
        if (S_ISDIR(st.st_mode))
            return AddTree(host);
        if (S_ISREG(st.st_mode))
            return AddFile(host, st.st_size);
        return false;
    }

    // Adds a file under a name of its own (relative, "/" between folders);
    // false when there is no plain file there or the name is not relative.
    bool AddPlaced(const QString& entryName, const QString& suitePath)
    {
        // Joining with an empty base checks the entry name alone and brings it into backslash
        // form, which is turned into the "/" form of the archive below.
        const auto relative = SafeJoin(QString(), entryName);
        const QString host = HostPath(AbsoluteSuitePath(suitePath));
        struct stat st;
        if (!relative || relative->isEmpty() || host.isEmpty() || ::stat(Encoded(host).constData(), &st) != 0
            || !S_ISREG(st.st_mode))
            return false;
        QString name = QString(*relative).replace(QLatin1Char('\\'), QLatin1Char('/'));
        // "docs/a.txt" becomes "a.txt" when folders are not kept.
        if (!m_keepFolders)
            name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
        // The first file placed under a name keeps it. A later one counts as handled, so that it
        // is not reported as missing.
        if (m_placedNames.contains(name))
            return true;
        m_placedNames.insert(name);
        m_sources.push_back({host, AbsoluteSuitePath(suitePath), name, false, st.st_size});
        m_total += st.st_size;
        return true;
    }

    const std::vector<Source>& Sources() const { return m_sources; }
    qint64 TotalBytes() const { return m_total; }

private:
    QString RelativeName(const QString& host) const
    {
        // An empty result means that the path has no name below the base. The base itself gives
        // "." and a neighbour gives something like "../other/a.txt"; neither is accepted.
        const QString relative = QDir(m_hostBase).relativeFilePath(host);
        if (relative.isEmpty() || relative == QLatin1String(".") || relative.startsWith(QLatin1String("../"))
            || QDir::isAbsolutePath(relative))
            return QString();
        return relative;
    }

    bool AddFile(const QString& host, qint64 size)
    {
        const QString relative = RelativeName(host);
        if (relative.isEmpty())
            return false;
        // A file can be reached twice, for instance by name and through a wildcard. It is packed
        // once, and the repeat still returns true because the item did name something.
        if (m_seen.contains(host))
            return true;
        m_seen.insert(host);
        // This is the name that is compared with the placed files. Compress adds those before the
        // file list, and the check depends on that order.
        const QString name = m_keepFolders ? relative : relative.mid(relative.lastIndexOf(QLatin1Char('/')) + 1);
        // A file placed under this name already holds it.
        if (m_placedNames.contains(name))
            return true;
        m_sources.push_back({host, SuiteJoin(m_suiteBase, relative), name, false, size});
        m_total += size;
        return true;
    }

    // A folder with its whole tree; symbolic links inside are left alone.
    bool AddTree(const QString& host)
    {
        const QString relative = RelativeName(host);
        if (relative.isEmpty())
            return false;
        // The folder's own entry goes in ahead of its contents and keeps an empty folder in the
        // archive. A folder seen before gets no second entry, but its contents are still walked;
        // AddFile drops the repeats.
        if (m_keepFolders && !m_seen.contains(host)) {
            m_seen.insert(host);
            m_sources.push_back({host, SuiteJoin(m_suiteBase, relative), relative + QLatin1Char('/'), true, 0});
        }
        // Sorting by name gives the same entry order for the same tree.
        const QStringList names = QDir(host).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& name : names) {
            const QString child = host + QLatin1Char('/') + name;
            struct stat st;
            // A link shows up here as a link and matches neither branch below, so one that points
            // back up the tree cannot make the walk endless. A child that vanished meanwhile is
            // passed over.
            if (::lstat(Encoded(child).constData(), &st) != 0)
                continue;
            if (S_ISDIR(st.st_mode))
                AddTree(child);
            else if (S_ISREG(st.st_mode))
                AddFile(child, st.st_size);
        }
        return true;
    }

    // The plain files of a folder whose names match a pattern.
    bool AddMatching(const QString& suiteFolder, const QString& pattern)
    {
        // Looks at this one folder only, not at the folders below it.
        const QString host = HostPath(suiteFolder.isEmpty() ? m_suiteBase : suiteFolder);
        bool any = false;
        const QStringList names = QDir(host).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString& name : names) {
            if (!MatchesItem(name, pattern))
                continue;
            const QString child = host + QLatin1Char('/') + name;
            struct stat st;
            // AddFile has to stand before "any": the other way round, the short circuit would stop
            // adding files after the first match.
            if (::lstat(Encoded(child).constData(), &st) == 0 && S_ISREG(st.st_mode))
                any = AddFile(child, st.st_size) || any;
        }
        return any;
    }

    QString m_suiteBase;
    QString m_hostBase;
    bool m_keepFolders;
    std::vector<Source> m_sources;
    QSet<QString> m_seen;
    // The entry names of the placed files.
    QSet<QString> m_placedNames;
    // The sum of the sizes seen while gathering. It serves only as the whole for the percentages.
    qint64 m_total = 0;
};

// The reason of a failed write into the target, by its error number.
int WriteFailure(int error)
{
    // A used-up quota and a file beyond the size limit count as a full disk, since in these cases
    // too the data does not fit. An error number not listed gives the general write failure.
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return ZipFailure::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
        return ZipFailure::AccessDenied;
    default:
        return ZipFailure::WriteFailed;
    }
}

// Creates the folders of `parts` below the host folder `root` one by one,
// following no symbolic link. None when they stand; FolderBlocked when a
// link or a file is in the way; the write failure when one cannot be made.
// `standing` holds the folders this extraction found or made already: an
// archive writes no links, so they are looked at once.
int MakeFoldersBelow(const QString& root, const QStringList& parts, QSet<QString>& standing, QString* hostFolder)
{
    // With the parts "docs" and "img" this checks or makes root/docs and then root/docs/img, and
    // hands back the latter; with no parts it hands back the root. The root itself is not checked,
    // so the caller passes a resolved path. The output is set on success only.
    QString path = root;
    for (const QString& part : parts) {
        path += QLatin1Char('/') + part;
        if (standing.contains(path))
            continue;
        const QByteArray encoded = Encoded(path);
        struct stat st;
        if (::lstat(encoded.constData(), &st) == 0) {
            if (!S_ISDIR(st.st_mode))
                return ZipFailure::FolderBlocked;
        } else if (::mkdir(encoded.constData(), 0755) != 0 && errno != EEXIST) {
            // errno still holds the failure of mkdir here, as no other call comes between.
            return WriteFailure(errno);
        }
        standing.insert(path);
    }
    *hostFolder = path;
    return ZipFailure::None;
}

// The bytes a file may still take in a host folder.
qint64 FreeSpace(const QString& hostFolder)
{
    // When the file system cannot be asked, the largest value lets the size check in Extract pass;
    // a disk that is really full then shows up as a failed write.
    struct statvfs info{};
    if (::statvfs(Encoded(hostFolder).constData(), &info) != 0)
        return std::numeric_limits<qint64>::max();
    // The blocks kept for the administrator are the administrator's to use.
    static const bool administrator = ::geteuid() == 0;
    const unsigned long long blocks = administrator ? info.f_bfree : info.f_bavail;
    // At least 1, so that the division below is valid.
    const unsigned long long size = std::max<unsigned long long>(1, info.f_frsize);
    const unsigned long long most = std::numeric_limits<qint64>::max();
    // Dividing first avoids an overflow: blocks * size is computed only when it is known to fit in
    // a qint64.
    return blocks > most / size ? qint64(most) : qint64(blocks * size);
}

} // namespace

MhZip::MhZip(QObject* parent)
    : QObject(parent)
{
}

MhZip::~MhZip() = default;

QString MhZip::EntryName() const
{
    // An index outside the list gives an empty string, which covers an empty list as well.
    return m_entryIndex >= 0 && m_entryIndex < m_entries.size() ? m_entries.at(m_entryIndex) : QString();
}

void MhZip::setAction(int action)
{
    if (m_running) {
        // An action set from a handler of a running one is refused; the
        // running action keeps its own result.
        return;
    }
    m_action = action;
    // Cleared at every start, so a cancel counts only when it is set while the action runs, from a
    // handler of one of its signals.
    m_cancel = false;
    m_running = true;
    m_failureReason = ZipFailure::None;
    m_failedEntry.clear();
    // Stays in force until the setter returns and so covers whichever action runs, including the
    // signal handlers it calls in this thread.
    const Utf8Names names;
    switch (action) {
    case ZipAction::List:
        m_result = List();
        break;
    case ZipAction::Compress:
        m_result = Compress();
        break;
    case ZipAction::Extract:
        m_result = Extract();
        break;
    default:
        m_result = ZipCode::BadSettings;
        break;
    }
    m_running = false;
}

bool MhZip::Report(int operation, int messageType, int percent, const QString& volume, const QString& fileName)
{
    // Only Compress reports a compression method; the other operations report 0.
    const int method = operation == ZipAction::Compress ? kDeflate : 0;
    // The percentage can pass 100 when a file has grown since it was gathered: 100 bytes counted
    // then and 150 read now would give 150.
    emit Progress(operation, messageType, std::clamp(percent, 0, 100), method, volume, fileName);
    // The flag is read after the signal, so a handler that ran in this thread has already had its
    // say. False tells the caller to stop.
    return !m_cancel;
}

std::function<bool(int, const QString&)> MhZip::DiskAsker(int operation)
{
    // With nobody to answer, a missing volume or a full disk is an error.
    if (!isSignalConnected(QMetaMethod::fromSignal(&MhZip::Prompt)))
        return {};
    // The reply starts as Stop, so a handler that sets nothing ends the action. The disk number is
    // passed as a copy; what a handler writes into it is not used here.
    return [this, operation](int number, const QString& volume) {
        int disk = number;
        int reply = ZipReply::Stop;
        emit Prompt(operation, ZipCode::NextDisk, &disk, AbsoluteSuitePath(m_archiveFile), volume, &reply);
        return reply == ZipReply::GoOn && !m_cancel;
    };
}

void MhZip::PlaceFile(const QString& entryName, const QString& suitePath)
{
    // Nothing is looked up yet; Compress does that. It reads this list without emptying it, so a
    // second Compress takes the same placed files again.
    m_placed.push_back({entryName, suitePath});
}

int MhZip::Compress()
{
    const int op = ZipAction::Compress;
    if (m_archiveFile.trimmed().isEmpty())
        return ZipCode::BadSettings;
    const QString archiveFile = AbsoluteSuitePath(m_archiveFile);
    // An empty base folder stands for the current folder.
    const QString base = AbsoluteSuitePath(m_baseFolder.isEmpty() ? CurrentFolder() : m_baseFolder);

    SourceList sources(base, m_keepFolders);
    // Placed files go first, so that they win over a file of the list that has the same entry
    // name.
    for (const Placed& placed : m_placed) {
        if (sources.AddPlaced(placed.entryName, placed.suitePath))
            continue;
        // A missing file is no failure by itself: it is reported and left out, and the work goes
        // on unless the handler cancels.
        if (!Report(op, ZipCode::MissingFile, 0, archiveFile, placed.suitePath)) {
            Report(op, ZipCode::Stopped, 0, archiveFile, QString());
            return ZipCode::Stopped;
        }
    }
    for (const QString& item : SplitList(m_fileList)) {
        if (sources.Add(item))
            continue;
        const auto joined = SafeJoin(base, item);
        // The report names the full path where the item could be joined to the base, else the item
        // as written.
        if (!Report(op, ZipCode::MissingFile, 0, archiveFile, joined ? *joined : item)) {
            Report(op, ZipCode::Stopped, 0, archiveFile, QString());
            return ZipCode::Stopped;
        }
    }
    // Tested before the writer is opened, so that an empty selection does not begin an archive.
    if (sources.Sources().empty()) {
        Report(op, ZipCode::NothingToCompress, 0, archiveFile, QString());
        return ZipCode::NothingToCompress;
    }

    // Declared before the ZipWriter, whose output function holds a reference to it.
    VolumeWriter writer(archiveFile, DiskAsker(op));
    ZipWriter zip([&writer](const char* data, qint64 size) { return writer.Write(data, size); });
    QString current; // the file at work, for the reports
    // Every failure after this point leaves through here, which gives up the volumes written so
    // far. A stop outranks the given code: when the user refuses the next disk, the failed write
    // that follows is reported as Stopped and not as a write error.
    auto fail = [&](int failure) {
        writer.Abandon();
        const int code = (writer.Stopped() || m_cancel) ? ZipCode::Stopped : failure;
        Report(op, code, 0, writer.CurrentVolume(), current);
        return code;
    };

    if (!writer.Open()) {
        // No source is at work yet, so the report names the archive itself.
        current = archiveFile;
        return fail(ZipCode::WriteError);
    }

    // At least 1, because a selection of folders or empty files has a total of 0 and is divided by
    // below.
    const qint64 total = std::max<qint64>(1, sources.TotalBytes());
    qint64 done = 0;
    QByteArray buffer(kChunk, Qt::Uninitialized);
    for (const Source& source : sources.Sources()) {
        current = source.suite;
        // The percentage covers the files finished before this one: 3 MB done of 12 MB gives 25.
        if (!Report(op, ZipCode::Ok, int(done * 100 / total), writer.CurrentVolume(), current))
            return fail(ZipCode::Stopped);

        ZipWriter::Entry entry;
        entry.name = source.name.toUtf8();
        entry.folder = source.folder;
        struct stat st;
        FileHandle file;
        if (source.folder) {
            // A folder that vanished meanwhile still gets its entry, with a zero modification
            // time.
            if (::stat(Encoded(source.host).constData(), &st) != 0)
                st = {};
            entry.mode = 0755;
        } else {
            file.fd = ::open(Encoded(source.host).constData(), O_RDONLY | O_CLOEXEC);
            // Size, mode and time come from the open descriptor and not from the path, so they
            // belong to the very file that is read below, even if another took its name in the
            // meantime.
            if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
                const bool gone = file.fd < 0 ? errno == ENOENT : !S_ISREG(st.st_mode);
                if (!gone)
                    return fail(ZipCode::ReadError);
                // Gone since the list was read: left out like any missing file.
                if (!Report(op, ZipCode::MissingFile, int(done * 100 / total), writer.CurrentVolume(), current))
                    return fail(ZipCode::Stopped);
                continue;
            }
            // Drops the file type and the special bits: 0104755 becomes 0755.
            entry.mode = st.st_mode & kModeBits;
            entry.size = st.st_size;
        }
        entry.modified = st.st_mtim.tv_sec;
        if (!zip.Add(entry))
            return fail(ZipCode::WriteError);
        // A folder entry has no data and needs no EndFile.
        if (source.folder)
            continue;

        // The size read when the file was opened is what the entry holds.
        qint64 left = st.st_size;
        qint64 sinceReport = 0;
        while (left > 0) {
            // Never asks for more than the entry still lacks, so bytes appended meanwhile stay
            // out. A file of 300 KB is read as 256 KB and then 44 KB, or in smaller pieces if read
            // returns less.
            const ssize_t n = ::read(file.fd, buffer.data(), size_t(std::min<qint64>(left, kChunk)));
            // A signal interrupted the call before it read anything, so it is simply repeated.
            if (n < 0 && errno == EINTR)
                continue;
            // A count of 0 with bytes still due means that the file has shrunk. The entry was
            // announced with its full size, so it cannot be ended here.
            if (n <= 0)
                return fail(ZipCode::ReadError);
            if (!zip.Write(buffer.constData(), n))
                return fail(ZipCode::WriteError);
            left -= n;
            done += n;
            sinceReport += n;
            if (sinceReport >= kProgressStep) {
                sinceReport = 0;
                if (!Report(op, ZipCode::Ok, int(done * 100 / total), writer.CurrentVolume(), current))
                    return fail(ZipCode::Stopped);
            }
        }
        if (!zip.EndFile())
            return fail(ZipCode::WriteError);
    }
    // A failure while closing the archive belongs to no source file.
    current.clear();
    // The ZipWriter must finish first: the directory at the end of a ZIP still goes through the
    // volume writer, which can close only after it.
    if (!zip.Finish())
        return fail(ZipCode::WriteError);
    if (!writer.Finish())
        return fail(ZipCode::WriteError);
    // The answer is ignored, since the archive is complete and a cancel comes too late.
    Report(op, ZipCode::Ok, 100, writer.CurrentVolume(), QString());
    return ZipCode::Ok;
}

namespace {

// A failure of the stream of volumes: the code and reason of what the reader
// met, else the ones given.
struct StreamOutcome
{
    int code;
    int reason;
};

// An error from libarchive is often just the echo of what happened to the volumes, so the reader's
// state is asked first. A stop goes before all else, as it is the user's choice and has no failure
// reason. A failed read keeps the caller's code and replaces only the reason.
StreamOutcome OfStream(const VolumeReader& reader, bool cancelled, int code, int reason)
{
    if (reader.Stopped() || cancelled)
        return {ZipCode::Stopped, ZipFailure::None};
    if (reader.Missing())
        return {ZipCode::ArchiveNotFound, ZipFailure::MissingVolume};
    if (reader.Truncated())
        return {ZipCode::BadArchive, ZipFailure::Truncated};
    if (reader.ReadFailed())
        return {code, ZipFailure::ReadFailed};
    return {code, reason};
}

} // namespace

int MhZip::List()
{
    const int op = ZipAction::List;
    // Emptied before anything can fail, so a failed List leaves no entries of an earlier archive
    // behind.
    m_entries.clear();
    m_entryIndex = 0;
    if (m_archiveFile.trimmed().isEmpty())
        return ZipCode::BadSettings;
    VolumeReader reader(m_archiveFile, DiskAsker(op));
    // List sends no progress signals; its failures show only in the result code, the reason and
    // the failed entry.
    auto failure = [&](int code, int reason) {
        const StreamOutcome outcome = OfStream(reader, m_cancel, code, reason);
        m_failureReason = outcome.reason;
        return outcome.code;
    };
    if (!reader.Open())
        return failure(ZipCode::ArchiveNotFound, ZipFailure::MissingVolume);
    const ReadArchive zip = OpenStream(reader);
    if (!zip)
        return failure(ZipCode::BadArchive, ZipFailure::NotAnArchive);

    QStringList names;
    struct archive_entry* entry = nullptr;
    int rc;
    // A warning still delivers a usable header, so the loop goes on; every other code ends it and
    // is sorted out below.
    while ((rc = archive_read_next_header(zip.get(), &entry)) == ARCHIVE_OK || rc == ARCHIVE_WARN) {
        names.append(EntryNameOf(entry));
        // The codes of libarchive are negative and fall with severity, so a value below
        // ARCHIVE_WARN means that the data could not be passed over.
        if (archive_read_data_skip(zip.get()) < ARCHIVE_WARN) {
            m_failedEntry = names.last();
            return failure(ZipCode::BadArchive, ZipFailure::DamagedEntry);
        }
    }
    // Only the end of the archive is a good way out of the loop.
    if (rc != ARCHIVE_EOF)
        return failure(ZipCode::BadArchive, ZipFailure::NotAnArchive);
    // Taken over only after the whole archive was read, so the list is either complete or empty.
    // The index set to 0 above then points at the first entry.
    m_entries = names;
    return ZipCode::Ok;
}

int MhZip::Extract()
{
    const int op = ZipAction::Extract;
    if (m_archiveFile.trimmed().isEmpty())
        return ZipCode::BadSettings;
    const QString target = AbsoluteSuitePath(m_targetFolder.isEmpty() ? CurrentFolder() : m_targetFolder);
    const QString hostTarget = HostPath(target);
    QString root;
    // Links in the target path itself are resolved here, once. The ban on links in
    // MakeFoldersBelow therefore begins below the folder the user chose.
    if (hostTarget.isEmpty() || !QDir().mkpath(hostTarget)
        || (root = QFileInfo(hostTarget).canonicalFilePath()).isEmpty()) {
        // A target that exists after all, or has no host path, counts as a write failure; one that
        // could not be made counts as access denied.
        m_failureReason = hostTarget.isEmpty() || QFileInfo(hostTarget).exists() ? ZipFailure::WriteFailed
                                                                                 : ZipFailure::AccessDenied;
        Report(op, ZipCode::ExtractError, 0, m_archiveFile, target);
        return ZipCode::ExtractError;
    }
    QStringList spec = SplitList(m_fileSpec);
    if (spec.isEmpty())
        spec.append(QStringLiteral("*.*"));
    const QStringList excluded = SplitList(m_excludeList);

    VolumeReader reader(m_archiveFile, DiskAsker(op));
    QString current;   // the file of the entry at work
    QString entryName; // that entry's name as stored
    QString tempPath;
    // Removes the temporary file of the entry at work, if there is one, so no half-written file
    // stays behind. The entry name is empty between entries, and a failure there is blamed on
    // none.
    auto fail = [&](int code, int reason) {
        if (!tempPath.isEmpty())
            ::unlink(Encoded(tempPath).constData());
        const StreamOutcome outcome = OfStream(reader, m_cancel, code, reason);
        m_failureReason = outcome.reason;
        m_failedEntry = entryName;
        Report(op, outcome.code, 0, reader.CurrentVolume(), current);
        return outcome.code;
    };
    // The entry is done: a failure from here on lies outside it.
    auto done = [&] {
        // The report needs the current name, so the names are cleared only after it; the handler's
        // answer is kept for the caller.
        const bool goOn = Report(op, ZipCode::Ok, 100, reader.CurrentVolume(), current);
        current.clear();
        entryName.clear();
        return goOn;
    };
    if (!reader.Open())
        return fail(ZipCode::ArchiveNotFound, ZipFailure::MissingVolume);
    const ReadArchive zip = OpenStream(reader);
    if (!zip)
        return fail(ZipCode::BadArchive, ZipFailure::NotAnArchive);

    const mode_t creationMask = CreationMask();
    QSet<QString> standing;
    int extracted = 0;
    struct archive_entry* entry = nullptr;
    int rc;
    while ((rc = archive_read_next_header(zip.get(), &entry)) == ARCHIVE_OK || rc == ARCHIVE_WARN) {
        const QString name = EntryNameOf(entry);
        const QStringList parts = EntryNameParts(name);
        const bool isFolder = archive_entry_filetype(entry) == AE_IFDIR;
        // Entries that are not asked for are passed over before the checks below, so a link or a
        // bad name outside the selection does not stop the extraction. Without folders, the folder
        // entries are unwanted too.
        const bool wanted = !parts.isEmpty() && MatchesAnyItem(name, spec) && !MatchesAnyItem(name, excluded)
            && (m_keepFolders || !isFolder);
        if (!wanted) {
            if (archive_read_data_skip(zip.get()) < ARCHIVE_WARN)
                return fail(ZipCode::BadArchive, ZipFailure::NotAnArchive);
            continue;
        }
        entryName = name;
        // For "docs/a.txt" the file is target\docs\a.txt with folders kept and target\a.txt
        // without.
        current = SuiteJoin(target, m_keepFolders ? parts.join(QLatin1Char('/')) : parts.last());
        if (!Report(op, ZipCode::Ok, 0, reader.CurrentVolume(), current))
            return fail(ZipCode::Stopped, ZipFailure::None);

        // This and the next two checks come before any folder or file is made for the entry. A
        // hard link is asked for by its target, because its file type may be that of a plain file.
        if (archive_entry_hardlink(entry) || archive_entry_symlink(entry)
            || archive_entry_filetype(entry) == AE_IFLNK)
            return fail(ZipCode::EntryRefused, ZipFailure::LinkEntry);
        if (!isFolder && archive_entry_filetype(entry) != AE_IFREG)
            return fail(ZipCode::EntryRefused, ZipFailure::SpecialEntry);
        if (!IsSafeEntryName(name))
            return fail(ZipCode::EntryRefused, ZipFailure::UnsafeName);

        // "docs/img/a.txt" needs the folders docs and img; the folder entry "docs/img/" needs all
        // its parts. Without folders the list is empty and the file goes straight into the root.
        const QStringList folders = m_keepFolders ? (isFolder ? parts : parts.mid(0, parts.size() - 1)) : QStringList();
        QString folder;
        if (const int blocked = MakeFoldersBelow(root, folders, standing, &folder); blocked != ZipFailure::None)
            return fail(blocked == ZipFailure::FolderBlocked ? ZipCode::EntryRefused : ZipCode::ExtractError, blocked);
        if (isFolder) {
            // Folders count as extracted, so a selection that holds nothing but folders ends with
            // Ok.
            ++extracted;
            if (!done())
                return fail(ZipCode::Stopped, ZipFailure::None);
            continue;
        }

        // What the entry says it holds bounds what it may write, and must
        // fit on the disk before anything is written.
        const qint64 declared = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : -1;
        if (declared > FreeSpace(folder))
            return fail(ZipCode::ExtractError, ZipFailure::DiskFull);

        // The temporary file lies in the destination folder itself, because a rename works only
        // within one file system.
        QByteArray temp = Encoded(folder + QStringLiteral("/.~arc-XXXXXX"));
        FileHandle file;
        // Replaces the X characters in temp with a free name and creates a new file under it, so
        // an existing file is not opened by chance.
        file.fd = ::mkostemp(temp.data(), O_CLOEXEC);
        if (file.fd < 0)
            return fail(ZipCode::ExtractError, WriteFailure(errno));
        // Set only once the file exists; from here on a failure removes it.
        tempPath = QFile::decodeName(temp);
        const int fd = file.fd;

        const qint64 size = std::max<qint64>(declared, 0);
        // What the reader had taken in before this entry's data. The difference measures how much
        // packed data stands behind the bytes written.
        const qint64 consumedBefore = archive_filter_bytes(zip.get(), 0);
        qint64 written = 0;
        bool moved = false; // a block that did not follow the one before
        qint64 sinceReport = 0;
        for (;;) {
            const void* block = nullptr;
            size_t length = 0;
            la_int64_t offset = 0;
            const int read = archive_read_data_block(zip.get(), &block, &length, &offset);
            if (read == ARCHIVE_EOF)
                break;
            // A warning here is a damaged entry (its check sum is wrong).
            if (read != ARCHIVE_OK)
                return fail(ZipCode::BadArchive, ZipFailure::DamagedEntry);
            // The position just behind this block, checked before the block is written. With 1000
            // bytes declared, a block of 200 at offset 900 ends at 1100 and is refused.
            const qint64 end = qint64(offset) + qint64(length);
            if (declared >= 0 && end > declared)
                return fail(ZipCode::EntryRefused, ZipFailure::LargerThanDeclared);
            // At least 1, since a block can come from data that was already buffered, with nothing
            // newly consumed.
            const qint64 consumed = std::max<qint64>(1, archive_filter_bytes(zip.get(), 0) - consumedBefore);
            // Files up to the floor pass at any ratio. Above it the size is divided, not the
            // consumed bytes multiplied, so nothing can overflow.
            if (end > kExpansionFloor && end / kMaxExpansion > consumed)
                return fail(ZipCode::EntryRefused, ZipFailure::AbsurdExpansion);
            if (offset != written) {
                moved = true;
                // A jump forward leaves a gap in the file that reads as zeros.
                if (::lseek(fd, offset, SEEK_SET) < 0)
                    return fail(ZipCode::ExtractError, WriteFailure(errno));
            }
            const char* data = static_cast<const char*>(block);
            for (size_t left = length; left > 0;) {
                // write may take fewer bytes than offered; the pointer and the rest move on by
                // what it took until the block is through.
                const ssize_t n = ::write(fd, data, left);
                if (n < 0 && errno == EINTR)
                    continue;
                // A count of 0 is treated as a failure, as repeating the call could go on forever.
                // errno has a meaning only for a negative count.
                if (n <= 0)
                    return fail(ZipCode::ExtractError, n < 0 ? WriteFailure(errno) : ZipFailure::WriteFailed);
                data += n;
                left -= size_t(n);
            }
            // A position and not a sum, so skipped gaps are included and the next offset can be
            // compared with it.
            written = end;
            sinceReport += la_int64_t(length);
            if (sinceReport >= kProgressStep) {
                sinceReport = 0;
                if (!Report(op, ZipCode::Ok, size > 0 ? int(written * 100 / size) : 0, reader.CurrentVolume(), current))
                    return fail(ZipCode::Stopped, ZipFailure::None);
            }
        }
        // Written in order, the file ends where its last block did.
        if (moved && ::ftruncate(fd, written) != 0)
            return fail(ZipCode::ExtractError, WriteFailure(errno));
        // Read, write and execute for owner, group and others as packed,
        // less the creation mask; never set-user, set-group or sticky.
        if (::fchmod(fd, archive_entry_perm(entry) & kModeBits & ~creationMask) != 0)
            return fail(ZipCode::ExtractError, WriteFailure(errno));
        // Set after the last write, which would otherwise bring the time back to now, and through
        // the descriptor, so it stays with the file when it is renamed. A failure here is ignored
        // and costs only the date.
        if (archive_entry_mtime_is_set(entry)) {
            const struct timespec times[2] = {{archive_entry_mtime(entry), archive_entry_mtime_nsec(entry)},
                                              {archive_entry_mtime(entry), archive_entry_mtime_nsec(entry)}};
            ::futimens(fd, times);
        }
        const QString destination = folder + QLatin1Char('/') + parts.last();
        // Replaces an existing file in one step, so the destination name holds either the old file
        // or the complete new one. A link standing there is replaced itself, not followed.
        if (::rename(temp.constData(), Encoded(destination).constData()) != 0)
            return fail(ZipCode::ExtractError, WriteFailure(errno));
        // The file is now in place and stays there, even when the report that follows cancels the
        // action.
        tempPath.clear();
        ++extracted;
        if (!done())
            return fail(ZipCode::Stopped, ZipFailure::None);
    }
    // A header that cannot be read ends the action as a failure, but files already moved into
    // place remain.
    if (rc != ARCHIVE_EOF)
        return fail(ZipCode::BadArchive, ZipFailure::NotAnArchive);
    // The archive was read to its end without a single wanted entry.
    return extracted > 0 ? ZipCode::Ok : ZipCode::NothingToExtract;
}

QString ZipFailureText(int reason)
{
    // The texts are shown to the user in Italian. A reason without a text of its own, such as
    // None, gives an empty string.
    switch (reason) {
    case ZipFailure::NotAnArchive:
        return QStringLiteral("Il file non è un archivio valido oppure è danneggiato.");
    case ZipFailure::Truncated:
        return QStringLiteral("L'archivio è incompleto: si interrompe prima della fine (il file è stato troncato "
                              "oppure manca il volume successivo).");
    case ZipFailure::DamagedEntry:
        return QStringLiteral("Il file nell'archivio è danneggiato: i suoi dati non superano il controllo.");
    case ZipFailure::UnsafeName:
        return QStringLiteral("Il nome del file porterebbe fuori dalla cartella di destinazione.");
    case ZipFailure::LinkEntry:
        return QStringLiteral("L'elemento dell'archivio è un collegamento: non viene installato.");
    case ZipFailure::SpecialEntry:
        return QStringLiteral("L'elemento dell'archivio non è un file normale: non viene installato.");
    case ZipFailure::FolderBlocked:
        return QStringLiteral("Nella cartella di destinazione un collegamento o un file occupa il posto di una "
                              "cartella dell'archivio.");
    case ZipFailure::LargerThanDeclared:
        return QStringLiteral("Il file nell'archivio è più grande della dimensione che dichiara.");
    case ZipFailure::AbsurdExpansion:
        return QStringLiteral("Il file nell'archivio si espande in misura anomala rispetto ai suoi dati compressi: "
                              "l'estrazione è stata interrotta.");
    case ZipFailure::DiskFull:
        return QStringLiteral("Spazio insufficiente nel disco di destinazione.");
    case ZipFailure::AccessDenied:
        return QStringLiteral("Accesso negato per la scrittura nella cartella di destinazione.");
    case ZipFailure::WriteFailed:
        return QStringLiteral("Impossibile scrivere il file nella cartella di destinazione.");
    case ZipFailure::MissingVolume:
        return QStringLiteral("Impossibile trovare l'archivio o uno dei suoi volumi.");
    case ZipFailure::ReadFailed:
        return QStringLiteral("Impossibile leggere l'archivio.");
    default:
        return QString();
    }
}

// ---- members by number

namespace {

constexpr int kNoSuchMember = 438;

const MhZip::Member* FindMember(int number)
{
    for (const MhZip::Member& member : MhZip::Members()) {
        // 0 marks the members that have no number, so a search for 0 finds nothing instead of the
        // first of them.
        if (member.number == number && number != 0)
            return &member;
    }
    return nullptr;
}

const MhZip::Member* FindMember(const QString& name)
{
    for (const MhZip::Member& member : MhZip::Members()) {
        // Names match in any case: "filelist" finds FileList.
        if (name.compare(QLatin1String(member.name), Qt::CaseInsensitive) == 0)
            return &member;
    }
    return nullptr;
}

// Does not return, so callers may use the member pointer right after their check.
[[noreturn]] void NoSuchMember(const QString& which)
{
    throw Error(kNoSuchMember, QStringLiteral("Proprietà o metodo non supportato: ") + which, QStringLiteral("MhZip"));
}

} // namespace

// Builds a table row from a member's name: (17, Action, toInt) reads through z.Action() and writes
// through z.setAction(v.toInt()). A value that does not convert arrives as 0, false or an empty
// string, as QVariant gives it.
#define MHZIP_RW(number, Name, Conv) \
    MhZip::Member{number, #Name, [](const MhZip& z) { return QVariant(z.Name()); }, \
                  [](MhZip& z, const QVariant& v) { z.set##Name(v.Conv()); }}
// The null setter marks the member as read-only; SetProperty tests for it.
#define MHZIP_RO(number, Name) \
    MhZip::Member{number, #Name, [](const MhZip& z) { return QVariant(z.Name()); }, nullptr}

const std::vector<MhZip::Member>& MhZip::Members()
{
    // Built at the first call and not changed afterwards, so the pointers that FindMember returns
    // into it stay valid.
    static const std::vector<Member> members = {
        MHZIP_RW(6, ArchiveFile, toString),
        MHZIP_RW(11, KeepFolders, toBool),
        MHZIP_RW(13, FileList, toString),
        MHZIP_RO(15, Result),
        MHZIP_RW(16, Cancel, toBool),
        MHZIP_RW(17, Action, toInt),
        MHZIP_RW(0, BaseFolder, toString),
        MHZIP_RW(0, TargetFolder, toString),
        MHZIP_RW(0, FileSpec, toString),
        MHZIP_RW(0, ExcludeList, toString),
        MHZIP_RO(0, EntryCount),
        MHZIP_RW(0, EntryIndex, toInt),
        MHZIP_RO(0, EntryName),
    };
    return members;
}

#undef MHZIP_RW
#undef MHZIP_RO

QVariant MhZip::Property(int number) const
{
    const Member* member = FindMember(number);
    if (!member)
        NoSuchMember(QString::number(number));
    return member->get(*this);
}

void MhZip::SetProperty(int number, const QVariant& value)
{
    const Member* member = FindMember(number);
    // Writing a read-only member such as Result raises the same error as an unknown number.
    if (!member || !member->set)
        NoSuchMember(QString::number(number));
    // Setting Action this way runs the whole job before the call returns, just as the setter does.
    member->set(*this, value);
}

QVariant MhZip::Property(const QString& name) const
{
    const Member* member = FindMember(name);
    if (!member)
        NoSuchMember(name);
    return member->get(*this);
}

void MhZip::SetProperty(const QString& name, const QVariant& value)
{
    const Member* member = FindMember(name);
    // Unlike the search by number, this one also reaches the members whose number is 0, such as
    // BaseFolder.
    if (!member || !member->set)
        NoSuchMember(name);
    member->set(*this, value);
}

} // namespace platform::archive
