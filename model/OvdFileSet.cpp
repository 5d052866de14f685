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

// Renames over an existing target in one step.
void ReplaceFile(const QString& from, const QString& to)
{
    const QString hostFrom = platform::HostPath(from);
    const QString hostTo = platform::HostPath(to);
    if (hostFrom.isEmpty() || hostTo.isEmpty()
        || std::rename(QFile::encodeName(hostFrom).constData(), QFile::encodeName(hostTo).constData()) != 0)
        throw WriteError(to);
}

// Makes the renames of the folder durable before the marker goes.
void SyncFolder(const QString& anyFileInFolder)
{
    const QString folder = QFileInfo(platform::HostPath(anyFileInFolder)).absolutePath();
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

void OvdFileSet::SetContent(Member member, std::optional<QByteArray> content)
{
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

void OvdFileSet::RemoveStaged() const
{
    for (int m = 0; m < kMembers; ++m)
        if (platform::IsFile(Staged(Member(m))))
            platform::RemoveFile(Staged(Member(m)));
}

void OvdFileSet::Commit()
{
    std::array<char, kMembers> actions{};
    QByteArray marker;
    try {
        // The side files first and the document last, though with the
        // marker any order would do.
        for (const Member m : {FileNames, FontNames, Document}) {
            const QString name = QLatin1String(kMemberNames[m]);
            actions[m] = m_content[m] ? kReplace : kRemove;
            marker += QByteArray(1, actions[m]) + ' ' + kMemberNames[m] + "\r\n";
            if (!m_content[m])
                continue;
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
        platform::WriteFileAtomically(Marker(), marker);
    } catch (const platform::Error&) {
        RemoveStaged();
        throw;
    }
    Step(QStringLiteral("marked"));
    Apply(actions);
}

void OvdFileSet::Apply(const std::array<char, kMembers>& actions) const
{
    for (const Member m : {FileNames, FontNames, Document}) {
        if (actions[m] == kReplace) {
            // A staged file that is gone was renamed already.
            if (platform::IsFile(Staged(m)))
                ReplaceFile(Staged(m), Target(m));
        } else if (platform::IsFile(Target(m)) && !platform::RemoveFile(Target(m))) {
            throw WriteError(Target(m));
        }
        Step(QStringLiteral("renamed ") + QLatin1String(kMemberNames[m]));
    }
    SyncFolder(Marker());
    if (!platform::RemoveFile(Marker()))
        throw WriteError(Marker());
}

void OvdFileSet::Recover(const QString& documentPath)
{
    if (documentPath.isEmpty())
        return;
    OvdFileSet set(documentPath);
    if (!platform::IsFile(set.Marker())) {
        set.RemoveStaged();
        return;
    }
    QFile file(platform::HostPath(set.Marker()));
    if (!file.open(QIODevice::ReadOnly))
        throw WriteError(set.Marker());
    // The marker names members, never paths: recovery touches only the
    // document's own three files.
    std::array<char, kMembers> actions{};
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QByteArray entry = line.trimmed();
        for (int m = 0; m < kMembers; ++m)
            if (entry.size() >= 5 && entry.mid(2) == kMemberNames[m] && (entry[0] == kReplace || entry[0] == kRemove))
                actions[m] = entry[0];
    }
    file.close();
    for (const char action : actions)
        if (action == 0)
            throw platform::Error(platform::ErrorNumber::BadFileFormat,
                                  QStringLiteral("Salvataggio interrotto non recuperabile"), set.Marker());
    set.Apply(actions);
}

} // namespace model
