#include "builder/wizard/FolderDefaults.h"

#include "builder/setup/classSetupDef.h"
#include "common/Utility.h"
#include "platform/core/HostPaths.h"

#include <QDir>

namespace builder {

QString ProposedFolder(const QString& name)
{
    return common::Utility::SetBackslash(platform::SuitePath(QDir::homePath()), false) + name;
}

QString ProposedInstallFolder(const QString& name)
{
    return kHomeFolderMark + QLatin1Char('\\') + name;
}

QString InstallFolderForAuthor(const QString& folder)
{
    return ResolveHomeFolder(folder, platform::SuitePath(QDir::homePath()));
}

} // namespace builder
