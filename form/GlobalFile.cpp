// The document commands: new, open, save, save as, restore, the question
// before a form goes, and the end of the program.
#include "form/FormProgram.h"
#include "form/Global.h"
#include "form/frmAddItem.h"
#include "form/frmBuilder.h"
#include "form/frmMain.h"
#include "designer/Documents.h"

#include "common/AppContext.h"
#include "common/Utility.h"
#include "form/MxForm.h"
#include "dbforms/DbForms.h"
#include "dbforms/classDataBase.h"
#include "dbforms/FormObject.h"
#include "dbforms/ImageButtonPanel.h"
#include "dbforms/classFrxDocument.h"
#include "model/classMxObjBackg.h"
#include "platform/core/UserPaths.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/startup/StartupPanel.h"
#include "platform/ui/Events.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"

#include <sqlite3.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <algorithm>

namespace form::Global {

namespace {

const QChar kLineFeed(10);
using Hourglass = platform::ScopedScreenPointer;

frmMain* Main()
{
    return Program().MainWindow();
}

void Warn(const QString& text)
{
    platform::MsgBox(text, platform::MsgIcon::Exclamation);
}

// Shows what the form's database told; whether it was done.
bool Told(const dbforms::DbResult& result)
{
    common::ShowNotice(result.notice);
    return result.done;
}

// Starts the form's database, asking in a box whether to convert an older one.
bool StartDatabase(dbforms::classDataBase& database, const std::shared_ptr<dbforms::classFrxDocument>& document)
{
    return Told(database.Start(document, common::AskInBox));
}

void Panel(const std::function<void(platform::startup::StartupPanel&)>& call)
{
    designer::Documents::CallPanel(Program().Panel(), call);
}

void MakeCurrentFolder(const QString& file)
{
    const QString folder = common::Utility::GetPath(file);
    if (!folder.isEmpty() && folder != QLatin1String("."))
        platform::SetCurrentFolder(folder);
}

QString WithExtension(const QString& name, int kind)
{
    if (!common::Utility::GetExtension(name).isEmpty())
        return name;
    return name + (kind == 1 ? QStringLiteral(".frl") : QStringLiteral(".frt"));
}

QString DatabaseOf(const QString& form)
{
    return common::Utility::ChangeExtension(form, QStringLiteral("mdb"));
}

// The table a table form's database holds: the file's name without folder
// up to its first dot.
QString TableName(const QString& form)
{
    const QString name = common::Utility::StripPath(form);
    const int dot = name.indexOf(QLatin1Char('.'));
    return dot >= 0 ? name.left(dot) : name;
}

QString Quoted(const QString& identifier)
{
    return QLatin1Char('"') + QString(identifier).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// A table form renamed keeps its records: the copy of its database takes
// the table under the new form's name. False when that failed.
bool RenameFormTable(const QString& database, const QString& from, const QString& to)
{
    if (from.compare(to, Qt::CaseInsensitive) == 0)
        return true;
    sqlite3* db = nullptr;
    const QByteArray path = QFile::encodeName(platform::HostPath(database));
    bool renamed = false;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        const QByteArray sql = (QStringLiteral("ALTER TABLE ") + Quoted(from) + QStringLiteral(" RENAME TO ")
                                + Quoted(to))
                                   .toUtf8();
        renamed = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3_close(db);
    return renamed;
}

bool SamePath(const QString& a, const QString& b)
{
    return platform::HostPath(a) == platform::HostPath(b) || a.compare(b, Qt::CaseInsensitive) == 0;
}

// The form on the canvas becomes the program's, laid out in design mode.
void PresentForm(const std::shared_ptr<dbforms::classFrxDocument>& document)
{
    FormProgram& program = Program();
    frmMain* main = Main();
    frmBuilder* canvas = main->Builder();
    program.Document = document;
    canvas->ShowHandles(false);
    canvas->mxfForm->Clear(false);
    canvas->mxfForm->setCountry(0);
    canvas->mxfForm->Show(document, 0, true, 1.0);
    main->SetMenu(1);
    CenterFormCanvas(true);
    main->tlbShiftArea->setChecked(false);
    main->ShowBuilder(true);
    main->ShowBars();
    SelectFormObject(1);
    canvas->setFocus();
    main->SetCaption(document->FileName(), program.Claim);
    Panel([&](platform::startup::StartupPanel& panel) { panel.AddRecentFile(document->FileName()); });
}

// After a failed bind: the form before it again, or no form at all.
void TakeBackForm(const std::shared_ptr<dbforms::classFrxDocument>& previous, int previousKind)
{
    FormProgram& program = Program();
    frmMain* main = Main();
    MxForm& control = *main->Builder()->mxfForm;
    if (previous && platform::IsFile(previous->FileName())) {
        program.FormKind = previousKind;
        control.Database()->setReadOnly(program.Claim.ReadOnly());
        if (StartDatabase(*control.Database(), previous)) {
            program.Document = previous;
            return;
        }
    }
    program.Document.reset();
    control.Database()->Finish();
    control.Clear(false);
    main->ShowBuilder(false);
    main->Builder()->ShowHandles(false);
    main->SetMenu(0);
    main->SetCaption(QString());
}

} // namespace

bool DoBackupOn()
{
    return designer::Documents::DoBackupOn();
}

MxForm* FormControl()
{
    frmMain* main = Main();
    return main ? main->Builder()->mxfForm : nullptr;
}

void NewFormDocument(int kind)
{
    FormProgram& program = Program();
    frmMain* main = Main();
    if (!main)
        return;
    for (;;) {
        if (program.DataEntryMode)
            LeaveDataEntryMode();
        const QString folder = program.Document && !program.Document->FileName().isEmpty()
            ? program.Document->Path() + QLatin1Char('\\')
            : designer::Documents::FirstFolder();
        QString name = folder + (kind == 1 ? QStringLiteral("Lista.frl") : QStringLiteral("Tabella.frt"));
        int width = 400;
        int height = 300;
        if (!designer::Documents::AskNewDocument(name, width, height))
            return;
        Hourglass busy(platform::MousePointer::Hourglass);
        name = WithExtension(name, kind);
        MxForm& control = *main->Builder()->mxfForm;
        // A form another program has open is neither replaced nor made anew
        // under its name: another name is asked.
        common::DocumentClaim claim;
        if (!claim.ToWrite(name))
            continue;
        if (common::Utility::FileExists(name)) {
            // No asks again; the open form keeps its database meanwhile.
            if (platform::MsgBox(QStringLiteral("Il file ") + platform::ShownPath(name) + QStringLiteral(" esiste già.") + kLineFeed
                                     + QStringLiteral("Vuoi rimpiazzarlo ?"),
                                 platform::MsgIcon::Question, platform::MsgButtons::YesNo)
                != platform::MsgResult::Yes)
                continue;
            const QString database = DatabaseOf(name);
            if (SamePath(control.Database()->ConnectString(), database))
                control.Database()->CloseDb();
            common::Utility::DeleteFile(name);
            if (platform::IsFile(database))
                common::Utility::DeleteFile(database);
        }
        const auto previous = program.Document;
        const int previousKind = program.FormKind;
        program.FormKind = kind;
        main->Builder()->ShowHandles(false);
        main->ShowBuilder(false);
        control.Clear(false);

        auto document = std::make_shared<dbforms::classFrxDocument>();
        document->Clear(true);
        document->setFileName(name);
        control.Database()->setReadOnly(false);
        if (!StartDatabase(*control.Database(), document)) {
            platform::MsgBox(QStringLiteral("Impossibile creare il database ") + platform::ShownPath(DatabaseOf(name))
                                 + QLatin1Char('.'),
                             platform::MsgIcon::Critical);
            TakeBackForm(previous, previousKind);
            if (program.Document)
                PresentForm(program.Document);
            return;
        }
        program.Document = document;
        program.Claim = std::move(claim);
        program.DataEntryMode = false;
        auto background = std::make_shared<model::classMxObjBackg>();
        background->setWidth(int(platform::RoundHalfEven(width * double(platform::ScreenMetrics::TwipsPerPixelX()))));
        background->setHeight(int(platform::RoundHalfEven(height * double(platform::ScreenMetrics::TwipsPerPixelY()))));
        document->AddObj(background);
        MakeCurrentFolder(name);
        PresentForm(document);
        return;
    }
}

void OpenFormDocument(const QString& requested)
{
    FormProgram& program = Program();
    frmMain* main = Main();
    if (!main)
        return;
    if (program.DataEntryMode)
        LeaveDataEntryMode();
    QString name = requested;
    if (name.isEmpty()) {
        name = designer::Documents::AskDocumentFile(QStringLiteral("Scegli il documento da aprire"),
                                                        {QStringLiteral("Tutti i file|*.frt;*.frl|"),
                                                         QStringLiteral("Tabella Form (*.frt)|*.frt|"),
                                                         QStringLiteral("Lista Form (*.frl)|*.frl|"),
                                                         QStringLiteral("Tabella MS Access (*.mdb)|*.mdb|")},
                                                        0);
        if (name.isEmpty())
            return;
    }
    const QString extension = common::Utility::GetExtension(name);
    int kind = 0;
    if (extension == QLatin1String("frt"))
        kind = 0;
    else if (extension == QLatin1String("frl"))
        kind = 1;
    else
        return;
    if (!platform::IsFile(name)) {
        Warn(common::Utility::NotOpenedMessage(name, QStringLiteral("Il file ") + platform::ShownPath(name) + QStringLiteral(" non esiste")));
        return;
    }
    // Another program may have the form open: the user chooses.
    std::optional<common::DocumentClaim> claim = common::DocumentClaim::ToOpen(name);
    if (!claim)
        return;
    Hourglass busy(platform::MousePointer::Hourglass);
    // The form is read and its database tried before the open one goes: a
    // failure leaves the open form as it was.
    auto document = std::make_shared<dbforms::classFrxDocument>();
    document->setFileName(name);
    if (!document->Load())
        return;
    {
        dbforms::classDataBase probe;
        probe.setReadOnly(claim->ReadOnly());
        if (!StartDatabase(probe, document))
            return;
        probe.CloseDb();
    }
    const auto previous = program.Document;
    const int previousKind = program.FormKind;
    program.FormKind = kind;
    MxForm& control = *main->Builder()->mxfForm;
    main->Builder()->ShowHandles(false);
    main->ShowBuilder(false);
    control.Database()->setReadOnly(claim->ReadOnly());
    if (!StartDatabase(*control.Database(), document)) {
        TakeBackForm(previous, previousKind);
        if (program.Document)
            PresentForm(program.Document);
        return;
    }
    program.Claim = std::move(*claim);
    program.DataEntryMode = false;
    MakeCurrentFolder(name);
    PresentForm(document);
    if (control.IsGridVisible())
        control.DisplyGrid();
}

namespace {

// MayWriteForm, or before the form document is saved over its file, that
// the file was not saved by another program since (MaySaveForm).
bool ClaimForm(bool save)
{
    FormProgram& program = Program();
    if (!program.Document)
        return false;
    const QString name = program.Document->FileName();
    const bool wasReadOnly = program.Claim.ReadOnly();
    if (!(save ? program.Claim.ToSave(name) : program.Claim.ToWrite(name)))
        return false;
    if (wasReadOnly) {
        if (MxForm* control = FormControl()) {
            control->Database()->setReadOnly(false);
            Told(control->Database()->OpenDb());
        }
        if (frmMain* main = Main())
            main->SetCaption(name, program.Claim);
    }
    return true;
}

// Saves the form document over its file, once the claim allows it; false
// when it was not written.
bool WriteFormDocument()
{
    FormProgram& program = Program();
    const auto document = program.Document;
    if (!document || !ClaimForm(true))
        return false;
    Hourglass busy(platform::MousePointer::Hourglass);
    document->Save(DoBackupOn());
    if (document->Modified())
        return false;
    program.Claim.Saved();
    return true;
}

} // namespace

bool MayWriteForm()
{
    return ClaimForm(false);
}

bool SaveFormDocument()
{
    const auto& document = Program().Document;
    if (!document || !document->Modified())
        return true;
    return WriteFormDocument();
}

void SaveFormAs()
{
    FormProgram& program = Program();
    frmMain* main = Main();
    const auto document = program.Document;
    if (!main || !document)
        return;
    Hourglass busy(platform::MousePointer::Hourglass);
    const QString target = designer::Documents::AskDocumentFile(
        QStringLiteral("Scegli il nuovo nome per il file"),
        {program.FormKind == 1 ? QStringLiteral("Lista Form (*.frl)|*.frl|")
                               : QStringLiteral("Tabella Form (*.frt)|*.frt|"),
         QStringLiteral("Microsoft Access (*.mdb)|*.mdb|")},
        1);
    if (target.isEmpty())
        return;
    const QString extension = common::Utility::GetExtension(target);
    const bool asForm = extension == QLatin1String("frt") || extension == QLatin1String("frl");
    if (!asForm && extension != QLatin1String("mdb"))
        return;
    dbforms::classDataBase& database = *main->Builder()->mxfForm->Database();
    // The database the form is open over: a database converted from the
    // older format lies beside the file it came from, which stays as it is.
    const QString companion = DatabaseOf(document->FileName());
    const QString ownDatabase = database.ConnectString().isEmpty() ? companion : database.ConnectString();
    const QString targetDatabase = asForm ? DatabaseOf(target) : target;
    // The form and its database are never copied over themselves.
    if (SamePath(target, document->FileName()) || SamePath(targetDatabase, ownDatabase)
        || SamePath(targetDatabase, companion)) {
        Warn(QStringLiteral("Il file ") + platform::ShownPath(target) + QStringLiteral(" è il documento aperto o il suo database."));
        return;
    }
    // Never over a form another program has open; the claim moves to the
    // new name once the form is written there.
    common::DocumentClaim claim = program.Claim;
    if (asForm && !claim.ToSave(target))
        return;
    if (asForm)
        MakeCurrentFolder(target);
    database.CloseDb();
    try {
        platform::CopyFile(ownDatabase, targetDatabase);
    } catch (const platform::Error& error) {
        platform::MsgBox(QStringLiteral("Errore nella creazione del file ") + platform::ShownPath(target) + QStringLiteral(". Errore ")
                             + QString::number(error.number()) + QStringLiteral(" (") + error.description()
                             + QStringLiteral(")."),
                         platform::MsgIcon::Critical);
        // The form keeps its name, caption and database.
        Told(database.OpenDb());
        MakeCurrentFolder(document->FileName());
        return;
    }
    if (!asForm) {
        Told(database.OpenDb());
        return;
    }
    const QString oldName = document->FileName();
    // A new form never saved under its first name leaves no database behind.
    const bool oldWritten = platform::IsFile(oldName);
    if (program.FormKind == 0 && !RenameFormTable(targetDatabase, TableName(oldName), TableName(target))) {
        platform::MsgBox(QStringLiteral("Errore nella creazione del file ") + platform::ShownPath(target) + QStringLiteral("."),
                         platform::MsgIcon::Critical);
        platform::RemoveFile(targetDatabase);
        Told(database.OpenDb());
        MakeCurrentFolder(oldName);
        return;
    }
    document->setFileName(target);
    document->setModified(true);
    document->Save(DoBackupOn());
    if (document->Modified()) {
        // Not written: the old name and database stay.
        document->setFileName(oldName);
        platform::RemoveFile(targetDatabase);
        Told(database.OpenDb());
        MakeCurrentFolder(oldName);
        return;
    }
    claim.Saved();
    program.Claim = std::move(claim);
    database.setReadOnly(false);
    StartDatabase(database, document);
    if (!oldWritten && SamePath(ownDatabase, companion))
        platform::RemoveFile(companion);
    // The same form under its new name: what was selected stays selected,
    // with its grips and its properties.
    main->Builder()->ShowHandles(false);
    SelectFormObject(program.SelectedObject);
    main->SetCaption(target, program.Claim);
}

void RestoreFormDocument()
{
    const auto document = Program().Document;
    if (!document)
        return;
    Hourglass busy(platform::MousePointer::Hourglass);
    const QString name = document->FileName();
    const QString backup = common::Utility::ChangeExtension(name, QStringLiteral("frk"));
    if (!Program().Claim.ToSave(name))
        return;
    if (!designer::Documents::RestoreBackup(name, backup, [] { SelectFormObject(-1); }))
        return;
    OpenFormDocument(name);
}

bool AskSaveForm()
{
    switch (designer::Documents::AskSaveChanges()) {
    case platform::MsgResult::Yes:
        return !Program().Document || WriteFormDocument();
    case platform::MsgResult::No:
        return true;
    default:
        return false;
    }
}

void QuitDesigner()
{
    FormProgram& program = Program();
    if (program.Quitting())
        return;
    program.setQuitting();
    frmMain* main = Main();
    designer::Documents::KeepWindowAndFinish(main, program.Panel());
    try {
        // What was typed is written before the database goes.
        if (program.DataEntryMode)
            LeaveDataEntryMode();
    } catch (...) {
    }
    try {
        if (main) {
            QPointer<frmMain> window(main);
            // The canvas goes with the window: the form control finishes
            // its database (a form never saved loses it).
            window->Builder()->mxfForm->Database()->Finish();
            window->close();
            platform::DoEvents();
            // Gone once the command that quit has returned: the menu or the
            // close that called here still runs inside the window.
            if (window)
                window->deleteLater();
        }
    } catch (...) {
    }
    program.Document.reset();
    program.End();
}

void LeaveDataEntryMode()
{
    FormProgram& program = Program();
    frmMain* main = Main();
    MxForm* control = FormControl();
    if (program.DataEntryMode && control && program.Document) {
        // What was typed is written before the database closes; values
        // typed for a search are no record.
        if (program.FormKind == 0) {
            if (control->SearchState() != dbforms::MxForm::SearchEntry)
                control->FRT_MoveToRecord(-5);
        } else {
            control->SaveChangedItem();
        }
        control->ResetDatabase();
    }
    dbforms::setDbEditableQueries(false);
    program.DataEntryMode = false;
    if (!main)
        return;
    main->SetMenu(program.Document ? 1 : 0);
    if (control && program.Document) {
        control->UpdateBackg(false, false);
        control->Show(program.Document, 0, false, 1.0);
        control->UpdateBackg(true, true);
        // Back in design the grid shows its titles alone again.
        if (control->IsGridVisible())
            control->DisplyGrid();
    }
    if (control) {
        control->picImageButtons->hide();
        control->setWinEnabled(false);
        control->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    }
    main->AddItemWindow()->hide();
}

void EnterDataEntryMode()
{
    FormProgram& program = Program();
    frmMain* main = Main();
    MxForm* control = FormControl();
    if (!main || !control || !program.Document)
        return;
    const auto& objects = program.Document->Doc();
    const bool hasField = std::any_of(objects.begin(), objects.end(), [](const auto& object) {
        const qint32 kind = object ? dbforms::FormObject::ObjType(*object) : 0;
        return kind == 10 || kind == 11 || kind == 13 || kind == 14;
    });
    if (!hasField) {
        Warn(QStringLiteral("Non è possibile accedere alla modalità di compilazione senza aver inserito almeno un "
                            "oggetto campo."));
        main->ToolButtons[20]->setChecked(false);
        return;
    }
    // Records are written into the database: not while another program has
    // the form open.
    if (program.Claim.ReadOnly() && !MayWriteForm()) {
        main->ToolButtons[20]->setChecked(false);
        return;
    }
    program.DataEntryMode = true;
    SelectFormObject(-1);
    main->Builder()->ShowHandles(false);
    main->SetMenu(2);
    control->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    control->setWinEnabled(true);
    // Records are typed into: the recordsets opened from now on are editable.
    dbforms::setDbEditableQueries(true);
    dbforms::classDataBase& database = *control->Database();
    if (program.FormKind == 0) {
        database.setCurrTable(database.Table());
        common::ShowNotice(database.ExecQuery(platform::dao::Query(database.Table())));
        // The grid lists the table as it is now: another program may have
        // changed it since the grid was filled.
        if (control->IsGridVisible())
            control->DisplyGrid();
        control->FRT_MoveToRecord(-1);
    } else {
        const QString first = QStringLiteral("Table_") + QString::number(1);
        control->FRL_OpenTable(first, platform::dao::Query(first));
        control->DisplayTableIntoGrid();
    }
    control->Show(program.Document, 1, true, 1.0);
    if (program.DataEntryMode && program.Document)
        control->FocusFirstField(*program.Document);
    if (program.FormKind == 1 && program.DataEntryMode)
        main->AddItemWindow()->Present();
}

void ShowForm()
{
    FormProgram& program = Program();
    if (MxForm* control = FormControl(); control && program.Document)
        control->Show(program.Document, 0, true, 1.0);
}

} // namespace form::Global
