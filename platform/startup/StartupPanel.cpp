/*
 * Both forms of ShowAbout run one sequence, the reference form through a lookup that gives the
 * same panel each time; after a failed ShowSplash the wait and HideSplash still follow.
 */
#include "platform/startup/StartupPanel.h"

#include "platform/ui/Events.h"

namespace platform::startup {

void ShowAbout(const std::function<StartupPanel*()>& panel)
{
    StartupPanel* current = panel();
    if (!current)
        return;
    try {
        current->ShowSplash();
    } catch (...) {
    }
    platform::WaitMilliseconds(3000);
    if (!(current = panel()))
        return;
    try {
        current->HideSplash();
    } catch (...) {
    }
}

void ShowAbout(StartupPanel& panel)
{
    ShowAbout([&panel] { return &panel; });
}

} // namespace platform::startup
