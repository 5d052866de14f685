#pragma once

#include <QString>

class QWidget;

namespace platform::richtext {
class ATX32;
} // namespace platform::richtext

// The editor's settings in the INI file, the character commands that work
// on the document's text, the loading of a dropped file, and small routines
// of the editor's dialogs.
namespace text::TextUtility {

// Reads the ten settings of section "Text" (leading numbers; a missing key
// keeps its default) and applies the colour and the bar checks. A value that
// cannot be read keeps its default and is told once, at the end.
void LoadSettings();
// Writes the ten settings, in order, when they changed: numbers with their
// leading blank (" 16777215", "-1"), the bars as their menu checks.
void SaveSettings();

// The selection's size by 2 points up or down (from 10 when it is mixed); a
// size of 2 or less is not reduced.
void EnlargeFont();
void ReduceFont();
// Raises (+) or lowers (-) the selection by the step; a mixed selection
// goes back to the base line.
void ShiftSubSuperscript(int step);

// Loads a dropped file into the text at the caret when the three characters
// after the first "." of its name are "TXT", "ATX" or "RTF" (exactly); the
// text counts as changed and keeps its name. Others are ignored.
void OpenByExtension(const QString& fileName);

// True for a path of the suite's own form from a drive's root ("C:\...").
bool IsDrivePath(const QString& path);

// The part of the text before its first NUL character; "" when it has none.
QString TextBeforeNul(const QString& text);

// The word at the caret of a control, with its following blanks (empty when
// text is selected or no word is there); the caret and selection stay.
QString GetWordAtCursor(platform::richtext::ATX32* control);

// A length typed in one unit in another: 0 twips, 1 centimetres (567
// twips), 2 inches (1440 twips). The value goes through whole twips;
// centimetres and inches come with three decimals in the user's locale.
QString ConvertUnits(const QString& value, int fromUnit, int toUnit);

// Sets the font name of every rich-text control of a form; "" does nothing.
void SetFormFont(QWidget* form, const QString& fontName);

// Copies the selection's font attributes of one control to another's: a
// mixed value goes as 0, a mixed size as 26, an empty name as "SYSTEM".
void CopyFontAttributes(const platform::richtext::ATX32* from, platform::richtext::ATX32* to);

} // namespace text::TextUtility
