/*
 * Supplies the form object dialogs as a new opener for each call.
 */
#include "form/dialogs/FormObjectDialogs.h"

namespace form {

std::shared_ptr<dbforms::FormDialogOpener> ObjectDialogs()
{
    return std::make_shared<FormObjectDialogs>();
}

} // namespace form
