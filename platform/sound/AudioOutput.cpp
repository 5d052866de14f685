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

// Mixes frames into 16-bit stereo, a block at a time.
void RenderInt16(Mixer& mixer, float* block, char* to, qint64 frames)
{
    for (qint64 done = 0; done < frames;) {
        const int n = int(std::min<qint64>(kBlockFrames, frames - done));
        mixer.Render(block, n);
        char* out = to + done * 4;
        for (int i = 0; i < 2 * n; ++i) {
            const float v = std::clamp(block[i], -1.0f, 1.0f);
            qToLittleEndian<qint16>(qint16(std::lrint(v * 32767.0f)), out + 2 * i);
        }
        done += n;
    }
}

} // namespace

// Lives on the output thread; owns the sink or the null output's timer.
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
        m_timer = new QTimer;
        m_timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(m_timer, &QTimer::timeout, this, tick);
        m_timer->start(kPeriodMs);
    }

    // Tops the sink's buffer up with what it has room for.
    void FeedDevice()
    {
        const qint64 frames = m_sink->bytesFree() / 4;
        if (frames <= 0)
            return;
        if (m_out.size() < frames * 4)
            m_out.resize(frames * 4);
        RenderInt16(m_mixer, m_block, m_out.data(), frames);
        m_io->write(m_out.constData(), frames * 4);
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
        for (qint64 done = 0; done < due;) {
            const int n = int(std::min<qint64>(kBlockFrames, due - done));
            m_mixer.Render(m_block, n);
            done += n;
        }
        m_nullFrames += std::max<qint64>(due, 0);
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
    QMetaObject::invokeMethod(m_worker, [w = m_worker] { w->Begin(); }, Qt::BlockingQueuedConnection);
}

AudioOutput::~AudioOutput()
{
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
