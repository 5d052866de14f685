#pragma once

#include <QColor>
#include <QRgb>

// Colours as the records and the FX members carry them: 32-bit 0x00BBGGRR,
// a set top bit naming a system colour.
namespace platform::fx {

QColor ColorFromRef(qint64 colorRef);
QRgb RgbFromRef(qint64 colorRef);
qint32 RefFromColor(const QColor& color);
qint32 RefFromRgb(QRgb rgb);

} // namespace platform::fx
