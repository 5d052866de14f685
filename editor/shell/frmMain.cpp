/*
 * Builds the main window with its menus, tool bars and status bar, and answers its resizing,
 * closing, sound preview and link commands. The constructor makes the menus and tool bars first,
 * starts the link server, then adds the status bar, which borrows the tool bars' style.
 * Form_Resize keeps the parts on the right in place at each change of size. A link command passes
 * through LinkExecute, which refuses it while a dialog is open and otherwise shows text windows or
 * the background again. ShellState owns the window: MainForm makes it on first use, while
 * LoadedMainForm only looks for it.
 */
#include "editor/shell/frmMain.h"

#include "editor/shell/Global.h"
#include "editor/shell/PropertyCommands.h"
#include "editor/shell/ShellState.h"
#include "editor/shell/frmDocInfo.h"
#include "editor/shell/frmMap.h"

#include "platform/core/UserPaths.h"
#include "runtime/MxSlide.h"
#include "runtime/MxWinText.h"
#include "runtime/RuntimeServices.h"
#include "runtime/ToolBarPictures.h"
#include "runtime/Visual.h"
#include "runtime/frmBuilder.h"

#include "common/AppContext.h"
#include "common/DocumentClaim.h"
#include "common/PlayerMode.h"
#include "common/Utility.h"
#include "common/WindowKinds.h"
#include "common/classCountry.h"
#include "common/classMxApplication.h"
#include "controls/MxPanel.h"
#include "model/classMxNode.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "platform/core/Error.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/ipc/LinkExecuteRequest.h"
#include "platform/ipc/LinkServer.h"
#include "platform/sound/FxSound.h"
#include "platform/ui/Events.h"
#include "platform/ui/FontSetup.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"
#include "platform/ui/TwipsLayout.h"
#include "platform/ui/WindowManager.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QProxyStyle>
#include <QResizeEvent>
#include <QToolBar>
#include <QVBoxLayout>

namespace editor {

using platform::ScreenMetrics;
using platform::sound::FxSound;

namespace {

// The tool bars stand in places sized for 16-pixel pictures on 23 x 22
// buttons: no handle, no gaps, narrow separators.
class TightToolBars : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        // With margins, spacing and frame at 0 the main bar's ten buttons and four separators take
        // 10 x 23 + 4 x 6 = 254 pixels. Metrics not named here come from the underlying style.
        switch (metric) {
        case PM_ToolBarItemSpacing:
        case PM_ToolBarItemMargin:
        case PM_ToolBarFrameWidth: return 0;
        case PM_ToolBarSeparatorExtent: return 6;
        default: return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

// Sizes only the buttons the bar has when it is called, so it must run after the last addAction.
// Separators keep the width the style gives them. The bar does not take ownership of the style, so
// the caller has to keep it alive as long as the bar.
void MakeTight(QToolBar* bar, QStyle* style)
{
    bar->setStyle(style);
    bar->setMovable(false);
    bar->setIconSize(QSize(16, 16));
    for (QAction* action : bar->actions())
        if (QWidget* button = bar->widgetForAction(action); button && !action->isSeparator())
            button->setFixedSize(23, 22);
}

const QString kTitle = QStringLiteral("Brevano Orvanto");
const QString kRelease = QStringLiteral("5.0");

// May give null, so both callers fall back on kTitle, and SetCaption on kRelease as well.
std::shared_ptr<common::classMxApplication> Identity()
{
    return common::App().Get<common::classMxApplication>();
}

// The menu owns the action. The object name lets code find an item that no member keeps, such as
// mnuInsertImage, so it must stay unique within the window. An empty key sequence sets no
// shortcut.
QAction* Item(QMenu* menu, const char* name, const QString& caption, const QKeySequence& keys = QKeySequence())
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    if (!keys.isEmpty())
        action->setShortcut(keys);
    return action;
}

QAction* Separator(QMenu* menu, const char* name)
{
    QAction* action = menu->addSeparator();
    action->setObjectName(QLatin1String(name));
    return action;
}

// The submenu and the action that stands for it in the parent share one name, so a search by type
// finds either: the QMenu to fill it, the QAction to show, hide or enable it.
QMenu* Menu(QMenu* parent, const char* name, const QString& caption)
{
    QMenu* menu = parent->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

QMenu* TopMenu(QMenuBar* bar, const char* name, const QString& caption)
{
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

mx3d::MxPanel* Panel(QWidget* parent, const char* name, const QString& tip, int left, int top, int width, int height)
{
    auto* panel = platform::MakeControl<mx3d::MxPanel>(parent, QLatin1String(name), QString(), left, top, width,
                                                       height);
    panel->setStyle(mx3d::PnlLabel);
    if (!tip.isEmpty())
        panel->setToolTip(tip);
    return panel;
}

int Twips(int pixels)
{
    return pixels * ScreenMetrics::kTwipsPerPixel;
}

int Pixels(int twips)
{
    return ScreenMetrics::TwipsToPixels(twips);
}

} // namespace

frmMain::frmMain()
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kTitle + QLatin1Char(' ') + kRelease);

    auto* frame = new QWidget(this);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(frame);

    MakeMenus();
    // The tool bars come before MakeStatusBar, which looks up the style they leave behind by name.
    MakeToolBars();
    // The link server measures no text: it starts while the font
    // configuration is still being read.
    const auto identity = Identity();
    const QString application = identity && !identity->Title().isEmpty() ? identity->Title() : kTitle;
    m_server = std::make_unique<platform::ipc::LinkServer>(application, QStringLiteral("BrevanoDoc"));
    m_server->setLinkExecuteHandler([this](platform::ipc::LinkExecuteRequest& request) {
        // Starts as refused: LinkExecute clears it only once it has taken the command, so each of
        // its early returns reports a refusal to the partner.
        bool cancel = true;
        LinkExecute(request.CmdStr(), cancel);
        request.setCancel(cancel);
    });
    m_server->setLinkActivateHandler([this] { return LinkActivate(); });
    connect(m_server.get(), &platform::ipc::LinkServer::LinkError, this, [this](int error) { LinkError(error); });
    // A program of the user that serves the name already (the authoring
    // program while the player runs) keeps it; this window then serves none.
    m_server->Listen();
    // The status bar's panels measure the window's first text: the font
    // configuration that the program's start began to read must be there.
    platform::FinishFontSetup();
    layout->addWidget(pnlToolbar);
    // The area in which the stage form sits.
    auto* client = new QWidget(frame);
    client->setObjectName(QStringLiteral("mdiClient"));
    layout->addWidget(client, 1);
    MakeStatusBar();
    layout->addWidget(pnlStatusBar);

    fxdPreview = new FxSound(this);
    fxdPreview->setObjectName(QStringLiteral("fxdPreview"));

    // Comes last because the resize event that follows from it runs Form_Resize, which uses the
    // tool bars and the parts of the status bar it moves; they must all exist by then.
    resize(Pixels(9600), Pixels(7200));
}

frmMain::~frmMain()
{
    fxdPreview->setWaveCommand(FxSound::StopAll);
    fxdPreview->setCommand(FxSound::MidiStop);
}

void frmMain::MakeMenus()
{
    QMenuBar* bar = menuBar();
    mnuFile = TopMenu(bar, "mnuFile", QStringLiteral("&File"));
    mnuFileNew = Item(mnuFile, "mnuFileNew", QStringLiteral("&Nuovo"), QKeySequence(QStringLiteral("Ctrl+N")));
    // Ctrl+A opens and Ctrl+O is the order command further down. A second action on either key
    // would make the shortcut ambiguous, and Qt then triggers neither.
    mnuFileOpen = Item(mnuFile, "mnuFileOpen", QStringLiteral("&Apri..."), QKeySequence(QStringLiteral("Ctrl+A")));
    mnuFileSave = Item(mnuFile, "mnuFileSave", QStringLiteral("&Salva"), QKeySequence(QStringLiteral("Ctrl+S")));
    mnuFileSaveAs = Item(mnuFile, "mnuFileSaveAs", QStringLiteral("Sal&va come..."));
    mnuFileRestore = Item(mnuFile, "mnuFileRestore", QStringLiteral("Recupera &documento"));
    mnuFilePrint = Item(mnuFile, "mnuFilePrint", QStringLiteral("S&tampa..."));
    mnuFileSep1 = Separator(mnuFile, "mnuFileSep1");
    mnuFilePlayer = Item(mnuFile, "mnuFilePlayer", QStringLiteral("&Lettore"), QKeySequence(Qt::Key_F4));
    Separator(mnuFile, "mnuFileSep2");
    mnuFileExit = Item(mnuFile, "mnuFileExit", QStringLiteral("&Esci"));

    mnuEdit = TopMenu(bar, "mnuEdit", QStringLiteral("&Modifica"));
    mnuEditCut = Item(mnuEdit, "mnuEditCut", QStringLiteral("&Taglia"), QKeySequence(QStringLiteral("Ctrl+X")));
    mnuEditCopy = Item(mnuEdit, "mnuEditCopy", QStringLiteral("Co&pia"), QKeySequence(QStringLiteral("Ctrl+C")));
    mnuEditPaste = Item(mnuEdit, "mnuEditPaste", QStringLiteral("&Incolla"), QKeySequence(QStringLiteral("Ctrl+V")));
    mnuEditDeleteObject = Item(mnuEdit, "mnuEditDeleteObject", QStringLiteral("&Elimina"),
                               QKeySequence(Qt::Key_Delete));
    Separator(mnuEdit, "mnuEditSep1");
    QMenu* node = Menu(mnuEdit, "mnuEditNode", QStringLiteral("Nodo"));
    Item(node, "mnuEditCopyNode", QStringLiteral("Co&pia nodo"));
    QMenu* pasteNode = Menu(node, "mnuEditPastenode", QStringLiteral("I&ncolla nodo"));
    // Keeps the submenu's action and not the menu, so that it can be disabled below in one list
    // with cut, copy and paste; its three entries are then out of reach as well.
    mnuEditPastenode = pasteNode->menuAction();
    Item(pasteNode, "mnuEditPastenodeAll", QStringLiteral("&Tutto"));
    Item(pasteNode, "mnuEditPastenodeWindows", QStringLiteral("Solo &finestre"));
    Item(pasteNode, "mnuEditPastenodeLinks", QStringLiteral("Solo &collegamenti"));
    QMenu* remove = Menu(mnuEdit, "mnuEditDelete", QStringLiteral("E&limina"));
    Item(remove, "mnuEditDeleteAll", QStringLiteral("&Tutto"));
    Item(remove, "mnuEditDeleteSound", QStringLiteral("&Suono"));
    Separator(mnuEdit, "mnuEditSep2");
    mnuEditGraphEditor = Item(mnuEdit, "mnuEditGraphEditor", QStringLiteral("Richiama l'editor &grafico"));
    mnuEditCallshow = Item(mnuEdit, "mnuEditCallshow", QStringLiteral("Richiama Brevano &Show"));
    mnuEditCalltext = Item(mnuEdit, "mnuEditCalltext", QStringLiteral("Richiama Brevano Te&xt"));
    Separator(mnuEdit, "mnuEditSep3");
    mnuWinPosition = Item(mnuEdit, "mnuWinPosition", QStringLiteral("Posizion&a/Dimensiona finestre"),
                          QKeySequence(Qt::Key_F2));
    mnuWinPosition->setCheckable(true);
    for (QAction* action : {mnuEditCut, mnuEditCopy, mnuEditPaste, mnuEditPastenode})
        action->setEnabled(false);

    mnuInsert = TopMenu(bar, "mnuInsert", QStringLiteral("&Inserisci"));
    Item(mnuInsert, "mnuInsertBackg", QStringLiteral("&Sfondo"));
    Separator(mnuInsert, "mnuInsertSep0");
    Item(mnuInsert, "mnuInsertImage", QStringLiteral("&Immagine"));
    Item(mnuInsert, "mnuInsertText", QStringLiteral("&Testo"));
    Item(mnuInsert, "mnuInsertMovie", QStringLiteral("&Video"));
    Item(mnuInsert, "mnuInsertOle", QStringLiteral("&Oggetto OLE"));
    Item(mnuInsert, "mnuInsertDatabase", QStringLiteral("&Database"));
    Item(mnuInsert, "mnuInsertInternet", QStringLiteral("I&nternet"));
    Item(mnuInsert, "mnuInsertBrowser", QStringLiteral("&Browser immagini"))->setVisible(false);
    Separator(mnuInsert, "mnuInsertSep1");
    Item(mnuInsert, "mnuInsertSound", QStringLiteral("S&uono"));
    Separator(mnuInsert, "mnuInsertSep2")->setVisible(false);
    QMenu* objects = Menu(mnuInsert, "mnuInsertObjects", QStringLiteral("&Oggetti"));
    mnuInsertTestField = Item(objects, "mnuInsertTestField", QStringLiteral("Campo &testo..."));
    mnuInsertTestButton = Item(objects, "mnuInsertTestButton", QStringLiteral("Tasto &scelta..."));
    Separator(objects, "mnuInsertTestSep1");
    Item(objects, "mnuInsertTestCorrection", QStringLiteral("Tasto &correzione..."));
    Separator(objects, "mnuInsertTestSep2");
    mnuInsertLink = Item(mnuInsert, "mnuInsertLink", QStringLiteral("&Collegamento..."),
                         QKeySequence(QStringLiteral("Ctrl+L")));

    mnuView = TopMenu(bar, "mnuView", QStringLiteral("&Visualizza"));
    Item(mnuView, "mnuOptPreferencies", QStringLiteral("&Preferenze..."));
    Separator(mnuView, "mnuViewSep0");
    Item(mnuView, "mnuOptDocPref", QStringLiteral("Impostazioni &documento..."), QKeySequence(Qt::Key_F11));
    Item(mnuView, "mnuOptNodePref", QStringLiteral("Impostazioni &nodo..."), QKeySequence(Qt::Key_F12));
    Separator(mnuView, "mnuViewSep1");
    mnuViewButtonsbar = Item(mnuView, "mnuViewButtonsbar", QStringLiteral("Barra &strumenti"));
    mnuViewStatusbar = Item(mnuView, "mnuViewStatusbar", QStringLiteral("Barra di s&tato"));
    mnuViewToolbar = Item(mnuView, "mnuViewToolbar", QStringLiteral("&Pulsantiera"));
    for (QAction* action : {mnuViewButtonsbar, mnuViewStatusbar, mnuViewToolbar}) {
        action->setCheckable(true);
        action->setChecked(true);
    }
    Item(mnuView, "mnuViewFavorites", QStringLiteral("Pulsanti p&referiti"))->setCheckable(true);
    Separator(mnuView, "mnuViewSep2");
    Item(mnuView, "mnuViewLanguage", QStringLiteral("&Lingua..."));

    mnuWin = TopMenu(bar, "mnuWin", QStringLiteral("&Proprietà"));
    mnuWinOrder = Item(mnuWin, "mnuWinOrder", QStringLiteral("&Ordine..."), QKeySequence(QStringLiteral("Ctrl+O")));
    mnuWinSize = Item(mnuWin, "mnuWinSize", QStringLiteral("&Dimensioni..."));
    mnuWinOptBorder = Item(mnuWin, "mnuWinOptBorder", QStringLiteral("&Bordo..."));
    mnuWinEffects = Item(mnuWin, "mnuWinEffects", QStringLiteral("&Effetto..."));
    mnuWinOpt = Menu(mnuWin, "mnuWinOpt", QStringLiteral("O&pzioni"));
    mnuWinOptLockorder = Item(mnuWinOpt, "mnuWinOptLockorder", QStringLiteral("&Blocca ordine"));
    mnuWinOptLockorder->setCheckable(true);
    mnuWinOptLockorder->setChecked(true);
    mnuWinOptScrollbars = Menu(mnuWinOpt, "mnuWinOptScrollbars", QStringLiteral("Barre di &scorrimento"));
    const QString scrollBars[4] = {QStringLiteral("&Nessuna"), QStringLiteral("&Orizzontale"),
                                   QStringLiteral("&Verticale"), QStringLiteral("&Entrambe")};
    // The index is the position in scrollBars and is part of the object name:
    // mnuWinOptScrollbarsType(2) is "&Verticale". The entries are in no action group, so ticking
    // one does not untick the others; code that sets one must clear the rest.
    for (int i = 0; i < 4; ++i) {
        mnuWinOptScrollbarsType[i] = mnuWinOptScrollbars->addAction(scrollBars[i]);
        mnuWinOptScrollbarsType[i]->setObjectName(QStringLiteral("mnuWinOptScrollbarsType(%1)").arg(i));
        mnuWinOptScrollbarsType[i]->setCheckable(true);
    }
    mnuWinOptSep1 = Separator(mnuWinOpt, "mnuWinOptSep1");
    mnuWinOptBackgtransp = Item(mnuWinOpt, "mnuWinOptBackgtransp", QStringLiteral("&Sfondo trasparente"));
    mnuWinOptBackgtransp->setCheckable(true);
    mnuWinOptBackgcolor = Item(mnuWinOpt, "mnuWinOptBackgcolor", QStringLiteral("&Colore del fondo..."));
    mnuWinSep2 = Separator(mnuWin, "mnuWinSep2");
    mnuWinImageMode = Menu(mnuWin, "mnuWinImageMode", QStringLiteral("&Modalità immagine"));
    mnuWinImageZoomMode = Item(mnuWinImageMode, "mnuWinImageZoomMode", QStringLiteral("&Zoom"));
    mnuWinImageButtonMode = Item(mnuWinImageMode, "mnuWinImageButtonMode", QStringLiteral("&Pulsanti"));
    mnuWinImageZoomMode->setCheckable(true);
    mnuWinImageButtonMode->setCheckable(true);
    mnuWinEditLink = Item(mnuWin, "mnuWinEditLink", QStringLiteral("Modifica &collegamento..."));
    mnuWinVideo = Item(mnuWin, "mnuWinVideo", QStringLiteral("&Video..."));
    mnuWinZoom = Item(mnuWin, "mnuWinZoom", QStringLiteral("&Zoom..."));
    connect(mnuWinOrder, &QAction::triggered, this, [this] { mnuWinOrder_Click(); });

    // Bears the same caption as mnuWin and is hidden at the end of this block, so the bar starts
    // with a single "Proprietà". Code that shows this menu has to hide the other, or the user sees
    // two.
    mnuButton = TopMenu(bar, "mnuButton", QStringLiteral("&Proprietà"));
    mnuButtonOrder = Item(mnuButton, "mnuButtonOrder", QStringLiteral("&Ordine..."));
    mnuButtonSize = Item(mnuButton, "mnuButtonSize", QStringLiteral("&Dimensioni..."));
    mnuButtonEffect = Item(mnuButton, "mnuButtonEffect", QStringLiteral("&Effetto..."));
    mnuButtonBorder = Item(mnuButton, "mnuButtonBorder", QStringLiteral("&Bordo..."));
    mnuButtonObject = Item(mnuButton, "mnuButtonObject", QStringLiteral("&Impostazione..."));
    mnuButtonLink = Item(mnuButton, "mnuButtonLink", QStringLiteral("&Collegamento..."));
    Separator(mnuButton, "mnuButtonSep");
    mnuButtonStyle = Item(mnuButton, "mnuButtonStyle", QStringLiteral("&Stile..."),
                          QKeySequence(QStringLiteral("Ctrl+G")));
    mnuButton->menuAction()->setVisible(false);
    connect(mnuButtonOrder, &QAction::triggered, this, [this] { mnuButtonOrder_Click(); });
    connect(mnuButtonObject, &QAction::triggered, this, [this] { mnuButtonObject_Click(); });

    mnuOpt = TopMenu(bar, "mnuOpt", QStringLiteral("&Strumenti"));
    Item(mnuOpt, "mnuOptJumptonode", QStringLiteral("&Vai al nodo"));
    mnuViewMap = Item(mnuOpt, "mnuViewMap", QStringLiteral("M&appa del documento"), QKeySequence(Qt::Key_F9));
    Separator(mnuOpt, "mnuOptSep0")->setVisible(false);
    mnuViewNodeinfo = Item(mnuOpt, "mnuViewNodeinfo", QStringLiteral("&Informazioni sul nodo..."));
    Item(mnuOpt, "mnuViewFileman", QStringLiteral("Finestra &Gestione File..."))->setVisible(false);
    Separator(mnuOpt, "mnuOptSep1");
    QMenu* paths = Menu(mnuOpt, "mnuOptSaveRoute", QStringLiteral("&Percorso di navigazione"));
    mnuOptStorePath = Item(paths, "mnuOptStorePath", QStringLiteral("&Avvia registrazione"));
    Item(paths, "mnuOptEditPath", QStringLiteral("&Modifica percorso..."));
    Separator(mnuOpt, "mnuOptSep2");
    Item(mnuOpt, "mnuOptNotepad", QStringLiteral("Blocco &note"));
    connect(mnuViewMap, &QAction::triggered, this, [this] { mnuViewMap_click(); });
    connect(mnuViewNodeinfo, &QAction::triggered, this, [this] { mnuViewNodeinfo_click(); });

    mnuHelp = TopMenu(bar, "mnuHelp", QStringLiteral("&?"));
    Item(mnuHelp, "mnuHelpIndex", QStringLiteral("&Sommario"), QKeySequence(Qt::Key_F1));
    Item(mnuHelp, "mnuHelpSearch", QStringLiteral("Cerca &argomento"));
    Separator(mnuHelp, "mnuHelpSep0");
    Item(mnuHelp, "mnuHelpWeb", QStringLiteral("Brevano sul &Web..."));
    Item(mnuHelp, "mnuHelpMailTo", QStringLiteral("&Supporto tecnico..."));
    Separator(mnuHelp, "mnuHelpSep1");
    mnuHelpAbout = Item(mnuHelp, "mnuHelpAbout", QStringLiteral("Informazioni su Brevano Orva&nto"));
    connect(mnuHelpAbout, &QAction::triggered, this, [this] { mnuHelpAbout_Click(); });

    // Goes through close() so that leaving by the menu passes the same question about unsaved
    // changes in closeEvent as the close box.
    connect(mnuFileExit, &QAction::triggered, this, [this] { close(); });
}

void frmMain::MakeToolBars()
{
    pnlToolbar = new QWidget(this);
    pnlToolbar->setObjectName(QStringLiteral("pnlToolbar"));
    pnlToolbar->setFixedHeight(Pixels(435));
    tlbToolBar = new QToolBar(pnlToolbar);
    tlbToolBar->setObjectName(QStringLiteral("tlbToolBar"));
    // The bars stand at fixed places and not in a layout; Form_Resize later moves the navigation
    // bar, while this one stays at the left.
    platform::PlaceTwips(tlbToolBar, 180, 45, 4245, 390);
    struct Button
    {
        const char* key;
        const char* tip;
    };
    // An entry without a key is a separator; otherwise the key is both the picture's name and the
    // action's object name. "New" and "Open" must stay the first two entries, because SetFullMenu
    // leaves the first two actions alone when it disables the rest.
    static const Button main[] = {{"New", "Nuovo"},
                                  {"Open", "Apri"},
                                  {"Save", "Salva"},
                                  {nullptr, nullptr},
                                  {"Info", "Informazioni"},
                                  {"EditGraph", "Editor Grafico"},
                                  {nullptr, nullptr},
                                  {"Show", "Richiama Show"},
                                  {"Text", "Richiama Text"},
                                  {nullptr, nullptr},
                                  {"JumpToNode", "Vai al nodo"},
                                  {"Map", "Mappa del documento"},
                                  {nullptr, nullptr},
                                  {"PlayMode", "Modalità Lettore"}};
    // Each command shows its picture; its text is the tooltip.
    const auto add = [](QToolBar* bar, const Button& button) {
        if (!button.key) {
            bar->addSeparator();
            return;
        }
        const QString key = QLatin1String(button.key);
        // The tips are UTF-8 literals, as "Modalità Lettore" has an accent; fromUtf8 keeps it
        // whole where QLatin1String would not.
        QAction* action = bar->addAction(runtime::ToolBarPicture(key), QString::fromUtf8(button.tip));
        action->setObjectName(key);
        action->setToolTip(QString::fromUtf8(button.tip));
    };
    for (const Button& button : main)
        add(tlbToolBar, button);
    tlbNavigationBar = new QToolBar(pnlToolbar);
    tlbNavigationBar->setObjectName(QStringLiteral("tlbNavigationBar"));
    platform::PlaceTwips(tlbNavigationBar, 4740, 45, 2445, 390);
    static const Button navigation[] = {{nullptr, nullptr},
                                        {"Print", "Stampa"},
                                        {"PlayVideo", "Avvia video"},
                                        {"PlaySound", "Riproduci suono"},
                                        {nullptr, nullptr},
                                        {"FirstNode", "Vai al primo nodo"},
                                        {"PrevSection", "Vai al capoverso precedente"},
                                        {"PrevNode", "Vai al nodo precedente"}};
    for (const Button& button : navigation)
        add(tlbNavigationBar, button);
    auto* tight = new TightToolBars;
    // setStyle takes no ownership, so the window is made the owner. The object name is how
    // MakeStatusBar finds the same style for its own bar.
    tight->setParent(this);
    tight->setObjectName(QStringLiteral("tightToolBars"));
    MakeTight(tlbToolBar, tight);
    MakeTight(tlbNavigationBar, tight);
}

void frmMain::MakeStatusBar()
{
    pnlStatusBar = new QWidget(this);
    pnlStatusBar->setObjectName(QStringLiteral("pnlStatusBar"));
    pnlStatusBar->setFixedHeight(Pixels(360));
    pnlStatusNode = Panel(pnlStatusBar, "pnlStatusNode", QStringLiteral("Numero del nodo"), 30, 30, 390, 315);
    pnlStatusNode->setAlignment(mx3d::PnlCenter);
    pnlStatusWin = Panel(pnlStatusBar, "pnlStatusWin", QStringLiteral("Tipo oggetto"), 480, 30, 1620, 315);
    pnlStatusMsg = Panel(pnlStatusBar, "pnlStatusMsg", QStringLiteral("Barra informazioni"), 2160, 30, 4845, 315);
    // Groups the position and size panels with the bottom tool bar, so that Form_Resize shifts all
    // of them to the right edge by moving one widget.
    PicPuls = platform::MakeControl<QWidget>(pnlStatusBar, QStringLiteral("PicPuls"), QString(), 7200, 0, 3720, 390);
    pnlStatusPosition = Panel(PicPuls, "pnlStatusPosition", QStringLiteral("Posizione oggetto"), 0, 15, 1200, 315);
    pnlStatusDimension =
        Panel(PicPuls, "pnlStatusDimension", QStringLiteral("Dimensioni oggetto"), 1260, 15, 1200, 315);
    tlbBottomBar = new QToolBar(PicPuls);
    tlbBottomBar->setObjectName(QStringLiteral("tlbBottomBar"));
    platform::PlaceTwips(tlbBottomBar, 2640, 0, 735, 390);
    QAction* area = tlbBottomBar->addAction(runtime::ToolBarPicture(QStringLiteral("MoveArea")),
                                            QStringLiteral("Spostamento area"));
    area->setToolTip(area->text());
    area->setObjectName(QStringLiteral("tlbBottomBar(1)"));
    area->setCheckable(true);
    area->setEnabled(false);
    // The toggled signal also fires when code changes the check state, so setChecked on this
    // action runs CenterBuilder just as a click does.
    connect(area, &QAction::toggled, this, [](bool pressed) { Global::CenterBuilder(pressed); });
    QAction* help = tlbBottomBar->addAction(runtime::ToolBarPicture(QStringLiteral("Help")), QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("tlbBottomBar(2)"));
    help->setToolTip(help->text());
    // Needs MakeToolBars to have run. The search goes by QProxyStyle because TightToolBars has no
    // Q_OBJECT of its own to be found by.
    MakeTight(tlbBottomBar, findChild<QProxyStyle*>(QStringLiteral("tightToolBars")));

    // Made after the other panels and so lying above them: while it is shown it covers them with
    // the loading text and progress bar, from the left edge on. It starts hidden, and Form_Resize
    // sets its real width.
    pnlStatus = platform::MakeControl<QWidget>(pnlStatusBar, QStringLiteral("pnlStatus"), QString(), 0, 30, 5115, 315);
    lblStatus = platform::MakeControl<QLabel>(pnlStatus, QStringLiteral("lblStatus"),
                                              QStringLiteral("Caricamento del file in corso:"), 60, 30, 2200, 255);
    staStatus = platform::MakeControl<QProgressBar>(pnlStatus, QStringLiteral("staStatus"), QString(), 2300, 30,
                                                    2700, 255);
    staStatus->setRange(0, 100);
    staStatus->setTextVisible(false);
    pnlStatus->hide();
}

// ---- menus and caption ---------------------------------------------------------------

void frmMain::SetFullMenu(bool full)
{
    // With full false the File menu keeps Nuovo, Apri and Esci, and of the other menus only the
    // help menu stays in the bar.
    for (QAction* action : {mnuFileSave, mnuFileSaveAs, mnuFileRestore, mnuFilePrint, mnuFileSep1, mnuFilePlayer})
        action->setVisible(full);
    for (QMenu* menu : {mnuEdit, mnuInsert, mnuView, mnuWin, mnuOpt})
        menu->menuAction()->setVisible(full);
    // Hidden in both cases: code that wants the button menu must show it after this call.
    mnuButton->menuAction()->setVisible(false);
    const QList<QAction*> buttons = tlbToolBar->actions();
    for (int i = 2; i < buttons.size(); ++i)
        buttons[i]->setEnabled(full);
    // Handling pending events can run other code, even code that destroys this window, so a member
    // may be touched afterwards only when the guard still holds.
    const QPointer<frmMain> self(this);
    platform::DoEvents();
    if (self)
        tlbNavigationBar->setVisible(full);
}

void frmMain::SetCaption(const QString& docName)
{
    const auto identity = Identity();
    // Without an identity and outside the player the caption reads "Brevano Orvanto 5.0 - "
    // followed by the shown path; in the player the name of the document is left out.
    QString caption = identity ? identity->Title() + QLatin1Char(' ') + identity->ReleaseNum()
                               : kTitle + QLatin1Char(' ') + kRelease;
    if (!common::IsPlayer())
        caption += QStringLiteral(" - ") + platform::ShownPath(docName);
    // A document open read-only says so, whatever name it shows meanwhile
    // (a "Salva come..." refused keeps it read-only).
    setWindowTitle(Global::DocumentClaim().Caption(caption));
}

// Gives the room between the bars in twips. The bars are asked with isHidden, which concerns the
// bar itself; isVisible would be false for both while the window is not shown, and their height
// would be missed.
QSize frmMain::InnerSize() const
{
    // Taken from the window's own size, so that it holds as well for the
    // player's main window, which is never shown and never laid out.
    const int bars = menuBar()->sizeHint().height() + (pnlToolbar->isHidden() ? 0 : pnlToolbar->height())
                     + (pnlStatusBar->isHidden() ? 0 : pnlStatusBar->height());
    // A window lower than its bars gives a height of 0 and not a negative one: 60 pixels with bars
    // of 75 count as 0.
    return QSize(Twips(width()), Twips(qMax(0, height() - bars)));
}

// ---- the sound preview ---------------------------------------------------------------

void frmMain::PlaySound(const QString& fileName)
{
    if (fileName.isEmpty())
        return;
    const auto country = common::App().Get<common::classCountry>();
    // From here on the filtered name counts: it is what is looked for, played and named in
    // messages. Without a country the filter gets 0.
    const QString file = common::classCountry::FilterFileName(fileName, country ? country->Current() : 0);
    if (!common::Utility::FileExists(file)) {
        platform::MsgBox(QStringLiteral("Manca il file: ") + platform::ShownPath(file), platform::MsgIcon::Exclamation);
        return;
    }
    // A call while a sound plays stops it and plays nothing, even when another file was asked for;
    // the next call starts one. The stop has to go to the device in use, as each has its own
    // commands.
    if (fxdPreview->Mode() == QLatin1String("playing")) {
        if (fxdPreview->Device() == FxSound::MidiDevice)
            fxdPreview->setCommand(FxSound::MidiStop);
        else
            fxdPreview->setWaveCommand(FxSound::StopChannel);
        return;
    }
    const QString extension = common::Utility::GetExtension(file);
    try {
        // Any other extension leaves the device as the last sound set it, and the choice below
        // follows that. The device is settled before the file name is handed over, and the name
        // before playing starts.
        if (extension == QLatin1String("wav"))
            fxdPreview->setDevice(FxSound::WaveDevice);
        else if (extension == QLatin1String("mid") || extension == QLatin1String("rmi"))
            fxdPreview->setDevice(FxSound::MidiDevice);
        if (fxdPreview->Device() == FxSound::MidiDevice) {
            fxdPreview->setFileName(file);
            fxdPreview->setCommand(FxSound::MidiPlay);
        } else {
            // A wave device still open from an earlier sound is used again and not opened twice.
            if (!fxdPreview->IsOpen())
                fxdPreview->setWaveCommand(FxSound::OpenDevice);
            fxdPreview->setFileName(file);
            fxdPreview->setWaveCommand(FxSound::Play);
        }
    } catch (const platform::Error& error) {
        // A file the sound control cannot load is told like any sound error.
        common::Utility::ReportError(QStringLiteral("frmMain.PlaySound: ") + file, true, &error);
    }
}

// ---- DDE ---------------------------------------------------------------------------------

void frmMain::LinkExecute(const QString& CmdStr, bool& Cancel)
{
    // Commands are compared by their beginning and with case: " ovdReloadText x" is taken,
    // "ovdreloadtext" is not.
    const QString command = CmdStr.trimmed();
    // The window cannot take the focus while one of the program's dialogs is
    // open: the request is refused.
    if (!LinkActivate()) {
        platform::Prompts().Beep();
        return;
    }
    // As in SetFullMenu, the window may be gone after the events are handled; the caller then
    // still sees a refusal, as Cancel is cleared only afterwards.
    const QPointer<frmMain> self(this);
    platform::DoEvents();
    if (!self)
        return;
    // Taken from here on: an error in showing leaves it so, and only an unknown command sets it
    // back to true.
    Cancel = false;
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    try {
        const auto node = runtime::CurrentNode();
        if (command.startsWith(QLatin1String("ovdReloadText"))) {
            if (isVisible())
                activateWindow();
            if (node) {
                // Showing a window again may change the node's list.
                const auto windows = node->Win();
                ReloadTextWindows(windows);
            }
        } else if (command.startsWith(QLatin1String("ovdReloadPly"))) {
            runtime::frmBuilder* stage = runtime::LoadedBuilder();
            if (node && stage) {
                // The window to show again is the one whose viewer is the stage's background
                // control. If the node has none, nothing happens, yet the command still counts as
                // taken. The window is hidden first and then shown.
                if (const auto window = node->FindWinByViewer(stage->mxwBackg)) {
                    runtime::Visual::HideWin(window, false);
                    runtime::Visual::ShowWin(window, true);
                }
            }
        } else {
            Cancel = true;
        }
    } catch (const platform::Error&) {
        // Errors while showing again are swallowed: the command was taken.
    }
    if (self)
        platform::SetScreenPointer(platform::MousePointer::Default);
}

void frmMain::ReloadTextWindows(const std::vector<std::shared_ptr<model::classMxWindow>>& windows)
{
    QStringList kept;
    // Windows that are not text, or whose viewer is absent or not visible, are left alone and not
    // reported.
    for (const auto& window : windows) {
        if (!window || window->WinType() != common::kWinTypeText || !window->Viewer() || !window->Viewer()->isVisible())
            continue;
        // The partner never throws away what the author typed here meanwhile.
        if (const auto* viewer = dynamic_cast<const runtime::MxWinText*>(window->Viewer());
            viewer && viewer->Modified()) {
            kept << common::Utility::StripPath(window->FileName());
            continue;
        }
        runtime::Visual::ShowWin(window, true);
    }
    if (!kept.isEmpty())
        pnlStatusMsg->setCaption(QStringLiteral("Non ricaricato, contiene modifiche non salvate: ")
                                 + kept.join(QStringLiteral(", ")));
}

bool frmMain::LinkActivate()
{
    // Serves the link server's activation and LinkExecute alike. A modal depth above 0 tells that
    // a dialog is open, and then the window is not brought forward.
    if (platform::ModalDepth() > 0)
        return false;
    platform::BringForward(*this);
    return true;
}

void frmMain::LinkError(int LinkErr)
{
    platform::MsgBox(QStringLiteral("Errore nel collegamento DDE (") + QString::number(LinkErr) + QStringLiteral(")."),
                     platform::MsgIcon::Exclamation);
}

// ---- the authoring program's dialogs -----------------------------------------------

// Each opens a dialog of the authoring program's node editing; a program
// without those dialogs (the player) does nothing here.
void frmMain::mnuButtonObject_Click()
{
    if (common::App().variant().dialogsEnabled)
        PropertyCommands::ButtonObject();
}

void frmMain::mnuButtonOrder_Click()
{
    if (common::App().variant().dialogsEnabled)
        PropertyCommands::ButtonOrder();
}

void frmMain::mnuWinOrder_Click()
{
    if (common::App().variant().dialogsEnabled)
        PropertyCommands::WinOrder();
}

void frmMain::mnuViewNodeinfo_click()
{
    if (common::App().variant().dialogsEnabled)
        ShowNodeInformation();
}

void frmMain::mnuViewMap_click()
{
    if (common::App().variant().dialogsEnabled)
        ShowDocumentMap();
}

void frmMain::mnuHelpAbout_Click()
{
}

// ---- window events -------------------------------------------------------------------

void frmMain::closeEvent(QCloseEvent* event)
{
    if (!common::App().variant().showsMainWindow) {
        // The player's hidden main window goes only with the program.
        event->ignore();
        Global::QuitApplication();
        return;
    }
    // Without a visible stage no question is asked: the event is accepted and the window closes by
    // itself.
    runtime::frmBuilder* stage = runtime::LoadedBuilder();
    if (!stage || !stage->isVisible()) {
        event->accept();
        return;
    }
    const auto document = runtime::Document();
    // The question comes only for a modified document. If AskSaveChanges gives false, the closing
    // is called off and the window stays.
    if (document && document->Modified() && !Global::AskSaveChanges()) {
        event->ignore();
        return;
    }
    // Ignored even though the program ends: QuitApplication does the closing, and accepting would
    // let Qt close this window on its own as well.
    event->ignore();
    Global::QuitApplication();
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

// Works in twips, with sizes read back from the widgets. Rounding aside, at a width of 9600 with
// PicPuls 3720 wide, PicPuls goes to 9600 - 3720 - 120 = 5760, and the message panel, starting at
// 2160, gets 9600 - 2160 - 3720 - 180 = 3540. It ends at 5700, 60 short of PicPuls.
void frmMain::Form_Resize()
{
    const int width = Twips(this->width());
    const int picPulsWidth = Twips(PicPuls->width());
    const int picPulsLeft = width - picPulsWidth - 120;
    PicPuls->move(Pixels(picPulsLeft), PicPuls->y());
    const int msgLeft = Twips(pnlStatusMsg->x());
    // A width of 6000 gives 6000 - 2160 - 3720 - 180 = -60, which is replaced by 100 so that the
    // panel keeps a positive size.
    int msgWidth = width - msgLeft - picPulsWidth - 180;
    if (msgWidth < 0)
        msgWidth = 100;
    pnlStatusMsg->resize(Pixels(msgWidth), pnlStatusMsg->height());
    const int navigationWidth = Twips(tlbNavigationBar->width());
    const int toolRight = Twips(tlbToolBar->x() + tlbToolBar->width());
    // At 9600 the navigation bar, 2445 wide, goes to 7005. At 6800 it would reach back over the
    // main bar, whose right edge is at 4425, as 6800 - 2445 = 4355; it then starts at 4425 and
    // runs past the window's right edge.
    int navigationLeft = width - navigationWidth - 150;
    if (width - navigationWidth < toolRight)
        navigationLeft = toolRight;
    tlbNavigationBar->move(Pixels(navigationLeft), tlbNavigationBar->y());
    // Reaches to the right edge of the size panel, 5760 + 1260 + 1200 = 8220 at a width of 9600,
    // so the bottom tool bar, further right, stays uncovered while the panel is shown.
    pnlStatus->resize(Pixels(picPulsLeft + Twips(pnlStatusDimension->x() + pnlStatusDimension->width())),
                      pnlStatus->height());
    // The stage form is centred anew only when one is loaded; LoadedBuilder gives null otherwise.
    if (runtime::frmBuilder* stage = runtime::LoadedBuilder())
        stage->Center();
}

// ---- the program's main window -------------------------------------------------------

frmMain& MainForm()
{
    ShellState& shell = Shell();
    // shell.main is set only after the constructor has returned, so nothing that the constructor
    // runs may call MainForm: it would still find null and start a second window. The state keeps
    // ownership; callers must not delete the window.
    if (!shell.main)
        shell.main = std::make_unique<frmMain>();
    return *shell.main;
}

// Makes the window only in a program that shows one. In the player it gives the window that
// already exists or null, so callers must check.
frmMain* StatusMainForm()
{
    return common::App().variant().showsMainWindow ? &MainForm() : LoadedMainForm();
}

// Never makes the window: gives null when there is no shell state yet or the window has not been
// made.
frmMain* LoadedMainForm()
{
    const auto shell = common::App().Get<ShellState>();
    return shell ? shell.get()->main.get() : nullptr;
}

} // namespace editor
