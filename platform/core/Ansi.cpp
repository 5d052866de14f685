#include "platform/core/Ansi.h"

#include <QByteArrayView>

#include <algorithm>
#include <array>

namespace platform {

namespace {

// Unicode values of the bytes 0x80 to 0x9F; the rest is Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t Decode(unsigned char b)
{
    if (b >= 0x80 && b <= 0x9F)
        return kHigh[b - 0x80];
    return b;
}

} // namespace

QString FromAnsi(const char* bytes, qsizetype length)
{
    QString text(length, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < length; ++i)
        out[i] = QChar(Decode(static_cast<unsigned char>(bytes[i])));
    return text;
}

QString FromAnsi(const QByteArray& bytes)
{
    return FromAnsi(bytes.constData(), bytes.size());
}

QString FromTextBytes(const QByteArray& bytes)
{
    const bool beyondAscii = std::any_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
    if (!beyondAscii || !QByteArrayView(bytes).isValidUtf8())
        return FromAnsi(bytes);
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

bool FitsAnsi(const QString& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c == QLatin1Char('?') || AnsiByte(c) != '?'; });
}

QByteArray ToTextBytes(const QString& text)
{
    return FitsAnsi(text) ? ToAnsi(text) : text.toUtf8();
}

char AnsiByte(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<char>(u);
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == u)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

qsizetype ToAnsi(const QString& text, char* out)
{
    const QChar* in = text.constData();
    const qsizetype size = text.size();
    // The usual text is plain ASCII, byte for byte, up to its first other
    // character.
    qsizetype i = 0;
    for (; i < size && in[i].unicode() < 0x80; ++i)
        out[i] = static_cast<char>(in[i].unicode());
    qsizetype n = i;
    for (; i < size; ++i, ++n) {
        const QChar c = in[i];
        if (c.isHighSurrogate() && i + 1 < size && in[i + 1].isLowSurrogate())
            ++i;
        out[n] = AnsiByte(c);
    }
    return n;
}

QByteArray ToAnsi(const QString& text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    bytes.truncate(ToAnsi(text, bytes.data()));
    return bytes;
}

qsizetype AnsiLength(const QString& text)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++n) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
    }
    return n;
}

} // namespace platform
