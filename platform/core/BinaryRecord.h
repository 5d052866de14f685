#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QIODevice;

// Little-endian binary records at the current position of an open file.
// The reader checks every count and length against the bytes left, so a
// damaged file fails its load with an error instead of crashing or
// allocating without bound.
namespace platform {

class BinaryReader
{
public:
    // Reads from an open device; the position is the device's own.
    explicit BinaryReader(QIODevice* device, QString source = QString());
    // Reads from bytes held in memory (a whole file read at once), from the
    // start; the fastest way to parse a large file.
    explicit BinaryReader(QByteArray bytes, QString source = QString());

    qint8 ReadInt8();
    quint8 ReadUInt8();
    qint16 ReadInt16();
    quint16 ReadUInt16();
    qint32 ReadInt32();
    quint32 ReadUInt32();
    float ReadSingle();
    double ReadDouble();
    // 16-bit Boolean: any value but 0 is True.
    bool ReadBool16();
    QByteArray ReadBytes(qint64 count);
    // A fixed-length text field of that many ANSI bytes, kept as stored.
    QString ReadFixedString(qint64 count);
    // Counted string: 16-bit signed length, then that many ANSI bytes. A
    // negative length or one beyond the end of the file is an error.
    QString ReadString();

    // Checks that a count of items, each at least itemSize bytes, can stand in
    // what is left of the file; throws otherwise. Call it before reserving
    // room for a count read from the file.
    void CheckCount(qint64 count, qint64 itemSize = 1);

    qint64 BytesLeft() const;
    qint64 Position() const;
    bool AtEnd() const { return BytesLeft() <= 0; }
    // The device read from; null when reading from memory.
    QIODevice* Device() const { return m_device; }

private:
    void Need(qint64 bytes);
    void Take(char* into, qint64 count);
    template<typename T>
    T ReadScalar();

    QIODevice* m_device = nullptr;
    QByteArray m_bytes; // memory mode
    qint64 m_pos = 0;   // memory mode
    QString m_source;
};

class BinaryWriter
{
public:
    explicit BinaryWriter(QIODevice* device, QString source = QString());
    // Appends to bytes in memory, written to a file at once afterwards.
    explicit BinaryWriter(QByteArray* bytes, QString source = QString());

    void WriteInt8(qint8 value);
    void WriteUInt8(quint8 value);
    void WriteInt16(qint16 value);
    void WriteUInt16(quint16 value);
    void WriteInt32(qint32 value);
    void WriteUInt32(quint32 value);
    void WriteSingle(float value);
    void WriteDouble(double value);
    // 16-bit Boolean: -1 for True, 0 for False.
    void WriteBool16(bool value);
    void WriteBytes(const QByteArray& bytes);
    // A fixed-length text field: cut or padded with blanks to the length.
    void WriteFixedString(const QString& text, qint64 length);
    // Counted string. A text of more than 32,767 bytes is an error, never cut.
    void WriteString(const QString& text);

    qint64 Position() const;
    // The device written to; null when writing to memory.
    QIODevice* Device() const { return m_device; }

private:
    void Write(const char* data, qint64 size);
    template<typename T>
    void WriteScalar(T value);

    QIODevice* m_device = nullptr;
    QByteArray* m_bytes = nullptr; // memory mode
    QString m_source;
};

} // namespace platform
