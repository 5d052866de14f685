// The main window's commands: menus, tool bars, help, the link with the
// authoring program and the end.
#include "show/frmMain.h"

#include "designer/Frame.h"

#include "show/Global.h"
#include "show/Hourglass.h"
#include "show/Presentations.h"
#include "show/ShowProgram.h"
#include "show/frmBuilder.h"
#include "show/frmPresent.h"

#include "common/AppContext.h"
#include "common/Utility.h"
#include "controls/MxPanel.h"
#include "model/SlideObject.h"
#include "model/classPlyDocument.h"
#include "platform/core/Error.h"
#include "platform/ipc/LinkClient.h"
#include "platform/ipc/LinkExecuteRequest.h"
#include "platform/ipc/LinkServer.h"
#include "platform/ui/Events.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"
#include "platform/ui/WindowManager.h"
#include "runtime/MxSlide.h"

#include <QAction>
#include <QCheckBox>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QToolBar>

namespace show {

namespace {

// A request must start with this word, case included. One separator character follows, then the
// path.
const QString kOpenCommand = QStringLiteral("ShowOpenFile");

} // namespace

// Runs one command with the hourglass up, and turns a platform::Error into a message, so a failed
// command ends here and the window goes on. Only platform::Error is caught; an exception of
// another type passes on to the caller. The hourglass is declared outside the try block, so it
// still exists while the error is being reported.
void frmMain::RunCommand(const std::function<void()>& command)
{
    Hourglass busy;
    try {
        command();
    } catch (const platform::Error& error) {
        common::Utility::ReportError(error.description(), true, &error);
    }
}

// Ties menu entries and tool-bar buttons to their commands. The actions, both button lists and the
// bars must exist before this runs, since it dereferences them and indexes the lists directly.
void frmMain::Connect()
{
    // Entries connected through this helper get the hourglass and the error message of RunCommand.
    // Those connected directly below run without either, so an error in them is not caught here.
    // The command is copied into the connection, which ends with the window.
    const auto on = [this](QAction* item, auto command) {
        connect(item, &QAction::triggered, this, [this, command] { RunCommand(command); });
    };
    // ---- File
    connect(mnuFileNewSlide, &QAction::triggered, this, [] {
        // A false answer drops the command and leaves the document on screen as it is.
        if (Global::AskSaveActive())
            Global::NewSlide();
    });
    connect(mnuFileNewPresent, &QAction::triggered, this, [] {
        if (Global::AskSaveActive())
            Global::NewPresentation();
    });
    connect(mnuFileOpen, &QAction::triggered, this, [] {
        // This comes before the save question, so it takes effect even when the answer stops the
        // opening.
        Global::SetObjectMenu(-1);
        if (Global::AskSaveActive())
            Global::OpenShowDocument(QString());
    });
    on(mnuFileSave, [] { Global::SaveActive(); });
    on(mnuFileSaveAs, [] { Global::SaveAs(); });
    on(mnuFileRestore, [] { Global::RestoreBackup(); });
    on(mnuFilePlay, [] { Global::TestSlide(); });
    connect(mnuFileOrvanto, &QAction::triggered, this, &frmMain::mnuFileOrvanto_Click);
    connect(mnuFileReturnToSHW, &QAction::triggered, this, [] { Global::ReturnToPresentation(); });

    // ---- Modifica
    on(mnuEditTofront, [] { Global::ToFront(); });
    on(mnuEditToback, [] { Global::ToBack(); });
    on(mnuEditChangeImage, [] { Global::ChangeImage(); });

    // ---- Inserisci
    on(mnuInsertImage, [] { Global::InsertImageCommand(); });
    on(mnuInsertRotattext, [] { Global::InsertText(6); });
    on(mnuInsertMovingtext, [] { Global::InsertText(7); });
    on(mnuInsertAnimation, [] { Global::InsertAnimationCommand(); });
    on(mnuInsertVideo, [] { Global::InsertVideoCommand(); });

    // ---- Visualizza
    on(mnuOptionsDragDrop, [] { Global::SlideDragDropDialog(); });
    connect(mnuSHWToolBar, &QAction::triggered, this, [this] { ToggleBar(mnuSHWToolBar, mxpPresentBar); });
    on(mnuOptionsSlideinfo, [] { Global::SlideInformation(); });
    on(mnuOptionsBrowser, [] { Global::QuickInsert(); });

    // ---- Proprietà
    on(mnuObjectsOrder, [] { Global::OrderDialog(); });
    on(mnuObjectsEffect, [] { Global::EffectDialog(); });
    on(mnuObjectsSound, [] { Global::SoundDialog(); });
    on(mnuObjectsDragDrop, [] { Global::DragDropDialog(); });
    on(mnuObjectsBackg, [this] { SetBackgProp(); });
    on(mnuObjectsImage, [this] { SetImageProp(); });
    on(mnuObjectsText, [this] { SetTextProp(); });
    on(mnuObjectsShape, [this] { SetShapeProp(); });
    on(mnuObjectsLine, [this] { SetShapeProp(); });
    on(mnuObjectsAnimation, [this] { SetAnimationProp(); });
    on(mnuObjectsVideo, [this] { SetVideoProp(); });
    on(mnuObjectsTesteffect, [] { Global::TestEffect(); });

    // ---- Opzioni and Presentazione
    connect(mnuSHWPreview, &QAction::triggered, this, [this] {
        // The box follows the entry, and its click shows the preview.
        if (auto* window = qobject_cast<frmPresent*>(Program().Presentation().Window()))
            window->chkPreview->setChecked(mnuSHWPreview->isChecked());
    });
    on(mnuSHWLanguage, [] { Global::PresentationLanguage(); });
    connect(mnuSHWModifySlide, &QAction::triggered, this, [] { Global::ModifyPresentationSlide(); });
    on(mnuSHWPresAdd, [] { Global::AddSlideToPresentation(); });
    on(mnuSHWPresRemove, [] { Global::RemoveSlideFromPresentation(); });
    // The argument tells the four moves apart: 0 to the start, 1 one place before, 2 one place
    // after, 3 to the end.
    on(mnuSHWPresMoveToStart, [] { Global::MoveSlideInPresentation(0); });
    on(mnuSHWPresMoveBefore, [] { Global::MoveSlideInPresentation(1); });
    on(mnuSHWPresMoveAfter, [] { Global::MoveSlideInPresentation(2); });
    on(mnuSHWPresMoveToEnd, [] { Global::MoveSlideInPresentation(3); });
    connect(mnuSHWPreferences, &QAction::triggered, this, [] { Global::PresentationSettings(); });

    // Every top-level menu but the presentation's brings the restore entry
    // up to date; that one also mirrors its tool-bar buttons.
    const std::pair<QAction*, int> mirrors[] = {{mnuSHWModifySlide, 7}, {mnuSHWPresMoveToStart, 9},
                                                {mnuSHWPresMoveBefore, 10}, {mnuSHWPresMoveAfter, 11},
                                                {mnuSHWPresMoveToEnd, 12}};
    for (QMenu* menu : {mnuFile, mnuEdit, mnuInsert, mnuOptions, mnuObjects, mnuSHWOption, mnuHelp})
        connect(menu, &QMenu::aboutToShow, this, &frmMain::UpdateRestoreMenu);
    // The table is captured by value because it is a local of Connect, while this runs each time
    // the menu is about to open. Each entry then takes the state of its button: with button 9
    // disabled, mnuSHWPresMoveToStart opens disabled too.
    connect(mnuSHWPres, &QMenu::aboutToShow, this, [this, mirrors] {
        UpdateRestoreMenu();
        for (const auto& [item, button] : mirrors)
            item->setEnabled(PresentButtons[size_t(button)]->isEnabled());
    });
    // A button calls its command, which does nothing while it is disabled:
    // the command is enabled again as soon as its button is (the menu may
    // have disabled it while no slide was selected).
    for (const auto& [item, button] : mirrors) {
        QAction* mirrored = PresentButtons[size_t(button)];
        // The changed signal also comes for a new text or icon, hence the test of the state. Only
        // enabling is passed on here; disabling waits for the menu to open. The item = item form
        // is needed because C++17 lambdas cannot capture a structured binding by its plain name.
        connect(mirrored, &QAction::changed, item, [item = item, mirrored] {
            if (mirrored->isEnabled())
                item->setEnabled(true);
        });
    }

    // ---- tool bars: each button calls its menu command
    designer::Frame::ForwardButtons(SlideButtons, {{1, mnuFileNewSlide}, {2, mnuFileOpen}, {3, mnuFileSave},
                                                 {5, mnuOptionsSlideinfo}, {7, mnuOptionsBrowser}, {9, mnuEditTofront},
                                                 {10, mnuEditToback}, {11, mnuObjectsOrder}, {13, mnuInsertBackg},
                                                 {14, mnuInsertImage}, {15, mnuInsertText}, {16, mnuInsertRotattext},
                                                 {17, mnuInsertMovingtext}, {19, mnuInsertLine},
                                                 {20, mnuInsertAnimation}, {21, mnuInsertVideo}, {23, mnuFilePlay}});
    // The picture editor's button works whatever is selected.
    on(SlideButtons[6], [] { Global::RunPictureEditor(); });
    // Buttons 6 and 18 are left out of the forwarding list above because they have no menu entry
    // to call; they get their commands here.
    on(SlideButtons[18], [this] { ShowShapeMenu(tlbSlideBar, SlideButtons[18]); });
    // The numbers index PresentButtons, and 7 and 9 to 12 must pair with the same entries as in
    // the mirrors table. Numbers without a pair, here 4, 8, 13 and 15, call nothing.
    designer::Frame::ForwardButtons(PresentButtons,
                                  {{1, mnuFileNewPresent}, {2, mnuFileOpen}, {3, mnuFileSave}, {5, mnuSHWPresAdd},
                                   {6, mnuSHWPresRemove}, {7, mnuSHWModifySlide}, {9, mnuSHWPresMoveToStart},
                                   {10, mnuSHWPresMoveBefore}, {11, mnuSHWPresMoveAfter}, {12, mnuSHWPresMoveToEnd},
                                   {14, mnuSHWPreferences}, {16, mnuFilePlay}});
    // The toggled signal follows the button's state, so a change made by code shifts the area as a
    // click does.
    connect(tlbShiftArea, &QAction::toggled, this, [](bool down) { Global::ShiftSlideArea(down); });
}

// The program ends only after the save question lets it; otherwise nothing is changed and the
// window stays open.
void frmMain::Exit()
{
    if (!Global::AskSaveActive())
        return;
    Global::EndProgram();
}

// ---- property commands

void frmMain::ObjectProperties(int kind)
{
    // There is no catch here, so an error goes on to the caller. Kinds 1 to 9 lead to a property
    // command, and any other number does nothing. Kind 6, for example, goes to SetTextProp and
    // from there to Global::ObjectProperties.
    Hourglass busy;
    switch (kind) {
    case 1: SetBackgProp(); break;
    case 2: SetImageProp(); break;
    case 3: case 4: SetShapeProp(); break;
    case 5: case 6: case 7: SetTextProp(); break;
    case 8: SetAnimationProp(); break;
    case 9: SetVideoProp(); break;
    default: break;
    }
}

// Like its five siblings, it passes neither object nor kind, so Global::ObjectProperties has to
// find its target by itself.
void frmMain::SetTextProp()
{
    Global::ObjectProperties();
}

void frmMain::SetShapeProp()
{
    Global::ObjectProperties();
}

void frmMain::SetImageProp()
{
    Global::ObjectProperties();
}

void frmMain::SetBackgProp()
{
    Global::ObjectProperties();
}

void frmMain::SetAnimationProp()
{
    Global::ObjectProperties();
}

void frmMain::SetVideoProp()
{
    Global::ObjectProperties();
}

// ---- the link with the authoring program

bool frmMain::StartServer()
{
    // The handlers are set before Listen, so that the first request already finds them. A second
    // call would replace the server and destroy the earlier one.
    const LinkNames& names = Program().Links();
    m_server = std::make_unique<platform::ipc::LinkServer>(names.application, names.topic);
    m_server->setLinkExecuteHandler([this](platform::ipc::LinkExecuteRequest& request) { Form_LinkExecute(request); });
    m_server->setLinkActivateHandler([this] { return Form_LinkActivate(); });
    connect(m_server.get(), &platform::ipc::LinkServer::LinkError, this, [this] { Form_LinkError(); });
    return m_server->Listen();
}

// Serves both as the activation handler and as the gate for execute requests. A false result
// refuses the caller, and the window is then not brought forward.
bool frmMain::Form_LinkActivate()
{
    // The window cannot take the focus while one of its dialogs is open.
    if (platform::ModalDepth() > 0 || Program().Ended())
        return false;
    platform::BringForward(*this);
    return true;
}

void frmMain::Form_LinkExecute(platform::ipc::LinkExecuteRequest& request)
{
    // While a dialog is open or the program has ended, the request is left as it came, with only a
    // beep.
    if (!Form_LinkActivate()) {
        platform::Prompts().Beep();
        return;
    }
    const QString command = request.CmdStr();
    if (command.left(kOpenCommand.size()) != kOpenCommand)
        return;
    // From here the request counts as not cancelled, whatever the path turns out to be.
    request.setCancel(false);
    // The command word has 12 characters, so the path is read from position 13, past the
    // separator. When nothing follows the word, the path is empty.
    const QString path = command.mid(kOpenCommand.size() + 1);
    // Only a whole path of an existing file is opened.
    if (!Global::IsDrivePath(path) || !common::Utility::FileExists(path))
        return;
    // The reply goes now; the document is opened once the request is answered,
    // after the save question when the document on screen was changed.
    QPointer<frmMain> self(this);
    // The zero delay lets this handler return first. The path is copied, since the request is not
    // kept, and the window is tested again because it may be gone by then.
    QTimer::singleShot(0, this, [self, path] {
        if (!self || Program().Ended())
            return;
        if (!Global::AskSaveActive())
            return;
        Global::OpenShowDocument(path);
        // The window is tested once more after the opening. The entry then stays visible until
        // mnuFileOrvanto_Click hides it.
        if (self)
            self->mnuFileOrvanto->setVisible(true);
    });
}

// Called for the server's own errors and also when the reload command sent by mnuFileOrvanto_Click
// fails.
void frmMain::Form_LinkError()
{
    platform::MsgBox(QStringLiteral("Errore nel collegamento DDE"), platform::MsgIcon::Exclamation);
}

// Gives the slide back in a fixed order: save, open the link, clear this window, then ask the
// other program to reload. Whatever can stop the return comes before the clearing, so a refusal
// leaves the document on screen.
void frmMain::mnuFileOrvanto_Click()
{
    using platform::ipc::LinkClient;
    ShowProgram& program = Program();
    // The question is asked only for a slide that exists and was modified. It comes before the
    // link is touched, so that the other program reloads what was saved.
    if (program.CurrentSlide && program.CurrentSlide->Modified() && !Global::AskSaveSlide())
        return;
    // The link is closed before its topic is changed, then opened again in manual mode on the new
    // topic.
    lblDDE->setLinkMode(LinkClient::LinkNone);
    lblDDE->setLinkTopic(program.Links().returnTopic);
    // The authoring program answers at once when it runs; the wait is bounded.
    lblDDE->setLinkTimeout(30);
    // Opening the link is the test that the other program is running. On failure the link is
    // closed again and the return is given up, with the slide still in the editor.
    try {
        lblDDE->setLinkMode(LinkClient::LinkManual);
    } catch (const platform::Error&) {
        platform::MsgBox(QStringLiteral("Brevano Orvanto non è presente in memoria"), platform::MsgIcon::Exclamation);
        lblDDE->setLinkMode(LinkClient::LinkNone);
        return;
    }
    // The link is open now, so the window can step aside and drop its document: editor hidden,
    // menus set to 0 for no document, undo and caption emptied.
    platform::SetAside(*this);
    ShowBuilder(false);
    SetMenu(0);
    Global::SetObjectMenu(-1);
    Global::ForgetUndo();
    SetCaption(QString());
    // The slide went back: the authoring program may change it now.
    program.SlideClaim = common::DocumentClaim();
    try {
        lblDDE->LinkActivate();
    } catch (const platform::Error&) {
        // The authoring program comes forward itself when it reloads.
    }
    try {
        // The limit goes from 30 to 600, twenty times longer, because the other program may need
        // more time to reload than to answer. The slide's claim was already released above, before
        // this command is sent.
        lblDDE->setLinkTimeout(600);
        lblDDE->LinkExecute(QStringLiteral("ovdReloadPly"));
    } catch (const platform::Error&) {
        Form_LinkError();
    }
    // Reached after a failed reload too, so in both cases the link is closed and the return entry
    // hidden.
    lblDDE->setLinkMode(LinkClient::LinkNone);
    mnuFileOrvanto->setVisible(false);
}

} // namespace show
