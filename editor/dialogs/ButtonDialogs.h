#pragma once

#include "model/ButtonDialogOpener.h"
#include "model/classButtonLibrary.h"

namespace editor {

// How a program's button dialogs differ from the authoring program's.
struct ButtonDialogVariant
{
    // The style dialog's " Utilizza il testo per il campo descrizione" can
    // be changed.
    bool captionAsPreview = true;
    // The library's "Metti tra i &preferiti" is offered.
    bool favourites = true;
    // "&Prendi" with no button handed to the library inserts the chosen
    // button into the selected window; without this it closes with OK and
    // changes nothing.
    bool insertIntoWindow = true;
};

// The style dialogs of buttons and text fields of the authoring program,
// each entry defined beside its dialog.
class ButtonDialogs final : public model::ButtonDialogOpener
{
public:
    explicit ButtonDialogs(ButtonDialogVariant variant = {}) : m_variant(variant) {}

    bool ShowMxButton(model::MxButtonDialog& dialog) override;
    bool ShowMxTextField(model::MxTextFieldDialog& dialog) override;

private:
    ButtonDialogVariant m_variant;
};

// The button library browser (frmButtonLibrary).
class ButtonLibraryDialogs final : public model::ButtonLibraryDialogOpener
{
public:
    explicit ButtonLibraryDialogs(ButtonDialogVariant variant = {}) : m_variant(variant) {}

    bool ShowButtonLibrary(model::ButtonLibraryDialog& dialog) override;

private:
    ButtonDialogVariant m_variant;
};

} // namespace editor
