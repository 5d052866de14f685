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
#include "platform/core/HostPaths.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/startup/QtStartupPanel.h"
#include "platform/startup/StartupPanel.h"
#include "platform/ui/Events.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"
#include "runtime/RuntimeServices.h"
#include "show/dialogs/InstallShowDialogs.h"

#include <QDir>
#include <QFileInfo>

namespace form::StartUp {

namespace {

// Runs one step of the start; a step that fails leaves the next to run.
template<typename Step>
void Try(Step&& step)
{
    try {
        step();
    } catch (...) {
    }
}

platform::startup::StartDialogTexts DialogTexts()
{
    platform::startup::StartDialogTexts texts;
    texts.newDocument = QStringLiteral("Crea una nuova tabella");
    texts.newSecondKind = QStringLiteral("Crea una nuova lista");
    texts.openOther = QStringLiteral("Apri un altro documento");
    texts.openRecent = QStringLiteral("Apri un documento recente:");
    return texts;
}

bool IsDrivePath(const QString& path)
{
    return path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter();
}

} // namespace

common::AppContext::Variant ProgramVariant()
{
    using Variant = common::AppContext::Variant;
    Variant variant;
    variant.programName = QStringLiteral("form");
    variant.iniSection = QStringLiteral("Form");
    variant.iniFile = QStringLiteral("Brevano.ini");
    variant.preferenceKeys = {QStringLiteral("GraphEditor"), QStringLiteral("GridProp"), QStringLiteral("DoBackup")};
    variant.installPathWarning = 1;
    variant.preferenceGettersChecked = false;
    variant.fileDialogFolderRule = Variant::FileFolderRule::AnyFile;
    variant.fileDialogPreviews = Variant::PreviewPictures | Variant::PreviewIcons | Variant::PreviewForms;
    return variant;
}

common::AppContext& StartProgram()
{
    common::ProgramServices program;
    program.controlMoveGrid = std::make_shared<editor::classControlMove>();
    model::ModelServices services;
    editor::InstallDialogs(services, kDesignerButtonDialogs);
    services.slideDialogs = show::dialogs::SlideDialogs();
    if (!services.buttonDialogs.Stated())
        services.buttonDialogs = model::NoService;
    if (!services.documentDialogs.Stated())
        services.documentDialogs = model::NoService;
    if (!services.slideDialogs.Stated())
        services.slideDialogs = model::NoService;
    if (!services.buttonLibraryDialog.Stated())
        services.buttonLibraryDialog = model::NoService;
    if (!services.dialogs.Stated())
        services.dialogs = model::NoService;
    dbforms::Options forms;
    forms.createsDatabases = true;
    forms.dialogs = ObjectDialogs();
    dbforms::Install(services, forms);
    runtime::RuntimeServices runtime;
    dbforms::InstallRuntime(runtime);
    common::AppContext& context =
        runtime::StartProgram(ProgramVariant(), std::move(program), std::move(services), std::move(runtime));
    context.Set<common::PreferencesDialog>(show::dialogs::PreferencesDialog());
    // The position and size dialog and the border dialog.
    editor::InstallShellDialogs();
    return context;
}

QString ReadCommandLine(const QString& line)
{
    if (line.isEmpty() || IsDrivePath(line))
        return line;
    return platform::SuitePath(QFileInfo(QDir::current(), line).absoluteFilePath());
}

QString JoinArguments(const QStringList& arguments)
{
    return arguments.join(QLatin1Char(' '));
}

void Main(const QString& commandLine, StartOptions options)
{
    using platform::startup::StartupPanel;
    platform::SetScreenPointer(platform::MousePointer::Hourglass);

    std::shared_ptr<StartupPanel> panel = options.panel;
    if (!panel)
        panel = std::make_shared<platform::startup::QtStartupPanel>(DialogTexts());
    auto program = std::make_shared<FormProgram>(panel, std::move(options.end));
    common::App().Set<FormProgram>(program);

    auto application = std::make_shared<common::classMxApplication>();
    application->setCompany(QStringLiteral("Brevano"));
    application->setTitle(QStringLiteral("Brevano Form"));
    application->setReleaseNum(QStringLiteral("2.0"));
    common::App().Set<common::classMxApplication>(application);
    const auto settings = common::classAppEnvirom::CreateForProgram();

    const QString section = common::App().variant().iniSection;
    Try([&] { panel->SplashCaption(section + QLatin1Char(' ') + application->ReleaseNum()); });
    Try([&] { panel->SetIniFile(common::App().variant().iniFile); });
    Try([&] { panel->SetIniSection(section); });
    Try([&] { panel->ShowSplash(); });
    platform::DoEvents();
    program->setHelpFile(settings->InstallPath() + QStringLiteral("\\Help\\Form.hlp"));

    auto* main = new frmMain;
    settings->RestoreMainWinPosition(main);
    // The grid is 10 pixels each way, whatever the preferences hold.
    editor::classControlMove& mover = program->ControlMove();
    mover.setGridX(qint16(10 * platform::ScreenMetrics::TwipsPerPixelX()));
    mover.setGridY(qint16(10 * platform::ScreenMetrics::TwipsPerPixelY()));
    main->Builder()->mxfForm->setCountry(0);
    main->show();
    platform::DoEvents();
    Try([&] { panel->HideSplash(); });

    const QString file = ReadCommandLine(commandLine);
    if (!file.isEmpty()) {
        if (!platform::IsFile(file)) {
            platform::MsgBox(QStringLiteral("Il file ") + commandLine + QStringLiteral(" non esiste"),
                             platform::MsgIcon::Exclamation);
        } else {
            const QString extension = common::Utility::GetExtension(file);
            if (extension == QLatin1String("frt") || extension == QLatin1String("frl"))
                Try([&] { Global::OpenFormDocument(file); });
        }
    } else {
        Try([&] { panel->ShowStartDialog(); });
        QString choice;
        Try([&] { choice = panel->StartChoice(); });
        using namespace platform::startup::StartChoices;
        if (choice == QLatin1String(NewDocument))
            Try([] { Global::NewFormDocument(0); });
        else if (choice == QLatin1String(NewSecondKind))
            Try([] { Global::NewFormDocument(1); });
        else if (choice == QLatin1String(OpenOther))
            Try([] { Global::OpenFormDocument(QString()); });
        else if (!choice.isEmpty() && choice != QLatin1String(Nothing))
            Try([&] { Global::OpenFormDocument(panel->StartChoice()); });
    }
    platform::SetScreenPointer(platform::MousePointer::Default);
}

} // namespace form::StartUp
