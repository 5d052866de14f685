#include "platform/fx/TransitionPlayer.h"

#include "platform/core/Clock.h"
#include "platform/fx/StopFlag.h"
#include "platform/fx/Transitions.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace platform::fx {

namespace {

bool Stopped(const bool* cancel)
{
    return StopFlag() || (cancel && *cancel);
}

// Lets events run until the monotonic clock reaches `due`.
void WaitUntil(double dueMs, const bool* cancel)
{
    QCoreApplication::processEvents();
    for (;;) {
        const double left = dueMs - double(MonotonicMilliseconds());
        if (left <= 0 || Stopped(cancel))
            return;
        QEventLoop loop;
        QTimer::singleShot(std::max(1, int(std::ceil(left))), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

} // namespace

double TransitionPlayer::StepInterval(int grain, int delay)
{
    const int steps = TransitionSteps(grain);
    const int run = TransitionRunMilliseconds(delay);
    return run > 0 ? double(run) / steps : double(kMinimumStepMilliseconds);
}

bool TransitionPlayer::Run(const std::vector<TransitionPhase>& phases, const ShowFrame& show,
                           const bool* cancel)
{
    QImage frame;
    for (const TransitionPhase& phase : phases) {
        const int steps = TransitionSteps(phase.grain);
        const double interval = StepInterval(phase.grain, phase.delay);
        const double start = double(MonotonicMilliseconds());
        int step = 0;
        while (step < steps) {
            WaitUntil(start + (step + 1) * interval, cancel);
            if (Stopped(cancel))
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
