#pragma once

#include <QColor>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextFormat>
#include <QtGlobal>
#include <array>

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
};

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

// Character attributes kept both in our property and in what Qt draws.
void SetUnderline(QTextCharFormat& format, int code);
int Underline(const QTextCharFormat& format);
void SetSubSup(QTextCharFormat& format, int halfPoints);
int SubSup(const QTextCharFormat& format);
void SetFontWidth(QTextCharFormat& format, int percent);
// Point size of a run; 10 when none is set.
double PointSize(const QTextCharFormat& format);
// The run's colour as 0x00BBGGRR; black when none is set.
quint32 TextColor(const QTextCharFormat& format);

// Paragraph attributes in twips.
enum class Indent { Left, Right, FirstLine, Before, After };
int IndentTwips(const QTextBlockFormat& format, Indent which);
void SetIndentTwips(QTextBlockFormat& format, Indent which, int twips);
void SetLineSpacing(QTextBlockFormat& format, int twips, bool multiple);
// 0 left, 1 right, 2 centred, 3 justified.
int AlignmentCode(const QTextBlockFormat& format);
void SetAlignmentCode(QTextBlockFormat& format, int code);

// Tab stops in twips with their kinds 0 left, 1 centre, 2 right, 3 decimal.
struct TabStop
{
    int twips = 0;
    int kind = 0;
};
QList<TabStop> TabStops(const QTextBlockFormat& format);
void SetTabStops(QTextBlockFormat& format, QList<TabStop> stops);

} // namespace platform::richtext
