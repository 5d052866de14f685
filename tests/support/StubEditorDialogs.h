/*
 * Cancels the editor shell's dialogs in tests: each override ignores the dialog object and passes
 * a fixed form name to Unexpected, whose result, false unless a double overrides it, goes back to
 * the caller.
 */
#pragma once

#include "tests/support/StubOpener.h"

#include "editor/shell/EditorDialogOpener.h"

namespace testsupport {

// The editor shell's own dialogs (InstallEditorDialogs); see StubOpener.
class StubEditorDialogOpener : public editor::EditorDialogOpener, public StubOpener
{
public:
    using StubOpener::StubOpener;
    bool ShowSize(editor::SizeDialog&) override { return Unexpected("frmSize"); }
    bool ShowObject(editor::ObjectDialog&) override { return Unexpected("frmObject"); }
    bool ShowWinOrder(editor::WinOrderDialog&) override { return Unexpected("frmWinOrder"); }
    bool ShowButtonOrder(editor::ButtonOrderDialog&) override { return Unexpected("frmButtonOrder"); }
};

} // namespace testsupport
