#include "platform/sound/AudioCapture.h"

#include "platform/core/Clock.h"
#include "platform/media/MediaBackend.h"
#include "platform/media/MediaModule.h"
#include "platform/sound/Mixer.h"

#include <vector>

namespace platform::sound {

namespace {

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
        // Delivers the silence due since the last Poll before the sink is dropped; afterwards Poll
        // does nothing until the next Start.
        Poll();
        m_sink = nullptr;
    }

    void Poll() override
    {
        if (!m_sink)
            return;
        // Counts from the start rather than from the last call, so rounding does not add up: at
        // 100 ms 2205 samples are due, and at 101 ms the total is 2227, so 22 more go out.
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

} // namespace

std::unique_ptr<AudioCapture> AudioCapture::Create()
{
    if (!Mixer::NullAudioWanted()) {
        // The device is reached through the media module.
        if (media::MediaBackend* backend = media::Backend()) {
            // A backend that returns no device is not an error here: control falls through to the
            // silent input.
            if (std::unique_ptr<AudioCapture> device = backend->OpenSoundInput(kRate))
                return device;
        }
    }
    return CreateNull();
}

std::unique_ptr<AudioCapture> AudioCapture::CreateNull(std::function<qint64()> clockMs)
{
    return std::make_unique<NullCapture>(std::move(clockMs));
}

} // namespace platform::sound
