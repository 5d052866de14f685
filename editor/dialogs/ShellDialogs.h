#pragma once

#include "editor/shell/EditorDialogOpener.h"

namespace editor {

// The editor shell's own dialogs of the authoring program (EditorDialogs()),
// each entry defined beside its dialog.
class ShellDialogs final : public EditorDialogOpener
{
public:
    bool ShowSize(SizeDialog& dialog) override;
    bool ShowObject(ObjectDialog& dialog) override;
    bool ShowWinOrder(WinOrderDialog& dialog) override;
    bool ShowButtonOrder(ButtonOrderDialog& dialog) override;
};

} // namespace editor
