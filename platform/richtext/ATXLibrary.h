#pragma once

#include "platform/richtext/TextAttributes.h"

#include <QByteArray>
#include <QString>

class QPaintDevice;
class QWidget;

// The library routines that go with the rich-text control: tag and phrase
// search, case, caret keeping, the border, shadow and underline codes, the
// font table and printing. Printing draws on any paint device: a printer
// (platform/print), a PDF writer, or an image for previews.
namespace platform::richtext {

class ATX32;

// Directions of the tag searches.
constexpr int kSearchForward = 0;
constexpr int kSearchBackward = 1;

// Finds the next run (from the selection's end forward, from its start
// backward) carrying hypertext tag `tag` and selects it. Answers its position
// (>= 0), or -1 when there is none.
int FIND_HTAG(ATX32& control, int tag, int direction);

// The same for a named tag. Answers 0 when found (the run is selected); when
// not found, -1 searching forward and INT_MIN searching backward, and the
// selection stays.
int FIND_NTAG(ATX32& control, int tag, int direction);

// Searches the phrase (Windows-1252 bytes) from the selection start: forward,
// the first match starting there or later; backward, the last match ending
// there or earlier. A start beyond the end counts from the end. Answers the
// position or -1; the selection does not move.
int find_phrase(ATX32& control, const QByteArray& phrase, bool forward, bool matchCase);

// Capitals or small letters for the selected text, formats kept.
void ATX_TOUPPER(ATX32& control);
void ATX_TOLOWER(ATX32& control);

void ATX_SAVECURSOR(ATX32& control);
void ATX_RESTORECURSOR(ATX32& control);

inline int MAKE_BORDER(int sides, int line, int shadow) { return MakeBorder(sides, line, shadow); }
inline void GET_BORDER(int code, int& sides, int& line, int& shadow) { GetBorder(code, sides, line, shadow); }
inline int MAKE_SHADOW(int upper, int lower, int upperColour, int lowerColour)
{
    return MakeShadow(upper, lower, upperColour, lowerColour);
}
inline void GET_SHADOW(int code, int& upper, int& lower, int& upperColour, int& lowerColour)
{
    GetShadow(code, upper, lower, upperColour, lowerColour);
}
inline int MAKE_UNDERLINE(int kind, int isDouble, int colour) { return MakeUnderline(kind, isDouble, colour); }
inline void GET_UNDERLINE(int code, int& kind, int& isDouble, int& colour) { GetUnderline(code, kind, isDouble, colour); }

// Font `index` of the control's font table; entry 0 is the text's default
// font, which text without a font of its own (and new typing) takes. A size
// of 0 keeps the size.
void FontTablePut(ATX32& control, int index, const QString& faceName, double pointSize = 0);

// Page geometry of a device in twips.
struct PageParams
{
    int pageWidth = 0;
    int pageHeight = 0;
    int printableWidth = 0;
    int printableHeight = 0;
    int printableLeft = 0;
    int printableTop = 0;
};
PageParams ATX_GETPAGE_EXTPARAM(QPaintDevice* device);

// Starts a print job on the device; 0 when it started, 2 for a printer
// without a valid queue. The device opens with the first page printed, so a
// job that prints no page sends nothing.
int ATX_PRINT_START(QWidget* window, QPaintDevice* device, int, int);
// Prints the whole text in pages of pageHeight x printWidth twips placed at
// extraLeft and extraTop beyond the printable offset (firstTop on the first
// page, which comes back as the height used on the last page). Raises the
// control's page notices with pages from 0. Answers 0 on success, 2 when
// the device cannot be opened.
int ATX_PRINT(ATX32& control, int& firstTop, int top, int pageHeight, int extraLeft, int printWidth,
              int reserved1, int reserved2, int reserved3);
// Ends the job; 0 on success.
int ATX_PRINT_FINISH();

// Prints the whole text in one job: top margin `firstTop` on the first page
// and `top` on the others (and as bottom margin), left margin `left`, width
// `width`, all twips. Without a device the system's printer is used.
int PRINT_ATEXT(ATX32& control, int firstTop, int top, int left, int width, int reserved1, int options,
                int reserved2, QPaintDevice* device = nullptr);

// Extensions of the control: pictures are built in, OLE is not available.
int ATX_ATXOLELOADED();
int ATX_REGNEWEXTERN(int kind, const QString& library); // answers 0

} // namespace platform::richtext
