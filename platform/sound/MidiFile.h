#pragma once

#include <QByteArray>
#include <QString>

namespace platform::sound {

// Standard MIDI files and their RIFF wrapping (".rmi": form "RMID" with the
// MIDI file in its "data" chunk). A load succeeds or fails at once: the
// header and the size of every chunk are checked before the synthesizer
// sees the bytes.
class MidiFile
{
public:
    // The standard MIDI file inside bytes read from a file named name: a
    // ".rmi" name must hold the RIFF wrapping, which is taken off; a RIFF
    // file of another name is unwrapped too. Raises platform::Error
    // (SoundError::BadFormat) for anything that is not a whole MIDI file.
    static QByteArray Unwrap(const QByteArray& bytes, const QString& name);
    // Reads a file (a suite path) and unwraps it.
    static QByteArray Load(const QString& suitePath);
    // Checks a standard MIDI file: "MThd" of at least 6 bytes, format 0 to
    // 2, at least one track, and every chunk within the bytes.
    static void Check(const QByteArray& smf, const QString& source);
};

} // namespace platform::sound
