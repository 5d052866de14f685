/*
 * Applies the words of a group one at a time to its RtfGroupState: CharacterWord edits the
 * character format, ParagraphWord the block format. Words that prepare a later one (tab kind and
 * leader, border side, underline colour) leave their value in the state, where the later word
 * picks it up. The object itself keeps nothing between words, so whatever a word changed ends with
 * the group's copy of the state. The results tell the caller whether the word was known here.
 */
#include "platform/richtext/RtfFormatWords.h"

#include "platform/richtext/RtfColorTable.h"
#include "platform/richtext/RtfFontTable.h"
#include "platform/richtext/TextAttributes.h"

#include <QFont>
#include <algorithm>

namespace platform::richtext {

namespace {

// The underline words: kind of the MAKE_UNDERLINE code, double flag and
// UnderlineVariantFlag bits.
struct UnderlineWord
{
    const char* word;
    int kind;
    int isDouble;
    int variant;
};

constexpr UnderlineWord kUnderlineWords[] = {
    {"ul", 1, 0, 0},
    {"ulw", 1, 0, UnderlineWordsOnly},
    {"ulth", 1, 0, UnderlineThick},
    {"uldb", 1, 1, 0},
    {"ulwave", 1, 0, UnderlineWave},
    {"ulhwave", 1, 0, UnderlineWave | UnderlineThick},
    {"ululdbwave", 1, 1, UnderlineWave},
    {"uldash", 2, 0, 0},
    {"ulthdash", 2, 0, UnderlineThick},
    {"ulldash", 2, 0, UnderlineLongDash},
    {"ulthldash", 2, 0, UnderlineThick | UnderlineLongDash},
    {"uld", 3, 0, 0},
    {"ulthd", 3, 0, UnderlineThick},
    {"uldashd", 4, 0, 0},
    {"ulthdashd", 4, 0, UnderlineThick},
    {"uldashdd", 5, 0, 0},
    {"ulthdashdd", 5, 0, UnderlineThick},
};

const UnderlineWord* FindUnderlineWord(QStringView w)
{
    if (!w.startsWith(QLatin1String("ul")))
        return nullptr;
    for (const UnderlineWord& u : kUnderlineWords)
        if (w == QLatin1String(u.word))
            return &u;
    return nullptr;
}

} // namespace

bool RtfFormatWords::CharacterWord(QStringView w, bool hasParam, int p, RtfGroupState& s) const
{
    QTextCharFormat& cf = s.cf;
    // A switch word is on without a number or with any but 0: \b and \b1 turn bold on, \b0 turns
    // it off.
    const bool on = !hasParam || p != 0;
    if (w == QLatin1String("plain")) {
        // HTag and NTag are read before cf is replaced and put back afterwards, because \plain
        // resets the look of the text and not these tags.
        const QVariant htag = cf.property(HTag), ntag = cf.property(NTag);
        cf = m_fragment ? QTextCharFormat() : m_fonts.DefaultCharFormat();
        if (m_fragment)
            cf.setFontPointSize(12);
        if (htag.isValid()) cf.setProperty(HTag, htag);
        if (ntag.isValid()) cf.setProperty(NTag, ntag);
        s.ulColour = 0;
        s.ulCustom = QColor();
    } else if (w == QLatin1String("b")) {
        cf.setFontWeight(on ? QFont::Bold : QFont::Normal);
    } else if (w == QLatin1String("i")) {
        cf.setFontItalic(on);
    } else if (w == QLatin1String("strike")) {
        cf.setFontStrikeOut(on);
        // \strike and \striked share the strike-out flag, and DoubleStrike marks the second.
        // Clearing it here makes \strike after \striked a single line.
        cf.clearProperty(DoubleStrike);
    } else if (w == QLatin1String("striked")) {
        cf.setFontStrikeOut(on);
        if (on) cf.setProperty(DoubleStrike, true); else cf.clearProperty(DoubleStrike);
    } else if (w == QLatin1String("scaps") || w == QLatin1String("caps")) {
        // Both words share one property, so the off form clears it only when its own kind is set:
        // \caps0 leaves the small capitals of \scaps in place.
        const QFont::Capitalization kind = w == QLatin1String("caps") ? QFont::AllUppercase : QFont::SmallCaps;
        if (on)
            cf.setFontCapitalization(kind);
        else if (cf.fontCapitalization() == kind)
            cf.clearProperty(QTextFormat::FontCapitalization);
    } else if (const UnderlineWord* u = FindUnderlineWord(w)) {
        if (on)
            SetUnderlineKind(s, u->kind, u->isDouble, u->variant);
        else
            SetUnderline(cf, 0);
    } else if (w == QLatin1String("ulnone")) {
        SetUnderline(cf, 0);
    } else if (w == QLatin1String("ulc")) {
        // The colour holds for the underlines of the group that follow too.
        const QColor c = m_colors.Color(p);
        // The underline code holds an index of a base colour only. Another colour gives a negative
        // index here; it is then kept in ulCustom while ulColour becomes 0. An automatic colour
        // sets 0 and empties ulCustom.
        const int base = c.isValid() ? BaseColorIndex(BgrFromColor(c)) : 0;
        s.ulColour = std::max(base, 0);
        s.ulCustom = base < 0 ? c : QColor();
        int kind, dbl, colour;
        GetUnderline(Underline(cf), kind, dbl, colour);
        // An underline that is already on takes the new colour at once; without one, the colour
        // waits in the state for SetUnderlineKind.
        if (kind) {
            SetUnderline(cf, MakeUnderline(kind, dbl, s.ulColour));
            if (s.ulCustom.isValid())
                cf.setUnderlineColor(s.ulCustom);
        }
    } else if (w == QLatin1String("fs")) {
        // The raising or lowering is read before the size changes and set again after it, so that
        // \fs does not lose it. Sizes are half points: \fs24, or \fs without a number, gives 12
        // points, and the limits 2 and 3276 give 1 and 1638 points.
        const int sub = SubSup(cf);
        cf.setFontPointSize(std::clamp(hasParam ? p : 24, 2, 3276) / 2.0);
        SetSubSup(cf, sub);
    } else if (w == QLatin1String("f")) {
        // A number the font table lacks changes neither the font nor the code page, which must
        // stay in step.
        if (const RtfFont* font = m_fonts.Font(p)) {
            RtfFontTable::ApplyFont(cf, *font);
            s.codePage = font->codePage;
        }
    } else if (w == QLatin1String("cf")) {
        const QColor c = m_colors.Color(p);
        if (c.isValid()) cf.setForeground(c); else cf.clearForeground();
    } else if (w == QLatin1String("cb") || w == QLatin1String("highlight")
               || w == QLatin1String("chcbpat")) {
        // Index 0 means no background here and is not looked up, since Color(0) is black when the
        // table is empty.
        const QColor c = p == 0 ? QColor() : m_colors.Color(p);
        if (c.isValid()) cf.setBackground(c); else cf.clearBackground();
    } else if (w == QLatin1String("up")) {
        SetSubSup(cf, hasParam ? p : 6);
    } else if (w == QLatin1String("dn")) {
        SetSubSup(cf, -(hasParam ? p : 6));
    } else if (w == QLatin1String("super")) {
        cf.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    } else if (w == QLatin1String("sub")) {
        cf.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    } else if (w == QLatin1String("nosupersub")) {
        cf.setVerticalAlignment(QTextCharFormat::AlignNormal);
        SetSubSup(cf, 0);
    } else if (w == QLatin1String("shad")) {
        // A shadow the format already has is kept; the standard one is set only where there is
        // none.
        if (on && !cf.hasProperty(ShadowCode))
            cf.setProperty(ShadowCode, MakeShadow(1, 1, 15, 8));
        else if (!on)
            cf.clearProperty(ShadowCode);
    } else if (w == QLatin1String("charscalex")) {
        SetFontWidth(cf, p);
    } else {
        return false;
    }
    return true;
}

void RtfFormatWords::SetUnderlineKind(RtfGroupState& s, int kind, int isDouble, int variant)
{
    SetUnderline(s.cf, MakeUnderline(kind, isDouble, s.ulColour));
    SetUnderlineVariant(s.cf, variant);
    // The code made above carries only a base colour index, so a custom colour has to be set on
    // the format separately.
    if (s.ulCustom.isValid())
        s.cf.setUnderlineColor(s.ulCustom);
}

// Unchanged means the word is known but had no effect, so the caller need not look for it
// elsewhere; NotMine leaves the state untouched.
RtfFormatWords::Paragraph RtfFormatWords::ParagraphWord(QStringView w, bool hasParam, int p, RtfGroupState& s) const
{
    QTextBlockFormat& bf = s.bf;
    const bool on = !hasParam || p != 0;
    // The list and table fields describe the paragraph too, so they are reset along with bf.
    // borderLine and borderWidth can stay, because the next side word zeroes them and no line word
    // acts before it.
    if (w == QLatin1String("pard")) {
        bf = QTextBlockFormat();
        s.tabKind = 0;
        s.tabLeader = 0;
        s.borderSide = 0;
        s.intbl = false;
        s.itap = -1;
        s.ls = 0;
        s.ilvl = -1;
        s.pnStyle = 0;
        s.pnLevel = 0;
    } else if (w == QLatin1String("ls")) {
        s.ls = std::max(p, 0);
    } else if (w == QLatin1String("ilvl")) {
        s.ilvl = std::clamp(p, 0, 8);
    } else if (w == QLatin1String("ql")) {
        SetAlignmentCode(bf, 0);
    } else if (w == QLatin1String("qr")) {
        SetAlignmentCode(bf, 1);
    } else if (w == QLatin1String("qc")) {
        SetAlignmentCode(bf, 2);
    } else if (w == QLatin1String("qj") || w == QLatin1String("qd")) {
        SetAlignmentCode(bf, 3);
    } else if (w == QLatin1String("li") || w == QLatin1String("lin")) {
        SetIndentTwips(bf, Indent::Left, p);
    } else if (w == QLatin1String("ri") || w == QLatin1String("rin")) {
        SetIndentTwips(bf, Indent::Right, p);
    } else if (w == QLatin1String("fi")) {
        SetIndentTwips(bf, Indent::FirstLine, p);
    } else if (w == QLatin1String("sb")) {
        SetIndentTwips(bf, Indent::Before, p);
    } else if (w == QLatin1String("sa")) {
        SetIndentTwips(bf, Indent::After, p);
    } else if (w == QLatin1String("sl")) {
        // \sl and \slmult come as separate words but are set together, so each reads the other's
        // value back from the block format. That way they work in either order.
        SetLineSpacing(bf, hasParam ? p : 0, bf.boolProperty(LineSpacingMultiple));
    } else if (w == QLatin1String("slmult")) {
        SetLineSpacing(bf, bf.intProperty(LineSpacingTw), p != 0);
    } else if (w == QLatin1String("tqc")) {
        s.tabKind = 1;
    } else if (w == QLatin1String("tqr")) {
        s.tabKind = 2;
    } else if (w == QLatin1String("tqdec")) {
        s.tabKind = 3;
    } else if (int leader = TabLeaderOf(w); leader != LeaderNone) {
        s.tabLeader = leader;
    } else if (w == QLatin1String("tx") || w == QLatin1String("tb")) {
        // The position completes a tab stop from the kind and leader named before it, which are
        // then reset for the next one. \tqr\tldot\tx1440 makes a dotted stop of kind 2 at 1440
        // twips, and a \tx2880 after it has kind 0 and no leader. Beyond 256 stops the position is
        // dropped, but the reset still happens.
        QList<TabStop> stops = TabStops(bf);
        if (stops.size() < 256)
            stops.append(TabStop{p, s.tabKind, s.tabLeader});
        SetTabStops(bf, stops);
        s.tabKind = 0;
        s.tabLeader = 0;
    } else if (w == QLatin1String("brdrt") || w == QLatin1String("brdrb")
               || w == QLatin1String("brdrl") || w == QLatin1String("brdrr")
               || w == QLatin1String("box")) {
        // The sides are bits: 1 left, 2 right, 4 top, 8 bottom, and 15 for \box. The side is added
        // to those the paragraph has: \brdrt and then \brdrb give 4 | 8 = 12.
        s.borderSide = w == QLatin1String("brdrl") ? 1 : w == QLatin1String("brdrr") ? 2
                     : w == QLatin1String("brdrt") ? 4 : w == QLatin1String("brdrb") ? 8 : 15;
        s.borderLine = 0;
        s.borderWidth = 0;
        int sides, line, shadow;
        GetBorder(bf.intProperty(BorderCode), sides, line, shadow);
        bf.setProperty(BorderCode, MakeBorder(sides | s.borderSide, line, shadow));
    } else if (w == QLatin1String("brdrs") || w == QLatin1String("brdrth")
               || w == QLatin1String("brdrdb") || w == QLatin1String("brdrsh")
               || w == QLatin1String("brdrnone") || w == QLatin1String("brdrw")
               || w == QLatin1String("brdrcf")) {
        if (s.borderSide == 0)
            return Paragraph::Unchanged; // no side named yet
        int sides, line, shadow;
        // The paragraph has one border code with a single line and shadow for all its sides, so a
        // line word for one side changes the line of the others too.
        GetBorder(bf.intProperty(BorderCode), sides, line, shadow);
        if (w == QLatin1String("brdrth")) s.borderLine = 1;
        else if (w == QLatin1String("brdrdb")) s.borderLine = 2;
        else if (w == QLatin1String("brdrs")) s.borderLine = 0;
        else if (w == QLatin1String("brdrsh")) shadow = 1;
        else if (w == QLatin1String("brdrnone")) sides &= ~s.borderSide;
        else if (w == QLatin1String("brdrw")) {
            s.borderWidth = std::clamp(p, 0, 1440);
            bf.setProperty(BorderWidthTw, s.borderWidth);
        } else {
            SetBorderColor(bf, m_colors.Color(p));
        }
        // The line is worked out anew after each word, because \brdrs and \brdrw may come in
        // either order and the width decides whether a single line is thick.
        line = LineOfBorder(s.borderLine, s.borderWidth);
        const int code = MakeBorder(sides, line, shadow);
        // A code of 0 is removed rather than stored, so a paragraph whose borders were all taken
        // away can match one that never had any.
        if (code) bf.setProperty(BorderCode, code); else bf.clearProperty(BorderCode);
    } else if (w == QLatin1String("pagebb")) {
        bf.setPageBreakPolicy(on ? QTextFormat::PageBreak_AlwaysBefore : QTextFormat::PageBreak_Auto);
    } else {
        return Paragraph::NotMine;
    }
    return Paragraph::Changed;
}

// LeaderNone also means that the word is no leader word, which is how ParagraphWord tells that it
// has to go on looking.
int RtfFormatWords::TabLeaderOf(QStringView w)
{
    if (w == QLatin1String("tldot")) return LeaderDots;
    if (w == QLatin1String("tlmdot")) return LeaderMiddleDots;
    if (w == QLatin1String("tlhyph")) return LeaderHyphens;
    if (w == QLatin1String("tlul")) return LeaderUnderline;
    if (w == QLatin1String("tlth")) return LeaderThickLine;
    if (w == QLatin1String("tleq")) return LeaderEquals;
    return LeaderNone;
}

int RtfFormatWords::LineOfBorder(int line, int width)
{
    // Only a single line (0) is promoted to thick (1); a double line (2) stays double at any
    // width.
    return line == 0 && width >= kThickBorderTwips ? 1 : line;
}

void RtfFormatWords::SetBorderColor(QTextFormat& format, const QColor& colour)
{
    if (colour.isValid())
        format.setProperty(BorderColor, int(BgrFromColor(colour)));
    else
        format.clearProperty(BorderColor);
}

} // namespace platform::richtext
