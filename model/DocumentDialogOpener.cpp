#include "model/DocumentDialogOpener.h"

#include "common/AppContext.h"

namespace model {

DocumentDialogOpener* DocumentDialogs()
{
    if (!common::App().variant().dialogsEnabled)
        return nullptr;
    return common::App().Get<DocumentDialogOpener>().get();
}

void SetDocumentDialogOpener(std::shared_ptr<DocumentDialogOpener> opener)
{
    common::App().Set<DocumentDialogOpener>(std::move(opener));
}

} // namespace model
