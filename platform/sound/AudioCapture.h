#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>

namespace platform::sound {

// Where the recorder's sound comes from: 16-bit mono samples at 22050 Hz,
// from the default input device through QAudioSource on a thread of its own,
// or silence at the pace of the clock when there is no device.
class AudioCapture
{
public:
    static constexpr int kRate = 22050;
    // Called with each run of samples, on whatever thread captured them.
    using Sink = std::function<void(const qint16* samples, qsizetype count)>;

    virtual ~AudioCapture() = default;
    // False when the input cannot start.
    virtual bool Start(Sink sink) = 0;
    virtual void Stop() = 0;
    // Hands the sink what has been captured up to now.
    virtual void Poll() {}

    // The default input device; the null input with BREVANO_AUDIO=null or
    // when there is no input device.
    static std::unique_ptr<AudioCapture> Create();
    // Silence as long as the clock (milliseconds) says; the program's
    // monotonic clock unless one is given.
    static std::unique_ptr<AudioCapture> CreateNull(std::function<qint64()> clockMs = {});
};

} // namespace platform::sound
