#include "model/DialogOpener.h"
#include "model/ModelEditorServices.h"

#include "common/AppContext.h"

namespace model {

DialogOpener* Dialogs()
{
    if (!App().variant().dialogsEnabled)
        return nullptr;
    return App().Get<DialogOpener>().get();
}

void SetDialogOpener(std::shared_ptr<DialogOpener> opener)
{
    App().Set<DialogOpener>(std::move(opener));
}

ModelEditorServices* ModelEditor()
{
    return App().Get<ModelEditorServices>().get();
}

void SetModelEditorServices(std::shared_ptr<ModelEditorServices> services)
{
    App().Set<ModelEditorServices>(std::move(services));
}

} // namespace model
