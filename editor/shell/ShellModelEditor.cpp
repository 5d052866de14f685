#include "editor/shell/ShellModelEditor.h"

#include "editor/shell/Global.h"

#include "runtime/LinkExecutor.h"
#include "runtime/RuntimeServices.h"

namespace editor {

void ShellModelEditor::MatchWindowLinks(const model::MxLinks&, const model::MxLinks&)
{
    // Start links are edited in the authoring program's link editor, which
    // brings the windows they show into line; the player edits no links.
}

QString ShellModelEditor::LinkDescr(const model::MxLinks& links)
{
    runtime::LinkExecutor& linker = *runtime::Services().linker;
    linker.setLinks(links);
    return linker.LinkDescr();
}

void ShellModelEditor::SelectWindow(const std::shared_ptr<model::classMxWindow>& window)
{
    Global::SelectWindow(window);
}

void ShellModelEditor::SelectObject(const std::shared_ptr<model::ModelObject>& object)
{
    Global::SelectObject(object);
}

void ShellModelEditor::DeleteNotPrimaryWindow(const std::shared_ptr<model::classMxLink>& link)
{
    Global::DeleteNotPrimaryWindow(link);
}

} // namespace editor
