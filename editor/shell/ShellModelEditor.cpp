/*
 * Passes the model's requests for selection, link matching and window deletion straight on to the
 * functions of Global, and has the runtime's link executor word the description of links; it keeps
 * no state of its own.
 */
#include "editor/shell/ShellModelEditor.h"

#include "editor/shell/Global.h"

#include "runtime/LinkExecutor.h"
#include "runtime/RuntimeServices.h"

namespace editor {

void ShellModelEditor::MatchWindowLinks(const model::MxLinks& oldLinks, const model::MxLinks& newLinks)
{
    Global::MatchWindowLinks(oldLinks, newLinks);
}

QString ShellModelEditor::LinkDescr(const model::MxLinks& links)
{
    // This is the runtime's shared executor, not a copy: the links set here are still set in it
    // after the call.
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
