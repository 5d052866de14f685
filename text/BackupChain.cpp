/*
 * Keeps older versions of a file by renaming alone: Turn moves the oldest copy aside, shifts the
 * others and then the file itself, and logs each finished move in m_done. Undo replays that log
 * backwards; Finish drops it and removes the copy put aside. One of the two ends a successful
 * Turn, while a failed Turn has already undone itself.
 */
#include "text/BackupChain.h"

#include "common/Utility.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/UserPaths.h"

#include <QRandomGenerator>

namespace text {

namespace {

std::function<void(const QString&)>& StepHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

const QString kSource = QStringLiteral("Global.RotateBackups");

} // namespace

BackupChain::BackupChain(QString path, int level)
    : m_path(std::move(path))
    , m_level(level >= 1 && level <= 3 ? level : 0)
{
}

BackupChain::~BackupChain() = default;

void BackupChain::SetStepHook(std::function<void(const QString&)> hook)
{
    StepHook() = std::move(hook);
}

QString BackupChain::BaseName(const QString& path)
{
    const qsizetype name = path.lastIndexOf(QLatin1Char('\\')) + 1;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A leading dot belongs to the name itself.
    return dot > name ? path.left(dot) : path;
}

QString BackupChain::Copy(int n) const
{
    // The clamp keeps the index inside the array: 0 gives ".tbk" and 5 gives ".tb3".
    static const char* const extensions[] = {".tbk", ".tb2", ".tb3"};
    return BaseName(m_path) + QLatin1String(extensions[std::clamp(n, 1, 3) - 1]);
}

void BackupChain::Rename(const QString& step, const QString& from, const QString& to)
{
    if (!platform::IsFile(from))
        return;
    if (StepHook())
        StepHook()(step);
    if (!platform::RenameFile(from, to))
        throw platform::Error(platform::ErrorNumber::PermissionDenied,
                              QStringLiteral("Impossibile rinominare %1 in %2.")
                                  .arg(platform::ShownPath(from), platform::ShownPath(to)),
                              kSource);
    // Logged only once the rename succeeded, so Undo leaves alone a file that never moved.
    m_done.push_back({from, to});
}

void BackupChain::Turn()
{
    if (m_level == 0)
        return;
    try {
        const QString oldest = Copy(m_level);
        if (platform::IsFile(oldest)) {
            const QString folder = common::Utility::GetPath(oldest);
            m_aside = folder + QStringLiteral("\\~") + common::Utility::StripPath(oldest) + QLatin1Char('.')
                + QString::number(QRandomGenerator::global()->generate(), 16);
            Rename(QStringLiteral("aside"), oldest, m_aside);
        }
        // Highest number first, so each target name is already vacated: at level 3 ".tb2" becomes
        // ".tb3", then ".tbk" becomes ".tb2", and the file can take ".tbk". At level 1 the loop
        // does not run.
        for (int n = m_level - 1; n >= 1; --n)
            Rename(QStringLiteral("copy"), Copy(n), Copy(n + 1));
        Rename(QStringLiteral("file"), m_path, Copy(1));
    } catch (...) {
        Undo();
        throw;
    }
}

void BackupChain::Undo()
{
    // Last move first: a file's old name is taken by the next one until that has gone back.
    for (auto move = m_done.rbegin(); move != m_done.rend(); ++move)
        platform::RenameFile(move->to, move->from);
    m_done.clear();
    m_aside.clear();
}

void BackupChain::Finish()
{
    if (!m_aside.isEmpty())
        platform::RemoveFile(m_aside);
    m_done.clear();
    m_aside.clear();
}

} // namespace text
