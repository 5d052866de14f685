#pragma once

namespace platform::sound {

// Something the mixer adds into its output: a wave channel, the MIDI
// synthesizer, the recorder's playback.
class MixSource
{
public:
    virtual ~MixSource() = default;
    // Adds frames of stereo sound (interleaved left, right) into out, at the
    // mixer's rate. Runs on the mixing thread with the mixer's lock held.
    virtual void Mix(float* out, int frames, int rate) = 0;
    // Whether Mix has anything to add now: a sound playing, or notes still
    // dying away. With the mixer's lock held; the output sleeps while no
    // source sounds.
    virtual bool Sounding() const = 0;
};

} // namespace platform::sound
