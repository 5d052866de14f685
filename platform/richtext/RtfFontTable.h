#pragma once

#include <QHash>
#include <QString>
#include <QStringView>
#include <QTextCharFormat>

namespace platform::richtext {

// A font of the font table: its name, family (FontFamilyCode) and code page.
struct RtfFont
{
    QString name;
    int family = 0;
    int codePage = 1252;
};

// The font table of an RTF file by number, read word by word: \fonttbl
// starts it, \fN each font, and a font's name runs to its ';'.
class RtfFontTable
{
public:
    const RtfFont* Font(int index) const;
    void setDefaultFont(int index) { m_defaultFont = index; }
    // 12 points in the default font (\deffN) when the table has it.
    QTextCharFormat DefaultCharFormat() const;
    static void ApplyFont(QTextCharFormat& cf, const RtfFont& font);

    void Begin();
    void BeginFont(int index);
    // A word of the table other than \fN; true when the group it opens is
    // of no interest (\panose, \falt, \fname).
    bool Word(QStringView w, bool hasParam, int p);
    void AppendToName(QChar c) { m_name.append(c); }
    void AppendToName(const QString& text) { m_name.append(text); }
    // Ends the font being read. Returns it when it is the default font, which
    // also reaches the formats that started before the table.
    const RtfFont* Commit();

private:
    QHash<int, RtfFont> m_fonts;
    int m_defaultFont = 0;
    int m_index = -1; // the font being read, -1 before its \fN
    RtfFont m_font;
    QString m_name;
};

} // namespace platform::richtext
