#include "model/TextFieldBox.h"

#include "common/AppContext.h"

namespace model {

namespace {

// Kept in the program's context, so that each test installs its own.
struct InstalledBoxAdapter
{
    TextFieldBoxAdapter adapter;
};

} // namespace

void SetTextFieldBoxAdapter(TextFieldBoxAdapter adapter)
{
    common::App().Set<InstalledBoxAdapter>(std::make_shared<InstalledBoxAdapter>(InstalledBoxAdapter{std::move(adapter)}));
}

std::shared_ptr<TextFieldBox> AdaptTextFieldBox(QWidget* control)
{
    const auto installed = common::App().Get<InstalledBoxAdapter>();
    if (!control || !installed || !installed->adapter)
        return nullptr;
    return installed->adapter(control);
}

} // namespace model
