/*
 * Finds where the suite is installed and where its programs may write, working in suite paths and
 * turning to a host path only for QFileInfo. RunningInstallationOf judges by the folders around a
 * program, SuiteProgram searches candidate folders in order, and InstallFolderIn tries the
 * installation before the user's data folder.
 */
#include "common/InstallFolders.h"

#include "common/AppContext.h"
#include "common/Utility.h"
#include "common/classAppEnvirom.h"

#include "platform/core/HostPaths.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace common {

namespace {

// Makes the folder first and then tests it, because a folder already present in a read-only
// installation exists without being writable.
bool UsableFolder(const QString& folder)
{
    if (!platform::MakeFolderPath(folder))
        return false;
    const QFileInfo info(platform::HostPath(folder));
    return info.isDir() && info.isWritable();
}

QString Child(const QString& folder, const QString& name)
{
    return Utility::SetBackslash(folder, false) + name;
}

} // namespace

QString RunningInstallationOf(const QString& programFolder)
{
    const QString folder = Utility::SetBackslash(programFolder, true);
    if (!folder.contains(QLatin1Char('\\')))
        return QString();
    // The case of the name does not matter. "C:\Suite\bin" gives "C:\Suite\share\brevano" when
    // that folder exists, else "C:\Suite"; "Help" is not looked for on this branch.
    if (Utility::StripPath(folder).compare(QLatin1String("bin"), Qt::CaseInsensitive) == 0) {
        const QString above = Utility::GetPath(folder);
        // A drive's root holds no installation.
        if (!above.contains(QLatin1Char('\\')))
            return QString();
        const QString shared = Child(above, QStringLiteral("share\\brevano"));
        return platform::IsFolder(shared) ? shared : above;
    }
    return platform::IsFolder(Child(folder, QStringLiteral("Help"))) ? folder : QString();
}

QString RunningInstallation()
{
    return RunningInstallationOf(platform::ProgramFolder());
}

QString SuiteProgram(const QString& installPath, const QString& name)
{
    QStringList folders;
    // Without an installation path only the running program's own folder is searched.
    if (!installPath.isEmpty())
        folders << Child(installPath, QStringLiteral("bin")) << Utility::SetBackslash(installPath, true);
    folders << platform::ProgramFolder();
    for (const QString& folder : folders) {
        const QString file = Child(folder, name);
        if (platform::IsFile(file))
            return file;
    }
    return QString();
}

QString InstallFolder(const QString& name)
{
    // Absent settings count as an empty path, which sends InstallFolderIn straight to the user's
    // folder.
    const auto settings = App().Get<classAppEnvirom>();
    return InstallFolderIn(settings ? settings->InstallPath() : QString(), name);
}

QString InstallFolderIn(const QString& installPath, const QString& name)
{
    // A subfolder is made in the installation only: an InstallPath that names
    // no folder gets no tree made for it.
    if (!installPath.isEmpty() && platform::IsFolder(installPath)) {
        const QString folder = Utility::SetBackslash(installPath, false) + name;
        if (UsableFolder(folder))
            return folder;
    }
    const QString folder = Child(UserDataFolder(), name);
    platform::MakeFolderPath(folder);
    return folder;
}


} // namespace common
