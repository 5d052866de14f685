#include "platform/sound/AudioOutput.h"

#include "platform/media/MediaBackend.h"
#include "platform/media/MediaModule.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <mutex>

namespace platform::sound {

namespace {

constexpr int kBlockFrames = 1024;
// What the sink holds ahead of the loudspeaker: short enough that a sound
// starts at once, long enough that a busy machine does not break it up.
constexpr int kSinkBufferFrames = 2048;
// How often the output tops up the sink, or mixes for the null output.
constexpr int kPeriodMs = 5;
// How long past its last sample the sink is given to play it out before it
// is suspended.
constexpr int kPlayedOutMarginMs = 100;
// The silence that follows the last sound into the sink before the output
// sleeps: a stream starts playing only once the server holds enough, so a
// short sound alone in a new stream would wait there for the next one.
constexpr qint64 kQuietTailFrames = Mixer::kRate / 2;

// Turns a mixed block into 16-bit stereo.
void ToInt16(const float* block, char* out, int frames)
{
    for (int i = 0; i < 2 * frames; ++i) {
        const float v = std::clamp(block[i], -1.0f, 1.0f);
        qToLittleEndian<qint16>(qint16(std::lrint(v * 32767.0f)), out + 2 * i);
    }
}

} // namespace

// Lives on the output thread; owns the device's sink (from the media
// module, loaded with the first sound on a device) or the null output's
// timer. The timer stops when the mixer finds no source sounding, and starts
// again when the mixer wakes it.
class OutputWorker : public QObject
{
public:
    OutputWorker(Mixer& mixer, bool allowDevice)
        : m_mixer(mixer)
        , m_allowDevice(allowDevice)
    {
    }

    void Begin()
    {
        if (m_allowDevice && !Mixer::NullAudioWanted() && StartDevice())
            return;
        StartNull();
    }

    // deferred: called from a signal of the sink, perhaps while the timer's
    // tick writes into it; neither may be deleted there.
    void End(bool deferred = false)
    {
        if (m_timer)
            m_timer->stop();
        if (deferred) {
            if (m_sink)
                m_sink.release()->deleteLater();
            if (m_timer)
                m_timer->deleteLater();
        } else {
            m_sink.reset();
            delete m_timer;
        }
        m_timer = nullptr;
        SetName(QString());
    }

    // A source sounds again after the output slept.
    void Wake()
    {
        if (!m_timer || m_timer->isActive())
            return;
        ++m_sleeps;
        resting = false;
        // The null output mixes from now on, not the time it slept.
        if (kind == Mixer::Running::Null)
            m_nullFrames = m_clock.nsecsElapsed() * Mixer::kRate / 1000000000;
        if (m_sink && m_sink->Suspended())
            m_sink->Resume();
        m_quietFrames = 0;
        m_timer->start(kPeriodMs);
        m_tick();
    }

    QString Name() const
    {
        const std::lock_guard lock(m_nameMutex);
        return m_name;
    }

    std::atomic<Mixer::Running> kind{Mixer::Running::None};
    // Nothing sounds and nothing of the output runs: its timer stopped and
    // a device's stream suspended.
    std::atomic<bool> resting{false};

private:
    bool StartDevice()
    {
        media::MediaBackend* backend = media::Backend();
        if (!backend)
            return false;
        // A device that stops on an error leaves the null output playing.
        m_sink = backend->OpenSoundSink(Mixer::kRate, kSinkBufferFrames * 4, [this] {
            End(true);
            StartNull();
        });
        if (!m_sink)
            return false;
        StartTimer([this] { FeedDevice(); });
        SetName(m_sink->Description());
        kind = Mixer::Running::Device;
        return true;
    }

    void StartTimer(const std::function<void()>& tick)
    {
        m_tick = tick;
        m_timer = new QTimer;
        m_timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(m_timer, &QTimer::timeout, this, tick);
        m_timer->start(kPeriodMs);
    }

    // Tops the sink's buffer up with what it has room for; what is in it
    // plays out while the output sleeps.
    void FeedDevice()
    {
        const qint64 frames = m_sink->BytesFree() / 4;
        if (frames <= 0)
            return;
        if (m_out.size() < frames * 4)
            m_out.resize(frames * 4);
        qint64 done = 0;
        while (done < frames && m_quietFrames < kQuietTailFrames) {
            const int n = int(std::min<qint64>(kBlockFrames, frames - done));
            if (m_mixer.RenderForOutput(m_block, n))
                m_quietFrames = 0;
            else
                m_quietFrames += n;
            ToInt16(m_block, m_out.data() + done * 4, n);
            done += n;
        }
        m_sink->Write(m_out.constData(), done * 4);
        // A device that failed in the write has left the null output
        // running in its place.
        if (!m_sink)
            return;
        if (m_quietFrames >= kQuietTailFrames) {
            m_timer->stop();
            SuspendWhenPlayedOut();
        }
    }

    // The sink's own timers go on waking the thread while it runs: once
    // what it holds has played, it is suspended until a sound wakes the
    // output. (A sound server stops timing a suspended stream once it has
    // suspended its idle device, as desktop servers do after a few seconds.)
    // The sink is never closed at rest: a stream opened anew by the same
    // program may wait a second or more before it plays.
    void SuspendWhenPlayedOut()
    {
        const qint64 held = std::max<qint64>(0, m_sink->BufferSize() - m_sink->BytesFree()) / 4;
        const int ms = int(held * 1000 / Mixer::kRate) + kPlayedOutMarginMs;
        QTimer::singleShot(ms, this, [this, sleep = m_sleeps] {
            if (m_sleeps != sleep || !m_sink || !m_timer || m_timer->isActive() || m_sink->Stopped())
                return;
            m_sink->Suspend();
            resting = true;
        });
    }

    void StartNull()
    {
        m_clock.start();
        m_nullFrames = 0;
        StartTimer([this] { PumpNull(); });
        kind = Mixer::Running::Null;
    }

    // Mixes what the clock says is due and drops it.
    void PumpNull()
    {
        const qint64 due = m_clock.nsecsElapsed() * Mixer::kRate / 1000000000 - m_nullFrames;
        bool sounding = true;
        qint64 done = 0;
        while (done < due && sounding) {
            const int n = int(std::min<qint64>(kBlockFrames, due - done));
            sounding = m_mixer.RenderForOutput(m_block, n);
            done += n;
        }
        m_nullFrames += done;
        if (!sounding) {
            m_timer->stop();
            resting = true;
        }
    }

    void SetName(const QString& name)
    {
        const std::lock_guard lock(m_nameMutex);
        m_name = name;
    }

    Mixer& m_mixer;
    bool m_allowDevice;
    mutable std::mutex m_nameMutex;
    QString m_name;
    std::unique_ptr<media::SoundSink> m_sink;
    QByteArray m_out;
    QTimer* m_timer = nullptr;
    std::function<void()> m_tick;
    QElapsedTimer m_clock;
    qint64 m_nullFrames = 0;
    // Frames of silence given to the device since the last sound.
    qint64 m_quietFrames = 0;
    // Counts the output's wakes, so that a wait begun in one sleep does not
    // act in the next.
    quint64 m_sleeps = 0;
    float m_block[2 * kBlockFrames];
};

AudioOutput::AudioOutput(Mixer& mixer, bool allowDevice)
{
    m_thread.setObjectName(QStringLiteral("Mixer"));
    m_worker = new OutputWorker(mixer, allowDevice);
    m_worker->moveToThread(&m_thread);
    m_thread.start(QThread::TimeCriticalPriority);
    {
        // Before the output runs: its first mix may already put it to sleep.
        const std::lock_guard lock(mixer.m_mutex);
        mixer.m_asleep = false;
        mixer.m_wake = [w = m_worker] { QMetaObject::invokeMethod(w, [w] { w->Wake(); }, Qt::QueuedConnection); };
    }
    m_mixer = &mixer;
    QMetaObject::invokeMethod(m_worker, [w = m_worker] { w->Begin(); }, Qt::BlockingQueuedConnection);
}

AudioOutput::~AudioOutput()
{
    {
        const std::lock_guard lock(m_mixer->m_mutex);
        m_mixer->m_wake = nullptr;
        m_mixer->m_asleep = false;
    }
    QMetaObject::invokeMethod(m_worker, [w = m_worker] { w->End(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    delete m_worker;
}

Mixer::Running AudioOutput::Kind() const
{
    return m_worker->kind.load();
}

bool AudioOutput::Resting() const
{
    return m_worker->resting.load();
}

QString AudioOutput::DeviceName() const
{
    return m_worker->Name();
}

} // namespace platform::sound
