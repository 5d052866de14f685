#include "model/ButtonDialogOpener.h"

#include "common/AppContext.h"

namespace model {

ButtonDialogOpener* ButtonDialogs()
{
    if (!App().variant().dialogsEnabled)
        return nullptr;
    return App().Get<ButtonDialogOpener>().get();
}

void SetButtonDialogOpener(std::shared_ptr<ButtonDialogOpener> opener)
{
    App().Set<ButtonDialogOpener>(std::move(opener));
}

} // namespace model
