#pragma once

#include "tests/support/StubOpener.h"

#include "common/PreferencesDialog.h"

namespace testsupport {

// A program's own preferences dialog (App().Set<PreferencesDialog>); see
// StubOpener.
class StubPreferencesDialog : public common::PreferencesDialog, public StubOpener
{
public:
    using StubOpener::StubOpener;
    void Show(common::classAppEnvirom&) override { Unexpected("frmPreferencies"); }
};

} // namespace testsupport
