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
#include <mutex>
#include <cmath>

namespace platform::sound {

namespace {

constexpr int kBlockFrames = 1024;
// What the sink holds ahead of the loudspeaker: short enough that a sound
// starts at once, long enough that a busy machine does not break it up.
constexpr int kSinkBufferFrames = 2048;
constexpr int kNullPeriodMs = 5;

bool NullAudioWanted()
{
    return qEnvironmentVariable("BREVANO_AUDIO").compare(QLatin1String("null"), Qt::CaseInsensitive) == 0;
}

// The mixed stream as 16-bit stereo for the sink to pull.
class MixStream : public QIODevice
{
public:
    explicit MixStream(Mixer& mixer)
        : m_mixer(mixer)
    {
    }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return (qint64(kBlockFrames) * 4) + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxlen) override
    {
        const qint64 frames = maxlen / 4;
        for (qint64 done = 0; done < frames;) {
            const int n = int(std::min<qint64>(kBlockFrames, frames - done));
            m_mixer.Render(m_block, n);
            char* to = data + done * 4;
            for (int i = 0; i < 2 * n; ++i) {
                const float v = std::clamp(m_block[i], -1.0f, 1.0f);
                qToLittleEndian<qint16>(qint16(std::lrint(v * 32767.0f)), to + 2 * i);
            }
            done += n;
        }
        return frames * 4;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    Mixer& m_mixer;
    float m_block[2 * kBlockFrames];
};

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
        if (m_allowDevice && !NullAudioWanted() && StartDevice())
            return;
        StartNull();
    }

    // deferred: called from the sink's own signal, which must not delete it.
    void End(bool deferred = false)
    {
        if (m_sink) {
            m_sink->disconnect(this);
            m_sink->stop();
            if (deferred) {
                m_sink->deleteLater();
                m_stream->deleteLater();
            } else {
                delete m_sink;
                delete m_stream;
            }
        }
        m_sink = nullptr;
        m_stream = nullptr;
        delete m_timer;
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
        m_stream = new MixStream(m_mixer);
        m_stream->open(QIODevice::ReadOnly);
        m_sink = new QAudioSink(device, format);
        m_sink->setBufferSize(kSinkBufferFrames * 4);
        QObject::connect(m_sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
            if (state == QAudio::StoppedState && m_sink && m_sink->error() != QAudio::NoError) {
                qWarning("Suono: il dispositivo si è fermato (errore %d); uscita muta", int(m_sink->error()));
                End(true);
                StartNull();
            }
        });
        m_sink->start(m_stream);
        if (m_sink->error() != QAudio::NoError || m_sink->state() == QAudio::StoppedState) {
            End();
            return false;
        }
        SetName(device.description());
        kind = Mixer::Running::Device;
        return true;
    }

    void StartNull()
    {
        m_clock.start();
        m_nullFrames = 0;
        m_timer = new QTimer;
        m_timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(m_timer, &QTimer::timeout, this, [this] { PumpNull(); });
        m_timer->start(kNullPeriodMs);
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
    MixStream* m_stream = nullptr;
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
