/*
 * Answers the correction-key dialog in tests without showing it: Unexpected gets the form name
 * frmQstVerify, and its result goes back to the caller.
 */
#pragma once

#include "tests/support/StubOpener.h"

#include "runtime/CorrectionKeyDialog.h"

namespace testsupport {

// The correction-key editor (RuntimeServices::correctionKeyDialogs); see
// StubOpener.
class StubCorrectionKeyDialogOpener : public runtime::CorrectionKeyDialogOpener, public StubOpener
{
public:
    using StubOpener::StubOpener;
    bool ShowCorrectionKey(runtime::CorrectionKeyDialog&) override { return Unexpected("frmQstVerify"); }
};

} // namespace testsupport
