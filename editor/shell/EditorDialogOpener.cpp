#include "editor/shell/EditorDialogOpener.h"

#include "common/AppContext.h"

namespace editor {

namespace {

// The opener as the program's context keeps it, by type.
struct EditorDialogSlot
{
    std::shared_ptr<EditorDialogOpener> opener;
};

} // namespace

EditorDialogOpener* EditorDialogs()
{
    const auto slot = common::App().Get<EditorDialogSlot>();
    return slot ? slot->opener.get() : nullptr;
}

void InstallEditorDialogs(std::shared_ptr<EditorDialogOpener> opener)
{
    auto slot = std::make_shared<EditorDialogSlot>();
    slot->opener = std::move(opener);
    common::App().Set(std::move(slot));
}

} // namespace editor
