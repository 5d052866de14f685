#pragma once

#include <QByteArray>

#include <vector>

namespace demo {

// The sounds of the demonstration: tones written as 16-bit PCM wave files.
class DemoSounds
{
public:
    struct Tone
    {
        double frequency; // Hz
        int ms;
    };
    static constexpr int kRate = 22050;

    // The bytes of a mono wave file playing the tones one after the other,
    // each faded in and out so that no tone starts with a click.
    static QByteArray Tones(const std::vector<Tone>& tones);
};

} // namespace demo
