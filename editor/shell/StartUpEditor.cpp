#include "editor/shell/StartUpEditor.h"

#include "editor/shell/PendingError.h"

#include "editor/shell/AuthoringShell.h"
#include "editor/shell/Global.h"
#include "editor/shell/MainMenus.h"
#include "editor/shell/StartUp.h"
#include "editor/shell/classButtonSupply.h"
#include "editor/shell/frmMain.h"

#include "runtime/frmBuilder.h"

#include "common/Utility.h"
#include "common/classAppEnvirom.h"
#include "common/classMxApplication.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/PictureMemory.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/StartTrace.h"
#include "platform/startup/QtStartupPanel.h"
#include "platform/startup/StartupPanel.h"
#include "platform/ui/Events.h"
#include "platform/ui/HelpKey.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScreenPointer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

namespace editor::StartUp {

namespace {

int g_hourglassAfterMs = kHourglassAfterMs;

// The start's hourglass. The pointer theme's animated hourglass is read
// frame by frame from its file when it is first set, which costs the start
// more than its splash; and it shows only over a window of the program. So,
// as in the player's start, it is set once the start has kept the user
// waiting: at the start's progress steps and at its turns of the event loop
// (the splash's, the main window's, a long read's loading bar) once the
// time has passed, never over a dialog the start shows (a dialog shows the
// arrow and leaves the hourglass as it goes). A quicker start opens its
// document without making it. The caller puts the normal pointer back.
class StartHourglass
{
public:
    StartHourglass()
    {
        m_clock.start();
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { WhenSlow(); });
        m_timer.start(g_hourglassAfterMs);
    }

    void WhenSlow()
    {
        if (m_set || platform::ModalDepth() > 0 || m_clock.elapsed() < g_hourglassAfterMs)
            return;
        m_set = true;
        m_timer.stop();
        platform::SetScreenPointer(platform::MousePointer::Hourglass);
    }

    // Before a dialog that waits for the user: the wait is no longer the start's.
    void Stop() { m_timer.stop(); }

private:
    QElapsedTimer m_clock;
    QTimer m_timer;
    bool m_set = false;
};

// The stage form lives in the main window's client area.
void PlaceStage(frmMain& main, runtime::frmBuilder& stage)
{
    if (QWidget* client = main.findChild<QWidget*>(QStringLiteral("mdiClient")); client && stage.parentWidget() != client)
        stage.setParent(client);
    stage.hide();
}

} // namespace

common::AppContext::Variant AuthoringVariant()
{
    common::AppContext::Variant variant;
    variant.programName = QStringLiteral("Orvanto");
    variant.iniSection = QStringLiteral("Orvanto");
    variant.version = 0;
    variant.deleteErrorLogAtStart = true;
    // A document shows only the files of its folder and the folders below
    // it (runtime/DocumentFiles.h): a file from elsewhere is copied in.
    variant.fileDialogFolderRule = common::AppContext::Variant::FileFolderRule::InDocumentFolder;
    return variant;
}

QString JoinArguments(const QStringList& arguments)
{
    return arguments.join(QLatin1Char(' '));
}

QString ReadCommandLine(const QString& line)
{
    if (line.isEmpty())
        return line;
    if (line.size() >= 3 && line.at(0).isLetter() && line.at(1) == QLatin1Char(':') && line.at(2) == QLatin1Char('\\'))
        return line;
    if (line.startsWith(QLatin1Char('/')))
        return platform::SuitePath(QDir::cleanPath(line));
    return common::Utility::NormalizePath(
        platform::AbsoluteSuitePath(QString(line).replace(QLatin1Char('/'), QLatin1Char('\\'))));
}

void ShowProgress(qint16)
{
}

void SetHourglassAfterForTests(int milliseconds)
{
    g_hourglassAfterMs = milliseconds < 0 ? kHourglassAfterMs : milliseconds;
}

void Main(const QString& commandLine, StartOptions options)
{
    using platform::startup::StartChoices::NewDocument;
    using platform::startup::StartChoices::Nothing;
    using platform::startup::StartChoices::OpenOther;

    StartHourglass hourglass;
    // As the player's start: the splash's picture, the stage's composition
    // and the looks of the first node are drawn at once, each a fresh block
    // that would cost a page fault for every 4 KB first drawn into.
    const QSize screen = platform::ScreenMetrics::SizeInPixels();
    platform::ReservePictureMemory(4 * qint64(screen.width()) * screen.height() * 4);
    // Each run starts a fresh error log.
    common::Utility::DeleteFile(common::Utility::ErrorLogPath());
    PendingError pending;
    SetGlobalObject(AuthoringVariant(), std::move(options.runtime));
    pending.Checkpoint(QStringLiteral("SetGlobalObject: "));
    platform::StartMark("program's services and singletons");
    ShowProgress(10);
    hourglass.WhenSlow();

    common::AppContext& app = common::App();
    auto identity = app.Get<common::classMxApplication>();
    identity->setCompany(QStringLiteral("Brevano"));
    identity->setTitle(QStringLiteral("Brevano Orvanto"));
    identity->setReleaseNum(QStringLiteral("5.0"));
    auto settings = app.Get<common::classAppEnvirom>();
    pending.Run([&] {
        const QString file = QStringLiteral("brevano.ini");
        const QString section = QStringLiteral("Orvanto");
        // The services read every preference from this file and section a
        // moment ago (the program's variant names them): as the player's
        // start, the file is read again only where they named another.
        // What they left to tell is told now, under the program's title.
        if (settings->IniFile() == file && settings->IniSection() == section) {
            settings->TellMissingInstallPath();
            return;
        }
        settings->setIniFile(file);
        settings->setIniSection(section);
    });

    AuthoringShell& shell = Authoring();
    shell.startupPanel = options.panel ? options.panel : std::make_shared<platform::startup::QtStartupPanel>();
    platform::startup::StartupPanel& panel = *shell.startupPanel;
    pending.Run([&] { panel.SplashCaption(identity->ReleaseNum() + QLatin1Char(' ') + settings->IniSection()); });
    pending.Run([&] { panel.SetIniFile(settings->IniFile()); });
    pending.Run([&] { panel.SetIniSection(settings->IniSection()); });
    shell.helpFile = settings->InstallPath() + QStringLiteral("\\Help\\Orvantoh.hlp");
    platform::SetHelpFile(shell.helpFile);
    pending.Run([&] { panel.ShowSplash(); });
    platform::DoEvents();
    platform::StartMark("settings and splash");

    // The splash is a picture made when the program was built and reads no
    // font: the font configuration begun in main is awaited by the main
    // window, just before its first text. The stage form measures no text
    // either (the player shows its first node without reading a font), nor
    // does reading the favourite buttons: both are done first, while the
    // configuration is still being read, and the stage is placed in the
    // main window once that stands; their errors are told at the stage's
    // checkpoint, as before.
    PendingError early;
    early.Run([] { runtime::Builder(); });
    early.Run([&] {
        if (const auto favourites = app.Get<classButtonSupply>())
            favourites->LoadFromFile(classButtonSupply::FavouritesFile());
    });
    platform::StartMark("stage form made, favourites read");
    frmMain* main = nullptr;
    pending.Run([&] {
        main = &MainForm();
        shell.menus = std::make_unique<MainMenus>(*main);
    });
    pending.Checkpoint(QStringLiteral("Load frmMain: "));
    platform::StartMark("main form");
    ShowProgress(30);
    hourglass.WhenSlow();
    if (main)
        pending.Run([&] { settings->RestoreMainWinPosition(main); });

    pending.Run([&] {
        runtime::frmBuilder& stage = runtime::Builder();
        if (main)
            PlaceStage(*main, stage);
    });
    early.Checkpoint(QStringLiteral("Load frmBuider: "));
    pending.Checkpoint(QStringLiteral("Load frmBuider: "));
    platform::StartMark("stage form");
    ShowProgress(50);
    hourglass.WhenSlow();
    pending.Run([] { InitEnvironment(); });
    platform::StartMark("environment");
    ShowProgress(60);

    const QPointer<frmMain> mainAlive(main);
    hourglass.WhenSlow();
    if (main) {
        main->show();
        platform::DoEvents();
    }
    pending.Run([&] { panel.HideSplash(); });
    platform::StartMark("main window shown");

    pending.Run([&] {
        if (!commandLine.isEmpty()) {
            Global::OpenDocument(ReadCommandLine(commandLine), 1, true);
            return;
        }
        hourglass.Stop();
        panel.ShowStartDialog();
        const QString choice = panel.StartChoice();
        if (choice == QLatin1String(Nothing))
            return;
        if (choice == QLatin1String(NewDocument)) {
            Global::NewDocument();
        } else if (choice == QLatin1String(OpenOther)) {
            QString none;
            Global::OpenDocument(none, 1, true);
        } else {
            Global::OpenDocument(panel.StartChoice(), 1, true);
        }
    });
    pending.Checkpoint(QStringLiteral("StartUp: "));
    platform::StartMark("document opened");
    platform::SetScreenPointer(platform::MousePointer::Default);
}

} // namespace editor::StartUp
