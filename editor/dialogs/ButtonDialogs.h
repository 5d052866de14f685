#pragma once

#include "model/ButtonDialogOpener.h"
#include "model/classButtonLibrary.h"

namespace editor {

// The style dialogs of buttons and text fields of the authoring program,
// each entry defined beside its dialog.
class ButtonDialogs final : public model::ButtonDialogOpener
{
public:
    bool ShowMxButton(model::MxButtonDialog& dialog) override;
    bool ShowMxTextField(model::MxTextFieldDialog& dialog) override;
};

// The button library browser (frmButtonLibrary).
class ButtonLibraryDialogs final : public model::ButtonLibraryDialogOpener
{
public:
    bool ShowButtonLibrary(model::ButtonLibraryDialog& dialog) override;
};

} // namespace editor
