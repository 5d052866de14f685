#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

namespace platform::sound {

// A sound held in memory as 16-bit samples, interleaved when stereo; 8-bit
// files are widened on loading.
struct WaveSound
{
    int rate = 0;     // frames per second
    int channels = 0; // 1 or 2
    int bits = 0;     // bits per sample as stored in the file
    std::vector<qint16> samples;

    qint64 Frames() const { return channels > 0 ? qint64(samples.size()) / channels : 0; }
    qint64 LengthMs() const { return rate > 0 ? Frames() * 1000 / rate : 0; }
};

// Our reader and writer of RIFF/WAVE files. A load succeeds or fails at once:
// PCM, 8 or 16 bits, mono or stereo, every chunk size checked. Anything else
// raises platform::Error (SoundError::BadFormat) saying what is wrong.
class WaveFile
{
public:
    static std::shared_ptr<const WaveSound> Parse(const QByteArray& bytes, const QString& source = QString());
    // Reads a file (a suite path) and parses it; a missing file raises
    // SoundError::FileNotFound.
    static std::shared_ptr<const WaveSound> Load(const QString& suitePath);
    // The bytes of a 16-bit PCM file of the sound.
    static QByteArray Encode(const WaveSound& sound);

    // The whole content of a sound file (a suite path), with the sound
    // controls' errors for a missing, unreadable or oversized file.
    static QByteArray ReadBytes(const QString& suitePath);
};

} // namespace platform::sound
