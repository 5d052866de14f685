#include "common/InstallFolders.h"

#include "common/AppContext.h"
#include "common/Utility.h"
#include "common/classAppEnvirom.h"

#include "platform/core/HostPaths.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace common {

namespace {

bool UsableFolder(const QString& folder)
{
    if (!platform::MakeFolderPath(folder))
        return false;
    const QFileInfo info(platform::HostPath(folder));
    return info.isDir() && info.isWritable();
}

} // namespace

QString InstallFolder(const QString& name)
{
    const auto settings = App().Get<classAppEnvirom>();
    return InstallFolderIn(settings ? settings->InstallPath() : QString(), name);
}

QString InstallFolderIn(const QString& installPath, const QString& name)
{
    if (!installPath.isEmpty()) {
        const QString folder = Utility::SetBackslash(installPath, false) + name;
        if (UsableFolder(folder))
            return folder;
    }
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString folder = platform::SuitePath(data + QStringLiteral("/brevano/") + name);
    platform::MakeFolderPath(folder);
    return folder;
}

} // namespace common
