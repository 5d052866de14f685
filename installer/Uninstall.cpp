// Removal of an installation: what its "MxSetup.lst" records, less the files
// another installation of the suite lists too.
#include "installer/StartUp.h"

#include "builder/setup/classSetupDef.h"
#include "common/Utility.h"
#include "installer/SetupRun.h"
#include "platform/core/DocumentLock.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/UserPaths.h"
#include "platform/registry/ChangeLog.h"
#include "platform/registry/RegistryStore.h"
#include "platform/ui/Prompt.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>

namespace installer::StartUp {

namespace {

std::optional<platform::registry::ChangeLog> ReadLog(const QString& suitePath)
{
    QFile file(platform::HostPath(suitePath));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return platform::registry::ChangeLog::FromText(QString::fromUtf8(file.readAll()));
}

// The title of the package installed in the folder, from the definition
// the installer kept there; empty for the suite.
QString PackageTitle(const QString& folder)
{
    const QString definition = folder + QStringLiteral("StpProp.ini");
    if (!platform::IsFile(definition))
        return QString();
    builder::classSetupDef def;
    try {
        def.LoadFromFile(definition);
    } catch (const platform::Error&) {
        return QString();
    }
    return def.SetupType == builder::classSetupDef::MxRuntimeFiles ? def.StpTitle.trimmed() : QString();
}

// The favourite buttons the programs keep in the installation's "Pulsanti"
// ("btnfav.ubs", its count of buttons first, with its lists "btnfav.fil" and
// "btnfav.fol"): a set without buttons holds nothing of the user's, and goes.
void RemoveEmptyFavourites(const QString& folder)
{
    const QString buttons = folder + QStringLiteral("Pulsanti\\btnfav.ubs");
    QFile file(platform::HostPath(buttons));
    if (file.size() != 4 || !file.open(QIODevice::ReadOnly) || file.readAll() != QByteArray(4, '\0'))
        return;
    file.close();
    for (const char* extension : {"ubs", "fil", "fol"})
        platform::RemoveFile(common::Utility::ChangeExtension(buttons, QLatin1String(extension)));
}

// The files left in the installation's folder once its own are gone, but
// for those another installation lists: what the programs wrote there for
// the user (favourite buttons, orders), named as kept.
QStringList LeftInFolder(const QString& folder, const QStringList& others)
{
    QStringList left;
    QDirIterator files(platform::HostPath(folder), QDir::Files | QDir::Hidden | QDir::System,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = platform::SuitePath(files.next());
        if (!others.contains(file, Qt::CaseInsensitive))
            left.append(file);
    }
    left.sort();
    return left;
}

} // namespace

int Uninstall(const QString& targetFolder)
{
    using platform::registry::Root;
    const QString folder = common::Utility::SetBackslash(targetFolder, false);
    const QString logPath = folder + QStringLiteral("MxSetup.lst");
    const auto log = folder.size() > 1 ? ReadLog(logPath) : std::nullopt;
    // The boxes carry the installer's own title, as the installation's do: a
    // package's, or the suite's.
    const QString title = log ? PackageTitle(folder) : QString();
    platform::SetDefaultPromptTitle(title.isEmpty() ? QStringLiteral("Brevano Setup") : title);
    const QString what = InstalledName(title);
    if (!log) {
        platform::MsgBox(QStringLiteral("Nella cartella ") + platform::ShownPath(folder) +
                             QStringLiteral(" non c'è un'installazione che si possa rimuovere."),
                         platform::MsgIcon::Exclamation);
        return ExitCode::NotRemoved;
    }
    if (platform::MsgBox(QStringLiteral("Vuoi rimuovere l'installazione di ") + what +
                             QStringLiteral(" da questa cartella?\n") +
                             platform::ShownPath(folder) +
                             QStringLiteral("\nVerranno cancellati i file installati, le voci del menu, i tipi di "
                                            "file e i font aggiunti."),
                         platform::MsgIcon::Question, platform::MsgButtons::YesNo) != platform::MsgResult::Yes)
        return ExitCode::NotRemoved;

    // Files that another installation lists stay for it.
    QStringList shared;
    const platform::registry::RegistryStore store;
    const QString key = QStringLiteral("SOFTWARE\\Brevano\\Installazioni");
    const QString own = common::Utility::SetBackslash(folder, true);
    for (const QString& name : store.ValueNames(Root::LocalMachine, key)) {
        if (name.compare(own, Qt::CaseInsensitive) == 0)
            continue;
        const auto value = store.Value(Root::LocalMachine, key, name);
        const auto other = value ? ReadLog(value->text) : std::nullopt;
        if (!other)
            continue;
        for (const auto& change : other->changes()) {
            if (change.kind == platform::registry::ChangeLog::Kind::File)
                shared.append(change.path);
        }
    }

    platform::RemoveFile(logPath);
    // The programs' own error logs go with them, so that the folder does:
    // the installed programs' and the installer's beside the shared files,
    // from where it runs this removal.
    platform::RemoveFile(folder + QStringLiteral("MxError.log"));
    platform::RemoveFile(folder + QStringLiteral("lib\\MxError.log"));
    // So do the lock files the programs left beside the documents they
    // opened (the installed demonstration among them).
    const QSet<QString> sharedFiles(shared.cbegin(), shared.cend());
    for (const auto& change : log->changes()) {
        if (change.kind == platform::registry::ChangeLog::Kind::File && !sharedFiles.contains(change.path))
            QFile::remove(platform::LockFileOf(platform::HostPath(change.path)));
    }
    RemoveEmptyFavourites(folder);
    QStringList kept = log->Without(shared).Undo();
    for (const QString& path : LeftInFolder(folder, shared))
        if (!kept.contains(path, Qt::CaseInsensitive))
            kept.append(path);
    for (QString& path : kept)
        path = platform::ShownPath(path);
    if (kept.isEmpty()) {
        platform::MsgBox(QStringLiteral("L'installazione di ") + what + QStringLiteral(" è stata rimossa."),
                         platform::MsgIcon::Information);
        return ExitCode::Removed;
    }
    platform::MsgBox(QStringLiteral("L'installazione di ") + what +
                         QStringLiteral(" è stata rimossa, ma questi file sono rimasti perché modificati dopo "
                                        "l'installazione o non cancellabili:\n") +
                         kept.join(QLatin1Char('\n')),
                     platform::MsgIcon::Exclamation);
    return ExitCode::Removed;
}

} // namespace installer::StartUp
