#include "runtime/Recordings.h"

#include "common/AppContext.h"
#include "common/Utility.h"
#include "common/classAppEnvirom.h"

#include "platform/core/HostPaths.h"
#include "platform/ui/Prompt.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace runtime::Recordings {

namespace {

const QString kFolderName = QStringLiteral("Registrazioni");

bool UsableFolder(const QString& folder)
{
    if (!platform::MakeFolderPath(folder))
        return false;
    const QFileInfo info(platform::HostPath(folder));
    return info.isDir() && info.isWritable();
}

bool BareWaveName(const QString& name)
{
    if (!name.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive) || name.size() <= 4)
        return false;
    if (name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 32 || c.unicode() == 127 || c == QLatin1Char('\\') || c == QLatin1Char('/')
            || c == QLatin1Char(':') || c == QLatin1Char('"'))
            return false;
    }
    return true;
}

} // namespace

QString Folder()
{
    const auto settings = common::App().Get<common::classAppEnvirom>();
    return FolderIn(settings ? settings->InstallPath() : QString());
}

QString FolderIn(const QString& installPath)
{
    return UserFolderIn(installPath, kFolderName);
}

QString UserFolderIn(const QString& installPath, const QString& folderName)
{
    if (!installPath.isEmpty()) {
        const QString folder = common::Utility::SetBackslash(installPath, false) + folderName;
        if (UsableFolder(folder))
            return folder;
    }
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString folder = platform::SuitePath(data + QStringLiteral("/brevano/") + folderName);
    platform::MakeFolderPath(folder);
    return folder;
}

std::optional<QString> PathOf(const QString& name)
{
    return PathIn(Folder(), name);
}

std::optional<QString> PathIn(const QString& folder, const QString& name)
{
    std::optional<QString> path;
    if (BareWaveName(name))
        path = platform::SafeJoin(folder, name);
    if (!path)
        RefuseName(name);
    return path;
}

void RefuseName(const QString& name)
{
    platform::MsgBox(QStringLiteral("Il nome \"") + name + QStringLiteral("\" non è valido per una registrazione.")
                         + QChar(10) + QStringLiteral("Il nome deve essere quello di un file .wav, senza cartelle."),
                     platform::MsgIcon::Exclamation);
}

} // namespace runtime::Recordings
