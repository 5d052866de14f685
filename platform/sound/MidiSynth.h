#pragma once

#include "platform/sound/MixSource.h"

#include <QByteArray>
#include <QString>
#include <vector>

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;

namespace platform::sound {

class Mixer;

// The MIDI device of a sound control: a FluidSynth synthesizer with the
// General MIDI sound font, rendered into the mixer, playing one MIDI file.
// Its members take the mixer's lock themselves.
class MidiSynth : public MixSource
{
public:
    static constexpr int kMaxVolume = 65535;

    explicit MidiSynth(Mixer& mixer);
    ~MidiSynth() override;
    MidiSynth(const MidiSynth&) = delete;
    MidiSynth& operator=(const MidiSynth&) = delete;

    // Holds a checked standard MIDI file; stops the one playing. The first
    // file loads the sound font.
    void Load(const QByteArray& smf);
    void Unload();
    // Plays the file from its start, or goes on when it plays already.
    // SoundError::None, NoSound without a file, NoSoundFont when no sound
    // font can be loaded.
    int Play();
    void Stop();
    // Until the last event of the file has been played and the last note
    // has died away.
    bool Playing() const;
    // The synthesizer's gain, full at kMaxVolume.
    int Volume() const { return m_volume; }
    void SetVolume(int volume);

    // The sound font used: $BREVANO_SOUNDFONT when set, else the system's
    // General MIDI font; "" when there is none.
    static QString SoundFontPath();

    void Mix(float* out, int frames, int rate) override;
    bool Sounding() const override;

private:
    bool EnsureSynth();
    void DropPlayer();
    void ApplyGain();

    Mixer& m_mixer;
    _fluid_hashtable_t* m_settings = nullptr;
    _fluid_synth_t* m_synth = nullptr;
    _fluid_player_t* m_player = nullptr;
    bool m_attached = false;
    bool m_ended = false; // the file has played to its end
    QByteArray m_smf;
    int m_volume = kMaxVolume;
    std::vector<float> m_left;
    std::vector<float> m_right;
};

} // namespace platform::sound
