/*
 * Runs the editor's main window: it stacks the bars, the ruler, the client area and the status bar
 * by hand, switches commands with the presence of a document, and answers link requests from
 * another program. Size changes pass through Form_Resize, which calls LayOut first and then places
 * what depends on its result. A document counts as open when the document window exists and has a
 * caption, not merely when it is loaded. Once Unload has set m_unloading, activation, the close
 * prompt and link requests are all passed over.
 */
#include "text/frmMain.h"
#include "text/frmRooll.h"

#include "common/Utility.h"
#include "controls/MxPanel.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/ipc/LinkClient.h"
#include "platform/ipc/LinkExecuteRequest.h"
#include "platform/ipc/LinkServer.h"
#include "platform/richtext/ATX32.h"
#include "platform/ui/BgrColor.h"
#include "platform/ui/Events.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"
#include "platform/ui/WindowManager.h"
#include "text/Global.h"
#include "text/PagePartBand.h"
#include "text/TextProgram.h"
#include "text/TextUtility.h"
#include "text/ToolBar.h"
#include "text/frmBuilder.h"
#include "text/modRool.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>

using platform::ScreenMetrics;

namespace text {

namespace {

// A twip is 1/1440 inch, so at 96 dots per inch 15 twips make one pixel.
int Pixels(int twips)
{
    return ScreenMetrics::TwipsToPixels(twips);
}

int Twips(int pixels)
{
    return ScreenMetrics::PixelsToTwips(pixels);
}

} // namespace

frmMain::frmMain()
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Brevano Text 2.0"));
    Program().setMainWindow(this);
    setCentralWidget(new QWidget(this));
    m_client = new QWidget(centralWidget());
    m_client->setObjectName(QStringLiteral("client"));
    // Menus and bars come before LoadBuilder and SetMenu, which use them through plain pointers.
    // Serving starts last, so a link request meets a finished window.
    MakeMenus();
    MakeToolBars();
    MakeStatusBar();
    ConnectCommands();

    Program().Find() = FindSettings();
    Program().setSettingsChanged(false);
    modRool::FillFontLists();
    LoadBuilder();
    TextUtility::LoadSettings();
    SetMenu();
    Serve();
}

// The server's handlers capture this window, so the server goes before the members and child
// widgets they use.
frmMain::~frmMain()
{
    // Requests end with the window that serves them.
    m_server.reset();
}

// Finds the entry by object name among the window's descendants; an unknown name gives null.
QAction* frmMain::Menu(const QString& name) const
{
    return findChild<QAction*>(name);
}

frmBuilder* frmMain::Builder() const
{
    return m_builder;
}

frmBuilder* frmMain::LoadBuilder()
{
    if (!m_builder) {
        m_builder = new frmBuilder(*this, m_client);
        m_builder->setGeometry(0, 0, m_client->width(), m_client->height());
        // The new window stays hidden and without a caption, so SetMenu still treats the editor as
        // having no document.
        m_builder->hide();
        ApplyBackColor(Program().Settings().BackColor);
        modRool::LoadRuler();
        // The cells tell the new text, not the one before it.
        m_builder->ShowPlace();
    }
    return m_builder;
}

// The prompt comes first, and a refusal leaves everything as it was. Past that point the window is
// destroyed, the claim dropped and the ruler unbound before the menus are set again.
bool frmMain::UnloadBuilder()
{
    if (!m_builder)
        return true;
    if (!m_builder->QueryUnload())
        return false;
    // Deleting the window clears the QPointer, which is how SetMenu below sees that no document is
    // open.
    delete m_builder.data();
    // No text is open: another program may change it now.
    Program().Claim = common::DocumentClaim();
    // The ruler stays, disabled, until a document binds it again.
    modRool::BindRuler(nullptr);
    SetMenu();
    return true;
}

void frmMain::ApplyBackColor(quint32 colour)
{
    if (!m_builder)
        return;
    QPalette palette = m_builder->palette();
    palette.setColor(QPalette::Window, platform::ColorFromBgr(colour));
    m_builder->setPalette(palette);
    m_builder->ATX3h->setBackColor(int(colour));
    for (PagePartBand* band : {m_builder->HeaderBand(), m_builder->FooterBand()})
        band->Edit()->setBackColor(int(colour));
}

void frmMain::SetMenu()
{
    const bool open = m_builder && !m_builder->Caption().isEmpty();
    for (QAction* entry : {mfsave, mfsaa, mfprints, mfprint, mfb1, mfb3, medit->menuAction(),
                           mVisualizza->menuAction(), mInserisci->menuAction(), mcharacter->menuAction()})
        entry->setVisible(open);
    // Button positions count from 1. The first two stay out of the loop, so they keep working
    // without a document, and separators are never enabled.
    for (int position = 3; position <= tlbToolBar->Count(); ++position)
        tlbToolBar->Buttons(position)->setEnabled(open && tlbToolBar->Buttons(position)->ButtonKind()
                                                               != ToolBarButton::Separator);
    CboFontName->setEnabled(open);
    if (!open)
        ShowDefaultFontName();
    CboFontDim->setEnabled(open);
    for (int position = 1; position <= tlbFormatBar->Count(); ++position)
        tlbFormatBar->Buttons(position)->setEnabled(open && tlbFormatBar->Buttons(position)->ButtonKind()
                                                                 != ToolBarButton::Separator);
    // The loops above enabled the buttons wholesale, so these narrower states must come after them
    // or they would be overwritten. Cut and copy need a selection, undo needs something to undo.
    if (open && m_builder->ATX3h) {
        // Cut, copy and undo follow the text from here on.
        const bool selected = m_builder->ATX3h->Select();
        tlbToolBar->Buttons(5)->setEnabled(selected);
        tlbToolBar->Buttons(6)->setEnabled(selected);
        tlbToolBar->Buttons(8)->setEnabled(m_builder->ATX3h->UnDoAction() > 0);
        m_builder->FollowPlace();
    }
}

// Takes the wanted bars from the menu check marks, not from what is visible now. With both bars 28
// pixels high and a line of 1 pixel, the strip is 57 high, the tool bar sits at 1 and the format
// bar at 29; alone, the format bar moves up to 1.
void frmMain::SetUpToolBars()
{
    const bool tools = mToolbar->isChecked();
    const bool formats = mFormatBar->isChecked();
    const int toolHeight = mxpToolBar->height();
    const int formatHeight = mxpFormatBar->height();
    const int line = Pixels(15);
    picToolBars->setFixedHeight(tools && formats ? toolHeight + formatHeight + line : toolHeight + line);
    mxpToolBar->move(0, line);
    mxpFormatBar->move(0, tools ? toolHeight + line : line);
    mxpToolBar->setVisible(tools);
    mxpFormatBar->setVisible(formats);
    // The strip's visibility must be settled before Form_Resize, because LayOut gives it room only
    // while it is visible.
    picToolBars->setVisible(tools || formats);
    Form_Resize();
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmMain::Form_Resize()
{
    // LayOut comes first: the document window copies the client area's size, and the status bar's
    // contents are placed from the width set there.
    LayOut();
    const int width = centralWidget()->width();
    LinBar->setGeometry(0, 0, width, Pixels(15));
    for (QWidget* bar : {static_cast<QWidget*>(mxpToolBar), static_cast<QWidget*>(mxpFormatBar)})
        bar->resize(width, bar->height());
    if (m_builder)
        m_builder->setGeometry(0, 0, m_client->width(), m_client->height());
    PicPuls->move(pnlStatusBar->width() - Pixels(120) - PicPuls->width(), 0);
    pnlStatusBar_Resize();
}

void frmMain::LayOut()
{
    // The bars are aligned to the top and the status bar to the bottom; the
    // client area takes what is left.
    const int width = centralWidget()->width();
    const int height = centralWidget()->height();
    int top = picToolBars->isVisible() ? picToolBars->height() : 0;
    const int bottom = pnlStatusBar->isVisible() ? Pixels(kStatusBarHeight) : 0;
    picToolBars->setGeometry(0, 0, width, picToolBars->height());
    pnlStatusBar->setGeometry(0, height - bottom, width, Pixels(kStatusBarHeight));
    // The ruler's bar, when it is attached, lies under the bars.
    const frmRooll* ruler = modRool::Ruler();
    // The ruler takes room only while it is a child of the central widget. Testing isHidden
    // instead of isVisible counts it even before the main window itself is on screen.
    if (ruler && ruler->Picture1->parentWidget() == centralWidget() && !ruler->Picture1->isHidden()) {
        ruler->Picture1->setGeometry(0, top, width, Pixels(frmRooll::kBarHeight));
        top += ruler->Picture1->height();
    }
    // With a height of 600, a strip of 57, no ruler and a status bar of 24 pixels, the client area
    // gets 519. In a very low window the difference turns negative and is held at 0.
    m_client->setGeometry(0, top, width, std::max(0, height - top - bottom));
}

void frmMain::pnlStatusBar_Resize()
{
    // The description cell gets what remains right of its own left edge, less PicPuls and a gap as
    // wide as the first panel's left offset. For 12000 twips, with the cell at 6000, the panel at
    // 60 and PicPuls 900 wide, that is 5040. When nothing remains the cell keeps its old width.
    const int width = Twips(pnlStatusBar->width()) - Twips(MxpDescr->x()) - Twips(MxpPanel1->x())
        - Twips(PicPuls->width());
    if (width > 0)
        MxpDescr->resize(Pixels(width), MxpDescr->height());
}

void frmMain::LayOutRuler()
{
    Form_Resize();
}

void frmMain::Form_Activate()
{
    platform::SetScreenPointer(platform::MousePointer::Default);
    if (m_builder)
        m_builder->Form_Activate();
    if (mToolTab->isChecked()) {
        // Read before AttachRuler, which may change the answer. The ruler is bound to the text
        // only when it was not attached before and a document is open, so later activations leave
        // the binding alone.
        const bool attached = modRool::Ruler() && modRool::Ruler()->Picture1->parentWidget() == centralWidget();
        modRool::AttachRuler(this);
        if (!attached && m_builder && !m_builder->Caption().isEmpty())
            modRool::BindRuler(m_builder->ATX3h);
    }
    SetUpToolBars();
    platform::DoEvents();
    if (mToolStato->isChecked()) {
        // The panel has to be shown before LayOut, which reserves space at the bottom only for a
        // visible status bar.
        pnlStatusBar->show();
        LayOut();
        platform::DoEvents();
    }
}

bool frmMain::event(QEvent* event)
{
    const bool handled = QMainWindow::event(event);
    // Shown the first time the window counts as activated: a desktop
    // without a window manager never activates it.
    if ((event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) && !m_unloading)
        Form_Activate();
    return handled;
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // During the quit sequence the close is accepted without asking again.
    if (m_unloading || Program().Ended()) {
        event->accept();
        return;
    }
    if (!Global::QuitEditor()) {
        // The user kept the text: the program goes on with it.
        Program().setCloseCancelled(false);
        event->ignore();
        return;
    }
    event->accept();
}

void frmMain::ShowDescription(QObject* watched)
{
    // The table holds pointers to members, not labels, so it can be static and is resolved against
    // this window at each comparison.
    static const struct
    {
        QLabel* frmMain::*label;
        const char* description;
    } cells[] = {
        {&frmMain::LblPag, "Indica la pagina corrente"},
        {&frmMain::LblSez, "Indica il paragrafo corrente"},
        {&frmMain::LblRi, "Indica la riga sulla quale è posizionato il cursore"},
        {&frmMain::LblCc, "Indica la colonna sulla quale è presente il cursore"},
        {&frmMain::LblSel, "Indica la dimensione della selezione (Riga : Colonna)"},
        {&frmMain::LblLinea, "Indica la linea sul quale è presente il cursore rispetto alla pagina"},
    };
    for (const auto& cell : cells)
        if (watched == this->*cell.label) {
            MxpDescr->setCaption(QString::fromUtf8(cell.description));
            return;
        }
    // Buttons are recognised by having a bar as parent. Anything else under the pointer empties
    // the description.
    const bool onBar = watched == tlbToolBar || watched == tlbFormatBar || watched == tlbBottomBar
        || (watched->parent() == tlbToolBar || watched->parent() == tlbFormatBar
            || watched->parent() == tlbBottomBar);
    MxpDescr->setCaption(onBar ? QStringLiteral("Posiziona il mouse sul pulsante per ricevere informazioni")
                               : QString());
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // The events are only observed: the result comes from the base class, so the widget still
    // receives them. Focus landing on the tool bar's panel is handed on to the text.
    if (event->type() == QEvent::Enter)
        ShowDescription(watched);
    else if (event->type() == QEvent::FocusIn && watched == mxpToolBar && m_builder)
        m_builder->ATX3h->setFocus();
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::Serve()
{
    const LinkNames& names = Program().Links();
    // The handlers are set before Listen, so they are in place when the first request arrives.
    m_server = std::make_unique<platform::ipc::LinkServer>(names.application, names.topic);
    m_server->setLinkExecuteHandler([this](platform::ipc::LinkExecuteRequest& request) { Form_LinkExecute(request); });
    m_server->setLinkActivateHandler([this] { return Form_LinkActivate(); });
    connect(m_server.get(), &platform::ipc::LinkServer::LinkError, this, &frmMain::Form_LinkError);
    // A second copy of the editor goes on without serving.
    m_server->Listen();
}

// Closes the link but keeps the server object, which lives until the destructor.
void frmMain::StopServing()
{
    if (m_server)
        m_server->Close();
}

// The flag is raised before the window is hidden, so events caused by hiding already find it set.
// Deletion is deferred to the event loop, because callers may still be running inside this
// window's methods.
void frmMain::Unload()
{
    modRool::HideRuler();
    m_unloading = true;
    StopServing();
    hide();
    deleteLater();
}

// Carries out one command. The path starts one character after the verb: "TextOpenFile C:\a.atx"
// has a verb of 12 characters and its path at index 13. Refused or unknown commands return before
// Cancel is cleared. An open request with an empty path opens nothing but is still accepted and
// brings the window forward.
void frmMain::Form_LinkExecute(platform::ipc::LinkExecuteRequest& request)
{
    const QString command = common::Utility::TrimBlanks(request.CmdStr());
    // The window cannot take the focus while one of its dialogs is open, nor
    // while it serves another request.
    if (platform::ModalDepth() > 0 || m_serving || m_unloading) {
        platform::Prompts().Beep();
        return;
    }
    m_serving = true;
    // The guard clears the flag on each way out, including the early returns below and an
    // exception.
    const auto served = qScopeGuard([this] { m_serving = false; });
    Form_LinkActivate();
    if (command.left(12) == QLatin1String("TextOpenFile")) {
        const QString path = command.mid(13);
        if (!path.isEmpty())
            Global::OpenText(path);
    } else if (command.left(11) == QLatin1String("TextNewFile")) {
        const QString path = command.mid(12);
        // A new text is written where it is named only from a whole path.
        if (!TextUtility::IsDrivePath(path))
            return;
        Global::NewText(path);
        // The caption shows whether the new text really took over, since the user may have kept
        // the old one. Only then is the path recorded.
        if (m_builder && m_builder->Caption() == path)
            Program().setNewFilePath(path);
    } else {
        return;
    }
    mfOrvanto->setVisible(true);
    request.setCancel(false);
}

bool frmMain::Form_LinkActivate()
{
    // A dialog that is open keeps the focus, so the activation is declined.
    if (platform::ModalDepth() > 0 || m_unloading)
        return false;
    platform::BringForward(*this);
    return true;
}

void frmMain::Form_LinkError(int)
{
    platform::MsgBox(QStringLiteral("Errore nel collegamento DDE"), platform::MsgIcon::Exclamation);
}

} // namespace text
