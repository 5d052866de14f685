// The file commands: new, open, save, save as (also as a bitmap), the
// backup, the slide test and the end.
#include "show/Global.h"

#include "designer/Documents.h"

#include "show/Presentations.h"
#include "show/ShowProgram.h"
#include "show/SlideFiles.h"
#include "show/frmBuilder.h"
#include "show/frmMain.h"
#include "show/frmPlayer.h"

#include "common/AppContext.h"
#include "common/DocumentClaim.h"
#include "common/Utility.h"
#include "common/classAppEnvirom.h"
#include "editor/shell/classControlMove.h"
#include "model/classMxObjBackg.h"
#include "model/classPlyDocument.h"
#include "platform/core/UserPaths.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/SaveFile.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/ipc/LinkClient.h"
#include "platform/startup/StartupPanel.h"
#include "platform/ui/Events.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"
#include "runtime/MxSlide.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace show::Global {

namespace {

// Slide objects keep their sizes in twips and windows work in pixels: NewSlide multiplies by this,
// FitSlideToWindow divides.
constexpr int kTpp = platform::ScreenMetrics::kTwipsPerPixel;
const QChar kBackslash = QLatin1Char('\\');

frmMain* Main()
{
    return Program().MainWindow();
}

frmBuilder* Surface()
{
    return Program().Builder();
}

void Warn(const QString& text)
{
    platform::MsgBox(text, platform::MsgIcon::Exclamation);
}

// Calls the start-up component with its errors ignored.
void Panel(const std::function<void(platform::startup::StartupPanel&)>& call)
{
    designer::Documents::CallPanel(Program().Panel(), call);
}

// Asks name, folder and resolution for a new document proposed as the name
// in the folder; creates the folder when asked to. False when the user
// stopped.
bool AskNewName(const QString& folder, const QString& name, QString& path, int& width, int& height)
{
    // The path goes in as the proposal and comes back as the user's choice. Folder and name are
    // joined as they stand, so the folder has to bring its own trailing backslash.
    path = folder + name;
    width = 0;
    height = 0;
    // The new-document dialog asked before naming a file that exists; its
    // No keeps it open for another name.
    return designer::Documents::AskNewDocument(path, width, height);
}

void MakeCurrentFolder(const QString& file)
{
    // A name without a folder leaves the current folder unchanged.
    const QString folder = common::Utility::GetPath(file);
    if (!folder.isEmpty())
        platform::SetCurrentFolder(folder);
}

// The slide on screen goes, its own controls with it.
void ClearSurface()
{
    if (frmBuilder* surface = Surface()) {
        surface->ShowHandles(false);
        surface->mxsSlide->Clear(true);
    }
}

void ReleaseShiftButton()
{
    if (frmMain* main = Main()) {
        // With its signals blocked the button comes up without running whatever is connected to
        // its toggling. The blocker lasts to the end of this block.
        const QSignalBlocker quiet(main->tlbShiftArea);
        main->tlbShiftArea->setChecked(false);
    }
}

void HidePresentation()
{
    Program().Presentation().Hide();
}

// The slide on the surface after it was created or read.
void SlideShown(const QString& fileName)
{
    // Runs last, once CurrentSlide and SlideClaim are those of the new slide, because the caption
    // is made from the claim. Position 1 is the slide's background.
    frmMain* main = Main();
    SetObjectMenu(1);
    main->SetCaption(fileName, Program().SlideClaim);
    Panel([&](platform::startup::StartupPanel& panel) { panel.AddRecentFile(fileName); });
}

} // namespace

bool CanRead(const QString& path)
{
    // The file is really opened, and QFile closes it again on return. A blank path is false before
    // any opening is tried.
    QFile file(platform::HostPath(path));
    return !path.trimmed().isEmpty() && file.open(QIODevice::ReadOnly);
}

bool IsDrivePath(const QString& path)
{
    // The length test comes first because the three at() calls need those characters. "C:\Lavori"
    // passes; "C:", "C:Lavori" and "\\server\dati" do not.
    return path.size() >= 3 && path.at(0).isLetter() && path.at(1) == QLatin1Char(':') && path.at(2) == kBackslash;
}

bool DoBackupOn()
{
    return designer::Documents::DoBackupOn();
}

int ActiveDocument()
{
    frmMain* main = Main();
    // The editing surface is asked first, so it wins should the presentation window be visible
    // too. That window counts only while visible; one that is merely loaded gives 0.
    if (main && main->BuilderActive())
        return 1;
    QWidget* window = Program().Presentation().Window();
    if (window && window->isVisible())
        return 2;
    return 0;
}

bool AskSaveActive()
{
    // The question is asked only about a document with changes. No current slide, an unmodified
    // document or no active document goes on at once.
    switch (ActiveDocument()) {
    case 1:
        return !Program().CurrentSlide || !Program().CurrentSlide->Modified() || AskSaveSlide();
    case 2:
        return !Program().Presentation().Modified() || AskSavePresentation() == -1;
    default:
        return true;
    }
}

bool AskSaveSlide()
{
    switch (designer::Documents::AskSaveChanges()) {
    case platform::MsgResult::Yes:
        // A slide that could not be saved stays, with its changes.
        return SaveSlide();
    case platform::MsgResult::No:
        return true;
    // Whatever is neither Yes nor No stops the caller, so a dismissed question never drops the
    // changes.
    default:
        return false;
    }
}

int AskSavePresentation()
{
    switch (designer::Documents::AskSaveChanges()) {
    case platform::MsgResult::Yes:
        // The result of Save passes through unchanged. Its -1 for a saved presentation is the same
        // "go on" that No gives, so callers compare with -1 and must not treat the value as a
        // boolean.
        return Program().Presentation().Save();
    case platform::MsgResult::No:
        return -1;
    default:
        return 0;
    }
}

bool SaveSlide()
{
    ShowProgram& program = Program();
    const auto& slide = program.CurrentSlide;
    if (!slide)
        return false;
    // Never over a slide another program has open to change, nor over one
    // another program saved since, unasked.
    const bool wasReadOnly = program.SlideClaim.ReadOnly();
    // The claim is asked before anything is written, and a refusal skips the save through the
    // short circuit.
    if (!program.SlideClaim.ToSave(slide->FileName()) || !slide->Save(DoBackupOn()))
        return false;
    // Told only after the write has succeeded; a refused or failed save returns before it.
    program.SlideClaim.Saved();
    // wasReadOnly was read before ToSave and Saved could change the claim. A slide that was
    // read-only gets its caption written again from the claim as it now stands.
    if (wasReadOnly)
        Main()->SetCaption(slide->FileName(), program.SlideClaim);
    return true;
}

bool LoadSlide(model::classPlyDocument& slide)
{
    // The test goes by file name, so the caller must have set the name already. It comes before
    // the read, which leaves a protected slide's object unfilled.
    if (SlideIsProtected(slide.FileName())) {
        platform::MsgBox(QStringLiteral("La diapositiva è protetta e non può essere modificata"),
                         platform::MsgIcon::Critical);
        return false;
    }
    return slide.Load();
}

void ShowSlide()
{
    frmBuilder* surface = Surface();
    const auto& slide = Program().CurrentSlide;
    if (!surface || !slide)
        return;
    surface->ShowHandles(false);
    // The stage gets the slide's folder before Show, since the names of the slide's files resolve
    // in that folder.
    surface->mxsSlide->setFileFolder(slide->Path());
    surface->mxsSlide->Clear(false);
    surface->mxsSlide->Show(slide, false, false, 1.0f);
    // Has to follow Show: it works on the objects standing on the stage, which Clear has just
    // emptied.
    StandRotationsAtStart();
}

void NewSlide()
{
    ShowProgram& program = Program();
    // The dialog proposes the folder of the current slide when that slide has a name, otherwise
    // the first folder of the designer's documents.
    const QString folder = program.CurrentSlide && !program.CurrentSlide->FileName().isEmpty()
        ? common::Utility::SetBackslash(program.CurrentSlide->Path(), false)
        : designer::Documents::FirstFolder();
    QString path;
    int width = 0;
    int height = 0;
    if (!AskNewName(folder, QStringLiteral("Diapo.ply"), path, width, height))
        return;
    // Until here a cancelled dialog has left the document and windows alone. The surface is hidden
    // while the slide is exchanged and comes back with ShowBuilder(true) below.
    frmMain* main = Main();
    main->ShowBuilder(false);
    ClearSurface();
    auto slide = std::make_shared<model::classPlyDocument>();
    slide->setFileName(path);
    // The new name is claimed by its first save.
    program.SlideClaim = common::DocumentClaim();
    slide->DragDropProp().Initialize();
    // The background must be the first object added: FitSlideToWindow takes the slide's size from
    // Item(1). The dialog gives pixels; at 15 twips a pixel, for example, a width of 640 is stored
    // as 9600.
    auto background = std::make_shared<model::classMxObjBackg>();
    background->Initialize();
    background->setWidth(width * kTpp);
    background->setHeight(height * kTpp);
    slide->AddObj(background);
    // Set before FitSlideToWindow and ShowSlide, which take the slide from the program and not as
    // an argument.
    program.CurrentSlide = slide;
    // The undo copy belongs to the slide just replaced; kept, it would let Undo bring that slide's
    // objects into this one.
    ForgetUndo();
    FitSlideToWindow(Surface());
    ShowSlide();
    MakeCurrentFolder(path);
    main->SetMenu(1);
    HidePresentation();
    ReleaseShiftButton();
    main->ShowSlideBars(true);
    main->ShowStatusBar(true);
    main->ShowBuilder(true);
    // A new slide has no presentation to go back to, so the remembered name and its menu command
    // go together.
    program.ReturnPresentation.clear();
    main->mnuFileReturnToSHW->setVisible(false);
    SlideShown(path);
}

void NewPresentation()
{
    ShowProgram& program = Program();
    Presentations& presentations = program.Presentation();
    // Without the presentation part the user is told so, before any name is asked for.
    if (!presentations.Available()) {
        NullPresentations::NotAvailable();
        return;
    }
    const QString folder = presentations.Loaded() && !presentations.FileName().isEmpty()
        ? common::Utility::SetBackslash(common::Utility::GetPath(presentations.FileName()), false)
        : designer::Documents::FirstFolder();
    QString path;
    int width = 0;
    int height = 0;
    if (!AskNewName(folder, QStringLiteral("Presentazione.shw"), path, width, height))
        return;
    // The presentation is made before the windows change, so a failure here leaves the screen as
    // it was.
    if (!presentations.New(path, width, height))
        return;
    frmMain* main = Main();
    main->SetMenu(2);
    if (frmBuilder* surface = Surface())
        surface->mxsSlide->setCountry(0);
    main->ShowBuilder(false);
    ClearSurface();
    ReleaseShiftButton();
    main->ShowSlideBars(false);
    main->ShowStatusBar(false);
    FitSlideToWindow(presentations.Window());
    main->SetCaption(path);
    Panel([&](platform::startup::StartupPanel& panel) { panel.AddRecentFile(path); });
}

void OpenShowDocument(const QString& path)
{
    ShowProgram& program = Program();
    frmMain* main = Main();
    QString file = path;
    // Only an empty path brings up the dialog. Recent files, the return to a presentation and a
    // restored backup can thus share this way in by passing their name.
    if (file.isEmpty()) {
        file = designer::Documents::AskDocumentFile(QStringLiteral("Scegli il documento da aprire"),
                                                  {QStringLiteral("Tutti i file|*.ply;*.shw|"),
                                                   QStringLiteral("Diapositiva Show (*.ply)|*.ply|"),
                                                   QStringLiteral("Presentazione Show (*.shw)|*.shw|")},
                                                  0);
        if (file.isEmpty())
            return;
    }
    // Put in lower case so that "DIAPO.PLY" opens just like "diapo.ply".
    const QString extension = common::Utility::GetExtension(file).toLower();
    if (extension == QLatin1String("ply")) {
        // Another program may have the slide open: the user chooses.
        std::optional<common::DocumentClaim> claim = common::DocumentClaim::ToOpen(file);
        if (!claim)
            return;
        // The slide is read into a new object, and the windows change only
        // once it has been read: a slide that cannot be read leaves the
        // document on screen, slide or presentation, as it was.
        auto slide = std::make_shared<model::classPlyDocument>();
        slide->setFileName(file);
        // What a failed read has to put back is noted before the folder and the status bar change.
        const QString keptFolder = platform::CurrentFolder();
        const bool presentationShown = ActiveDocument() == 2;
        MakeCurrentFolder(file);
        // The loading bar shows in the status bar.
        main->ShowStatusBar(true);
        if (!LoadSlide(*slide)) {
            // The bar was switched on for loading; it goes off again only if a presentation, which
            // is shown without it, is still on screen.
            main->ShowStatusBar(!presentationShown);
            platform::SetCurrentFolder(keptFolder);
            return;
        }
        ReleaseShiftButton();
        HidePresentation();
        main->ShowSlideBars(true);
        main->SetMenu(1);
        // The name is set while a slide is being edited on behalf of a presentation; opening a
        // slide keeps it, and the command to return appears with it.
        if (!program.ReturnPresentation.isEmpty())
            main->mnuFileReturnToSHW->setVisible(true);
        main->ShowBuilder(false);
        ClearSurface();
        program.CurrentSlide = slide;
        // The claim was held in a local variable during the read, so a failed read left the former
        // slide's claim in place. Moving it in here replaces that one together with the slide.
        program.SlideClaim = std::move(*claim);
        ForgetUndo();
        FitSlideToWindow(Surface());
        ShowSlide();
        main->ShowBuilder(true);
        SlideShown(file);
    } else if (extension == QLatin1String("shw")) {
        Presentations& presentations = program.Presentation();
        // A presentation that cannot be read leaves the document on screen.
        if (!presentations.Open(file))
            return;
        main->ShowBuilder(false);
        ClearSurface();
        ReleaseShiftButton();
        main->ShowSlideBars(false);
        main->ShowStatusBar(false);
        // Cleared once the presentation is open, so a slide opened later on its own does not offer
        // a way back to it.
        program.ReturnPresentation.clear();
        main->mnuFileReturnToSHW->setVisible(false);
        // The undo copy came from a slide that is no longer on the surface.
        ForgetUndo();
        main->SetMenu(2);
        if (frmBuilder* surface = Surface())
            surface->mxsSlide->setCountry(0);
        FitSlideToWindow(presentations.Window());
        main->SetCaption(file, program.PresentationClaim);
        Panel([&](platform::startup::StartupPanel& panel) { panel.AddRecentFile(file); });
    }
}

void SaveActive()
{
    ShowProgram& program = Program();
    switch (ActiveDocument()) {
    case 1:
        // An unchanged slide is not written, so saving twice does not write the file or its backup
        // a second time.
        if (program.CurrentSlide && program.CurrentSlide->Modified())
            SaveSlide();
        break;
    case 2:
        // Save answers -1 on success; with any other value the caption and the list of recent
        // files stay as they are.
        if (program.Presentation().Modified() && program.Presentation().Save() == -1) {
            const QString name = program.Presentation().FileName();
            Main()->SetCaption(name, program.PresentationClaim);
            Panel([&](platform::startup::StartupPanel& panel) { panel.AddRecentFile(name); });
        }
        break;
    default:
        break;
    }
}

namespace {

// Writes the stage's picture as a Windows bitmap.
void SaveStageBitmap(const QString& file)
{
    // A missing picture and a failed conversion are thrown as the same error type the file writer
    // uses, so all three end in the one message below.
    QImage picture = Surface()->mxsSlide->hDib();
    try {
        if (picture.isNull())
            throw platform::Error(platform::ErrorNumber::FileNotFound, QStringLiteral("Nessuna immagine"), file);
        // The bitmap is built whole in memory first; if the encoding fails, the file on disk has
        // not been touched.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // RGB888 has no alpha channel, so the bitmap is written with 24 bits a pixel.
        if (!picture.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP"))
            throw platform::Error(platform::ErrorNumber::FileNotFound, QStringLiteral("Formato non scritto"), file);
        platform::WriteFileAtomically(file, bytes);
    } catch (const platform::Error&) {
        platform::MsgBox(QStringLiteral("Errore nel salvataggio del file ") + platform::ShownPath(file) + QLatin1Char('.'),
                         platform::MsgIcon::Critical);
    }
}

} // namespace

void SaveSlideAs(const QString& file)
{
    ShowProgram& program = Program();
    // A current slide is a precondition: it is used without a test, and SaveAs checks for it
    // before calling.
    const auto& slide = program.CurrentSlide;
    // Name and modified mark are kept for a failed save, the old folder for finding the slide's
    // files.
    const QString oldName = slide->FileName();
    const QString oldFolder = slide->Path();
    const bool wasModified = slide->Modified();
    const QString newFolder = common::Utility::GetPath(file);
    // Never over a slide another program has open; the slide's own claim
    // moves to the new name once it is written there.
    common::DocumentClaim claim = program.SlideClaim;
    if (!claim.ToSave(file))
        return;
    // The slide's files go along into another folder, where its names resolve.
    if (newFolder.compare(oldFolder, Qt::CaseInsensitive) != 0 && !CopySlideFiles(*slide, oldFolder, newFolder))
        return;
    slide->setFileName(file);
    // Save writes to the slide's own name, which is why the new name is set before it. On failure
    // the name goes back first and the modified mark last, so that the mark ends as it was
    // whatever the calls before did to it.
    if (!slide->Save(DoBackupOn())) {
        slide->setFileName(oldName);
        slide->setModified(wasModified);
        return;
    }
    // The copied claim is marked as saved and only then replaces the program's; the early returns
    // above leave the program's claim untouched.
    claim.Saved();
    program.SlideClaim = std::move(claim);
    MakeCurrentFolder(file);
    // The slide stays on the stage but nothing remains selected, so the handles go and the menus
    // are set for no object.
    Surface()->ShowHandles(false);
    SetObjectMenu(-1);
    Main()->SetCaption(file, program.SlideClaim);
}

void SaveAs()
{
    ShowProgram& program = Program();
    switch (ActiveDocument()) {
    case 1: {
        if (!program.CurrentSlide)
            return;
        const QString file = designer::Documents::AskDocumentFile(
            QStringLiteral("Scegli il nuovo nome per la diapositiva"),
            {QStringLiteral("Diapositiva Show (*.ply)|*.ply|"), QStringLiteral("OS/2 Windows Bitmap (*.bmp)|*.bmp|")},
            1);
        if (file.isEmpty())
            return;
        // Only ".ply" renames the slide. A bitmap is an export: the slide keeps its name, its
        // claim and its unsaved changes. Any other extension writes nothing.
        const QString extension = common::Utility::GetExtension(file).toLower();
        if (extension == QLatin1String("ply"))
            SaveSlideAs(file);
        else if (extension == QLatin1String("bmp"))
            SaveStageBitmap(file);
        break;
    }
    case 2: {
        const QString file = designer::Documents::AskDocumentFile(
            QStringLiteral("Scegli il nuovo nome per la presentazione"),
            {QStringLiteral("Presentazione Show (*.shw)|*.shw|")}, 1, 0,
            common::Utility::GetPath(program.Presentation().FileName()) + QStringLiteral("\\Presentazione.shw"));
        if (file.isEmpty())
            return;
        // The caption follows only a successful save, when the presentation's claim stands for the
        // new file.
        if (program.Presentation().SaveAs(file))
            Main()->SetCaption(file, program.PresentationClaim);
        break;
    }
    default:
        break;
    }
}

void RestoreBackup()
{
    ShowProgram& program = Program();
    if (!program.CurrentSlide)
        return;
    // The backup lies beside the slide under the same name: "Diapo.ply" is restored from
    // "Diapo.sbk".
    const QString name = program.CurrentSlide->FileName().trimmed();
    const QString backup = common::Utility::ChangeExtension(name, QStringLiteral("sbk"));
    // Restoring overwrites the slide's file, so it needs the same consent from the claim as a
    // save.
    if (!program.SlideClaim.ToSave(name))
        return;
    if (!designer::Documents::RestoreBackup(name, backup, [] { SetObjectMenu(-1); }))
        return;
    // Reading the file again by the usual way renews slide, claim, undo copy and caption together.
    // No save question comes up, so changes not yet saved give way to the backup.
    OpenShowDocument(name);
}

void TestSlide()
{
    ShowProgram& program = Program();
    switch (ActiveDocument()) {
    case 2:
        program.Presentation().Play();
        break;
    case 1:
        // The player gets the slide object itself, so unsaved changes show in the test, along with
        // the stage's country and the surface's size in pixels.
        if (program.CurrentSlide)
            frmPlayer::PlaySlide(program.CurrentSlide, Surface()->mxsSlide->Country(), Surface()->size());
        break;
    default:
        break;
    }
}

void ReturnToPresentation()
{
    ShowProgram& program = Program();
    // A copy is needed because opening the presentation clears ReturnPresentation.
    const QString name = program.ReturnPresentation;
    // Checked before the save question: if the presentation cannot be read, the slide stays on the
    // surface with its selection.
    if (!CanRead(name)) {
        Warn(common::Utility::NotOpenedMessage(name, QStringLiteral("Non è possibile trovare il file: ")
                                                         + platform::ShownPath(name) + QLatin1Char('.')));
        return;
    }
    SetObjectMenu(-1);
    // The selection is already gone here, even when the user cancels and stays with the slide.
    if (!AskSaveActive())
        return;
    OpenShowDocument(name);
}

void EndProgram()
{
    ShowProgram& program = Program();
    if (program.Ended())
        return;
    // Set before anything is closed, because closing the window below can lead back into this
    // function; the second call then returns at once.
    program.setEnded();
    frmMain* main = Main();
    if (main)
        main->lblDDE->setLinkMode(platform::ipc::LinkClient::LinkNone);
    // Done while the main window still exists, since it is handed over here; the close comes
    // after.
    designer::Documents::KeepWindowAndFinish(main, program.Panel());
    frmPlayer::Unload();
    if (main) {
        // The pointer turns null by itself if the window is destroyed during close or DoEvents,
        // which makes the test below valid.
        QPointer<frmMain> window(main);
        window->close();
        platform::DoEvents();
        // Gone once the command that ended the program has returned: the
        // menu or the close that called here still runs inside the window.
        if (window)
            window->deleteLater();
    }
    program.End();
}

// ---- layout

void FitSlideToWindow(QWidget* window)
{
    frmMain* main = Main();
    if (!main || !window)
        return;
    if (window == Surface()) {
        const auto& slide = Program().CurrentSlide;
        // A slide without objects has no background to take a size from, so the window keeps its
        // place.
        if (!slide || slide->Count() < 1)
            return;
        const auto background = slide->Item(1);
        const int width = background->Width() / kTpp;
        const int height = background->Height() / kTpp;
        const QSize area = main->mdiArea->viewport()->size();
        // Centres the slide; a negative top means it is higher than the area. An area 600 high and
        // a slide of 768 give -84.
        int top = qRound((area.height() - height) / 2.0);
        // The width leaves out a further 195 twips, 13 pixels at 15 twips each: an area of 1000
        // and a slide of 640 give 347 / 2, rounded to 174.
        int left = qRound((area.width() - width - 195 / kTpp) / 2.0);
        // Must be read before the next line raises a negative top to 0, or the button would never
        // be enabled.
        main->tlbShiftArea->setEnabled(top < 0);
        top = qMax(0, top);
        left = qMax(0, left);
        // The frame in the area and the surface inside it get the same size; setting only one
        // would leave them apart.
        main->BuilderWindow()->setGeometry(left, top, width, height);
        Surface()->resize(width, height);
        return;
    }
    Program().Presentation().FitToWindow();
}

void ShiftSlideArea(bool bottom)
{
    frmMain* main = Main();
    if (!main)
        return;
    QMdiSubWindow* window = main->BuilderWindow();
    // Half the free height, negative when the window is higher than the area. With 600 and 768 it
    // is -84: the bottom view puts the top at -168, so the lower edge meets the area's at 600, and
    // the upper view puts it at 0.
    const int half = qRound((main->mdiArea->viewport()->height() - window->height()) / 2.0);
    int top = bottom ? 2 * half : half;
    // Only a window that is too high is held at the top edge; one that fits keeps the centred
    // position.
    if (!bottom && half < 0)
        top = 0;
    window->move(window->x(), top);
}

} // namespace show::Global
