#include "editor/shell/Global.h"

#include "editor/shell/AuthoringShell.h"
#include "editor/shell/ShellState.h"
#include "editor/shell/Clipboard.h"
#include "editor/shell/classButtonSupply.h"
#include "editor/shell/frmMain.h"

#include "runtime/CdAudio.h"
#include "runtime/GlobalPlayer.h"
#include "runtime/MxSound.h"
#include "runtime/PlayerWindow.h"
#include "runtime/PlayerWindowService.h"
#include "runtime/RuntimeServices.h"
#include "runtime/Speech.h"
#include "runtime/Visual.h"
#include "runtime/frmBuilder.h"
#include "runtime/frmInternet.h"
#include "runtime/frmPlayer.h"

#include "common/AppContext.h"
#include "common/PlayerMode.h"
#include "common/Utility.h"
#include "common/classAppEnvirom.h"
#include "platform/startup/StartupPanel.h"
#include "platform/core/Error.h"
#include "platform/ui/Events.h"
#include "platform/ui/ScreenPointer.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace editor::Global {

namespace {

// The player saves nothing at the end, so the process may end at once:
// nothing is left to run under the callers of the shut-down.
void EndProcess(int code)
{
    std::fflush(nullptr);
    std::_Exit(code);
}

ExitHook& Hook()
{
    static ExitHook hook;
    return hook;
}

// A step of the end that fails is logged; the end goes on, so the program
// never stays half closed.
template<typename Step>
void Logged(Step&& step)
{
    try {
        step();
    } catch (const platform::Error& error) {
        common::Utility::ReportError(QStringLiteral("Global.QuitApplication: ") + error.description(), true, &error);
    }
}

// Runs one step of the end; from the forms' unloading on, errors are
// ignored so that the program still ends.
template<typename Step>
void Ignoring(Step&& step)
{
    try {
        step();
    } catch (const platform::Error&) {
    }
}

// A form that the program's context owns is taken off the screen; it is
// deleted with the context, never under its own handlers (a close, a key or
// a timer of it may have started the end).
template<typename Form>
void Unload(const std::unique_ptr<Form>& form)
{
    if (form)
        form->hide();
}

void StopQuitCountdown(runtime::PlayerWindow& player)
{
    if (auto* service = dynamic_cast<runtime::PlayerWindowService*>(&player)) {
        if (runtime::frmPlayer* form = service->Loaded())
            form->tmrQuit->stop();
    }
}

} // namespace

int ExitCode()
{
    return Shell().exitCode;
}

void setExitCode(int code)
{
    Shell().exitCode = code;
}

ExitHook setExitHook(ExitHook hook)
{
    return std::exchange(Hook(), std::move(hook));
}

void QuitApplication()
{
    if (platform::Quitting())
        return;
    // From here on every wait below returns at once, and a second call (the
    // end screen's own countdown, a second Esc) returns here.
    platform::setQuitting(true);
    const bool player = common::IsPlayer();
    const runtime::RuntimeServices& services = runtime::Services();
    const int code = Shell().exitCode;

    Ignoring([] { runtime::Visual::UnloadViewers(); });
    Ignoring([] { runtime::Global::CdAudio(-1); });
    Ignoring([&] {
        if (runtime::MxSound* engine = services.playerWindow->MxsSound())
            engine->StopSound(-1);
    });
    Ignoring([&] {
        // The authoring program in play mode: the container comes back from
        // the player window before anything is written.
        if (!player)
            services.playerWindow->GiveBackStage();
        if (runtime::frmBuilder* stage = runtime::LoadedBuilder()) {
            stage->hide();
            stage->TakeContainerBack();
        }
    });
    if (player) {
        // The end picture for a second; the end screen's own countdown would
        // end the program a second time, so it is stopped before the pause.
        Ignoring([&] {
            qint16 seconds = 1;
            services.playerWindow->ShowEndScreen(QString(), seconds);
            StopQuitCountdown(*services.playerWindow);
        });
        platform::ShutDownPause(1000);
    }
    // The authoring program: the main window's place, the start-up
    // component told (it stores the recent documents), the favourite
    // buttons saved; the player saves nothing.
    const common::AppContext::Variant& variant = common::App().variant();
    if (variant.showsMainWindow) {
        const auto settings = common::App().Get<common::classAppEnvirom>();
        Logged([&] {
            if (frmMain* main = LoadedMainForm(); main && settings)
                settings->SaveAppWinPosition(main);
        });
    }
    if (variant.keepsRecentDocuments) {
        Logged([] {
            if (platform::startup::StartupPanel* panel = StartupPanelOrNull())
                panel->FinishStartup();
        });
    }
    if (variant.editsDocuments) {
        Logged([&] {
            if (const auto favourites = common::App().Get<classButtonSupply>())
                favourites->SaveToFile(classButtonSupply::FavouritesFile());
        });
        Ignoring([] { Clipboard::RemoveFiles(); });
    }
    Ignoring([&] { services.speech->Unload(); });

    // The forms, the last loaded first: the player window, the Internet
    // viewers' form, the stage, the main window.
    Ignoring([&] { services.playerWindow->Unload(); });
    platform::DoEvents();
    Ignoring([] { Unload(runtime::State().internet); });
    platform::DoEvents();
    Ignoring([] { Unload(runtime::State().builder); });
    platform::DoEvents();
    Ignoring([] { Unload(Shell().main); });
    platform::DoEvents();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            window->hide();
    }
    platform::SetScreenPointer(platform::MousePointer::Default);

    if (const ExitHook& hook = Hook())
        hook(code);
    else
        EndProcess(code);
}

} // namespace editor::Global
