#pragma once

// Sound files written field by field for the tests, independent of the
// library's own writer, and a scratch folder with suite paths.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <initializer_list>
#include <vector>

namespace soundtest {

// Little-endian fields.
QByteArray U16(int value);
QByteArray U32(qint64 value);
QByteArray B16(int value); // big-endian, for MIDI
QByteArray B32(qint64 value);
QByteArray Chunk(const char* id, const QByteArray& data); // id, size, data, pad byte when odd

// "fmt " of a plain PCM file.
QByteArray FmtChunk(int channels, int rate, int bits);
// A whole RIFF/WAVE file of PCM samples (16-bit values, or 0..255 for 8-bit).
QByteArray Wav(int rate, int channels, int bits, const std::vector<int>& samples);
// RIFF around chunks: "RIFF", the size, the form, the chunks.
QByteArray Riff(const char* form, const QByteArray& chunks);

// A format-0 MIDI file: a piano note of middle C for half a second.
QByteArray Smf();
// The same wrapped as ".rmi".
QByteArray Rmi(const QByteArray& smf);

// Samples of a constant value, or of a sine of that amplitude and frequency.
std::vector<int> Constant(int value, int count);
std::vector<int> Sine(int amplitude, double hertz, int rate, int count);

class Folder
{
public:
    // Suite path of a name in the folder.
    QString Suite(const QString& name) const;
    QString Host(const QString& name) const;
    // Writes bytes under the name; returns its suite path.
    QString Write(const QString& name, const QByteArray& bytes) const;
    QByteArray Read(const QString& name) const;
    QStringList Names() const;

private:
    QTemporaryDir m_dir;
};

// Mean of the squares of every other value from first (0 left, 1 right).
double Energy(const std::vector<float>& stereo, int first);

} // namespace soundtest
