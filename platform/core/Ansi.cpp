#include "platform/core/Ansi.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <QStringEncoder>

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

const QByteArray kByteOrderMark("\xEF\xBB\xBF");

struct Utf16Mark
{
    const char* mark; // two bytes
    TextBytesForm form;
    QStringConverter::Encoding encoding;
};
constexpr Utf16Mark kUtf16Marks[] = {
    {"\xFF\xFE", TextBytesForm::Utf16LE, QStringConverter::Utf16LE},
    {"\xFE\xFF", TextBytesForm::Utf16BE, QStringConverter::Utf16BE},
};

// A character the code page writes for a typed one: it has its byte there
// and is no control.
bool WrittenByTheCodePage(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return true;
    return c > 0xFF && c < 0x10000 && std::find(kHigh.begin(), kHigh.end(), char16_t(c)) != kHigh.end();
}

// The byte of an accented vowel (À to Ý, à to ÿ, without Æ Ç Ð Ñ × Ø Þ ß
// and their small letters).
bool AccentedVowel(unsigned char b)
{
    const unsigned char letter = b & 0xDF; // the capital
    return b >= 0xC0 && letter != 0xC6 && letter != 0xC7 && letter != 0xD0 && letter != 0xD1 && letter != 0xD7
           && letter != 0xD8 && letter != 0xDE && letter != 0xDF;
}

// Punctuation of the code page that follows a word: … ’ ” – — » ° and the
// no-break space.
bool EndsAWord(unsigned char b)
{
    switch (b) {
    case 0x85: case 0x92: case 0x94: case 0x96: case 0x97: case 0xA0: case 0xB0: case 0xBB:
        return true;
    default:
        return false;
    }
}

// True when whole UTF-8 bytes are more likely a text of the code page: every
// character they make beyond ASCII is outside the code page and its bytes
// are, in the code page, an accented vowel followed by punctuation that ends
// a word ("PERCHÉ…" is the bytes of "PERCHɅ"). A desktop's editor writes
// the accented letters, quotes and dashes of the code page in two or three
// bytes that, in the code page, are no such thing.
bool CodePageLookalike(const QByteArray& bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (b[i] < 0x80)
            continue;
        const int length = b[i] >= 0xF0 ? 4 : b[i] >= 0xE0 ? 3 : 2;
        char32_t c = b[i] & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            c = (c << 6) | (b[i + k] & 0x3F);
        if (WrittenByTheCodePage(c) || !AccentedVowel(b[i]))
            return false;
        for (int k = 1; k < length; ++k) {
            if (!EndsAWord(b[i + k]))
                return false;
        }
        i += length - 1;
    }
    return true;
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

QString FromTextBytes(const QByteArray& bytes, TextBytesForm* form)
{
    if (form)
        *form = TextBytesForm::Suite;
    for (const auto& [mark, utf16, encoding] : kUtf16Marks) {
        if (!bytes.startsWith(mark))
            continue;
        if (form)
            *form = utf16;
        // A second mark is the text's own character.
        return QStringDecoder(encoding, QStringConverter::Flag::ConvertInitialBom)
            .decode(QByteArrayView(bytes).sliced(2));
    }
    if (bytes.startsWith(kByteOrderMark)) {
        const QByteArrayView rest = QByteArrayView(bytes).sliced(kByteOrderMark.size());
        // A second mark is the text's own character, which fromUtf8 drops.
        if (rest.isValidUtf8())
            return QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom).decode(rest);
    }
    const bool beyondAscii = std::any_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
    if (!beyondAscii || !QByteArrayView(bytes).isValidUtf8() || CodePageLookalike(bytes))
        return FromAnsi(bytes);
    return QString::fromUtf8(bytes);
}

bool FitsAnsi(const QString& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c == QLatin1Char('?') || AnsiByte(c) != '?'; });
}

QByteArray ToTextBytes(const QString& text, TextBytesForm form)
{
    for (const auto& [mark, utf16, encoding] : kUtf16Marks)
        if (form == utf16)
            return QByteArray(mark) + QByteArray(QStringEncoder(encoding).encode(text));
    if (FitsAnsi(text)) {
        QByteArray bytes = ToAnsi(text);
        if (FromTextBytes(bytes) == text)
            return bytes;
    }
    return kByteOrderMark + text.toUtf8();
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
