/*
 * Brings the form designer from a bare process to its main window. StartProgram assembles the
 * service sets and hands them to the runtime; Main needs the context that results, registers the
 * FormProgram in it, builds and shows the window, and then either deals with the file on the
 * command line or runs the start dialog. Steps wrapped in Try are kept apart from the rest of the
 * start.
 */
#include "form/StartUp.h"

#include "form/FormProgram.h"
#include "form/Global.h"
#include "form/MxForm.h"
#include "form/frmBuilder.h"
#include "form/frmMain.h"
#include "form/dialogs/FormObjectDialogs.h"

#include "common/PreferencesDialog.h"
#include "common/Utility.h"
#include "common/classAppEnvirom.h"
#include "common/classMxApplication.h"
#include "dbforms/DbForms.h"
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
#include "platform/ui/WindowManager.h"
#include "runtime/RuntimeServices.h"
#include "designer/Start.h"
#include "show/dialogs/InstallShowDialogs.h"

#include <QDir>
#include <QFileInfo>

namespace form::StartUp {

namespace {

using designer::Start::Try;

// Only the first two characters count: "C:\a.frt" and "C:" pass, while "1:" and a single letter do
// not.
bool IsDrivePath(const QString& path)
{
    return path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter();
}

} // namespace

common::AppContext::Variant ProgramVariant()
{
    using Variant = common::AppContext::Variant;
    Variant variant = designer::Start::Variant(QStringLiteral("form"), QStringLiteral("Form"));
    variant.fileDialogFolderRule = Variant::FileFolderRule::AnyFile;
    variant.fileDialogPreviews = Variant::PreviewPictures | Variant::PreviewIcons | Variant::PreviewForms;
    return variant;
}

common::AppContext& StartProgram()
{
    common::ProgramServices program;
    program.controlMoveGrid = std::make_shared<editor::classControlMove>();
    // The services are filled in layers: the slide editor's set first, then the designer's button
    // dialogs, then the form objects. They are moved into the runtime below, so whatever is to be
    // added to them has to come before that call.
    model::ModelServices services = designer::Start::SlideEditorServices(show::dialogs::SlideDialogs());
    // The designer's own variant of the button dialogs.
    editor::InstallDialogs(services, kDesignerButtonDialogs);
    dbforms::Options forms;
    forms.createsDatabases = true;
    forms.dialogs = ObjectDialogs();
    dbforms::Install(services, forms);
    runtime::RuntimeServices runtime;
    dbforms::InstallRuntime(runtime);
    common::AppContext& context =
        runtime::StartProgram(ProgramVariant(), std::move(program), std::move(services), std::move(runtime));
    // The preferences dialog is set on the context itself, so it has to wait until StartProgram
    // has made one.
    context.Set<common::PreferencesDialog>(show::dialogs::PreferencesDialog());
    // The position and size dialog and the border dialog.
    editor::InstallShellDialogs();
    return context;
}

QString ReadCommandLine(const QString& line)
{
    // An empty line must stay empty: resolved against the current folder it would become that
    // folder's path, and Main would take it for a file. A drive path is already in suite form, and
    // a host without drives would read it as relative. Anything else is resolved, so "a.frt" in
    // /work becomes /work/a.frt before the conversion.
    if (line.isEmpty() || IsDrivePath(line))
        return line;
    return platform::SuitePath(QFileInfo(QDir::current(), line).absoluteFilePath());
}

// The arguments "My" and "form.frt" become "My form.frt", so a name with single spaces needs no
// quotes.
QString JoinArguments(const QStringList& arguments)
{
    return arguments.join(QLatin1Char(' '));
}

void Main(const QString& commandLine, StartOptions options)
{
    const auto panel = designer::Start::BeginMain(options.panel, QStringLiteral("Crea una nuova tabella"),
                                                  QStringLiteral("Crea una nuova lista"));
    // The program object is registered before the main window is built, so that it can be reached
    // through the application while the window is set up.
    auto program = std::make_shared<FormProgram>(panel, std::move(options.end));
    common::App().Set<FormProgram>(program);

    const QString release = QStringLiteral("2.0");
    const auto settings = designer::Start::SetIdentity(QStringLiteral("Brevano Form"), release);
    designer::Start::ShowSplash(*panel, release);
    program->setHelpFile(settings->InstallPath() + QStringLiteral("\\Help\\Form.hlp"));
    platform::SetHelpFile(program->HelpFile());

    auto* main = new frmMain;
    // The position is restored before the window is shown, so it does not appear in one place and
    // jump to another.
    settings->RestoreMainWinPosition(main);
    designer::Start::SetTenPixelGrid(program->ControlMove());
    main->Builder()->mxfForm->setCountry(0);
    main->show();
    // A message about the command line stands over the window as it shows.
    platform::WaitUntilShown(*main);
    platform::DoEvents();
    Try([&] { panel->HideSplash(); });

    const QString file = ReadCommandLine(commandLine);
    // A file named on the command line rules out the start dialog, even when it does not exist or
    // has another extension; the program then stands with an empty window.
    if (!file.isEmpty()) {
        if (!platform::IsFile(file)) {
            // Named as the system writes it, whatever the command line held.
            platform::MsgBox(common::Utility::NotOpenedMessage(file, QStringLiteral("Il file ") + platform::ShownPath(file)
                                                                         + QStringLiteral(" non esiste")),
                             platform::MsgIcon::Exclamation);
        } else {
            const QString extension = common::Utility::GetExtension(file);
            if (extension == QLatin1String("frt") || extension == QLatin1String("frl"))
                Try([&] { Global::OpenFormDocument(file); });
        }
    } else {
        designer::Start::StartActions actions;
        // The kinds follow the order of the two captions given to BeginMain: 0 makes a table form,
        // 1 a list form.
        actions.newDocument = [] { Global::NewFormDocument(0); };
        actions.newSecondKind = [] { Global::NewFormDocument(1); };
        actions.openOther = [] { Global::OpenFormDocument(QString()); };
        actions.open = [](const QString& path) { Global::OpenFormDocument(path); };
        designer::Start::RunStartDialog(*panel, actions);
    }
    platform::SetScreenPointer(platform::MousePointer::Default);
}

} // namespace form::StartUp
