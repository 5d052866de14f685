#include "editor/shell/Clipboard.h"

#include "editor/shell/AuthoringShell.h"
#include "editor/shell/EditCommands.h"
#include "editor/shell/Global.h"
#include "editor/shell/NodeObjectViews.h"
#include "editor/shell/ShellState.h"
#include "editor/shell/WindowInserts.h"
#include "editor/shell/classInsertOffset.h"
#include "editor/shell/frmMain.h"

#include "runtime/Navigator.h"
#include "runtime/RuntimeServices.h"
#include "runtime/Visual.h"

#include "common/AppContext.h"
#include "common/EditorServices.h"
#include "common/Utility.h"
#include "common/classRefCntArray.h"
#include "model/EditorSelection.h"
#include "model/WindowKinds.h"
#include "model/LinkActions.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxTextField.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "platform/core/BinaryRecord.h"
#include "platform/core/Error.h"
#include "platform/core/FileRead.h"
#include "platform/core/HostPaths.h"
#include "platform/core/Numbers.h"
#include "platform/core/SaveFile.h"
#include "platform/ui/Prompt.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>
#include <vector>

namespace editor::Clipboard {

namespace {

const QString kNoWindow = QStringLiteral("Nessuna finestra selezionata");
const QString kImageNotButtons = QStringLiteral("Non è possibile inserire i pulsanti nella finestra Immagine se questa "
                                                "non è nella modalità \"Pulsanti\".");

// The program's clipboard folder, kept in its context: private to the user
// (0700) and removed with the context or at the program's end.
struct ClipboardFolder
{
    std::unique_ptr<QTemporaryDir> dir;
};

std::shared_ptr<model::classMxWindow> SelectedWindow()
{
    return model::Selection().SelectedWindow;
}

frmMain* Main()
{
    return LoadedMainForm();
}

void EnablePaste(bool enabled)
{
    if (frmMain* main = Main())
        main->mnuEditPaste->setEnabled(enabled);
}

bool PlayMode()
{
    return common::App().PlayMode();
}

// Writes the whole file at once, readable by the user alone.
void WriteWhole(const QString& file, const QByteArray& bytes)
{
    platform::WriteFileAtomically(file, bytes);
    QFile::setPermissions(platform::HostPath(file), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QByteArray ReadWhole(const QString& file)
{
    return platform::ReadWholeFile(file, platform::FileLimit::Document);
}

// A record of another kind, or a damaged one, leaves bytes over or runs
// short: both are refused.
void CheckAtEnd(const platform::BinaryReader& reader, const QString& file)
{
    if (!reader.AtEnd())
        throw platform::Error(platform::ErrorNumber::BadFileFormat,
                              QStringLiteral("Formato del file non valido"), file);
}

qint32 CurrentNodeNumber()
{
    return runtime::Services().navigator->CurrNode();
}

// A show-window link keeps its file and settings but opens a window of its
// own: its window number goes.
void RewriteShowWindow(const model::MxLinks& links)
{
    if (!links)
        return;
    for (const auto& link : *links) {
        if (link && link->Action() == model::ActShowWindow
            && !model::LinkData<model::ActShowWindow>(*link)["window"].isEmpty())
            link->setData(Global::ShowWindowData(link->Data(), QString()));
    }
}

// A jump that would lead the pasted node to itself does nothing instead.
void ClearSelfJumps(const model::MxLinks& links)
{
    if (!links)
        return;
    const qint32 current = CurrentNodeNumber();
    for (const auto& link : *links) {
        if (link && link->Action() == model::ActJumpToNode && qint32(platform::Val(link->Data())) == current)
            link->Initialize();
    }
}

// The names a button of the clipboard carries beside its record.
struct ButtonNames
{
    QString up, down, font;
};

ButtonNames ReadButtonNames(platform::BinaryReader& reader)
{
    ButtonNames names;
    names.up = reader.ReadString();
    names.down = reader.ReadString();
    names.font = reader.ReadString();
    return names;
}

void WriteButtonNames(platform::BinaryWriter& writer, const model::classMxButton& button)
{
    writer.WriteString(button.UpImage());
    writer.WriteString(button.DownImage());
    writer.WriteString(button.FontName());
}

// Gives a button the document's lists and folder and registers its names
// there.
void TakeNames(model::classMxButton& button, const model::classOvdDocument& document, const ButtonNames& names)
{
    button.setFileList(document.FileList());
    button.setFontList(document.FontList());
    button.setDocPath(document.Path());
    button.setUpImage(names.up);
    button.setDownImage(names.down);
    button.setFontName(names.font);
}

ButtonNames NamesOf(const model::classMxButton& button)
{
    return {button.UpImage(), button.DownImage(), button.FontName()};
}

// The failure of a clipboard command: its text and the error's description.
void Fail(const QString& text, const platform::Error& error)
{
    platform::MsgBox(text + QStringLiteral(" (") + error.description() + QLatin1Char(')'),
                     platform::MsgIcon::Exclamation);
}

void ReleaseFile(model::classOvdDocument& document, qint16 index)
{
    if (index >= 0 && document.FileList())
        document.FileList()->RemoveItem(int(index));
}

void PlaceAtNextOffset(auto& object)
{
    if (const auto offset = common::App().Get<classInsertOffset>()) {
        object.setLeft(offset->NextOffsetX());
        object.setTop(offset->NextOffsetY());
    }
}

// The file a pasted window shows, as the document may name it. A file that
// lies outside the document's folder tree (the window was copied while the
// document stood in another folder) is copied into the folder, under a free
// name when a different file has its name (one with the same bytes serves),
// and so are the files a slide or a form uses. A file in the tree, a missing
// one and one whose copy failed keep their name.
QString BroughtIn(const model::classOvdDocument& document, const QString& file, qint32 kind)
{
    if (file.isEmpty() || !platform::IsFile(file) || !WindowInserts::LiesOutside(file, document.Path()))
        return file;
    const QString copy = WindowInserts::CollectUnderFreeName(file, document.Path());
    if (copy.isEmpty())
        return file;
    Global::CollectKindFiles(kind, file);
    return copy;
}

// ---- Copy

void WriteWindow(platform::BinaryWriter& writer, const model::classMxWindow& window)
{
    const qint32 kind = window.WinType();
    writer.WriteInt32(kind);
    window.PutInFile(writer);
    writer.WriteString(window.FileName());
    if (model::CarriesOf(kind) == model::WindowCarries::Buttons && window.Btn()) {
        for (const auto& button : *window.Btn())
            WriteButtonNames(writer, *button);
    }
    if (window.Txf()) {
        for (const auto& field : *window.Txf())
            writer.WriteString(field->FontName());
    }
}

// ---- Paste

// A window read whole from the clipboard, with the names its records use.
struct PastedWindow
{
    std::shared_ptr<model::classMxWindow> window;
    QString file;
    std::vector<ButtonNames> buttons;
    QStringList fieldFonts;
};

PastedWindow ReadWindow(platform::BinaryReader& reader, const QString& source)
{
    PastedWindow pasted;
    const qint32 kind = reader.ReadInt32();
    pasted.window = model::classMxWindow::NewOfKind(kind);
    if (!pasted.window)
        throw platform::Error(platform::ErrorNumber::BadFileFormat,
                              QStringLiteral("tipo di finestra non riconosciuto"), source);
    pasted.window->setWinType(kind);
    pasted.window->GetFromFile(reader);
    pasted.file = reader.ReadString();
    if (model::CarriesOf(kind) == model::WindowCarries::Buttons && pasted.window->Btn()) {
        for (size_t i = 0; i < pasted.window->Btn()->size(); ++i)
            pasted.buttons.push_back(ReadButtonNames(reader));
    }
    if (pasted.window->Txf()) {
        for (size_t i = 0; i < pasted.window->Txf()->size(); ++i)
            pasted.fieldFonts << reader.ReadString();
    }
    return pasted;
}

void PasteWindow(platform::BinaryReader& reader, const QString& source)
{
    const auto document = runtime::Document();
    const auto node = runtime::CurrentNode();
    if (!document || !node)
        return;
    PastedWindow pasted = ReadWindow(reader, source);
    CheckAtEnd(reader, source);
    const auto& window = pasted.window;
    const qint32 kind = window->WinType();

    // Everything is read: only now does the node's window of that kind go.
    model::EditorSelection& selection = model::Selection();
    bool replacesSelected = false;
    if (const int present = node->PrimaryPresent(kind); present > 0) {
        const auto replaced = node->Win()[size_t(present - 1)];
        replacesSelected = replaced && replaced == selection.SelectedWindow;
        Global::DeleteWindow(replaced, false);
    }
    // The window keeps the number the node gives it, not its old node's.
    if (!node->AddWindow(window, true))
        return;
    window->setFileName(BroughtIn(*document, pasted.file, kind));
    PlaceAtNextOffset(*window);
    if (window->Btn()) {
        for (size_t i = 0; i < window->Btn()->size() && i < pasted.buttons.size(); ++i) {
            const auto& button = (*window->Btn())[i];
            TakeNames(*button, *document, pasted.buttons[i]);
            RewriteShowWindow(button->Lnk());
        }
    }
    if (window->Txf()) {
        for (int i = 0; i < int(window->Txf()->size()) && i < pasted.fieldFonts.size(); ++i) {
            const auto& field = (*window->Txf())[size_t(i)];
            field->setFontList(document->FontList());
            field->setFontName(pasted.fieldFonts[i]);
        }
    }
    if (model::CarriesOf(kind) == model::WindowCarries::Links)
        RewriteShowWindow(window->Lnk());
    runtime::Visual::ShowWin(window, true);
    Global::FitToStage(window);
    document->setModified(true);
    // The status bar tells the selection as it is now: a selected window
    // the pasted one replaced gives it its place, and with it the grips.
    if (replacesSelected) {
        selection = model::EditorSelection();
        if (window->Viewer() && window->Viewer()->isVisible())
            selection.SelectedWindow = window;
    }
    // A selected button or text field elsewhere keeps its menus and status.
    if (!selection.SelectedButton && !selection.SelectedTextField)
        Global::SelectWindow(SelectedWindow());
}

void PasteButton(platform::BinaryReader& reader, const QString& source)
{
    const auto window = SelectedWindow();
    if (!window) {
        platform::MsgBox(kNoWindow, platform::MsgIcon::Information);
        return;
    }
    if (model::CarriesOf(window->WinType()) != model::WindowCarries::Buttons) {
        platform::MsgBox(QStringLiteral("I pulsanti non possono essere incollati su questa finestra"),
                         platform::MsgIcon::Information);
        return;
    }
    if (model::HasZoomModes(window->WinType()) && window->ImageMode() != 1) {
        platform::MsgBox(kImageNotButtons, platform::MsgIcon::Exclamation);
        return;
    }
    const auto document = runtime::Document();
    if (!document)
        return;
    auto button = std::make_shared<model::classMxButton>();
    button->Initialize();
    button->GetFromFile(reader);
    const ButtonNames names = ReadButtonNames(reader);
    CheckAtEnd(reader, source);

    window->AddButton(button);
    if (button->Id() == 0)
        return;
    TakeNames(*button, *document, names);
    PlaceInserted(*window, *button);
    RewriteShowWindow(button->Lnk());
    NodeObjectViews::ShowButtons(*window, button->Id());
    document->setModified(true);
    // Selected as an inserted button is: the status bar tells its links.
    SelectInserted(window, button);
}

void PasteTextField(platform::BinaryReader& reader, const QString& source)
{
    const auto window = SelectedWindow();
    if (!window) {
        platform::MsgBox(kNoWindow, platform::MsgIcon::Information);
        return;
    }
    if (!window->Txf()) {
        platform::MsgBox(QStringLiteral("I campi testo possono essere incollati solo sulla finestra Sfondo"),
                         platform::MsgIcon::Information);
        return;
    }
    const auto document = runtime::Document();
    if (!document)
        return;
    auto field = std::make_shared<model::classMxTextField>();
    field->Initialize();
    field->GetFromFile(reader);
    const QString font = reader.ReadString();
    CheckAtEnd(reader, source);

    window->AddTextField(field);
    if (field->Id() == 0)
        return;
    field->setFontList(document->FontList());
    field->setFontName(font);
    PlaceInserted(*window, *field);
    NodeObjectViews::ShowTextFields(*window);
    document->setModified(true);
    SelectInserted(window, field);
}

// ---- nodes

// The clipboard node's bytes, read and checked whole, with the node they
// make in a document of its own.
struct ClipNode
{
    QByteArray bytes;
    // The node's document, which lives as long as the node is used.
    std::shared_ptr<model::classOvdDocument> document;
    std::shared_ptr<model::classMxNode> node;
};

// Reads the node file; a failure is reported with the node's read message
// and gives nothing.
std::optional<ClipNode> ReadClipNode()
{
    const auto current = runtime::Document();
    try {
        ClipNode clip;
        clip.bytes = ReadWhole(NodeFile());
        platform::BinaryReader reader(clip.bytes, NodeFile());
        clip.document = std::make_shared<model::classOvdDocument>();
        if (current)
            clip.document->setFileName(current->FileName());
        clip.node = std::make_shared<model::classMxNode>();
        clip.node->Initialize();
        clip.document->AddNode(clip.node);
        clip.node->GetFromFile(reader);
        // The lists take the copied names in their very slots, which the
        // records name by position.
        common::classRefCntArray files;
        files.GetFromFile(reader);
        common::classRefCntArray fonts;
        fonts.GetFromFile(reader);
        CheckAtEnd(reader, NodeFile());
        *clip.document->FileList() = files;
        *clip.document->FontList() = fonts;
        return clip;
    } catch (const platform::Error& error) {
        Fail(QStringLiteral("Errore nella lettura del nodo copiato"), error);
        return std::nullopt;
    }
}

bool AskReplacing(const model::classMxNode& node, const QString& question)
{
    if (node.Win().empty())
        return true;
    return platform::MsgBox(question, platform::MsgIcon::Question, platform::MsgButtons::YesNo)
           == platform::MsgResult::Yes;
}

std::shared_ptr<model::classMxWindow> PrimaryOfKind(const model::classMxNode& node, qint32 kind)
{
    const int present = node.PrimaryPresent(kind);
    return present > 0 ? node.Win()[size_t(present - 1)] : nullptr;
}

} // namespace

// ---- the folder

QString Folder()
{
    auto& context = common::App();
    auto kept = context.Get<ClipboardFolder>();
    if (!kept || !kept->dir || !kept->dir->isValid()) {
        kept = std::make_shared<ClipboardFolder>();
        // The user's runtime folder, private already; else the temporary one.
        QString base = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")
                           ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
                           : QString();
        if (base.isEmpty() || !QDir(base).exists())
            base = QDir::tempPath();
        kept->dir = std::make_unique<QTemporaryDir>(base + QStringLiteral("/brevano-appunti-XXXXXX"));
        if (!kept->dir->isValid())
            throw platform::Error(platform::ErrorNumber::PathFileAccessError,
                                  QStringLiteral("Impossibile creare la cartella degli appunti"), base);
        QFile::setPermissions(kept->dir->path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        context.Set(kept);
    }
    return platform::SuitePath(kept->dir->path());
}

QString ClipFile()
{
    return common::Utility::SetBackslash(Folder(), false) + QStringLiteral("mxClip.dat");
}

QString NodeFile()
{
    return common::Utility::SetBackslash(Folder(), false) + QStringLiteral("mxClipNode.dat");
}

void RemoveFiles()
{
    if (const auto kept = common::App().Get<ClipboardFolder>()) {
        if (kept->dir)
            kept->dir->remove();
        kept->dir.reset();
    }
}

// ---- Copy, Cut, Paste

bool Copy()
{
    if (PlayMode())
        return false;
    const Hourglass hourglass;
    const auto& selection = model::Selection();
    const auto window = SelectedWindow();
    ShellState& shell = Shell();
    try {
        QByteArray bytes;
        platform::BinaryWriter writer(&bytes, QStringLiteral("mxClip.dat"));
        qint16 kind = kNothing;
        if (selection.SelectedButton) {
            kind = kButton;
            selection.SelectedButton->PutInFile(writer);
            WriteButtonNames(writer, *selection.SelectedButton);
        } else if (selection.SelectedTextField) {
            kind = kTextField;
            selection.SelectedTextField->PutInFile(writer);
            writer.WriteString(selection.SelectedTextField->FontName());
        } else if (!window) {
            // Nothing to copy: nothing can be pasted either.
            shell.ClipboardKind = kNothing;
            EnablePaste(false);
            return true;
        } else if (!window->Primary()) {
            platform::MsgBox(QStringLiteral("Non è possibile copiare una finestra richiamata da un collegamento"),
                             platform::MsgIcon::Exclamation);
            return false;
        } else {
            kind = kWindow;
            WriteWindow(writer, *window);
        }
        WriteWhole(ClipFile(), bytes);
        shell.ClipboardKind = kind;
        EnablePaste(true);
        return true;
    } catch (const platform::Error& error) {
        Fail(QStringLiteral("Errore nella copia della finestra selezionata"), error);
        return false;
    }
}

void Cut()
{
    if (PlayMode())
        return;
    if (Copy())
        EditCommands::DeleteObject();
}

void Paste()
{
    if (PlayMode())
        return;
    const Hourglass hourglass;
    const qint16 kind = Shell().ClipboardKind;
    if (kind != kWindow && kind != kButton && kind != kTextField) {
        common::Utility::ReportError(QStringLiteral("Orvanto.mnuEditPaste: dato non riconosciuto nella clipboard"),
                                     false);
        return;
    }
    try {
        const QString file = ClipFile();
        platform::BinaryReader reader(ReadWhole(file), file);
        switch (kind) {
        case kWindow: PasteWindow(reader, file); break;
        case kButton: PasteButton(reader, file); break;
        default: PasteTextField(reader, file); break;
        }
    } catch (const platform::Error& error) {
        Fail(QStringLiteral("Errore nella lettura della finestra copiata"), error);
    }
}

// ---- nodes

void CopyNode()
{
    const auto document = runtime::Document();
    const auto node = runtime::CurrentNode();
    if (!document || !node)
        return;
    if (node->Win().empty()) {
        platform::MsgBox(QStringLiteral("Il nodo che si vuole copiare è vuoto."), platform::MsgIcon::Information);
        return;
    }
    try {
        QByteArray bytes;
        platform::BinaryWriter writer(&bytes, QStringLiteral("mxClipNode.dat"));
        node->PutInFile(writer);
        document->FileList()->PutInFile(writer);
        document->FontList()->PutInFile(writer);
        WriteWhole(NodeFile(), bytes);
        if (frmMain* main = Main())
            main->mnuEditPastenode->setEnabled(true);
    } catch (const platform::Error& error) {
        Fail(QStringLiteral("Errore nella copia del nodo corrente"), error);
    }
}

std::shared_ptr<model::classMxNode> LoadClipNode()
{
    auto clip = ReadClipNode();
    if (!clip)
        return nullptr;
    // The node keeps its document alive: it holds the copied names.
    const auto kept = std::make_shared<ClipNode>(std::move(*clip));
    return std::shared_ptr<model::classMxNode>(kept, kept->node.get());
}

void PasteNodeAll()
{
    const auto document = runtime::Document();
    const auto node = runtime::CurrentNode();
    if (!document || !node || PlayMode())
        return;
    if (!AskReplacing(*node, QStringLiteral("Tutti i dati contenuti in questo nodo verranno persi. Confermi?")))
        return;
    const auto clip = ReadClipNode();
    if (!clip)
        return;
    const Hourglass hourglass;
    // Every window goes, the ones links opened too, so that the pasted
    // windows' numbers meet none left behind.
    const model::classMxNode::WindowList windows = node->Win();
    for (const auto& window : windows) {
        if (window && node->FindWinById(window->Id()) == window)
            Global::DeleteWindow(window, false);
    }
    ReleaseFile(*document, node->SoundIndex());
    try {
        // The record was read whole once already: this second reading into
        // the node cannot fail where the first did not.
        platform::BinaryReader reader(clip->bytes, NodeFile());
        node->GetFromFile(reader);
    } catch (const platform::Error& error) {
        Fail(QStringLiteral("Errore nella lettura del nodo copiato"), error);
        return;
    }
    // Every name the records give by position is taken from the copied
    // lists and registered in the document's.
    node->setSndFile(clip->node->SndFile());
    const auto& pasted = node->Win();
    const auto& copied = clip->node->Win();
    for (size_t i = 0; i < pasted.size() && i < copied.size(); ++i) {
        const auto& window = pasted[i];
        const auto& source = copied[i];
        window->setFileName(source->FileName());
        if (window->Btn() && source->Btn()) {
            for (size_t j = 0; j < window->Btn()->size() && j < source->Btn()->size(); ++j) {
                const auto& button = (*window->Btn())[j];
                TakeNames(*button, *document, NamesOf(*(*source->Btn())[j]));
                ClearSelfJumps(button->Lnk());
            }
        }
        if (window->Txf() && source->Txf()) {
            for (size_t j = 0; j < window->Txf()->size() && j < source->Txf()->size(); ++j) {
                const auto& field = (*window->Txf())[j];
                field->setFontList(document->FontList());
                field->setFontName((*source->Txf())[j]->FontName());
            }
        }
    }
    runtime::Visual::ShowNode(true);
    document->setModified(true);
}

void PasteNodeWindows()
{
    const auto document = runtime::Document();
    const auto node = runtime::CurrentNode();
    if (!document || !node || PlayMode())
        return;
    if (!AskReplacing(*node,
                      QStringLiteral("L'impostazione delle finestre di questo nodo verrà alterata. Confermi?")))
        return;
    const auto clip = ReadClipNode();
    if (!clip)
        return;
    const Hourglass hourglass;
    const model::classMxNode::WindowList copied = clip->node->Win();
    for (const auto& pasted : copied) {
        if (!pasted || !pasted->Primary())
            continue;
        const qint32 kind = pasted->WinType();
        const auto present = PrimaryOfKind(*node, kind);
        model::MxButtonCollection buttons;
        if (present) {
            runtime::Visual::HideWin(present, false);
            if (present->Btn()) {
                const bool zoomReplacesButtons =
                    model::HasZoomModes(kind) && present->ImageMode() == 1 && pasted->ImageMode() == 0;
                if (zoomReplacesButtons) {
                    for (const auto& button : model::MxButtonCollection(*present->Btn()))
                        Global::RemoveButtonLinks(button, present);
                } else {
                    buttons = *present->Btn();
                }
            }
            // What the replaced window alone held goes with it.
            if (present->Lnk()) {
                for (const auto& link : model::MxLinkCollection(*present->Lnk()))
                    Global::DeleteNotPrimaryWindow(link);
            }
            if (present->Txf()) {
                for (const auto& field : *present->Txf())
                    field->ReleaseNames();
            }
            ReleaseFile(*document, present->FileIndex());
            node->RemoveWindow(present->Id());
        }
        const QString file = pasted->FileName();
        QStringList fieldFonts;
        if (pasted->Txf()) {
            for (const auto& field : *pasted->Txf())
                fieldFonts << field->FontName();
        }
        pasted->setDoc(document);
        pasted->setFileName(file);
        if (!node->AddWindow(pasted, true))
            continue;
        if (pasted->Btn())
            *pasted->Btn() = buttons;
        if (pasted->Txf()) {
            for (int j = 0; j < int(pasted->Txf()->size()); ++j) {
                const auto& field = (*pasted->Txf())[size_t(j)];
                field->setFontList(document->FontList());
                field->setFontName(fieldFonts.value(j));
            }
        }
        RewriteShowWindow(pasted->Lnk());
    }
    runtime::Visual::ShowNode(true);
    document->setModified(true);
}

void PasteNodeLinks()
{
    const auto document = runtime::Document();
    const auto window = SelectedWindow();
    if (!document || PlayMode())
        return;
    if (!window) {
        platform::MsgBox(kNoWindow, platform::MsgIcon::Information);
        return;
    }
    if (model::CarriesOf(window->WinType()) != model::WindowCarries::Buttons) {
        platform::MsgBox(QStringLiteral("Non è possibile incollare i collegamenti in questa finestra"),
                         platform::MsgIcon::Exclamation);
        return;
    }
    if (model::HasZoomModes(window->WinType()) && window->ImageMode() != 1) {
        platform::MsgBox(kImageNotButtons, platform::MsgIcon::Exclamation);
        return;
    }
    const auto clip = ReadClipNode();
    if (!clip)
        return;
    const auto source = PrimaryOfKind(*clip->node, window->WinType());
    if (!source || !source->Btn() || source->Btn()->empty()) {
        platform::MsgBox(QStringLiteral("Nessun collegamento da incollare"), platform::MsgIcon::Exclamation);
        return;
    }
    const Hourglass hourglass;
    for (const auto& button : model::MxButtonCollection(*source->Btn())) {
        const ButtonNames names = NamesOf(*button);
        TakeNames(*button, *document, names);
        window->AddButton(button);
        ClearSelfJumps(button->Lnk());
        RewriteShowWindow(button->Lnk());
    }
    runtime::Visual::ShowWin(window, false);
    document->setModified(true);
}

} // namespace editor::Clipboard
