/*
 * Plays one MIDI file through a FluidSynth synthesizer whose sound is added to the mixer's output.
 * The library, the synthesizer and its sound font are set up on first need by EnsureSynth, which
 * then attaches the object to the mixer. Load keeps the file's bytes, Play makes a new player for
 * them, and Mix renders block by block, which also moves the player forward and notices the end.
 * Control calls and the mixing thread share the player, the end flag and the gain, so these change
 * under the mixer's lock.
 */
#include "platform/sound/MidiSynth.h"

#include "platform/core/SystemLibrary.h"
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

// The synthesizer's functions, bound when the first MIDI file loads.
struct FluidApi
{
    // decltype takes each pointer's type from the library's header without calling for the symbol
    // itself, so the program needs no link to the library and a changed signature shows up when
    // compiling.
    decltype(&::new_fluid_settings) new_fluid_settings = nullptr;
    decltype(&::delete_fluid_settings) delete_fluid_settings = nullptr;
    decltype(&::fluid_settings_setint) fluid_settings_setint = nullptr;
    decltype(&::fluid_settings_setnum) fluid_settings_setnum = nullptr;
    decltype(&::fluid_settings_setstr) fluid_settings_setstr = nullptr;
    decltype(&::new_fluid_synth) new_fluid_synth = nullptr;
    decltype(&::delete_fluid_synth) delete_fluid_synth = nullptr;
    decltype(&::fluid_synth_sfload) fluid_synth_sfload = nullptr;
    decltype(&::fluid_synth_all_sounds_off) fluid_synth_all_sounds_off = nullptr;
    decltype(&::fluid_synth_set_gain) fluid_synth_set_gain = nullptr;
    decltype(&::fluid_synth_get_active_voice_count) fluid_synth_get_active_voice_count = nullptr;
    decltype(&::fluid_synth_write_float) fluid_synth_write_float = nullptr;
    decltype(&::new_fluid_player) new_fluid_player = nullptr;
    decltype(&::delete_fluid_player) delete_fluid_player = nullptr;
    decltype(&::fluid_player_add_mem) fluid_player_add_mem = nullptr;
    decltype(&::fluid_player_play) fluid_player_play = nullptr;
    decltype(&::fluid_player_stop) fluid_player_stop = nullptr;
    decltype(&::fluid_player_get_status) fluid_player_get_status = nullptr;
    decltype(&::fluid_player_get_total_ticks) fluid_player_get_total_ticks = nullptr;
    decltype(&::fluid_player_get_current_tick) fluid_player_get_current_tick = nullptr;
    decltype(&::fluid_set_log_function) fluid_set_log_function = nullptr;
};

FluidApi g_fluid;

// True once the library is loaded and every function bound; tried once.
bool LoadFluid()
{
    static const bool loaded = [] {
        // Static, so the library object outlives this function along with the pointers bound from
        // it.
        static platform::SystemLibrary library(BREVANO_FLUIDSYNTH);
        FluidApi api;
        const bool ok = library.Load()
                 && library.Bind(api.new_fluid_settings, "new_fluid_settings")
                 && library.Bind(api.delete_fluid_settings, "delete_fluid_settings")
                 && library.Bind(api.fluid_settings_setint, "fluid_settings_setint")
                 && library.Bind(api.fluid_settings_setnum, "fluid_settings_setnum")
                 && library.Bind(api.fluid_settings_setstr, "fluid_settings_setstr")
                 && library.Bind(api.new_fluid_synth, "new_fluid_synth")
                 && library.Bind(api.delete_fluid_synth, "delete_fluid_synth")
                 && library.Bind(api.fluid_synth_sfload, "fluid_synth_sfload")
                 && library.Bind(api.fluid_synth_all_sounds_off, "fluid_synth_all_sounds_off")
                 && library.Bind(api.fluid_synth_set_gain, "fluid_synth_set_gain")
                 && library.Bind(api.fluid_synth_get_active_voice_count, "fluid_synth_get_active_voice_count")
                 && library.Bind(api.fluid_synth_write_float, "fluid_synth_write_float")
                 && library.Bind(api.new_fluid_player, "new_fluid_player")
                 && library.Bind(api.delete_fluid_player, "delete_fluid_player")
                 && library.Bind(api.fluid_player_add_mem, "fluid_player_add_mem")
                 && library.Bind(api.fluid_player_play, "fluid_player_play")
                 && library.Bind(api.fluid_player_stop, "fluid_player_stop")
                 && library.Bind(api.fluid_player_get_status, "fluid_player_get_status")
                 && library.Bind(api.fluid_player_get_total_ticks, "fluid_player_get_total_ticks")
                 && library.Bind(api.fluid_player_get_current_tick, "fluid_player_get_current_tick")
                 && library.Bind(api.fluid_set_log_function, "fluid_set_log_function");
        if (!ok) {
            qWarning("Suono MIDI: la libreria del sintetizzatore non si carica (%s)",
                     qPrintable(library.errorString()));
            return false;
        }
        // The pointers are gathered in a local copy and published only when all of them are bound,
        // so a partial failure leaves g_fluid empty. The result is kept for the whole run: after a
        // failure, later calls return false without another attempt.
        g_fluid = api;
        return true;
    }();
    return loaded;
}

// Called only once LoadFluid succeeded: a synthesizer exists only then.
const FluidApi& Fluid()
{
    return g_fluid;
}

void LogFluidError(int, const char* message, void*)
{
    qWarning("Suono MIDI: %s", message);
}

void QuietFluidLog()
{
    // The log functions belong to the library as a whole, not to one synthesizer, so setting them
    // once serves every MidiSynth.
    static std::once_flag once;
    std::call_once(once, [] {
        Fluid().fluid_set_log_function(FLUID_PANIC, LogFluidError, nullptr);
        Fluid().fluid_set_log_function(FLUID_ERR, LogFluidError, nullptr);
        // A null function drops the messages of that level; only panics and errors reach the
        // program's log.
        Fluid().fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
        Fluid().fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
        Fluid().fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    });
}

} // namespace

MidiSynth::MidiSynth(Mixer& mixer)
    : m_mixer(mixer)
{
}

MidiSynth::~MidiSynth()
{
    // Detach comes first because it waits for the mixer's lock: once it returns, no block being
    // mixed can still use the synthesizer. The player is then deleted before the synthesizer it
    // plays on, and the settings last, since the synthesizer was made from them.
    if (m_attached)
        m_mixer.Detach(this);
    if (m_player)
        Fluid().delete_fluid_player(m_player);
    if (m_synth)
        Fluid().delete_fluid_synth(m_synth);
    if (m_settings)
        Fluid().delete_fluid_settings(m_settings);
}

QString MidiSynth::SoundFontPath()
{
    // The variable wins even when its path names no file; EnsureSynth then fails and the system
    // fonts are not tried.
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
    if (!LoadFluid())
        return false;
    QuietFluidLog();
    fluid_settings_t* settings = Fluid().new_fluid_settings();
    // The settings must be in place before the synthesizer is made from them. With a rate other
    // than the mixer's, pitch and tempo would both be off.
    Fluid().fluid_settings_setnum(settings, "synth.sample-rate", Mixer::kRate);
    Fluid().fluid_settings_setint(settings, "synth.cpu-cores", 1);
    // The player advances with the samples rendered, so it keeps the pace of
    // the output, the null output's too.
    Fluid().fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_synth_t* synth = Fluid().new_fluid_synth(settings);
    // The members are still unset here, so a failure frees both local objects and leaves the next
    // Load or Play free to try again.
    if (!synth || Fluid().fluid_synth_sfload(synth, QFile::encodeName(font).constData(), 1) == FLUID_FAILED) {
        if (synth)
            Fluid().delete_fluid_synth(synth);
        Fluid().delete_fluid_settings(settings);
        return false;
    }
    {
        // The block gives the lock back before Attach, which takes the same non-recursive mutex
        // and would otherwise deadlock. ApplyGain brings in a volume set before the synthesizer
        // existed.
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
    // The old player goes before its bytes are replaced, both under one lock, so no block is mixed
    // between the two steps.
    DropPlayer();
    m_smf = smf;
}

// Stops the file and cuts off every note; with the mixer's lock held.
void MidiSynth::DropPlayer()
{
    if (m_player) {
        Fluid().fluid_player_stop(m_player);
        Fluid().delete_fluid_player(m_player);
        m_player = nullptr;
    }
    // Channel -1 means all channels. Without this, notes already started would ring on after their
    // player is gone.
    if (m_synth)
        Fluid().fluid_synth_all_sounds_off(m_synth, -1);
}

void MidiSynth::Unload()
{
    // An empty file skips EnsureSynth and just drops the player; the synthesizer and its font stay
    // ready for the next file.
    Load(QByteArray());
}

int MidiSynth::Play()
{
    if (m_smf.isEmpty())
        return SoundError::NoSound;
    if (!EnsureSynth())
        return SoundError::NoSoundFont;
    m_mixer.Start();
    // Held until Play returns: giving the lock back wakes a sleeping output, which works only if
    // the new player is already in place and Sounding is true.
    const auto lock = m_mixer.Lock();
    // A player that has reached its end stays in m_player with m_ended set, so playing again
    // passes this test and starts afresh.
    if (m_player && !m_ended)
        return SoundError::None;
    DropPlayer();
    m_player = Fluid().new_fluid_player(m_synth);
    if (!m_player || Fluid().fluid_player_add_mem(m_player, m_smf.constData(), size_t(m_smf.size())) != FLUID_OK
        || Fluid().fluid_player_play(m_player) != FLUID_OK) {
        if (m_player)
            Fluid().delete_fluid_player(m_player);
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
    // m_ended is set by Mix alone, so a file stays "playing" until enough blocks have been
    // rendered, however much time passes.
    return m_player && !m_ended;
}

void MidiSynth::SetVolume(int volume)
{
    const auto lock = m_mixer.Lock();
    // Values outside the range are clamped: 70000 becomes 65535 and -5 becomes 0.
    m_volume = qBound(0, volume, kMaxVolume);
    ApplyGain();
}

void MidiSynth::ApplyGain()
{
    // Linear in the volume: 32768 of 65535 gives a gain of about 0.2. Without a synthesizer only
    // m_volume keeps the value.
    if (m_synth)
        Fluid().fluid_synth_set_gain(m_synth, kFullGain * float(m_volume) / kMaxVolume);
}

bool MidiSynth::Sounding() const
{
    // Called with the lock already held, so it repeats the test of Playing, which would lock
    // again.
    return m_synth && ((m_player && !m_ended) || Fluid().fluid_synth_get_active_voice_count(m_synth) > 0);
}

void MidiSynth::Mix(float* out, int frames, int)
{
    if (!m_synth)
        return;
    const bool playing = m_player && !m_ended;
    if (!playing && Fluid().fluid_synth_get_active_voice_count(m_synth) == 0)
        return;
    // The buffers only grow, so once the largest block has been seen the mixing thread allocates
    // no more.
    if (m_left.size() < size_t(frames)) {
        m_left.resize(size_t(frames));
        m_right.resize(size_t(frames));
    }
    // Rendering overwrites the two buffers, so they are separate from out, where other sources may
    // already have added their sound.
    Fluid().fluid_synth_write_float(m_synth, frames, m_left.data(), 0, 1, m_right.data(), 0, 1);
    for (int i = 0; i < frames; ++i) {
        out[2 * i] += m_left[size_t(i)];
        out[2 * i + 1] += m_right[size_t(i)];
    }
    // The player itself waits a while after the last event before it calls
    // itself done; the file has ended once its last tick has passed and no
    // note sounds any more.
    if (playing) {
        const int total = Fluid().fluid_player_get_total_ticks(m_player);
        // The total must be above 0, or a current tick of 0 would already count as past the end.
        // With a total of 0, only the player's own status ends the file.
        m_ended = Fluid().fluid_player_get_status(m_player) != FLUID_PLAYER_PLAYING
                  || (total > 0 && Fluid().fluid_player_get_current_tick(m_player) >= total
                      && Fluid().fluid_synth_get_active_voice_count(m_synth) == 0);
    }
}

} // namespace platform::sound
