#pragma once

#include <array>
#include <string_view>

// Identity of the control library and the controls it serves. The programs
// place the controls on their forms in code and never create one by name;
// the table is the library's own description of what it holds.
namespace mx3d {

inline constexpr std::string_view kLibraryName = "Mx3DLib";
inline constexpr std::string_view kLibraryHelpString = "Brevano 3D Library";
inline constexpr int kLibraryVersionMajor = 9;
inline constexpr int kLibraryVersionMinor = 0;
inline constexpr int kLibraryLocale = 0x0409;

struct ControlClassInfo
{
    std::string_view className;
    std::string_view progId;
    std::string_view defaultInterface;
    std::string_view eventInterface;
};

inline constexpr std::array<ControlClassInfo, 3> kControlClasses{{
    {"MxCoolButton", "Mx3DLib.MxCoolButton", "_MxCoolButton", "__MxCoolButton"},
    {"MxPanel", "Mx3DLib.MxPanel", "_MxPanel", "__MxPanel"},
    {"MxTextField", "Mx3DLib.MxTextField", "_MxTextField", "__MxTextField"},
}};

// Names of the button styles as form designers list them, by value.
inline constexpr std::array<std::string_view, 6> kPopupButtonStyleNames{
    "Toolbar Button", "Flat Button", "Separator",
    "Toolbar Handle", "Up-Down Button", "Standard Button"};

} // namespace mx3d
