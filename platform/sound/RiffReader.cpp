/*
 * Walks the chunks of a RIFF byte array once, on construction, and keeps their ids, offsets and
 * sizes. Lookups and data reads then work from that list, so an offset taken from it lies within
 * the bytes. Structural errors found here and format errors a caller reports through Fail leave by
 * the same exception, with the kind and source the reader was given.
 */
#include "platform/sound/RiffReader.h"

#include "platform/core/Error.h"
#include "platform/sound/SoundError.h"

#include <QtEndian>

namespace platform::sound {

void FailFormat(const QString& kind, const QString& detail, const QString& source)
{
    throw Error(SoundError::BadFormat,
                QStringLiteral("%1 (file %2: %3)").arg(SoundError::Text(SoundError::BadFormat), kind, detail), source);
}

bool RiffReader::IsRiff(const QByteArray& bytes, const char* form)
{
    return bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == QByteArray(form, 4);
}

// The reader refers to the caller's array and does not copy it, so the array must outlive the
// reader.
RiffReader::RiffReader(const QByteArray& bytes, const QString& kind, const QString& source)
    : m_bytes(bytes)
    , m_kind(kind)
    , m_source(source)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF"))
        Fail(QStringLiteral("manca l'intestazione \"RIFF\""));
    // Held in 64 bits, so that sums with sizes near 4 GB do not overflow.
    const qint64 riffSize = qFromLittleEndian<quint32>(bytes.constData() + 4);
    // The size must cover at least the 4 bytes of the form type. Bytes beyond the declared size
    // are accepted but not walked.
    if (riffSize < 4 || riffSize > bytes.size() - 8)
        Fail(QStringLiteral("la dimensione del blocco \"RIFF\" supera la fine del file"));
    m_form = bytes.mid(8, 4);
    const qint64 end = 8 + riffSize;
    qint64 pos = 12;
    while (pos < end) {
        if (end - pos < 8)
            Fail(QStringLiteral("un blocco è troncato"));
        RiffChunk chunk;
        chunk.id = bytes.mid(pos, 4);
        chunk.size = qFromLittleEndian<quint32>(bytes.constData() + pos + 4);
        // A chunk at 12 with 5 bytes of data has them at 20, and the next header is looked for at
        // 26.
        chunk.offset = pos + 8;
        if (chunk.size > end - chunk.offset)
            Fail(QStringLiteral("la dimensione del blocco \"%1\" supera la fine del file")
                     .arg(QString::fromLatin1(chunk.id)));
        m_chunks.push_back(chunk);
        // A pad byte follows an odd chunk; a file that ends without it is
        // still whole.
        pos = chunk.offset + chunk.size + (chunk.size & 1);
    }
}

const RiffChunk* RiffReader::Find(const char* id) const
{
    for (const RiffChunk& chunk : m_chunks)
        if (chunk.id == QByteArray(id, 4))
            return &chunk;
    return nullptr;
}

QByteArray RiffReader::Data(const RiffChunk& chunk) const
{
    return m_bytes.mid(chunk.offset, chunk.size);
}

void RiffReader::Fail(const QString& detail) const
{
    FailFormat(m_kind, detail, m_source);
}

} // namespace platform::sound
