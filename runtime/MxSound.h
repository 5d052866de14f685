#pragma once

#include "runtime/frmVolume.h"

#include "common/classCountry.h"
#include "model/classSoundTrack.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QLabel;
class QTimer;

namespace platform::sound {
class FxSound;
class Mixer;
} // namespace platform::sound

namespace runtime {

// The sound engine: the one control through which a program plays sound
// (the player window's MxsSound, the slide show's own). Wave files play on
// numbered channels of the FX sound control fxdWave, MIDI files on the one
// MIDI device of fxdMidi; a 300 ms timer sequences the document's sound
// track. Channels by use:
//   1-10 sounds of slide objects (the first free one)
//   11   drag-and-drop feedback
//   15   the sound track
//   20   the node's entry sound
//   21   the button click sound
//   22   the sound of a link; the volume dialog adjusts it
//   23   the sound of a window shown by a link
// Missing files and files that cannot be loaded are shown in warning boxes;
// errors of the control go silently to the error log.
//
// Pauses (videos, movies, forced link sounds, speech, recording) are
// counted: the wave device closes at the first and opens again when the
// last one is released, and a node change releases them all
// (ReleasePauses). Reopening keeps the reader's switches.
class MxSound : public QWidget
{
    Q_OBJECT

public:
    // Plays through the program's shared mixer.
    explicit MxSound(QWidget* parent = nullptr);
    explicit MxSound(platform::sound::Mixer& mixer, QWidget* parent = nullptr);
    ~MxSound() override;

    // The current language, for the language versions of file names.
    void setCountry(qint32 code) { m_country.setCurrent(code); }

    // Closes the wave device.
    void CloseDirectSound();
    // True closes the wave device, stopping the sound track (which goes on
    // afterwards with its next entry); False releases one pause, and the
    // device opens again when no pause is left.
    void PauseDirectSound(bool pause);
    // Releases every pause at once: a node change calls it, so that sounds
    // paused by a forced sound, a movie or speech on the node left go on.
    void ReleasePauses();
    // How many pauses hold the wave device closed.
    int Pauses() const { return m_pauses; }

    // Device 1 sets the track's MIDI volume, 0 its wave volume (0 to 100),
    // from the next entry that starts; any other device does nothing.
    void SetSoundTrackVolume(qint16 device, qint16 value);
    // The sound track that PlaySoundTrack starts. The engine plays a copy of
    // its own, so that the entries it leaves out (missing files) stay in the
    // document, and a track that plays on while another document opens
    // keeps its own entries.
    void setSoundTrack(const std::shared_ptr<model::classSoundTrack>& track);

    // The reader's switches: node sounds (channel 20), slide sounds
    // (channels 1-10) and the sound track (channel 15).
    bool NodeSoundActive() const { return m_nodeSoundActive; }
    void setNodeSoundActive(bool value);
    bool SoundTrackActive() const { return m_soundTrackActive; }
    void setSoundTrackActive(bool value);
    bool SlideSoundActive() const { return m_slideSoundActive; }
    void setSlideSoundActive(bool value);

    // An entry of the sound track has been started and is still watched.
    bool SoundTrackIsPlaying() const { return m_trackPlaying; }
    // The entry the sound track stands at (0 to 3; 4 past the last).
    int SoundTrackIndex() const { return m_trackIndex; }

    // Opens the wave device on the parent window (an error goes silently to
    // the log) and switches every kind of sound on: at the start of play mode.
    // The device's output starts with the first sound, or with StartOutput.
    void Inizialize();
    // Starts the open device's output now, so that the first sound does not
    // wait for it: once the first node is shown.
    void StartOutput();

    // Plays a wave or MIDI file on a channel; a volume of -1 keeps the
    // channel's, 0 to 100 sets it. A relative name is the file of that name
    // in the current folder. False when nothing could be played; True also
    // for a file of another kind, which plays nothing.
    bool PlaySound(const QString& file, qint32 channel, qint16 volume = -1, qint16 pan = 0);
    // Starts the sound track from its first entry; missing files are
    // reported and left out.
    void PlaySoundTrack();
    // -1 everything (and closes the wave device), -2 the slide sounds,
    // -3 the sound track, 2 or more that channel.
    void StopSound(qint32 mode);
    // Shows the volume dialog of channel 22 near a point of the screen
    // (twips), without blocking.
    void ShowVolumeDialog(int x, int y);
    // Whether the sound plays on the channel (the file first, then the
    // channel); channel 15 also counts the MIDI device.
    bool Playing(const QString& file, qint32 channel);
    // Plays the sound of a slide object on the first free channel of 1 to 10
    // (channel 1 when none is free): volume 0 to 100, frequency in kHz (0 and
    // 1 play at the file's own rate), pan -100 to 100. The channel, or 0
    // when nothing plays.
    qint16 PlayObjectSound(const QString& file, float volume = 100, float frequency = 0, qint16 pan = 0);

    // The volume dialog while it is shown.
    frmVolume* VolumeDialog() const { return m_volumeDialog; }

    // Parts of the control.
    QTimer* tmrTimer;
    QLabel* imgSound;
    platform::sound::FxSound* fxdWave;
    platform::sound::FxSound* fxdMidi;

    // Every 300 ms while the sound track runs.
    void tmrTimer_Timer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OpenDevice();
    bool SelectChannel(qint32 channel);
    bool HoldsFile(const platform::sound::FxSound& control, const QString& file) const;
    bool LoadInto(platform::sound::FxSound& control, const QString& file);
    bool PlayWave(const QString& file, qint32 channel, qint16 volume, qint16 pan);
    bool PlayMidi(const QString& file, qint16 volume);
    void ReportControlError(const QString& procedure);
    void StartTrackTimer();
    bool TrackPlaysMidi(const QString& file) const;

    common::classCountry m_country;
    model::classSoundTrack m_track;   // the one set
    model::classSoundTrack m_running; // the one playing, its names resolved
    int m_trackIndex = 0;
    bool m_trackPlaying = false;
    bool m_nodeSoundActive = true;
    bool m_slideSoundActive = true;
    bool m_soundTrackActive = true;
    int m_pauses = 0;
    bool m_resumeTrack = false;
    int m_lastMidiError = 0;
    QPointer<frmVolume> m_volumeDialog;
};

} // namespace runtime
