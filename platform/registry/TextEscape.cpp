/*
 * Goes through a text once, character by character, to write or to read backslash escapes. The two
 * switches list the same short forms and must stay in step, because the reader refuses a letter it
 * does not know. HexDigit serves the reader's two-digit form.
 */
#include "platform/registry/TextEscape.h"

namespace platform::registry {

namespace {

// Takes both letter cases, though EscapeText writes lower case; -1 marks a character that is no
// hex digit.
int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

QString EscapeText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'\\': out += QLatin1String("\\\\"); break;
        case u'"': out += QLatin1String("\\\""); break;
        case u'\0': out += QLatin1String("\\0"); break;
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        case u'\t': out += QLatin1String("\\t"); break;
        default:
            // The padding matters: 0x1b gives \x1b and 0x01 gives \x01, as the reader takes
            // exactly two digits.
            if (u < 0x20 || u == 0x7f)
                out += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out;
}

std::optional<QString> UnescapeText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        // A backslash that ends the text has nothing to escape.
        if (++i >= text.size())
            return std::nullopt;
        switch (text.at(i).unicode()) {
        case u'\\': out += QLatin1Char('\\'); break;
        case u'"': out += QLatin1Char('"'); break;
        case u'0': out += QChar(0); break;
        case u'n': out += QLatin1Char('\n'); break;
        case u'r': out += QLatin1Char('\r'); break;
        case u't': out += QLatin1Char('\t'); break;
        case u'x': {
            // i stands on the x, so both digits must still lie inside the text; \x4 at the end
            // fails here.
            if (i + 2 >= text.size())
                return std::nullopt;
            const int high = HexDigit(text.at(i + 1));
            const int low = HexDigit(text.at(i + 2));
            if (high < 0 || low < 0)
                return std::nullopt;
            out += QChar(high * 16 + low);
            i += 2;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return out;
}

} // namespace platform::registry
