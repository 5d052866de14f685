// Mixing cost and start-up time of the sound channels.
// 1. CPU time of the mixing thread per second of sound with 23 channels of
//    44.1 kHz stereo playing at once (goal: at most 0.02), and the same with
//    the channels at 22.05 kHz, which the mixer resamples.
// 2. Time from the play command to the first sample of the channel in the
//    sink's buffer, through the sound server when one answers, else through
//    the null output (goal: at most 30 ms).
// 3. CPU time of the output's threads per second once the output is at rest
//    with nothing playing (goal: 0; the output sleeps until a sound plays,
//    and a device it has played out is closed), and the time from the play
//    command to the first sample after that rest (goal: at most 30 ms).
// The output goes through a sound server: the one PULSE_SERVER names, else
// one the benchmark starts (PulseAudio with a null device it suspends when
// idle, as desktop servers do); without one, through the null output.
// BREVANO_AUDIO=null takes the null output. SOUND_BENCH_VERBOSE=1 prints
// each thread's part at rest.
#include "platform/core/HostPaths.h"
#include "platform/sound/FxSound.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/WaveFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace platform::sound;

namespace {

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

// CPU nanoseconds of each thread of the process by name, from the kernel's
// schedule statistics.
std::vector<std::pair<QString, qint64>> ThreadCpu()
{
    std::vector<std::pair<QString, qint64>> threads;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        QFile stat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (!comm.open(QIODevice::ReadOnly) || !stat.open(QIODevice::ReadOnly))
            continue;
        threads.emplace_back(QString::fromUtf8(comm.readAll().trimmed()) + QLatin1Char('/') + task,
                             stat.readAll().split(' ').value(0).toLongLong());
    }
    return threads;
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

// A sound server of this program's own, as a desktop's: a null device that
// it suspends after a second without sound. Used when PULSE_SERVER names
// none and PulseAudio is installed.
class PrivateSoundServer
{
public:
    bool Start()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (program.isEmpty() || !qEnvironmentVariableIsEmpty("PULSE_SERVER") || !m_dir.isValid())
            return false;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"XDG_RUNTIME_DIR", "HOME"})
            environment.insert(QLatin1String(name), m_dir.path());
        environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), m_dir.filePath(QStringLiteral("pulse")));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        m_process.setStandardErrorFile(QProcess::nullDevice());
        const QString socket = m_dir.filePath(QStringLiteral("native"));
        m_process.start(program, {QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                                  QStringLiteral("--use-pid-file=no"), QStringLiteral("-n"),
                                  QStringLiteral("--load=module-null-sink sink_name=bench_null"),
                                  QStringLiteral("--load=module-suspend-on-idle timeout=1"),
                                  QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=")
                                      + socket});
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(socket) && waited.elapsed() < 5000 && m_process.state() != QProcess::NotRunning)
            QThread::msleep(20);
        if (!QFileInfo::exists(socket))
            return false;
        qputenv("PULSE_SERVER", "unix:" + socket.toLocal8Bit());
        return true;
    }
    ~PrivateSoundServer()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

private:
    QTemporaryDir m_dir{QStringLiteral("/tmp/bench-pulse-XXXXXX")};
    QProcess m_process;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    PrivateSoundServer server;
    const bool ownServer = server.Start();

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
    // with nothing to play its output goes to sleep, and comes to rest once
    // a device has played out and been suspended; the sound server then
    // suspends its idle device, after a second for a server of our own.
    QElapsedTimer warmUp;
    warmUp.start();
    while (!mixer.Resting() && warmUp.elapsed() < 5000)
        QThread::msleep(5);
    const double restAfter = warmUp.elapsed() / 1000.0;
    if (device)
        QThread::msleep(2000);
    // Nothing playing: what every thread but this one (which only sleeps and
    // reads the figures) spends while the reader looks.
    const double idleSeconds = 3;
    const qint64 runsBefore = MixerThreadRuns();
    const auto threadsBefore = ThreadCpu();
    QThread::msleep(unsigned(idleSeconds * 1000));
    const auto threadsAfter = ThreadCpu();
    const double idleWakes = double(MixerThreadRuns() - runsBefore) / idleSeconds;
    const QString self = QStringLiteral("/%1").arg(QCoreApplication::applicationPid());
    qint64 idleNs = 0;
    for (const auto& [name, ns] : threadsAfter) {
        qint64 before = 0;
        for (const auto& [was, wasNs] : threadsBefore)
            if (was == name)
                before = wasNs;
        if (!name.endsWith(self))
            idleNs += ns - before;
        if (qEnvironmentVariableIsSet("SOUND_BENCH_VERBOSE"))
            std::printf("  idle thread %s: %.3f ms CPU per second\n", qPrintable(name),
                        double(ns - before) / 1e6 / idleSeconds);
    }
    const double idleMsPerSecond = double(idleNs) / 1e6 / idleSeconds;
    // The first sound after the rest opens the device again.
    QElapsedTimer afterRest;
    afterRest.start();
    sound.setWaveCommand(FxSound::Play);
    const qint64 restFrames = mixer.RenderedFrames();
    while (mixer.RenderedFrames() == restFrames && afterRest.elapsed() < 1000)
        QThread::usleep(100);
    const double firstAfterRest = double(afterRest.nsecsElapsed()) / 1e6;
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
        std::printf("  device: %s, %s\n", qPrintable(mixer.DeviceName()),
                    ownServer ? "a sound server of the benchmark's own" : "the server PULSE_SERVER names");
    std::printf("first sound after the output came to rest (%.1f s after the start), ms: %.1f  (goal <= 30, "
                "ratio %.2f)\n",
                restAfter, firstAfterRest, firstAfterRest / 30);
    std::printf("output at rest, nothing playing: %.3f ms CPU per second of its threads, mixing thread woken "
                "%.1f times per second (goal 0)\n",
                idleMsPerSecond, idleWakes);
    return 0;
}
