#include "editor/shell/DocumentCommands.h"

#include "editor/shell/AuthoringShell.h"
#include "editor/shell/FilesAlong.h"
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
#include "common/DocumentClaim.h"
#include "common/EditorServices.h"
#include "common/FileQuestion.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "common/classAppEnvirom.h"
#include "common/classCountry.h"
#include "common/classMxApplication.h"
#include "model/EditorSelection.h"
#include "model/OvdFileSet.h"
#include "model/classMxNode.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "platform/core/Error.h"
#include "platform/core/FileRead.h"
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

bool DoBackup()
{
    const auto settings = common::App().Get<common::classAppEnvirom>();
    return settings && settings->DoBackup();
}

std::optional<QByteArray> ReadWhole(const QString& suitePath)
{
    if (!platform::IsFile(suitePath))
        return std::nullopt;
    return platform::ReadWholeFile(suitePath, platform::FileLimit::Document);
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

// Saves the node's text and OLE windows; both are asked, even when the first
// was cancelled. False when either was cancelled.
bool SaveOpenWindows()
{
    const bool texts = Global::SaveTextWindows();
    const bool objects = Global::SaveOleWindows();
    return texts && objects;
}

} // namespace

model::SaveResult WriteDocument(model::classOvdDocument& document)
{
    // Never over a document another program has open to change, nor over
    // one another program saved since, unasked (the claim says so itself).
    common::DocumentClaim& claim = Global::DocumentClaim();
    const bool wasReadOnly = claim.ReadOnly();
    if (!claim.ToSave(document.FileName()))
        return model::SaveResult::Failure(model::SaveResult::Kind::Refused, QString());
    if (wasReadOnly)
        MainForm().SetCaption(document.FileName());
    try {
        MakeBackup(document.FileName());
    } catch (const platform::Error& error) {
        // No save without its backup.
        const model::SaveResult failed = model::SaveResult::Failure(
            model::SaveResult::Kind::Failed,
            QStringLiteral("Errore nella creazione della copia di backup del documento (") + error.description()
                + QLatin1Char(')'),
            platform::MsgIcon::Exclamation);
        common::ShowNotices(failed.Notices());
        return failed;
    }
    // A refusal or an error was shown; the document stays as it was.
    const model::SaveResult saved = document.Save();
    if (saved.Done())
        claim.Saved();
    return saved;
}

QString AskDocumentFile(const QString& title, qint32 action)
{
    return common::FileQuestion{.title = title, .types = {kFileType}, .action = action, .preview = 1}.Ask();
}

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
    // The set is copied as one: no other program's save lands meanwhile.
    const model::OvdFileSet::Reading reading(documentPath);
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

void New()
{
    if (PlayMode())
        return;
    const Hourglass hourglass;
    if (!SaveOpenWindows())
        return;
    const auto document = Document();
    if (document && document->Modified() && !Global::AskSaveChanges())
        return;
    Global::NewDocument();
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
            if (!document || !document->Modified() || Global::AskSaveChanges()) {
                QString name;
                Global::OpenDocument(name, 1, true);
            }
        }
    } catch (...) {
        release();
        throw;
    }
    release();
}

model::SaveResult Save()
{
    const auto nothing = [] { return model::SaveResult::Failure(model::SaveResult::Kind::Refused, QString()); };
    if (PlayMode())
        return nothing();
    const Hourglass hourglass;
    // The windows' questions come first: a cancelled prompt makes no backup.
    if (!SaveOpenWindows())
        return nothing();
    const auto document = Document();
    return document ? WriteDocument(*document) : nothing();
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
    // The files the document names relative to its folder go with it into
    // a new one, before the document there names them.
    FilesAlong along;
    if (!along.Bring(*document, common::Utility::GetPath(oldName), common::Utility::GetPath(newName)))
        return;
    document->setFileName(newName);
    main.SetCaption(newName);
    if (Save().Done()) {
        TellRecent(newName);
        // The selected window's file now lies in the new folder.
        const auto& selection = model::Selection();
        if (!selection.SelectedButton && !selection.SelectedTextField)
            Global::ShowWindowFile(selection.SelectedWindow);
        return;
    }
    // Not written under the new name: the document keeps its old one, and
    // the new folder loses what was copied for it.
    along.Undo(*document);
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
    Global::OpenDocument(reopen, 1, true);
}

} // namespace editor::DocumentCommands
