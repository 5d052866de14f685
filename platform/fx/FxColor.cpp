#include "platform/fx/FxColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace platform::fx {

namespace {
// The system colours the programs use, by their index in the low byte.
QColor SystemColor(int index)
{
    const QPalette pal = QGuiApplication::palette();
    switch (index) {
    case 0x05: return pal.color(QPalette::Base);
    case 0x08: return pal.color(QPalette::Text);
    case 0x0C: return pal.color(QPalette::Window);
    case 0x0F: return pal.color(QPalette::Button);
    case 0x10: return pal.color(QPalette::Mid);
    case 0x12: return pal.color(QPalette::ButtonText);
    case 0x14: return pal.color(QPalette::Light);
    case 0x15: return pal.color(QPalette::Shadow);
    case 0x16: return pal.color(QPalette::Midlight);
    default: return pal.color(QPalette::Window);
    }
}
} // namespace

QColor ColorFromRef(qint64 colorRef)
{
    const quint32 v = static_cast<quint32>(colorRef);
    if (v & 0x80000000u)
        return SystemColor(int(v & 0xFF));
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QRgb RgbFromRef(qint64 colorRef)
{
    return ColorFromRef(colorRef).rgb();
}

qint32 RefFromColor(const QColor& color)
{
    return qint32(color.red() | (color.green() << 8) | (color.blue() << 16));
}

qint32 RefFromRgb(QRgb rgb)
{
    return qint32(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
}

} // namespace platform::fx
