#pragma once

namespace platform::richtext {
class ATX32;
} // namespace platform::richtext

// The format bar's view of the text: its font lists, and the font boxes and
// buttons following the selection of a control. Each changes only what
// differs from what the bar showed last (the program's FormatBarCache).
namespace text::modRool {

// Fills the font name box with the scalable font families and the size box
// with the usual sizes, both sorted as text; the bar's cache starts over.
void FillFontLists();

// The font boxes and the bold, italic, underline and shadow buttons follow
// the control's selection; a mixed value shows its button mixed. No control:
// nothing.
void SyncFormatBar(const platform::richtext::ATX32* control);

// The alignment buttons and menu checks follow the current paragraph; a
// mixed alignment shows the four buttons mixed and checks no entry.
void SyncAlignmentButtons(const platform::richtext::ATX32* control);

} // namespace text::modRool
