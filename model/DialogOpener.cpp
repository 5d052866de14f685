#include "model/DialogOpener.h"
#include "model/ModelEditorServices.h"

#include "common/AppContext.h"

namespace model {

DialogOpener* Dialogs()
{
    if (!common::App().variant().dialogsEnabled)
        return nullptr;
    return common::App().Get<DialogOpener>().get();
}

void SetDialogOpener(std::shared_ptr<DialogOpener> opener)
{
    common::App().Set<DialogOpener>(std::move(opener));
}

ModelEditorServices* ModelEditor()
{
    return common::App().Get<ModelEditorServices>().get();
}

void SetModelEditorServices(std::shared_ptr<ModelEditorServices> services)
{
    common::App().Set<ModelEditorServices>(std::move(services));
}

} // namespace model
