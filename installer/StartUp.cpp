/*
 * Takes the installer from its command line to an exit code. Main reads the arguments, starts
 * Install or Uninstall, and closes the windows afterwards. Install looks for the package
 * definition, has the user choose a folder, then copies, writes and registers; without a
 * definition it can unpack a lone document archive instead. All of it works on the SetupRun that
 * Setup() returns. A platform::Error inside Step is noted and the run goes on, while SetupEnded
 * leaves straight for Main.
 */
#include "installer/StartUp.h"

#include "common/Utility.h"
#include "installer/SetupRun.h"
#include "installer/Utility.h"
#include "installer/frmCopyProgress.h"
#include "installer/frmMain.h"
#include "installer/frmPath.h"
#include "platform/archive/MhZip.h"
#include "platform/core/Error.h"
#include "platform/core/FileRead.h"
#include "platform/core/HostPaths.h"
#include "platform/core/SettingsFolderMade.h"
#include "platform/core/SaveFile.h"
#include "platform/core/UserPaths.h"
#include "platform/registry/RegistryStore.h"
#include "platform/shell/Opener.h"
#include "platform/ui/Events.h"
#include "platform/ui/HelpKey.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <memory>

namespace installer::StartUp {

using common::Utility::SetBackslash;

namespace {

constexpr char kLogName[] = "MxSetup.lst";
constexpr char kDefinitionName[] = "StpProp.ini";

// Where the suite's installations are listed, each by its folder, so that a
// removal knows which files another installation still needs.
QString InstallationsKey()
{
    return QStringLiteral("SOFTWARE\\Brevano\\Installazioni");
}

// Lets one failed step be noted while the steps after it still run. Only platform::Error is
// caught: SetupEnded passes through, which is how an Abort answer inside a step still ends the
// whole run.
void Step(void (*step)(), const char* name)
{
    try {
        step();
    } catch (const platform::Error& error) {
        Setup().NoteError(QString::fromLatin1(name) + QStringLiteral(": ") + error.description() +
                          (error.source().isEmpty() ? QString()
                                                   : QStringLiteral(" (") + platform::ShownPath(error.source()) + QLatin1Char(')')));
    }
}

// Keeps what the run wrote in "MxSetup.lst" of the installation folder.
void SaveLog()
{
    SetupRun& run = Setup();
    // ConfirmExitSetup can come here before a destination is chosen; without this test the list
    // would go to a bare "MxSetup.lst".
    if (run.TargetPath.isEmpty() || !platform::IsFolder(run.TargetPath))
        return;
    const QString store = platform::registry::RegistryStore().path();
    if (run.StoreMade && platform::IsFile(store))
        run.Log.RecordFile(store);
    try {
        platform::WriteFileAtomically(run.TargetPath + QLatin1String(kLogName), run.Log.ToText().toUtf8());
    } catch (const platform::Error& error) {
        run.NoteError(error.description());
    }
}

// Takes over the list of an earlier installation into the same folder, so
// that a removal takes away both.
void JoinEarlierLog()
{
    SetupRun& run = Setup();
    QFile file(platform::HostPath(run.TargetPath + QLatin1String(kLogName)));
    if (!file.open(QIODevice::ReadOnly))
        return;
    auto earlier = platform::registry::ChangeLog::FromText(QString::fromUtf8(file.readAll()));
    if (!earlier)
        return;
    // The older entries come first, then this run's. Callers must do this before their first
    // SaveLog, which overwrites the same file and would lose the earlier entries.
    earlier->Append(run.Log);
    run.Log = *earlier;
}

// A package's definition is kept in its installation folder, so that its
// removal names it by its title.
void KeepDefinition()
{
    SetupRun& run = Setup();
    if (run.IsSuite())
        return;
    run.Log.WriteFile(run.TargetPath + QLatin1String(kDefinitionName),
                      platform::ReadWholeFile(run.SourcePath + QStringLiteral("STPPROP.INI"),
                                              platform::FileLimit::Settings));
}

void RecordInstallation()
{
    SetupRun& run = Setup();
    // Asked before SetValue, because writing the value may create the store. SaveLog later lists
    // the store only when this is true.
    run.StoreMade = !platform::IsFile(platform::registry::RegistryStore().path());
    platform::registry::RegistryStore().SetValue(
        platform::registry::Root::LocalMachine, InstallationsKey(), SetBackslash(run.TargetPath, true),
        platform::registry::RegistryValue::String(run.TargetPath + QLatin1String(kLogName)), &run.Log);
}

void ShowMainWindow()
{
    SetupRun& run = Setup();
    ShowBackground();
    if (run.MainWindow) {
        run.MainWindow->showMaximized();
        run.MainWindow->Activate();
    }
    platform::DoEvents();
}

// Does not return: it throws SetupEnded with exit code 2, so the code after a failed check in
// Install is not reached.
void FatalStartMessage(const QString& text)
{
    platform::MsgBox(text + QLatin1Char('\n') + QStringLiteral("L'installazione verrà terminata."),
                     platform::MsgIcon::Critical);
    throw SetupEnded{ExitCode::NoSource};
}

// The installer's help: its pages beside it in the installation files
// ("MxSetup\"), or, when the installed copy of those files runs it, in the
// installed suite's "Help" folder.
void UseSetupHelp()
{
    const SetupRun& run = Setup();
    for (const QString& file : {run.SourcePath + QStringLiteral("MxSetup.hlp"),
                                common::Utility::NormalizePath(run.SourcePath + QStringLiteral("..\\Help\\MxSetup.hlp"))}) {
        // The test is for the pages, not for the ".hlp" file: dropping four characters turns
        // "D:\Setup\MxSetup.hlp" into "D:\Setup\MxSetup", where "index.html" must exist. If
        // neither place has it, no help file is set here.
        if (platform::IsFile(file.left(file.size() - 4) + QStringLiteral("\\index.html"))) {
            platform::SetHelpFile(file);
            return;
        }
    }
}

// The destination dialog until a folder is made or the user stops.
void ChooseDestination()
{
    SetupRun& run = Setup();
    for (;;) {
        QPointer<frmPath> dialog = new frmPath(run.MainWindow);
        // The dialog is gone once its run ends when it unloaded itself.
        const bool exit = platform::RunModal(dialog) == frmPath::kExitResult || (dialog && dialog->ExitChosen());
        if (dialog)
            dialog->Unload();
        platform::SetScreenPointer(platform::MousePointer::Hourglass);
        platform::DoEvents();
        // With false this call throws, so Exit wins even when a TargetPath is already set.
        // Otherwise a non-empty TargetPath is what ends the loop.
        if (exit)
            ConfirmExitSetup(false);
        if (!run.TargetPath.isEmpty())
            return;
        // Closed without a folder: the same as Exit, with the question.
        ConfirmExitSetup(true);
    }
}

void ShowProgressWindow()
{
    SetupRun& run = Setup();
    if (run.MainWindow)
        run.MainWindow->setEnabled(false);
    auto* progress = new frmCopyProgress(run.MainWindow, run.English(), run.MainWindow ? run.MainWindow->windowTitle() : QString());
    run.Progress = progress;
    // Progress and Zip are stored in the run before ConnectZip, since that call gets no argument
    // telling it which control to use.
    run.Zip = progress->MhZip;
    ConnectZip();
    progress->setPercentage(0);
    progress->show();
    platform::DoEvents();
}

void CloseProgressWindow()
{
    SetupRun& run = Setup();
    if (run.MainWindow)
        run.MainWindow->setEnabled(true);
    if (run.Progress)
        run.Progress->Unload();
    platform::DoEvents();
}

// The installation folder is chosen: the folders and the list of what is
// written follow from it.
void DestinationChosen()
{
    SetupRun& run = Setup();
    // A target of "C:\Brevano\" gives "C:\Brevano\lib\". The names are simply joined, so
    // TargetPath must already end in a backslash.
    run.SystemPath = run.TargetPath + QStringLiteral("lib\\");
    MakeFolder(run.SystemPath);
    JoinEarlierLog();
    // The settings folder this run made goes with the installation once it
    // holds nothing.
    for (const QString& folder : platform::WindowsFolderMade())
        run.Log.RecordFolder(folder);
    Step(&RecordInstallation, "RecordInstallation");
    Step(&KeepDefinition, "KeepDefinition");
    SaveLog();
}

void FinalMessage()
{
    SetupRun& run = Setup();
    if (run.Errors.isEmpty()) {
        platform::MsgBox(run.Text(QStringLiteral("L'installazione è avvenuta correttamente.\n\nPremere Ok per "
                                                 "uscire dal Setup."),
                                  QStringLiteral("Installation is completed.\n\nPress OK to exit from Setup.")),
                         platform::MsgIcon::Information);
        return;
    }
    platform::MsgBox(
        run.Text(QStringLiteral("L'installazione è terminata, ma non è completa: alcune operazioni non sono "
                                "riuscite.\n\n") +
                     run.Errors.join(QLatin1Char('\n')) +
                     QStringLiteral("\n\nI dettagli sono nel file MxError.log. Premere Ok per uscire dal Setup."),
                 QStringLiteral("Setup has ended, but the installation is not complete: some steps failed.\n\n") +
                     run.Errors.join(QLatin1Char('\n')) +
                     QStringLiteral("\n\nDetails are in the file MxError.log. Press OK to exit from Setup.")),
        platform::MsgIcon::Exclamation);
}

// Started as "Setup.exe" beside a lone "Document.001": the archive is
// unpacked into a folder the user chooses.
int UnpackDocumentArchive()
{
    SetupRun& run = Setup();
    // No definition is loaded on this path, so the type is set by hand: 1 makes IsSuite() false,
    // as for a package.
    run.Def.SetupType = 1;
    UseSetupHelp();
    ShowMainWindow();
    ChooseDestination();
    JoinEarlierLog();
    SaveLog();
    ShowProgressWindow();
    Step([] { ExtractArchiveTo(Setup().SourcePath + QStringLiteral("Document.001"), Setup().TargetPath); },
         "ExtractArchiveTo");
    SaveLog();
    CloseProgressWindow();
    FinalMessage();
    return run.Errors.isEmpty() ? ExitCode::Installed : ExitCode::NotInstalled;
}

int Install(const CommandLine& line, const QString& programPath)
{
    SetupRun& run = Setup();
    platform::SetScreenPointer(platform::MousePointer::Hourglass);

    QString source = line.source;
    // Started by the bootstrapper's name without arguments: its own folder.
    if (source.isEmpty() && QFileInfo(programPath).fileName().compare(QStringLiteral("Setup.exe"), Qt::CaseInsensitive) == 0)
        source = platform::SuitePath(QFileInfo(programPath).absolutePath());
    if (source.trimmed().isEmpty())
        FatalStartMessage(QStringLiteral("Non è stata specificata la locazione dei file di installazione"));

    run.SourcePath = SetBackslash(source, false);
    run.NoReg = line.noReg;
    run.WinPlatform = Utility::GetWindowsPlatform();
    if (!run.NoReg)
        Step(&RegisterSystemFiles, "RegisterSystemFiles");

    const QString definition = run.SourcePath + QStringLiteral("STPPROP.INI");
    if (!platform::IsFile(definition)) {
        if (platform::IsFile(run.SourcePath + QStringLiteral("Document.001")))
            return UnpackDocumentArchive();
        FatalStartMessage(QStringLiteral("Non è stato individuato il file di installazione ") + platform::ShownPath(definition) +
                          QLatin1Char('.'));
    }
    // A definition that fails to load does not stop the run: it continues with what Def holds, and
    // the note makes FinalMessage report an incomplete installation.
    try {
        run.Def.LoadFromFile(definition);
    } catch (const platform::Error& error) {
        run.NoteError(error.description());
    }

    UseSetupHelp();
    ShowMainWindow();
    ChooseDestination();
    DestinationChosen();
    ShowProgressWindow();
    run.WindowsPath = SetBackslash(platform::WindowsFolder(), false);
    platform::DoEvents();

    // Extraction comes before registration because RegisterFile passes over files that do not
    // exist. The list is saved after each stage, so that a run cut short still leaves a record of
    // the stages already done.
    Step(&InstallArchives, "InstallArchives");
    SaveLog();
    Step(&WriteSuiteIni, "WriteSuiteIni");
    SaveLog();
    Step(&CreateShortcuts, "CreateShortcuts");
    SaveLog();
    Step(&RegisterComponents, "RegisterComponents");
    // A step of its own, so it runs even when an error broke off RegisterComponents.
    Step([] { Setup().Log.RefreshCaches(); }, "RefreshCaches");
    SaveLog();

    CloseProgressWindow();
    FinalMessage();

    if (!run.IsSuite() && run.Def.ShowReadme && platform::IsFile(run.TargetPath + QStringLiteral("ReadMe.txt")))
        platform::shell::Desktop().OpenFile(run.TargetPath + QStringLiteral("ReadMe.txt"));
    return ExitCode::Installed;
}

} // namespace

// Understands two forms. A first argument beginning with "/" is a host path, and the switches
// follow as separate words without a slash: "/media/set NoReg". Anything else is one text with the
// switch after a slash: "D:\Set /NoReg". No arguments give an empty source, which Install may
// replace by the program's own folder.
CommandLine ReadCommandLine(const QStringList& arguments)
{
    CommandLine line;
    if (arguments.isEmpty())
        return line;
    if (arguments.first().startsWith(QLatin1Char('/'))) {
        // A host path cannot carry the switch after a "/": it comes as a
        // further argument.
        line.source = platform::SuitePath(arguments.first());
        for (qsizetype i = 1; i < arguments.size(); ++i) {
            line.noReg = line.noReg || arguments.at(i) == QLatin1String("NoReg");
            line.uninstall = line.uninstall || arguments.at(i) == QLatin1String("Uninstall");
        }
        return line;
    }
    // Joining restores a path that arrived split at its spaces: "D:\My", "Set" and "/NoReg" give
    // the source "D:\My Set" and the option "NoReg".
    const QString text = arguments.join(QLatin1Char(' ')).trimmed();
    if (text.isEmpty())
        return line;
    line.source = common::Utility::GetToken(text, 1, QLatin1Char('/')).trimmed();
    const QString option = common::Utility::GetToken(text, 2, QLatin1Char('/'));
    // The option is compared whole, untrimmed and with its case, so this form carries at most one
    // of the two switches.
    line.noReg = option == QLatin1String("NoReg");
    line.uninstall = option == QLatin1String("Uninstall");
    return line;
}

bool AskExit()
{
    const SetupRun& run = Setup();
    return platform::MsgBox(run.Text(QStringLiteral("Sei sicuro di voler interrompere l'installazione?"),
                                     QStringLiteral("Are you sure you want to exit from Setup?")),
                            platform::MsgIcon::Question, platform::MsgButtons::YesNo) == platform::MsgResult::Yes;
}

// Returns only when ask is true and the user decides to stay; otherwise it throws SetupEnded with
// exit code 3. Callers that pass false can count on not coming back.
void ConfirmExitSetup(bool ask)
{
    if (ask && !AskExit())
        return;
    const SetupRun& run = Setup();
    platform::MsgBox(run.Text(QStringLiteral("Il programma non è stato installato correttamente.\nEsegui "
                                             "nuovamente il file SETUP.EXE per portare a termine l'installazione."),
                              QStringLiteral("Brevano is not correctly installed. Run SETUP.EXE to complete the "
                                             "installation.")),
                     platform::MsgIcon::Exclamation);
    // Main saves no list, so without this a removal would miss what was written since the last
    // SaveLog.
    SaveLog();
    throw SetupEnded{ExitCode::NotInstalled};
}

// Makes a folder with its missing parents and logs just those this run created, so that folders
// already there stay off the list. On failure it returns false and logs nothing.
bool MakeFolder(const QString& folder)
{
    SetupRun& run = Setup();
    const QString host = QDir::cleanPath(platform::HostPath(folder));
    QStringList missing;
    // Collected before CreatePath, since afterwards they all exist. For "/a/b/c" with only "/a"
    // present the list becomes "/a/b", "/a/b/c": prepending puts parents before children. An empty
    // host path skips the loop.
    for (QString f = host; !host.isEmpty() && !QFileInfo::exists(f) && f != QDir::rootPath();
         f = QFileInfo(f).absolutePath())
        missing.prepend(f);
    if (!common::Utility::CreatePath(folder))
        return false;
    for (const QString& made : missing) {
        if (QFileInfo(made).isDir())
            run.Log.RecordFolder(platform::SuitePath(made));
    }
    return true;
}

// SetupEnded is turned into its exit code here, so a run ended deep inside a step gets the same
// clean-up as a finished one.
int Main(const QStringList& arguments, const QString& programPath)
{
    const CommandLine line = ReadCommandLine(arguments);
    int code = ExitCode::Installed;
    try {
        code = line.uninstall ? Uninstall(line.source) : Install(line, programPath);
    } catch (const SetupEnded& ended) {
        code = ended.exitCode;
    }
    SetupRun& run = Setup();
    // The progress window was built on the main window, so it goes first. Either pointer may be
    // null when the run ended early; deleting null does nothing.
    if (run.Progress)
        run.Progress->Unload();
    delete run.MainWindow;
    platform::SetScreenPointer(platform::MousePointer::Default);
    return code;
}

} // namespace installer::StartUp
