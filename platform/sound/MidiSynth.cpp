#include "platform/sound/MidiSynth.h"

#include "platform/sound/Mixer.h"
#include "platform/sound/SoundError.h"

#include <QFileInfo>
#include <QStringList>
#include <fluidsynth.h>
#include <mutex>

namespace platform::sound {

namespace {

// The synthesizer's own gain at full volume: loud enough for a General MIDI
// piece, with room before the mix clips.
constexpr float kFullGain = 0.4f;

void LogFluidError(int, const char* message, void*)
{
    qWarning("Suono MIDI: %s", message);
}

void QuietFluidLog()
{
    static std::once_flag once;
    std::call_once(once, [] {
        fluid_set_log_function(FLUID_PANIC, LogFluidError, nullptr);
        fluid_set_log_function(FLUID_ERR, LogFluidError, nullptr);
        fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
        fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
        fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    });
}

} // namespace

MidiSynth::MidiSynth(Mixer& mixer)
    : m_mixer(mixer)
{
}

MidiSynth::~MidiSynth()
{
    if (m_attached)
        m_mixer.Detach(this);
    if (m_player)
        delete_fluid_player(m_player);
    if (m_synth)
        delete_fluid_synth(m_synth);
    if (m_settings)
        delete_fluid_settings(m_settings);
}

QString MidiSynth::SoundFontPath()
{
    if (qEnvironmentVariableIsSet("BREVANO_SOUNDFONT"))
        return qEnvironmentVariable("BREVANO_SOUNDFONT");
    const QStringList candidates = {
        QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2"),
        QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2"),
        QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2"),
        QStringLiteral("/usr/share/soundfonts/default.sf2"),
    };
    for (const QString& path : candidates)
        if (QFileInfo(path).isFile())
            return path;
    return QString();
}

// Makes the synthesizer with its sound font, outside the mixer's lock (a
// font takes a while to load); false when no font loads.
bool MidiSynth::EnsureSynth()
{
    if (m_synth)
        return true;
    const QString font = SoundFontPath();
    if (font.isEmpty() || !QFileInfo(font).isFile())
        return false;
    QuietFluidLog();
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", Mixer::kRate);
    fluid_settings_setint(settings, "synth.cpu-cores", 1);
    // The player advances with the samples rendered, so it keeps the pace of
    // the output, the null output's too.
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (!synth || fluid_synth_sfload(synth, QFile::encodeName(font).constData(), 1) == FLUID_FAILED) {
        if (synth)
            delete_fluid_synth(synth);
        delete_fluid_settings(settings);
        return false;
    }
    {
        const auto lock = m_mixer.Lock();
        m_settings = settings;
        m_synth = synth;
        ApplyGain();
    }
    m_mixer.Attach(this);
    m_attached = true;
    return true;
}

void MidiSynth::Load(const QByteArray& smf)
{
    // The sound font loads with the first file, so that playing never waits
    // for it; without a font the file still loads and Play says so.
    if (!smf.isEmpty())
        EnsureSynth();
    const auto lock = m_mixer.Lock();
    DropPlayer();
    m_smf = smf;
}

// Stops the file and cuts off every note; with the mixer's lock held.
void MidiSynth::DropPlayer()
{
    if (m_player) {
        fluid_player_stop(m_player);
        delete_fluid_player(m_player);
        m_player = nullptr;
    }
    if (m_synth)
        fluid_synth_all_sounds_off(m_synth, -1);
}

void MidiSynth::Unload()
{
    Load(QByteArray());
}

int MidiSynth::Play()
{
    if (m_smf.isEmpty())
        return SoundError::NoSound;
    if (!EnsureSynth())
        return SoundError::NoSoundFont;
    m_mixer.Start();
    const auto lock = m_mixer.Lock();
    if (m_player && !m_ended)
        return SoundError::None;
    DropPlayer();
    m_player = new_fluid_player(m_synth);
    if (!m_player || fluid_player_add_mem(m_player, m_smf.constData(), size_t(m_smf.size())) != FLUID_OK
        || fluid_player_play(m_player) != FLUID_OK) {
        if (m_player)
            delete_fluid_player(m_player);
        m_player = nullptr;
        return SoundError::BadFormat;
    }
    m_ended = false;
    return SoundError::None;
}

void MidiSynth::Stop()
{
    const auto lock = m_mixer.Lock();
    DropPlayer();
}

bool MidiSynth::Playing() const
{
    const auto lock = m_mixer.Lock();
    return m_player && !m_ended;
}

void MidiSynth::SetVolume(int volume)
{
    const auto lock = m_mixer.Lock();
    m_volume = qBound(0, volume, kMaxVolume);
    ApplyGain();
}

void MidiSynth::ApplyGain()
{
    if (m_synth)
        fluid_synth_set_gain(m_synth, kFullGain * float(m_volume) / kMaxVolume);
}

void MidiSynth::Mix(float* out, int frames, int)
{
    if (!m_synth)
        return;
    const bool playing = m_player && !m_ended;
    if (!playing && fluid_synth_get_active_voice_count(m_synth) == 0)
        return;
    if (m_left.size() < size_t(frames)) {
        m_left.resize(size_t(frames));
        m_right.resize(size_t(frames));
    }
    fluid_synth_write_float(m_synth, frames, m_left.data(), 0, 1, m_right.data(), 0, 1);
    for (int i = 0; i < frames; ++i) {
        out[2 * i] += m_left[size_t(i)];
        out[2 * i + 1] += m_right[size_t(i)];
    }
    // The player itself waits a while after the last event before it calls
    // itself done; the file has ended once its last tick has passed and no
    // note sounds any more.
    if (playing) {
        const int total = fluid_player_get_total_ticks(m_player);
        m_ended = fluid_player_get_status(m_player) != FLUID_PLAYER_PLAYING
                  || (total > 0 && fluid_player_get_current_tick(m_player) >= total
                      && fluid_synth_get_active_voice_count(m_synth) == 0);
    }
}

} // namespace platform::sound
