#include "platform/core/BinaryRecord.h"

#include "platform/core/Ansi.h"
#include "platform/core/Error.h"

#include <QIODevice>
#include <QtEndian>
#include <cstring>

namespace platform {

namespace {

template<typename T>
T FromLittle(const QByteArray& bytes)
{
    T value;
    std::memcpy(&value, bytes.constData(), sizeof(T));
    return qFromLittleEndian(value);
}

} // namespace

BinaryReader::BinaryReader(QIODevice* device, QString source)
    : m_device(device)
    , m_source(std::move(source))
{
}

qint64 BinaryReader::BytesLeft() const
{
    if (m_device->isSequential())
        return m_device->bytesAvailable();
    return m_device->size() - m_device->pos();
}

qint64 BinaryReader::Position() const
{
    return m_device->pos();
}

void BinaryReader::Need(qint64 bytes)
{
    if (bytes < 0 || bytes > BytesLeft())
        throw Error(ErrorNumber::InputPastEndOfFile, QStringLiteral("Input past end of file"), m_source);
}

void BinaryReader::CheckCount(qint64 count, qint64 itemSize)
{
    if (count < 0)
        throw Error(ErrorNumber::BadFileFormat, QStringLiteral("Formato del file non valido"), m_source);
    Need(count * qMax<qint64>(itemSize, 0));
}

QByteArray BinaryReader::ReadBytes(qint64 count)
{
    Need(count);
    QByteArray bytes = m_device->read(count);
    if (bytes.size() != count)
        throw Error(ErrorNumber::InputPastEndOfFile, QStringLiteral("Input past end of file"), m_source);
    return bytes;
}

qint8 BinaryReader::ReadInt8() { return static_cast<qint8>(ReadBytes(1).at(0)); }
quint8 BinaryReader::ReadUInt8() { return static_cast<quint8>(ReadBytes(1).at(0)); }
qint16 BinaryReader::ReadInt16() { return FromLittle<qint16>(ReadBytes(2)); }
quint16 BinaryReader::ReadUInt16() { return FromLittle<quint16>(ReadBytes(2)); }
qint32 BinaryReader::ReadInt32() { return FromLittle<qint32>(ReadBytes(4)); }
quint32 BinaryReader::ReadUInt32() { return FromLittle<quint32>(ReadBytes(4)); }

float BinaryReader::ReadSingle()
{
    const quint32 bits = ReadUInt32();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double BinaryReader::ReadDouble()
{
    const quint64 bits = FromLittle<quint64>(ReadBytes(8));
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool BinaryReader::ReadBool16()
{
    return ReadInt16() != 0;
}

QString BinaryReader::ReadFixedString(qint64 count)
{
    return FromAnsi(ReadBytes(count));
}

QString BinaryReader::ReadString()
{
    const qint16 length = ReadInt16();
    if (length < 0)
        throw Error(ErrorNumber::BadFileFormat, QStringLiteral("Formato del file non valido"), m_source);
    return FromAnsi(ReadBytes(length));
}

BinaryWriter::BinaryWriter(QIODevice* device, QString source)
    : m_device(device)
    , m_source(std::move(source))
{
}

qint64 BinaryWriter::Position() const
{
    return m_device->pos();
}

void BinaryWriter::Write(const char* data, qint64 size)
{
    if (m_device->write(data, size) != size)
        throw Error(ErrorNumber::DeviceIoError, QStringLiteral("Errore di scrittura: %1").arg(m_device->errorString()), m_source);
}

namespace {
template<typename T>
QByteArray ToLittle(T value)
{
    const T le = qToLittleEndian(value);
    return QByteArray(reinterpret_cast<const char*>(&le), sizeof(T));
}
} // namespace

void BinaryWriter::WriteBytes(const QByteArray& bytes) { Write(bytes.constData(), bytes.size()); }
void BinaryWriter::WriteInt8(qint8 value) { WriteBytes(ToLittle(value)); }
void BinaryWriter::WriteUInt8(quint8 value) { WriteBytes(ToLittle(value)); }
void BinaryWriter::WriteInt16(qint16 value) { WriteBytes(ToLittle(value)); }
void BinaryWriter::WriteUInt16(quint16 value) { WriteBytes(ToLittle(value)); }
void BinaryWriter::WriteInt32(qint32 value) { WriteBytes(ToLittle(value)); }
void BinaryWriter::WriteUInt32(quint32 value) { WriteBytes(ToLittle(value)); }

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
    WriteBytes(ToLittle(bits));
}

void BinaryWriter::WriteBool16(bool value)
{
    WriteInt16(value ? -1 : 0);
}

void BinaryWriter::WriteFixedString(const QString& text, qint64 length)
{
    QByteArray bytes = ToAnsi(text).left(length);
    bytes.append(QByteArray(length - bytes.size(), ' '));
    WriteBytes(bytes);
}

void BinaryWriter::WriteString(const QString& text)
{
    const QByteArray bytes = ToAnsi(text);
    if (bytes.size() > 32767)
        throw Error(ErrorNumber::Overflow, QStringLiteral("Overflow"), m_source);
    WriteInt16(static_cast<qint16>(bytes.size()));
    WriteBytes(bytes);
}

} // namespace platform
