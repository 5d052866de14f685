/*
 * Finds the standard MIDI file inside a file's bytes and refuses it unless its chunks add up. Load
 * reads the bytes and hands them to Unwrap, which takes off RIFF wrapping where there is any and
 * passes the result through Check before returning it. Nothing is kept between calls, and a failed
 * test ends in an error that names the source.
 */
#include "platform/sound/MidiFile.h"

#include "platform/sound/RiffReader.h"
#include "platform/sound/WaveFile.h"

#include <QtEndian>

namespace platform::sound {

namespace {

const QString kMidiKind = QStringLiteral("MIDI");

} // namespace

QByteArray MidiFile::Unwrap(const QByteArray& bytes, const QString& name)
{
    const bool rmi = name.endsWith(QLatin1String(".rmi"), Qt::CaseInsensitive);
    QByteArray smf = bytes;
    if (rmi || bytes.startsWith("RIFF")) {
        const RiffReader riff(bytes, kMidiKind, name);
        if (riff.Form() != "RMID")
            riff.Fail(QStringLiteral("manca l'intestazione \"RMID\""));
        const RiffChunk* data = riff.Find("data");
        if (!data)
            riff.Fail(QStringLiteral("manca il blocco \"data\""));
        smf = riff.Data(*data);
    }
    Check(smf, name);
    return smf;
}

QByteArray MidiFile::Load(const QString& suitePath)
{
    return Unwrap(WaveFile::ReadBytes(suitePath), suitePath);
}

void MidiFile::Check(const QByteArray& smf, const QString& source)
{
    if (smf.size() < 14 || !smf.startsWith("MThd"))
        FailFormat(kMidiKind, QStringLiteral("manca l'intestazione \"MThd\""), source);
    const qint64 headerSize = qFromBigEndian<quint32>(smf.constData() + 4);
    // The 8 bytes are the chunk's tag and its size field. The size is widened to 64 bits first, so
    // a huge unsigned value stays positive and fails the upper bound.
    if (headerSize < 6 || headerSize > smf.size() - 8)
        FailFormat(kMidiKind, QStringLiteral("intestazione \"MThd\" non valida"), source);
    const int format = qFromBigEndian<quint16>(smf.constData() + 8);
    const int tracks = qFromBigEndian<quint16>(smf.constData() + 10);
    const int division = qFromBigEndian<quint16>(smf.constData() + 12);
    if (format > 2)
        FailFormat(kMidiKind, QStringLiteral("formato %1 non supportato").arg(format), source);
    if (tracks == 0 || division == 0)
        FailFormat(kMidiKind, QStringLiteral("intestazione \"MThd\" non valida"), source);
    int found = 0;
    // The first chunk starts after the declared header length: 6 gives position 14, and a longer
    // header of 8 gives 16.
    qint64 pos = 8 + headerSize;
    while (pos < smf.size()) {
        if (smf.size() - pos < 8)
            FailFormat(kMidiKind, QStringLiteral("un blocco è troncato"), source);
        const qint64 size = qFromBigEndian<quint32>(smf.constData() + pos + 4);
        if (size > smf.size() - pos - 8)
            FailFormat(kMidiKind, QStringLiteral("la dimensione di un blocco supera la fine del file"), source);
        // Chunks with other tags are stepped over, not refused.
        if (smf.mid(pos, 4) == "MTrk")
            ++found;
        pos += 8 + size;
    }
    // Extra tracks pass; 2 found of 3 declared reports 1 missing of 3.
    if (found < tracks)
        FailFormat(kMidiKind, QStringLiteral("mancano %1 tracce su %2").arg(tracks - found).arg(tracks), source);
}

} // namespace platform::sound
