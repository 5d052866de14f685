#pragma once

#include <QColor>
#include <QtGlobal>

// Colours as records store them: 32-bit 0x00BBGGRR. A colour whose top bit is
// set names a system colour; those are mapped by their owners, so only the
// low 24 bits count here.
namespace platform {

inline QColor ColorFromBgr(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

inline quint32 BgrFromColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16);
}

} // namespace platform
