/*
 * Builds the wizard's proposed folders and translates the installation folder between its "~" form
 * and a path for the current user, leaning on ResolveHomeFolder for the expansion.
 */
#include "builder/wizard/FolderDefaults.h"

#include "builder/setup/classSetupDef.h"
#include "common/Utility.h"
#include "platform/core/HostPaths.h"
#include "platform/core/UserPaths.h"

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

// The "~" forms are caught before TypedPath so that they are not tied to the author's machine;
// "~Corsi", without a separator, goes to TypedPath.
QString TypedInstallFolder(const QString& text)
{
    const QString typed = text.trimmed();
    if (typed == kHomeFolderMark || typed.startsWith(kHomeFolderMark + QLatin1Char('/'))
        || typed.startsWith(kHomeFolderMark + QLatin1Char('\\')))
        return QString(typed).replace(QLatin1Char('/'), QLatin1Char('\\'));
    return platform::TypedPath(text);
}

} // namespace builder
