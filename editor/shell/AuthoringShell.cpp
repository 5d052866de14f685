#include "editor/shell/AuthoringShell.h"

#include "editor/shell/MainMenus.h"

#include "common/AppContext.h"
#include "platform/startup/StartupPanel.h"
#include "platform/ui/ScreenPointer.h"

namespace editor {

AuthoringShell::AuthoringShell() = default;
AuthoringShell::~AuthoringShell() = default;

AuthoringShell& Authoring()
{
    common::AppContext& context = common::App();
    auto shell = context.Get<AuthoringShell>();
    if (!shell) {
        shell = std::make_shared<AuthoringShell>();
        context.Set(shell);
    }
    return *shell;
}

AuthoringShell* LoadedAuthoring()
{
    return common::App().Get<AuthoringShell>().get();
}

platform::startup::StartupPanel* StartupPanelOrNull()
{
    AuthoringShell* shell = LoadedAuthoring();
    return shell ? shell->startupPanel.get() : nullptr;
}

Hourglass::Hourglass()
{
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
}

Hourglass::~Hourglass()
{
    platform::SetScreenPointer(platform::MousePointer::Default);
}

} // namespace editor
