/*
 * Converts between colour numbers with red in the lowest byte and Qt's colour types, resolving
 * system colours through the application palette on the way in.
 */
#include "platform/fx/FxColor.h"

#include "platform/ui/SystemColours.h"

#include <QGuiApplication>
#include <QPalette>

namespace platform::fx {

QColor ColorFromRef(qint64 colorRef)
{
    const quint32 v = static_cast<quint32>(colorRef);
    if (v & 0x80000000u) {
        const QColor system = SystemColour(int(v & 0xFF), QGuiApplication::palette());
        return system.isValid() ? system : QGuiApplication::palette().color(QPalette::Window);
    }
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QRgb RgbFromRef(qint64 colorRef)
{
    return ColorFromRef(colorRef).rgb();
}

qint32 RefFromColor(const QColor& color)
{
    // Alpha is dropped; red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023.
    return qint32(color.red() | (color.green() << 8) | (color.blue() << 16));
}

qint32 RefFromRgb(QRgb rgb)
{
    return qint32(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
}

} // namespace platform::fx
