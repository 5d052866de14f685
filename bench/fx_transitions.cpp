// Cost of one step of every transition at 1024 x 768 against the time a step
// may take at the default grain (5) and delay (10): the run of 1 s split into
// its 52 steps. Prints each effect's mean cost beside that budget as a ratio
// and the worst ratio last, then the same with a wand of 3 pixels drawn
// along the edge; the goal is a ratio of at most 1/3.
#include "platform/fx/EffectSheet.h"
#include "platform/fx/TransitionPlayer.h"
#include "platform/fx/Transitions.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>

using namespace platform::fx;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int grain = 5, delay = 10;
    const QSize size(1024, 768);
    const QImage a = SampleOldFrame(size), b = SampleNewFrame(size);
    const int steps = TransitionSteps(grain);
    const double budget = TransitionPlayer::StepInterval(grain, delay);
    std::printf("effect                                    mean ms  budget ms  ratio  wand ms  ratio\n");
    double worst = 0, worstWand = 0;
    int worstEffect = 0, worstWandEffect = 0;
    QImage out;
    // Mean milliseconds of one step over a whole run.
    auto measure = [&](int n, bool wand) {
        auto step = [&](double t) {
            if (wand)
                ComposeTransitionWithWand(n, a, b, t, out, 3, qRgb(255, 0, 0));
            else
                ComposeTransition(n, a, b, t, out);
        };
        step(0.5); // warm up
        QElapsedTimer timer;
        timer.start();
        for (int s = 1; s <= steps; ++s)
            step(double(s) / steps);
        return timer.nsecsElapsed() / 1e6 / steps;
    };
    for (int n = 0; n < kTransitionCount; ++n) {
        const double mean = measure(n, false), wandMean = measure(n, true);
        const double ratio = mean / budget, wandRatio = wandMean / budget;
        if (ratio > worst) {
            worst = ratio;
            worstEffect = n;
        }
        if (wandRatio > worstWand) {
            worstWand = wandRatio;
            worstWandEffect = n;
        }
        std::printf("%-40s %8.3f %10.2f %6.3f %8.3f %6.3f\n", qPrintable(TransitionName(n)), mean, budget, ratio,
                    wandMean, wandRatio);
    }
    std::printf("worst ratio %.3f (%s); goal at most 0.333\n", worst, qPrintable(TransitionName(worstEffect)));
    std::printf("worst ratio with the wand %.3f (%s)\n", worstWand, qPrintable(TransitionName(worstWandEffect)));
    return 0;
}
