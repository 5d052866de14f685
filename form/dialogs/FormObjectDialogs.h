#pragma once

#include "dbforms/FormDialogOpener.h"

#include <memory>

namespace form {

// The form designer's dialogs of form objects, each entry defined beside
// its dialog: frmFieldProp, frmImageFieldProp and frmGridProp.
class FormObjectDialogs final : public dbforms::FormDialogOpener
{
public:
    bool ShowFieldProp(dbforms::classMxObjField& field, int formKind) override;
    bool ShowImageFieldProp(dbforms::classMxObjImageField& field, int formKind) override;
    bool ShowGridProp(dbforms::classMxObjGrid& grid) override;
};

// The opener the designer's start-up hands dbforms::Install.
std::shared_ptr<dbforms::FormDialogOpener> ObjectDialogs();

} // namespace form
