#pragma once

#include <QString>
#include <memory>

namespace platform::startup {
class StartupPanel;
} // namespace platform::startup

namespace editor {

class MainMenus;

// What the authoring program keeps beside the shell that it shares with the
// player: its start-up component (splash, start dialog, recent documents),
// its help file and the commands of its main window. Stored in the program's
// context by type; the player has none.
struct AuthoringShell
{
    AuthoringShell();
    ~AuthoringShell();
    AuthoringShell(const AuthoringShell&) = delete;
    AuthoringShell& operator=(const AuthoringShell&) = delete;

    std::shared_ptr<platform::startup::StartupPanel> startupPanel;
    // The help file as the program names it ("...\Help\Orvantoh.hlp").
    QString helpFile;
    // The main window's commands, once the main window is loaded.
    std::unique_ptr<MainMenus> menus;
};

// The authoring part of the running program, made on first use.
AuthoringShell& Authoring();
// The authoring part when the program has one (not in the player), else null.
AuthoringShell* LoadedAuthoring();
// The start-up component of the authoring program, else null.
platform::startup::StartupPanel* StartupPanelOrNull();

// The hourglass for the length of a command: the normal pointer comes back on
// every way out, the refusals and the errors included.
class Hourglass
{
public:
    Hourglass();
    ~Hourglass();
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

} // namespace editor
