#pragma once

#include "platform/sound/MixSource.h"
#include "platform/sound/WaveFile.h"

#include <QString>
#include <memory>

namespace platform::sound {

// One numbered channel of the wave device: the sound it holds, its volume,
// pan and playing frequency, and whether it plays. It plays until the last
// sample has been mixed. Callers hold the mixer's lock around every member.
class WaveChannel : public MixSource
{
public:
    // Volume in hundredths of a decibel; pan in hundredths of a decibel taken
    // off the other side (positive pans right); frequency in Hz.
    static constexpr int kMinVolume = -10000;
    static constexpr int kMaxVolume = 0;
    static constexpr int kMinPan = -10000;
    static constexpr int kMaxPan = 10000;
    static constexpr int kMinFrequency = 100;
    static constexpr int kMaxFrequency = 100000;

    const QString& FileName() const { return m_fileName; }
    const std::shared_ptr<const WaveSound>& Sound() const { return m_sound; }
    // Holds a new sound, stopped at its start, at the sound's own rate.
    void SetSound(std::shared_ptr<const WaveSound> sound, const QString& fileName);
    // Stops and lets the sound go.
    void Release();

    // The setters refuse a value out of range (false) and keep the old one.
    int Volume() const { return m_volume; }
    bool SetVolume(int hundredthsDb);
    int Pan() const { return m_pan; }
    bool SetPan(int hundredthsDb);
    // The playing frequency; 0 plays at the sound's own rate, which is then
    // what reads back (0 with no sound).
    int Frequency() const;
    bool SetFrequency(int hertz);

    // Plays from the position, or from the start when it stands at the end.
    // False when no sound is held.
    bool Play();
    void Stop() { m_playing = false; }
    bool Playing() const { return m_playing; }

    // Position and end of play in frames of the sound; an end of -1 is the
    // sound's end.
    qint64 Position() const { return qint64(m_position); }
    void SetPosition(qint64 frame);
    void SetEnd(qint64 frame) { m_end = frame; }
    qint64 Frames() const { return m_sound ? m_sound->Frames() : 0; }

    void Mix(float* out, int frames, int rate) override;
    bool Sounding() const override { return m_playing; }

private:
    qint64 EndFrame() const;
    void UpdateGains();
    template<int Channels>
    void MixFrames(float* out, int frames, double step, qint64 end);

    std::shared_ptr<const WaveSound> m_sound;
    QString m_fileName;
    int m_volume = 0;
    int m_pan = 0;
    int m_frequency = 0;
    double m_position = 0;
    qint64 m_end = -1;
    bool m_playing = false;
    float m_gainLeft = 1.0f;
    float m_gainRight = 1.0f;
};

} // namespace platform::sound
