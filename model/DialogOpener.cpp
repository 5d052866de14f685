/*
 * Looks up the property dialog opener and the editor services; only the opener depends on the
 * variant's dialogsEnabled.
 */
#include "model/DialogOpener.h"
#include "model/ModelEditorServices.h"
#include "model/ModelServices.h"

namespace model {

DialogOpener* Dialogs()
{
    if (!common::App().variant().dialogsEnabled)
        return nullptr;
    return Services().dialogs.get();
}

ModelEditorServices* ModelEditor()
{
    return Services().editor.get();
}

} // namespace model
