#pragma once

#include "model/PresentationDialogOpener.h"

namespace show {

// The presentation settings dialog of the slide-show program, which
// classShwDocument::ShowDialog opens.
class ShowPresentationDialogs : public model::PresentationDialogOpener
{
public:
    bool ShowPresentPreferences(model::PresentPreferencesDialog& dialog) override;
};

} // namespace show
