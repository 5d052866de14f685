#pragma once

#include <QColor>
#include <QPalette>
#include <QtGlobal>

// OLE colours as the controls keep them: 0x00BBGGRR, or, with the top bit
// set, a system colour whose index is the low byte (0x8000000F is the button
// face). System colours follow the colour scheme through the suite's one
// table of them (platform/ui/SystemColours.h, which stands on Qt alone).
namespace mx3d {

inline constexpr quint32 kSystemColourBit = 0x80000000u;
inline constexpr quint32 kButtonFace = 0x8000000Fu;
inline constexpr quint32 kButtonShadow = 0x80000010u;
inline constexpr quint32 kButtonText = 0x80000012u;
inline constexpr quint32 kButtonHighlight = 0x80000014u;
inline constexpr quint32 kDarkShadow = 0x80000015u;

// The colour an OLE colour stands for in the palette; an invalid colour for a
// system index the table does not know.
QColor TranslateColor(quint32 oleColour, const QPalette& palette);

// The OLE colour (plain RGB) of a colour.
quint32 OleColorFromColor(const QColor& colour);

} // namespace mx3d
