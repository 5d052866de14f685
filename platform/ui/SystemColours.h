#pragma once

#include <QColor>
#include <QPalette>

#include <array>
#include <cstdlib>

// The system colours that a colour with its top bit set names (0x8000000F is
// the button face), by their index 0 to 30 in the low byte, taken from the
// palette of the colour scheme. The drawing layer and the control library
// both translate through this one table, so a button's shadow is the same
// grey on a stage as on a tool bar. It stands on Qt alone, so that the
// control library can share it without linking the platform.
namespace platform {

struct SystemColourRole
{
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

inline constexpr std::array<SystemColourRole, 31> kSystemColourRoles{{
    {QPalette::Active, QPalette::Button},            // 0 scroll bar
    {QPalette::Active, QPalette::Dark},              // 1 desktop
    {QPalette::Active, QPalette::Highlight},         // 2 active caption
    {QPalette::Inactive, QPalette::Highlight},       // 3 inactive caption
    {QPalette::Active, QPalette::Button},            // 4 menu
    {QPalette::Active, QPalette::Base},              // 5 window
    {QPalette::Active, QPalette::Shadow},            // 6 window frame
    {QPalette::Active, QPalette::ButtonText},        // 7 menu text
    {QPalette::Active, QPalette::Text},              // 8 window text
    {QPalette::Active, QPalette::HighlightedText},   // 9 caption text
    {QPalette::Active, QPalette::Button},            // 10 active border
    {QPalette::Active, QPalette::Button},            // 11 inactive border
    {QPalette::Active, QPalette::Mid},               // 12 application workspace
    {QPalette::Active, QPalette::Highlight},         // 13 highlight
    {QPalette::Active, QPalette::HighlightedText},   // 14 highlighted text
    {QPalette::Active, QPalette::Button},            // 15 button face
    {QPalette::Active, QPalette::Dark},              // 16 button shadow
    {QPalette::Disabled, QPalette::WindowText},      // 17 grey text
    {QPalette::Active, QPalette::ButtonText},        // 18 button text
    {QPalette::Inactive, QPalette::HighlightedText}, // 19 inactive caption text
    {QPalette::Active, QPalette::Light},             // 20 button highlight
    {QPalette::Active, QPalette::Shadow},            // 21 3D dark shadow
    {QPalette::Active, QPalette::Midlight},          // 22 3D light
    {QPalette::Active, QPalette::ToolTipText},       // 23 tooltip text
    {QPalette::Active, QPalette::ToolTipBase},       // 24 tooltip background
    {QPalette::Active, QPalette::Shadow},            // 25 (unused index)
    {QPalette::Active, QPalette::Link},              // 26 hot-tracked item
    {QPalette::Active, QPalette::Highlight},         // 27 active caption gradient
    {QPalette::Inactive, QPalette::Highlight},       // 28 inactive caption gradient
    {QPalette::Active, QPalette::Highlight},         // 29 menu highlight
    {QPalette::Active, QPalette::Button},            // 30 menu bar
}};

// Least difference of brightness (0 to 255) between the face and the
// highlight. Light schemes often give a face nearly as light as the
// highlight; the checkerboard of a held button and the white edge of a
// sunken panel then vanish, so the face moves away from the highlight.
inline constexpr int kFaceContrast = 48;

// The colour of system colour `index` in the palette; an invalid colour for
// an index the table does not hold.
inline QColor SystemColour(int index, const QPalette& palette)
{
    if (index < 0 || index >= int(kSystemColourRoles.size()))
        return QColor();
    const SystemColourRole& entry = kSystemColourRoles[size_t(index)];
    QColor colour = palette.color(entry.group, entry.role);
    if (entry.role != QPalette::Button)
        return colour;
    const int light = palette.color(QPalette::Active, QPalette::Light).value();
    const int face = colour.value();
    if (std::abs(light - face) >= kFaceContrast)
        return colour;
    const int value = light >= kFaceContrast ? light - kFaceContrast : light + kFaceContrast;
    return QColor::fromHsv(colour.hsvHue(), colour.hsvSaturation(), value, colour.alpha());
}

} // namespace platform
