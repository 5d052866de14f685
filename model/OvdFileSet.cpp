#include "model/OvdFileSet.h"

#include "common/Utility.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/SaveFile.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace model {

namespace {

std::function<void(const QString&)>& Hook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

const char* const kMemberNames[OvdFileSet::kMembers] = {"ovd", "ovf", "ovt"};
constexpr char kReplace = 'R';
constexpr char kRemove = 'D';

platform::Error WriteError(const QString& path)
{
    return platform::Error(platform::ErrorNumber::PathFileAccessError,
                           QStringLiteral("Errore di accesso al percorso/file"), path);
}

QString FileNameOf(const QString& suitePath)
{
    return suitePath.mid(suitePath.lastIndexOf(QLatin1Char('\\')) + 1);
}

bool Exists(const QString& host)
{
    return QFileInfo::exists(host);
}

// Renames over an existing target in one step.
void ReplaceFile(const QString& from, const QString& to, const QString& suiteTo)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw WriteError(suiteTo);
}

void RemoveIfThere(const QString& host, const QString& suitePath)
{
    if (Exists(host) && !QFile::remove(host))
        throw WriteError(suitePath);
}

// An empty file: the marker, and the staged file of a member that goes.
void CreateEmpty(const QString& host, const QString& suitePath)
{
    QFile file(host);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw WriteError(suitePath);
}

// Makes the renames of the folder durable before the marker goes.
void SyncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

OvdFileSet::OvdFileSet(const QString& documentPath)
    : m_documentPath(documentPath)
{
}

QString OvdFileSet::Target(Member member) const
{
    if (member == Document)
        return m_documentPath;
    return common::Utility::ChangeExtension(m_documentPath, QLatin1String(kMemberNames[member]));
}

QString OvdFileSet::Staged(Member member) const
{
    return Target(member) + QStringLiteral(".new");
}

QString OvdFileSet::Marker() const
{
    return m_documentPath + QStringLiteral(".commit");
}

OvdFileSet::HostNames OvdFileSet::Hosts() const
{
    HostNames hosts;
    const QString document = platform::HostPath(m_documentPath);
    if (document.isEmpty())
        return hosts;
    hosts.folder = QFileInfo(document).absolutePath();
    const QString prefix = hosts.folder.endsWith(QLatin1Char('/')) ? hosts.folder : hosts.folder + QLatin1Char('/');
    for (int m = 0; m < kMembers; ++m) {
        hosts.target[m] = m == Document ? document : platform::HostPath(Target(Member(m)));
        hosts.staged[m] = prefix + FileNameOf(Staged(Member(m)));
    }
    hosts.marker = prefix + FileNameOf(Marker());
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

void OvdFileSet::RemoveStaged(const HostNames& hosts) const
{
    for (int m = 0; m < kMembers; ++m)
        if (Exists(hosts.staged[m]))
            QFile::remove(hosts.staged[m]);
}

void OvdFileSet::Commit()
{
    const HostNames hosts = Hosts();
    if (hosts.folder.isEmpty())
        throw platform::Error(platform::ErrorNumber::PathNotFound, QStringLiteral("Percorso non trovato"),
                              m_documentPath);
    std::array<char, kMembers> actions{};
    try {
        // The side files first and the document last, though with the
        // marker any order would do.
        for (const Member m : {FileNames, FontNames, Document}) {
            const QString name = QLatin1String(kMemberNames[m]);
            actions[m] = m_content[m] ? kReplace : kRemove;
            if (!m_content[m]) {
                CreateEmpty(hosts.staged[m], Staged(m));
                Step(QStringLiteral("staged ") + name);
                continue;
            }
            platform::SaveFile file(Staged(m));
            file.Open();
            const QByteArray& bytes = *m_content[m];
            const qint64 half = bytes.size() / 2;
            if (file.Device()->write(bytes.constData(), half) != half)
                throw WriteError(Staged(m));
            Step(QStringLiteral("writing ") + name);
            if (file.Device()->write(bytes.constData() + half, bytes.size() - half) != bytes.size() - half)
                throw WriteError(Staged(m));
            file.Commit();
            Step(QStringLiteral("staged ") + name);
        }
        CreateEmpty(hosts.marker, Marker());
    } catch (const platform::Error&) {
        RemoveStaged(hosts);
        throw;
    }
    Step(QStringLiteral("marked"));
    Apply(hosts, actions);
}

void OvdFileSet::Apply(const HostNames& hosts, const std::array<char, kMembers>& actions) const
{
    for (const Member m : {FileNames, FontNames, Document}) {
        if (actions[m] == kReplace) {
            // A staged file that is gone was renamed already.
            if (Exists(hosts.staged[m]))
                ReplaceFile(hosts.staged[m], hosts.target[m], Target(m));
        } else if (actions[m] == kRemove) {
            // The target first: the empty staged file keeps telling what is
            // left to do until the target is gone.
            RemoveIfThere(hosts.target[m], Target(m));
            RemoveIfThere(hosts.staged[m], Staged(m));
        }
        Step(QStringLiteral("renamed ") + QLatin1String(kMemberNames[m]));
    }
    SyncFolder(hosts.folder);
    if (!QFile::remove(hosts.marker))
        throw WriteError(Marker());
}

void OvdFileSet::Recover(const QString& documentPath)
{
    if (documentPath.isEmpty())
        return;
    OvdFileSet set(documentPath);
    const HostNames hosts = set.Hosts();
    if (hosts.folder.isEmpty())
        return;
    if (!Exists(hosts.marker)) {
        set.RemoveStaged(hosts);
        return;
    }
    QFile file(hosts.marker);
    if (!file.open(QIODevice::ReadOnly))
        throw WriteError(set.Marker());
    const QByteArray listed = file.readAll();
    file.close();
    std::array<char, kMembers> actions{};
    if (listed.trimmed().isEmpty()) {
        // The staged files tell: one with content replaces its target, an
        // empty one removes it, and a member without one is done.
        for (int m = 0; m < kMembers; ++m) {
            const QFileInfo staged(hosts.staged[m]);
            if (staged.exists())
                actions[m] = staged.size() > 0 ? kReplace : kRemove;
        }
        set.Apply(hosts, actions);
        return;
    }
    // A marker that lists the members names members, never paths: recovery
    // touches only the document's own three files.
    for (const QByteArray& line : listed.split('\n')) {
        const QByteArray entry = line.trimmed();
        for (int m = 0; m < kMembers; ++m)
            if (entry.size() >= 5 && entry.mid(2) == kMemberNames[m] && (entry[0] == kReplace || entry[0] == kRemove))
                actions[m] = entry[0];
    }
    for (const char action : actions)
        if (action == 0)
            throw platform::Error(platform::ErrorNumber::BadFileFormat,
                                  QStringLiteral("Salvataggio interrotto non recuperabile"), set.Marker());
    set.Apply(hosts, actions);
}

} // namespace model
