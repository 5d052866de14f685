#include "editor/shell/Global.h"

#include "editor/shell/classInsertOffset.h"

#include "runtime/RuntimeServices.h"
#include "runtime/Visual.h"

#include "common/AppContext.h"
#include "common/EditorServices.h"
#include "common/Utility.h"
#include "common/classRefCntArray.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxTextField.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/ui/Events.h"
#include "platform/ui/Prompt.h"

namespace editor::Global {

using platform::ScreenMetrics;

namespace {

constexpr qint32 kBackground = 0;
constexpr qint32 kDatabase = 2;
constexpr qint32 kImage = 3;
constexpr qint32 kInternet = 4;
constexpr qint32 kMovie = 5;
constexpr qint32 kOle = 6;
constexpr qint32 kText = 7;
constexpr qint32 kShowWindowAction = 6;

std::shared_ptr<model::classMxWindow> SelectedWindow()
{
    return std::static_pointer_cast<model::classMxWindow>(common::Selection().SelectedWindow);
}

// Gives a file's name back to the document's file list.
void ReleaseFile(model::classOvdDocument& document, const QString& file)
{
    if (!file.isEmpty() && document.FileList())
        document.FileList()->RemoveItem(common::Utility::MakeRelativeName(document.Path(), file));
}

// The links of the first window of the kind in the document that shows the
// file, null when none does.
model::MxLinks CopyLinksOfFile(const model::classOvdDocument& document, const QString& file, qint32 winType)
{
    if (!document.FileList()
        || document.FileList()->ItemPresent(common::Utility::MakeRelativeName(document.Path(), file)) < 0)
        return nullptr;
    for (const auto& node : document.Nodes()) {
        if (!node)
            continue;
        for (const auto& window : node->Win()) {
            if (window && window->WinType() == winType
                && window->FileName().compare(file, Qt::CaseInsensitive) == 0)
                return window->Lnk() ? std::make_shared<model::MxLinkCollection>(*window->Lnk()) : nullptr;
        }
    }
    return nullptr;
}

void SelectInserted(const std::shared_ptr<model::classMxWindow>& window)
{
    common::Selection().SelectedWindow = window;
    SelectWindow(window);
}

// The common insert: the window of the kind with the file, on the current
// node. The authoring program's file dialog for an empty name comes with its
// insert commands; without a name nothing is inserted.
qint16 InsertWindow(qint32 winType, QString& fileName, bool primary)
{
    if (fileName.isEmpty())
        return 0;
    const auto document = runtime::Document();
    const auto node = runtime::CurrentNode();
    if (!document || !node)
        return 0;
    if (winType == kBackground)
        primary = true;
    model::MxLinks links;
    if (winType == kText || winType == kDatabase)
        links = CopyLinksOfFile(*document, fileName, winType);

    std::shared_ptr<model::classMxWindow> window;
    const int present = primary ? node->PrimaryPresent(winType) : 0;
    if (present > 0) {
        window = node->Win()[size_t(present - 1)];
        runtime::Visual::HideWin(window, false);
        platform::DoEvents();
        ReleaseFile(*document, window->FileName());
    } else {
        window = model::classMxWindow::NewOfKind(winType);
        if (!window)
            return 0;
        window->Initialize();
        if (!node->AddWindow(window, primary))
            return 0;
        if (winType == kBackground) {
            window->setWidth(document->Prop()->DocResX() * ScreenMetrics::TwipsPerPixelX());
            window->setHeight(document->Prop()->DocResY() * ScreenMetrics::TwipsPerPixelY());
        } else if (const auto offset = common::App().Get<classInsertOffset>()) {
            window->setLeft(offset->NextOffsetX());
            window->setTop(offset->NextOffsetY());
        }
    }
    if (winType == kMovie) {
        window->setWidth(0);
        window->setHeight(0);
    }
    window->setFileName(fileName);
    if (links) {
        for (const auto& link : *links)
            window->AddLink(link, false);
    }

    if (primary) {
        runtime::Visual::ShowWin(window, true);
        if (winType == kBackground) {
            SelectInserted(window);
        } else if (!window->Viewer()) {
            if (winType == kInternet) {
                ReleaseFile(*document, window->FileName());
                node->RemoveWindow(window->Id());
            }
            return 0;
        } else if (window->Viewer()->isVisible()) {
            SelectInserted(window);
        }
    }
    document->setModified(true);
    return window->Id();
}

// Removes a window from the current node, with the windows that its links
// and its buttons' links opened.
void DeleteWindow(const std::shared_ptr<model::classMxWindow>& window, bool ask)
{
    const auto document = runtime::Document();
    const auto node = runtime::CurrentNode();
    if (!window || !document || !node)
        return;
    const auto question = [&] {
        return platform::MsgBox(QStringLiteral("Cancellando questa finestra verranno eliminati tutti i collegamenti. "
                                               "Vuoi procedere ugualmente?"),
                                platform::MsgIcon::Question, platform::MsgButtons::YesNo)
               == platform::MsgResult::Yes;
    };
    const qint32 kind = window->WinType();
    if (kind == kBackground || kind == kImage) {
        if (ask && window->Btn() && !window->Btn()->empty() && !question())
            return;
        const model::MxButtonCollection buttons = window->Btn() ? *window->Btn() : model::MxButtonCollection();
        for (const auto& button : buttons) {
            if (!button)
                continue;
            if (const model::MxLinks& links = button->Lnk()) {
                const model::MxLinkCollection all = *links;
                for (const auto& link : all)
                    DeleteNotPrimaryWindow(link);
            }
            ReleaseFile(*document, button->UpImage());
            ReleaseFile(*document, button->DownImage());
            if (document->FontList() && !button->FontName().isEmpty())
                document->FontList()->RemoveItem(button->FontName());
            window->RemoveButton(button->Id());
        }
        if (kind == kBackground) {
            const model::MxTextFieldCollection fields =
                window->Txf() ? *window->Txf() : model::MxTextFieldCollection();
            for (const auto& field : fields) {
                if (!field)
                    continue;
                if (document->FontList() && !field->FontName().isEmpty())
                    document->FontList()->RemoveItem(field->FontName());
                window->RemoveTextField(field->Id());
            }
        }
    } else if (kind == kDatabase || kind == kText) {
        const model::MxLinks links = window->Lnk();
        if (ask && links && !links->empty() && !question())
            return;
        if (links) {
            const model::MxLinkCollection all = *links;
            for (const auto& link : all)
                DeleteNotPrimaryWindow(link);
        }
    }
    runtime::Visual::HideWin(window, false);
    ReleaseFile(*document, window->FileName());
    node->RemoveWindow(window->Id());
    document->setModified(true);
}

} // namespace

qint16 InsertBackground(QString& fileName)
{
    return InsertWindow(kBackground, fileName, true);
}

qint16 InsertImageWindow(QString& fileName, bool primary)
{
    return InsertWindow(kImage, fileName, primary);
}

qint16 InsertTextWindow(QString& fileName, bool primary)
{
    return InsertWindow(kText, fileName, primary);
}

qint16 InsertMovieWindow(QString& fileName, bool primary)
{
    return InsertWindow(kMovie, fileName, primary);
}

qint16 InsertOleWindow(QString& fileName, bool primary)
{
    // A file becomes an OLE object file through the authoring program's
    // converter; a file that already is one is inserted as it is.
    if (!fileName.isEmpty() && common::Utility::GetExtension(fileName) != QLatin1String("ole"))
        return 0;
    return InsertWindow(kOle, fileName, primary);
}

qint16 InsertDatabaseWindow(QString& fileName, bool primary)
{
    return InsertWindow(kDatabase, fileName, primary);
}

qint16 InsertInternetWindow(QString& fileName, bool primary)
{
    return InsertWindow(kInternet, fileName, primary);
}

qint16 InsertBrowserWindow(const QString&, bool)
{
    platform::MsgBox(QStringLiteral("Non completo"));
    return 0;
}

void InsertCheckButton()
{
    const auto window = SelectedWindow();
    if (!window) {
        platform::MsgBox(QStringLiteral("Nessuna finestra selezionata"), platform::MsgIcon::Exclamation);
        return;
    }
    if (window->WinType() != kBackground) {
        common::Utility::ReportError(
            QStringLiteral("Global.InsertCheckButton: la finestra non supporta i tasti scelta"), false);
        return;
    }
    auto button = std::make_shared<model::classMxButton>();
    button->Initialize();
    button->setCheckButton(true);
    window->AddButton(button);
    if (!EditCheckButtonLink(button)) {
        window->RemoveButton(button->Id());
        return;
    }
    if (const auto offset = common::App().Get<classInsertOffset>()) {
        button->setLeft(offset->NextOffsetX());
        button->setTop(offset->NextOffsetY());
    }
    button->setWidth(1000);
    button->setHeight(500);
    const model::MxLinks& links = button->Lnk();
    if (links && !links->empty() && links->front())
        button->setCaption(common::Utility::GetToken(links->front()->Data(), 2));
    runtime::Visual::ShowWin(window, false);
    if (const auto document = runtime::Document())
        document->setModified(true);
}

void DeleteNotPrimaryWindow(const std::shared_ptr<model::classMxLink>& link)
{
    if (!link || link->Action() != kShowWindowAction)
        return;
    const QString number = common::Utility::GetToken(link->Data(), 2);
    if (number.isEmpty())
        return;
    const auto node = runtime::CurrentNode();
    const auto window = node ? node->FindWinById(int(platform::Val(number))) : nullptr;
    if (!window) {
        common::Utility::ReportError(QStringLiteral("Global.DeleteNotPrimaryWindow: Finestra non trovata"), false);
        return;
    }
    DeleteWindow(window, false);
}

// The link editor and the check-button dialog belong to the authoring
// program's dialogs, which the player does not have: False. The authoring
// program's dialogs replace these when they come.
bool EditVerifyButton(const std::shared_ptr<model::classMxButton>&)
{
    return false;
}

bool EditCheckButtonLink(const std::shared_ptr<model::classMxButton>&)
{
    return false;
}

bool EditTextFieldLink(const std::shared_ptr<model::classMxTextField>&)
{
    return false;
}

} // namespace editor::Global
