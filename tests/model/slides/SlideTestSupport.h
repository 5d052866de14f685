#pragma once

#include <QByteArray>
#include <QtEndian>

// Bytes of a record written field by field, little-endian, as the field
// tables give them.
namespace slidetest {

inline QByteArray I16(int value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian<qint16>(static_cast<qint16>(value), bytes.data());
    return bytes;
}

inline QByteArray I32(qint64 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<qint32>(static_cast<qint32>(value), bytes.data());
    return bytes;
}

inline QByteArray B(bool value)
{
    return I16(value ? -1 : 0);
}

// A counted string: i16 length, then the characters (plain ASCII here).
inline QByteArray S(const char* text)
{
    const QByteArray bytes(text);
    return I16(int(bytes.size())) + bytes;
}

} // namespace slidetest
