/*
 * Builds WAV, RIFF and MIDI files as byte arrays from small field writers, so the tests know each
 * byte they hand to the code they check. The integer writers feed Chunk, chunks are joined inside
 * Riff, and Wav and Rmi are thin layers on top. Folder puts such bytes on disk and translates
 * between host and suite paths, while Energy measures what the mixer rendered.
 */
#include "SoundFixtures.h"

#include "platform/core/HostPaths.h"

#include <QDir>
#include <QFile>
#include <cmath>

namespace soundtest {

// Negative values come out in two's complement: -2 gives FE FF.
QByteArray U16(int value)
{
    QByteArray b;
    b.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF));
    return b;
}

QByteArray U32(qint64 value)
{
    return U16(int(value & 0xFFFF)) + U16(int((value >> 16) & 0xFFFF));
}

QByteArray B16(int value)
{
    QByteArray b;
    b.append(char((value >> 8) & 0xFF)).append(char(value & 0xFF));
    return b;
}

QByteArray B32(qint64 value)
{
    return B16(int((value >> 16) & 0xFFFF)) + B16(int(value & 0xFFFF));
}

QByteArray Chunk(const char* id, const QByteArray& data)
{
    // Exactly four characters are read from id, so a shorter name needs its trailing blank, as in
    // "fmt ". The size leaves out the pad byte.
    QByteArray b = QByteArray(id, 4) + U32(data.size()) + data;
    if (data.size() % 2)
        b.append('\0');
    return b;
}

QByteArray FmtChunk(int channels, int rate, int bits)
{
    // Bytes in one frame: 2 channels of 16 bits give 4.
    const int align = channels * bits / 8;
    return Chunk("fmt ", U16(1) + U16(channels) + U32(rate) + U32(rate * align) + U16(align) + U16(bits));
}

QByteArray Riff(const char* form, const QByteArray& chunks)
{
    // The size counts the four form letters and the chunks with their pad bytes, but not "RIFF"
    // and the size field itself.
    return "RIFF" + U32(4 + chunks.size()) + QByteArray(form, 4) + chunks;
}

QByteArray Wav(int rate, int channels, int bits, const std::vector<int>& samples)
{
    QByteArray data;
    for (int s : samples)
        data += bits == 8 ? QByteArray(1, char(s)) : U16(s);
    return Riff("WAVE", FmtChunk(channels, rate, bits) + Chunk("data", data));
}

QByteArray Smf()
{
    // 96 ticks a quarter note at the default 120 beats a minute: half a second.
    const QByteArray events = QByteArray::fromHex("00c000"       // program 0, piano
                                                  "00903c64"     // note on, middle C
                                                  "6080" "3c40"  // 96 ticks later, note off
                                                  "00ff2f00");   // end of track
    // Header of 6 bytes: format 0, one track, 96 ticks a quarter. The events take 15 bytes and the
    // whole file 37, an odd size, so Rmi adds a pad byte.
    return "MThd" + B32(6) + B16(0) + B16(1) + B16(96) + "MTrk" + B32(events.size()) + events;
}

QByteArray Rmi(const QByteArray& smf)
{
    return Riff("RMID", Chunk("data", smf));
}

std::vector<int> Constant(int value, int count)
{
    return std::vector<int>(size_t(count), value);
}

std::vector<int> Sine(int amplitude, double hertz, int rate, int count)
{
    std::vector<int> samples(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        samples[size_t(i)] = int(std::lround(amplitude * std::sin(2 * M_PI * hertz * i / rate)));
    return samples;
}

QString Folder::Host(const QString& name) const
{
    return m_dir.filePath(name);
}

QString Folder::Suite(const QString& name) const
{
    return platform::SuitePath(Host(name));
}

QString Folder::Write(const QString& name, const QByteArray& bytes) const
{
    // Opening for writing alone truncates, so a second Write under a name replaces the file.
    QFile file(Host(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return Suite(name);
}

QByteArray Folder::Read(const QString& name) const
{
    QFile file(Host(name));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QStringList Folder::Names() const
{
    return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
}

double Energy(const std::vector<float>& stereo, int first)
{
    double sum = 0;
    size_t n = 0;
    for (size_t i = size_t(first); i < stereo.size(); i += 2, ++n)
        sum += double(stereo[i]) * stereo[i];
    // An empty buffer gives 0 instead of a division by zero.
    return n ? sum / double(n) : 0;
}

} // namespace soundtest
