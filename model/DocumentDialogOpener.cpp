#include "model/DocumentDialogOpener.h"

#include "common/AppContext.h"

namespace model {

DocumentDialogOpener* DocumentDialogs()
{
    if (!App().variant().dialogsEnabled)
        return nullptr;
    return App().Get<DocumentDialogOpener>().get();
}

void SetDocumentDialogOpener(std::shared_ptr<DocumentDialogOpener> opener)
{
    App().Set<DocumentDialogOpener>(std::move(opener));
}

} // namespace model
