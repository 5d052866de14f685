/*
 * Hands out the button and text field dialog opener, null while the variant disables dialogs.
 */
#include "model/ButtonDialogOpener.h"

#include "model/ModelServices.h"

namespace model {

ButtonDialogOpener* ButtonDialogs()
{
    if (!common::App().variant().dialogsEnabled)
        return nullptr;
    return Services().buttonDialogs.get();
}

} // namespace model
