#pragma once

#include "platform/sound/AudioCapture.h"
#include "platform/sound/WaveChannel.h"

#include <QString>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::sound {

class Mixer;

// A sound recording in memory: 16-bit PCM, 22050 Hz, mono. It records from
// the input at the position (over what stands there, and on past the end),
// plays back through the mixer, seeks, and saves into a WAV file of our own
// writing. Times are milliseconds. Status queries bring it up to date: a
// playback that has reached its end is stopped there.
class SoundRecorder
{
public:
    static constexpr int kRate = 22050;
    enum class State { Stopped, Recording, Playing, Paused };

    // With no capture given, the default input (AudioCapture::Create).
    explicit SoundRecorder(Mixer& mixer, std::unique_ptr<AudioCapture> capture = nullptr);
    ~SoundRecorder();
    SoundRecorder(const SoundRecorder&) = delete;
    SoundRecorder& operator=(const SoundRecorder&) = delete;

    // An empty recording at position 0.
    void New();
    // Records from the position; false when the input cannot start.
    bool Record();
    // Plays from fromMs (the position when -1) up to toMs (the end when -1).
    void Play(qint64 fromMs = -1, qint64 toMs = -1);
    void Stop();
    void Pause();
    // Stops and moves to a time, kept within the recording.
    void Seek(qint64 ms);
    void SeekToEnd();

    State Mode();
    // "stopped", "recording", "playing" or "paused".
    QString ModeText();
    qint64 Length();
    qint64 Position();
    // Whether anything has been recorded since the recording was made new.
    bool Recorded() const;

    // Writes the recording as a 16-bit PCM WAV file (a suite path) through
    // an atomic save: a save that fails raises platform::Error and keeps the
    // old file.
    void Save(const QString& suitePath);

private:
    void Take(const qint16* samples, qsizetype count);
    void Update();
    qint64 SamplesToMs(qint64 samples) const { return (samples * 1000 + kRate / 2) / kRate; }
    qint64 MsToSamples(qint64 ms) const { return ms * kRate / 1000; }
    qint64 SampleCount() const;

    Mixer& m_mixer;
    std::unique_ptr<AudioCapture> m_capture;
    WaveChannel m_playback;
    mutable std::mutex m_dataMutex; // the capture thread writes the samples
    std::vector<qint16> m_samples;
    qint64 m_writePos = 0;
    qint64 m_position = 0;
    State m_state = State::Stopped;
    bool m_recorded = false;
};

} // namespace platform::sound
