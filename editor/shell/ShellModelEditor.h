#pragma once

#include "model/ModelEditorServices.h"

namespace editor {

// The editor shell's services to the model and the runtime that name the
// model's classes: selection, link descriptions and the deletion of windows
// that show-window links created.
class ShellModelEditor : public model::ModelEditorServices
{
public:
    void MatchWindowLinks(const model::MxLinks& oldLinks, const model::MxLinks& newLinks) override;
    QString LinkDescr(const model::MxLinks& links) override;
    void SelectWindow(const std::shared_ptr<model::classMxWindow>& window) override;
    void SelectObject(const std::shared_ptr<model::ModelObject>& object) override;
    void DeleteNotPrimaryWindow(const std::shared_ptr<model::classMxLink>& link) override;
};

} // namespace editor
