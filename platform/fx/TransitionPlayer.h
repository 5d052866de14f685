#pragma once

#include <QImage>
#include <QPainterPath>
#include <functional>
#include <vector>

// Plays transitions step by step on the monotonic clock, letting events run
// between the steps (the waits of platform/ui/Events.h, with their rules for
// runs started inside them), and stops early on a stop request.
namespace platform::fx {

struct TransitionPhase
{
    int effect = 0;
    int grain = 5;
    int delay = 10;
    QImage from;
    QImage to;
    bool wand = false;
    int wandWidth = 1;
    QRgb wandColor = qRgb(255, 0, 0);
    // When set, from and to are one layer (Format_ARGB32_Premultiplied) that
    // the effect brings in over this still picture: only the layer moves.
    QImage base{};
    // When not empty, the moving layer shows only inside it: a frame already
    // in place stays whole.
    QPainterPath clip{};
};

class TransitionPlayer
{
public:
    // Receives each frame to show; returns false when the target is gone or
    // hidden, which ends the run.
    using ShowFrame = std::function<bool(const QImage& frame)>;

    // Plays the phases in turn. A phase whose effect shows the new frame at
    // once (0, 51) shows it without waiting. Returns true when every phase
    // ran to its end, false when a stop request made after it started,
    // `cancel` or the target cut it short.
    static bool Run(const std::vector<TransitionPhase>& phases, const ShowFrame& show,
                    const bool* cancel = nullptr);

    // Milliseconds between steps of a phase (at least one per millisecond of
    // the run; the shortest pause paces a run of delay 0).
    static double StepInterval(int grain, int delay);

    // The frame of a phase at progress t, into out.
    static void ComposePhase(const TransitionPhase& phase, double t, QImage& out);
};

} // namespace platform::fx
