/*
 * Builds the program's main window, which serves for editing a single slide as well as a
 * presentation. AddMenuItems and MakeBars supply the entries and buttons of both, and SetMenu
 * shows those that suit what is open. Progress reported by the slide's stage arrives at
 * LoadingProgress and goes to a panel laid over the status bar. A change in the work area's size
 * is noted by eventFilter and answered later by FitToArea. The current slide and the presentation
 * are held by Program(), not by the window.
 */
#include "show/frmMain.h"

#include "designer/Frame.h"
#include "designer/ToolPictures.h"
#include "show/Global.h"
#include "show/Presentations.h"
#include "show/ShowProgram.h"
#include "show/frmBuilder.h"

#include "common/Utility.h"
#include "controls/MxPanel.h"
#include "editor/shell/classControlMove.h"
#include "model/classPlyDocument.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/fx/FxVideo.h"
#include "platform/ipc/LinkClient.h"
#include "platform/ipc/LinkServer.h"
#include "runtime/MxSlide.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <iterator>

namespace show {

namespace {

constexpr int kTpp = platform::ScreenMetrics::kTwipsPerPixel;

} // namespace

// The order counts: the surface is made before Build, which receives it, and SetMenu comes near
// the end because it uses menus and buttons that must exist by then.
frmMain::frmMain()
    : DesignerWindow(Program(), {QStringLiteral("Brevano Show 3.0"), QStringLiteral("In&formazioni su Brevano Show"),
                                 QStringLiteral("\\help\\show.hlp")})
{
    setWindowTitle(QStringLiteral("Brevano Show 3.0"));
    // The editing surface and other parts find the window through Program(), so it is made known
    // before anything else is built.
    Program().setMainWindow(this);
    m_builder = new frmBuilder;
    // The commands are matched by their position in this list, so an entry may not be moved or
    // left out. The last two read and set the slide's language on the surface's stage.
    Build({&Global::Undo, &Global::CutObject, &Global::CopyObject, &Global::PasteObject, &Global::DeleteObject,
           &Global::RunPictureEditor, &Global::InsertBackgroundCommand, [] { Global::InsertText(5); },
           &Global::InsertShape, &Global::SizeDialog, &Global::BorderDialog,
           [this] { return m_builder->mxsSlide->Country(); },
           [this](qint32 country) {
               // The language is set first and the slide shown again after it, so that the display
               // follows the change.
               m_builder->mxsSlide->setCountry(country);
               Global::ShowSlide();
           }},
          m_builder);
    // The loading panel spans the status bar, its words before the bar.
    auto* loading = new QHBoxLayout(pnlStatus);
    loading->setContentsMargins(4, 0, 4, 0);
    lblStatus->setText(QStringLiteral("Caricamento del file in corso:"));
    loading->addWidget(lblStatus);
    // The stretch of 1 gives the progress bar all the width that the words leave.
    loading->addWidget(staStatus, 1);

    lblDDE = new platform::ipc::LinkClient(this);
    lblDDE->setObjectName(QStringLiteral("lblDDE"));

    Connect();
    WatchBars({tlbSlideBar, tlbBottomBar});
    // The slide stays in the middle of the work area whenever the area
    // changes size: also when the window manager sizes the window while a
    // slide is being opened and its surface is hidden.
    mdiArea->viewport()->installEventFilter(this);
    // Kind 0 means that neither a slide nor a presentation is open: the window starts with the
    // menus for both hidden.
    SetMenu(0);
    SetCaption(QString());
}

// The program's pointer to the window follows it; the program may be going already.
frmMain::~frmMain() = default;

// Adds this program's own entries at the place asked for. Each row passes the address of a member,
// through which SetMenu and other code reach the entry later, so a row and its member must be kept
// together.
void frmMain::AddMenuItems(MenuPlace place, QMenu* menu)
{
    using Row = designer::Frame::MenuRow;
    switch (place) {
    case MenuPlace::FileNew:
        designer::Frame::AddMenuRows(menu, {{&mnuFileNewSlide, "mnuFileNewSlide", "&Diapositiva", "Ctrl+N"},
                                            {&mnuFileNewPresent, "mnuFileNewPresent", "&Presentazione"}});
        break;
    case MenuPlace::FileEnd:
        // The two return entries start hidden. mnuFileSep1 has a member of its own because SetMenu
        // shows and hides it along with the entries around it.
        designer::Frame::AddMenuRows(menu, {
            {&mnuFileSep1, "mnuFileSep1"},
            {&mnuFilePlay, "mnuFilePlay", "&Prova diapositiva", "F4"},
            {},
            {&mnuFileOrvanto, "mnuFileOrvanto", "&Ritorna ad Brevano Orvanto", nullptr, Row::Hidden},
            {&mnuFileReturnToSHW, "mnuFileReturnToSHW", "&Ritorna alla presentazione", nullptr, Row::Hidden},
        });
        break;
    case MenuPlace::EditEnd:
        // The entry for replacing an image and the separator after it both start hidden, so that
        // no stray line is left in the menu.
        designer::Frame::AddMenuRows(menu, {
            {&mnuEditTofront, "mnuEditTofront", "Porta in &primo piano", "Ctrl+J"},
            {&mnuEditToback, "mnuEditToback", "Porta in &secondo piano", "Ctrl+K"},
            {},
            {&mnuEditChangeImage, "mnuEditChangeImage", "&Sostituisci immagine", nullptr, Row::Hidden},
            {&mnuEditChangeImageSep, nullptr, nullptr, nullptr, Row::Hidden},
        });
        break;
    case MenuPlace::InsertObjects:
        designer::Frame::AddMenuRows(menu, {{&mnuInsertImage, "mnuInsertImage", "&Immagine     ", "Ctrl+I"}});
        break;
    case MenuPlace::InsertTexts:
        designer::Frame::AddMenuRows(menu, {
            {&mnuInsertRotattext, "mnuInsertRotattext", "Testo &ruotato", "Ctrl+R"},
            {&mnuInsertMovingtext, "mnuInsertMovingtext", "Testo in &movimento", "Ctrl+M"},
        });
        break;
    case MenuPlace::InsertEnd:
        designer::Frame::AddMenuRows(menu, {{&mnuInsertAnimation, "mnuInsertAnimation", "&Animazione"},
                                            {&mnuInsertVideo, "mnuInsertVideo", "&Video"}});
        break;
    case MenuPlace::OptionsStart:
        designer::Frame::AddMenuRows(menu, {{&mnuOptionsDragDrop, "mnuOptionsDragDrop", "&Impostazioni trascinamento..."},
                                            {}});
        break;
    case MenuPlace::OptionsEnd:
        designer::Frame::AddMenuRows(menu, {
            {&mnuOptionsSlideinfo, "mnuOptionsSlideinfo", "Info sulla diapositiva..."},
            {},
            {&mnuOptionsCountry, "mnuOptionsCountry", "&Lingua..."},
            {},
            {&mnuOptionsBrowser, "mnuOptionsBrowser", "&Inserimento veloce...", "F12"},
        });
        break;
    case MenuPlace::ObjectsStart:
        designer::Frame::AddMenuRows(menu, {{&mnuObjectsOrder, "mnuObjectsOrder", "&Ordine...", "Ctrl+O"}});
        break;
    case MenuPlace::ObjectsCommands:
        designer::Frame::AddMenuRows(menu, {
            {&mnuObjectsEffect, "mnuObjectsEffect", "&Effetto..."},
            {&mnuObjectsSound, "mnuObjectsSound", "Suono e &attesa..."},
            {&mnuObjectsDragDrop, "mnuObjectsDragDrop", "T&rascinamento..."},
        });
        break;
    case MenuPlace::ObjectsEnd:
        // The entry of the selected object's kind shows.
        designer::Frame::AddMenuRows(menu, {
            {&mnuObjectsBackg, "mnuObjectsBackg", "&Sfondo...", nullptr, Row::Hidden},
            {&mnuObjectsImage, "mnuObjectsImage", "&Immagine...", nullptr, Row::Hidden},
            {&mnuObjectsText, "mnuObjectsText", "&Testo...", nullptr, Row::Hidden},
            {&mnuObjectsShape, "mnuObjectsShape", "&Figura...", nullptr, Row::Hidden},
            {&mnuObjectsLine, "mnuObjectsLine", "&Linea...", nullptr, Row::Hidden},
            {&mnuObjectsAnimation, "mnuObjectsAnimation", "&Animazione", nullptr, Row::Hidden},
            {&mnuObjectsVideo, "mnuObjectsVideo", "&Video", nullptr, Row::Hidden},
            {},
            {&mnuObjectsTesteffect, "mnuObjectsTesteffect", "&Prova effetto", "Ctrl+E"},
        });
        break;
    case MenuPlace::AfterObjects:
        // New menus go to the end of the menu bar, so the moment of this call puts the
        // presentation's two menus right after the objects menu.
        AddMenus();
        break;
    case MenuPlace::AfterInsert:
        // This window has nothing to add here; the case is listed so that the switch names the
        // place.
        break;
    }
}

// The presentation's menus, "&Opzioni" and "&Presentazione".
void frmMain::AddMenus()
{
    using Row = designer::Frame::MenuRow;
    mnuSHWOption = menuBar()->addMenu(QStringLiteral("&Opzioni"));
    mnuSHWOption->setObjectName(QStringLiteral("mnuSHWOption"));
    // The tool-bar entry starts checked, and ShowSlideBars reads that check: a presentation's bar
    // shows until the user turns it off.
    designer::Frame::AddMenuRows(mnuSHWOption, {
        {&mnuSHWToolBar, "mnuSHWToolBar", "&Barra strumenti", nullptr, Row::Checked},
        {&mnuSHWPreview, "mnuSHWPreview", "&Attiva anteprima", nullptr, Row::Checkable},
        {&mnuSHWPresNoeffect, "mnuSHWPresNoeffect", "&Escludi effetti nell'anteprima", nullptr, Row::Checked},
        {},
        {&mnuSHWLanguage, "mnuSHWLanguage", "&Lingua..."},
        {},
        {&mnuSHWModifySlide, "mnuSHWModifySlide", "&Modifica diapositiva...", "Ctrl+W"},
    });

    mnuSHWPres = menuBar()->addMenu(QStringLiteral("&Presentazione"));
    mnuSHWPres->setObjectName(QStringLiteral("mnuSHWPres"));
    designer::Frame::AddMenuRows(mnuSHWPres, {
        {&mnuSHWPresAdd, "mnuSHWPresAdd", "&Aggiungi diapositiva", "Ctrl+D"},
        {&mnuSHWPresRemove, "mnuSHWPresRemove", "&Rimuovi diapositiva"},
        {},
        {&mnuSHWPresMoveBefore, "mnuSHWPresMoveBefore", "Sposta diapositiva in alto"},
        {&mnuSHWPresMoveAfter, "mnuSHWPresMoveAfter", "Sposta diapositiva in basso"},
        {},
        {&mnuSHWPresMoveToStart, "mnuSHWPresMoveToStart", "Sposta diapositiva all'&inizio"},
        {&mnuSHWPresMoveToEnd, "mnuSHWPresMoveToEnd", "Sposta diapositiva alla fine"},
        {},
        {&mnuSHWPreferences, "mnuSHWPreferences", "Impostazioni..."},
    });
}

// Makes the bars for slides and for presentations side by side in one row, each in a panel of its
// own. ShowSlideBars swaps them by hiding a panel, and a hidden panel takes no room in the row.
void frmMain::MakeBars(QVBoxLayout* column)
{
    pnlToolBar = new QWidget(this);
    pnlToolBar->setObjectName(QStringLiteral("pnlToolBar"));
    // A height of 420 twips and 2 pixels more: at 15 twips to the pixel, 28 + 2 = 30.
    pnlToolBar->setFixedHeight(420 / kTpp + 2);
    // The grey line runs along the top of the tool-bar area, over its whole
    // width, and the bars stand below it.
    auto* rows = new QVBoxLayout(pnlToolBar);
    // No margins here, or the line would not reach the edges. The buttons get their margins from
    // the inner row.
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    LinBar = new QFrame(pnlToolBar);
    LinBar->setObjectName(QStringLiteral("LinBar"));
    LinBar->setFrameShape(QFrame::HLine);
    LinBar->setFrameShadow(QFrame::Sunken);
    rows->addWidget(LinBar);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(4);
    // The stretch gives the row all the height below the line.
    rows->addLayout(row, 1);
    mxpSlideBar = new mx3d::MxPanel(pnlToolBar);
    mxpSlideBar->setObjectName(QStringLiteral("mxpSlideBar"));
    mxpPresentBar = new mx3d::MxPanel(pnlToolBar);
    mxpPresentBar->setObjectName(QStringLiteral("mxpPresentBar"));
    mxpSlideBar->setCaption(QString());
    mxpPresentBar->setCaption(QString());
    tlbSlideBar = new QToolBar(mxpSlideBar);
    tlbSlideBar->setObjectName(QStringLiteral("tlbSlideBar"));
    tlbPresentBar = new QToolBar(mxpPresentBar);
    tlbPresentBar->setObjectName(QStringLiteral("tlbPresentBar"));
    // Both bars get the same margins and icon size here, so a change applies to the two alike.
    for (auto [holder, bar] : {std::pair{mxpSlideBar, tlbSlideBar}, std::pair{mxpPresentBar, tlbPresentBar}}) {
        auto* inside = new QHBoxLayout(holder);
        inside->setContentsMargins(2, 0, 2, 0);
        inside->addWidget(bar);
        bar->setIconSize(QSize(20, 20));
        row->addWidget(holder);
    }
    // The empty stretch at the end takes the spare width and keeps the visible bar at the left.
    row->addStretch(1);

    using Button = designer::Frame::ToolButton;
    using designer::ToolPicture;
    // An entry without a name is a separator, and the picture written beside it just fills the
    // field. The order is also the numbering of SlideButtons, and SetMenu counts on "Nuovo",
    // "Apri" and "Salva" being the first three.
    static const Button slideButtons[] = {
        {"Nuovo", ToolPicture::New}, {"Apri", ToolPicture::Open}, {"Salva", ToolPicture::Save},
        {nullptr, ToolPicture::New}, {"Informazioni", ToolPicture::Info}, {"Editor Grafico", ToolPicture::Editor},
        {"Inserimento veloce", ToolPicture::Browser}, {nullptr, ToolPicture::New},
        {"Porta in primo piano", ToolPicture::Front}, {"Porta in ultimo piano", ToolPicture::Back},
        {"Ordine", ToolPicture::Order}, {nullptr, ToolPicture::New},
        {"Inserisci Sfondo", ToolPicture::Background}, {"Inserisci Immagine", ToolPicture::Image},
        {"Inserisci Testo", ToolPicture::Text}, {"Inserisci Testo ruotato", ToolPicture::RotatingText},
        {"Inserisci Testo in movimento", ToolPicture::MovingText}, {"Inserisci Figura", ToolPicture::Shape},
        {"Inserisci Linea", ToolPicture::Line}, {"Inserisci Animazione", ToolPicture::Animation},
        {"Inserisci Video", ToolPicture::Video}, {nullptr, ToolPicture::New},
        {"Prova diapositiva", ToolPicture::Play},
    };
    // Separators keep their place in the result as null, so that positions agree with the table: 3
    // is null and 4 is "Informazioni". Code going through the buttons must test for null.
    SlideButtons = designer::Frame::AddToolButtons(tlbSlideBar, slideButtons, std::size(slideButtons),
                                                 designer::Frame::Separators::Null);
    static const Button presentButtons[] = {
        {"Nuovo", ToolPicture::New}, {"Apri", ToolPicture::Open}, {"Salva", ToolPicture::Save},
        {nullptr, ToolPicture::New}, {"Inserisci diapositiva", ToolPicture::AddSlide},
        {"Elimina diapositiva", ToolPicture::RemoveSlide}, {"Modifica diapositiva", ToolPicture::Editor},
        {nullptr, ToolPicture::New}, {"Sposta all'inizio", ToolPicture::ToStart}, {"Sposta in alto", ToolPicture::Up},
        {"Sposta in basso", ToolPicture::Down}, {"Sposta alla fine", ToolPicture::ToEnd}, {nullptr, ToolPicture::New},
        {"Impostazioni presentazione", ToolPicture::Info}, {nullptr, ToolPicture::New},
        {"Esegui presentazione", ToolPicture::Play},
    };
    // Numbered in the same way: 3 is null, and 4 is "Inserisci diapositiva".
    PresentButtons = designer::Frame::AddToolButtons(tlbPresentBar, presentButtons, std::size(presentButtons),
                                                   designer::Frame::Separators::Null);
    column->addWidget(pnlToolBar);
}

// Made at the first request and returned again at later ones. It is a hidden child of the tool-bar
// area, so MakeBars must have run before, and it goes when that area is deleted.
platform::fx::FxVideo* frmMain::VideoBuffer()
{
    if (!m_videoBuffer) {
        m_videoBuffer = new platform::fx::FxVideo(pnlToolBar);
        m_videoBuffer->setObjectName(QStringLiteral("fxvVideoBuffer"));
        m_videoBuffer->setVisible(false);
    }
    return m_videoBuffer;
}

// Made at the first request like the video buffer, and under the same condition: the tool-bar area
// must exist. It stays hidden, apart from the stage the user edits on.
runtime::MxSlide* frmMain::PreviewStage()
{
    if (!m_previewStage) {
        m_previewStage = new runtime::MxSlide(pnlToolBar);
        m_previewStage->setObjectName(QStringLiteral("mxsPreview"));
        m_previewStage->setVisible(false);
    }
    return m_previewStage;
}

// Goes by whether the surface's window is visible; an open slide whose surface is hidden does not
// count as active.
bool frmMain::BuilderActive() const
{
    return BuilderWindow()->isVisible();
}

// Fits menus and buttons to what is open: 1 for a slide, 2 for a presentation, 0 for neither. Must
// be called again whenever that changes.
void frmMain::SetMenu(int kind)
{
    const bool slide = kind == 1;
    const bool presentation = kind == 2;
    // A menu is taken off the menu bar through its action; hiding the QMenu itself would just
    // close its popup.
    for (QMenu* menu : {mnuEdit, mnuInsert, mnuOptions, mnuObjects})
        menu->menuAction()->setVisible(slide);
    mnuSHWOption->menuAction()->setVisible(presentation);
    mnuSHWPres->menuAction()->setVisible(presentation);
    // Saving and playing serve both kinds, while going back to the saved state, below, is offered
    // for a slide alone.
    for (QAction* item : {mnuFileSave, mnuFileSaveAs, mnuFileSep1, mnuFilePlay})
        item->setVisible(slide || presentation);
    mnuFileRestore->setVisible(slide);
    // One entry and one shortcut serve both kinds, so its words change with what it will play.
    mnuFilePlay->setText(presentation ? QStringLiteral("&Esegui presentazione") : QStringLiteral("&Prova diapositiva"));
    // For a presentation the bars are left as they stand here; ShowSlideBars(false) is what brings
    // up the presentation's bar.
    if (kind == 0 || kind == 1) {
        ShowSlideBars(true);
        // Starts at 3 to leave "Nuovo", "Apri" and "Salva" as they are. With nothing open the
        // buttons after them are greyed, and with a slide they are enabled.
        for (size_t i = 3; i < SlideButtons.size(); ++i)
            if (SlideButtons[i])
                SlideButtons[i]->setEnabled(slide);
    }
}

void frmMain::ShowSlideBars(bool slide)
{
    mxpSlideBar->setVisible(slide);
    // The two bars do not show together, but both can be hidden: with a presentation whose
    // tool-bar entry is unchecked. The slide's bar does not depend on that entry.
    mxpPresentBar->setVisible(!slide && mnuSHWToolBar->isChecked());
}

void frmMain::ShowStatusBar(bool show)
{
    // The user's choice in the menu has the last word: asking to show the bar has no effect while
    // its entry is unchecked.
    pnlStatusBar->setVisible(show && mnuOptionsStatusbar->isChecked());
}

bool frmMain::DocumentBusy() const
{
    // Without a current slide the stage is not asked, and the answer is that nothing is busy.
    return Program().CurrentSlide && m_builder->mxsSlide->Busy();
}

// Receives the stage's progress by way of the editing surface. A stage may report while there is
// no current slide, and the file name is then empty.
void frmMain::LoadingProgress(int percentage)
{
    const auto slide = Program().CurrentSlide;
    ShowLoading(percentage, slide ? slide->FileName() : QString());
}

void frmMain::PlaceLoadingPanel()
{
    // The panel covers the bar completely. No layout holds it there, which is why resizeEvent has
    // to place it again.
    pnlStatus->setGeometry(pnlStatusBar->rect());
}

void frmMain::PopupObjectMenu()
{
    // popup returns at once and does not wait for a choice; the chosen entry acts through its own
    // connection.
    mnuObjects->popup(QCursor::pos());
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Done after the base class has handled the new size. A hidden panel is left alone, since
    // PlaceLoadingPanel can place it when it is needed.
    if (pnlStatus->isVisible())
        pnlStatus->setGeometry(pnlStatusBar->rect());
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // While a fit is waiting, further resizes queue no other: dragging the window's edge may send
    // many, and the one fit uses the size reached by then.
    if (watched == mdiArea->viewport() && event->type() == QEvent::Resize && !m_fitQueued) {
        // Fitted once the work area has finished its own resizing: fitting
        // shows the preview, which lets other events in, and the area
        // ignores a resize (the window maximised) that comes while it is
        // still placing its view, which would keep the old size.
        m_fitQueued = true;
        // The queued call runs when control is back in the event loop, not inside this event.
        QMetaObject::invokeMethod(this, &frmMain::FitToArea, Qt::QueuedConnection);
    }
    // The event is passed on in either case, so that the work area and the base window still
    // handle it.
    return DesignerWindow::eventFilter(watched, event);
}

void frmMain::FitToArea()
{
    // Cleared before the fitting, not after it: fitting lets other events in, and a resize
    // arriving then must be able to queue a new fit.
    m_fitQueued = false;
    // A presentation's window comes first when it is visible; otherwise the editing surface is
    // fitted if a slide is open. With neither there is nothing to fit.
    if (QWidget* window = Program().Presentation().Window(); window && window->isVisible())
        Global::FitSlideToWindow(window);
    else if (Program().CurrentSlide)
        Global::FitSlideToWindow(m_builder);
}

// A request to close does not close the window by itself: it is refused and handed to Exit, which
// takes over from there.
void frmMain::closeEvent(QCloseEvent* event)
{
    // Once the program has ended the close goes through. Without this test the window would refuse
    // that one as well and call Exit again.
    if (Program().Ended()) {
        event->accept();
        return;
    }
    event->ignore();
    Exit();
}

} // namespace show
