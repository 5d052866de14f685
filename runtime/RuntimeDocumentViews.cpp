/*
 * Draws slides and form documents to images, finds the background file of a document, and reports
 * on the node, stage and folder of the open document. Drawing loads the file into a model object,
 * sizes a local viewer by the background found there, shows the document in it and takes the
 * viewer's image. Outcomes tell unreadable, protected and backgroundless files apart. The queries
 * on the open document read the program's current state and give an empty result when there is
 * nothing to read.
 */
#include "runtime/RuntimeDocumentViews.h"

#include "runtime/DatabaseForms.h"
#include "runtime/DocumentFiles.h"
#include "runtime/FormViewer.h"
#include "runtime/MxSlide.h"
#include "runtime/RuntimeServices.h"
#include "runtime/frmBuilder.h"

#include "common/AppContext.h"
#include "common/PlayerMode.h"
#include "common/Utility.h"
#include "common/classRefCntArray.h"
#include "model/OvdFileSet.h"
#include "model/WindowKinds.h"
#include "model/ReadDocument45.h"
#include "model/classFrxDocument.h"
#include "model/classMxNode.h"
#include "model/classMxObjBackg.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "model/classPlyDocument.h"
#include "platform/core/BinaryRecord.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/Numbers.h"
#include "platform/ui/TwipsLayout.h"

#include <QFile>
#include <memory>

namespace runtime {

namespace {

using Found = common::DocumentViews::Background::Outcome;

// Documents protected for the player open where the player's rule holds.
bool PlayerOnlyAccepted()
{
    return common::App().variant().acceptPlayerOnlyDocuments || common::IsPlayer();
}

// The password is tested first, so a protected document is reported as such even when it has a
// background. Only the node's first window counts: a background window further on is not looked
// for.
common::DocumentViews::Background BackgroundOf(const model::classOvdDocument& document,
                                               const std::shared_ptr<model::classMxNode>& node)
{
    if (!document.Prop()->Password().isEmpty())
        return {Found::Protected, {}};
    if (!node || node->Win().empty() || !node->Win().front()
        || node->Win().front()->WinType() != model::classMxWinBackg::kWinType)
        return {Found::NoBackground, {}};
    return {Found::Found, node->Win().front()->FileName()};
}

} // namespace

common::DocumentViews::Picture RuntimeDocumentViews::DrawSlide(const QString& path, const QString& baseFolder,
                                                                int language, int widthTwips)
{
    // A named local, so that the scope lasts until the return and covers both the loading and the
    // drawing.
    const DocumentFiles::OwnFolderScope ownFolder(baseFolder);
    auto slide = std::make_shared<model::classPlyDocument>();
    slide->setFileName(path);
    if (!slide->Load())
        return {Outcome::Unreadable, {}};
    // Item 1 has to be the background, since its size decides the picture's; the cast gives null
    // for an item of another kind.
    const auto background = std::dynamic_pointer_cast<model::classMxObjBackg>(slide->Item(1));
    if (!background)
        return {Outcome::NoBackground, {}};
    // Scales to the width asked for: 3000 for a background 6000 wide gives 0.5, and a height of
    // 4500 then becomes 2250. A width of zero or less on either side keeps the scale at 1, which
    // also avoids dividing by zero.
    const float scaling = widthTwips > 0 && background->Width() > 0 ? float(widthTwips) / background->Width() : 1.0f;
    // A stage of its own, never shown: effects and sounds stay off.
    MxSlide viewer;
    viewer.setFileFolder(baseFolder);
    viewer.setCountry(language);
    viewer.Move(0, 0, int(platform::RoundHalfEven(background->Width() * scaling)),
                int(platform::RoundHalfEven(background->Height() * scaling)));
    viewer.Show(slide, false, false, scaling);
    const QImage image = viewer.hDib();
    if (image.isNull())
        return {Outcome::Unreadable, {}};
    return {Outcome::Drawn, image};
}

// When no form document or no viewer can be made, the result is a default Picture, returned before
// the file is touched; Unreadable is kept for a failed load or an empty image.
common::DocumentViews::Picture RuntimeDocumentViews::DrawForm(const QString& path, const QString&, int language)
{
    const auto form = model::classFrxDocument::Create();
    if (!form)
        return {};
    // Made without a parent, so the unique_ptr is the sole owner and frees the viewer on each
    // return.
    std::unique_ptr<FormViewer> viewer(Services().databaseForms->CreateFormViewer(nullptr));
    if (!viewer)
        return {};
    viewer->Clear(true);
    form->Clear(true);
    form->setFileName(path);
    viewer->setCountry(language);
    if (!form->Load())
        return {Outcome::Unreadable, {}};
    // The background is the front entry of the form's list; the list may be empty, and front()
    // must not be called on it then.
    const auto background =
        form->Doc().empty() ? nullptr : std::dynamic_pointer_cast<model::classMxObjBackg>(form->Doc().front());
    if (!background)
        return {Outcome::NoBackground, {}};
    // The viewer takes the size of the scaled background, whose picture it
    // composes.
    constexpr double kScaling = 0.9;
    // A background of 1000 by 500 is placed as 900 by 450, matching the scale passed to Show
    // below.
    platform::PlaceTwips(viewer.get(), 0, 0, int(platform::RoundHalfEven(background->Width() * kScaling)),
                         int(platform::RoundHalfEven(background->Height() * kScaling)));
    viewer->Show(form, 0, true, kScaling);
    const QImage image = viewer->hDib();
    if (image.isNull())
        return {Outcome::Unreadable, {}};
    return {Outcome::Drawn, image};
}

// Chooses the reader by the id at the start of the file. A current document is read only as far as
// its first node; one in the older format is loaded whole.
common::DocumentViews::Background RuntimeDocumentViews::DocumentBackground(const QString& path)
{
    QFile file(platform::HostPath(path));
    if (!file.open(QIODevice::ReadOnly))
        return {Found::Unreadable, {}};
    const QByteArray normal = model::classOvdDocument::msID_Normal();
    // Reading the id leaves the file just past it, where the properties begin; the BinaryReader
    // below goes on from there.
    const QByteArray id = file.read(normal.size());
    // A read-only id counts as current only where such documents are accepted; elsewhere the file
    // goes to the older format's check like one with an unknown id.
    const bool current = id == normal || (id == model::classOvdDocument::msID_ReadOnly() && PlayerOnlyAccepted());
    if (!current) {
        file.close();
        switch (model::modOvdConversion::CheckDocument45(path)) {
        case 0: {
            auto document = std::make_shared<model::classOvdDocument>();
            if (!model::modOvdConversion::ReadDocument45(path, *document))
                return {Found::Unreadable, {}};
            return BackgroundOf(*document, document->Node(1));
        }
        case 1:
            return {Found::Protected, {}};
        default:
            return {Found::NotDocument, {}};
        }
    }
    // The head only: the properties, the node count and the first node.
    try {
        platform::BinaryReader reader(&file, path);
        auto document = std::make_shared<model::classOvdDocument>();
        document->Prop()->GetFromFile(reader);
        if (!document->Prop()->Password().isEmpty())
            return {Found::Protected, {}};
        // Without a first node there is nothing more to read, and going on would take other bytes
        // for a node.
        if (reader.ReadInt32() <= 0)
            return {Found::NoBackground, {}};
        auto node = std::make_shared<model::classMxNode>();
        node->setDoc(document);
        node->GetFromFile(reader);
        // The same test as in BackgroundOf, made early so that the list of file names is loaded
        // only for a node that has a background.
        if (node->Win().empty() || !node->Win().front()
            || node->Win().front()->WinType() != model::classMxWinBackg::kWinType)
            return {Found::NoBackground, {}};
        // The names come from a separate target of the file set and must be loaded before
        // BackgroundOf asks the window for its file name.
        document->FileList()->LoadFromFile(model::OvdFileSet(path).Target(model::OvdFileSet::FileNames));
        document->setFileName(path);
        return BackgroundOf(*document, node);
    } catch (const platform::Error&) {
        // A platform::Error thrown while the head is read becomes an outcome, so that a damaged
        // file does not end its preview in an exception.
        return {Found::Unreadable, {}};
    }
}

std::vector<common::DocumentViews::NodeWindow> RuntimeDocumentViews::CurrentNodeWindows()
{
    std::vector<NodeWindow> windows;
    const auto node = CurrentNode();
    if (!node)
        return windows;
    for (const auto& window : node->Win()) {
        if (!window)
            continue;
        NodeWindow shown;
        shown.id = window->Id();
        shown.winType = window->WinType();
        // isHidden can be false for a viewer whose parent is off screen, where isVisible would
        // also be false; such a window still counts as shown.
        shown.shown = window->Viewer() && !window->Viewer()->isHidden();
        shown.primary = window->Primary();
        shown.fileName = window->FileName();
        // A type without an entry leaves the caption at its default, and the window is listed all
        // the same.
        if (const model::WindowKindInfo* kind = model::FindWindowKind(window->WinType()))
            shown.kindCaption = model::KindText(kind->printCaption);
        windows.push_back(shown);
    }
    return windows;
}

QImage RuntimeDocumentViews::StagePicture()
{
    frmBuilder* stage = LoadedBuilder();
    return stage ? stage->mxwBackg->hDib() : QImage();
}

QString RuntimeDocumentViews::DocumentFolder()
{
    const auto document = Document();
    // A document without a file name has no folder to give yet.
    if (!document || document->FileName().isEmpty())
        return QString();
    return common::Utility::SetBackslash(document->Path(), true);
}

} // namespace runtime
