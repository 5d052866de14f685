#include "platform/sound/AudioCapture.h"

#include "platform/core/Clock.h"
#include "platform/sound/Mixer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>
#include <vector>

namespace platform::sound {

namespace {

QAudioFormat CaptureFormat()
{
    QAudioFormat format;
    format.setSampleRate(AudioCapture::kRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

class NullCapture : public AudioCapture
{
public:
    explicit NullCapture(std::function<qint64()> clockMs)
        : m_clock(std::move(clockMs))
    {
        if (!m_clock)
            m_clock = [] { return platform::MonotonicMilliseconds(); };
    }

    bool Start(Sink sink) override
    {
        m_sink = std::move(sink);
        m_start = m_clock();
        m_delivered = 0;
        return true;
    }

    void Stop() override
    {
        Poll();
        m_sink = nullptr;
    }

    void Poll() override
    {
        if (!m_sink)
            return;
        const qint64 due = (m_clock() - m_start) * kRate / 1000 - m_delivered;
        if (due <= 0)
            return;
        const std::vector<qint16> silence(size_t(due), 0);
        m_sink(silence.data(), qsizetype(due));
        m_delivered += due;
    }

private:
    std::function<qint64()> m_clock;
    Sink m_sink;
    qint64 m_start = 0;
    qint64 m_delivered = 0;
};

// QAudioSource in push mode on a thread of its own, so that a busy program
// does not let the device's buffer run over.
class DeviceCapture : public AudioCapture
{
public:
    explicit DeviceCapture(const QAudioDevice& device)
        : m_device(device)
    {
        m_thread.setObjectName(QStringLiteral("Recorder"));
    }

    ~DeviceCapture() override { Stop(); }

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
                m_source = new QAudioSource(m_device, CaptureFormat());
                QIODevice* io = m_source->start();
                if (!io || m_source->error() != QAudio::NoError)
                    return;
                QObject::connect(io, &QIODevice::readyRead, m_host, [io, sink] {
                    const QByteArray bytes = io->readAll();
                    if (bytes.size() >= 2)
                        sink(reinterpret_cast<const qint16*>(bytes.constData()), bytes.size() / 2);
                });
                started = true;
            },
            Qt::BlockingQueuedConnection);
        if (!started)
            Stop();
        return started;
    }

    void Stop() override
    {
        if (!m_thread.isRunning())
            return;
        QMetaObject::invokeMethod(
            m_host,
            [this] {
                if (m_source)
                    m_source->stop();
                delete m_source;
                m_source = nullptr;
            },
            Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
        delete m_host;
        m_host = nullptr;
    }

private:
    QAudioDevice m_device;
    QThread m_thread;
    QObject* m_host = nullptr;
    QAudioSource* m_source = nullptr;
};

} // namespace

std::unique_ptr<AudioCapture> AudioCapture::Create()
{
    if (!Mixer::NullAudioWanted()) {
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (!device.isNull() && device.isFormatSupported(CaptureFormat()))
            return std::make_unique<DeviceCapture>(device);
    }
    return CreateNull();
}

std::unique_ptr<AudioCapture> AudioCapture::CreateNull(std::function<qint64()> clockMs)
{
    return std::make_unique<NullCapture>(std::move(clockMs));
}

} // namespace platform::sound
