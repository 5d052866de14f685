/*
 * Supplies the shared start-up steps of the two designers as free functions that a program calls
 * in sequence. RunProgram creates the Qt application and calls the program's start function, from
 * which the other steps can run. BeginMain yields the start-up panel that ShowSplash and
 * RunStartDialog then drive. ShowSplash takes the section and ini file from the current
 * common::App() variant, so that variant has to be in place first.
 */
#include "designer/Start.h"

#include "common/classAppEnvirom.h"
#include "common/classMxApplication.h"
#include "editor/dialogs/InstallDialogs.h"
#include "editor/shell/classControlMove.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/startup/QtStartupPanel.h"
#include "platform/ui/Events.h"
#include "platform/ui/QtTranslations.h"
#include "platform/ui/ScreenPointer.h"
#include "platform/ui/SuiteStyle.h"

#include <QApplication>
#include <QWidget>

namespace designer::Start {

platform::startup::StartDialogTexts DialogTexts(const QString& newDocument, const QString& newSecondKind)
{
    platform::startup::StartDialogTexts texts;
    texts.newDocument = newDocument;
    texts.newSecondKind = newSecondKind;
    texts.openOther = QStringLiteral("Apri un altro documento");
    texts.openRecent = QStringLiteral("Apri un documento recente:");
    return texts;
}

// A panel passed in is returned as it is, and the two texts are then unused; only a null pointer
// leads to a new QtStartupPanel.
std::shared_ptr<platform::startup::StartupPanel> BeginMain(std::shared_ptr<platform::startup::StartupPanel> given,
                                                           const QString& newDocument,
                                                           const QString& newSecondKind)
{
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    if (given)
        return given;
    return std::make_shared<platform::startup::QtStartupPanel>(DialogTexts(newDocument, newSecondKind));
}

common::AppContext::Variant Variant(const QString& programName, const QString& iniSection)
{
    common::AppContext::Variant variant;
    variant.programName = programName;
    variant.iniSection = iniSection;
    variant.iniFile = QStringLiteral("Brevano.ini");
    variant.preferenceKeys = {QStringLiteral("GraphEditor"), QStringLiteral("GridProp"), QStringLiteral("DoBackup")};
    variant.installPathWarning = 1;
    variant.preferenceGettersChecked = false;
    return variant;
}

model::ModelServices SlideEditorServices(std::shared_ptr<model::SlideDialogOpener> slideDialogs)
{
    model::ModelServices services;
    // The shared dialogs go in first, so the slide dialogs given here replace whatever that call
    // put in their place. The tests for unstated families come last, because an earlier one could
    // mark as absent a family that is still to be filled.
    editor::InstallDialogs(services);
    services.slideDialogs = std::move(slideDialogs);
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
    return services;
}

std::shared_ptr<common::classAppEnvirom> SetIdentity(const QString& title, const QString& release)
{
    auto application = std::make_shared<common::classMxApplication>();
    application->setCompany(QStringLiteral("Brevano"));
    application->setTitle(title);
    application->setReleaseNum(release);
    // The identity is complete and registered with the application context before the settings
    // object is created on the next line.
    common::App().Set<common::classMxApplication>(application);
    return common::classAppEnvirom::CreateForProgram();
}

void ShowSplash(platform::startup::StartupPanel& panel, const QString& release)
{
    const QString section = common::App().variant().iniSection;
    // Each call has its own Try, so a panel that throws on the caption still gets its ini file,
    // its section and the request to show.
    Try([&] { panel.SplashCaption(section + QLatin1Char(' ') + release); });
    Try([&] { panel.SetIniFile(common::App().variant().iniFile); });
    Try([&] { panel.SetIniSection(section); });
    Try([&] { panel.ShowSplash(); });
    // Pending events are handled here so that the splash can paint before the start goes on; the
    // event loop is not running yet.
    platform::DoEvents();
}

void SetTenPixelGrid(editor::classControlMove& mover)
{
    // Grid steps are held in twips: at 15 twips to the pixel, 10 pixels give 150.
    mover.setGridX(qint16(10 * platform::ScreenMetrics::TwipsPerPixelX()));
    mover.setGridY(qint16(10 * platform::ScreenMetrics::TwipsPerPixelY()));
}

void RunStartDialog(platform::startup::StartupPanel& panel, const StartActions& actions)
{
    Try([&] { panel.ShowStartDialog(); });
    // If StartChoice throws, the choice stays empty and none of the branches below runs.
    QString choice;
    Try([&] { choice = panel.StartChoice(); });
    using namespace platform::startup::StartChoices;
    // The fixed names are compared first; any other text that is neither empty nor Nothing goes to
    // the open action. An action left unset throws std::bad_function_call, which Try swallows, so
    // that choice does nothing.
    if (choice == QLatin1String(NewDocument))
        Try(actions.newDocument);
    else if (choice == QLatin1String(NewSecondKind))
        Try(actions.newSecondKind);
    else if (choice == QLatin1String(OpenOther))
        Try(actions.openOther);
    else if (!choice.isEmpty() && choice != QLatin1String(Nothing))
        Try([&] { actions.open(panel.StartChoice()); });
}

int RunProgram(int argc, char** argv, const std::function<void(const QStringList& arguments)>& start,
               const std::function<bool()>& ended)
{
    // The application object has to exist before the translations, the style and any widget.
    QApplication application(argc, argv);
    platform::InstallQtTranslations();
    platform::InstallSuiteStyle();
    // The first argument is the program itself and is dropped.
    start(application.arguments().mid(1));
    int result = 0;
    // A quit requested before exec() has no effect in Qt, so a start that has already ended the
    // program must skip the loop, which would otherwise wait on; the result is then 0.
    if (!ended())
        result = application.exec();
    // The program's windows and state go while the application is still there.
    common::SetApp(nullptr);
    return result;
}

} // namespace designer::Start
