#pragma once

#include <QHash>
#include <QStringView>
#include <QTextBlockFormat>
#include <QTextCharFormat>

namespace platform::richtext {

// A style of the style sheet: its formats over those of the style it is based on.
struct RtfStyle
{
    QTextCharFormat cf;
    QTextBlockFormat bf;
    int basedOn = -1;
};

// The paragraph (\sN) and character (\csN) styles of an RTF file. Each
// style's group is read with the formats of a group of its own; the sheet
// takes the words that name the style and its base, and the formats when the
// group closes.
class RtfStyleSheet
{
public:
    void BeginStyle();
    // The words of a style other than its formats: its number, its base, and
    // the section and table words a style of ours does not read.
    bool Word(QStringView w, int p);
    void Commit(const QTextCharFormat& cf, const QTextBlockFormat& bf);

    // The formats of a style with those of the styles it is based on beneath;
    // a chain that loops or runs too deep stops. Empty for an unknown style.
    RtfStyle Resolved(bool character, int number) const { return Resolved(character, number, 0); }

private:
    RtfStyle Resolved(bool character, int number, int depth) const;

    QHash<int, RtfStyle> m_styles, m_charStyles;
    RtfStyle m_style; // the style being read
    int m_number = 0; // its number, -1 for a style that is not kept
    bool m_isChar = false;
};

} // namespace platform::richtext
