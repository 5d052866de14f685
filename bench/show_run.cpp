// The presentation run at 1024 x 768: a slide waits 1 s, then the next
// slide's background comes in with a wipe of 1 s (64 steps) over it. Each
// figure is printed beside its bound as a ratio:
// - from the end of the wait to the first paint of the stage and to the
//   transition's first step, which shows as the run starts; goal at most
//   one 60 Hz frame (16.7 ms);
// - the cost of one step (composing the frame, then painting it) against
//   the paced time between steps; goal at most 1/3;
// - the transition's time on the stage, by the clock from its first frame
//   painted to its last (the frames are the stage's paints while its effect
//   plays, however many a busy machine lets through), against the record's;
//   goal 0.9 to 1.1.
// The rounds run twice: on the machine as it is, then under load, with as
// many processes spinning as the machine has processors.
// Run by hand: build/bench/show_run [rounds]
#include "show/PresentationRun.h"
#include "show/ShowProgram.h"
#include "show/StartUp.h"
#include "show/frmPlayer.h"

#include "model/classFxEffect.h"
#include "model/classMxObjBackg.h"
#include "model/classPlyDocument.h"
#include "platform/core/Clock.h"
#include "platform/core/HostPaths.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/fx/FxPicture.h"
#include "platform/fx/TransitionPlayer.h"
#include "platform/startup/ScriptedStartupPanel.h"
#include "runtime/MxSlide.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kTwips = 15;
const QSize kScreen(1024, 768);
constexpr int kEffect = 1;
constexpr int kGrain = 4;
constexpr int kDelay = 10; // tenths of a second
constexpr double kWaitMs = 1000;

// Times every paint of the stage's background, from its start to its end.
class TimedApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched || receiver != watched)
            return QApplication::notify(receiver, event);
        const double start = platform::MonotonicSeconds() * 1000;
        const bool playing = watched->PlayingEffect();
        const bool result = QApplication::notify(receiver, event);
        paints.push_back({start, platform::MonotonicSeconds() * 1000 - start, playing});
        return result;
    }

    struct Paint
    {
        double at;
        double cost;
        bool playing; // a frame of the transition
    };
    platform::fx::FxControl* watched = nullptr;
    std::vector<Paint> paints;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

QString Slide(const QString& folder, const QString& name, qint32 colour, bool transition)
{
    model::classPlyDocument slide;
    slide.setFileName(folder + QLatin1Char('\\') + name);
    auto background = std::make_shared<model::classMxObjBackg>();
    background->Initialize();
    background->setWidth(kScreen.width() * kTwips);
    background->setHeight(kScreen.height() * kTwips);
    background->setBackColor(colour);
    background->setAutosize(4);
    if (transition) {
        background->FxEffect().setMEffect(kEffect);
        background->FxEffect().setMGrain(kGrain);
        background->FxEffect().setMDelay(kDelay);
    }
    slide.AddObj(background);
    slide.Save(false);
    return slide.FileName();
}

// The medians of a set of rounds.
struct Figures
{
    size_t rounds = 0;
    double start = 0;   // wait end to the stage's first paint
    double latency = 0; // wait end to the transition's first frame
    double paint = 0;   // one frame's paint
    double run = 0;     // first frame to last
    int frames = 0;     // frames painted in a run
};

Figures RunRounds(TimedApplication& app, show::frmPlayer& player, const show::RunPlan& plan, int rounds)
{
    std::vector<double> starts, latencies, stepCosts, runTimes, frameCounts;
    for (int round = 0; round < rounds; ++round) {
        app.paints.clear();
        std::vector<double> shown;
        const auto connection = QObject::connect(&player, &show::frmPlayer::SlideShown, [&] {
            shown.push_back(platform::MonotonicSeconds() * 1000);
        });
        show::PlayPresentation(plan);
        QObject::disconnect(connection);
        if (shown.size() != 2)
            continue;
        // The wait starts as the first slide has been shown.
        const double waitEnd = shown[0] + kWaitMs;
        std::vector<TimedApplication::Paint> paints, frames;
        for (const auto& paint : app.paints) {
            if (paint.at < waitEnd || paint.at > shown[1])
                continue;
            paints.push_back(paint);
            if (paint.playing)
                frames.push_back(paint);
        }
        if (qEnvironmentVariableIsSet("SHOW_RUN_FRAMES")) {
            for (const auto& paint : paints)
                std::printf(" %.1f%s", paint.at - waitEnd, paint.playing ? "" : "*");
            std::printf("\n");
        }
        if (frames.size() < 2)
            continue;
        starts.push_back(paints.front().at - waitEnd);
        latencies.push_back(frames.front().at - waitEnd);
        // The first step shows as the run starts, the last as it ends.
        runTimes.push_back(frames.back().at - frames.front().at);
        frameCounts.push_back(double(frames.size()));
        for (const auto& frame : frames)
            stepCosts.push_back(frame.cost);
    }
    Figures figures;
    figures.rounds = runTimes.size();
    figures.start = Median(starts);
    figures.latency = Median(latencies);
    figures.paint = Median(stepCosts);
    figures.run = Median(runTimes);
    figures.frames = int(Median(frameCounts));
    return figures;
}

void Print(const char* title, const Figures& figures, int rounds, double compose)
{
    const double interval = platform::fx::TransitionPlayer::StepInterval(kGrain, kDelay);
    const double record = kDelay * 100.0;
    std::printf("%s: rounds measured %zu of %d\n", title, figures.rounds, rounds);
    std::printf("  wait end to the stage's first paint %8.2f ms  bound %6.2f ms  ratio %.3f\n", figures.start,
                1000.0 / 60, figures.start / (1000.0 / 60));
    std::printf("  wait end to the transition's first  %8.2f ms  bound %6.2f ms  ratio %.3f\n", figures.latency,
                1000.0 / 60, figures.latency / (1000.0 / 60));
    std::printf("  step cost (compose %.2f + paint %.2f) %6.2f ms  paced %6.2f ms  ratio %.3f  goal at most 0.333\n",
                compose, figures.paint, compose + figures.paint, interval, (compose + figures.paint) / interval);
    std::printf("  transition on the stage           %8.1f ms  record %6.1f ms  ratio %.3f  goal 0.9 to 1.1 (%d "
                "frames painted)\n",
                figures.run, record, figures.run / record, figures.frames);
}

// Processes that keep every processor busy while they stand.
class Load
{
public:
    explicit Load(const QString& self)
    {
        for (int i = 0; i < QThread::idealThreadCount(); ++i) {
            auto process = std::make_unique<QProcess>();
            process->start(self, {QStringLiteral("--spin")});
            m_processes.push_back(std::move(process));
        }
    }
    ~Load()
    {
        for (const auto& process : m_processes) {
            process->kill();
            process->waitForFinished();
        }
    }

private:
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--spin") == 0) {
        volatile unsigned long spins = 0;
        for (;;)
            spins = spins + 1;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("BREVANO_AUDIO", "null");
    QTemporaryDir windows;
    qputenv("BREVANO_WINDIR", windows.path().toUtf8());
    TimedApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    platform::ScreenMetrics::SetSizeForTests(kScreen);

    show::StartUp::StartProgram();
    common::App().Set<show::ShowProgram>(std::make_shared<show::ShowProgram>(
        std::make_shared<platform::startup::ScriptedStartupPanel>(QStringLiteral("-1")), show::LinkNames(),
        std::function<void()>(), nullptr));

    QTemporaryDir dir;
    const QString folder = platform::SuitePath(dir.path());
    show::RunPlan plan;
    plan.items.push_back({Slide(folder, QStringLiteral("a.ply"), 0x0000FF, false), qint16(kWaitMs / 1000)});
    plan.items.push_back({Slide(folder, QStringLiteral("b.ply"), 0xFF0000, true), 0});

    show::frmPlayer& player = show::frmPlayer::Instance();
    app.watched = player.MxsSlide->fxiBackg;

    // Composing one step as the stage's background effect has the
    // transition player do it: the new look comes in as a layer over the
    // still picture, into one of two frames while the stage holds the other.
    platform::fx::TransitionPhase phase;
    phase.effect = kEffect;
    phase.grain = kGrain;
    phase.delay = kDelay;
    phase.from = QImage(kScreen, QImage::Format_ARGB32_Premultiplied);
    phase.from.fill(Qt::transparent);
    phase.to = QImage(kScreen, QImage::Format_ARGB32_Premultiplied);
    phase.to.fill(Qt::blue);
    phase.base = QImage(kScreen, QImage::Format_RGB32);
    phase.base.fill(Qt::red);
    QImage outs[2];
    QImage held;
    const int steps = 64;
    QElapsedTimer timer;
    timer.start();
    for (int s = 1; s <= steps; ++s) {
        platform::fx::TransitionPlayer::ComposePhase(phase, double(s) / steps, outs[s % 2]);
        held = outs[s % 2];
    }
    const double compose = timer.nsecsElapsed() / 1e6 / steps;

    const Figures quiet = RunRounds(app, player, plan, rounds);
    Figures loaded;
    {
        const Load load(QCoreApplication::applicationFilePath());
        loaded = RunRounds(app, player, plan, rounds);
    }
    Print("as the machine is", quiet, rounds, compose);
    Print("under load (a spinning process per processor)", loaded, rounds, compose);
    show::frmPlayer::Unload();
    common::SetApp(nullptr);
    return 0;
}
