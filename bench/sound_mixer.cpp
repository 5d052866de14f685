// Mixing cost and start-up time of the sound channels.
// 1. CPU time of the mixing thread per second of sound with 23 channels of
//    44.1 kHz stereo playing at once (goal: at most 0.02), and the same with
//    the channels at 22.05 kHz, which the mixer resamples.
// 2. Time from the play command to the first sample of the channel in the
//    sink's buffer, through the sound server when one answers, else through
//    the null output (goal: at most 30 ms).
// 3. CPU time of the whole process per second while the output runs with
//    nothing playing (goal: 0; the output sleeps until a sound plays).
#include "platform/core/HostPaths.h"
#include "platform/sound/FxSound.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/WaveFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace platform::sound;

namespace {

double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Times the thread named "Mixer" was run, from the kernel's schedule
// statistics; -1 when it cannot be read.
qint64 MixerThreadRuns()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "Mixer")
            continue;
        QFile stat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (!stat.open(QIODevice::ReadOnly))
            return -1;
        const QList<QByteArray> fields = stat.readAll().trimmed().split(' ');
        return fields.size() >= 3 ? fields[2].toLongLong() : -1;
    }
    return -1;
}

double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// A stereo sine of the length and rate, written as a WAV file; its suite path.
QString WriteSine(const QTemporaryDir& dir, const QString& name, int rate, double seconds)
{
    WaveSound sound;
    sound.rate = rate;
    sound.channels = 2;
    sound.bits = 16;
    const int frames = int(rate * seconds);
    sound.samples.resize(size_t(2 * frames));
    for (int i = 0; i < frames; ++i) {
        const auto v = qint16(std::lround(3000 * std::sin(2 * M_PI * 440 * i / rate)));
        sound.samples[size_t(2 * i)] = v;
        sound.samples[size_t(2 * i + 1)] = v;
    }
    const QString host = dir.filePath(name);
    QFile file(host);
    file.open(QIODevice::WriteOnly);
    file.write(WaveFile::Encode(sound));
    return platform::SuitePath(host);
}

double MixingCost(const QTemporaryDir& dir, int rate)
{
    const double seconds = 10;
    const QString file = WriteSine(dir, QStringLiteral("m%1.wav").arg(rate), rate, seconds);
    Mixer mixer(Mixer::Output::Manual);
    FxSound sound(mixer);
    sound.setWaveCommand(FxSound::OpenDevice);
    for (int channel = 1; channel <= 23; ++channel) {
        sound.setChannel(channel);
        sound.setFileName(file);
        sound.setVolume(-600);
        sound.setPan((channel - 12) * 500);
        sound.setWaveCommand(FxSound::Play);
    }
    std::vector<float> block(2 * 1024);
    const int total = int(Mixer::kRate * seconds);
    const double start = ThreadCpuSeconds();
    for (int done = 0; done < total; done += 1024)
        mixer.Render(block.data(), std::min(1024, total - done));
    return (ThreadCpuSeconds() - start) / seconds;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;

    const double own = MixingCost(dir, 44100);
    const double resampled = MixingCost(dir, 22050);
    std::printf("mixing 23 channels, CPU seconds per second of sound:\n");
    std::printf("  44.1 kHz stereo   %.4f   (goal <= 0.02, ratio %.2f)\n", own, own / 0.02);
    std::printf("  22.05 kHz stereo  %.4f   (resampled, ratio %.2f)\n", resampled, resampled / 0.02);

    Mixer mixer(Mixer::Output::Auto);
    mixer.Start();
    const bool device = mixer.Active() == Mixer::Running::Device;
    FxSound sound(mixer);
    sound.setWaveCommand(FxSound::OpenDevice);
    sound.setFileName(WriteSine(dir, QStringLiteral("short.wav"), 44100, 0.05));
    // The device opens when play mode starts, long before the first sound;
    // with nothing to play its output goes to sleep.
    QElapsedTimer warmUp;
    warmUp.start();
    while (!mixer.Sleeping() && warmUp.elapsed() < 3000)
        QThread::msleep(5);
    // A sound device plays out what it holds before it is suspended.
    QThread::msleep(500);
    // Nothing playing: what the process spends while the reader looks.
    const double idleSeconds = 2;
    const double idleStart = ProcessCpuSeconds();
    const qint64 runsBefore = MixerThreadRuns();
    QThread::msleep(unsigned(idleSeconds * 1000));
    const double idleMsPerSecond = (ProcessCpuSeconds() - idleStart) * 1000 / idleSeconds;
    const double idleWakes = double(MixerThreadRuns() - runsBefore) / idleSeconds;
    std::vector<double> waits;
    for (int trial = 0; trial < 40; ++trial) {
        sound.setWaveCommand(FxSound::StopChannel);
        QThread::msleep(7 + trial % 13); // start at any point of the output's cycle
        sound.setWaveCommand(FxSound::BeforePlay);
        QElapsedTimer timer;
        timer.start();
        sound.setWaveCommand(FxSound::Play);
        const qint64 before = mixer.RenderedFrames();
        while (mixer.RenderedFrames() == before && timer.elapsed() < 1000)
            QThread::usleep(100);
        waits.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    if (qEnvironmentVariableIsSet("SOUND_BENCH_VERBOSE")) {
        for (double w : waits)
            std::printf(" %.1f", w);
        std::printf("\n");
    }
    std::sort(waits.begin(), waits.end());
    const double median = waits[waits.size() / 2];
    const double worst = waits.back();
    std::printf("play to first sample in the %s's buffer, ms: median %.1f, worst %.1f  (goal <= 30, ratio %.2f)\n",
                device ? "sound server" : "null output", median, worst, worst / 30);
    if (device)
        std::printf("  device: %s\n", qPrintable(mixer.DeviceName()));
    std::printf("idle output, nothing playing: %.2f ms CPU per second, mixing thread woken %.1f times per second "
                "(goal 0)\n",
                idleMsPerSecond, idleWakes);
    return 0;
}
