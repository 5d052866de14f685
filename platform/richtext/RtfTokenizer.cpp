/*
 * Cuts RTF into tokens, one for each call of Next(), which leaves m_pos just behind what it
 * returned. Next() chooses by the first character and passes a backslash on to Control(), which
 * passes \' on to Byte(). The text of a token is a view into the input, so the characters behind
 * it must outlive the token. When the input is used up, even right after a backslash, the result
 * is an End token.
 */
#include "platform/richtext/RtfTokenizer.h"

#include <QString>
#include <algorithm>

namespace platform::richtext {

namespace {

// Limits what a token keeps; the letters beyond it are still read past.
constexpr qsizetype kMaxWordLength = 32;

// These are the characters Next() has cases for, so a run of text stops where another kind of
// token or a line end begins.
bool EndsText(char16_t c)
{
    return c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n';
}

bool IsAsciiLetter(QChar c) { return c.unicode() < 0x80 && c.isLetter(); }
bool IsAsciiDigit(QChar c) { return c.unicode() < 0x80 && c.isDigit(); }

} // namespace

RtfToken RtfTokenizer::Next()
{
    const qsizetype n = m_in.size();
    while (m_pos < n) {
        const char16_t c = m_in[m_pos].unicode();
        switch (c) {
        case '{':
            ++m_pos;
            return RtfToken(RtfToken::Kind::OpenGroup);
        case '}':
            ++m_pos;
            return RtfToken(RtfToken::Kind::CloseGroup);
        case '\\':
            ++m_pos;
            return Control();
        case '\r':
        case '\n':
            ++m_pos;
            break;
        default: {
            const qsizetype start = m_pos;
            while (++m_pos < n && !EndsText(m_in[m_pos].unicode())) {
            }
            return RtfToken(RtfToken::Kind::Text, m_in.sliced(start, m_pos - start));
        }
        }
    }
    return {};
}

// What follows a backslash: a control symbol, \'hh, or a word with its
// number and the one space that ends it.
RtfToken RtfTokenizer::Control()
{
    const qsizetype n = m_in.size();
    if (m_pos >= n)
        return {};
    const QChar c = m_in[m_pos];
    if (!c.isLetter() || c.unicode() > 0x7F) {
        ++m_pos;
        if (c == u'\'')
            return Byte();
        RtfToken token(RtfToken::Kind::Symbol);
        token.symbol = c;
        return token;
    }
    const qsizetype start = m_pos;
    while (m_pos < n && IsAsciiLetter(m_in[m_pos]))
        ++m_pos;
    RtfToken token(RtfToken::Kind::Word, m_in.sliced(start, std::min(m_pos - start, kMaxWordLength)));
    qint64 param = 0;
    bool negative = false;
    // A minus without a digit behind it is left in the input and comes out as text.
    if (m_pos + 1 < n && m_in[m_pos] == u'-' && m_in[m_pos + 1].isDigit()) {
        negative = true;
        ++m_pos;
    }
    while (m_pos < n && IsAsciiDigit(m_in[m_pos])) {
        token.hasParam = true;
        // Stops the number growing before it could overflow; the digits that follow are still
        // consumed.
        if (param < 100000000000LL)
            param = param * 10 + (m_in[m_pos].unicode() - '0');
        ++m_pos;
    }
    // One space belongs to the word: "\b  x" gives the word b, then the text " x".
    if (m_pos < n && m_in[m_pos] == u' ')
        ++m_pos;
    token.param = int(std::clamp<qint64>(negative ? -param : param, -2147483647LL, 2147483647LL));
    if (token.text == QLatin1String("bin")) {
        // Raw bytes, never more than the input holds.
        const qsizetype count = std::clamp<qint64>(token.param, 0, n - m_pos);
        token.kind = RtfToken::Kind::Binary;
        token.text = m_in.sliced(m_pos, count);
        m_pos += count;
    }
    return token;
}

// \'hh: up to two hexadecimal digits.
RtfToken RtfTokenizer::Byte()
{
    RtfToken token(RtfToken::Kind::Byte);
    // \'e9 gives 14 * 16 + 9 = 233; a character that is no hex digit stays in the input.
    for (int digits = 0; digits < 2 && m_pos < m_in.size(); ++digits) {
        const int v = HexDigit(m_in[m_pos]);
        if (v < 0)
            break;
        token.param = token.param * 16 + v;
        ++m_pos;
    }
    return token;
}

} // namespace platform::richtext
