#include "platform/fx/TransitionPlayer.h"

#include "platform/core/Clock.h"
#include "platform/core/StopRequest.h"
#include "platform/fx/Transitions.h"
#include "platform/ui/Events.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::fx {

double TransitionPlayer::StepInterval(int grain, int delay)
{
    const int steps = TransitionSteps(grain);
    const int run = TransitionRunMilliseconds(delay);
    return run > 0 ? double(run) / steps : double(kMinimumStepMilliseconds);
}

void TransitionPlayer::ComposePhase(const TransitionPhase& phase, double t, QImage& out)
{
    thread_local QImage layer;
    QImage& target = phase.base.isNull() ? out : layer;
    if (phase.wand)
        ComposeTransitionWithWand(phase.effect, phase.from, phase.to, t, target, phase.wandWidth, phase.wandColor);
    else
        ComposeTransition(phase.effect, phase.from, phase.to, t, target);
    if (phase.base.isNull())
        return;
    if (out.size() != phase.base.size() || out.format() != QImage::Format_RGB32)
        out = QImage(phase.base.size(), QImage::Format_RGB32);
    std::memcpy(out.bits(), phase.base.constBits(), size_t(std::min(out.sizeInBytes(), phase.base.sizeInBytes())));
    QPainter painter(&out);
    if (!phase.clip.isEmpty())
        painter.setClipPath(phase.clip);
    painter.drawImage(0, 0, layer);
}

bool TransitionPlayer::Run(const std::vector<TransitionPhase>& phases, const ShowFrame& show,
                           const bool* cancel)
{
    const StopToken stop;
    const auto stopped = [&] { return stop.Stopped() || (cancel && *cancel); };
    // Two frames in turn: the one just shown may still be held by the
    // target, and composing into it would copy it first. The outermost run
    // keeps its pair for the next, so a run does not start by touching new
    // memory; a run started inside another's waits has a pair of its own.
    thread_local QImage kept[2];
    thread_local int depth = 0;
    QImage own[2];
    QImage* frames = depth == 0 ? kept : own;
    struct Nesting
    {
        Nesting() { ++depth; }
        ~Nesting() { --depth; }
    } nesting;
    int next = 0;
    const auto showStep = [&](const TransitionPhase& phase, double t) {
        QImage& frame = frames[next];
        next ^= 1;
        ComposePhase(phase, t, frame);
        return show(frame);
    };
    for (const TransitionPhase& phase : phases) {
        if (TransitionAt(phase.effect).immediate) {
            if (!showStep(phase, 1.0))
                return false;
            continue;
        }
        // The first step shows at once and the last at the end of the run's
        // time; the steps between share that time evenly. A run of one step
        // holds it until the run's time is over.
        const int steps = TransitionSteps(phase.grain);
        const double run = steps * StepInterval(phase.grain, phase.delay);
        const double gap = steps > 1 ? run / (steps - 1) : run;
        const double start = double(MonotonicMilliseconds());
        int step = 0;
        while (step < steps) {
            if (step > 0) {
                WaitUntil(start + step * gap, &stop, cancel);
                if (stopped())
                    return false;
            }
            // A slow machine skips to the step that is due rather than
            // stretching the run.
            const int due = int((double(MonotonicMilliseconds()) - start) / gap) + 1;
            step = std::clamp(due, step + 1, steps);
            if (!showStep(phase, double(step) / steps))
                return false;
        }
        if (steps == 1) {
            WaitUntil(start + run, &stop, cancel);
            if (stopped())
                return false;
        }
    }
    return true;
}

} // namespace platform::fx
