#include "common/EditorServices.h"

#include "common/AppContext.h"

namespace common {

EditorServices& Editor()
{
    if (auto services = App().Get<EditorServices>())
        return *services;
    auto null = std::make_shared<NullEditorServices>();
    App().Set<EditorServices>(null);
    return *null;
}

EditorSelection& Selection()
{
    auto selection = App().Get<EditorSelection>();
    if (!selection) {
        selection = std::make_shared<EditorSelection>();
        App().Set<EditorSelection>(selection);
    }
    return *selection;
}

} // namespace common
