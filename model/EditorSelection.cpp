/*
 * Finds the selection stored in a context, creating and storing an empty one on first request so
 * later calls share it.
 */
#include "model/EditorSelection.h"

#include "common/AppContext.h"

namespace model {

EditorSelection& SelectionOf(common::AppContext& context)
{
    auto selection = context.Get<EditorSelection>();
    if (!selection) {
        selection = std::make_shared<EditorSelection>();
        context.Set(selection);
    }
    return *selection;
}

EditorSelection& Selection()
{
    return SelectionOf(common::App());
}

} // namespace model
