#include "platform/sound/AudioOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QIODevice>
#include <QMediaDevices>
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

// Turns a mixed block into 16-bit stereo.
void ToInt16(const float* block, char* out, int frames)
{
    for (int i = 0; i < 2 * frames; ++i) {
        const float v = std::clamp(block[i], -1.0f, 1.0f);
        qToLittleEndian<qint16>(qint16(std::lrint(v * 32767.0f)), out + 2 * i);
    }
}

} // namespace

// Lives on the output thread; owns the sink or the null output's timer. The
// timer stops when the mixer finds no source sounding, and starts again when
// the mixer wakes it.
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
        if (m_sink) {
            m_sink->disconnect(this);
            m_sink->stop();
        }
        if (m_timer)
            m_timer->stop();
        if (deferred) {
            if (m_sink)
                m_sink->deleteLater();
            if (m_timer)
                m_timer->deleteLater();
        } else {
            delete m_sink;
            delete m_timer;
        }
        m_sink = nullptr;
        m_io = nullptr;
        m_timer = nullptr;
        SetName(QString());
    }

    // A source sounds again after the output slept.
    void Wake()
    {
        if (!m_timer || m_timer->isActive())
            return;
        // The null output mixes from now on, not the time it slept.
        if (kind == Mixer::Running::Null)
            m_nullFrames = m_clock.nsecsElapsed() * Mixer::kRate / 1000000000;
        if (m_sink && m_sink->state() == QAudio::SuspendedState)
            m_sink->resume();
        m_timer->start(kPeriodMs);
        m_tick();
    }

    QString Name() const
    {
        const std::lock_guard lock(m_nameMutex);
        return m_name;
    }

    std::atomic<Mixer::Running> kind{Mixer::Running::None};

private:
    bool StartDevice()
    {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return false;
        QAudioFormat format;
        format.setSampleRate(Mixer::kRate);
        format.setChannelCount(2);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format)) {
            qWarning("Suono: il dispositivo %s non accetta 44100 Hz stereo a 16 bit; uscita muta",
                     qPrintable(device.description()));
            return false;
        }
        m_sink = new QAudioSink(device, format);
        m_sink->setBufferSize(kSinkBufferFrames * 4);
        QObject::connect(m_sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
            if (state == QAudio::StoppedState && m_sink && m_sink->error() != QAudio::NoError) {
                qWarning("Suono: il dispositivo si è fermato (errore %d); uscita muta", int(m_sink->error()));
                End(true);
                StartNull();
            }
        });
        // The sink is fed, not left to pull: its own pulling comes in large
        // blocks far apart, which would hold a new sound back.
        m_io = m_sink->start();
        if (!m_io || m_sink->error() != QAudio::NoError || m_sink->state() == QAudio::StoppedState) {
            End();
            return false;
        }
        StartTimer([this] { FeedDevice(); });
        SetName(device.description());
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
        const qint64 frames = m_sink->bytesFree() / 4;
        if (frames <= 0)
            return;
        if (m_out.size() < frames * 4)
            m_out.resize(frames * 4);
        bool sounding = true;
        qint64 done = 0;
        while (done < frames && sounding) {
            const int n = int(std::min<qint64>(kBlockFrames, frames - done));
            sounding = m_mixer.RenderForOutput(m_block, n);
            ToInt16(m_block, m_out.data() + done * 4, n);
            done += n;
        }
        m_io->write(m_out.constData(), done * 4);
        if (!sounding) {
            m_timer->stop();
            SuspendWhenPlayedOut();
        }
    }

    // The sink's own timers go on waking the thread while it runs: once
    // what it holds has played, it is suspended until a sound wakes the
    // output.
    void SuspendWhenPlayedOut()
    {
        const qint64 held = std::max<qint64>(0, m_sink->bufferSize() - m_sink->bytesFree()) / 4;
        const int ms = int(held * 1000 / Mixer::kRate) + kPlayedOutMarginMs;
        QTimer::singleShot(ms, this, [this] {
            if (m_sink && m_timer && !m_timer->isActive() && m_sink->state() != QAudio::StoppedState)
                m_sink->suspend();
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
        if (!sounding)
            m_timer->stop();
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
    QAudioSink* m_sink = nullptr;
    QIODevice* m_io = nullptr; // the sink's buffer
    QByteArray m_out;
    QTimer* m_timer = nullptr;
    std::function<void()> m_tick;
    QElapsedTimer m_clock;
    qint64 m_nullFrames = 0;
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

QString AudioOutput::DeviceName() const
{
    return m_worker->Name();
}

} // namespace platform::sound
