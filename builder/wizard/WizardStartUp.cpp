/*
 * Starts the wizard, keeps the record of its run and ends it. StartWizardProgram sets up the
 * context; Main then registers the global objects there, fills in identity and settings, and shows
 * the window. Main, Ended and UnloadAllAndEnd share one WizardRun kept in that context, so the
 * ending finds the callback Main was given.
 */
#include "builder/wizard/WizardStartUp.h"

#include "builder/BuilderProgram.h"
#include "builder/StartUp.h"
#include "builder/html/classOvd2Html.h"
#include "builder/wizard/frmMain.h"
#include "common/classAppEnvirom.h"
#include "common/classMxApplication.h"
#include "editor/dialogs/InstallDialogs.h"
#include "platform/ui/Events.h"
#include "platform/ui/ScreenPointer.h"
#include "runtime/RuntimeServices.h"

#include <QApplication>
#include <QPointer>

namespace builder::StartUp {

namespace {

// How the running program ends, and whether it has.
struct WizardRun
{
    // When empty, UnloadAllAndEnd stops the event loop instead.
    std::function<void()> end;
    bool ended = false;
};

// Made at the first request and stored in the context, so later callers get the same record.
std::shared_ptr<WizardRun> Run()
{
    auto run = common::App().Get<WizardRun>();
    if (!run) {
        run = std::make_shared<WizardRun>();
        common::App().Set(run);
    }
    return run;
}

} // namespace

common::AppContext& StartWizardProgram()
{
    common::AppContext::Variant variant = BuilderVariant();
    variant.iniFile = QStringLiteral("Brevano.ini");
    // The settings pages open the gradient and effect dialogs; nothing else
    // of the model is edited here.
    variant.dialogsEnabled = true;
    model::ModelServices services = BuilderModelServices();
    // Must come before `services` is moved into StartProgram.
    editor::InstallDialogs(services);
    return runtime::StartProgram(std::move(variant), common::ProgramServices(), std::move(services),
                                 BuilderRuntimeServices());
}

void CreateGlobalObjects()
{
    common::App().Set(std::make_shared<common::classAppEnvirom>());
    common::App().Set(std::make_shared<common::classMxApplication>());
    Program().setHtml(std::make_shared<classOvd2Html>());
}

frmMain* Main(std::function<void()> end)
{
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    Run()->end = std::move(end);
    // Cleared so that a new run can be ended again after an earlier one.
    Run()->ended = false;
    CreateGlobalObjects();

    const auto application = common::App().Get<common::classMxApplication>();
    application->setCompany(QStringLiteral("Brevano"));
    application->setTitle(QStringLiteral("Brevano Parcelon"));
    application->setReleaseNum(QStringLiteral("2.0"));
    const auto settings = common::App().Get<common::classAppEnvirom>();
    settings->setIniFile(QStringLiteral("Brevano.ini"));
    settings->setIniSection(QStringLiteral("Parcelon"));

    // The shared pointer below has an empty deleter and does not own the window; the window's
    // destructor puts a HeadlessWizard in its place.
    auto* window = new frmMain;
    // The analysis and the export report to the window while it lives.
    Program().setWizard(std::shared_ptr<WizardView>(window, [](WizardView*) {}));
    window->show();
    platform::DoEvents();
    platform::SetScreenPointer(platform::MousePointer::Default);
    return window;
}

bool Ended()
{
    return Run()->ended;
}

} // namespace builder::StartUp

namespace builder::Global {

void UnloadAllAndEnd()
{
    const auto run = StartUp::Run();
    if (run->ended)
        return;
    // Set before the unloading, because a closing wizard window may queue another call to this
    // function, which then returns at once.
    run->ended = true;
    // Unloading one window or running events may delete another; its QPointer then turns null and
    // is skipped.
    QList<QPointer<QWidget>> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* form = qobject_cast<platform::Form*>(widget); form && !form->IsUnloaded())
            windows.append(widget);
    }
    // The last loaded first.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        // A window that throws must not keep the rest from being unloaded.
        try {
            if (*it)
                static_cast<platform::Form*>(it->data())->Unload();
        } catch (...) {
        }
        platform::DoEvents();
    }
    if (run->end)
        run->end();
    else
        QCoreApplication::quit();
}

} // namespace builder::Global
