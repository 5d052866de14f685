#pragma once

class QWidget;

namespace platform::richtext {
class ATX32;
} // namespace platform::richtext

namespace text {
class frmRooll;
} // namespace text

// The format bar's view of the text: its font lists, and the font boxes and
// buttons following the selection of a control. Each changes only what
// differs from what the bar showed last (the program's FormatBarCache).
//
// The ruler's logic (frmRooll holds the bar and its state): every routine
// that works on the bound control does nothing when none is bound, and
// failures reading or writing the control's tabs and indents are ignored
// value by value.
namespace text::modRool {

// ---- the ruler
// The ruler window, null when it is not loaded.
frmRooll* Ruler();
// Loads the ruler window (its geometry computed afresh) when it is not.
frmRooll* LoadRuler();
// Makes the bar a child of the window (the main window) and repaints it.
void AttachRuler(QWidget* window);
// Binds the ruler to a control, or unbinds it (and disables the bar) for none.
void BindRuler(platform::richtext::ATX32* control);
// Unbinds the ruler and unloads its window, bar included.
void HideRuler();
// Scale, tab symbol, markers, tab-stop marks, then repaint.
void RedrawRuler();
// Called first on every change notice of the document's control.
void RulerTextChanged(int mask, int param1, int param2);
void DrawRulerScale();
void ShowTabAlignment();
void CycleTabAlignment();
// Each marker moves only when its position changes.
void PlaceRulerMarkers();
void DrawTabStops();
void AddTabStop(int position);
void DeleteTabStop(int position);
// Two pixels more or less on the bound control's default tab step.
void IncreaseTabStep();
void DecreaseTabStep();
void RememberMarkers();
void ApplyFirstLineIndent();
void ApplyHangingIndent();
void ApplyLeftIndent();
void ApplyRightIndent();
void ApplyDocWidth();
// Gives the focus to the document's control when a document is open.
void FocusDocument();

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
