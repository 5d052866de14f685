#include "model/PresentationDialogOpener.h"

#include "model/ModelServices.h"

namespace model {

PresentationDialogOpener* PresentationDialogs()
{
    if (!common::App().variant().dialogsEnabled)
        return nullptr;
    return Services().presentationDialogs.get();
}

} // namespace model
