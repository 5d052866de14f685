/*
 * Gives access to the document dialogs' opener, null when dialogs are disabled or none is
 * installed.
 */
#include "model/DocumentDialogOpener.h"

#include "model/ModelServices.h"

namespace model {

DocumentDialogOpener* DocumentDialogs()
{
    if (!common::App().variant().dialogsEnabled)
        return nullptr;
    return Services().documentDialogs.get();
}

} // namespace model
