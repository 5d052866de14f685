#include "editor/shell/Global.h"

#include "editor/shell/AuthoringShell.h"
#include "editor/shell/DocumentCommands.h"
#include "editor/shell/PlayMode.h"
#include "editor/shell/ShellState.h"
#include "editor/shell/frmMain.h"
#include "editor/shell/frmToolbar.h"

#include "runtime/GlobalPlayer.h"
#include "runtime/MxSound.h"
#include "runtime/MxWinOle.h"
#include "runtime/MxWinText.h"
#include "runtime/Navigator.h"
#include "runtime/PlayerWindow.h"
#include "runtime/ProductOrder.h"
#include "runtime/Questionnaire.h"
#include "runtime/RuntimeServices.h"
#include "runtime/Visual.h"
#include "runtime/classNavigator.h"
#include "runtime/frmBuilder.h"

#include "common/AppContext.h"
#include "common/DocumentClaim.h"
#include "common/EditorServices.h"
#include "common/NewDocumentFolder.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "common/WindowKinds.h"
#include "common/classCountry.h"
#include "common/classMxApplication.h"
#include "model/EditorSelection.h"
#include "model/OvdFileSet.h"
#include "model/classMxNode.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/startup/StartupPanel.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/StartTrace.h"
#include "platform/core/UserPaths.h"
#include "platform/ui/Events.h"
#include "platform/ui/Prompt.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QPointer>
#include <optional>

namespace editor::Global {

using platform::ScreenMetrics;

namespace {

int g_loadingBarAfterMs = kLoadingBarAfterMs;

// The insert palette comes with a document ready for editing while its
// View item is checked.
void ShowPaletteWhenChecked()
{
    if (common::App().variant().editsDocuments && !common::App().PlayMode() && MainForm().mnuViewToolbar->isChecked())
        ShowPalette(true);
}

void SetLanguage(int code)
{
    if (const auto country = common::App().Get<common::classCountry>())
        country->setCurrent(code);
}

// The workspace reset for the document about to be shown: its properties
// decide whether play mode keeps the language.
void ResetWorkspaceFor(const model::classOvdDocument* incoming)
{
    common::ControlMoveGrid& mover = common::ControlMove();
    mover.setGridX(qint16(10 * ScreenMetrics::TwipsPerPixelX()));
    mover.setGridY(qint16(10 * ScreenMetrics::TwipsPerPixelY()));

    const bool playMode = common::App().PlayMode();
    if (!(playMode && incoming && incoming->Prop()->KeepLanguage()))
        SetLanguage(0);

    Shell().ClipboardKind = 0;
    // A main window made later has them off from the start.
    if (frmMain* main = LoadedMainForm()) {
        main->mnuEditPaste->setEnabled(false);
        main->mnuEditPastenode->setEnabled(false);
    }

    runtime::Services().questionnaire->Inizialize();

    if (runtime::CurrentNode())
        runtime::Visual::HideNodeWindows(!playMode, false);

    model::EditorSelection& selection = model::Selection();
    selection.SelectedWindow.reset();
    selection.SelectedButton.reset();
    selection.SelectedTextField.reset();
}

// Asks for every modified viewer of the kind on the current node; False on
// Cancel.
template<typename Viewer>
bool SaveModifiedWindows(qint32 winType)
{
    if (!common::App().variant().savesDocuments)
        return true;
    const auto node = runtime::CurrentNode();
    if (!node)
        return true;
    const auto windows = node->Win();
    for (const auto& window : windows) {
        if (!window || window->WinType() != winType)
            continue;
        const QPointer<Viewer> viewer = qobject_cast<Viewer*>(window->Viewer());
        if (!viewer || !viewer->Modified())
            continue;
        const platform::MsgResult answer = platform::MsgBox(
            QStringLiteral("Vuoi memorizzare i cambiamenti in ") + common::Utility::StripPath(window->FileName())
                + QStringLiteral(" ?"),
            platform::MsgIcon::Question, platform::MsgButtons::YesNoCancel);
        if (answer == platform::MsgResult::Cancel)
            return false;
        if (answer != platform::MsgResult::Yes || !viewer)
            continue;
        // The viewer writes the file atomically; a failure is its own message.
        if (!viewer->Save())
            continue;
        if constexpr (std::is_same_v<Viewer, runtime::MxWinText>) {
            // Links whose hypertext tag left the text go, with the windows they
            // opened.
            const model::MxLinks links = window->Lnk();
            if (!links)
                continue;
            const model::MxLinkCollection all = *links;
            for (const auto& link : all) {
                if (link && viewer && !viewer->FindHTag(link->Id())) {
                    DeleteNotPrimaryWindow(link);
                    window->RemoveLink(link->Id());
                }
            }
        }
    }
    return true;
}

void PlaySoundTrackOf(const model::classOvdDocument& document)
{
    runtime::PlayerWindow& player = *runtime::Services().playerWindow;
    runtime::MxSound* engine = player.MxsSound();
    if (!engine)
        return;
    const bool wasPlaying = engine->SoundTrackIsPlaying();
    engine->setSoundTrack(document.Prop()->SoundTrack());
    if (!document.Prop()->KeepSoundTrack()) {
        engine->StopSound(-3);
        engine->PlaySoundTrack();
    } else if (!wasPlaying) {
        engine->PlaySoundTrack();
    }
}

// The recent documents of the authoring program's start-up component.
void TellRecent(const QString& path)
{
    if (platform::startup::StartupPanel* panel = StartupPanelOrNull())
        panel->AddRecentFile(path);
}

// The caption the main window has without a document.
void DesignCaption(frmMain& main)
{
    const auto identity = common::App().Get<common::classMxApplication>();
    main.setWindowTitle(identity ? identity->Title() + QLatin1Char(' ') + identity->ReleaseNum()
                                 : QStringLiteral("Brevano Orvanto 5.0"));
}

// One trace line of NewDocument: the label, and the error of the step when
// it raised one.
void Trace(const QString& label, const std::optional<platform::Error>& pending)
{
    common::Utility::ReportError(label + (pending ? pending->description() : QString()), true,
                                 pending ? &*pending : nullptr);
}

template<typename Step>
std::optional<platform::Error> Try(Step&& step)
{
    try {
        step();
    } catch (const platform::Error& error) {
        return error;
    }
    return std::nullopt;
}

} // namespace

// ---- saving ------------------------------------------------------------------------

bool AskSaveChanges()
{
    // The player never writes the audience's document.
    if (!common::App().variant().savesDocuments)
        return true;
    switch (platform::MsgBox(QStringLiteral("Vuoi memorizzare i cambiamenti ?"), platform::MsgIcon::Question,
                             platform::MsgButtons::YesNoCancel)) {
    case platform::MsgResult::Yes: {
        // The backup is made right before the write, as every save makes it.
        // A write that failed (told already) keeps the program where it is,
        // with the changes.
        const auto document = runtime::Document();
        return !document || DocumentCommands::WriteDocument(*document).Done();
    }
    case platform::MsgResult::No:
        return true;
    default:
        return false;
    }
}

bool SaveTextWindows()
{
    return SaveModifiedWindows<runtime::MxWinText>(common::kWinTypeText);
}

bool SaveOleWindows()
{
    return SaveModifiedWindows<runtime::MxWinOle>(common::kWinTypeOle);
}

// ---- workspace and documents ---------------------------------------------------

common::DocumentClaim& DocumentClaim()
{
    static common::DocumentClaim claim(&model::OvdFileSet::SideFiles);
    return claim;
}

void ResetWorkspace()
{
    const auto document = runtime::Document();
    ResetWorkspaceFor(document.get());
}

void SetLoadingBarAfterForTests(int milliseconds)
{
    g_loadingBarAfterMs = milliseconds < 0 ? kLoadingBarAfterMs : milliseconds;
}

void OpenDocument(const QString& fileName, qint16 nodeNumber, bool storeNode)
{
    QString name = fileName;
    OpenDocument(name, nodeNumber, storeNode);
}

void OpenDocument(QString& fileName, qint16 nodeNumber, bool storeNode)
{
    common::ControlMove().ShowHandles(false);
    if (fileName.isEmpty()) {
        fileName = DocumentCommands::AskDocumentFile(QStringLiteral("Scegli il documento di Orvanto da aprire"), 0);
        if (fileName.isEmpty())
            return;
    }

    // The document is read into a fresh object, which takes the program's
    // document's place only once it was read whole: a refusal leaves the
    // document, the node shown and the current folder as they were, and so
    // does a failed read while a document plays. A failed read in the
    // authoring program's edit mode leaves no document under the old name
    // (a later Save cannot write the old content there) and the reduced
    // menu.
    auto incoming = std::make_shared<model::classOvdDocument>();
    if (!incoming->CheckPassword(fileName))
        return;
    incoming->setFileName(common::Utility::NormalizePath(fileName));
    // The authoring program learns before reading whether another program
    // has the document open; the player only reads.
    std::optional<common::DocumentClaim> claim;
    if (common::App().variant().savesDocuments) {
        claim = common::DocumentClaim::ToOpen(incoming->FileName(), &model::OvdFileSet::SideFiles);
        if (!claim)
            return;
    }
    if (runtime::frmBuilder* stage = runtime::LoadedBuilder()) {
        const QPointer<runtime::frmBuilder> self(stage);
        // A read over before the loading bar would be seen shows none (it
        // would only flash in the status bar and hold the first paint of the
        // node up). The read tells its progress with every node: the bar
        // takes each new percentage once.
        QElapsedTimer reading;
        reading.start();
        incoming->setStatusHandler([self, reading, told = -1](qint16 percentage) mutable {
            if (!self || percentage == told)
                return;
            if (told < 0 && (percentage >= 100 || reading.elapsed() < g_loadingBarAfterMs))
                return;
            told = percentage;
            self->Status(percentage, false);
        });
    }
    const bool loaded = incoming->Load();
    incoming->setStatusHandler({});
    platform::StartMark("document read");
    if (!loaded) {
        platform::MsgBox(QStringLiteral("Errore nella lettura del file ") + platform::ShownPath(incoming->FileName()),
                         platform::MsgIcon::Critical);
        if (!common::App().variant().editsDocuments || common::App().PlayMode())
            return;
        ResetWorkspace();
        if (const auto document = runtime::Document())
            document->Clear();
        DocumentClaim() = common::DocumentClaim(&model::OvdFileSet::SideFiles);
        frmMain& main = MainForm();
        main.SetFullMenu(false);
        ShowPalette(false);
        DesignCaption(main);
        if (runtime::frmBuilder* stage = runtime::LoadedBuilder())
            stage->hide();
        return;
    }

    ResetWorkspaceFor(incoming.get());
    common::App().Set(incoming);
    platform::SetCurrentFolder(incoming->Path());
    if (claim)
        DocumentClaim() = std::move(*claim);

    runtime::Services().productOrder->LoadDatabase();
    platform::StartMark("order database");
    frmMain& main = MainForm();
    main.SetCaption(incoming->FileName());
    main.SetFullMenu(true);
    platform::StartMark("full menu");
    common::Editor().setBottomBarButton1(false);

    runtime::frmBuilder& stage = runtime::Builder();
    const QPointer<runtime::frmBuilder> stageAlive(&stage);
    stage.Center();
    stage.shpDocBorder->hide();
    stage.picContainer->show();

    const bool playMode = common::App().PlayMode();
    if (playMode) {
        if (!incoming->Prop()->KeepLanguage())
            SetLanguage(0);
        // The player window centres the stage at the document's resolution on
        // the document's background colour.
        runtime::Services().playerWindow->TakeStage();
        // The authoring program's play mode places the container itself.
        if (common::App().variant().editsDocuments)
            PlaceContainerOnScreen();
        PlaySoundTrackOf(*incoming);
        runtime::Global::SetDocumentPointer();
    } else {
        SetLanguage(0);
        if (stageAlive)
            stage.show();
    }

    const int nodes = int(incoming->Nodes().size());
    qint16 node = nodeNumber;
    if (node <= 0 || node > nodes) {
        platform::MsgBox(QStringLiteral("Il nodo ") + QString::number(nodeNumber)
                             + QStringLiteral(" non esiste. Verrà visualizzato il primo nodo del documento"),
                         platform::MsgIcon::Exclamation);
        node = 1;
    }
    platform::StartMark("stage shown");
    runtime::Services().navigator->JumpToNode(node, storeNode, true);
    platform::StartMark("first node shown");
    platform::DoEvents();
    ShowPaletteWhenChecked();
    platform::StartMark("palette");
    // The player keeps no recent documents.
    if (common::App().variant().keepsRecentDocuments)
        TellRecent(incoming->FileName());
}

void NewDocument()
{
    const auto current = runtime::Document();
    QString name = (current && !current->FileName().isEmpty()
                        ? common::Utility::SetBackslash(current->Path(), false)
                        : common::NewDocumentFolder())
                   + QStringLiteral("Documento.ovd");
    int width = 0;
    int height = 0;
    for (;;) {
        bool confirmed = false;
        Trace(QStringLiteral("Inserimento nome: "), Try([&] {
                  confirmed = common::Utility::AskDocumentName(QStringLiteral("Indica il nome del nuovo documento"),
                                                               name, width, height);
              }));
        if (!confirmed)
            return;
        bool stop = false;
        Trace(QStringLiteral("Creazione cartella: "), Try([&] {
                  const QString folder = common::Utility::GetPath(name);
                  if (folder.size() <= 3 || platform::IsFolder(folder))
                      return;
                  if (platform::MsgBox(QStringLiteral("Il percorso specificato non esiste.\nVuoi crearlo ?"),
                                       platform::MsgIcon::Question, platform::MsgButtons::YesNo)
                      != platform::MsgResult::Yes) {
                      stop = true;
                      return;
                  }
                  if (!common::Utility::CreatePath(folder)) {
                      platform::MsgBox(QStringLiteral("Errore nella creazione del percorso"),
                                       platform::MsgIcon::Exclamation);
                      stop = true;
                  }
              }));
        if (stop)
            return;
        if (!common::Utility::FileExists(name))
            break;
        if (platform::MsgBox(QStringLiteral("Il file ") + platform::ShownPath(name)
                                 + QStringLiteral(" esiste già.\nVuoi rimpiazzarlo ?"),
                             platform::MsgIcon::Question, platform::MsgButtons::YesNo)
            == platform::MsgResult::Yes)
            break;
    }

    const runtime::RuntimeServices& services = runtime::Services();
    Trace(QStringLiteral("Inizializzazione goNavigator: "), Try([&] {
              services.navigator->ClearTrail();
              if (auto* navigator = dynamic_cast<runtime::classNavigator*>(services.navigator.get()))
                  navigator->Initialize();
          }));
    Trace(QStringLiteral("Inizializzazione generale: "), Try([] { ResetWorkspace(); }));
    auto document = runtime::Document();
    if (!document) {
        document = std::make_shared<model::classOvdDocument>();
        common::App().Set(document);
    }
    Trace(QStringLiteral("Inizializzazione goOvd: "), Try([&] { document->Clear(); }));
    document->Prop()->setDocResX(qint16(width));
    document->Prop()->setDocResY(qint16(height));
    document->setFileName(name);
    platform::SetCurrentFolder(document->Path());
    // The new name is claimed by its first save.
    DocumentClaim() = common::DocumentClaim(&model::OvdFileSet::SideFiles);
    // The side files of an older document under this name stay until the
    // first Save replaces the whole set: nothing is lost before then.
    Trace(QStringLiteral("Eliminazione file: "), std::nullopt);
    Try([&] { services.productOrder->LoadDatabase(); });

    frmMain& main = MainForm();
    main.mnuEditGraphEditor->setEnabled(false);
    main.mnuViewButtonsbar->setChecked(true);
    main.mnuViewStatusbar->setChecked(true);
    main.mnuViewToolbar->setChecked(true);
    main.mnuWin->menuAction()->setEnabled(false);
    main.SetCaption(name);
    main.SetFullMenu(true);
    common::Editor().setBottomBarButton1(false);
    runtime::frmBuilder& stage = runtime::Builder();
    Trace(QStringLiteral("Aggiornamento ambiente lavoro: "), Try([&] {
              stage.Center();
              SetLanguage(0);
          }));
    Trace(QStringLiteral("Aggiunta primo nodo: "), Try([&] {
              auto node = std::make_shared<model::classMxNode>();
              document->AddNode(node);
              node->Initialize();
          }));
    Trace(QStringLiteral("Salto al nodo 1: "), Try([&] { services.navigator->JumpToNode(1, true, true); }));
    ShowPaletteWhenChecked();
    stage.picContainer->show();
    stage.show();
    stage.shpDocBorder->show();
    TellRecent(name);
}

} // namespace editor::Global
