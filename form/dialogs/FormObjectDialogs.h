#pragma once

#include "dbforms/FormDialogOpener.h"
#include "editor/dialogs/ButtonDialogs.h"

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

// The designer's button style and library dialogs: the caption never becomes
// the description, no favourites, and the library only restyles the button
// it was given.
inline constexpr editor::ButtonDialogVariant kDesignerButtonDialogs{
    .captionAsPreview = false, .favourites = false, .insertIntoWindow = false};

} // namespace form
