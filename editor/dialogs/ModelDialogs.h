#pragma once

#include "model/DialogOpener.h"

namespace editor {

// The model's attribute, link and node dialogs of the authoring program. Each
// entry opens its dialog modally over the active window and answers true when
// it was confirmed with changes; the exchange is filled before and read after
// as DialogOpener.h describes. Each entry is defined beside its dialog.
class ModelDialogs final : public model::DialogOpener
{
public:
    bool ShowGradient(model::GradientDialog& dialog) override;
    bool ShowFxBorder(model::FxBorderDialog& dialog) override;
    bool ShowFxEffect(model::FxEffectDialog& dialog) override;
    bool ShowMxEffect(model::MxEffectDialog& dialog) override;
    bool ShowZoom(model::ZoomDialog& dialog) override;
    bool ShowLink(model::LinkDialog& dialog) override;
    bool ShowNodeProperties(model::NodePropertiesDialog& dialog) override;
};

} // namespace editor
