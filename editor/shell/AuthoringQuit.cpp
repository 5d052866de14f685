#include "editor/shell/AuthoringQuit.h"

#include "editor/shell/AuthoringShell.h"
#include "editor/shell/Global.h"
#include "editor/shell/classButtonSupply.h"
#include "editor/shell/frmMain.h"

#include "runtime/CdAudio.h"
#include "runtime/MxSound.h"
#include "runtime/PlayerWindow.h"
#include "runtime/RuntimeServices.h"
#include "runtime/Visual.h"
#include "runtime/frmBuilder.h"

#include "common/AppContext.h"
#include "common/Utility.h"
#include "common/classAppEnvirom.h"
#include "platform/core/Error.h"
#include "platform/startup/StartupPanel.h"
#include "platform/ui/Events.h"

namespace editor::Global {

namespace {

// A step of the end that fails is logged; the end goes on, so the program
// never stays half closed.
template<typename Step>
void Logged(const char* label, Step&& step)
{
    try {
        step();
    } catch (const platform::Error& error) {
        common::Utility::ReportError(QLatin1String(label) + error.description(), true, &error);
    }
}

} // namespace

void QuitAuthoring()
{
    if (platform::Quitting())
        return;
    const runtime::RuntimeServices& services = runtime::Services();
    Logged("Global.QuitApplication: ", [] { runtime::Visual::UnloadViewers(); });
    Logged("Global.QuitApplication: ", [] { runtime::Global::CdAudio(-1); });
    Logged("Global.QuitApplication: ", [&] {
        if (runtime::MxSound* engine = services.playerWindow->MxsSound())
            engine->StopSound(-1);
    });
    Logged("Global.QuitApplication: ", [&] {
        // From play mode the container comes back from the player window
        // before anything is written.
        services.playerWindow->GiveBackStage();
        if (runtime::frmBuilder* stage = runtime::LoadedBuilder()) {
            stage->hide();
            stage->TakeContainerBack();
        }
    });
    const auto settings = common::App().Get<common::classAppEnvirom>();
    Logged("Global.QuitApplication: ", [&] {
        if (frmMain* main = LoadedMainForm(); main && settings)
            settings->SaveAppWinPosition(main);
    });
    Logged("Global.QuitApplication: ", [] {
        if (platform::startup::StartupPanel* panel = StartupPanelOrNull())
            panel->FinishStartup();
    });
    Logged("Global.QuitApplication: ", [&] {
        const auto favourites = common::App().Get<classButtonSupply>();
        const QString folder = settings ? settings->InstallPath() : QString();
        if (favourites && !folder.isEmpty())
            favourites->SaveToFile(common::Utility::SetBackslash(folder, false) + QStringLiteral("Pulsanti\\btnfav.ubs"));
    });
    QuitApplication();
}

} // namespace editor::Global
