/*
 * Turns PCM WAVE bytes into 16-bit samples in memory and back. Load reads the whole file under a
 * size limit and hands it to Parse, which checks the format fields before it touches the sample
 * data, so that the size arithmetic can rely on them. Encode writes a 44-byte header and then
 * 16-bit samples, whatever depth the sound was loaded with. Failures leave as exceptions, so no
 * half-filled sound is returned.
 */
#include "platform/sound/WaveFile.h"

#include "platform/core/BinaryRecord.h"
#include "platform/core/Error.h"
#include "platform/core/FileRead.h"
#include "platform/core/HostPaths.h"
#include "platform/sound/RiffReader.h"
#include "platform/sound/SoundError.h"

#include <QFile>
#include <QtEndian>

namespace platform::sound {

namespace {

constexpr quint16 kFormatPcm = 1;
constexpr quint16 kFormatExtensible = 0xFFFE;
constexpr int kMinRate = 100;
constexpr int kMaxRate = 200000;
// Sound files are read whole; a larger file is refused rather than
// exhausting memory.
constexpr qint64 kMaxFileBytes = qint64(1) << 30;

} // namespace

std::shared_ptr<const WaveSound> WaveFile::Parse(const QByteArray& bytes, const QString& source)
{
    const RiffReader riff(bytes, QStringLiteral("WAVE"), source);
    if (riff.Form() != "WAVE")
        riff.Fail(QStringLiteral("il tipo del file RIFF non è \"WAVE\""));

    const RiffChunk* fmt = riff.Find("fmt ");
    if (!fmt)
        riff.Fail(QStringLiteral("manca il blocco \"fmt \""));
    // The six fields read below take exactly these 16 bytes.
    if (fmt->size < 16)
        riff.Fail(QStringLiteral("il blocco \"fmt \" è troppo corto"));
    BinaryReader format(riff.Data(*fmt), source);
    quint16 tag = format.ReadUInt16();
    const int channels = format.ReadUInt16();
    const qint64 rate = format.ReadUInt32();
    format.ReadUInt32(); // bytes per second, derived from the rest
    const int blockAlign = format.ReadUInt16();
    const int bits = format.ReadUInt16();
    // Only a block of 40 bytes or more has room for the whole extension. The 8 bytes skipped are
    // its size, the valid bits per sample and the channel mask.
    if (tag == kFormatExtensible && fmt->size >= 40) {
        // The extension ends with the format's GUID, whose first two bytes
        // are the plain format tag.
        format.ReadBytes(8);
        tag = format.ReadUInt16();
    }
    if (tag != kFormatPcm)
        riff.Fail(QStringLiteral("formato %1 non supportato, solo PCM").arg(tag));
    if (channels != 1 && channels != 2)
        riff.Fail(QStringLiteral("%1 canali non supportati, solo mono o stereo").arg(channels));
    if (bits != 8 && bits != 16)
        riff.Fail(QStringLiteral("campioni di %1 bit non supportati, solo 8 o 16").arg(bits));
    // The rate was read unsigned into 64 bits, so a huge value is refused here and the later cast
    // to int is exact.
    if (rate < kMinRate || rate > kMaxRate)
        riff.Fail(QStringLiteral("frequenza di campionamento %1 Hz non valida").arg(rate));
    // 16-bit stereo must give 4. As channels and bits are already checked, a match also means the
    // value is not zero, which the division below needs.
    if (blockAlign != channels * bits / 8)
        riff.Fail(QStringLiteral("allineamento dei blocchi %1 non valido").arg(blockAlign));

    const RiffChunk* data = riff.Find("data");
    if (!data)
        riff.Fail(QStringLiteral("manca il blocco \"data\""));

    auto sound = std::make_shared<WaveSound>();
    sound->rate = int(rate);
    sound->channels = channels;
    sound->bits = bits;
    // A partial frame at the end is dropped.
    const qint64 frames = data->size / blockAlign;
    // 1003 bytes of 16-bit stereo make 250 frames, so 500 samples, and the last 3 bytes are left
    // out.
    sound->samples.resize(size_t(frames * channels));
    // Read in place to spare a copy of the data; the reader has already checked that the chunk
    // lies within the bytes.
    const char* in = bytes.constData() + data->offset;
    qint16* out = sound->samples.data();
    const qint64 count = frames * channels;
    if (bits == 16) {
        for (qint64 i = 0; i < count; ++i)
            out[i] = qFromLittleEndian<qint16>(in + 2 * i);
    } else {
        // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        for (qint64 i = 0; i < count; ++i)
            out[i] = qint16((int(quint8(in[i])) - 128) * 256);
    }
    return sound;
}

QByteArray WaveFile::ReadBytes(const QString& suitePath)
{
    const QString host = HostPath(suitePath);
    QFile file(host);
    if (host.isEmpty() || !file.exists())
        throw Error(SoundError::FileNotFound, SoundError::Text(SoundError::FileNotFound), suitePath);
    // Checked before opening, so an oversized file is refused without reading its content.
    if (file.size() > kMaxFileBytes)
        throw Error(SoundError::OutOfMemory, SoundError::Text(SoundError::OutOfMemory), suitePath);
    OpenToRead(file, host, suitePath, kMaxFileBytes);
    return ReadRest(file, suitePath, kMaxFileBytes);
}

std::shared_ptr<const WaveSound> WaveFile::Load(const QString& suitePath)
{
    return Parse(ReadBytes(suitePath), suitePath);
}

QByteArray WaveFile::Encode(const WaveSound& sound)
{
    const qint64 dataBytes = qint64(sound.samples.size()) * 2;
    // The RIFF size field has 32 bits and must hold the data plus 36 bytes of header.
    if (dataBytes > 0xFFFFFFFFLL - 36)
        throw Error(SoundError::OutOfMemory, QStringLiteral("Suono troppo lungo per un file WAVE"));
    QByteArray bytes;
    bytes.reserve(int(44 + dataBytes));
    BinaryWriter out(&bytes);
    out.WriteBytes("RIFF");
    // Counts what follows this field: 4 bytes for the form type, 24 for the format chunk and 8 for
    // the data header. 1000 samples give 2036.
    out.WriteUInt32(quint32(36 + dataBytes));
    out.WriteBytes("WAVE");
    out.WriteBytes("fmt ");
    out.WriteUInt32(16);
    out.WriteUInt16(kFormatPcm);
    out.WriteUInt16(quint16(sound.channels));
    out.WriteUInt32(quint32(sound.rate));
    out.WriteUInt32(quint32(sound.rate * sound.channels * 2));
    out.WriteUInt16(quint16(sound.channels * 2));
    // The sound's own bits are not used, because the samples in memory are 16-bit even when they
    // came from an 8-bit file. The data length is therefore even and needs no pad byte.
    out.WriteUInt16(16);
    out.WriteBytes("data");
    out.WriteUInt32(quint32(dataBytes));
    const qsizetype start = bytes.size();
    bytes.resize(start + dataBytes);
    // Taken after the resize, which may move the buffer.
    char* to = bytes.data() + start;
    for (size_t i = 0; i < sound.samples.size(); ++i)
        qToLittleEndian<qint16>(sound.samples[i], to + 2 * i);
    return bytes;
}

} // namespace platform::sound
