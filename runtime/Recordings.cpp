/*
 * Turns a recording's name into a path in the recordings folder, once the name has passed as a
 * bare wave file name. PathOf supplies the running program's folder and leaves the check and the
 * join to PathIn, so both follow one rule.
 */
#include "runtime/Recordings.h"

#include "common/InstallFolders.h"

#include "platform/core/HostPaths.h"

namespace runtime::Recordings {

namespace {

const QString kFolderName = QStringLiteral("Registrazioni");

bool BareWaveName(const QString& name)
{
    // Something must stand before the extension: "a.wav" has 5 characters and passes, ".wav" has 4
    // and does not. "A.WAV" passes too.
    if (!name.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive) || name.size() <= 4)
        return false;
    // Two dots in a row are refused anywhere, so "a..b.wav" fails as well.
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
    return common::InstallFolder(kFolderName);
}

QString FolderIn(const QString& installPath)
{
    return common::InstallFolderIn(installPath, kFolderName);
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
    return path;
}

common::Notice NameRefusal(const QString& name)
{
    return {QStringLiteral("Il nome \"") + name + QStringLiteral("\" non è valido per una registrazione.") + QChar(10)
                + QStringLiteral("Il nome deve essere quello di un file .wav, senza cartelle."),
            platform::MsgIcon::Exclamation};
}

} // namespace runtime::Recordings
