#include "editor/shell/DocumentCommands.h"

#include "editor/shell/AuthoringShell.h"
#include "editor/shell/Global.h"
#include "editor/shell/PlayMode.h"
#include "editor/shell/frmMain.h"

#include "runtime/GlobalPlayer.h"
#include "runtime/MxSound.h"
#include "runtime/Navigator.h"
#include "runtime/PlayerWindow.h"
#include "runtime/ProductOrder.h"
#include "runtime/RuntimeServices.h"
#include "runtime/classNavigator.h"
#include "runtime/frmBuilder.h"

#include "common/AppContext.h"
#include "common/EditorServices.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "common/classAppEnvirom.h"
#include "common/classCountry.h"
#include "common/classFileDialog.h"
#include "common/classMxApplication.h"
#include "model/OvdFileSet.h"
#include "model/classMxNode.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/SaveFile.h"
#include "platform/startup/StartupPanel.h"
#include "platform/ui/Events.h"
#include "platform/ui/Prompt.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTemporaryDir>
#include <QToolBar>

#include <array>
#include <optional>

namespace editor::DocumentCommands {

namespace {

const QString kFileType = QStringLiteral("Documento Orvanto (*.ovd)|*.ovd|");
const QString kSource = QStringLiteral("Orvanto");

bool PlayMode()
{
    return common::App().PlayMode();
}

std::shared_ptr<model::classOvdDocument> Document()
{
    return runtime::Document();
}

void SetLanguage(int code)
{
    if (const auto country = common::App().Get<common::classCountry>())
        country->setCurrent(code);
}

int Language()
{
    const auto country = common::App().Get<common::classCountry>();
    return country ? country->Current() : 0;
}

bool DoBackup()
{
    const auto settings = common::App().Get<common::classAppEnvirom>();
    return settings && settings->DoBackup();
}

std::optional<QByteArray> ReadWhole(const QString& suitePath)
{
    if (!platform::IsFile(suitePath))
        return std::nullopt;
    QFile file(platform::HostPath(suitePath));
    if (!file.open(QIODevice::ReadOnly))
        throw platform::Error(platform::ErrorNumber::PermissionDenied,
                              QStringLiteral("Impossibile leggere il file ") + suitePath, kSource);
    return file.readAll();
}

// The members of a document set and of its backup, in the same order.
std::array<QString, model::OvdFileSet::kMembers> BackupNames(const QString& documentPath)
{
    return {BackupName(documentPath), BackupFileListName(documentPath), BackupFontListName(documentPath)};
}

void TellRecent(const QString& path)
{
    if (platform::startup::StartupPanel* panel = StartupPanelOrNull())
        panel->AddRecentFile(path);
}

void DesignCaption(frmMain& main)
{
    const auto identity = common::App().Get<common::classMxApplication>();
    main.setWindowTitle(identity ? identity->Title() + QLatin1Char(' ') + identity->ReleaseNum()
                                 : QStringLiteral("Brevano Orvanto 5.0"));
}

void PlaySoundTrackOf(const model::classOvdDocument& document)
{
    runtime::MxSound* engine = runtime::Services().playerWindow->MxsSound();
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

// Saves the node's text and OLE windows; both are asked, even when the first
// was cancelled. False when either was cancelled.
bool SaveOpenWindows()
{
    const bool texts = Global::SaveTextWindows();
    const bool objects = Global::SaveOleWindows();
    return texts && objects;
}

// Backup and write; True when the document was written (Save keeps Modified
// on failure, so a document is marked before the write to tell).
bool WriteDocument(model::classOvdDocument& document)
{
    try {
        MakeBackup(document.FileName());
    } catch (const platform::Error& error) {
        platform::MsgBox(QStringLiteral("Errore nella creazione della copia di backup del documento (")
                             + error.description() + QLatin1Char(')'),
                         platform::MsgIcon::Exclamation);
        return false;
    }
    const bool wasModified = document.Modified();
    document.setModified(true);
    document.Save();
    if (document.Modified()) {
        document.setModified(wasModified);
        return false;
    }
    return true;
}

// The suite file dialog over documents (0 open, 1 save as); "" when it was
// not confirmed.
QString AskDocumentFile(const QString& title, qint32 action)
{
    common::classFileDialog dialog;
    dialog.setTitle(title);
    dialog.AddFileType(kFileType);
    dialog.setPreviewControlType(1);
    dialog.setCollectFileEnabled(false);
    dialog.setFileName(QString());
    dialog.ShowDialog(action);
    return dialog.Modified() ? dialog.FileName() : QString();
}

} // namespace

QString BackupName(const QString& documentPath)
{
    return common::Utility::ChangeExtension(documentPath, QStringLiteral("ubk"));
}

QString BackupFileListName(const QString& documentPath)
{
    return common::Utility::ChangeExtension(documentPath, QStringLiteral("ubf"));
}

QString BackupFontListName(const QString& documentPath)
{
    return common::Utility::ChangeExtension(documentPath, QStringLiteral("ubt"));
}

void MakeBackup(const QString& documentPath)
{
    if (!DoBackup() || documentPath.isEmpty() || !common::Utility::FileExists(documentPath))
        return;
    model::OvdFileSet::Recover(documentPath);
    const model::OvdFileSet set(documentPath);
    const auto backups = BackupNames(documentPath);
    // The side files first, the document last: a backup whose document copy
    // is new always has the side files that go with it.
    for (int member : {int(model::OvdFileSet::FileNames), int(model::OvdFileSet::FontNames),
                       int(model::OvdFileSet::Document)}) {
        const auto content = ReadWhole(set.Target(model::OvdFileSet::Member(member)));
        platform::WriteFileAtomically(backups[size_t(member)], content.value_or(QByteArray()));
    }
}

bool AskSaveChanges()
{
    switch (platform::MsgBox(QStringLiteral("Vuoi memorizzare i cambiamenti ?"), platform::MsgIcon::Question,
                             platform::MsgButtons::YesNoCancel)) {
    case platform::MsgResult::Yes:
        if (const auto document = Document())
            WriteDocument(*document);
        return true;
    case platform::MsgResult::No:
        return true;
    default:
        return false;
    }
}

void NewDocument()
{
    const auto current = Document();
    QString name = (current && !current->FileName().isEmpty()
                        ? common::Utility::SetBackslash(current->Path(), false)
                        : QStringLiteral("C:\\Nuova cartella\\"))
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
        if (platform::MsgBox(QStringLiteral("Il file ") + name + QStringLiteral(" esiste già.\nVuoi rimpiazzarlo ?"),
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
    Trace(QStringLiteral("Inizializzazione generale: "), Try([] { Global::ResetWorkspace(); }));
    auto document = Document();
    if (!document) {
        document = std::make_shared<model::classOvdDocument>();
        common::App().Set(document);
    }
    Trace(QStringLiteral("Inizializzazione goOvd: "), Try([&] { document->Clear(); }));
    document->Prop()->setDocResX(qint16(width));
    document->Prop()->setDocResY(qint16(height));
    document->setFileName(name);
    platform::SetCurrentFolder(document->Path());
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
    stage.picContainer->show();
    stage.show();
    stage.shpDocBorder->show();
    TellRecent(name);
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
        fileName = AskDocumentFile(QStringLiteral("Scegli il documento di Orvanto da aprire"), 0);
        if (fileName.isEmpty())
            return;
    }

    // The document is read into a fresh object first: while it reads, the
    // one shown stays whole.
    auto incoming = std::make_shared<model::classOvdDocument>();
    if (!incoming->CheckPassword(fileName))
        return;
    incoming->setFileName(common::Utility::NormalizePath(fileName));
    runtime::frmBuilder& stage = runtime::Builder();
    {
        const QPointer<runtime::frmBuilder> self(&stage);
        incoming->setStatusHandler([self](qint16 percentage) {
            if (self)
                self->Status(percentage, false);
        });
    }
    const bool loaded = incoming->Load();
    incoming->setStatusHandler({});
    const bool playMode = PlayMode();
    frmMain& main = MainForm();
    if (!loaded) {
        platform::MsgBox(QStringLiteral("Errore nella lettura del file ") + incoming->FileName(),
                         platform::MsgIcon::Critical);
        if (playMode)
            return; // the document that plays goes on
        // No document is left behind under the name: a later Save cannot
        // write the old content over the file that failed to read.
        Global::ResetWorkspace();
        if (const auto document = Document())
            document->Clear();
        main.SetFullMenu(false);
        DesignCaption(main);
        stage.hide();
        return;
    }

    const int language = Language();
    Global::ResetWorkspace();
    if (playMode)
        SetLanguage(language);
    common::App().Set(incoming);
    platform::SetCurrentFolder(incoming->Path());
    const runtime::RuntimeServices& services = runtime::Services();
    services.productOrder->LoadDatabase();
    main.SetCaption(incoming->FileName());
    main.SetFullMenu(true);
    common::Editor().setBottomBarButton1(false);

    stage.Center();
    stage.shpDocBorder->hide();
    stage.picContainer->show();
    if (playMode) {
        if (!incoming->Prop()->KeepLanguage())
            SetLanguage(0);
        Global::PlaceContainerOnScreen();
        PlaySoundTrackOf(*incoming);
        runtime::Global::SetDocumentPointer();
    } else {
        SetLanguage(0);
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
    services.navigator->JumpToNode(node, storeNode, true);
    platform::DoEvents();
    TellRecent(incoming->FileName());
}

void New()
{
    if (PlayMode())
        return;
    const Hourglass hourglass;
    if (!SaveOpenWindows())
        return;
    const auto document = Document();
    if (document && document->Modified() && !AskSaveChanges())
        return;
    NewDocument();
}

void Open()
{
    if (PlayMode())
        return;
    const Hourglass hourglass;
    // The main window takes no input while the file dialog and the reading
    // run, but stays enabled, so the file dialog it owns stays usable.
    frmMain& main = MainForm();
    const QPointer<frmMain> alive(&main);
    const bool blocked = main.menuBar()->isEnabled();
    main.menuBar()->setEnabled(false);
    main.pnlToolbar->setEnabled(false);
    const auto release = [&] {
        if (!alive)
            return;
        main.menuBar()->setEnabled(blocked);
        main.pnlToolbar->setEnabled(true);
        if (runtime::frmBuilder* stage = runtime::LoadedBuilder())
            stage->picContainer->setEnabled(true);
    };
    try {
        if (SaveOpenWindows()) {
            const auto document = Document();
            if (!document || !document->Modified() || AskSaveChanges()) {
                QString name;
                OpenDocument(name, 1, true);
            }
        }
    } catch (...) {
        release();
        throw;
    }
    release();
}

bool Save()
{
    if (PlayMode())
        return false;
    const Hourglass hourglass;
    // The windows' questions come first: a cancelled prompt makes no backup.
    if (!SaveOpenWindows())
        return false;
    const auto document = Document();
    return document && WriteDocument(*document);
}

void SaveAs()
{
    const Hourglass hourglass;
    const auto document = Document();
    if (!document)
        return;
    const QString newName = AskDocumentFile(QStringLiteral("Scegli il nuovo nome per il documento corrente"), 1);
    if (newName.isEmpty())
        return;
    const QString oldName = document->FileName();
    frmMain& main = MainForm();
    document->setFileName(newName);
    main.SetCaption(newName);
    if (Save()) {
        TellRecent(newName);
        return;
    }
    // Not written under the new name: the document keeps its old one.
    document->setFileName(oldName);
    main.SetCaption(oldName);
}

void Restore()
{
    const Hourglass hourglass;
    if (platform::MsgBox(QStringLiteral("Tutte le modifiche a partire dall'ultimo comando Salva verranno annullate. "
                                        "Confermi ?"),
                         platform::MsgIcon::Question, platform::MsgButtons::YesNo)
        != platform::MsgResult::Yes)
        return;
    const auto document = Document();
    if (!document || document->FileName().isEmpty())
        return;
    const QString name = document->FileName();
    try {
        const auto backups = BackupNames(name);
        std::array<std::optional<QByteArray>, model::OvdFileSet::kMembers> content;
        for (size_t i = 0; i < backups.size(); ++i)
            content[i] = ReadWhole(backups[i]);
        if (!content[model::OvdFileSet::Document])
            throw platform::Error(platform::ErrorNumber::FileNotFound,
                                  QStringLiteral("Il file ") + backups[0] + QStringLiteral(" non esiste"), kSource);

        // The backup set must read as a document before it replaces anything.
        QTemporaryDir scratch;
        if (!scratch.isValid())
            throw platform::Error(platform::ErrorNumber::PathFileAccessError,
                                  QStringLiteral("Impossibile creare una cartella temporanea"), kSource);
        const QString trial = platform::SuitePath(scratch.path()) + QLatin1Char('\\') + common::Utility::StripPath(name);
        const model::OvdFileSet trialSet(trial);
        for (int member = 0; member < model::OvdFileSet::kMembers; ++member) {
            if (content[size_t(member)] && !content[size_t(member)]->isEmpty())
                platform::WriteFileAtomically(trialSet.Target(model::OvdFileSet::Member(member)),
                                              *content[size_t(member)]);
        }
        const auto check = std::make_shared<model::classOvdDocument>();
        check->setFileName(trial);
        if (!check->Load())
            throw platform::Error(platform::ErrorNumber::BadFileFormat,
                                  QStringLiteral("La copia di backup non è leggibile"), kSource);

        // The three files are replaced as one set. A side file that the
        // backup does not hold (an older backup) stays as it is.
        model::OvdFileSet set(name);
        set.SetContent(model::OvdFileSet::Document, content[model::OvdFileSet::Document]);
        for (auto member : {model::OvdFileSet::FileNames, model::OvdFileSet::FontNames}) {
            if (content[member])
                set.SetContent(member, content[member]);
            else
                set.SetContent(member, ReadWhole(set.Target(member)));
        }
        set.Commit();
    } catch (const platform::Error& error) {
        platform::MsgBox(QStringLiteral("Errore nel tentativo di recuperare la copia di backup del documento (")
                             + error.description() + QLatin1Char(')'),
                         platform::MsgIcon::Exclamation);
        return;
    }
    QString reopen = name;
    OpenDocument(reopen, 1, true);
}

} // namespace editor::DocumentCommands
