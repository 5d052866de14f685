/*
 * Builds the style sheet one style at a time and answers lookups with inheritance worked out.
 * BeginStyle, Word and Commit run in that order for each style; paragraph and character styles
 * live in separate tables, so the same number can exist in both.
 */
#include "platform/richtext/RtfStyleSheet.h"

namespace platform::richtext {

void RtfStyleSheet::BeginStyle()
{
    // A style that names no number is filed as paragraph style 0.
    m_style = RtfStyle();
    m_number = 0;
    m_isChar = false;
}

bool RtfStyleSheet::Word(QStringView w, int p)
{
    if (w == QLatin1String("s")) {
        m_number = p;
        m_isChar = false;
    } else if (w == QLatin1String("cs")) {
        m_number = p;
        m_isChar = true;
    } else if (w == QLatin1String("sbasedon")) {
        m_style.basedOn = p;
    } else if (w == QLatin1String("ds") || w == QLatin1String("ts") || w == QLatin1String("tsrowd")) {
        m_number = -1; // section and table styles are not read
    } else if (w == QLatin1String("intbl") || w == QLatin1String("cell") || w == QLatin1String("row")
               || w == QLatin1String("trowd") || w == QLatin1String("cellx")) {
        // a style does not make tables
    } else {
        return false;
    }
    return true;
}

void RtfStyleSheet::Commit(const QTextCharFormat& cf, const QTextBlockFormat& bf)
{
    // The -1 set for section and table styles makes them vanish here.
    if (m_number < 0 || m_styles.size() >= 10000)
        return;
    m_style.cf = cf;
    m_style.bf = bf;
    if (m_isChar) {
        // A character style carries no paragraph formats.
        m_style.bf = QTextBlockFormat();
        m_charStyles.insert(m_number, m_style);
    } else {
        m_styles.insert(m_number, m_style);
    }
}

RtfStyle RtfStyleSheet::Resolved(bool character, int number, int depth) const
{
    const QHash<int, RtfStyle>& styles = character ? m_charStyles : m_styles;
    const auto it = styles.constFind(number);
    // The depth limit ends a loop such as 1 on 2 on 1, which the self-reference test below does
    // not catch.
    if (it == styles.constEnd() || depth > 16)
        return {};
    if (it->basedOn < 0 || it->basedOn == number || it->basedOn == 222)
        return *it;
    // The base comes first and the style's own formats are merged over it, so they win where both
    // set a property.
    RtfStyle entry = Resolved(character, it->basedOn, depth + 1);
    entry.cf.merge(it->cf);
    entry.bf.merge(it->bf);
    return entry;
}

} // namespace platform::richtext
