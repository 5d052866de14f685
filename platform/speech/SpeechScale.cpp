#include "platform/speech/SpeechScale.h"

#include <QtGlobal>

namespace platform::speech {

// Level 5 gives the voice's own pitch and rate. The loudest level is the
// voice's full volume: above it the synthesizer compresses and distorts, and
// every conversation asks for the loudest level.
const std::array<SpeechScale::Row, SpeechScale::kMaxLevel + 1> SpeechScale::kTable = {{
    //  volume  pitch  rate
    {0, 0, 80},
    {11, 10, 99},
    {22, 20, 118},
    {33, 30, 137},
    {44, 40, 156},
    {56, 50, 175},
    {67, 62, 244},
    {78, 75, 312},
    {89, 88, 381},
    {100, 100, 450},
}};

const SpeechScale::Row& SpeechScale::At(int level)
{
    return kTable[size_t(qBound(kMinLevel, level, kMaxLevel))];
}

int SpeechScale::EngineVolume(int level)
{
    return At(level).volume;
}

int SpeechScale::EnginePitch(int level)
{
    return At(level).pitch;
}

int SpeechScale::EngineRate(int level)
{
    return At(level).rate;
}

EngineSettings SpeechScale::Settings(int volumeLevel, int pitchLevel, int rateLevel)
{
    return EngineSettings{EngineVolume(volumeLevel), EnginePitch(pitchLevel), EngineRate(rateLevel)};
}

} // namespace platform::speech
