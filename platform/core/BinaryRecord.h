#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>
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
    // Appends to bytes in memory, written to a file at once afterwards; the
    // bytes hold everything written so far after each call.
    explicit BinaryWriter(QByteArray* bytes, QString source = QString());

    // Writes into bytes of its own, room for expectedSize made at once;
    // TakeBytes hands them over. A large record set is built fastest this
    // way: each field is a copy into room already there.
    static BinaryWriter InMemory(qsizetype expectedSize, QString source = QString());
    // Own bytes are written through a pointer into them: never copied.
    BinaryWriter(const BinaryWriter&) = delete;
    BinaryWriter& operator=(const BinaryWriter&) = delete;
    // What an InMemory writer wrote; the writer is empty afterwards.
    QByteArray TakeBytes();

    void WriteInt8(qint8 value) { WriteScalar(value); }
    void WriteUInt8(quint8 value) { WriteScalar(value); }
    void WriteInt16(qint16 value) { WriteScalar(value); }
    void WriteUInt16(quint16 value) { WriteScalar(value); }
    void WriteInt32(qint32 value) { WriteScalar(value); }
    void WriteUInt32(quint32 value) { WriteScalar(value); }
    void WriteSingle(float value);
    void WriteDouble(double value);
    // 16-bit Boolean: -1 for True, 0 for False.
    void WriteBool16(bool value) { WriteInt16(value ? -1 : 0); }
    void WriteBytes(const QByteArray& bytes);
    // A fixed-length text field: cut or padded with blanks to the length.
    void WriteFixedString(const QString& text, qint64 length);
    // Counted string. A text of more than 32,767 bytes is an error, never cut.
    void WriteString(const QString& text);

    qint64 Position() const;
    // The device written to; null when writing to memory.
    QIODevice* Device() const { return m_device; }

private:
    struct OwnBytes {};
    BinaryWriter(OwnBytes, qsizetype expectedSize, QString source);
    void Write(const char* data, qint64 size);
    // Room for size more bytes at m_data + m_length (own bytes only).
    void Grow(qint64 size);
    // A field stored as its own type, at any alignment: unlike a store of
    // bytes, it cannot change the writer's own members, so a record's
    // fields are written one after another without reading those back.
    template<typename T>
    struct [[gnu::packed]] Unaligned
    {
        T value;
    };
    template<typename T>
    void WriteScalar(T value)
    {
        if (m_data && m_capacity - m_length >= qint64(sizeof(T))) {
            reinterpret_cast<Unaligned<T>*>(m_data + m_length)->value = qToLittleEndian(value);
            m_length += sizeof(T);
            return;
        }
        char bytes[sizeof(T)];
        qToLittleEndian<T>(value, bytes);
        Write(bytes, sizeof(T));
    }

    QIODevice* m_device = nullptr;
    QByteArray* m_bytes = nullptr; // memory mode
    QString m_source;
    // Own bytes (InMemory): m_own is sized to its capacity, m_length of it
    // written.
    QByteArray m_own;
    char* m_data = nullptr;
    qint64 m_length = 0;
    qint64 m_capacity = 0;
};

} // namespace platform
