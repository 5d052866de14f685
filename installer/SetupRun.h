#pragma once

#include "builder/setup/classSetupDef.h"
#include "platform/registry/ChangeLog.h"

#include <QPointer>
#include <QString>
#include <QStringList>

namespace platform::archive {
class MhZip;
}

// The state of one run of the installer: the folders, the package
// definition, the disk numbering of the archives and the compression
// control's last report, what the run wrote (kept as "MxSetup.lst" in the
// installation folder) and the errors of steps that went on.
namespace installer {

class frmMain;
class frmCopyProgress;

// Ends the run: thrown by StartUp::ConfirmExitSetup and the fatal start-up
// messages, caught by StartUp::Main, whose result is the exit code.
struct SetupEnded
{
    int exitCode;
};

// Exit codes of the program.
namespace ExitCode {
constexpr int Installed = 0;
constexpr int NoSource = 2;      // no command line, or no package definition
constexpr int NotInstalled = 3;  // ended by the user or an Abort answer
constexpr int Removed = 0;
constexpr int NotRemoved = 4;
} // namespace ExitCode

// What an installation is called in the installer's texts: a package by its
// title in quotes, the suite (or a package without a title) "Brevano".
inline QString InstalledName(const QString& packageTitle)
{
    const QString title = packageTitle.trimmed();
    return title.isEmpty() ? QStringLiteral("Brevano") : QLatin1Char('"') + title + QLatin1Char('"');
}

struct SetupRun
{
    // Folders, suite paths with a trailing backslash.
    QString SourcePath;
    QString TargetPath;
    QString SystemPath;
    QString WindowsPath;
    int WinPlatform = 2;
    int FirstDisk = 3;
    int ZipMessageType = 0;
    int ZipFileCount = 0;
    builder::classSetupDef Def;
    bool NoReg = false;

    // The compression control of the progress window and the last file its
    // Progress event named.
    QPointer<platform::archive::MhZip> Zip;
    QString LastProgressFile;
    // The user cancelled a disk request of the control.
    bool DiskRefused = false;

    QPointer<frmMain> MainWindow;
    QPointer<frmCopyProgress> Progress;

    // What the run wrote, and the errors of steps that went on.
    platform::registry::ChangeLog Log;
    QStringList Errors;
    // The suite's registry store was made by this run: it goes with it.
    bool StoreMade = false;

    bool English() const { return Def.SetupInEnglish; }
    bool IsSuite() const { return Def.SetupType != 1; }
    // The Italian text, or the English one when the package asks for it.
    QString Text(const QString& italian, const QString& english) const
    {
        return English() && !english.isEmpty() ? english : italian;
    }
    // Notes an error of a step that went on.
    void NoteError(const QString& what);
};

// The run in progress; a test makes its own with ScopedSetupRun.
SetupRun& Setup();

class ScopedSetupRun
{
public:
    ScopedSetupRun();
    ~ScopedSetupRun();
    ScopedSetupRun(const ScopedSetupRun&) = delete;
    ScopedSetupRun& operator=(const ScopedSetupRun&) = delete;
    SetupRun& operator*() { return *m_run; }
    SetupRun* operator->() { return m_run; }

private:
    SetupRun* m_run;
    SetupRun* m_previous;
};

} // namespace installer
