#pragma once

#include <QString>
#include <QStringList>

// The installer's procedures: the start and the install sequence, the
// archives and the version-checked files, fonts, settings, menu entries and
// file types, the registration tables, the background window, and the
// removal of an installation. They work on the run of Setup(); the ones that
// end the installation throw SetupEnded, which Main turns into the exit code.
namespace installer::StartUp {

// The program's entry, with the command line's arguments (the program's name
// left out) and the program's own path. Returns the exit code.
int Main(const QStringList& arguments, const QString& programPath);

// Asks (with ask) whether to stop; then says that the suite is not installed
// and ends the run. Returns only when the user answers No.
void ConfirmExitSetup(bool ask);
// The question of ConfirmExitSetup; true when the user answers Yes.
bool AskExit();
// Creates a folder (a suite path) with its parents as Utility.CreatePath
// does, with its message on failure; the folders made go into the run's log.
bool MakeFolder(const QString& folder);

// Connects the events of the run's compression control to the handlers.
void ConnectZip();

// The source folder and the switch of a command line, as the installer reads
// it: a suite path with "/" and the switch ("A:\/NoReg"), or a host path and
// the switch as further arguments. Empty source for an empty command line.
struct CommandLine
{
    QString source;     // suite path of the source folder, "" when none
    bool noReg = false;
    bool uninstall = false;
};
CommandLine ReadCommandLine(const QStringList& arguments);

// Install steps, in the order Main runs them.
void RegisterSystemFiles();
void InstallArchives();
void WriteSuiteIni();
void CreateShortcuts();
void RegisterComponents();

// Archives and files.
void ExtractArchive(const QString& archive);
// The whole archive into the folder, with its folders; with keepExisting,
// files already in the folder are not written over.
void ExtractArchiveTo(const QString& archive, const QString& folder, bool keepExisting = false);
bool AskForDisk(const QString& path);
bool InstallFile(const QString& sourceFolder, const QString& destinationFolder, const QString& sourceName,
                 const QString& destinationName);
QString ShortPathName(const QString& path);
void CopySetupFiles();
// The demonstration's folder ("Demo Brevano\") in a folder, and its copy
// from beside the installation files into the installation folder, which
// the menu entry "Documento dimostrativo" starts.
QString DemoFolder(const QString& folder);
void InstallDemo();

// Fonts, menu entries and settings.
void InstallFonts(const QString& folder);
bool RegisterFont(const QString& valueName, const QString& path);
// One menu entry; each argument reaches the program as one argument.
void CreateShortcut(const QString& linkPath, const QString& targetPath, const QStringList& arguments,
                    const QString& iconPath, const QString& displayName = QString());
QString SpecialFolder(int csidl);
// A program of the suite named as on the old platform ("Text.exe"): the built
// program of that name without ".exe", found without regard to case.
QString ProgramFile(const QString& folder, const QString& windowsName);

// Registration tables.
struct RegistrationRow
{
    QString file;
    bool inTarget; // in TargetPath, else in SystemPath
    int kind;      // 100 self-registration, 200 type library
    int percent;
};
const QList<RegistrationRow>& SystemFileRows();
const QList<RegistrationRow>& ComponentRows();
// Registers one file or folder (a suite path) with the Abort, Retry, Ignore
// box of a failure: a shared library of the suite in the loader's cache where
// that is needed, the user's file-type, menu or font folder by rebuilding its
// cache. Anything else, or what is missing, is passed over.
void RegisterFile(const QString& path, int kind, int percent);
// The desktop caches that the installation's writes call for, each through
// RegisterFile; RegisterComponents ends with it.
void RegisterDesktopCaches();

// The background window's look from the package definition or the suite's.
void ShowBackground();

// Removes the installation of the folder (a suite path) as its "MxSetup.lst"
// records it, after asking. Returns the exit code.
int Uninstall(const QString& targetFolder);

} // namespace installer::StartUp
