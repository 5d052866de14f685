#pragma once

#include "tests/support/StubOpener.h"

#include "dbforms/FormDialogOpener.h"

namespace testsupport {

// The property dialogs of a form's data objects (dbforms::Install's
// Options::dialogs); see StubOpener.
class StubFormDialogOpener : public dbforms::FormDialogOpener, public StubOpener
{
public:
    using StubOpener::StubOpener;
    bool ShowFieldProp(dbforms::classMxObjField&, int) override { return Unexpected("frmFieldProp"); }
    bool ShowImageFieldProp(dbforms::classMxObjImageField&, int) override { return Unexpected("frmImageFieldProp"); }
    bool ShowGridProp(dbforms::classMxObjGrid&) override { return Unexpected("frmGridProp"); }
};

} // namespace testsupport
