#pragma once

#include <memory>

namespace common {
class AppContext;
} // namespace common

namespace model {

class classMxButton;
class classMxTextField;
class classMxWindow;

// The editor's selection, which the runtime reads: the window, button and
// text field being edited, null for none. One for each program's context,
// kept there as its singleton of this type.
struct EditorSelection
{
    std::shared_ptr<classMxWindow> SelectedWindow;
    std::shared_ptr<classMxButton> SelectedButton;
    std::shared_ptr<classMxTextField> SelectedTextField;
};

// The selection of a context, made empty on first use; Selection() is the
// running program's.
EditorSelection& SelectionOf(common::AppContext& context);
EditorSelection& Selection();

} // namespace model
