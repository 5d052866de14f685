// Sound to and from the system's devices through Qt's audio sink and source.
#include "platform/media/ModuleParts.h"

#include "platform/sound/AudioCapture.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>

namespace platform::media::module {

namespace {

// The sink, fed (its own pulling comes in large blocks far apart, which
// would hold a new sound back).
class DeviceSink final : public SoundSink
{
public:
    // failed must hold a callable, since it is called unchecked. It runs at most once, and only
    // for a stop that carries an error; an ordinary stop is ignored.
    DeviceSink(const QAudioDevice& device, const QAudioFormat& format, int bufferBytes, std::function<void()> failed)
        : m_sink(new QAudioSink(device, format, this))
        , m_description(device.description())
    {
        // Has to come before start, which opens the device with this size.
        m_sink->setBufferSize(bufferBytes);
        QObject::connect(m_sink, &QAudioSink::stateChanged, this, [this, failed = std::move(failed)](QAudio::State s) {
            if (s == QAudio::StoppedState && m_sink->error() != QAudio::NoError) {
                qWarning("Suono: il dispositivo si è fermato (errore %d); uscita muta", int(m_sink->error()));
                // Cut off before reporting, so that no later state change of the sink calls failed
                // again.
                m_sink->disconnect(this);
                failed();
            }
        });
        // Started with no device to pull from, the sink returns the one that Write pushes into;
        // null means it did not open.
        m_io = m_sink->start();
    }

    ~DeviceSink() override
    {
        // Stopping changes the state, so the handler goes first: it must not run for an object
        // that is being destroyed.
        m_sink->disconnect(this);
        m_sink->stop();
    }

    bool Started() const { return m_io && m_sink->error() == QAudio::NoError && !Stopped(); }

    QString Description() const override { return m_description; }
    qint64 BytesFree() const override { return m_sink->bytesFree(); }
    qint64 BufferSize() const override { return m_sink->bufferSize(); }
    // The number of bytes accepted is not passed back; BytesFree tells beforehand how much fits.
    void Write(const char* data, qint64 size) override { m_io->write(data, size); }
    bool Stopped() const override { return m_sink->state() == QAudio::StoppedState; }
    bool Suspended() const override { return m_sink->state() == QAudio::SuspendedState; }
    void Suspend() override { m_sink->suspend(); }
    void Resume() override { m_sink->resume(); }

private:
    // A child of this object, which deletes it.
    QAudioSink* m_sink;
    QIODevice* m_io = nullptr;
    QString m_description;
};

QAudioFormat Int16Format(int rate, int channels)
{
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

// QAudioSource in push mode on a thread of its own, so that a busy program
// does not let the device's buffer run over.
class DeviceCapture final : public sound::AudioCapture
{
public:
    DeviceCapture(const QAudioDevice& device, const QAudioFormat& format)
        : m_device(device)
        , m_format(format)
    {
        m_thread.setObjectName(QStringLiteral("Recorder"));
    }

    // The thread has to end before its QThread member is destroyed.
    ~DeviceCapture() override { Stop(); }

    // Opens the device on the capture thread and waits for the outcome. It must be called from
    // another thread, because a blocking call queued to the caller's own thread would deadlock.
    // The sink given here runs on the capture thread.
    bool Start(Sink sink) override
    {
        Stop();
        m_thread.start(QThread::HighPriority);
        bool started = false;
        m_host = new QObject;
        m_host->moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            m_host,
            [this, &started, sink = std::move(sink)] {
                // Created here rather than in the constructor, so that the source and its signals
                // belong to the capture thread.
                m_source = new QAudioSource(m_device, m_format);
                QIODevice* io = m_source->start();
                if (!io || m_source->error() != QAudio::NoError)
                    return;
                // With m_host as context the handler runs in the capture thread's event loop,
                // whatever the program's thread is doing.
                QObject::connect(io, &QIODevice::readyRead, m_host, [io, sink] {
                    const QByteArray bytes = io->readAll();
                    // Mono 16-bit samples take two bytes each, so 640 bytes are handed on as 320
                    // samples. The pointer holds only during the call.
                    if (bytes.size() >= 2)
                        sink(reinterpret_cast<const qint16*>(bytes.constData()), bytes.size() / 2);
                });
                started = true;
            },
            Qt::BlockingQueuedConnection);
        // A source that did not start still exists, as do its thread and host; Stop clears all
        // three.
        if (!started)
            Stop();
        return started;
    }

    void Stop() override
    {
        // The host exists only while the thread runs, so this also makes a second Stop harmless.
        if (!m_thread.isRunning())
            return;
        QMetaObject::invokeMethod(
            m_host,
            [this] {
                if (m_source)
                    m_source->stop();
                // Deleted on the thread that created it, while that thread still handles events.
                delete m_source;
                m_source = nullptr;
            },
            Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
        // Its thread has ended by now, so it may be deleted from this one.
        delete m_host;
        m_host = nullptr;
    }

private:
    QAudioDevice m_device;
    QAudioFormat m_format;
    QThread m_thread;
    QObject* m_host = nullptr;
    QAudioSource* m_source = nullptr;
};

} // namespace

std::unique_ptr<SoundSink> OpenSoundSink(int rate, int bufferBytes, std::function<void()> failed)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return nullptr;
    // Two channels of 16 bits make 4 bytes a frame: a bufferBytes of 8192 holds 2048 frames.
    const QAudioFormat format = Int16Format(rate, 2);
    if (!device.isFormatSupported(format)) {
        qWarning("Suono: il dispositivo %s non accetta %d Hz stereo a 16 bit; uscita muta",
                 qPrintable(device.description()), rate);
        return nullptr;
    }
    auto sink = std::make_unique<DeviceSink>(device, format, bufferBytes, std::move(failed));
    if (!sink->Started())
        return nullptr;
    return sink;
}

// The capture comes back not yet started and bound to the device that is the default now; a later
// change of default is not followed.
std::unique_ptr<sound::AudioCapture> OpenSoundInput(int rate)
{
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    const QAudioFormat format = Int16Format(rate, 1);
    if (device.isNull() || !device.isFormatSupported(format))
        return nullptr;
    return std::make_unique<DeviceCapture>(device, format);
}

} // namespace platform::media::module
