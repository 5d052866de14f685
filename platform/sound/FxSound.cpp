/*
 * Turns property writes and numbered commands into calls on an array of wave channels and on a
 * MIDI synth that is created by the first MIDI load. The mixer gets pointers to the channels while
 * the device is open, so their sounds and settings are read and changed here under the mixer's
 * lock. Commands and successful file loads end in Finish, which sets the error code and text; a
 * refused value goes through Refuse and stays pending until the next Finish. The device has to be
 * opened before a wave channel can play. Access by name or number ends in the same getters and
 * setters.
 */
#include "platform/sound/FxSound.h"

#include "platform/core/Error.h"
#include "platform/sound/MidiFile.h"
#include "platform/sound/MidiSynth.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/SoundError.h"
#include "platform/sound/SoundMemberTable.h"

#include <functional>
#include <map>

namespace platform::sound {

namespace {

// Reads and writes a member through QVariant, so members of different types fit in one table.
struct Access
{
    std::function<QVariant(const FxSound&)> get;
    std::function<void(FxSound&, const QVariant&)> set; // empty: read-only
};

// The table is built on the first call and shared by all controls. Names match with their exact
// case, so "device" is not found, and iterating the map gives them in sorted order.
const std::map<QString, Access>& Members()
{
    using S = FxSound;
    using V = QVariant;
    // toInt() yields 0 for a value that holds no number, and the setter judges that 0 like any
    // other: setChannel refuses it, while setDevice takes it as WaveDevice.
    static const std::map<QString, Access> members = {
        {"Device", {[](const S& s) { return V(s.Device()); }, [](S& s, const V& v) { s.setDevice(v.toInt()); }}},
        {"FileName", {[](const S& s) { return V(s.FileName()); }, [](S& s, const V& v) { s.setFileName(v.toString()); }}},
        {"ErrorText", {[](const S& s) { return V(s.ErrorText()); }, {}}},
        {"ErrorCode", {[](const S& s) { return V(s.ErrorCode()); }, {}}},
        {"Mode", {[](const S& s) { return V(s.Mode()); }, {}}},
        {"Length", {[](const S& s) { return V(s.Length()); }, {}}},
        {"Command", {[](const S& s) { return V(s.Command()); }, [](S& s, const V& v) { s.setCommand(v.toInt()); }}},
        {"MidiVolume", {[](const S& s) { return V(s.MidiVolume()); }, [](S& s, const V& v) { s.setMidiVolume(v.toInt()); }}},
        {"MidiVolumeWorks", {[](const S& s) { return V(s.MidiVolumeWorks()); }, {}}},
        {"WaveCommand", {[](const S& s) { return V(s.WaveCommand()); }, [](S& s, const V& v) { s.setWaveCommand(v.toInt()); }}},
        {"OpenError", {[](const S& s) { return V(s.OpenError()); }, {}}},
        {"Channel", {[](const S& s) { return V(s.Channel()); }, [](S& s, const V& v) { s.setChannel(v.toInt()); }}},
        {"Status", {[](const S& s) { return V(s.Status()); }, {}}},
        {"Frequency", {[](const S& s) { return V(s.Frequency()); }, [](S& s, const V& v) { s.setFrequency(v.toInt()); }}},
        {"Pan", {[](const S& s) { return V(s.Pan()); }, [](S& s, const V& v) { s.setPan(v.toInt()); }}},
        {"Volume", {[](const S& s) { return V(s.Volume()); }, [](S& s, const V& v) { s.setVolume(v.toInt()); }}},
        {"ParentWindow", {[](const S& s) { return V::fromValue(s.ParentWindow()); },
                          [](S& s, const V& v) { s.setParentWindow(v.value<qintptr>()); }}},
    };
    return members;
}

// Throws on every path; being noreturn, it lets callers use their iterator or pointer right after
// the check without an else branch.
[[noreturn]] void NotSupported(const QString& name)
{
    throw Error(SoundError::NotSupported, SoundError::Text(SoundError::NotSupported), name);
}

} // namespace

FxSound::FxSound(QObject* parent)
    : FxSound(Mixer::Shared(), parent)
{
}

// The mixer is kept by reference and may be used again by the destructor, so it must outlive this
// object. No channel is attached yet; that waits for OpenDevice.
FxSound::FxSound(Mixer& mixer, QObject* parent)
    : QObject(parent)
    , m_mixer(mixer)
{
}

FxSound::~FxSound()
{
    // An open device has handed the mixer pointers into m_channels, so they must be withdrawn
    // before the array is destroyed.
    CloseChannels();
}

// --- errors ----------------------------------------------------------------

void FxSound::SetError(int number, const QString& text)
{
    m_errorCode = number;
    m_errorText = text;
}

// A command's outcome: its own error, else a value refused since the last
// command, else none.
void FxSound::Finish(int commandError)
{
    const int error = commandError != SoundError::None ? commandError : m_refused;
    SetError(error, SoundError::Text(error));
    // A refusal is reported once: after setChannel(40) the next command that succeeds still ends
    // with InvalidValue, and the one after that with None. A command with an error of its own
    // drops the refusal as well.
    m_refused = SoundError::None;
}

// Shows the error at once and keeps it for the next Finish. A second refusal replaces the first.
// Setters call this instead of storing the value, so the old one stays in force.
void FxSound::Refuse(int error)
{
    m_refused = error;
    SetError(error, SoundError::Text(error));
}

// --- shared members ----------------------------------------------------------

void FxSound::setDevice(int device)
{
    if (device != WaveDevice && device != MidiDevice)
        return Refuse(SoundError::InvalidValue);
    m_device = device;
}

QString FxSound::FileName() const
{
    // The MIDI name is this object's own copy, so it needs no lock; a wave name belongs to the
    // channel.
    if (m_device == MidiDevice)
        return m_midiFile;
    const auto lock = m_mixer.Lock();
    return Current().FileName();
}

void FxSound::setFileName(const QString& fileName)
{
    try {
        if (m_device == MidiDevice)
            LoadMidi(fileName);
        else
            LoadWave(fileName);
    } catch (const Error& e) {
        // SetError rather than Finish, so a refusal still pending is kept for the next command
        // while the load's own number and text show now.
        SetError(e.number(), e.description());
        throw;
    }
    Finish(SoundError::None);
}

void FxSound::LoadWave(const QString& fileName)
{
    // An empty name frees the current channel without any file access, and setFileName then counts
    // it as a success.
    if (fileName.isEmpty()) {
        const auto lock = m_mixer.Lock();
        Current().Release();
        return;
    }
    // Read and checked before the channel changes, outside the lock.
    auto sound = WaveFile::Load(fileName);
    const auto lock = m_mixer.Lock();
    Current().SetSound(std::move(sound), fileName);
}

void FxSound::LoadMidi(const QString& fileName)
{
    // The file is read before any member changes, so a load that throws here leaves the synth, its
    // music and m_midiFile as they were. An empty name goes down the same path with empty data.
    const QByteArray smf = fileName.isEmpty() ? QByteArray() : MidiFile::Load(fileName);
    if (!m_midi) {
        m_midi = std::make_unique<MidiSynth>(m_mixer);
        // A volume set before the synth existed was only stored in m_midiVolume, so it is passed
        // on here.
        m_midi->SetVolume(m_midiVolume);
    }
    m_midi->Load(smf);
    m_midiFile = fileName;
}

QString FxSound::Mode() const
{
    bool playing = false;
    if (m_device == MidiDevice) {
        // With no synth nothing has been loaded yet, which counts as stopped.
        playing = m_midi && m_midi->Playing();
    } else {
        const auto lock = m_mixer.Lock();
        playing = Current().Playing();
    }
    return playing ? QStringLiteral("playing") : QStringLiteral("stopped");
}

qint64 FxSound::Length() const
{
    // Reads the current wave channel whatever m_device is; a channel without a sound has length 0.
    const auto lock = m_mixer.Lock();
    const auto& sound = Current().Sound();
    return sound ? sound->LengthMs() : 0;
}

// --- MIDI device -------------------------------------------------------------

void FxSound::setCommand(int command)
{
    // The code is stored even when it turns out to be invalid, so Command() returns the last one
    // requested. Stopping without a synth succeeds, while playing without one is NoSound.
    m_command = command;
    int error = SoundError::None;
    if (command == MidiStop) {
        if (m_midi)
            m_midi->Stop();
    } else if (command == MidiPlay) {
        error = m_midi ? m_midi->Play() : SoundError::NoSound;
    } else {
        error = SoundError::InvalidCommand;
    }
    Finish(error);
}

void FxSound::setMidiVolume(int volume)
{
    if (volume < 0 || volume > MidiSynth::kMaxVolume)
        return Refuse(SoundError::InvalidValue);
    // Kept even when there is no synth yet; LoadMidi applies it when it creates one.
    m_midiVolume = volume;
    if (m_midi)
        m_midi->SetVolume(volume);
}

// --- wave channels -----------------------------------------------------------

void FxSound::setWaveCommand(int command)
{
    m_waveCommand = command;
    Finish(RunWaveCommand(command));
}

int FxSound::RunWaveCommand(int command)
{
    // Opening and closing are handled before the lock below is taken, since CloseChannels takes
    // that lock itself. Other codes, unknown ones included, go on to the second switch.
    switch (command) {
    case OpenDevice:
        OpenChannels();
        m_openError = SoundError::None;
        return SoundError::None;
    case CloseDevice:
        CloseChannels();
        return SoundError::None;
    default:
        break;
    }
    // The output (a thread, and the media module on a sound device) starts
    // with the first sound played, not with the opening.
    if (command == Play && m_open)
        m_mixer.Start();
    // One lock spans the whole command, so no other holder of the lock can see a channel stopped
    // by BeforePlay but not yet rewound.
    const auto lock = m_mixer.Lock();
    WaveChannel& channel = Current();
    switch (command) {
    case BeforePlay:
        channel.Stop();
        channel.SetPosition(0);
        channel.SetEnd(-1);
        return SoundError::None;
    case Play:
        // A closed device is reported before a missing sound: Play on an empty channel gives
        // DeviceNotOpen while closed and NoSound once open.
        if (!m_open)
            return SoundError::DeviceNotOpen;
        return channel.Play() ? SoundError::None : SoundError::NoSound;
    case StopChannel:
        channel.Stop();
        return SoundError::None;
    case ReleaseChannel:
        channel.Release();
        return SoundError::None;
    case StopAll:
        // Covers all channels of this control, whichever one is current, and leaves their sounds
        // loaded.
        for (WaveChannel& c : m_channels)
            c.Stop();
        return SoundError::None;
    default:
        return SoundError::InvalidCommand;
    }
}

void FxSound::OpenChannels()
{
    // Opening twice does nothing more, so a channel is not attached a second time.
    if (m_open)
        return;
    for (WaveChannel& channel : m_channels)
        m_mixer.Attach(&channel);
    m_open = true;
}

void FxSound::StartOutput()
{
    // Does nothing on a closed device and reports no error.
    if (m_open)
        m_mixer.Start();
}

// Closing the device stops every channel and lets their sounds go.
void FxSound::CloseChannels()
{
    // Closing a device that is not open changes nothing, so sounds loaded while it was closed stay
    // in their channels.
    if (!m_open)
        return;
    // Channels leave the mixer first and lose their sounds afterwards, under the lock.
    for (WaveChannel& channel : m_channels)
        m_mixer.Detach(&channel);
    const auto lock = m_mixer.Lock();
    for (WaveChannel& channel : m_channels)
        channel.Release();
    m_open = false;
}

void FxSound::setChannel(int channel)
{
    // Channels count from 1 and Current() subtracts one: 32 selects m_channels[31], 33 is refused.
    // This check is what keeps Current() inside the array.
    if (channel < 1 || channel > kChannels)
        return Refuse(SoundError::InvalidValue);
    m_channel = channel;
}

int FxSound::Status() const
{
    const auto lock = m_mixer.Lock();
    return Current().Playing() ? 1 : 0;
}

int FxSound::Frequency() const
{
    const auto lock = m_mixer.Lock();
    return Current().Frequency();
}

void FxSound::setFrequency(int hertz)
{
    // The channel judges the range itself and answers false for a value it does not take; setPan
    // and setVolume work the same way. The setting goes to the current channel alone.
    const auto lock = m_mixer.Lock();
    if (!Current().SetFrequency(hertz))
        Refuse(SoundError::InvalidValue);
}

int FxSound::Pan() const
{
    const auto lock = m_mixer.Lock();
    return Current().Pan();
}

void FxSound::setPan(int hundredthsDb)
{
    const auto lock = m_mixer.Lock();
    if (!Current().SetPan(hundredthsDb))
        Refuse(SoundError::InvalidValue);
}

int FxSound::Volume() const
{
    const auto lock = m_mixer.Lock();
    return Current().Volume();
}

void FxSound::setVolume(int hundredthsDb)
{
    const auto lock = m_mixer.Lock();
    if (!Current().SetVolume(hundredthsDb))
        Refuse(SoundError::InvalidValue);
}

// --- members by name and number ---------------------------------------------

void FxSound::SetByName(const QString& name, const QVariant& value)
{
    const auto it = Members().find(name);
    if (it == Members().end())
        NotSupported(name);
    if (!it->second.set)
        throw Error(SoundError::ReadOnly, SoundError::Text(SoundError::ReadOnly), name);
    // An out-of-range value does not throw here: the setter refuses it and ErrorCode tells. A file
    // that fails to load does throw.
    it->second.set(*this, value);
}

QVariant FxSound::ByName(const QString& name) const
{
    const auto it = Members().find(name);
    if (it == Members().end())
        NotSupported(name);
    return it->second.get(*this);
}

void FxSound::SetMember(int number, const QVariant& value)
{
    // The number is turned into a name and handed to SetByName, so both ways share the same
    // checks. For an unknown number the error carries the number as text.
    const SoundMember* m = FindSoundMember(number);
    if (!m)
        NotSupported(QString::number(number));
    SetByName(QString::fromLatin1(m->member), value);
}

QVariant FxSound::Member(int number) const
{
    const SoundMember* m = FindSoundMember(number);
    if (!m)
        NotSupported(QString::number(number));
    return ByName(QString::fromLatin1(m->member));
}

QStringList FxSound::MemberNames()
{
    // Read-only members are listed too.
    QStringList names;
    for (const auto& [name, access] : Members())
        names << name;
    return names;
}

} // namespace platform::sound
