#pragma once

#include <QString>
#include <QtGlobal>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::sound {

class AudioOutput;
class MixSource;

// Mixes every attached source into one stereo stream at 44.1 kHz. The stream
// goes to one QAudioSink fed from a thread of its own, so the program's
// effect loops never starve it; with no sound device (or BREVANO_AUDIO=null)
// a null output mixes the stream at the pace of the clock and drops it, so
// time still passes and channels become free.
//
// Sources change their state only with the mixer's lock held; the lock is
// held while a block is mixed, a few milliseconds of sound at a time.
class Mixer
{
public:
    enum class Output {
        Auto,   // the default sound device; the null output when there is none or BREVANO_AUDIO=null
        Null,   // the null output
        Manual, // no output: whoever owns the mixer calls Render (tests, measurements)
    };
    enum class Running { None, Device, Null };

    static constexpr int kRate = 44100;

    explicit Mixer(Output output = Output::Auto);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // The program's mixer, shared by every sound control; its output stops
    // when the application object goes.
    static Mixer& Shared();

    // Whether BREVANO_AUDIO=null asks for silence in place of the devices.
    static bool NullAudioWanted();

    // Starts the output when it is not running; a Manual mixer has none.
    void Start();
    // Stops the output; sources stay attached.
    void Stop();
    Running Active() const;
    // The device's description, "" for the null output.
    QString DeviceName() const;

    std::unique_lock<std::mutex> Lock() const { return std::unique_lock<std::mutex>(m_mutex); }
    // Both take the lock; never call them while holding it.
    void Attach(MixSource* source);
    void Detach(MixSource* source);

    // Mixes the next frames of every source into out (stereo, interleaved),
    // which it clears first. Takes the lock.
    void Render(float* out, int frames);
    // Frames mixed since the mixer was made.
    qint64 RenderedFrames() const { return m_rendered.load(); }

private:
    Output m_output;
    mutable std::mutex m_mutex;
    std::vector<MixSource*> m_sources;
    std::atomic<qint64> m_rendered{0};
    std::unique_ptr<AudioOutput> m_device;
};

} // namespace platform::sound
