#include "show/frmMain.h"

#include "designer/Frame.h"
#include "show/Global.h"
#include "show/Presentations.h"
#include "show/ShowProgram.h"
#include "designer/ToolPictures.h"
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
    return designer::Frame::MenuItem(menu, name, caption, key);
}

void frmMain::MakeMenus()
{
    QMenuBar* bar = menuBar();
    mnuFile = bar->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    designer::Frame::AddFileItems(mnuFile, {"mnuFileNewSlide", QStringLiteral("&Diapositiva")},
                                {"mnuFileNewPresent", QStringLiteral("&Presentazione")},
                                {mnuFileNew, mnuFileNewSlide, mnuFileNewPresent, mnuFileOpen, mnuFileSave,
                                 mnuFileSaveAs, mnuFileRestore});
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
    designer::Frame::AddEditItems(mnuEdit, {mnuEditUndo, mnuEditCut, mnuEditCopy, mnuEditPaste, mnuEditDelete});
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
    mnuInsertShape = designer::Frame::AddShapeMenu(mnuInsert, mnuInsertShapes, mnuInsertTriangle);
    mnuInsertLine = Item(mnuInsert, "mnuInsertLine", QStringLiteral("&Linea"), QKeySequence(QStringLiteral("Ctrl+L")));
    mnuInsertAnimation = Item(mnuInsert, "mnuInsertAnimation", QStringLiteral("&Animazione"));
    mnuInsertVideo = Item(mnuInsert, "mnuInsertVideo", QStringLiteral("&Video"));

    mnuOptions = bar->addMenu(QStringLiteral("&Visualizza"));
    mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    mnuOptionsPreferencies = Item(mnuOptions, "mnuOptionsPreferencies", QStringLiteral("Preferenze..."));
    mnuOptions->addSeparator();
    mnuOptionsDragDrop = Item(mnuOptions, "mnuOptionsDragDrop", QStringLiteral("&Impostazioni trascinamento..."));
    mnuOptions->addSeparator();
    mnuOptionsToolbar = designer::Frame::CheckedItem(mnuOptions, "mnuOptionsToolbar", QStringLiteral("Barra &strumenti"));
    mnuOptionsStatusbar = designer::Frame::CheckedItem(mnuOptions, "mnuOptionsStatusbar", QStringLiteral("Barra di s&tato"));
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
    mnuSHWToolBar = designer::Frame::CheckedItem(mnuSHWOption, "mnuSHWToolBar", QStringLiteral("&Barra strumenti"));
    mnuSHWPreview = Item(mnuSHWOption, "mnuSHWPreview", QStringLiteral("&Attiva anteprima"));
    mnuSHWPreview->setCheckable(true);
    mnuSHWPresNoeffect = designer::Frame::CheckedItem(mnuSHWOption, "mnuSHWPresNoeffect",
                                                    QStringLiteral("&Escludi effetti nell'anteprima"));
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

    designer::Frame::AddHelpMenu(bar, QStringLiteral("In&formazioni su Brevano Show"),
                               {mnuHelp, mnuHelpContents, mnuHelpSearch, mnuHelpWeb, mnuHelpMailTo, mnuHelpAbout});
}

void frmMain::MakeBars()
{
    pnlToolBar = new QWidget(this);
    pnlToolBar->setObjectName(QStringLiteral("pnlToolBar"));
    pnlToolBar->setFixedHeight(420 / kTpp + 2);
    // The grey line runs along the top of the tool-bar area, over its whole
    // width, and the bars stand below it.
    auto* rows = new QVBoxLayout(pnlToolBar);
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
    for (auto [holder, bar] : {std::pair{mxpSlideBar, tlbSlideBar}, std::pair{mxpPresentBar, tlbPresentBar}}) {
        auto* inside = new QHBoxLayout(holder);
        inside->setContentsMargins(2, 0, 2, 0);
        inside->addWidget(bar);
        bar->setIconSize(QSize(20, 20));
        row->addWidget(holder);
    }
    row->addStretch(1);

    using Button = designer::Frame::ToolButton;
    using designer::ToolPicture;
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
    SlideButtons = designer::Frame::AddToolButtons(tlbSlideBar, slideButtons, std::size(slideButtons),
                                                 designer::Frame::Separators::Null);
    static const Button presentButtons[] = {
        {"Nuovo", ToolPicture::New}, {"Apri", ToolPicture::Open}, {"Salva", ToolPicture::Save},
        {nullptr, ToolPicture::New}, {"Inserisci diapositiva", ToolPicture::Image},
        {"Elimina diapositiva", ToolPicture::Back}, {"Modifica diapositiva", ToolPicture::Editor},
        {nullptr, ToolPicture::New}, {"Sposta all'inizio", ToolPicture::Front}, {"Sposta in alto", ToolPicture::Front},
        {"Sposta in basso", ToolPicture::Back}, {"Sposta alla fine", ToolPicture::Back}, {nullptr, ToolPicture::New},
        {"Impostazioni presentazione", ToolPicture::Info}, {nullptr, ToolPicture::New},
        {"Esegui presentazione", ToolPicture::Play},
    };
    PresentButtons = designer::Frame::AddToolButtons(tlbPresentBar, presentButtons, std::size(presentButtons),
                                                   designer::Frame::Separators::Null);
}

void frmMain::MakeStatusBar()
{
    pnlStatusBar = new QWidget(this);
    pnlStatusBar->setObjectName(QStringLiteral("pnlStatusBar"));
    designer::Frame::AddStatusCells(pnlStatusBar, {pnlStatusOrder, pnlStatusObject, pnlStatusMsg, PicPuls,
                                                 pnlStatusPosition, pnlStatusDimension, tlbBottomBar, tlbShiftArea,
                                                 tlbHelp});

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
}

void frmMain::SetCaption(const QString& fileName)
{
    setWindowTitle(designer::Frame::Caption(QStringLiteral("Brevano Show 3.0"), fileName));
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
    designer::Frame::WritePlaceCells(pnlStatusPosition, pnlStatusDimension, left, top, width, height);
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
    designer::Frame::ShowProgress(pnlStatus, staStatus, percentage);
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
