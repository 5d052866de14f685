#pragma once

#include "common/DialogForm.h"

#include <QString>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;

namespace mx3d {
class MxPanel;
} // namespace mx3d

namespace platform {
class ScrollBar;
} // namespace platform

namespace platform::richtext {
class ATX32;
} // namespace platform::richtext

namespace text {

// What the paragraph, colour and shadow, and underline dialogs share: a
// preview (a rich-text control atxPreview in an MxPanel in the frame
// "Anteprima"), spinners with their text boxes, and colour swatches that
// keep a base colour's index in their "Tag" property.
class PreviewDialog : public common::DialogForm
{
    Q_OBJECT

public:
    // The swatch's base colour index (its Tag).
    static int SwatchIndex(const QLabel* swatch);
    // Paints the swatch with a colour (0x00BBGGRR).
    static void PaintSwatch(QLabel* swatch, quint32 bgr);
    // Paints the swatch with base colour `index` and keeps the index in its Tag.
    static void SetSwatchIndex(QLabel* swatch, int index);
    // The colour a swatch shows, 0x00BBGGRR.
    static quint32 SwatchColor(const QLabel* swatch);

protected:
    explicit PreviewDialog(QWidget* parent = nullptr);

    // The frame "Anteprima" with its panel and preview, placed in twips.
    void AddPreview(int left, int top, int width, int height, QWidget* container = nullptr);
    // A swatch (a label painted with a colour) placed in twips.
    QLabel* AddSwatch(const QString& name, int left, int top, int width, int height, QWidget* container);
    // A spinner running from `highest` at its top to 0 at its bottom, with
    // the text box beside it: the box shows each value the spinner takes and
    // `changed` runs; the box is selected whole when it gets the focus, and
    // its value goes into the spinner when it loses it (or the range
    // message is shown).
    void BindSpinner(QLineEdit* box, platform::ScrollBar* spinner, int highest, int step,
                     const std::function<void()>& changed);
    // Runs a change or a reading of the preview's character format with the
    // whole preview text selected; the caret then goes back to the start,
    // so the preview never shows a selection over what it previews.
    void OnWholePreview(const std::function<void()>& work);
    // Opens the base-colour picker on the swatch's index; a chosen colour
    // goes to the swatch and True comes back. The picker is unloaded.
    bool PickBaseColor(QLabel* swatch);

public:
    QGroupBox* fraPreview = nullptr;
    mx3d::MxPanel* mxpPreview = nullptr;
    platform::richtext::ATX32* atxPreview = nullptr;
};

} // namespace text
