#pragma once

#include "runtime/CorrectionKeyDialog.h"

namespace dbforms {

// The correction-key editor as the editor's commands open it: frmQstVerify
// filled from the key's links (or with the presets of a new key), shown
// modally and read back on OK with changes. Programs without editing dialogs
// (the player) edit no correction key: it answers false there.
class CorrectionKeyEditor : public runtime::CorrectionKeyDialogOpener
{
public:
    bool ShowCorrectionKey(runtime::CorrectionKeyDialog& dialog) override;
};

} // namespace dbforms
