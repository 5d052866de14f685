#include "show/frmMain.h"

#include "show/Global.h"
#include "show/Presentations.h"
#include "show/ShowProgram.h"
#include "show/ToolPictures.h"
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

namespace show {

namespace {

constexpr int kTpp = platform::ScreenMetrics::kTwipsPerPixel;

mx3d::MxPanel* Cell(QWidget* parent, const char* name, const QString& tip, int widthTwips)
{
    auto* cell = new mx3d::MxPanel(parent);
    cell->setObjectName(QLatin1String(name));
    cell->setCaption(QString());
    cell->setToolTip(tip);
    cell->setFixedWidth(widthTwips / kTpp);
    return cell;
}

} // namespace

frmMain::frmMain()
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Brevano Show 3.0"));
    Program().setMainWindow(this);

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    MakeBars();
    column->addWidget(pnlToolBar);
    mdiArea = new QMdiArea(central);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(QBrush(QColor(128, 128, 128)));
    column->addWidget(mdiArea, 1);
    MakeStatusBar();
    column->addWidget(pnlStatusBar);
    setCentralWidget(central);
    MakeMenus();

    lblDDE = new platform::ipc::LinkClient(this);
    lblDDE->setObjectName(QStringLiteral("lblDDE"));

    m_builder = new frmBuilder;
    m_builderWindow = mdiArea->addSubWindow(m_builder, Qt::FramelessWindowHint | Qt::SubWindow);
    m_builderWindow->setObjectName(QStringLiteral("frmBuilderWindow"));
    m_builderWindow->hide();

    Connect();
    for (QToolBar* bar : {tlbSlideBar, tlbBottomBar}) {
        bar->setMouseTracking(true);
        bar->installEventFilter(this);
    }
    SetMenu(0);
    SetCaption(QString());
}

// The program's pointer to the window follows it; the program may be going already.
frmMain::~frmMain() = default;

QAction* frmMain::Item(QMenu* menu, const char* name, const QString& caption, const QKeySequence& key)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    if (!key.isEmpty())
        item->setShortcut(key);
    return item;
}

void frmMain::MakeMenus()
{
    QMenuBar* bar = menuBar();
    mnuFile = bar->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFileNew = mnuFile->addMenu(QStringLiteral("&Nuova"));
    mnuFileNew->setObjectName(QStringLiteral("mnuFileNew"));
    mnuFileNewSlide = Item(mnuFileNew, "mnuFileNewSlide", QStringLiteral("&Diapositiva"), QKeySequence(QStringLiteral("Ctrl+N")));
    mnuFileNewPresent = Item(mnuFileNew, "mnuFileNewPresent", QStringLiteral("&Presentazione"));
    mnuFileOpen = Item(mnuFile, "mnuFileOpen", QStringLiteral("&Apri..."), QKeySequence(QStringLiteral("Ctrl+A")));
    mnuFileSave = Item(mnuFile, "mnuFileSave", QStringLiteral("&Salva"), QKeySequence(QStringLiteral("Ctrl+S")));
    mnuFileSaveAs = Item(mnuFile, "mnuFileSaveAs", QStringLiteral("Sal&va come..."));
    mnuFileRestore = Item(mnuFile, "mnuFileRestore", QStringLiteral("Recupera &documento"));
    mnuFileSep1 = mnuFile->addSeparator();
    mnuFileSep1->setObjectName(QStringLiteral("mnuFileSep1"));
    mnuFilePlay = Item(mnuFile, "mnuFilePlay", QStringLiteral("&Prova diapositiva"), QKeySequence(Qt::Key_F4));
    mnuFile->addSeparator();
    mnuFileOrvanto = Item(mnuFile, "mnuFileOrvanto", QStringLiteral("&Ritorna ad Brevano Orvanto"));
    mnuFileOrvanto->setVisible(false);
    mnuFileReturnToSHW = Item(mnuFile, "mnuFileReturnToSHW", QStringLiteral("&Ritorna alla presentazione"));
    mnuFileReturnToSHW->setVisible(false);
    mnuFileExit = Item(mnuFile, "mnuFileExit", QStringLiteral("&Esci"));

    mnuEdit = bar->addMenu(QStringLiteral("&Modifica"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuEditUndo = Item(mnuEdit, "mnuEditUndo", QStringLiteral("&Annulla"), QKeySequence(QStringLiteral("Ctrl+Z")));
    mnuEditUndo->setEnabled(false);
    mnuEdit->addSeparator();
    mnuEditCut = Item(mnuEdit, "mnuEditCut", QStringLiteral("&Taglia"), QKeySequence(QStringLiteral("Ctrl+X")));
    mnuEditCopy = Item(mnuEdit, "mnuEditCopy", QStringLiteral("&Copia"), QKeySequence(QStringLiteral("Ctrl+C")));
    mnuEditPaste = Item(mnuEdit, "mnuEditPaste", QStringLiteral("&Incolla"), QKeySequence(QStringLiteral("Ctrl+V")));
    mnuEditPaste->setEnabled(false);
    mnuEditDelete = Item(mnuEdit, "mnuEditDelete", QStringLiteral("&Elimina"), QKeySequence(Qt::Key_Delete));
    mnuEdit->addSeparator();
    mnuEditTofront = Item(mnuEdit, "mnuEditTofront", QStringLiteral("Porta in &primo piano"), QKeySequence(QStringLiteral("Ctrl+J")));
    mnuEditToback = Item(mnuEdit, "mnuEditToback", QStringLiteral("Porta in &secondo piano"), QKeySequence(QStringLiteral("Ctrl+K")));
    mnuEdit->addSeparator();
    mnuEditChangeImage = Item(mnuEdit, "mnuEditChangeImage", QStringLiteral("&Sostituisci immagine"));
    mnuEditChangeImage->setVisible(false);
    mnuEditChangeImageSep = mnuEdit->addSeparator();
    mnuEditChangeImageSep->setVisible(false);
    mnuEditGraphEditor = Item(mnuEdit, "mnuEditGraphEditor", QStringLiteral("&Richiama l'editor grafico"));
    mnuEditGraphEditor->setEnabled(false);

    mnuInsert = bar->addMenu(QStringLiteral("&Inserisci"));
    mnuInsert->setObjectName(QStringLiteral("mnuInsert"));
    mnuInsertBackg = Item(mnuInsert, "mnuInsertBackg", QStringLiteral("&Sfondo"), QKeySequence(QStringLiteral("Ctrl+F")));
    mnuInsert->addSeparator();
    mnuInsertImage = Item(mnuInsert, "mnuInsertImage", QStringLiteral("&Immagine     "), QKeySequence(QStringLiteral("Ctrl+I")));
    mnuInsertText = Item(mnuInsert, "mnuInsertText", QStringLiteral("&Testo"), QKeySequence(QStringLiteral("Ctrl+T")));
    mnuInsertRotattext = Item(mnuInsert, "mnuInsertRotattext", QStringLiteral("Testo &ruotato"), QKeySequence(QStringLiteral("Ctrl+R")));
    mnuInsertMovingtext = Item(mnuInsert, "mnuInsertMovingtext", QStringLiteral("Testo in &movimento"), QKeySequence(QStringLiteral("Ctrl+M")));
    mnuInsertShape = mnuInsert->addMenu(QStringLiteral("&Figura"));
    mnuInsertShape->setObjectName(QStringLiteral("mnuInsertShape"));
    struct ShapeEntry
    {
        int number;
        const char* name;
        const char* caption;
    };
    static const ShapeEntry shapes[] = {
        {0, "mnuInsertShapeRectangle", "&Rettangolo"},        {1, "mnuInsertShapeSquare", "&Quadrato"},
        {2, "mnuInsertShapeEllipse", "&Ovale"},               {3, "mnuInsertShapeCircle", "&Cerchio"},
        {4, "mnuInsertShapeRoundedrect", "Rettangolo &smussato"},
        {5, "mnuInsertShapeRoundedsquare", "Quadrato sm&ussato"},
        {15, "mnuInsertShapeHexagon", "Esa&gono"},            {7, "mnuInsertShapeStar", "Ste&lla"},
        {-1, nullptr, nullptr},
        {13, "mnuInsertShapeDiamond", "Ro&mbo"},              {14, "mnuInsertShapePentagon", "&Pentagono"},
        {6, "mnuInsertShapeOctagon", "&Ottagono"},
    };
    for (const ShapeEntry& entry : shapes) {
        if (entry.number < 0) {
            mnuInsertTriangle = mnuInsertShape->addMenu(QStringLiteral("&Triangolo"));
            mnuInsertTriangle->setObjectName(QStringLiteral("mnuInsertShapeTriangle"));
            static const ShapeEntry triangles[] = {
                {8, "mnuInsertShapeTriangequilat", "&Equilatero"},
                {9, "mnuInsertShapeTriangright", "Con punta a &destra"},
                {10, "mnuInsertShapeTriangup", "Con punta in &alto"},
                {11, "mnuInsertShapeTriangleft", "Con punta a &sinistra"},
                {12, "mnuInsertShapeTriangdown", "Con punta in &basso"},
            };
            for (const ShapeEntry& triangle : triangles)
                mnuInsertShapes[size_t(triangle.number)]
                    = Item(mnuInsertTriangle, triangle.name, QString::fromUtf8(triangle.caption));
            continue;
        }
        mnuInsertShapes[size_t(entry.number)] = Item(mnuInsertShape, entry.name, QString::fromUtf8(entry.caption));
    }
    mnuInsertLine = Item(mnuInsert, "mnuInsertLine", QStringLiteral("&Linea"), QKeySequence(QStringLiteral("Ctrl+L")));
    mnuInsertAnimation = Item(mnuInsert, "mnuInsertAnimation", QStringLiteral("&Animazione"));
    mnuInsertVideo = Item(mnuInsert, "mnuInsertVideo", QStringLiteral("&Video"));

    mnuOptions = bar->addMenu(QStringLiteral("&Visualizza"));
    mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    mnuOptionsPreferencies = Item(mnuOptions, "mnuOptionsPreferencies", QStringLiteral("Preferenze..."));
    mnuOptions->addSeparator();
    mnuOptionsDragDrop = Item(mnuOptions, "mnuOptionsDragDrop", QStringLiteral("&Impostazioni trascinamento..."));
    mnuOptions->addSeparator();
    mnuOptionsToolbar = Item(mnuOptions, "mnuOptionsToolbar", QStringLiteral("Barra &strumenti"));
    mnuOptionsToolbar->setCheckable(true);
    mnuOptionsToolbar->setChecked(true);
    mnuOptionsStatusbar = Item(mnuOptions, "mnuOptionsStatusbar", QStringLiteral("Barra di s&tato"));
    mnuOptionsStatusbar->setCheckable(true);
    mnuOptionsStatusbar->setChecked(true);
    mnuOptionsSlideinfo = Item(mnuOptions, "mnuOptionsSlideinfo", QStringLiteral("Info sulla diapositiva..."));
    mnuOptions->addSeparator();
    mnuOptionsCountry = Item(mnuOptions, "mnuOptionsCountry", QStringLiteral("&Lingua..."));
    mnuOptions->addSeparator();
    mnuOptionsBrowser = Item(mnuOptions, "mnuOptionsBrowser", QStringLiteral("&Inserimento veloce..."), QKeySequence(Qt::Key_F12));

    mnuObjects = bar->addMenu(QStringLiteral("&Proprietà"));
    mnuObjects->setObjectName(QStringLiteral("mnuObjects"));
    mnuObjectsOrder = Item(mnuObjects, "mnuObjectsOrder", QStringLiteral("&Ordine..."), QKeySequence(QStringLiteral("Ctrl+O")));
    mnuObjectsSize = Item(mnuObjects, "mnuObjectsSize", QStringLiteral("&Dimensioni..."));
    mnuObjectsBorder = Item(mnuObjects, "mnuObjectsBorder", QStringLiteral("&Bordo..."));
    mnuObjectsEffect = Item(mnuObjects, "mnuObjectsEffect", QStringLiteral("&Effetto..."));
    mnuObjectsSound = Item(mnuObjects, "mnuObjectsSound", QStringLiteral("Suono e &attesa..."));
    mnuObjectsDragDrop = Item(mnuObjects, "mnuObjectsDragDrop", QStringLiteral("T&rascinamento..."));
    mnuObjects->addSeparator();
    mnuObjectsBackg = Item(mnuObjects, "mnuObjectsBackg", QStringLiteral("&Sfondo..."));
    mnuObjectsImage = Item(mnuObjects, "mnuObjectsImage", QStringLiteral("&Immagine..."));
    mnuObjectsText = Item(mnuObjects, "mnuObjectsText", QStringLiteral("&Testo..."));
    mnuObjectsShape = Item(mnuObjects, "mnuObjectsShape", QStringLiteral("&Figura..."));
    mnuObjectsLine = Item(mnuObjects, "mnuObjectsLine", QStringLiteral("&Linea..."));
    mnuObjectsAnimation = Item(mnuObjects, "mnuObjectsAnimation", QStringLiteral("&Animazione"));
    mnuObjectsVideo = Item(mnuObjects, "mnuObjectsVideo", QStringLiteral("&Video"));
    for (QAction* kind : {mnuObjectsBackg, mnuObjectsImage, mnuObjectsText, mnuObjectsShape, mnuObjectsLine,
                          mnuObjectsAnimation, mnuObjectsVideo})
        kind->setVisible(false);
    mnuObjects->addSeparator();
    mnuObjectsTesteffect = Item(mnuObjects, "mnuObjectsTesteffect", QStringLiteral("&Prova effetto"), QKeySequence(QStringLiteral("Ctrl+E")));

    mnuSHWOption = bar->addMenu(QStringLiteral("&Opzioni"));
    mnuSHWOption->setObjectName(QStringLiteral("mnuSHWOption"));
    mnuSHWToolBar = Item(mnuSHWOption, "mnuSHWToolBar", QStringLiteral("&Barra strumenti"));
    mnuSHWToolBar->setCheckable(true);
    mnuSHWToolBar->setChecked(true);
    mnuSHWPreview = Item(mnuSHWOption, "mnuSHWPreview", QStringLiteral("&Attiva anteprima"));
    mnuSHWPreview->setCheckable(true);
    mnuSHWPresNoeffect = Item(mnuSHWOption, "mnuSHWPresNoeffect", QStringLiteral("&Escludi effetti nell'anteprima"));
    mnuSHWPresNoeffect->setCheckable(true);
    mnuSHWPresNoeffect->setChecked(true);
    mnuSHWOption->addSeparator();
    mnuSHWLanguage = Item(mnuSHWOption, "mnuSHWLanguage", QStringLiteral("&Lingua..."));
    mnuSHWOption->addSeparator();
    mnuSHWModifySlide = Item(mnuSHWOption, "mnuSHWModifySlide", QStringLiteral("&Modifica diapositiva..."), QKeySequence(QStringLiteral("Ctrl+W")));

    mnuSHWPres = bar->addMenu(QStringLiteral("&Presentazione"));
    mnuSHWPres->setObjectName(QStringLiteral("mnuSHWPres"));
    mnuSHWPresAdd = Item(mnuSHWPres, "mnuSHWPresAdd", QStringLiteral("&Aggiungi diapositiva"), QKeySequence(QStringLiteral("Ctrl+D")));
    mnuSHWPresRemove = Item(mnuSHWPres, "mnuSHWPresRemove", QStringLiteral("&Rimuovi diapositiva"));
    mnuSHWPres->addSeparator();
    mnuSHWPresMoveBefore = Item(mnuSHWPres, "mnuSHWPresMoveBefore", QStringLiteral("Sposta diapositiva in alto"));
    mnuSHWPresMoveAfter = Item(mnuSHWPres, "mnuSHWPresMoveAfter", QStringLiteral("Sposta diapositiva in basso"));
    mnuSHWPres->addSeparator();
    mnuSHWPresMoveToStart = Item(mnuSHWPres, "mnuSHWPresMoveToStart", QStringLiteral("Sposta diapositiva all'&inizio"));
    mnuSHWPresMoveToEnd = Item(mnuSHWPres, "mnuSHWPresMoveToEnd", QStringLiteral("Sposta diapositiva alla fine"));
    mnuSHWPres->addSeparator();
    mnuSHWPreferences = Item(mnuSHWPres, "mnuSHWPreferences", QStringLiteral("Impostazioni..."));

    mnuHelp = bar->addMenu(QStringLiteral("&?"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelpContents = Item(mnuHelp, "mnuHelpContents", QStringLiteral("&Sommario   "), QKeySequence(Qt::Key_F1));
    mnuHelpSearch = Item(mnuHelp, "mnuHelpSearch", QStringLiteral("&Cerca argomento"));
    mnuHelp->addSeparator();
    mnuHelpWeb = Item(mnuHelp, "mnuHelpWeb", QStringLiteral("Brevano sul &Web..."));
    mnuHelpMailTo = Item(mnuHelp, "mnuHelpMailTo", QStringLiteral("&Supporto tecnico..."));
    mnuHelp->addSeparator();
    mnuHelpAbout = Item(mnuHelp, "mnuHelpAbout", QStringLiteral("In&formazioni su Brevano Show"));
}

void frmMain::MakeBars()
{
    pnlToolBar = new QWidget(this);
    pnlToolBar->setObjectName(QStringLiteral("pnlToolBar"));
    pnlToolBar->setFixedHeight(420 / kTpp + 2);
    auto* row = new QHBoxLayout(pnlToolBar);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(4);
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
    for (auto [holder, bar] : {std::pair{mxpSlideBar, tlbSlideBar}, std::pair{mxpPresentBar, tlbPresentBar}}) {
        auto* inside = new QHBoxLayout(holder);
        inside->setContentsMargins(2, 0, 2, 0);
        inside->addWidget(bar);
        bar->setIconSize(QSize(20, 20));
        row->addWidget(holder);
    }
    row->addStretch(1);

    struct Button
    {
        const char* tip;
        ToolPicture picture;
    };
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
    SlideButtons.assign(1, nullptr);
    for (const Button& button : slideButtons) {
        if (!button.tip) {
            SlideButtons.push_back(nullptr);
            tlbSlideBar->addSeparator();
            continue;
        }
        QAction* action = tlbSlideBar->addAction(ToolIcon(button.picture), QString());
        action->setToolTip(QString::fromUtf8(button.tip));
        action->setObjectName(QStringLiteral("tlbSlideBar(%1)").arg(SlideButtons.size()));
        SlideButtons.push_back(action);
    }
    static const Button presentButtons[] = {
        {"Nuovo", ToolPicture::New}, {"Apri", ToolPicture::Open}, {"Salva", ToolPicture::Save},
        {nullptr, ToolPicture::New}, {"Inserisci diapositiva", ToolPicture::Image},
        {"Elimina diapositiva", ToolPicture::Back}, {"Modifica diapositiva", ToolPicture::Editor},
        {nullptr, ToolPicture::New}, {"Sposta all'inizio", ToolPicture::Front}, {"Sposta in alto", ToolPicture::Front},
        {"Sposta in basso", ToolPicture::Back}, {"Sposta alla fine", ToolPicture::Back}, {nullptr, ToolPicture::New},
        {"Impostazioni presentazione", ToolPicture::Info}, {nullptr, ToolPicture::New},
        {"Esegui presentazione", ToolPicture::Play},
    };
    PresentButtons.assign(1, nullptr);
    for (const Button& button : presentButtons) {
        if (!button.tip) {
            PresentButtons.push_back(nullptr);
            tlbPresentBar->addSeparator();
            continue;
        }
        QAction* action = tlbPresentBar->addAction(ToolIcon(button.picture), QString());
        action->setToolTip(QString::fromUtf8(button.tip));
        action->setObjectName(QStringLiteral("tlbPresentBar(%1)").arg(PresentButtons.size()));
        PresentButtons.push_back(action);
    }
    LinBar = new QFrame(pnlToolBar);
    LinBar->setObjectName(QStringLiteral("LinBar"));
    LinBar->setFrameShape(QFrame::HLine);
    LinBar->setFrameShadow(QFrame::Sunken);
}

void frmMain::MakeStatusBar()
{
    pnlStatusBar = new QWidget(this);
    pnlStatusBar->setObjectName(QStringLiteral("pnlStatusBar"));
    pnlStatusBar->setFixedHeight(24);
    auto* row = new QHBoxLayout(pnlStatusBar);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(2);
    pnlStatusOrder = Cell(pnlStatusBar, "pnlStatusOrder", QStringLiteral("Ordine oggetto"), 600);
    pnlStatusOrder->setAlignment(Qt::AlignCenter);
    pnlStatusObject = Cell(pnlStatusBar, "pnlStatusObject", QStringLiteral("Tipo oggetto"), 2400);
    pnlStatusMsg = Cell(pnlStatusBar, "pnlStatusMsg", QStringLiteral("Barra informazioni"), 100);
    pnlStatusMsg->setMinimumWidth(100 / kTpp);
    pnlStatusMsg->setMaximumWidth(QWIDGETSIZE_MAX);
    row->addWidget(pnlStatusOrder);
    row->addWidget(pnlStatusObject);
    row->addWidget(pnlStatusMsg, 1);
    PicPuls = new QWidget(pnlStatusBar);
    PicPuls->setObjectName(QStringLiteral("PicPuls"));
    auto* right = new QHBoxLayout(PicPuls);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(2);
    pnlStatusPosition = Cell(PicPuls, "pnlStatusPosition", QStringLiteral("Posizione oggetto"), 1200);
    pnlStatusDimension = Cell(PicPuls, "pnlStatusDimension", QStringLiteral("Dimensioni oggetto"), 1200);
    tlbBottomBar = new QToolBar(PicPuls);
    tlbBottomBar->setObjectName(QStringLiteral("tlbBottomBar"));
    tlbBottomBar->setIconSize(QSize(16, 16));
    tlbShiftArea = tlbBottomBar->addAction(ToolIcon(ToolPicture::Shift), QString());
    tlbShiftArea->setObjectName(QStringLiteral("tlbBottomBar(1)"));
    tlbShiftArea->setToolTip(QStringLiteral("Spostamento area"));
    tlbShiftArea->setCheckable(true);
    tlbShiftArea->setEnabled(false);
    tlbHelp = tlbBottomBar->addAction(ToolIcon(ToolPicture::Help), QString());
    tlbHelp->setObjectName(QStringLiteral("tlbBottomBar(2)"));
    tlbHelp->setToolTip(QStringLiteral("Help"));
    right->addWidget(pnlStatusPosition);
    right->addWidget(pnlStatusDimension);
    right->addWidget(tlbBottomBar);
    row->addWidget(PicPuls);

    // The loading panel covers the cells while a slide builds.
    pnlStatus = new QWidget(pnlStatusBar);
    pnlStatus->setObjectName(QStringLiteral("pnlStatus"));
    pnlStatus->setAutoFillBackground(true);
    auto* loading = new QHBoxLayout(pnlStatus);
    loading->setContentsMargins(4, 0, 4, 0);
    lblStatus = new QLabel(QStringLiteral("Caricamento del file in corso:"), pnlStatus);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    staStatus = new QProgressBar(pnlStatus);
    staStatus->setObjectName(QStringLiteral("staStatus"));
    staStatus->setRange(0, 100);
    staStatus->setTextVisible(false);
    loading->addWidget(lblStatus);
    loading->addWidget(staStatus, 1);
    pnlStatus->hide();
}

platform::fx::FxVideo* frmMain::VideoBuffer()
{
    if (!m_videoBuffer) {
        m_videoBuffer = new platform::fx::FxVideo(pnlToolBar);
        m_videoBuffer->setObjectName(QStringLiteral("fxvVideoBuffer"));
        m_videoBuffer->setVisible(false);
    }
    return m_videoBuffer;
}

runtime::MxSlide* frmMain::PreviewStage()
{
    if (!m_previewStage) {
        m_previewStage = new runtime::MxSlide(pnlToolBar);
        m_previewStage->setObjectName(QStringLiteral("mxsPreview"));
        m_previewStage->setVisible(false);
    }
    return m_previewStage;
}

bool frmMain::BuilderActive() const
{
    return m_builderWindow->isVisible();
}

void frmMain::ShowBuilder(bool show)
{
    m_builderWindow->setVisible(show);
    if (show) {
        mdiArea->setActiveSubWindow(m_builderWindow);
        m_builder->setFocus();
    }
}

void frmMain::SetMenu(int kind)
{
    const bool slide = kind == 1;
    const bool presentation = kind == 2;
    for (QMenu* menu : {mnuEdit, mnuInsert, mnuOptions, mnuObjects})
        menu->menuAction()->setVisible(slide);
    mnuSHWOption->menuAction()->setVisible(presentation);
    mnuSHWPres->menuAction()->setVisible(presentation);
    for (QAction* item : {mnuFileSave, mnuFileSaveAs, mnuFileSep1, mnuFilePlay})
        item->setVisible(slide || presentation);
    mnuFileRestore->setVisible(slide);
    mnuFilePlay->setText(presentation ? QStringLiteral("&Esegui presentazione") : QStringLiteral("&Prova diapositiva"));
    if (kind == 0 || kind == 1) {
        ShowSlideBars(true);
        for (size_t i = 3; i < SlideButtons.size(); ++i)
            if (SlideButtons[i])
                SlideButtons[i]->setEnabled(slide);
    }
    // The slide information and the quick-insert browser come with the
    // object dialogs: their commands stay off until then.
    for (QAction* later : {mnuOptionsSlideinfo, mnuOptionsBrowser, SlideButtons[5], SlideButtons[7]})
        later->setEnabled(false);
}

void frmMain::SetCaption(const QString& fileName)
{
    QString caption = QStringLiteral("Brevano Show 3.0");
    if (!fileName.isEmpty())
        caption += QStringLiteral(" - ") + fileName;
    setWindowTitle(caption);
}

void frmMain::UpdateRestoreMenu()
{
    if (Program().CurrentSlide && m_builder->mxsSlide->Busy())
        return;
    mnuFileRestore->setEnabled(Global::DoBackupOn());
}

void frmMain::ShowSlideBars(bool slide)
{
    mxpSlideBar->setVisible(slide);
    mxpPresentBar->setVisible(!slide && mnuSHWToolBar->isChecked());
}

void frmMain::ShowStatusBar(bool show)
{
    pnlStatusBar->setVisible(show && mnuOptionsStatusbar->isChecked());
}

void frmMain::SetPlaceCells(int left, int top, int width, int height)
{
    pnlStatusPosition->setCaption(QString::number(left) + QLatin1Char(',') + QString::number(top));
    pnlStatusDimension->setCaption(QString::number(width) + QLatin1Char('x') + QString::number(height));
}

void frmMain::ClearPlaceCells()
{
    pnlStatusPosition->setCaption(QString());
    pnlStatusDimension->setCaption(QString());
}

void frmMain::LoadingProgress(int percentage)
{
    if (!pnlStatus->isVisible()) {
        const auto slide = Program().CurrentSlide;
        lblStatus->setText(QStringLiteral("Apertura del file ") + (slide ? slide->FileName() : QString())
                           + QStringLiteral(" in corso"));
        pnlStatus->setGeometry(pnlStatusBar->rect());
        pnlStatus->raise();
        pnlStatus->show();
        pnlStatus->repaint();
    }
    if (percentage > 98) {
        staStatus->setValue(0);
        pnlStatus->hide();
    } else {
        staStatus->setValue(percentage);
    }
}

void frmMain::PopupObjectMenu()
{
    mnuObjects->popup(QCursor::pos());
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (pnlStatus->isVisible())
        pnlStatus->setGeometry(pnlStatusBar->rect());
    if (BuilderActive() && Program().CurrentSlide)
        Global::FitSlideToWindow(m_builder);
    else if (QWidget* window = Program().Presentation().Window(); window && window->isVisible())
        Global::FitSlideToWindow(window);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && (watched == tlbSlideBar || watched == tlbBottomBar))
        pnlStatusMsg->setCaption(QStringLiteral("Posiziona il mouse sul pulsante per ricevere informazioni"));
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::closeEvent(QCloseEvent* event)
{
    if (m_closing || Program().Ended()) {
        event->accept();
        return;
    }
    event->ignore();
    Exit();
}

} // namespace show
