#include "model/OvdFileSet.h"

#include "common/Utility.h"
#include "platform/core/DocumentLock.h"
#include "platform/core/Error.h"
#include "platform/core/FileRead.h"
#include "platform/core/HostPaths.h"
#include "platform/core/SaveFile.h"
#include "platform/core/SystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace model {

namespace {

std::function<void(const QString&)>& Hook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

const char* const kMemberNames[OvdFileSet::kMembers] = {"ovd", "ovf", "ovt"};
// The side files first and the document last, though with the marker any
// order would do.
constexpr OvdFileSet::Member kOrder[] = {OvdFileSet::FileNames, OvdFileSet::FontNames, OvdFileSet::Document};
constexpr char kReplace = 'R';
constexpr char kRemove = 'D';
const QString kStagedEnd = QStringLiteral(".new");
const QString kMarkerEnd = QStringLiteral(".commit");
// The largest marker read back: an older save listed three short lines.
constexpr qint64 kMarkerLimit = 4096;

QByteArray Encoded(const QString& host)
{
    return QFile::encodeName(host);
}

// This save's own tag: the process and a count of its saves.
QString NewTag()
{
    static std::atomic<int> count{0};
    return QStringLiteral("s%1-%2").arg(::getpid()).arg(++count);
}

bool IsTag(const QString& text)
{
    static const QRegularExpression tag(QStringLiteral("^s[0-9]+-[0-9]+$"));
    return tag.match(text).hasMatch();
}

// "<file>.<tag><end>"; the untagged "<file><end>" of earlier versions when
// the tag is empty.
QString Tagged(const QString& host, const QString& tag, const QString& end)
{
    return tag.isEmpty() ? host + end : host + QLatin1Char('.') + tag + end;
}

// The names in a folder that an earlier save may have left there: staged
// files and markers. Listed once for a whole recovery: the folder of a
// document may hold many other files.
QStringList LeftBehind(const QString& folder)
{
    // Read by hand: a listing with name patterns compiles them anew each
    // time, and every document read looks here.
    QStringList names;
    DIR* listing = ::opendir(QFile::encodeName(folder).constData());
    if (!listing)
        return names;
    while (const dirent* entry = ::readdir(listing)) {
        const QString name = QFile::decodeName(entry->d_name);
        if ((name.endsWith(kStagedEnd, Qt::CaseInsensitive) || name.endsWith(kMarkerEnd, Qt::CaseInsensitive))
            && QFileInfo(folder + QLatin1Char('/') + name).isFile())
            names.append(name);
    }
    ::closedir(listing);
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

// The tags of the files beside a host file named "<file>.<tag><end>", the
// untagged name as an empty tag, oldest first; names are what LeftBehind
// found in its folder.
QStringList TagsBeside(const QString& host, const QString& end, const QStringList& names)
{
    const QFileInfo info(host);
    const QString prefix = info.fileName() + QLatin1Char('.');
    QList<QPair<QDateTime, QString>> found;
    for (const QString& name : names) {
        if (!name.endsWith(end))
            continue;
        const auto modified = [&] { return QFileInfo(info.absolutePath() + QLatin1Char('/') + name).lastModified(); };
        if (name == info.fileName() + end) {
            found.append({modified(), QString()});
            continue;
        }
        if (!name.startsWith(prefix) || name.size() <= prefix.size() + end.size())
            continue;
        const QString tag = name.mid(prefix.size(), name.size() - prefix.size() - end.size());
        if (IsTag(tag))
            found.append({modified(), tag});
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList tags;
    for (const auto& [time, tag] : found)
        tags << tag;
    return tags;
}

bool Exists(const QString& host)
{
    return QFileInfo::exists(host);
}

void RemoveIfThere(const QString& host, const QString& suitePath)
{
    if (::unlink(Encoded(host).constData()) != 0 && errno != ENOENT)
        throw platform::SystemError(errno, suitePath);
}

// Writes all the bytes; false with errno set when the disk took fewer.
bool WriteAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// A staged file open for writing; closed on the way out of a failed step.
struct StagedFile
{
    StagedFile() = default;
    ~StagedFile() { Close(); }
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    int Close()
    {
        const int result = fd >= 0 ? ::close(fd) : 0;
        fd = -1;
        return result;
    }

    int fd = -1;
};

// The old versions of the files a save replaces or removes, held open
// across their renames and removals: when the last name of a large file
// goes, the system frees its pages and blocks there and then, which the save
// need not wait for. They are let go of on a thread of their own.
class OldVersions
{
public:
    OldVersions() = default;
    OldVersions(const OldVersions&) = delete;
    OldVersions& operator=(const OldVersions&) = delete;
    ~OldVersions()
    {
        if (m_fds.empty())
            return;
        try {
            std::thread([fds = m_fds] {
                for (const int fd : fds)
                    ::close(fd);
            }).detach();
        } catch (const std::system_error&) {
            for (const int fd : m_fds)
                ::close(fd);
        }
    }

    void Hold(const QString& host)
    {
        const int fd = ::open(Encoded(host).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return;
        struct stat info;
        // A small file costs little to free; one with other names is not
        // freed at all.
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1 || info.st_size < kLargeFile) {
            ::close(fd);
            return;
        }
        m_fds.push_back(fd);
    }

private:
    static constexpr qint64 kLargeFile = 256 * 1024;
    std::vector<int> m_fds;
};

// The document's file as its side files are named: a document named
// through a symbolic link ("kurs.ovd" for "demo.ovd", or a name without
// the extension) has them beside the file the link leads to, under that
// file's name.
QString SidesNamedAfter(const QString& documentPath)
{
    const QString host = platform::HostPath(documentPath);
    if (host.isEmpty())
        return documentPath;
    QString followed;
    try {
        followed = platform::FollowLinks(host, documentPath);
    } catch (const platform::Error&) {
        return documentPath;
    }
    return followed == host ? documentPath : platform::SuitePath(QFileInfo(followed).absoluteFilePath());
}

} // namespace

OvdFileSet::OvdFileSet(const QString& documentPath)
    : m_documentPath(documentPath)
{
}

OvdFileSet::~OvdFileSet() = default;

QString OvdFileSet::Target(Member member) const
{
    if (member == Document)
        return m_documentPath;
    return common::Utility::ChangeExtension(SidesNamedAfter(m_documentPath), QLatin1String(kMemberNames[member]));
}

QStringList OvdFileSet::SideFiles(const QString& documentPath)
{
    const OvdFileSet set(documentPath);
    return {set.Target(FileNames), set.Target(FontNames)};
}

OvdFileSet::HostNames OvdFileSet::Hosts() const
{
    HostNames hosts;
    const QString document = platform::HostPath(m_documentPath);
    if (document.isEmpty())
        return hosts;
    for (int m = 0; m < kMembers; ++m) {
        const QString host = m == Document ? document : platform::HostPath(Target(Member(m)));
        hosts.target[m] = platform::FollowLinks(host, Target(Member(m)));
    }
    hosts.folder = QFileInfo(hosts.target[Document]).absolutePath();
    return hosts;
}

void OvdFileSet::SetContent(Member member, std::optional<QByteArray> content)
{
    if (content && content->isEmpty())
        content.reset();
    m_content[member] = std::move(content);
}

void OvdFileSet::SetStepHook(std::function<void(const QString&)> hook)
{
    Hook() = std::move(hook);
}

void OvdFileSet::Step(const QString& name) const
{
    if (Hook())
        Hook()(name);
}

void OvdFileSet::Commit()
{
    const HostNames hosts = Hosts();
    if (hosts.folder.isEmpty())
        throw platform::Error(platform::ErrorNumber::PathNotFound, QStringLiteral("Percorso non trovato"),
                              m_documentPath);
    const platform::DocumentLock lock(hosts.target[Document], platform::DocumentLock::Exclusive, m_documentPath);
    Step(QStringLiteral("locked"));
    RecoverLocked(hosts);

    const QString tag = NewTag();
    // A side file made for the first time gets the document's permissions
    // and owner.
    const platform::FileKeeping document = platform::KeepingOf(hosts.target[Document]);
    std::array<char, kMembers> actions{};
    const QString marker = Tagged(hosts.target[Document], tag, kMarkerEnd);
    bool marked = false;
    try {
        // Every staged file is written, and handed to the disk, before the
        // first is synced: the syncs then wait for writes already under way,
        // and one journal commit carries what the three files need, where
        // syncing each before writing the next cost a commit per file. Each
        // is still synced, and closed, before the marker.
        std::array<StagedFile, kMembers> files;
        for (const Member m : kOrder) {
            const QString name = QLatin1String(kMemberNames[m]);
            const QString staged = Tagged(hosts.target[m], tag, kStagedEnd);
            platform::FileKeeping keeping = platform::KeepingOf(hosts.target[m]);
            if (!keeping.exists)
                keeping = document;
            actions[m] = m_content[m] ? kReplace : kRemove;
            StagedFile& file = files[m];
            file.fd = ::open(Encoded(staged).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                             keeping.exists ? 0600 : 0666);
            if (file.fd < 0) {
                const int errnum = errno;
                throw platform::SystemError(errnum, Target(m));
            }
            if (m_content[m]) {
                const QByteArray& bytes = *m_content[m];
                const qint64 half = bytes.size() / 2;
                bool written = WriteAll(file.fd, bytes.constData(), half);
                if (written) {
                    Step(QStringLiteral("writing ") + name);
                    written = WriteAll(file.fd, bytes.constData() + half, bytes.size() - half);
                }
                if (!written) {
                    const int errnum = errno;
                    throw platform::SystemError(errnum, Target(m));
                }
                // Only a start: the sync below waits for the bytes.
                ::sync_file_range(file.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
            }
            // Before the sync, so that it makes the permissions durable too.
            platform::ApplyKeeping(file.fd, keeping);
        }
        for (const Member m : kOrder) {
            const QString name = QLatin1String(kMemberNames[m]);
            StagedFile& file = files[m];
            bool synced = true;
            int errnum = 0;
            if (m_content[m]) {
                Step(QStringLiteral("syncing ") + name);
                errnum = platform::SyncFile(file.fd);
                synced = errnum == 0;
            }
            if (file.Close() != 0 || !synced)
                throw platform::SystemError(synced ? errno : errnum, Target(m));
            Step(QStringLiteral("staged ") + name);
        }
        // The staged files' names on the disk before the marker's, and the
        // marker on the disk before the first rename: a file system may
        // write names in any order, and a marker found after a crash must
        // find every staged file, while staged files without a marker are
        // removed.
        std::set<QString> stagedIn;
        for (int m = 0; m < kMembers; ++m)
            stagedIn.insert(QFileInfo(hosts.target[m]).absolutePath());
        for (const QString& folder : stagedIn)
            if (const int errnum = platform::SyncFolder(folder))
                throw platform::SystemError(errnum, m_documentPath);
        const int fd = ::open(Encoded(marker).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            throw platform::SystemError(errno, m_documentPath);
        marked = true;
        const int unsynced = platform::SyncFile(fd);
        ::close(fd);
        if (const int errnum = unsynced ? unsynced : platform::SyncFolder(hosts.folder))
            throw platform::SystemError(errnum, m_documentPath);
    } catch (const platform::Error&) {
        if (marked)
            ::unlink(Encoded(marker).constData());
        for (int m = 0; m < kMembers; ++m)
            ::unlink(Encoded(Tagged(hosts.target[m], tag, kStagedEnd)).constData());
        throw;
    }
    Step(QStringLiteral("marked"));
    Apply(hosts, tag, actions);
}

void OvdFileSet::Apply(const HostNames& hosts, const QString& tag, const std::array<char, kMembers>& actions) const
{
    std::set<QString> folders{hosts.folder};
    OldVersions old;
    for (const Member m : kOrder) {
        const QString staged = Tagged(hosts.target[m], tag, kStagedEnd);
        if (actions[m] != 0)
            old.Hold(hosts.target[m]);
        if (actions[m] == kReplace) {
            // A staged file that is gone was renamed already.
            if (Exists(staged)
                && std::rename(Encoded(staged).constData(), Encoded(hosts.target[m]).constData()) != 0)
                throw platform::SystemError(errno, Target(m));
        } else if (actions[m] == kRemove) {
            // The target first: the empty staged file keeps telling what is
            // left to do until the target is gone.
            RemoveIfThere(hosts.target[m], Target(m));
            RemoveIfThere(staged, Target(m));
        }
        folders.insert(QFileInfo(hosts.target[m]).absolutePath());
        Step(QStringLiteral("renamed ") + QLatin1String(kMemberNames[m]));
    }
    // The renames on the disk before the marker goes.
    for (const QString& folder : folders)
        platform::SyncFolder(folder);
    RemoveIfThere(Tagged(hosts.target[Document], tag, kMarkerEnd), m_documentPath);
}

void OvdFileSet::RecoverLocked(const HostNames& hosts) const
{
    // Each folder of the members listed once, and again after a marker was
    // acted on.
    std::map<QString, QStringList> leftIn;
    const auto namesBeside = [&leftIn](const QString& host) -> const QStringList& {
        const QString folder = QFileInfo(host).absolutePath();
        auto found = leftIn.find(folder);
        if (found == leftIn.end())
            found = leftIn.emplace(folder, LeftBehind(folder)).first;
        return found->second;
    };
    const QStringList markers = TagsBeside(hosts.target[Document], kMarkerEnd, namesBeside(hosts.target[Document]));
    for (const QString& tag : markers) {
        const QString marker = Tagged(hosts.target[Document], tag, kMarkerEnd);
        const QByteArray listed = platform::ReadWholeHostFile(marker, m_documentPath, kMarkerLimit);
        std::array<char, kMembers> actions{};
        if (listed.trimmed().isEmpty()) {
            // The staged files tell: one with content replaces its target,
            // an empty one removes it, and a member without one is done.
            for (int m = 0; m < kMembers; ++m) {
                const QFileInfo staged(Tagged(hosts.target[m], tag, kStagedEnd));
                if (staged.exists())
                    actions[m] = staged.size() > 0 ? kReplace : kRemove;
            }
        } else {
            // A marker that lists the members names members, never paths:
            // recovery touches only the document's own three files.
            for (const QByteArray& line : listed.split('\n')) {
                const QByteArray entry = line.trimmed();
                for (int m = 0; m < kMembers; ++m)
                    if (entry.size() >= 5 && entry.mid(2) == kMemberNames[m]
                        && (entry[0] == kReplace || entry[0] == kRemove))
                        actions[m] = entry[0];
            }
            for (const char action : actions)
                if (action == 0)
                    throw platform::Error(platform::ErrorNumber::BadFileFormat,
                                          QStringLiteral("Salvataggio interrotto non recuperabile"), m_documentPath);
        }
        Apply(hosts, tag, actions);
        leftIn.clear();
    }
    // Staged files without a marker belong to saves that never reached it.
    for (int m = 0; m < kMembers; ++m)
        for (const QString& tag : TagsBeside(hosts.target[m], kStagedEnd, namesBeside(hosts.target[m])))
            RemoveIfThere(Tagged(hosts.target[m], tag, kStagedEnd), Target(Member(m)));
}

OvdFileSet::Reading::Reading(const QString& documentPath)
{
    if (documentPath.isEmpty())
        return;
    const OvdFileSet set(documentPath);
    const HostNames hosts = set.Hosts();
    if (hosts.folder.isEmpty())
        return;
    // A document that is not there, with no save of it to complete, needs
    // no recovery: no lock file is made beside a name that names nothing.
    if (!QFileInfo::exists(hosts.target[Document])
        && TagsBeside(hosts.target[Document], kMarkerEnd, LeftBehind(QFileInfo(hosts.target[Document]).absolutePath()))
               .isEmpty())
        return;
    // Recovery renames: it needs the lock to itself. Where the lock file can
    // only be read, a shared lock still keeps saves out.
    m_lock = std::make_unique<platform::DocumentLock>(hosts.target[Document], platform::DocumentLock::Exclusive,
                                                      documentPath);
    if (!m_lock->Held())
        m_lock = std::make_unique<platform::DocumentLock>(hosts.target[Document], platform::DocumentLock::Shared,
                                                          documentPath);
    set.RecoverLocked(hosts);
}

OvdFileSet::Reading::~Reading() = default;

void OvdFileSet::Recover(const QString& documentPath)
{
    const Reading reading(documentPath);
}

} // namespace model
