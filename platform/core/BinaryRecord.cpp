/*
 * Reads and writes binary records: numbers, and code page texts that either follow a 16-bit length
 * or fill a fixed width. A reader takes its bytes from a device or from an array it holds, and a
 * read passes Need before it takes them, so a record cut short raises an error instead of giving
 * partial values. A writer sends its bytes to a device, to a caller's array or to its own buffer,
 * which TakeBytes hands over at the end. The source text goes into the errors raised.
 */
#include "platform/core/BinaryRecord.h"

#include "platform/core/Ansi.h"
#include "platform/core/Error.h"
#include "platform/core/SystemError.h"

#include <QHashFunctions>
#include <QIODevice>
#include <QtEndian>
#include <array>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// Error 62, in the words a user reads.
QString EndOfFileText()
{
    return QStringLiteral("Il file finisce prima del previsto: è incompleto o danneggiato");
}

// Short texts that records repeat (captions, link data, names) are decoded
// once and handed out as the same shared text: a table per thread keeps the
// last text read for each hash of its bytes. A shared text is copied when
// one holder changes it, so no reader ever sees another's change.
constexpr qsizetype kSharedTextLength = 24;
constexpr std::size_t kSharedTextSlots = 256;

QString DecodedText(const char* bytes, qsizetype length)
{
    // An empty text never reaches the table: an unused slot has length 0 and would otherwise count
    // as a match.
    if (length == 0 || length > kSharedTextLength)
        return FromAnsi(bytes, length);
    struct Slot
    {
        std::array<char, kSharedTextLength> bytes{};
        qsizetype length = 0;
        QString text;
    };
    thread_local std::array<Slot, kSharedTextSlots> table;
    // Texts that fall on the same slot replace each other. Length and bytes are both compared, so
    // a clash costs a new decoding but never gives another text.
    Slot& slot = table[qHashBits(bytes, size_t(length)) % kSharedTextSlots];
    if (slot.length == length && std::memcmp(slot.bytes.data(), bytes, size_t(length)) == 0)
        return slot.text;
    std::memcpy(slot.bytes.data(), bytes, size_t(length));
    slot.length = length;
    slot.text = FromAnsi(bytes, length);
    return slot.text;
}

} // namespace

BinaryReader::BinaryReader(QIODevice* device, QString source)
    : m_device(device)
    , m_source(std::move(source))
{
}

BinaryReader::BinaryReader(QByteArray bytes, QString source)
    : m_bytes(std::move(bytes))
    , m_source(std::move(source))
{
}

qint64 BinaryReader::BytesLeft() const
{
    if (!m_device)
        return m_bytes.size() - m_pos;
    // A sequential device has no size to subtract from, so the bytes it has ready now are what
    // counts.
    if (m_device->isSequential())
        return m_device->bytesAvailable();
    return m_device->size() - m_device->pos();
}

qint64 BinaryReader::Position() const
{
    return m_device ? m_device->pos() : m_pos;
}

// Copies the next bytes after Need() has checked them.
void BinaryReader::Take(char* into, qint64 count)
{
    if (!m_device) {
        std::memcpy(into, m_bytes.constData() + m_pos, count);
        m_pos += count;
        return;
    }
    // A device can still deliver less than Need counted, on a read error for instance, so a short
    // read raises the same error.
    if (m_device->read(into, count) != count)
        throw Error(ErrorNumber::InputPastEndOfFile, EndOfFileText(), m_source);
}

void BinaryReader::Need(qint64 bytes)
{
    if (bytes < 0 || bytes > BytesLeft())
        throw Error(ErrorNumber::InputPastEndOfFile, EndOfFileText(), m_source);
}

// Checks that count items can still follow, without moving the position: 10 items of 4 bytes need
// 40 bytes left. A negative count is a format error, not an early end; a negative item size counts
// as 0.
void BinaryReader::CheckCount(qint64 count, qint64 itemSize)
{
    if (count < 0)
        throw Error(ErrorNumber::BadFileFormat, QStringLiteral("Formato del file non valido"), m_source);
    Need(count * qMax<qint64>(itemSize, 0));
}

QByteArray BinaryReader::ReadBytes(qint64 count)
{
    Need(count);
    QByteArray bytes(count, Qt::Uninitialized);
    Take(bytes.data(), count);
    return bytes;
}

template<typename T>
T BinaryReader::ReadScalar()
{
    // The bytes are taken as little-endian whatever the machine: 01 02 read as a quint16 gives
    // 0x0201.
    char bytes[sizeof(T)];
    Need(sizeof(T));
    Take(bytes, sizeof(T));
    return qFromLittleEndian<T>(bytes);
}

qint8 BinaryReader::ReadInt8() { return ReadScalar<qint8>(); }
quint8 BinaryReader::ReadUInt8() { return ReadScalar<quint8>(); }
qint16 BinaryReader::ReadInt16() { return ReadScalar<qint16>(); }
quint16 BinaryReader::ReadUInt16() { return ReadScalar<quint16>(); }
qint32 BinaryReader::ReadInt32() { return ReadScalar<qint32>(); }
quint32 BinaryReader::ReadUInt32() { return ReadScalar<quint32>(); }

float BinaryReader::ReadSingle()
{
    // The bits are copied, not converted as a number: 0x3F800000 gives 1.0.
    const quint32 bits = ReadUInt32();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double BinaryReader::ReadDouble()
{
    const quint64 bits = ReadScalar<quint64>();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool BinaryReader::ReadBool16()
{
    // Any value but 0 is true, -1 as well as 1.
    return ReadInt16() != 0;
}

QString BinaryReader::ReadFixedString(qint64 count)
{
    // Padding stays in the text: a name padded with spaces comes back with them.
    return FromAnsi(ReadBytes(count));
}

QString BinaryReader::ReadString()
{
    const qint16 length = ReadInt16();
    if (length < 0)
        throw Error(ErrorNumber::BadFileFormat, QStringLiteral("Formato del file non valido"), m_source);
    if (m_device) {
        const QByteArray bytes = ReadBytes(length);
        return DecodedText(bytes.constData(), bytes.size());
    }
    // Decoded in place, without a copy of the bytes.
    Need(length);
    // The position moves past the text only after Need has passed; a text cut short leaves it just
    // after the length.
    const char* bytes = m_bytes.constData() + m_pos;
    m_pos += length;
    return DecodedText(bytes, length);
}

BinaryWriter::BinaryWriter(QIODevice* device, QString source)
    : m_device(device)
    , m_source(std::move(source))
{
}

BinaryWriter::BinaryWriter(QByteArray* bytes, QString source)
    : m_bytes(bytes)
    , m_source(std::move(source))
{
}

BinaryWriter::BinaryWriter(OwnBytes, qsizetype expectedSize, QString source)
    : m_source(std::move(source))
{
    // Starts with at least 64 bytes, so that a small estimate does not make the first few writes
    // grow the buffer again and again.
    Grow(qMax<qsizetype>(expectedSize, 64));
}

BinaryWriter BinaryWriter::InMemory(qsizetype expectedSize, QString source)
{
    return BinaryWriter(OwnBytes(), expectedSize, std::move(source));
}

QByteArray BinaryWriter::TakeBytes()
{
    // The buffer is as long as its capacity, so the unwritten tail is cut off first. Clearing the
    // pointer, length and capacity makes a later write start a new buffer instead of writing into
    // the bytes given away.
    m_own.truncate(m_length);
    QByteArray bytes = std::move(m_own);
    m_own = QByteArray();
    m_data = nullptr;
    m_length = m_capacity = 0;
    return bytes;
}

// Makes room for size more bytes after m_length, at least doubling the buffer: with 60 of 64 bytes
// used, 10 more make it 128. The resize can move the bytes, so a pointer into them must be taken
// after this call.
void BinaryWriter::Grow(qint64 size)
{
    if (m_capacity - m_length >= size)
        return;
    m_capacity = qMax(2 * m_capacity, m_length + size);
    m_own.resize(m_capacity);
    m_data = m_own.data();
}

qint64 BinaryWriter::Position() const
{
    if (m_device)
        return m_device->pos();
    // The own buffer's size includes spare room, so m_length tells the position there.
    return m_bytes ? m_bytes->size() : m_length;
}

void BinaryWriter::Write(const char* data, qint64 size)
{
    if (!m_device && !m_bytes) {
        Grow(size);
        std::memcpy(m_data + m_length, data, size);
        m_length += size;
        return;
    }
    if (!m_device) {
        // Grows geometrically and copies without the checks of a general
        // insert: a record is written a few bytes at a time.
        const qsizetype at = m_bytes->size();
        if (at + size > m_bytes->capacity())
            m_bytes->reserve(qMax<qsizetype>(2 * m_bytes->capacity(), at + size));
        m_bytes->resize(at + size);
        std::memcpy(m_bytes->data() + at, data, size);
        return;
    }
    // Cleared first, so that an older error is not reported for this write; EIO stands in when the
    // device sets none.
    errno = 0;
    if (m_device->write(data, size) != size) {
        const int errnum = errno ? errno : EIO;
        throw SystemError(errnum, m_source, QStringLiteral("Errore di scrittura: %1").arg(SystemErrorText(errnum)));
    }
}

void BinaryWriter::WriteBytes(const QByteArray& bytes) { Write(bytes.constData(), bytes.size()); }

void BinaryWriter::WriteSingle(float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    WriteUInt32(bits);
}

void BinaryWriter::WriteDouble(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    WriteScalar(bits);
}

void BinaryWriter::WriteFixedString(const QString& text, qint64 length)
{
    // Cuts or pads with spaces to exactly length bytes: "Ab" in 4 bytes becomes "Ab" and two
    // spaces.
    QByteArray bytes = ToAnsi(text).left(length);
    bytes.append(QByteArray(length - bytes.size(), ' '));
    WriteBytes(bytes);
}

void BinaryWriter::WriteString(const QString& text)
{
    if (m_device || m_bytes) {
        const QByteArray bytes = ToAnsi(text);
        // The length must fit a qint16. It is checked before anything is written, so a text too
        // long leaves no part of itself in the output.
        if (bytes.size() > 32767)
            throw Error(ErrorNumber::Overflow, QStringLiteral("Overflow"), m_source);
        WriteInt16(static_cast<qint16>(bytes.size()));
        WriteBytes(bytes);
        return;
    }
    // Own bytes: encoded straight into them, without a text of its own, and
    // the length put before them once known. A text of no more characters
    // than the limit has no more bytes.
    if (text.size() > 32767 && AnsiLength(text) > 32767)
        throw Error(ErrorNumber::Overflow, QStringLiteral("Overflow"), m_source);
    // The text's size is enough room, since a character takes one byte and a surrogate pair one
    // for both halves.
    Grow(2 + text.size());
    // The text goes 2 bytes further on, leaving room for its length: "Ab" becomes 02 00 41 62 and
    // m_length grows by 4.
    const qsizetype length = ToAnsi(text, m_data + m_length + 2);
    qToLittleEndian<qint16>(static_cast<qint16>(length), m_data + m_length);
    m_length += 2 + length;
}

} // namespace platform
