/*
 * Gathers runtime-wide helpers that send media commands, switch the current node's windows and
 * create the Internet form on demand. The last media error and that form live in the shared
 * State(), while media control and web views come from Services(). The window functions go through
 * the node's window list and treat primary windows differently from the others.
 */
#include "runtime/Global.h"

#include "runtime/FormViewer.h"
#include "runtime/MediaControl.h"
#include "runtime/MxWinImage.h"
#include "runtime/MxWinInternet.h"
#include "runtime/MxWinMovie.h"
#include "runtime/MxWinOle.h"
#include "runtime/MxWinText.h"
#include "runtime/RuntimeServices.h"
#include "runtime/Visual.h"
#include "runtime/frmBuilder.h"
#include "runtime/frmInternet.h"

#include "common/WindowKinds.h"
#include "model/classMxNode.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "platform/core/Error.h"

namespace runtime::Global {

namespace {

// The two viewer classes have their own switch, tried before the plain QWidget one; a null viewer
// fails both casts and is ignored.
void SetViewerEnabled(QWidget* viewer, bool enabled)
{
    if (auto* windowViewer = qobject_cast<WindowViewer*>(viewer))
        windowViewer->setWinEnabled(enabled);
    else if (auto* form = qobject_cast<FormViewer*>(viewer))
        form->setWinEnabled(enabled);
    else if (viewer)
        viewer->setEnabled(enabled);
}

} // namespace

common::Notice MciCommand(const QString& command)
{
    MediaControl& media = *Services().mediaControl;
    const int code = media.Send(command);
    // Stored on success too, so a 0 replaces the code of an earlier failure.
    State().lastMciError = code;
    if (code == 0)
        return {};
    return {media.ErrorText(code), platform::MsgIcon::Exclamation};
}

QWidget* GetViewer(qint32 winType)
{
    return Visual::FurtherViewer(winType);
}

void EnableNodeWindows(bool enabled)
{
    const auto document = Document();
    if (!document || document->Nodes().empty())
        return;
    EnableNodeWindows(CurrentNode(), enabled);
}

void EnableNodeWindows(const std::shared_ptr<model::classMxNode>& node, bool enabled)
{
    if (node) {
        for (const auto& window : node->Win()) {
            if (!window || !window->Viewer())
                continue;
            // Enabling reaches secondary windows as well, while disabling leaves them as they are.
            if (enabled)
                SetViewerEnabled(window->Viewer(), true);
            else if (window->Primary())
                SetViewerEnabled(window->Viewer(), false);
        }
    }
    Builder().ClearLinkWindowList();
}

void HideSecondaryWindows()
{
    const auto node = CurrentNode();
    if (!node)
        return;
    // A copy, so the loop stays valid should hiding a window change the node's own list.
    const model::classMxNode::WindowList windows = node->Win();
    for (const auto& window : windows)
        if (window && !window->Primary())
            Visual::HideWin(window, false);
}

frmInternet& InternetForm()
{
    auto& form = State().internet;
    if (!form)
        form = std::make_unique<frmInternet>(Services().webViews);
    return *form;
}

// Gives null while no form exists, where InternetForm() would create one.
frmInternet* LoadedInternetForm()
{
    return State().internet.get();
}

} // namespace runtime::Global
