#pragma once

#include <QImage>
#include <QString>

// Pictures for looking at the transitions side by side: two sample frames
// with texture everywhere, and a writer of one PNG per effect at mid-run.
namespace platform::fx {

// Old frame: a blue-to-black gradient with a grid and the letter A.
QImage SampleOldFrame(const QSize& size);
// New frame: a red-to-yellow gradient with circles and the letter B.
QImage SampleNewFrame(const QSize& size);

// Writes "effect_000.png" ... "effect_113.png" at progress t, and
// "sheet.png" with all of them labelled in a grid. Returns the number of
// files written; 0 when the folder cannot be written.
int WriteEffectSheet(const QString& folder, const QSize& size = QSize(160, 120), double t = 0.5);

} // namespace platform::fx
