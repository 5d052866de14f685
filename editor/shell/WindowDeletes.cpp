// Deleting windows, buttons and text fields of the current node with what
// depends on them: the windows their show-window links opened and the uses of
// their files and fonts in the document's name lists.
#include "editor/shell/Global.h"

#include "runtime/MxSlide.h"
#include "runtime/RuntimeServices.h"
#include "runtime/Visual.h"

#include "common/Utility.h"
#include "common/classRefCntArray.h"
#include "model/WindowKinds.h"
#include "model/LinkActions.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxTextField.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWinDatabase.h"
#include "model/classMxWinImage.h"
#include "model/classMxWinText.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "platform/core/Numbers.h"
#include "platform/ui/Prompt.h"

#include <algorithm>
#include <vector>

namespace editor::Global {

namespace {

// The windows whose deletion is under way: two windows whose links open each
// other would otherwise delete each other without end.
std::vector<const model::classMxWindow*>& Cascade()
{
    static std::vector<const model::classMxWindow*> windows;
    return windows;
}

// Keeps a window in the cascade list for as long as its deletion runs. The destructor takes it out
// on every way out of DeleteWindow, also when the user answers no, so a later attempt is not
// mistaken for a nested one.
class CascadeEntry
{
public:
    explicit CascadeEntry(const model::classMxWindow* window) : m_window(window) { Cascade().push_back(window); }
    ~CascadeEntry()
    {
        auto& windows = Cascade();
        windows.erase(std::find(windows.begin(), windows.end(), m_window));
    }
    CascadeEntry(const CascadeEntry&) = delete;
    CascadeEntry& operator=(const CascadeEntry&) = delete;

private:
    const model::classMxWindow* m_window;
};

void ReleaseFile(model::classOvdDocument& document, const QString& file)
{
    // The list is asked for the name relative to the document's path, so the file is converted
    // before it is removed.
    if (!file.isEmpty() && document.FileList())
        document.FileList()->RemoveItem(common::Utility::MakeRelativeName(document.Path(), file));
}

void ReleaseFont(model::classOvdDocument& document, const QString& font)
{
    if (!font.isEmpty() && document.FontList())
        document.FontList()->RemoveItem(font);
}

bool AskDeleteLinks()
{
    return platform::MsgBox(QStringLiteral("Cancellando questa finestra verranno eliminati tutti i collegamenti. "
                                           "Vuoi procedere ugualmente?"),
                            platform::MsgIcon::Question, platform::MsgButtons::YesNo)
           == platform::MsgResult::Yes;
}

runtime::MxSlide* SlideViewer(const model::classMxWindow& window)
{
    // Null when the window has no viewer or one of another class; callers then skip the redraw.
    return dynamic_cast<runtime::MxSlide*>(window.Viewer());
}

void HideViewer(const model::classMxWindow& window)
{
    if (QWidget* viewer = window.Viewer())
        viewer->hide();
}

void DeleteLinkedWindows(const model::MxLinks& links)
{
    if (!links)
        return;
    // The loop runs over a copy, so nested deletions that change the collection cannot disturb it.
    const model::MxLinkCollection all = *links;
    for (const auto& link : all)
        DeleteNotPrimaryWindow(link);
}

} // namespace

// Deletes the windows opened by its links first, then takes the window itself out of the node. The
// question comes before anything is changed, so a no leaves all as it was; nested deletions pass
// ask as false, so the user is asked at most once.
void DeleteWindow(const std::shared_ptr<model::classMxWindow>& window, bool ask)
{
    if (!window)
        return;
    // Ends cycles: if A links to B and B back to A, deleting A starts deleting B, whose call for A
    // returns here at once; B is then removed, and A after it.
    const auto& cascade = Cascade();
    if (std::find(cascade.begin(), cascade.end(), window.get()) != cascade.end())
        return;
    const auto document = runtime::Document();
    const auto node = runtime::CurrentNode();
    if (!document || !node)
        return;
    CascadeEntry entry(window.get());
    const qint32 kind = window->WinType();
    // A window that carries neither buttons nor links skips both branches and is deleted without a
    // question, even when ask is true.
    if (model::CarriesOf(kind) == model::WindowCarries::Buttons) {
        if (ask && window->Btn() && !window->Btn()->empty() && !AskDeleteLinks())
            return;
        HideViewer(*window);
        // RemoveButtonLinks takes each button out of the window, so the loop needs a copy of the
        // collection; the text fields below are copied for the same reason.
        const model::MxButtonCollection buttons = window->Btn() ? *window->Btn() : model::MxButtonCollection();
        for (const auto& button : buttons)
            RemoveButtonLinks(button, window);
        if (kind == model::classMxWinBackg::kWinType) {
            const model::MxTextFieldCollection fields =
                window->Txf() ? *window->Txf() : model::MxTextFieldCollection();
            for (const auto& field : fields)
                RemoveTextField(field, window);
        }
    } else if (model::CarriesOf(kind) == model::WindowCarries::Links) {
        const model::MxLinks links = window->Lnk();
        if (ask && links && !links->empty() && !AskDeleteLinks())
            return;
        HideViewer(*window);
        DeleteLinkedWindows(links);
    }
    runtime::Visual::HideWin(window, false);
    // The file name and the id are read from the window while it is still part of the node.
    ReleaseFile(*document, window->FileName());
    node->RemoveWindow(window->Id());
    document->setModified(true);
}

// Removes a button together with the windows its links open. The linked windows go first, while
// the button still has its links; then its two images and its font are released, and only then is
// it taken out of the window by its id.
void RemoveButtonLinks(const std::shared_ptr<model::classMxButton>& button,
                       const std::shared_ptr<model::classMxWindow>& window)
{
    if (!button || !window)
        return;
    DeleteLinkedWindows(button->Lnk());
    const auto document = runtime::Document();
    // Without a document the button is still removed; only the name lists and the modified mark
    // are left out.
    if (document) {
        ReleaseFile(*document, button->UpImage());
        ReleaseFile(*document, button->DownImage());
        ReleaseFont(*document, button->FontName());
    }
    window->RemoveButton(button->Id());
    // The viewer gets the window's list anew after the removal, between the two UpdateBackg calls.
    // When DeleteWindow is the caller, the viewer is already hidden by now.
    if (runtime::MxSlide* viewer = SlideViewer(*window)) {
        viewer->UpdateBackg(false);
        viewer->setButtons(window->Btn());
        viewer->ShowButtons(false);
        viewer->UpdateBackg(true, true);
    }
    if (document)
        document->setModified(true);
}

// The counterpart of RemoveButtonLinks for text fields, which here have no links to follow and
// only a font to release.
void RemoveTextField(const std::shared_ptr<model::classMxTextField>& textField,
                     const std::shared_ptr<model::classMxWindow>& window)
{
    if (!textField || !window)
        return;
    const auto document = runtime::Document();
    if (document)
        ReleaseFont(*document, textField->FontName());
    window->RemoveTextField(textField->Id());
    if (runtime::MxSlide* viewer = SlideViewer(*window)) {
        viewer->setTextFields(window->Txf());
        viewer->UpdateBackg(false);
        viewer->ShowTextFields(false, false);
        viewer->UpdateBackg(true, true);
    }
    if (document)
        document->setModified(true);
}

// Deletes the window that a show-window link opens. Links with another action are ignored, which
// lets DeleteLinkedWindows pass every link of a collection without sorting them first.
void DeleteNotPrimaryWindow(const std::shared_ptr<model::classMxLink>& link)
{
    if (!link || link->Action() != model::ActShowWindow)
        return;
    const model::LinkData<model::ActShowWindow> data(*link);
    // A link that names no window yet is no error and is passed over silently, unlike an id that
    // is not found in the node.
    if (data["window"].isEmpty())
        return;
    const auto node = runtime::CurrentNode();
    // With no current node the result is null too, and is reported in the same way as an unknown
    // id.
    const auto window = node ? node->FindWinById(int(data.Number("window"))) : nullptr;
    if (!window) {
        common::Utility::ReportError(QStringLiteral("Global.DeleteNotPrimaryWindow: Finestra non trovata"), false);
        return;
    }
    DeleteWindow(window, false);
}

} // namespace editor::Global
