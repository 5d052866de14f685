/*
 * Checks the binary record reader and writer against exact byte sequences: little-endian integers,
 * 16-bit booleans, and strings stored as a 16-bit byte count followed by code-page bytes. Most
 * reading cases run over a QBuffer, over a byte array in memory, or over both, since the two
 * sources must give the same values and the same errors. Writers are tried on a device, on a
 * caller's array and on bytes of their own, which TakeBytes hands over. Malformed lengths,
 * impossible counts and over-long texts must throw Error.
 */
#include "platform/core/BinaryRecord.h"
#include "platform/core/Error.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace platform;

namespace {
// Takes ints so that values above 0x7F, such as 0xE8, can be listed without a narrowing error
// where char is signed; the cast keeps the low byte.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(static_cast<char>(v));
    return b;
}
} // namespace

TEST(BinaryRecord, ReadsLittleEndianFieldsAndCountedStrings)
{
    // In order: 34 12 is 0x1234, FF FF is true, 78 56 34 12 is 0x12345678, 03 00 counts the three
    // bytes of "aèc", and the last 00 00 is an empty string with no bytes after it.
    QByteArray data = Bytes({0x34, 0x12, 0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12, 0x03, 0x00, 'a', 0xE8, 'c', 0x00, 0x00});
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    BinaryReader in(&buffer);
    EXPECT_EQ(in.ReadInt16(), 0x1234);
    EXPECT_TRUE(in.ReadBool16());
    EXPECT_EQ(in.ReadInt32(), 0x12345678);
    EXPECT_EQ(in.ReadString(), QStringLiteral("aèc"));
    EXPECT_EQ(in.ReadString(), QString());
    EXPECT_TRUE(in.AtEnd());
}

TEST(BinaryRecord, ReadsAndWritesInMemoryAsOnADevice)
{
    QByteArray bytes;
    BinaryWriter out(&bytes);
    out.WriteInt16(-2);
    out.WriteString(QStringLiteral("aè"));
    out.WriteInt32(7);
    EXPECT_EQ(bytes, Bytes({0xFE, 0xFF, 2, 0, 'a', 0xE8, 7, 0, 0, 0}));
    BinaryReader in(bytes);
    EXPECT_EQ(in.ReadInt16(), -2);
    EXPECT_EQ(in.ReadString(), QStringLiteral("aè"));
    // Two bytes of integer, two of length and two of text: the position counts bytes consumed.
    EXPECT_EQ(in.Position(), 6);
    EXPECT_EQ(in.ReadInt32(), 7);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_THROW(in.ReadUInt8(), Error);
}

TEST(BinaryRecord, WritesTheSameBytes)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    BinaryWriter out(&buffer);
    out.WriteInt16(0x1234);
    out.WriteBool16(true);
    out.WriteBool16(false);
    out.WriteInt32(-2);
    out.WriteString(QStringLiteral("aè"));
    out.WriteString(QString());
    // True is written as FF FF, that is -1 in 16 bits, and the null string leaves only its zero
    // length.
    EXPECT_EQ(buffer.data(), Bytes({0x34, 0x12, 0xFF, 0xFF, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 2, 0, 'a', 0xE8, 0, 0}));
}

TEST(BinaryRecord, DamagedRecordsFailWithAnError)
{
    struct Case { const char* name; QByteArray bytes; };
    // The lengths read as -2, as 16 with two bytes left, as a single byte where two are needed,
    // and as 32767 with nothing after it.
    const Case cases[] = {
        {"negative length", Bytes({0xFE, 0xFF, 'a'})},
        {"length beyond the end", Bytes({0x10, 0x00, 'a', 'b'})},
        {"half a length", Bytes({0x01})},
        {"huge length", Bytes({0xFF, 0x7F})},
    };
    for (const Case& c : cases) {
        QByteArray data = c.bytes;
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        BinaryReader in(&buffer, QStringLiteral("test"));
        EXPECT_THROW(in.ReadString(), Error) << c.name;
        BinaryReader inMemory(c.bytes, QStringLiteral("test"));
        EXPECT_THROW(inMemory.ReadString(), Error) << c.name << " (in memory)";
    }
}

TEST(BinaryRecord, CountsAreCheckedAgainstTheBytesLeft)
{
    QByteArray data = Bytes({1, 2, 3, 4});
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    BinaryReader in(&buffer);
    // Four bytes are left: two items of two bytes just fit, while three would need six.
    EXPECT_NO_THROW(in.CheckCount(2, 2));
    EXPECT_THROW(in.CheckCount(3, 2), Error);
    EXPECT_THROW(in.CheckCount(-1), Error);
}

TEST(BinaryRecord, TooLongATextIsAnErrorNotCut)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    BinaryWriter out(&buffer);
    EXPECT_NO_THROW(out.WriteString(QString(32767, QLatin1Char('x'))));
    const qint64 written = buffer.size();
    EXPECT_THROW(out.WriteString(QString(32768, QLatin1Char('x'))), Error);
    // The refusal has to come before the length goes out, or a stray count would stay in the
    // record.
    EXPECT_EQ(buffer.size(), written);
}

// A writer with bytes of its own starts small here, so that every kind of
// field also lands across a growth of its room.
TEST(BinaryRecord, OwnBytesHoldExactlyWhatWasWritten)
{
    BinaryWriter out = BinaryWriter::InMemory(1);
    const QString pair = QString::fromUtf16(u"\U0001F600");
    for (int i = 0; i < 40; ++i) {
        out.WriteInt16(0x1234);
        out.WriteBool16(true);
        out.WriteInt32(-2);
        out.WriteString(QStringLiteral("a\u20AC\u4E2D") + pair);
        out.WriteString(QString());
        out.WriteUInt8(0xAB);
    }
    // One round is 2 + 2 + 4 for the numbers, 2 + 4 for the text, 2 for the empty string and 1 for
    // the last byte: 17.
    EXPECT_EQ(out.Position(), 40 * 17);
    const QByteArray bytes = out.TakeBytes();
    // The euro sign has a code-page byte, 0x80; the Chinese character becomes one question mark,
    // and so does the surrogate pair, so five UTF-16 units are counted as 4 bytes.
    const QByteArray one = Bytes({0x34, 0x12, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 4, 0, 'a', 0x80, '?', '?', 0, 0, 0xAB});
    ASSERT_EQ(bytes.size(), 40 * one.size());
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(bytes.mid(i * one.size(), one.size()), one) << i;
    // Taking the bytes leaves the writer empty, so a second take yields nothing.
    EXPECT_EQ(out.Position(), 0);
    EXPECT_TRUE(out.TakeBytes().isEmpty());
}

TEST(BinaryRecord, OwnBytesRefuseTooLongATextAndKeepWhatCameBefore)
{
    BinaryWriter out = BinaryWriter::InMemory(16);
    out.WriteInt16(7);
    EXPECT_NO_THROW(out.WriteString(QString(32767, QLatin1Char('x'))));
    EXPECT_THROW(out.WriteString(QString(32768, QLatin1Char('x'))), Error);
    // A surrogate pair is one byte: 32,768 characters that make 32,767.
    EXPECT_NO_THROW(out.WriteString(QString(32766, QLatin1Char('x')) + QString::fromUtf16(u"\U0001F600")));
    const QByteArray bytes = out.TakeBytes();
    // The integer plus two accepted texts, each a 2-byte length and 32767 bytes; the refused one
    // between them adds nothing.
    ASSERT_EQ(bytes.size(), 2 + 2 * (2 + 32767));
    EXPECT_EQ(bytes.left(4), Bytes({7, 0, 0xFF, 0x7F}));
    EXPECT_EQ(bytes.right(1), QByteArray("?"));
}

// Short texts read again are handed out shared; each holder's change stays
// its own, and every text reads back as written, however many there are.
TEST(BinaryRecord, RepeatedShortTextsAreSharedAndStayApart)
{
    auto out = BinaryWriter::InMemory(0);
    const QString longText = QStringLiteral("Una didascalia più lunga del solito");
    for (const QString& text : {QStringLiteral("Avanti"), QStringLiteral("Avanti"), longText, longText})
        out.WriteString(text);
    // Each number from 0 to 1499 comes twice, 1500 texts apart, so many distinct short texts pass
    // before a repeat.
    for (int i = 0; i < 3000; ++i)
        out.WriteString(QString::number(i % 1500));
    out.WriteString(QStringLiteral("Avanti"));
    const QByteArray bytes = out.TakeBytes();

    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    BinaryReader fromDevice(&buffer);
    BinaryReader inMemory(bytes);
    for (BinaryReader* in : {&inMemory, &fromDevice}) {
        QString first = in->ReadString();
        const QString second = in->ReadString();
        // Equal addresses show one shared buffer. This must be compared before the append, which
        // detaches the first string.
        EXPECT_EQ(first.constData(), second.constData());
        first.append(QStringLiteral("!"));
        EXPECT_EQ(first, QStringLiteral("Avanti!"));
        EXPECT_EQ(second, QStringLiteral("Avanti"));
        EXPECT_EQ(in->ReadString(), longText);
        EXPECT_EQ(in->ReadString(), longText);
        for (int i = 0; i < 3000; ++i)
            ASSERT_EQ(in->ReadString(), QString::number(i % 1500)) << i;
        EXPECT_EQ(in->ReadString(), QStringLiteral("Avanti"));
        EXPECT_TRUE(in->AtEnd());
    }
}
