#pragma once

#include "model/classMxLink.h"

#include <QString>
#include <memory>

// What the model asks of the layers above it about links: the editor's node
// command and the link executor's descriptions. (The shell's EditorServices
// of common/ cannot name model classes.) The authoring program and the player
// each hand their implementation to StartProgram (ModelServices::editor).
namespace model {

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
};

// The services of the running program, or null when it has none.
ModelEditorServices* ModelEditor();

} // namespace model
