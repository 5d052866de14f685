#pragma once

#include <array>

namespace platform::speech {

// The levels the suite speaks in (volume, pitch and rate 0 to 9; 5 is what
// the link editor offers) and what the synthesizer takes for each.
struct EngineSettings
{
    int volume = 0; // 0 silent, 100 the voice's full undistorted volume
    int pitch = 0;  // 0 to 100, 50 the voice's own
    int rate = 0;   // words per minute, 80 to 450, 175 the voice's own
};

class SpeechScale
{
public:
    static constexpr int kMinLevel = 0;
    static constexpr int kMaxLevel = 9;
    static constexpr int kDefaultLevel = 5;

    // A level out of 0..9 counts as the nearer end.
    static int EngineVolume(int level);
    static int EnginePitch(int level);
    static int EngineRate(int level);
    static EngineSettings Settings(int volumeLevel, int pitchLevel, int rateLevel);

private:
    struct Row
    {
        int volume;
        int pitch;
        int rate;
    };
    static const std::array<Row, kMaxLevel + 1> kTable;
    static const Row& At(int level);
};

} // namespace platform::speech
