/*
 * Converts between OLE colour numbers, whose low byte is red, and QColor.
 */
#include "controls/OleColor.h"

#include "platform/ui/SystemColours.h"

namespace mx3d {

QColor TranslateColor(quint32 oleColour, const QPalette& palette)
{
    if (oleColour & kSystemColourBit)
        return platform::SystemColour(int(oleColour & 0xFFu), palette);
    // Bits 24 to 30 are ignored: 0x0000FF gives red 255, not blue.
    return QColor(int(oleColour & 0xFF), int((oleColour >> 8) & 0xFF), int((oleColour >> 16) & 0xFF));
}

quint32 OleColorFromColor(const QColor& colour)
{
    return quint32(colour.red()) | (quint32(colour.green()) << 8) | (quint32(colour.blue()) << 16);
}

} // namespace mx3d
