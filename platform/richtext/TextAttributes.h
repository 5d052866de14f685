#pragma once

#include <QColor>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextFormat>
#include <QVariantMap>
#include <QtGlobal>
#include <array>

class QTextBlock;
class QTextDocument;
class QTextListFormat;

// The attributes of the rich-text control that Qt's formats do not hold, the
// codes that pack the border, shadow and underline of a text, and the unit
// conversions. The reader, the writer and the control all go through here, so
// one attribute is stored one way only.
namespace platform::richtext {

// Format properties of our own (character, block and image formats).
enum Property {
    HTag = QTextFormat::UserProperty + 1, // hypertext tag of a run (int, 0 none)
    NTag,                                 // named tag of a run (int, 0 none)
    ShadowCode,                           // MAKE_SHADOW code of a run
    UnderlineCode,                        // MAKE_UNDERLINE code of a run
    SubSupStep,                           // raise (+) or lowering (-) in half points
    FontFamilyCode,                       // 0 nil, 1 roman, 2 swiss, 3 modern, 4 script, 5 decor, 6 tech
    FontWidthPct,                         // horizontal scaling in percent, 0 normal
    BorderCode,                           // MAKE_BORDER code of a paragraph
    LineSpacingTw,                        // line spacing in twips as stored (+ at least, - exact)
    LineSpacingMultiple,                  // true when LineSpacingTw counts 240ths of a line
    PictureType,                          // PictureKind value of an embedded picture
    PictureData,                          // the picture's data as stored in the file
    PictureSize,                          // the picture's shown size in twips (QSize)
    ObjectCode,                           // the text code the picture was inserted with
    PictureBitmap,                        // device bitmap layout: width, height, bits per pixel, bytes per row
    CellWidthsTw,                         // column widths of a table in twips (QVariantList)
    CellBorderCode,                       // MAKE_BORDER code of a table cell
    ListStartAt,                          // first number of a list (int; none means 1)
    ListBulletText,                       // the file's own bullet of a list (none means the round bullet)
    UnderlineVariant,                     // UnderlineVariant flags beside the MAKE_UNDERLINE code
    DoubleStrike,                         // true for a double strikethrough (drawn single)
    BorderWidthTw,                        // width of a paragraph's or a cell's border lines in twips
    BorderColor,                          // their colour, 0x00BBGGRR (none for automatic)
    TabLeaders,                           // TabLeader of each tab stop, in the order of the stops (QVariantList)
    SpaceBeforeTw,                        // the paragraph's own space before in twips
    SpaceAfterTw,                         // the paragraph's own space after in twips
    PageNumberField,                      // a run that shows the number of the page it is printed on
    HeaderParts,                          // root frame: headers and footers by kind (QVariantMap of RTF)
    HeaderTitlePage,                      // root frame: the first page has a header and footer of its own
    HeaderFacingPages,                    // root frame: left and right pages have headers and footers of their own
    HeaderDistanceTw,                     // root frame: header from the top edge of the page
    FooterDistanceTw,                     // root frame: footer from the bottom edge of the page
    ObjectGroup,                          // picture: the embedded-object group it shows, as read (QByteArray)
    TextWidthTw,                          // root frame: the width the text's lines wrap at, when it has one
    DecimalTabs,                          // the indexes of the decimal tab stops (QVariantList)
    PictureMetafileType,                  // picture: the number of \wmetafileN or \pmmetafileN, as read
};

// How an underline is drawn beyond its kind, double flag and colour.
enum UnderlineVariantFlag {
    UnderlineThick = 1,     // a heavy line
    UnderlineWordsOnly = 2, // words only, not the spaces between them
    UnderlineWave = 4,      // a wave (double with the double flag, heavy when thick)
    UnderlineLongDash = 8,  // long dashes
};

// Leaders that fill the space before a tab stop.
enum TabLeader { LeaderNone, LeaderDots, LeaderMiddleDots, LeaderHyphens, LeaderUnderline, LeaderThickLine,
                 LeaderEquals };

// Decimal tab stops align on the decimal comma of Italian numbers; a number
// without one ends at the stop.
constexpr char16_t kDecimalSeparator = u',';

// The marks Qt puts in the text where a frame or table (and each table
// cell) begins and where it ends.
constexpr QChar kBeginningOfFrame{0xFDD0};
constexpr QChar kEndOfFrame{0xFDD1};

// A border line of at least this width (twips) is a thick line.
constexpr int kThickBorderTwips = 30;

// The two markers a member gives when its value differs within the selection.
constexpr int kMixedAttribute = -4096;   // character attributes, size, line spacing, border
constexpr int kMixedParagraph = -32000;  // alignment, spacing and indents

// Twips and the layout units of the text (pixels of 15 twips).
constexpr double kTwipsPerUnit = 15.0;
inline double TwipsToUnits(double twips) { return twips / kTwipsPerUnit; }
inline int UnitsToTwips(double units) { return qRound(units * kTwipsPerUnit); }

// The 16 base colours, 0x00BBGGRR, by index.
const std::array<quint32, 16>& BaseColors();
// The index of a base colour, -1 when the colour is none of them.
int BaseColorIndex(quint32 bgr);
QColor ColorFromBgr(quint32 bgr);
quint32 BgrFromColor(const QColor& color);

// Codes of the library routines MAKE_/GET_ (parts are clamped to their ranges).
int MakeBorder(int sides, int line, int shadow);
void GetBorder(int code, int& sides, int& line, int& shadow);
int MakeShadow(int upper, int lower, int upperColour, int lowerColour);
void GetShadow(int code, int& upper, int& lower, int& upperColour, int& lowerColour);
int MakeUnderline(int kind, int isDouble, int colour);
void GetUnderline(int code, int& kind, int& isDouble, int& colour);

// Character attributes kept both in our property and in what Qt draws. A
// new underline code keeps the variant; no underline clears it.
void SetUnderline(QTextCharFormat& format, int code);
int Underline(const QTextCharFormat& format);
// The UnderlineVariantFlag bits of a run (0 without an underline).
void SetUnderlineVariant(QTextCharFormat& format, int flags);
int UnderlineVariantOf(const QTextCharFormat& format);
// True for the underlines Qt has no style for (thick ones, those of words
// only, double waves): Qt draws none of their lines, the text's decorations
// draw them all.
bool UnderlineDrawnWhole(const QTextCharFormat& format);
void SetSubSup(QTextCharFormat& format, int halfPoints);
int SubSup(const QTextCharFormat& format);
void SetFontWidth(QTextCharFormat& format, int percent);
// Point size of a run; 10 when none is set.
double PointSize(const QTextCharFormat& format);
// The run's colour as 0x00BBGGRR; black when none is set.
quint32 TextColor(const QTextCharFormat& format);

// Paragraph attributes in twips. Space before and after are the paragraph's
// own; the gap between two paragraphs is the sum of the upper one's space
// after and the lower one's space before (see SyncParagraphSpacing).
enum class Indent { Left, Right, FirstLine, Before, After };
int IndentTwips(const QTextBlockFormat& format, Indent which);
void SetIndentTwips(QTextBlockFormat& format, Indent which, int twips);

// Qt keeps only the larger of the space after a paragraph and the space
// before the next one. The paragraphs touching from..to (positions) get Qt
// margins that give the sum: above each paragraph its own space before plus
// the space after of the paragraph right above it, below none. Formats are
// changed only where they differ, through a cursor of the document, so the
// change joins whatever edit block is open.
void SyncParagraphSpacing(QTextDocument& document, int from, int to);
// Gives a format meant for `block` the Qt margins of that sum.
void DeriveSpacing(const QTextBlock& block, QTextBlockFormat& format);
// True when the paragraphs touching from..to already have those margins.
bool ParagraphSpacingInSync(const QTextDocument& document, int from, int to);
void SetLineSpacing(QTextBlockFormat& format, int twips, bool multiple);
// 0 left, 1 right, 2 centred, 3 justified.
int AlignmentCode(const QTextBlockFormat& format);
void SetAlignmentCode(QTextBlockFormat& format, int code);

// Headers and footers of a text, each kept as RTF of its own, with the page
// settings that choose and place them. They live in the text's root frame.
struct PageParts
{
    QVariantMap parts; // by kind: "header", "headerl", "headerr", "headerf", the same for "footer"
    bool titlePage = false;   // the first page has its own ("headerf", "footerf")
    bool facingPages = false; // left ("headerl") and right ("headerr") pages have their own
    int headerY = 720;        // twips from the top edge of the page to the header
    int footerY = 720;        // twips from the bottom edge of the page to the footer
    bool isEmpty() const { return parts.isEmpty(); }
    // The kind shown on page `page` (from 0), empty when that page has none.
    QString KindFor(bool footer, int page) const;
};
PageParts PagePartsOf(const QTextDocument& document);
void SetPageParts(QTextDocument& document, const PageParts& parts);

// The width in twips the text's lines wrap at, which the text keeps and its
// file carries (RTF's paper width less its margins); 0 when it has none.
int TextWidthOf(const QTextDocument& document);
void SetTextWidth(QTextDocument& document, int twips);
// The width of a page of that paper width and margins (twips, RTF's
// defaults for those not given, -1); 0 when no line fits.
int TextWidthOfPage(int paperWidth, int marginLeft, int marginRight);

// The number or bullet a paragraph of a list shows: numbers from the list's
// own start ("5.", "C.", "iv."), the list's own bullet or the round one;
// empty outside a list.
QString ListItemText(const QTextBlock& block);
// True when a list shows what Qt cannot draw: a start other than 1, or a
// bullet of its own.
bool ListHasOwnMarker(const QTextListFormat& format);
// A paragraph of such a list tells Qt to draw no marker, as the text's
// decorations draw it; a paragraph that Enter splits off keeps that.
void HideQtListMarker(QTextBlockFormat& format);
bool ShowsOwnListMarker(const QTextBlock& block);

// Tab stops in twips with their kinds 0 left, 1 centre, 2 right, 3 decimal,
// and the leader that fills the space before them.
struct TabStop
{
    int twips = 0;
    int kind = 0;
    int leader = LeaderNone;
};
QList<TabStop> TabStops(const QTextBlockFormat& format);
void SetTabStops(QTextBlockFormat& format, QList<TabStop> stops);
// Qt aligns text on the comma of a decimal stop, and starts a number without
// one at the stop: a paragraph whose tabbed pieces hold no comma gets right
// stops in its place, which end them there. Gives the format those stops for
// the paragraph's text; false when it had them already.
bool AlignWholeNumbers(QTextBlockFormat& format, const QString& text);
// The same for the paragraphs touching from..to (positions), through a
// cursor of the document, so the change joins whatever edit block is open.
void AlignWholeNumbers(QTextDocument& document, int from, int to);
bool WholeNumbersAligned(const QTextDocument& document, int from, int to);

} // namespace platform::richtext
