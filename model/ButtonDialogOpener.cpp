#include "model/ButtonDialogOpener.h"

#include "common/AppContext.h"

namespace model {

ButtonDialogOpener* ButtonDialogs()
{
    if (!common::App().variant().dialogsEnabled)
        return nullptr;
    return common::App().Get<ButtonDialogOpener>().get();
}

void SetButtonDialogOpener(std::shared_ptr<ButtonDialogOpener> opener)
{
    common::App().Set<ButtonDialogOpener>(std::move(opener));
}

} // namespace model
