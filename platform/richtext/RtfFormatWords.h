#pragma once

#include "platform/richtext/RtfGroupState.h"

#include <QStringView>

class QTextFormat;

namespace platform::richtext {

class RtfColorTable;
class RtfFontTable;

// The words of character formats (\b, \fsN, \ul ...) and paragraph formats
// (\pard, \liN, \txN, borders ...): each changes the formats of the group it
// stands in, with fonts and colours from the file's tables.
class RtfFormatWords
{
public:
    // What a paragraph word did.
    enum class Paragraph { NotMine, Unchanged, Changed };

    // A piece of RTF (fragment) starts from no formats of its own at \plain.
    RtfFormatWords(const RtfFontTable& fonts, const RtfColorTable& colors, bool fragment)
        : m_fonts(fonts), m_colors(colors), m_fragment(fragment)
    {
    }

    // True for a character word.
    bool CharacterWord(QStringView w, bool hasParam, int p, RtfGroupState& s) const;
    Paragraph ParagraphWord(QStringView w, bool hasParam, int p, RtfGroupState& s) const;

    // A single line wide enough is a thick one.
    static int LineOfBorder(int line, int width);
    static void SetBorderColor(QTextFormat& format, const QColor& colour);

private:
    static void SetUnderlineKind(RtfGroupState& s, int kind, int isDouble, int variant);
    static int TabLeaderOf(QStringView w);

    const RtfFontTable& m_fonts;
    const RtfColorTable& m_colors;
    bool m_fragment;
};

} // namespace platform::richtext
