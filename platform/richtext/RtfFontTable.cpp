/*
 * Gathers fonts into a hash by number and turns a stored font into character format properties.
 * BeginFont opens a font, Word and AppendToName fill it, and Commit stores it and closes it again.
 */
#include "platform/richtext/RtfFontTable.h"

#include "platform/richtext/TextAttributes.h"

namespace platform::richtext {

namespace {

// Maps a Windows charset number to its code page, for example 204 to 1251; numbers not listed, 0
// among them, give 1252.
int CodePageOfCharset(int charset)
{
    switch (charset) {
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return 1252;
    }
}

} // namespace

const RtfFont* RtfFontTable::Font(int index) const
{
    auto it = m_fonts.constFind(index);
    return it == m_fonts.constEnd() ? nullptr : &it.value();
}

QTextCharFormat RtfFontTable::DefaultCharFormat() const
{
    QTextCharFormat cf;
    cf.setFontPointSize(12);
    if (const RtfFont* font = Font(m_defaultFont))
        ApplyFont(cf, *font);
    return cf;
}

void RtfFontTable::ApplyFont(QTextCharFormat& cf, const RtfFont& font)
{
    // A font without a name leaves the families of cf alone, while family 0 removes the family
    // code an earlier font set.
    if (!font.name.isEmpty())
        cf.setFontFamilies({font.name});
    if (font.family)
        cf.setProperty(FontFamilyCode, font.family);
    else
        cf.clearProperty(FontFamilyCode);
}

void RtfFontTable::Begin()
{
    m_name.clear();
    m_index = -1;
}

void RtfFontTable::BeginFont(int index)
{
    m_index = index;
    m_font = RtfFont();
}

bool RtfFontTable::Word(QStringView w, bool hasParam, int p)
{
    // \fcharset and \cpg write the same field, so the later of the two decides.
    if (w == QLatin1String("fcharset")) {
        m_font.codePage = CodePageOfCharset(p);
    } else if (w == QLatin1String("cpg") && hasParam) {
        m_font.codePage = p;
    } else if (w == QLatin1String("fnil")) {
        m_font.family = 0;
    } else if (w == QLatin1String("froman")) {
        m_font.family = 1;
    } else if (w == QLatin1String("fswiss")) {
        m_font.family = 2;
    } else if (w == QLatin1String("fmodern")) {
        m_font.family = 3;
    } else if (w == QLatin1String("fscript")) {
        m_font.family = 4;
    } else if (w == QLatin1String("fdecor")) {
        m_font.family = 5;
    } else if (w == QLatin1String("ftech")) {
        m_font.family = 6;
    } else if (w == QLatin1String("panose") || w == QLatin1String("falt") || w == QLatin1String("fname")) {
        return true;
    }
    return false;
}

const RtfFont* RtfFontTable::Commit()
{
    const RtfFont* committed = nullptr;
    // With no \fN read since Begin or the last Commit, nothing is stored and the gathered name is
    // dropped.
    if (m_index >= 0) {
        m_font.name = m_name.trimmed();
        if (m_fonts.size() < 100000)
            m_fonts.insert(m_index, m_font);
        // The result points to m_font, not to the table's entry, so its content holds just until
        // the next font changes it.
        if (m_index == m_defaultFont)
            committed = &m_font;
    }
    m_index = -1;
    m_name.clear();
    return committed;
}

} // namespace platform::richtext
