#pragma once

#include <QString>
#include <QtGlobal>
#include <atomic>
#include <functional>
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
// held while a block is mixed, a few milliseconds of sound at a time. While
// no source sounds the output sleeps: its thread does not wake until a lock
// is given back with a source sounding again.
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

    // The mixer's lock; giving it back wakes a sleeping output when a
    // source sounds.
    class Guard
    {
    public:
        explicit Guard(const Mixer& mixer);
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        const Mixer& m_mixer;
        std::unique_lock<std::mutex> m_lock;
    };
    Guard Lock() const { return Guard(*this); }
    // Both take the lock; never call them while holding it.
    void Attach(MixSource* source);
    void Detach(MixSource* source);

    // Mixes the next frames of every source into out (stereo, interleaved),
    // which it clears first. Takes the lock.
    void Render(float* out, int frames);
    // Frames mixed since the mixer was made.
    qint64 RenderedFrames() const { return m_rendered.load(); }
    // Whether the output sleeps, no source sounding.
    bool Sleeping() const;
    // Whether the output is at rest: asleep with nothing of it left running
    // (a device suspended once it has played out what it held).
    bool Resting() const;

private:
    friend class OutputWorker;
    friend class AudioOutput;

    // The output's mixing: Render, and when no source sounds any more, the
    // output is marked asleep and false comes back (it stops until woken).
    bool RenderForOutput(float* out, int frames);
    bool AnySounding() const;
    void MixLocked(float* out, int frames);

    Output m_output;
    mutable std::mutex m_mutex;
    std::vector<MixSource*> m_sources;
    std::atomic<qint64> m_rendered{0};
    std::unique_ptr<AudioOutput> m_device;
    // With the lock held: whether the output sleeps, and how to wake it.
    mutable bool m_asleep = false;
    std::function<void()> m_wake;
};

} // namespace platform::sound
