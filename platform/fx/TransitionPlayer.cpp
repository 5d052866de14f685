#include "platform/fx/TransitionPlayer.h"

#include "platform/core/Clock.h"
#include "platform/core/StopRequest.h"
#include "platform/fx/Transitions.h"
#include "platform/ui/Events.h"

#include <algorithm>
#include <cmath>

namespace platform::fx {

double TransitionPlayer::StepInterval(int grain, int delay)
{
    const int steps = TransitionSteps(grain);
    const int run = TransitionRunMilliseconds(delay);
    return run > 0 ? double(run) / steps : double(kMinimumStepMilliseconds);
}

bool TransitionPlayer::Run(const std::vector<TransitionPhase>& phases, const ShowFrame& show,
                           const bool* cancel)
{
    const StopToken stop;
    const auto stopped = [&] { return stop.Stopped() || (cancel && *cancel); };
    QImage frame;
    for (const TransitionPhase& phase : phases) {
        const int steps = TransitionSteps(phase.grain);
        const double interval = StepInterval(phase.grain, phase.delay);
        const double start = double(MonotonicMilliseconds());
        int step = 0;
        while (step < steps) {
            WaitUntil(start + (step + 1) * interval, &stop, cancel);
            if (stopped())
                return false;
            // A slow machine skips to the step that is due rather than
            // stretching the run.
            const int due = int((double(MonotonicMilliseconds()) - start) / interval);
            step = std::clamp(due, step + 1, steps);
            const double t = double(step) / steps;
            if (phase.wand)
                ComposeTransitionWithWand(phase.effect, phase.from, phase.to, t, frame, phase.wandWidth, phase.wandColor);
            else
                ComposeTransition(phase.effect, phase.from, phase.to, t, frame);
            if (!show(frame))
                return false;
        }
    }
    return true;
}

} // namespace platform::fx
