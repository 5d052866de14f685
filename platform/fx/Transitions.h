#pragma once

#include <QImage>
#include <QString>

// The numbered transition effects of the FX controls. An effect composes the
// old frame and the new frame at a progress t from 0 (the old frame) to 1
// (the new frame). Grain is the step size in 256ths of the run, delay the
// run time in tenths of a second. Frames are Format_RGB32, or
// Format_ARGB32_Premultiplied when the old frame is: then a layer with
// transparency moves, to be drawn over a still picture.
namespace platform::fx {

constexpr int kTransitionCount = 114;

struct TransitionInfo
{
    int number;
    const char* name;        // as the effect lists show it (" 1 - A comparsa da sinistra")
    const char* description; // what the effect does, in one line
    bool wand;               // a wand can follow its edge: the wipes 1 to 8 and the rolls of 98 to 101
    bool immediate;          // shows the new frame at once, without a run (0 and the capture step 51)
};

// The table entry of effect n; numbers outside 0 to 113 give effect 0.
const TransitionInfo& TransitionAt(int number);
QString TransitionName(int number);

// The frame of effect `number` at progress t. from and to must have the same
// size; out is reused when it already has that size (Format_RGB32).
void ComposeTransition(int number, const QImage& from, const QImage& to, double t, QImage& out);

// The same frame with a wand. On the wipes 1 to 8, wherever the new frame
// borders on the old one, the new frame's pixels within wandWidth of the old
// ones (across, down or diagonally) take wandColor. On the unrolling effects
// 98 to 101 the wand is the roll: a shaded strip wandWidth across in
// wandColor (without a wand they roll a strip of kDefaultRollWidth in
// kDefaultRollColor). Other effects draw no wand.
void ComposeTransitionWithWand(int number, const QImage& from, const QImage& to, double t,
                               QImage& out, int wandWidth, QRgb wandColor);

constexpr int kDefaultRollWidth = 16;
constexpr QRgb kDefaultRollColor = 0xFFC0C0C0;

// Steps of a run: 256 / grain rounded up (grain 1 to 256).
int TransitionSteps(int grain);
// Run time of a run in milliseconds: delay 0 to 255 tenths of a second.
int TransitionRunMilliseconds(int delay);
// Shortest time between two steps, which paces a run of delay 0.
constexpr int kMinimumStepMilliseconds = 10;

} // namespace platform::fx
