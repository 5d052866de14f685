/*
 * Computes tones as sine samples, appended to one buffer in list order, and encodes the buffer as
 * a wave file in memory.
 */
#include "demo/DemoSounds.h"

#include "platform/sound/WaveFile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace demo {

QByteArray DemoSounds::Tones(const std::vector<Tone>& tones)
{
    platform::sound::WaveSound sound;
    sound.rate = kRate;
    sound.channels = 1;
    sound.bits = 16;
    constexpr int kFade = kRate / 100; // 10 ms
    for (const Tone& tone : tones) {
        const int frames = tone.ms * kRate / 1000;
        for (int i = 0; i < frames; ++i) {
            // The gain rises from 0 to 1 over 220 frames and falls to 0 at the last one. The peak
            // of 12000 fits a qint16.
            const double envelope = std::min({1.0, double(i) / kFade, double(frames - 1 - i) / kFade});
            const double value = std::sin(2 * std::numbers::pi * tone.frequency * i / kRate);
            sound.samples.push_back(qint16(std::lround(value * envelope * 12000)));
        }
    }
    return platform::sound::WaveFile::Encode(sound);
}

} // namespace demo
