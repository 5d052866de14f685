// The registration tables. No component registry exists here: a control or
// library of the tables is registered by being there, except the suite's
// shared libraries, which the loader's cache lists where that cache covers
// their folder. What the installation gave the desktop (file types, menu
// entries, fonts) is registered last by rebuilding the desktop's caches of
// the user. The bar moves through the table's positions.
#include "installer/StartUp.h"

#include "common/Utility.h"
#include "installer/SetupRun.h"
#include "installer/frmCopyProgress.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/UserPaths.h"
#include "platform/registry/DesktopTools.h"
#include "platform/registry/XdgFolders.h"
#include "platform/ui/Events.h"
#include "platform/ui/Prompt.h"

#include <QDir>
#include <QFileInfo>

namespace installer::StartUp {

const QList<RegistrationRow>& SystemFileRows()
{
    static const QList<RegistrationRow> rows{
        {QStringLiteral("libstdc++.so.6"), false, 100, 0}, {QStringLiteral("StdOle2.tlb"), false, 200, 0},
        {QStringLiteral("OleAut32.dll"), false, 100, 0},   {QStringLiteral("OlePro32.dll"), false, 100, 0},
        {QStringLiteral("ComCat.dll"), false, 100, 0},     {QStringLiteral("MFC40.dll"), false, 100, 0},
        {QStringLiteral("MFC42.dll"), false, 100, 0},      {QStringLiteral("FXLBL50G.OCX"), false, 100, 0},
        {QStringLiteral("CPWCTL32.OCX"), false, 100, 0},
    };
    return rows;
}

const QList<RegistrationRow>& ComponentRows()
{
    static const QList<RegistrationRow> rows{
        {QStringLiteral("COMDLG32.OCX"), false, 100, 10},  {QStringLiteral("TABCTL32.OCX"), false, 100, 12},
        {QStringLiteral("COMCTL32.OCX"), false, 100, 14},  {QStringLiteral("MFC42.DLL"), true, 100, 72},
        {QStringLiteral("MSFLXGRD.OCX"), false, 100, 20},  {QStringLiteral("DAO350.DLL"), false, 100, 22},
        {QStringLiteral("MSJET35.DLL"), false, 100, 24},   {QStringLiteral("MSRD2X35.DLL"), false, 100, 26},
        {QStringLiteral("MXSTARTUP.DLL"), true, 100, 30},  {QStringLiteral("MX3DLIB.OCX"), true, 100, 32},
        {QStringLiteral("URLMON.DLL"), true, 100, 40},     {QStringLiteral("RIVET200.DLL"), true, 100, 42},
        {QStringLiteral("FXSND50G.OCX"), true, 100, 50},   {QStringLiteral("FXRTX50G.OCX"), true, 100, 52},
        {QStringLiteral("FXSHP50G.OCX"), true, 100, 54},   {QStringLiteral("FXVID50G.OCX"), true, 100, 56},
        {QStringLiteral("FXIMG50G.OCX"), true, 100, 58},   {QStringLiteral("ATX32.OCX"), true, 100, 60},
        {QStringLiteral("IMOCX32.OCX"), true, 100, 70},    {QStringLiteral("SHDOCVW.DLL"), false, 100, 80},
    };
    return rows;
}

namespace {

namespace registry = platform::registry;

bool SameFolder(const QString& hostPath, const QString& hostFolder)
{
    return QFileInfo(hostPath).canonicalFilePath() == QFileInfo(hostFolder).canonicalFilePath();
}

// The font folder whose cache the installation's fonts call for: the suite's,
// or the user's once the suite's is gone.
QString FontCacheFolder()
{
    const QString folder = registry::FontsFolder();
    return QFileInfo(folder).isDir() ? folder : QFileInfo(folder).absolutePath();
}

// Registers one existing file or folder (a host path); throws
// platform::Error when the tool that does it fails.
void Register(const QString& host, int kind)
{
    if (kind != 100)
        return; // type libraries have no counterpart here
    if (QFileInfo(host).isDir()) {
        if (SameFolder(host, registry::MimeFolder()))
            registry::RefreshMimeDatabase();
        else if (SameFolder(host, registry::ApplicationsFolder()))
            registry::RefreshDesktopDatabase();
        else if (SameFolder(host, FontCacheFolder()))
            registry::RefreshFontCache();
        return;
    }
    if (QFileInfo(host).fileName().contains(QLatin1String(".so")))
        registry::RefreshLibraryCache(host);
}

// The suite's control library in the installation's "lib" (its name with the
// major version, the one the programs ask for); the table's name when none.
QString ControlLibrary(const QString& folder, const QString& tableName)
{
    const QStringList names = QDir(platform::HostPath(folder))
                                  .entryList({QStringLiteral("libMx3DLib.so.*")}, QDir::Files | QDir::System, QDir::Name);
    for (const QString& name : names) {
        if (name.count(QLatin1Char('.')) == 2)
            return folder + name;
    }
    return folder + tableName;
}

} // namespace

void RegisterFile(const QString& path, int kind, int percent)
{
    SetupRun& run = Setup();
    if (percent > 0 && run.Progress)
        run.Progress->setPercentage(percent);
    const QString host = platform::HostPath(path);
    if (!QFileInfo::exists(host))
        return;
    for (;;) {
        QString text;
        try {
            Register(host, kind);
            return;
        } catch (const platform::Error& error) {
            common::Utility::ReportError(QStringLiteral("RegisterFile: ") + path, true, &error);
            text = QStringLiteral("Impossibile registrare il file ") + platform::ShownPath(path) + QStringLiteral("\nErrore ") +
                   QString::number(error.number()) + QStringLiteral(" (") + error.description() + QStringLiteral(").");
        }
        const platform::MsgResult answer =
            platform::MsgBox(text, platform::MsgIcon::Critical, platform::MsgButtons::AbortRetryIgnore);
        if (answer == platform::MsgResult::Abort || answer == platform::MsgResult::Cancel)
            ConfirmExitSetup(false);
        if (answer != platform::MsgResult::Retry)
            return;
    }
}

void RegisterDesktopCaches()
{
    SetupRun& run = Setup();
    const int pending = run.Log.PendingCaches();
    const std::pair<int, QString> caches[] = {
        {registry::ChangeLog::MimeCache, registry::MimeFolder()},
        {registry::ChangeLog::DesktopCache, registry::ApplicationsFolder()},
        {registry::ChangeLog::FontCache, FontCacheFolder()},
    };
    for (const auto& [cache, folder] : caches) {
        if (pending & cache) {
            RegisterFile(platform::SuitePath(folder), 100, 0);
            run.Log.CachesRefreshed(cache);
        }
    }
}

void RegisterSystemFiles()
{
    const SetupRun& run = Setup();
    for (const RegistrationRow& row : SystemFileRows())
        RegisterFile(run.SystemPath + row.file, row.kind, 0);
}

void RegisterComponents()
{
    SetupRun& run = Setup();
    if (run.Progress)
        run.Progress->setStepText(
            run.Text(QStringLiteral("Registrazione dei controlli in corso..."), QStringLiteral("Components registration...")));
    platform::DoEvents();
    for (const RegistrationRow& row : ComponentRows()) {
        const QString folder = row.inTarget ? run.TargetPath : run.SystemPath;
        const QString path = row.file == QLatin1String("MX3DLIB.OCX") ? ControlLibrary(run.SystemPath, row.file)
                                                                       : folder + row.file;
        RegisterFile(path, row.kind, row.percent);
    }
    RegisterDesktopCaches();
}

} // namespace installer::StartUp
