#pragma once

#include "platform/sound/WaveChannel.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <memory>

namespace platform::sound {

class Mixer;
class MidiSynth;

// The FX sound control: numbered wave channels, mixed by our own mixer, and
// one MIDI device. Controls live side by side (the sound engine's wave and
// MIDI controls, the previews of the file dialog and the editors): each has
// channels and a MIDI device of its own, so closing one never silences
// another.
//
// A load succeeds or fails at once and never yields: setting FileName reads
// and checks the whole file, and a file that cannot be loaded raises
// platform::Error with its number and description and leaves the control as
// it was. After every command ErrorCode and ErrorText tell how it went: the
// command's own error, else a value refused since the previous command
// (out-of-range values are refused and the old ones kept), else 0 and "".
class FxSound : public QObject
{
    Q_OBJECT

public:
    static constexpr int kChannels = 32;
    enum DeviceKind { WaveDevice = 0, MidiDevice = 1 };
    enum WaveCommandCode { OpenDevice = 1, BeforePlay, Play, StopChannel, ReleaseChannel, StopAll, CloseDevice };
    enum MidiCommandCode { MidiStop = 1, MidiPlay = 5 };

    // Plays through the program's shared mixer.
    explicit FxSound(QObject* parent = nullptr);
    explicit FxSound(Mixer& mixer, QObject* parent = nullptr);
    ~FxSound() override;

    // Which part FileName, Mode and Length speak of.
    int Device() const { return m_device; }
    void setDevice(int device);

    // The file of the current channel or the MIDI file (a suite path,
    // relative ones against the current folder); "" releases it.
    QString FileName() const;
    void setFileName(const QString& fileName);
    int ErrorCode() const { return m_errorCode; }
    QString ErrorText() const { return m_errorText; }
    // "playing" or "stopped", of the current channel or the MIDI file.
    QString Mode() const;
    // Length of the current channel's sound in milliseconds.
    qint64 Length() const;

    // MIDI device.
    int Command() const { return m_command; }
    void setCommand(int command);
    int MidiVolume() const { return m_midiVolume; }
    void setMidiVolume(int volume);
    bool MidiVolumeWorks() const { return true; }

    // Wave channels.
    int WaveCommand() const { return m_waveCommand; }
    void setWaveCommand(int command);
    bool IsOpen() const { return m_open; }
    // Starts the output of an open device ahead of its first sound, which
    // otherwise starts it.
    void StartOutput();
    int OpenError() const { return m_openError; }
    qintptr ParentWindow() const { return m_parentWindow; }
    void setParentWindow(qintptr window) { m_parentWindow = window; }
    int Channel() const { return m_channel; }
    void setChannel(int channel);
    // 0 free, 1 playing.
    int Status() const;
    int Frequency() const;
    void setFrequency(int hertz);
    int Pan() const;
    void setPan(int hundredthsDb);
    int Volume() const;
    void setVolume(int hundredthsDb);

    // Members by name and by number (SoundMemberTable). An unknown member
    // raises error 438, setting a read-only one 383.
    void SetByName(const QString& name, const QVariant& value);
    QVariant ByName(const QString& name) const;
    void SetMember(int number, const QVariant& value);
    QVariant Member(int number) const;
    static QStringList MemberNames();

private:
    WaveChannel& Current() { return m_channels[size_t(m_channel - 1)]; }
    const WaveChannel& Current() const { return m_channels[size_t(m_channel - 1)]; }
    int RunWaveCommand(int command);
    void LoadWave(const QString& fileName);
    void LoadMidi(const QString& fileName);
    void OpenChannels();
    void CloseChannels();
    void Finish(int commandError);
    void Refuse(int error);
    void SetError(int number, const QString& text);

    Mixer& m_mixer;
    std::array<WaveChannel, kChannels> m_channels;
    std::unique_ptr<MidiSynth> m_midi;
    QString m_midiFile;
    int m_device = WaveDevice;
    int m_channel = 1;
    bool m_open = false;
    int m_openError = 0;
    qintptr m_parentWindow = 0;
    int m_command = 0;
    int m_waveCommand = 0;
    int m_midiVolume = 65535;
    int m_errorCode = 0;
    QString m_errorText;
    int m_refused = 0;
};

} // namespace platform::sound
