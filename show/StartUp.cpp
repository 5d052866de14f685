/*
 * Brings the slide-show editor from process start to its main window. The caller first runs
 * StartProgram, which collects the services and creates the application context, and then Main,
 * which registers the ShowProgram there, reads the command line, applies the settings, shows the
 * window and opens the named document or the start dialog. ProgramVariant, StartProgram and
 * SetIdentity also serve the stand-alone player, which has a Main of its own.
 */
#include "show/StartUp.h"

#include "designer/Start.h"
#include "show/Global.h"
#include "show/Presentations.h"
#include "show/ShowPresentationDialogs.h"
#include "show/ShowPresentations.h"
#include "show/SlideFiles.h"
#include "show/dialogs/InstallShowDialogs.h"
#include "show/frmBuilder.h"
#include "show/frmMain.h"

#include "common/PreferencesDialog.h"
#include "common/Utility.h"
#include "common/classAppEnvirom.h"
#include "common/classMxApplication.h"
#include "editor/dialogs/InstallDialogs.h"
#include "editor/shell/classControlMove.h"
#include "model/ModelServices.h"
#include "platform/core/UserPaths.h"
#include "platform/core/HostPaths.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/startup/StartupPanel.h"
#include "platform/ui/Events.h"
#include "platform/ui/HelpKey.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"
#include "runtime/MxSlide.h"
#include "runtime/RuntimeServices.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace show::StartUp {

namespace {

const QString kSwitch = QStringLiteral("/OrvantoCall");

using designer::Start::Try;

bool CanRead(const QString& path)
{
    // Opening the file, rather than asking whether it exists, also catches one that exists but may
    // not be read. The file closes again when the function returns.
    QFile file(platform::HostPath(path));
    return file.open(QIODevice::ReadOnly);
}

} // namespace

common::AppContext::Variant ProgramVariant()
{
    using Variant = common::AppContext::Variant;
    Variant variant = designer::Start::Variant(QStringLiteral("show"), QStringLiteral("Show"));
    variant.fileDialogFolderRule = Variant::FileFolderRule::InDocumentFolder;
    variant.fileDialogPreviews = Variant::PreviewPictures | Variant::PreviewIcons | Variant::PreviewSlides
        | Variant::PreviewSounds;
    variant.stage.windowObjects = false;
    return variant;
}

common::AppContext& StartProgram(SlideAccess access, const common::AppContext::Variant& variant)
{
    common::ProgramServices program;
    program.controlMoveGrid = std::make_shared<editor::classControlMove>();
    model::ModelServices services = designer::Start::SlideEditorServices(show::dialogs::SlideDialogs());
    services.presentationDialogs = std::make_shared<ShowPresentationDialogs>();
    services.movement.placement = model::MovementVariant::Placement::StartAtFullSize;
    // The player gets no reader from here, so the refusal in ReadOlderSlide binds the editor
    // alone.
    if (access == SlideAccess::Editor)
        services.olderSlides = ReadOlderSlide;
    // Both service sets are moved into the context, so whatever belongs in them must be set above
    // this line.
    common::AppContext& context = runtime::StartProgram(variant, std::move(program), std::move(services));
    context.Set<common::PreferencesDialog>(dialogs::PreferencesDialog());
    // The position and size dialog of the editor shell's objects.
    editor::InstallShellDialogs();
    return context;
}

CommandLine ReadCommandLine(const QString& line)
{
    CommandLine command;
    // The switch has 12 characters. In "/OrvantoCall C:\a.ply" the name is taken from position 13,
    // past the blank; the switch alone leaves the name empty, which makes Main show the start
    // dialog.
    if (line.left(kSwitch.size()) == kSwitch) {
        command.orvantoCall = true;
        if (line.size() > kSwitch.size())
            command.file = line.mid(kSwitch.size() + 1);
    } else {
        command.file = line;
    }
    // A suite path names its drive; anything else is the host's.
    if (!command.file.isEmpty() && !Global::IsDrivePath(command.file))
        command.file = platform::SuitePath(QFileInfo(QDir::current(), command.file).absoluteFilePath());
    return command;
}

QString JoinArguments(const QStringList& arguments)
{
    // Puts back together a path that was split at its blanks: the arguments My and show.shw give
    // "My show.shw", which ReadCommandLine takes as one file.
    return arguments.join(QLatin1Char(' '));
}

std::shared_ptr<common::classAppEnvirom> SetIdentity()
{
    return designer::Start::SetIdentity(QStringLiteral("Brevano Show"), QStringLiteral("3.0"));
}

void InitEditGrid()
{
    // Main calls this after registering the ShowProgram, which Program() stands for. The slide
    // surface is reached through the main window and is skipped when there is none.
    editor::classControlMove& mover = Program().ControlMove();
    designer::Start::SetTenPixelGrid(mover);
    mover.setGridOn(false);
    if (frmMain* main = Program().MainWindow())
        main->Builder()->mxsSlide->setCountry(0);
}

void Main(const QString& commandLine, StartOptions options)
{
    const auto panel = designer::Start::BeginMain(options.panel, QStringLiteral("Crea una nuova diapositiva"),
                                                  QStringLiteral("Crea una nuova presentazione"));
    std::shared_ptr<Presentations> presentations = options.presentations;
    if (!presentations)
        presentations = std::make_shared<ShowPresentations>();
    auto program = std::make_shared<ShowProgram>(panel, options.links, std::move(options.end),
                                                 std::move(presentations));
    common::App().Set<ShowProgram>(program);
    const CommandLine command = ReadCommandLine(commandLine);

    const auto settings = SetIdentity();
    const auto application = common::App().Get<common::classMxApplication>();

    program->setHelpFile(settings->InstallPath() + QStringLiteral("\\Help\\Show.hlp"));
    platform::SetHelpFile(program->HelpFile());
    designer::Start::ShowSplash(*panel, application->ReleaseNum());

    auto* main = new frmMain;
    main->StartServer();
    // The position is restored before show(), so the window appears in its place instead of
    // jumping there.
    settings->RestoreMainWinPosition(main);
    InitEditGrid();
    main->show();
    // Called by the authoring program, the editor comes to the front over it:
    // the user asked for it there.
    if (command.orvantoCall) {
        main->raise();
        main->activateWindow();
    }
    platform::DoEvents();
    Try([&] { panel->HideSplash(); });

    if (command.file.isEmpty()) {
        designer::Start::StartActions actions;
        actions.newDocument = [] { Global::NewSlide(); };
        actions.newSecondKind = [] { Global::NewPresentation(); };
        actions.openOther = [] { Global::OpenShowDocument(QString()); };
        actions.open = [](const QString& file) { Global::OpenShowDocument(file); };
        designer::Start::RunStartDialog(*panel, actions);
    } else {
        const QString extension = common::Utility::GetExtension(command.file).toLower();
        // Put together before the tests because both document kinds use it.
        const QString missing = common::Utility::NotOpenedMessage(
            command.file,
            QStringLiteral("Non è possibile trovare il file ") + platform::ShownPath(command.file) + QLatin1Char('.'));
        if (extension == QLatin1String("ply")) {
            if (!CanRead(command.file))
                platform::MsgBox(missing, platform::MsgIcon::Exclamation);
            else
                Try([&] { Global::OpenShowDocument(command.file); });
        } else if (extension == QLatin1String("shw")) {
            // An unreadable presentation ends the program, while an unreadable slide leaves the
            // editor open. The pointer is reset inside this branch because its return skips the
            // reset at the end.
            if (!CanRead(command.file)) {
                platform::MsgBox(missing, platform::MsgIcon::Exclamation);
                platform::SetScreenPointer(platform::MousePointer::Default);
                Global::EndProgram();
                return;
            }
            Try([&] { Global::OpenShowDocument(command.file); });
        } else {
            platform::MsgBox(QStringLiteral("Il file ") + platform::ShownPath(command.file)
                                 + QStringLiteral(" non è riconosciuto come una diapositiva o presentazione"),
                             platform::MsgIcon::Exclamation);
        }
    }
    // The window is asked for again and tested: it may have been closed while a document was
    // opened or the start dialog ran.
    if (command.orvantoCall && Program().MainWindow())
        Program().MainWindow()->mnuFileOrvanto->setVisible(true);
    platform::SetScreenPointer(platform::MousePointer::Default);
}

} // namespace show::StartUp
