#include "editor/shell/Global.h"

#include "editor/shell/WindowInserts.h"
#include "editor/shell/classInsertOffset.h"

#include "runtime/RuntimeServices.h"
#include "runtime/Visual.h"

#include "common/AppContext.h"
#include "common/EditorServices.h"
#include "common/Utility.h"
#include "common/classRefCntArray.h"
#include "model/EditorSelection.h"
#include "model/LinkActions.h"
#include "model/WindowKinds.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxTextField.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWinDatabase.h"
#include "model/classMxWinImage.h"
#include "model/classMxWinInternet.h"
#include "model/classMxWinMovie.h"
#include "model/classMxWinOle.h"
#include "model/classMxWinText.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/ui/Events.h"
#include "platform/ui/Prompt.h"

#include <QStringList>

namespace editor::Global {

using platform::ScreenMetrics;

namespace {

// Gives a file's name back to the document's file list.
void ReleaseFile(model::classOvdDocument& document, const QString& file)
{
    if (!file.isEmpty() && document.FileList())
        document.FileList()->RemoveItem(common::Utility::MakeRelativeName(document.Path(), file));
}

void SelectInserted(const std::shared_ptr<model::classMxWindow>& window)
{
    model::Selection().SelectedWindow = window;
    SelectWindow(window);
}

// The editor's part of each window kind: its insert command, the file
// question it asks (the picture browser asks none), what a chosen file the
// author wants in the working folder brings with it (a slide or a form the
// files it uses), whether it takes any file as an OLE object file, and, for
// a kind that takes links, how a link goes on it ("Collegamento...") and the
// number of the link set its viewer marks ("Modifica collegamento"). Then
// how an inserted window is sized: whether it keeps its proportions when
// made to fit the stage (a picture, a film), whether each insert leaves the
// size to the file shown (a film), and whether a window the stage could not
// show is taken off the node again (a page).
struct EditorKind
{
    common::WinTypeCode code;
    qint16 (*insert)(QString& fileName, bool primary);
    WindowInserts::Kind question;
    void (*collectFiles)(const QString& fileName) = nullptr;
    bool objectFile = false;
    void (*insertLink)(const std::shared_ptr<model::classMxWindow>& window) = nullptr;
    int (*markedLink)(const model::classMxWindow& window) = nullptr;
    bool keepsProportions = false;
    bool sizedByFile = false;
    bool goesUnshown = false;
};

constexpr EditorKind kEditorKinds[] = {
    {common::kWinTypeBackg, [](QString& f, bool) { return InsertBackground(f); }, WindowInserts::Kind::Background,
     &CollectSlideFiles, false, &InsertButton},
    {common::kWinTypeBrowser, [](QString& f, bool p) { return InsertBrowserWindow(f, p); },
     WindowInserts::Kind::Image},
    {common::kWinTypeDatabase, &InsertDatabaseWindow, WindowInserts::Kind::Database, &CollectFormFiles, false,
     &InsertDatabaseLink, &DatabaseLinkNumber},
    {common::kWinTypeImage, &InsertImageWindow, WindowInserts::Kind::Image, nullptr, false, &InsertImageLink,
     nullptr, true},
    {common::kWinTypeInternet, &InsertInternetWindow, WindowInserts::Kind::Internet, nullptr, false, nullptr, nullptr,
     false, false, true},
    {common::kWinTypeMovie, &InsertMovieWindow, WindowInserts::Kind::Movie, nullptr, false, nullptr, nullptr, true,
     true},
    {common::kWinTypeOle, &InsertOleWindow, WindowInserts::Kind::Ole, nullptr, true},
    {common::kWinTypeText, &InsertTextWindow, WindowInserts::Kind::Text, nullptr, false, &InsertTextLink,
     &TextLinkNumber},
};
static_assert(model::OneRowPerKind(kEditorKinds), "the editor has one row a kind, by code");

// The name an insert works with: an empty one is asked for, a file the
// author wants in the working folder is copied there first (a slide or a
// form with the files it uses, any file as an OLE object file for an OLE
// window). False when nothing is to be inserted.
bool ResolveInsertName(qint32 winType, QString& fileName)
{
    if (!fileName.isEmpty())
        return true;
    const EditorKind* entry = model::RowOfKind(kEditorKinds, winType);
    QString chosen;
    bool collect = false;
    if (!WindowInserts::AskFile(entry ? entry->question : WindowInserts::Kind::Text, chosen, collect))
        return false;
    if (entry && entry->objectFile
        && common::Utility::GetExtension(chosen).compare(QLatin1String("ole"), Qt::CaseInsensitive)) {
        QString made;
        if (!MakeOleFile(chosen, collect, &made))
            return false;
        fileName = made;
        return true;
    }
    if (collect) {
        const QString copied = WindowInserts::CollectIntoDocument(chosen);
        if (copied.isEmpty())
            return false;
        CollectKindFiles(winType, chosen);
        fileName = copied;
    } else {
        fileName = chosen;
    }
    return true;
}

// Gives the window the links of the window that shows the same file: the
// collection becomes the window's own.
void TakeLinks(model::classMxWindow& window, const model::MxLinks& links)
{
    if (window.Lnk()) {
        const model::MxLinkCollection old = *window.Lnk();
        for (const auto& link : old) {
            if (link)
                window.RemoveLink(link->Id());
        }
    }
    for (const auto& link : *links)
        window.AddLink(link, false);
}

// The common insert: the window of the kind with the file, on the current
// node.
qint16 InsertWindow(qint32 winType, QString& fileName, bool primary)
{
    const auto document = runtime::Document();
    const auto node = runtime::CurrentNode();
    if (!document || !node)
        return 0;
    if (!ResolveInsertName(winType, fileName))
        return 0;
    if (winType == model::classMxWinBackg::kWinType)
        primary = true;
    model::MxLinks links;
    if (model::CarriesOf(winType) == model::WindowCarries::Links)
        links = CopyLinksOfFile(fileName, winType);

    std::shared_ptr<model::classMxWindow> window;
    const int present = primary ? node->PrimaryPresent(winType) : 0;
    if (present > 0) {
        // The replaced window keeps its number, place and settings.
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
        if (winType == model::classMxWinBackg::kWinType) {
            window->setLeft(0);
            window->setTop(0);
            window->setWidth(document->Prop()->DocResX() * ScreenMetrics::TwipsPerPixelX());
            window->setHeight(document->Prop()->DocResY() * ScreenMetrics::TwipsPerPixelY());
        } else if (const auto offset = common::App().Get<classInsertOffset>()) {
            window->setLeft(offset->NextOffsetX());
            window->setTop(offset->NextOffsetY());
        }
    }
    const EditorKind* kind = model::RowOfKind(kEditorKinds, winType);
    if (kind && kind->sizedByFile) {
        window->setWidth(0);
        window->setHeight(0);
    }
    window->setFileName(fileName);
    if (links)
        TakeLinks(*window, links);

    if (primary) {
        runtime::Visual::ShowWin(window, true);
        if (present == 0)
            FitToStage(window);
        if (winType == model::classMxWinBackg::kWinType) {
            SelectInserted(window);
        } else if (!window->Viewer()) {
            if (kind && kind->goesUnshown) {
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

} // namespace

qint16 InsertBackground(QString& fileName)
{
    return InsertWindow(model::classMxWinBackg::kWinType, fileName, true);
}

qint16 InsertImageWindow(QString& fileName, bool primary)
{
    return InsertWindow(model::classMxWinImage::kWinType, fileName, primary);
}

qint16 InsertTextWindow(QString& fileName, bool primary)
{
    return InsertWindow(model::classMxWinText::kWinType, fileName, primary);
}

qint16 InsertMovieWindow(QString& fileName, bool primary)
{
    return InsertWindow(model::classMxWinMovie::kWinType, fileName, primary);
}

qint16 InsertOleWindow(QString& fileName, bool primary)
{
    // A given file that is no OLE object file yet becomes one beside itself.
    if (!fileName.isEmpty()
        && common::Utility::GetExtension(fileName).compare(QLatin1String("ole"), Qt::CaseInsensitive)) {
        QString made;
        if (!MakeOleFile(fileName, false, &made))
            return 0;
        fileName = made;
    }
    return InsertWindow(model::classMxWinOle::kWinType, fileName, primary);
}

qint16 InsertDatabaseWindow(QString& fileName, bool primary)
{
    return InsertWindow(model::classMxWinDatabase::kWinType, fileName, primary);
}

qint16 InsertInternetWindow(QString& fileName, bool primary)
{
    return InsertWindow(model::classMxWinInternet::kWinType, fileName, primary);
}

void InsertNodeSound()
{
    const auto document = runtime::Document();
    const auto node = runtime::CurrentNode();
    if (!document || !node)
        return;
    QString chosen;
    bool collect = false;
    if (!WindowInserts::AskFile(WindowInserts::Kind::NodeSound, chosen, collect))
        return;
    if (collect) {
        chosen = WindowInserts::CollectIntoDocument(chosen);
        if (chosen.isEmpty())
            return;
    }
    ReleaseFile(*document, node->SndFile());
    node->setSndFile(chosen);
    document->setModified(true);
}

model::MxLinks CopyLinksOfFile(const QString& fileName, qint32 winType)
{
    const auto document = runtime::Document();
    if (!document || !document->FileList()
        || document->FileList()->ItemPresent(common::Utility::MakeRelativeName(document->Path(), fileName)) < 0)
        return nullptr;
    for (const auto& node : document->Nodes()) {
        if (!node)
            continue;
        for (const auto& window : node->Win()) {
            if (!window || window->WinType() != winType
                || window->FileName().compare(fileName, Qt::CaseInsensitive) != 0)
                continue;
            // Copies: a link shared with a window of another node would open
            // a window there; the copy's window is created when it first runs.
            auto copies = std::make_shared<model::MxLinkCollection>();
            if (window->Lnk()) {
                for (const auto& link : *window->Lnk()) {
                    if (!link)
                        continue;
                    auto copy = std::make_shared<model::classMxLink>();
                    copy->Initialize(link.get());
                    if (copy->Action() == model::ActShowWindow) {
                        model::LinkData<model::ActShowWindow> data(*copy);
                        if (!data["window"].isEmpty())
                            copy->setData(data.Set("window", QString()).Data());
                    }
                    copies->push_back(copy);
                }
            }
            return copies;
        }
    }
    return nullptr;
}

qint16 InsertBrowserWindow(const QString&, bool)
{
    platform::MsgBox(QStringLiteral("Non completo"));
    return 0;
}

void FitToStage(const std::shared_ptr<model::classMxWindow>& window)
{
    const auto document = runtime::Document();
    if (!document || !window || window->WinType() == model::classMxWinBackg::kWinType || window->Width() <= 0
        || window->Height() <= 0)
        return;
    const QSize stage(document->Prop()->DocResX() * ScreenMetrics::TwipsPerPixelX(),
                      document->Prop()->DocResY() * ScreenMetrics::TwipsPerPixelY());
    QSize size(window->Width(), window->Height());
    if (size.width() > stage.width() || size.height() > stage.height()) {
        const EditorKind* kind = model::RowOfKind(kEditorKinds, window->WinType());
        if (kind && kind->keepsProportions)
            size = size.scaled(stage, Qt::KeepAspectRatio);
        else
            size = size.boundedTo(stage);
    }
    const int left = qBound(0, int(window->Left()), stage.width() - size.width());
    const int top = qBound(0, int(window->top()), stage.height() - size.height());
    if (size == QSize(window->Width(), window->Height()) && left == window->Left() && top == window->top())
        return;
    window->setLeft(qint16(left));
    window->setTop(qint16(top));
    window->setWidth(qint16(size.width()));
    window->setHeight(qint16(size.height()));
    if (window->Viewer())
        runtime::Visual::ShowWin(window, false);
}

qint16 InsertWindowOfKind(qint32 winType, QString& fileName, bool primary)
{
    const EditorKind* entry = model::RowOfKind(kEditorKinds, winType);
    return entry ? entry->insert(fileName, primary) : qint16(0);
}

bool InsertsKind(qint32 winType)
{
    const EditorKind* entry = model::RowOfKind(kEditorKinds, winType);
    return entry && entry->insert;
}

void CollectKindFiles(qint32 winType, const QString& fileName)
{
    const EditorKind* entry = model::RowOfKind(kEditorKinds, winType);
    if (entry && entry->collectFiles)
        entry->collectFiles(fileName);
}

bool InsertLinkOfKind(const std::shared_ptr<model::classMxWindow>& window)
{
    const EditorKind* entry = window ? model::RowOfKind(kEditorKinds, window->WinType()) : nullptr;
    if (!entry || !entry->insertLink)
        return false;
    entry->insertLink(window);
    return true;
}

int MarkedLinkOf(const model::classMxWindow& window)
{
    const EditorKind* entry = model::RowOfKind(kEditorKinds, window.WinType());
    return entry && entry->markedLink ? entry->markedLink(window) : 0;
}

} // namespace editor::Global
