/*
 * Turns the text attributes a file holds in twips, half points and packed codes into Qt format
 * properties, and reads them back. Many setters store the exact value in a property of our own and
 * beside it the nearest thing Qt can draw; the getters prefer the stored value and fall back on
 * Qt's for text that came from elsewhere. Paragraph gaps and decimal tabs also depend on the
 * neighbouring paragraph or on the text, so they are derived in a second step over a range of the
 * document, to be run again after edits there. Settings of the whole text live in the format of
 * the root frame.
 */
#include "platform/richtext/TextAttributes.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextOption>
#include <algorithm>
#include <functional>

namespace platform::richtext {

namespace {

int Clamp(int value, int low, int high) { return std::clamp(value, low, high); }

} // namespace

// The position in the table is what shadow and underline codes store in four bits, so reordering
// it would recolour existing text. The values have blue in the high byte: index 9, 0xFF0000, is
// pure blue and index 12, 0x0000FF, pure red.
const std::array<quint32, 16>& BaseColors()
{
    static const std::array<quint32, 16> colors = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    };
    return colors;
}

// The top byte is masked off before the search, so flags or alpha there do not prevent a match:
// 0xFF0000FF still gives 12.
int BaseColorIndex(quint32 bgr)
{
    const auto& colors = BaseColors();
    auto it = std::find(colors.begin(), colors.end(), bgr & 0xFFFFFF);
    return it == colors.end() ? -1 : int(it - colors.begin());
}

QColor ColorFromBgr(quint32 bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// Alpha is dropped. Red 255, green 128, blue 0 gives 0x0080FF, which ColorFromBgr turns back into
// the same three parts.
quint32 BgrFromColor(const QColor& color)
{
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

int MakeBorder(int sides, int line, int shadow)
{
    return Clamp(sides, 0, 15) | (Clamp(line, 0, 2) << 4) | ((shadow ? 1 : 0) << 6);
}

void GetBorder(int code, int& sides, int& line, int& shadow)
{
    // A negative code, kMixedAttribute among them, reads as no border instead of having its sign
    // bits taken for sides and lines.
    code = std::max(code, 0);
    sides = code & 15;
    line = (code >> 4) & 3;
    shadow = (code >> 6) & 1;
}

// Four fields of four bits, lowest first: upper, lower, upper colour, lower colour. The values 2,
// 3, 8, 9 pack to 0x9832. The two widths stop at 14, one short of what their bits could hold,
// while the colours use the full 0 to 15.
int MakeShadow(int upper, int lower, int upperColour, int lowerColour)
{
    return Clamp(upper, 0, 14) | (Clamp(lower, 0, 14) << 4) | (Clamp(upperColour, 0, 15) << 8)
        | (Clamp(lowerColour, 0, 15) << 12);
}

void GetShadow(int code, int& upper, int& lower, int& upperColour, int& lowerColour)
{
    code = std::max(code, 0);
    upper = code & 15;
    lower = (code >> 4) & 15;
    upperColour = (code >> 8) & 15;
    lowerColour = (code >> 12) & 15;
}

// Bits 0-2 hold the kind, bit 3 the double flag and bits 4-7 the colour index. A double underline
// of kind 1 in colour 12 gives 1 + 8 + 192 = 201.
int MakeUnderline(int kind, int isDouble, int colour)
{
    return Clamp(kind, 0, 5) | ((isDouble ? 1 : 0) << 3) | (Clamp(colour, 0, 15) << 4);
}

void GetUnderline(int code, int& kind, int& isDouble, int& colour)
{
    code = std::max(code, 0);
    // Three bits can hold 6 and 7, which are no kinds. The cap at 5 keeps the result a valid index
    // into the six styles of SyncQtUnderline.
    kind = std::min(code & 7, 5);
    isDouble = (code >> 3) & 1;
    colour = (code >> 4) & 15;
}

namespace {

// Qt draws a run's single, dashed, dotted and wavy underlines itself, and
// the first line of a double one; thick underlines, those of words only and
// double waves are drawn whole by the text's decorations.
void SyncQtUnderline(QTextCharFormat& format, int kind)
{
    const int flags = format.intProperty(UnderlineVariant);
    // Indexed by kind, so the order must follow the kinds 0 to 5 that Underline maps back from
    // Qt's styles.
    static const QTextCharFormat::UnderlineStyle styles[] = {
        QTextCharFormat::NoUnderline, QTextCharFormat::SingleUnderline,
        QTextCharFormat::DashUnderline, QTextCharFormat::DotLine,
        QTextCharFormat::DashDotLine, QTextCharFormat::DashDotDotLine,
    };
    // UnderlineDrawnWhole reads the stored UnderlineCode, so a caller that changes the code has to
    // store it before calling here. Taking Qt's line away keeps it from showing beside the one the
    // decorations draw.
    if (UnderlineDrawnWhole(format))
        format.setUnderlineStyle(QTextCharFormat::NoUnderline);
    else if (kind == 1 && (flags & UnderlineWave))
        format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    else
        format.setUnderlineStyle(styles[kind]);
}

} // namespace

// Stores the code and brings Qt's style and underline colour into line with it. The variant flags
// already in the format stay and take part in choosing the style.
void SetUnderline(QTextCharFormat& format, int code)
{
    int kind, isDouble, colour;
    GetUnderline(code, kind, isDouble, colour);
    // Kind 0 removes everything, even when the code carries a double flag or a colour, so no
    // leftover variant comes back with the next underline.
    if (kind == 0) {
        format.setUnderlineStyle(QTextCharFormat::NoUnderline);
        format.clearProperty(UnderlineCode);
        format.clearProperty(UnderlineVariant);
        format.clearProperty(QTextFormat::TextUnderlineColor);
        return;
    }
    // The code is packed again from its parts, which drops stray higher bits and kinds above 5. It
    // has to be stored before the sync below, which looks at it.
    format.setProperty(UnderlineCode, MakeUnderline(kind, isDouble, colour));
    SyncQtUnderline(format, kind);
    // Colour 0 means automatic, not black: with the property cleared, Qt draws the line in the
    // colour of the text.
    if (colour != 0)
        format.setUnderlineColor(ColorFromBgr(BaseColors()[colour]));
    else
        format.clearProperty(QTextFormat::TextUnderlineColor);
}

// The stored code goes first because Qt's style may say less: a thick underline has NoUnderline
// there, and a double one looks like a single.
int Underline(const QTextCharFormat& format)
{
    if (format.hasProperty(UnderlineCode))
        return format.intProperty(UnderlineCode);
    // Underlines that came from Qt itself (pasted HTML, for instance).
    switch (format.underlineStyle()) {
    case QTextCharFormat::NoUnderline: return 0;
    case QTextCharFormat::DashUnderline: return MakeUnderline(2, 0, 0);
    case QTextCharFormat::DotLine: return MakeUnderline(3, 0, 0);
    case QTextCharFormat::DashDotLine: return MakeUnderline(4, 0, 0);
    case QTextCharFormat::DashDotDotLine: return MakeUnderline(5, 0, 0);
    // Qt's single underline ends here, and so does any style without a kind of its own, such as a
    // wave.
    default: return MakeUnderline(1, 0, 0);
    }
}

// Keeps only flags that fit the current kind: a wave needs kind 1, long dashes kind 2. Asking for
// thick and wave on a dotted underline (kind 3) therefore stores thick alone. Set the underline
// first, as without one the flags are dropped.
void SetUnderlineVariant(QTextCharFormat& format, int flags)
{
    int kind, isDouble, colour;
    GetUnderline(Underline(format), kind, isDouble, colour);
    flags &= UnderlineThick | UnderlineWordsOnly | UnderlineWave | UnderlineLongDash;
    if (kind != 1)
        flags &= ~UnderlineWave;
    if (kind != 2)
        flags &= ~UnderlineLongDash;
    if (kind == 0 || flags == 0) {
        format.clearProperty(UnderlineVariant);
    } else {
        format.setProperty(UnderlineVariant, flags);
    }
    // Needed after clearing too: when a thick underline loses its flag, this gives Qt's own line
    // back.
    if (kind != 0)
        SyncQtUnderline(format, kind);
}

int UnderlineVariantOf(const QTextCharFormat& format)
{
    return format.intProperty(UnderlineVariant);
}

// Looks at the stored code and not at Qt's style, since SyncQtUnderline asks this in order to
// choose that style. Without a stored code the kind is 0 and the answer is false. A wave counts
// only with the double flag, as Qt can draw a single one.
bool UnderlineDrawnWhole(const QTextCharFormat& format)
{
    int kind, isDouble, colour;
    GetUnderline(format.intProperty(UnderlineCode), kind, isDouble, colour);
    const int flags = format.intProperty(UnderlineVariant);
    return kind != 0 && ((flags & (UnderlineThick | UnderlineWordsOnly)) || (isDouble && (flags & UnderlineWave)));
}

// Half points times 50 over the point size is the same as points over size in percent: 6 half
// points on 12 point text are 3 points, or 25 percent. The offset uses the size the format has
// now, so set the size first, and call this again when it changes. SubSup still returns the exact
// step, free of rounding.
void SetSubSup(QTextCharFormat& format, int halfPoints)
{
    halfPoints = Clamp(halfPoints, -1000, 1000);
    if (halfPoints == 0) {
        format.clearProperty(SubSupStep);
        format.clearProperty(QTextFormat::TextBaselineOffset);
        return;
    }
    format.setProperty(SubSupStep, halfPoints);
    // The offset Qt draws is a percentage of the font's height.
    format.setBaselineOffset(halfPoints * 50.0 / PointSize(format));
}

int SubSup(const QTextCharFormat& format)
{
    return format.intProperty(SubSupStep);
}

void SetFontWidth(QTextCharFormat& format, int percent)
{
    // Both 100 and anything not above 0 mean normal width, kept as no property at all, so
    // untouched runs and runs set back to normal have equal formats.
    if (percent <= 0 || percent == 100) {
        format.clearProperty(FontWidthPct);
        format.clearProperty(QTextFormat::FontStretch);
        return;
    }
    percent = Clamp(percent, 1, 4000);
    format.setProperty(FontWidthPct, percent);
    format.setFontStretch(percent);
}

// The result is above zero whatever the format holds, which lets SetSubSup divide by it.
double PointSize(const QTextCharFormat& format)
{
    double size = format.fontPointSize();
    return size > 0 ? size : 10.0;
}

quint32 TextColor(const QTextCharFormat& format)
{
    if (!format.hasProperty(QTextFormat::ForegroundBrush))
        return 0;
    return BgrFromColor(format.foreground().color());
}

// Reads the paragraph's own values. Left, right and first-line indents come straight from Qt's
// margins, rounded to whole twips.
int IndentTwips(const QTextBlockFormat& format, Indent which)
{
    switch (which) {
    case Indent::Left: return UnitsToTwips(format.leftMargin());
    case Indent::Right: return UnitsToTwips(format.rightMargin());
    case Indent::FirstLine: return UnitsToTwips(format.textIndent());
    // The stored space wins because after DeriveSpacing the top margin also holds the space after
    // of the paragraph above, and the bottom margin is gone. The margins count only for a format
    // that was not given spaces of its own yet.
    case Indent::Before:
        return format.hasProperty(SpaceBeforeTw) ? format.intProperty(SpaceBeforeTw)
                                                 : UnitsToTwips(format.topMargin());
    case Indent::After:
        return format.hasProperty(SpaceAfterTw) ? format.intProperty(SpaceAfterTw)
                                                : UnitsToTwips(format.bottomMargin());
    }
    return 0;
}

// Limits values to 22 inches either way (31680 twips). A negative first-line indent makes a
// hanging one. For Before and After the margins set here are provisional, and SyncParagraphSpacing
// must run once the format is in the document, or the gap will not be the sum of both spaces.
void SetIndentTwips(QTextBlockFormat& format, Indent which, int twips)
{
    twips = Clamp(twips, -31680, 31680);
    const double units = TwipsToUnits(twips);
    switch (which) {
    case Indent::Left: format.setLeftMargin(units); break;
    case Indent::Right: format.setRightMargin(units); break;
    case Indent::FirstLine: format.setTextIndent(units); break;
    case Indent::Before:
    case Indent::After: {
        // Until SyncParagraphSpacing runs, Qt shows the paragraph's own spaces.
        twips = std::max(twips, 0);
        const bool before = which == Indent::Before;
        format.setProperty(before ? SpaceBeforeTw : SpaceAfterTw, twips);
        if (before)
            format.setTopMargin(TwipsToUnits(twips));
        else
            format.setBottomMargin(TwipsToUnits(twips));
        break;
    }
    }
}

namespace {

// The paragraph right above a block in the same frame, with nothing between
// them; invalid for the first paragraph of a frame and one after a table.
QTextBlock ParagraphAbove(const QTextBlock& block)
{
    // Paragraphs of one frame or table cell are parted by a paragraph
    // separator, those on either side of a frame or cell boundary by the
    // boundary's mark. Read from the characters, this holds within an open
    // edit block too, where Qt's map of frames is not yet up to date.
    const QTextBlock previous = block.previous();
    if (!previous.isValid() || block.position() == 0
        || block.document()->characterAt(block.position() - 1) != QChar(QChar::ParagraphSeparator))
        return {};
    return previous;
}

// The block's format with the Qt margins it should have; false when they
// differ from those it has.
bool SpacingOf(const QTextBlock& block, QTextBlockFormat& format)
{
    format = block.blockFormat();
    const double top = format.topMargin(), bottom = format.bottomMargin();
    DeriveSpacing(block, format);
    return format.topMargin() == top && format.bottomMargin() == bottom;
}

// The blocks from the one above `from` to the one below `to`: a change of
// a paragraph's space after moves the gap below it.
template <typename F>
void ForSpacingRange(const QTextDocument& document, int from, int to, F f)
{
    // The character count includes the final paragraph separator, so this is the last position
    // findBlock accepts; beyond it an invalid block would come back.
    const int end = document.characterCount() - 1;
    QTextBlock block = document.findBlock(std::clamp(from, 0, end));
    if (block.previous().isValid())
        block = block.previous();
    // When the range reaches the last paragraph there is none below it. `last` is then invalid and
    // the loop ends with the text instead.
    const QTextBlock last = document.findBlock(std::clamp(std::max(from, to), 0, end)).next();
    for (; block.isValid(); block = block.next()) {
        // The callback returns false to stop the walk early.
        if (!f(block))
            return;
        if (block == last)
            return;
    }
}

} // namespace

// A space after of 120 above a space before of 60 gives a gap of 180 twips, a top margin of 12
// units. The two own spaces are read before the margins are overwritten and then stored, so
// running this again finds the same 60 and does not add the 120 twice.
void DeriveSpacing(const QTextBlock& block, QTextBlockFormat& format)
{
    // Above, the paragraph's space before plus the space after of the
    // paragraph above it; below, none.
    const int before = IndentTwips(format, Indent::Before);
    const int after = IndentTwips(format, Indent::After);
    const QTextBlock above = ParagraphAbove(block);
    const int gap = before + (above.isValid() ? IndentTwips(above.blockFormat(), Indent::After) : 0);
    // Once a margin holds more than the paragraph's own space, the spaces
    // are kept apart from it.
    if (gap || before || after || format.hasProperty(SpaceBeforeTw) || format.hasProperty(SpaceAfterTw)) {
        format.setProperty(SpaceBeforeTw, before);
        format.setProperty(SpaceAfterTw, after);
    }
    if (gap)
        format.setTopMargin(TwipsToUnits(gap));
    else
        format.clearProperty(QTextFormat::BlockTopMargin);
    // Left in place, the bottom margin would compete with the next paragraph's top margin, which
    // already includes this space.
    format.clearProperty(QTextFormat::BlockBottomMargin);
}

// Walks downwards, and a paragraph already rewritten still gives the one below it the right space
// after, since that is stored in its property. Block formats change but no paragraphs are added or
// removed, so the walk can go on from the same block.
void SyncParagraphSpacing(QTextDocument& document, int from, int to)
{
    ForSpacingRange(document, from, to, [&](const QTextBlock& block) {
        QTextBlockFormat format;
        if (!SpacingOf(block, format)) {
            QTextCursor cursor(&document);
            cursor.setPosition(block.position());
            cursor.setBlockFormat(format);
        }
        return true;
    });
}

// Does the same derivation on copies and stops at the first paragraph that differs, so the
// document is not touched.
bool ParagraphSpacingInSync(const QTextDocument& document, int from, int to)
{
    bool same = true;
    ForSpacingRange(document, from, to, [&](const QTextBlock& block) {
        QTextBlockFormat format;
        same = SpacingOf(block, format);
        return same;
    });
    return same;
}

// Zero goes back to single spacing. With `multiple` a positive value counts 240ths of a line: 360
// gives 150 percent. Otherwise 300 means at least 20 units, and a negative value means an exact
// height, -240 giving 16 units. The signed value is stored as well, because Qt's line height alone
// would not give back the twips as set.
void SetLineSpacing(QTextBlockFormat& format, int twips, bool multiple)
{
    twips = Clamp(twips, -31680, 31680);
    if (twips == 0) {
        format.clearProperty(LineSpacingTw);
        format.clearProperty(LineSpacingMultiple);
        format.setLineHeight(0, QTextBlockFormat::SingleHeight);
        return;
    }
    format.setProperty(LineSpacingTw, twips);
    if (multiple)
        format.setProperty(LineSpacingMultiple, true);
    else
        format.clearProperty(LineSpacingMultiple);
    if (multiple && twips > 0)
        format.setLineHeight(twips * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else if (twips > 0)
        format.setLineHeight(TwipsToUnits(twips), QTextBlockFormat::MinimumHeight);
    else
        format.setLineHeight(TwipsToUnits(-twips), QTextBlockFormat::FixedHeight);
}

int AlignmentCode(const QTextBlockFormat& format)
{
    // Masks out the vertical flags, which a paragraph's alignment may carry too. Left, or no
    // horizontal flag at all, falls through to 0.
    const Qt::Alignment a = format.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignRight) return 1;
    if (a & Qt::AlignHCenter) return 2;
    if (a & Qt::AlignJustify) return 3;
    return 0;
}

void SetAlignmentCode(QTextBlockFormat& format, int code)
{
    // Without AlignAbsolute Qt swaps left and right in right-to-left paragraphs, and code 0 would
    // then show on the right.
    static const Qt::Alignment alignments[] = {
        Qt::AlignLeft | Qt::AlignAbsolute, Qt::AlignRight | Qt::AlignAbsolute,
        Qt::AlignHCenter, Qt::AlignJustify,
    };
    format.setAlignment(alignments[Clamp(code, 0, 3)]);
}

// With a title page, page 0 shows its own part or nothing and does not borrow the ordinary one.
// With facing pages, page 0 is page 1 on paper and takes "headerr", page 1 takes "headerl".
QString PageParts::KindFor(bool footer, int page) const
{
    const QString base = footer ? QStringLiteral("footer") : QStringLiteral("header");
    if (titlePage && page == 0)
        return parts.contains(base + u'f') ? base + u'f' : QString();
    // Pages count from 1 on paper: the even ones are left pages.
    if (facingPages) {
        const QString side = base + ((page + 1) % 2 == 0 ? u'l' : u'r');
        if (parts.contains(side))
            return side;
    }
    // Reached without facing pages, or when the wanted side has no part. A text that holds only
    // "headerr" thus still shows it on the other pages.
    for (const QString& kind : {base, base + u'r', base + u'l'})
        if (parts.contains(kind))
            return kind;
    return {};
}

int TextWidthOf(const QTextDocument& document)
{
    return document.rootFrame()->frameFormat().intProperty(TextWidthTw);
}

void SetTextWidth(QTextDocument& document, int twips)
{
    QTextFrameFormat format = document.rootFrame()->frameFormat();
    // Callers may set the same width repeatedly; leaving early spares the document a needless
    // format change.
    if (format.intProperty(TextWidthTw) == twips)
        return;
    if (twips > 0)
        format.setProperty(TextWidthTw, twips);
    else
        format.clearProperty(TextWidthTw);
    document.rootFrame()->setFrameFormat(format);
}

// With nothing given, 12240 - 1800 - 1800 leaves 8640 twips. Only negative arguments take the
// defaults, so a margin of 0 stays 0. The sum is done in 64 bits so that extreme values from a
// file cannot overflow, and the result is capped at 126720.
int TextWidthOfPage(int paperWidth, int marginLeft, int marginRight)
{
    // Letter paper with margins of an inch and a quarter, as RTF has them.
    const qint64 width = qint64(paperWidth < 0 ? 12240 : paperWidth) - (marginLeft < 0 ? 1800 : marginLeft)
                         - (marginRight < 0 ? 1800 : marginRight);
    return width > 0 ? int(std::min<qint64>(width, 31680 * 4)) : 0;
}

// Distances that are not stored keep the 720 twips PageParts starts with, so a missing property is
// told apart from a stored 0.
PageParts PagePartsOf(const QTextDocument& document)
{
    const QTextFrameFormat format = document.rootFrame()->frameFormat();
    PageParts parts;
    parts.parts = format.property(HeaderParts).toMap();
    parts.titlePage = format.boolProperty(HeaderTitlePage);
    parts.facingPages = format.boolProperty(HeaderFacingPages);
    if (format.hasProperty(HeaderDistanceTw))
        parts.headerY = format.intProperty(HeaderDistanceTw);
    if (format.hasProperty(FooterDistanceTw))
        parts.footerY = format.intProperty(FooterDistanceTw);
    return parts;
}

void SetPageParts(QTextDocument& document, const PageParts& parts)
{
    QTextFrameFormat format = document.rootFrame()->frameFormat();
    // Clearing all five first makes the call a replacement: nothing of the former parts survives.
    // Other settings of the root frame, such as the text width, stay because the format starts as
    // a copy.
    for (int property : {HeaderParts, HeaderTitlePage, HeaderFacingPages, HeaderDistanceTw, FooterDistanceTw})
        format.clearProperty(property);
    // Without any part the page flags and distances are not kept either, and PagePartsOf returns
    // the defaults.
    if (!parts.isEmpty()) {
        format.setProperty(HeaderParts, parts.parts);
        if (parts.titlePage)
            format.setProperty(HeaderTitlePage, true);
        if (parts.facingPages)
            format.setProperty(HeaderFacingPages, true);
        format.setProperty(HeaderDistanceTw, parts.headerY);
        format.setProperty(FooterDistanceTw, parts.footerY);
    }
    document.rootFrame()->setFrameFormat(format);
}

namespace {

bool IsBulletList(QTextListFormat::Style style)
{
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
        || style == QTextListFormat::ListSquare;
}

// Number n as letters (a ... z, aa ...) or as a roman numeral; as a word
// processor writes it.
QString NumberText(QTextListFormat::Style style, int n)
{
    // Letters and roman numerals have no zero or negatives, so those numbers are written in digits
    // in every style.
    if (n <= 0 || style == QTextListFormat::ListDecimal)
        return QString::number(n);
    if (style == QTextListFormat::ListLowerAlpha || style == QTextListFormat::ListUpperAlpha) {
        QString text;
        // Letters count from 1 with no zero digit, hence the v - 1 in both places. For 28 the last
        // letter is 27 % 26 = 1, b, and 27 / 26 = 1 leaves an a: "ab". For 26 it is z and nothing
        // remains.
        for (int v = n; v > 0; v = (v - 1) / 26)
            text.prepend(QChar(u'a' + (v - 1) % 26));
        return style == QTextListFormat::ListUpperAlpha ? text.toUpper() : text;
    }
    // Descending order with the subtractive pairs included lets the loop below simply take the
    // largest value that fits: 1994 becomes m, cm, xc, iv.
    static const std::pair<int, const char*> numerals[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"}, {10, "x"}, {9, "ix"}, {5, "v"}, {4, "iv"}, {1, "i"}};
    QString text;
    // Bounds the length of the text; numbers above 3999 show the numeral of 3999.
    int v = std::min(n, 3999);
    for (const auto& [value, numeral] : numerals)
        for (; v >= value; v -= value)
            text += QLatin1String(numeral);
    return style == QTextListFormat::ListUpperRoman ? text.toUpper() : text;
}

} // namespace

QString ListItemText(const QTextBlock& block)
{
    const QTextList* list = block.textList();
    if (!list)
        return {};
    const QTextListFormat lf = list->format();
    if (IsBulletList(lf.style())) {
        const QString own = lf.stringProperty(ListBulletText);
        // Only the first character of the list's own bullet is shown.
        return own.isEmpty() ? QString(QChar(0x2022)) : own.left(1);
    }
    const int start = lf.hasProperty(ListStartAt) ? lf.intProperty(ListStartAt) : 1;
    // Qt counts the items from 0, so a list that starts at 5 shows "7." on its third item.
    return NumberText(lf.style(), start + list->itemNumber(block)) + QLatin1Char('.');
}

bool ListHasOwnMarker(const QTextListFormat& format)
{
    if (IsBulletList(format.style()))
        return !format.stringProperty(ListBulletText).isEmpty();
    return format.hasProperty(ListStartAt) && format.intProperty(ListStartAt) != 1;
}

void HideQtListMarker(QTextBlockFormat& format)
{
    // Qt draws a paragraph's marker in the style the paragraph names, where
    // it names one, and none for an undefined style.
    format.setProperty(QTextFormat::ListStyle, int(QTextListFormat::ListStyleUndefined));
}

// Both halves must agree: the list needs a marker of its own and the paragraph must have silenced
// Qt's through HideQtListMarker. The test for the property matters because ListStyleUndefined is
// 0, the same value intProperty returns for a paragraph that names no style.
bool ShowsOwnListMarker(const QTextBlock& block)
{
    const QTextList* list = block.textList();
    const QTextBlockFormat format = block.blockFormat();
    return list && ListHasOwnMarker(list->format()) && format.hasProperty(QTextFormat::ListStyle)
        && format.intProperty(QTextFormat::ListStyle) == QTextListFormat::ListStyleUndefined;
}

QList<TabStop> TabStops(const QTextBlockFormat& format)
{
    QList<TabStop> stops;
    const QVariantList leaders = format.property(TabLeaders).toList();
    const QVariantList decimals = format.property(DecimalTabs).toList();
    for (const QTextOption::Tab& tab : format.tabPositions()) {
        TabStop stop;
        stop.twips = UnitsToTwips(tab.position);
        // Leaders run parallel to the stops, and the number of stops read so far is the index of
        // this one. A missing list or entry gives 0, no leader.
        stop.leader = leaders.value(stops.size()).toInt();
        switch (tab.type) {
        case QTextOption::CenterTab: stop.kind = 1; break;
        case QTextOption::RightTab: stop.kind = 2; break;
        case QTextOption::DelimiterTab: stop.kind = 3; break;
        default: stop.kind = 0; break;
        }
        // AlignWholeNumbers may have turned a decimal stop into a right one for drawing; the index
        // list still tells what it really is.
        if (decimals.contains(int(stops.size())))
            stop.kind = 3;
        stops.append(stop);
    }
    return stops;
}

void SetTabStops(QTextBlockFormat& format, QList<TabStop> stops)
{
    // Sorting puts stops at one position side by side, so the check against the last stop kept is
    // enough to drop duplicates. Leaders and decimal indexes are built from the sorted list and
    // match its order.
    std::sort(stops.begin(), stops.end(),
              [](const TabStop& a, const TabStop& b) { return a.twips < b.twips; });
    QList<QTextOption::Tab> tabs;
    QVariantList leaders, decimals;
    bool anyLeader = false;
    for (const TabStop& stop : stops) {
        if (!tabs.isEmpty() && UnitsToTwips(tabs.last().position) == stop.twips)
            continue;
        QTextOption::Tab tab;
        tab.position = TwipsToUnits(Clamp(stop.twips, 0, 31680));
        static const QTextOption::TabType types[] = {
            QTextOption::LeftTab, QTextOption::CenterTab, QTextOption::RightTab,
            QTextOption::DelimiterTab,
        };
        tab.type = types[Clamp(stop.kind, 0, 3)];
        if (tab.type == QTextOption::DelimiterTab)
            tab.delimiter = QChar(kDecimalSeparator);
        // Taken before the tab is appended, so the size is this stop's own index. Skipped
        // duplicates do not count.
        if (tab.type == QTextOption::DelimiterTab)
            decimals.append(int(tabs.size()));
        tabs.append(tab);
        const int leader = std::clamp(stop.leader, int(LeaderNone), int(LeaderEquals));
        leaders.append(leader);
        anyLeader = anyLeader || leader != LeaderNone;
    }
    format.setTabPositions(tabs);
    if (anyLeader)
        format.setProperty(TabLeaders, leaders);
    else
        format.clearProperty(TabLeaders);
    if (!decimals.isEmpty())
        format.setProperty(DecimalTabs, decimals);
    else
        format.clearProperty(DecimalTabs);
}

// Only the text after a tab matters: "Total\t12,50" keeps its decimal stops, "Total\t12" gets
// right ones, and a comma before the first tab changes nothing. One comma in any piece decides for
// all decimal stops of the paragraph. DecimalTabs itself is not altered, so the choice can turn
// back when the text changes.
bool AlignWholeNumbers(QTextBlockFormat& format, const QString& text)
{
    const QVariantList decimals = format.property(DecimalTabs).toList();
    if (decimals.isEmpty())
        return false;
    bool comma = false;
    for (qsizetype tab = text.indexOf(QLatin1Char('\t')); tab >= 0 && !comma;) {
        const qsizetype next = text.indexOf(QLatin1Char('\t'), tab + 1);
        comma = text.mid(tab + 1, next < 0 ? -1 : next - tab - 1).contains(QChar(kDecimalSeparator));
        tab = next;
    }
    QList<QTextOption::Tab> tabs = format.tabPositions();
    bool changed = false;
    for (const QVariant& index : decimals) {
        const int i = index.toInt();
        // The tab positions can be changed without the index list, so an index with no stop behind
        // it is passed over.
        if (i < 0 || i >= tabs.size())
            continue;
        const QTextOption::TabType type = comma ? QTextOption::DelimiterTab : QTextOption::RightTab;
        if (tabs[i].type != type) {
            tabs[i].type = type;
            tabs[i].delimiter = comma ? QChar(kDecimalSeparator) : QChar();
            changed = true;
        }
    }
    if (changed)
        format.setTabPositions(tabs);
    return changed;
}

namespace {

// Calls `visit` with each paragraph touching from..to and the format that
// aligns its whole numbers, where its own does not.
void ForUnalignedNumbers(const QTextDocument& document, int from, int to,
                         const std::function<void(const QTextBlock&, const QTextBlockFormat&)>& visit)
{
    QTextBlock block = document.findBlock(std::max(from, 0));
    // A `to` before `from` means the paragraph at `from` alone; one past the end finds no block,
    // and the walk then runs to the last paragraph.
    const QTextBlock last = document.findBlock(std::max(to, from));
    for (; block.isValid(); block = block.next()) {
        // The change is made on a copy. The visitor decides whether to write it back, which lets
        // the check and the repair share this walk.
        QTextBlockFormat format = block.blockFormat();
        if (AlignWholeNumbers(format, block.text()))
            visit(block, format);
        if (block == last)
            break;
    }
}

} // namespace

void AlignWholeNumbers(QTextDocument& document, int from, int to)
{
    ForUnalignedNumbers(document, from, to, [](const QTextBlock& block, const QTextBlockFormat& format) {
        QTextCursor(block).setBlockFormat(format);
    });
}

bool WholeNumbersAligned(const QTextDocument& document, int from, int to)
{
    bool aligned = true;
    ForUnalignedNumbers(document, from, to, [&aligned](const QTextBlock&, const QTextBlockFormat&) { aligned = false; });
    return aligned;
}

} // namespace platform::richtext
