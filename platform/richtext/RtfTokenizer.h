#pragma once

#include <QChar>
#include <QStringView>

namespace platform::richtext {

// One piece of RTF as the tokenizer hands it out.
struct RtfToken
{
    enum class Kind { End, OpenGroup, CloseGroup, Text, Word, Symbol, Byte, Binary };

    RtfToken() = default;
    explicit RtfToken(Kind k, QStringView t = {}) : kind(k), text(t) {}

    Kind kind = Kind::End;
    QStringView text;      // Text: a run of characters; Word: the word; Binary: the data, a byte a character
    int param = 0;         // Word: its number, 0 without one; Byte: the value of \'hh
    bool hasParam = false; // Word: a number follows the word
    QChar symbol;          // Symbol: the character after the backslash
};

// Splits RTF into braces, control words with their numbers, control symbols,
// \'hh bytes, the data of \binN and runs of plain text. Line ends outside
// control words carry no meaning and are dropped. A word keeps at most its
// first 32 letters, a number is clamped to an int, and \binN never takes more
// than the input holds.
class RtfTokenizer
{
public:
    explicit RtfTokenizer(QStringView input) : m_in(input) {}

    RtfToken Next();

    // Where the next token starts in the input.
    qsizetype position() const { return m_pos; }
    QStringView input() const { return m_in; }

    // The value of a hexadecimal digit, -1 for any other character.
    static int HexDigit(QChar c)
    {
        const char16_t h = c.unicode();
        if (h >= '0' && h <= '9')
            return h - '0';
        if (h >= 'a' && h <= 'f')
            return h - 'a' + 10;
        if (h >= 'A' && h <= 'F')
            return h - 'A' + 10;
        return -1;
    }

private:
    RtfToken Control();
    RtfToken Byte();

    QStringView m_in;
    qsizetype m_pos = 0;
};

} // namespace platform::richtext
