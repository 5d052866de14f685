/*
 * Brings the editor from its command line to a main window, with a text in it or without. Main
 * first registers the program's state and identity in the application context, then shows the
 * splash, creates the main window, and last opens the command line's file or follows the start
 * dialog's choice. That order matters, since Program() finds the state only after it is
 * registered. The calls wrapped in Try may fail without stopping the start; the other calls let
 * their exceptions out.
 */
#include "text/StartUp.h"

#include "common/Utility.h"
#include "common/classAppEnvirom.h"
#include "common/classMxApplication.h"
#include "platform/core/HostPaths.h"
#include "platform/richtext/ATXLibrary.h"
#include "platform/startup/QtStartupPanel.h"
#include "platform/startup/StartupPanel.h"
#include "platform/ui/Events.h"
#include "platform/ui/HelpKey.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"
#include "text/Global.h"
#include "text/TextUtility.h"
#include "text/frmMain.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

namespace text::StartUp {

namespace {

const QString kSwitch = QStringLiteral("/OrvantoCall");

// Runs one step of the start; a step that fails leaves the next to run.
template <typename Step>
void Try(Step&& step)
{
    // A variable the step was to assign keeps its earlier value when the step throws, so callers
    // give it a usable value first.
    try {
        step();
    } catch (...) {
    }
}

// Used only for the panel that Main makes itself; a panel given in the options brings its own
// texts.
platform::startup::StartDialogTexts DialogTexts()
{
    platform::startup::StartDialogTexts texts;
    texts.newDocument = QStringLiteral("Crea un nuovo testo");
    texts.openOther = QStringLiteral("Apri un altro testo");
    texts.openRecent = QStringLiteral("Apri un testo recente:");
    return texts;
}

} // namespace

common::AppContext::Variant ProgramVariant()
{
    using Variant = common::AppContext::Variant;
    // Main reads the section and file names back from the context, for the start-up panel and the
    // splash caption.
    Variant variant;
    variant.programName = QStringLiteral("text");
    variant.iniSection = QStringLiteral("Text");
    variant.iniFile = QStringLiteral("Brevano.ini");
    variant.preferenceKeys = {QStringLiteral("DoBackup")};
    variant.installPathWarning = 1;
    variant.fileDialogFolderRule = Variant::FileFolderRule::SameTopFolder;
    variant.fileDialogPreviews = Variant::PreviewTexts | Variant::PreviewPictures | Variant::PreviewIcons;
    return variant;
}

CommandLine ReadCommandLine(const QString& line)
{
    CommandLine command;
    if (line.startsWith(kSwitch)) {
        command.orvantoCall = true;
        // Skips the switch and the one blank after it: in "/OrvantoCall C:\a.atx" the switch has
        // 12 characters and the file starts at 13. The switch alone leaves the file empty, which
        // leads to the start dialog.
        command.file = line.mid(kSwitch.size() + 1);
    } else {
        command.file = line;
    }
    // A suite path names a drive; anything else is the host's.
    if (!command.file.isEmpty() && !TextUtility::IsDrivePath(command.file))
        command.file = platform::SuitePath(QFileInfo(QDir::current(), command.file).absoluteFilePath());
    // A relative host name has by now been resolved against the current folder, so a later change
    // of folder does not affect it.
    return command;
}

// Puts back together a path that was split at its blanks: "C:\My" and "text.atx" become "C:\My
// text.atx".
QString JoinArguments(const QStringList& arguments)
{
    return arguments.join(QLatin1Char(' '));
}

void Main(const QString& commandLine, StartOptions options)
{
    using platform::startup::StartupPanel;
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    const CommandLine command = ReadCommandLine(commandLine);

    // The program's objects: its state, its identity, its settings.
    std::shared_ptr<StartupPanel> panel = options.panel;
    if (!panel)
        panel = std::make_shared<platform::startup::QtStartupPanel>(DialogTexts());
    auto program = std::make_shared<TextProgram>(panel, options.links, std::move(options.end));
    // From here on Program() finds the state; before this line it reports a failed start-up.
    common::App().Set<TextProgram>(program);
    auto application = std::make_shared<common::classMxApplication>();
    application->setCompany(QStringLiteral("Brevano"));
    application->setTitle(QStringLiteral("Brevano Text"));
    application->setReleaseNum(QStringLiteral("2.0"));
    common::App().Set<common::classMxApplication>(application);
    const auto settings = common::classAppEnvirom::CreateForProgram();

    // The section name also serves as the program's short name on the splash: "Text 2.0".
    const QString section = common::App().variant().iniSection;
    Try([&] { panel->SplashCaption(section + QLatin1Char(' ') + application->ReleaseNum()); });
    Try([&] { panel->SetIniFile(common::App().variant().iniFile); });
    Try([&] { panel->SetIniSection(section); });
    program->setHelpFile(settings->InstallPath() + QStringLiteral("\\Help\\Text.hlp"));
    platform::SetHelpFile(program->HelpFile());
    Try([&] { panel->ShowSplash(); });
    // Lets the splash be drawn before the main window is built.
    platform::DoEvents();

    auto* main = new frmMain;
    // The picture extension of the text: "Imma&gine" only when it answers 0.
    int registered = 0;
    // Only the last answer counts: the second call replaces the first one's, and if it throws the
    // first one's stays. When both throw, the 0 set above leaves the entry enabled.
    Try([&] { registered = platform::richtext::ATX_ATXOLELOADED(); });
    Try([&] { registered = platform::richtext::ATX_REGNEWEXTERN(1, QStringLiteral("atx32pic.dll")); });
    main->mfppic->setEnabled(registered == 0);

    // Done before show, so that the window appears in its place instead of jumping there.
    settings->RestoreMainWinPosition(main);
    main->show();
    // Called by the authoring program, the editor comes to the front over it:
    // the user asked for it there.
    if (command.orvantoCall) {
        main->raise();
        main->activateWindow();
    }
    platform::DoEvents();
    Try([&] { panel->HideSplash(); });

    // A file named on the command line rules out the start dialog, even when the file is missing:
    // after the message the main window stays without a text.
    if (!command.file.isEmpty()) {
        if (common::Utility::FileExists(command.file))
            Try([&] { Global::OpenText(command.file); });
        else
            platform::MsgBox(common::Utility::NotOpenedMessage(command.file, command.file + QChar(10) + QChar(10)
                                                                                  + QStringLiteral("Impossibile trovare "
                                                                                                   "il file.")),
                             platform::MsgIcon::Critical);
    } else {
        Try([&] { panel->ShowStartDialog(); });
        // Stays empty when the panel fails, and then nothing is opened.
        QString choice;
        Try([&] { choice = panel->StartChoice(); });
        // An answer that is none of the three fixed choices is taken as the path of a recent text.
        if (choice == QLatin1String(platform::startup::StartChoices::NewDocument))
            Try([] { Global::NewText(QString()); });
        else if (choice == QLatin1String(platform::startup::StartChoices::OpenOther))
            Try([] { Global::OpenText(QString()); });
        else if (!choice.isEmpty() && choice != QLatin1String(platform::startup::StartChoices::Nothing))
            Try([&] { Global::OpenText(panel->StartChoice()); });
    }
    // The window is asked for again instead of using `main`, which may have been closed and
    // deleted while events ran during the dialog or the loading.
    if (command.orvantoCall && Program().MainWindow())
        Program().MainWindow()->mfOrvanto->setVisible(true);
    platform::SetScreenPointer(platform::MousePointer::Default);
}

} // namespace text::StartUp
