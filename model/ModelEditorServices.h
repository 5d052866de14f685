#pragma once

#include "model/classMxLink.h"

#include <QString>
#include <memory>

// What the model and the runtime ask of the layers above them that names the
// model's classes: the editor's node and selection commands and the link
// executor's descriptions. (The shell's EditorServices of common/ cannot name
// model classes.) The authoring program and the player each hand their
// implementation to StartProgram (ModelServices::editor).
namespace model {

class ModelObject;
class classMxWindow;

class ModelEditorServices
{
public:
    virtual ~ModelEditorServices() = default;

    // Brings the windows that show-window start links created in the current
    // node into line with a new set of start links, before the new set
    // replaces the old one.
    virtual void MatchWindowLinks(const MxLinks& oldLinks, const MxLinks& newLinks) = 0;
    // One-line description of a set of links (the first link's).
    virtual QString LinkDescr(const MxLinks& links) = 0;

    // Makes the window the editor's selected window, with the menus, tools
    // and status panels that suit its kind; null clears the selection.
    virtual void SelectWindow(const std::shared_ptr<classMxWindow>& window) = 0;
    // Selects a button or a text field for editing, with its menus and
    // status panels.
    virtual void SelectObject(const std::shared_ptr<ModelObject>& object) = 0;
    // For a show-window link whose window number is set, deletes that window
    // from the current node ("Global.DeleteNotPrimaryWindow: Finestra non
    // trovata" when the node holds none); other links change nothing.
    virtual void DeleteNotPrimaryWindow(const std::shared_ptr<classMxLink>& link) = 0;
};

// The services of the running program, or null when it has none.
ModelEditorServices* ModelEditor();

} // namespace model
