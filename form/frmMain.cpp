#include "form/frmMain.h"

#include "form/FormProgram.h"
#include "form/Global.h"
#include "form/MxForm.h"
#include "form/frmAddItem.h"
#include "form/frmBuilder.h"

#include "controls/MxPanel.h"
#include "dbforms/classFrxDocument.h"
#include "platform/core/ScreenMetrics.h"
#include "designer/Frame.h"
#include "designer/ToolPictures.h"

#include <QAction>
#include <QCloseEvent>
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

namespace form {

namespace {

namespace Frame = designer::Frame;
constexpr int kTpp = platform::ScreenMetrics::kTwipsPerPixel;

} // namespace

frmMain::frmMain()
{
    setObjectName(QStringLiteral("frmMain"));
    Program().setMainWindow(this);

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    MakeBars();
    column->addWidget(pnlToolBar);
    column->addWidget(LinBar);
    mdiArea = new QMdiArea(central);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(QBrush(QColor(128, 128, 128)));
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(mdiArea, 1);
    MakeStatusBar();
    column->addWidget(pnlStatusBar);
    setCentralWidget(central);
    MakeMenus();

    m_builder = new frmBuilder;
    m_builderWindow = mdiArea->addSubWindow(m_builder, Qt::FramelessWindowHint | Qt::SubWindow);
    m_builderWindow->setObjectName(QStringLiteral("frmBuilderWindow"));
    m_builderWindow->hide();

    m_addItem = new frmAddItem(this);
    m_builder->mxfForm->setItemWindow(m_addItem);
    Connect();
    for (QToolBar* bar : {tlbToolBar, tlbCompileBar}) {
        bar->setMouseTracking(true);
        bar->installEventFilter(this);
    }
    mdiArea->viewport()->setMouseTracking(true);
    mdiArea->viewport()->installEventFilter(this);
    // Both panels wait for the first activation, New or Open.
    pnlToolBar->hide();
    pnlStatusBar->hide();
    SetMenu(0);
    SetCaption(QString());
}

frmMain::~frmMain() = default;

QAction* frmMain::Item(QMenu* menu, const char* name, const QString& caption, const QKeySequence& key)
{
    return Frame::MenuItem(menu, name, caption, key);
}

void frmMain::MakeMenus()
{
    QMenuBar* bar = menuBar();
    mnuFile = bar->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    Frame::AddFileItems(mnuFile, {"mnuFileNewForm", QStringLiteral("&Tabella")},
                        {"mnuFileNewList", QStringLiteral("&Lista")},
                        {mnuFileNew, mnuFileNewForm, mnuFileNewList, mnuFileOpen, mnuFileSave, mnuFileSaveAs,
                         mnuFileRestore});
    mnuFileSep2 = mnuFile->addSeparator();
    mnuFileSep2->setObjectName(QStringLiteral("mnuFileSep2"));
    mnuFileCompile = Item(mnuFile, "mnuFileCompile", QStringLiteral("Modalità &compilazione"), QKeySequence(Qt::Key_F4));
    mnuFile->addSeparator();
    mnuFileExit = Item(mnuFile, "mnuFileExit", QStringLiteral("&Esci"));

    mnuEdit = bar->addMenu(QStringLiteral("&Modifica"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    Frame::AddEditItems(mnuEdit, {mnuEditUndo, mnuEditCut, mnuEditCopy, mnuEditPaste, mnuEditDelete});
    mnuEdit->addSeparator();
    mnuEditGraphEditor = Item(mnuEdit, "mnuEditGraphEditor", QStringLiteral("&Richiama l'editor grafico"));
    mnuEditGraphEditor->setEnabled(false);

    mnuInsert = bar->addMenu(QStringLiteral("&Inserisci"));
    mnuInsert->setObjectName(QStringLiteral("mnuInsert"));
    mnuInsertBackg = Item(mnuInsert, "mnuInsertBackg", QStringLiteral("&Sfondo"), QKeySequence(QStringLiteral("Ctrl+F")));
    mnuInsert->addSeparator();
    mnuInsertTextField = Item(mnuInsert, "mnuInsertTextField", QStringLiteral("&Campo testo"));
    mnuInsertImageField = Item(mnuInsert, "mnuInsertImageField", QStringLiteral("Campo &immagine     "),
                               QKeySequence(QStringLiteral("Ctrl+I")));
    mnuInsertGrid = Item(mnuInsert, "mnuInsertGrid", QStringLiteral("&Griglia"));
    mnuInsertListBox = Item(mnuInsert, "mnuInsertListBox", QStringLiteral("Campo &lista"));
    mnuInsertDropDownList = Item(mnuInsert, "mnuInsertDropDownList", QStringLiteral("Campo lista &a discesa"));
    mnuInsert->addSeparator();
    mnuInsertText = Item(mnuInsert, "mnuInsertText", QStringLiteral("&Testo"), QKeySequence(QStringLiteral("Ctrl+T")));
    mnuInsertShape = Frame::AddShapeMenu(mnuInsert, mnuInsertShapes, mnuInsertTriangle);
    mnuInsertLine = Item(mnuInsert, "mnuInsertLine", QStringLiteral("&Linea"), QKeySequence(QStringLiteral("Ctrl+L")));
    mnuInsertSep1 = mnuInsert->addSeparator();
    mnuInsertSep1->setObjectName(QStringLiteral("mnuInsertSep1"));
    mnuInsertButtons = mnuInsert->addMenu(QStringLiteral("&Pulsanti"));
    mnuInsertButtons->setObjectName(QStringLiteral("mnuInsertButtons"));
    static const char* const buttonCaptions[] = {"&Primo record", "&Indietro", "&Avanti", "&Ultimo record",
                                                 "&Nuovo record", "Canc&ella record", "&Cerca record",
                                                 "Collegamento &Orvanto"};
    for (int id = 1; id <= 8; ++id) {
        QAction* entry = mnuInsertButtons->addAction(QString::fromUtf8(buttonCaptions[id - 1]));
        entry->setObjectName(QStringLiteral("mnuInsertButton(%1)").arg(id));
        // New and delete record are not offered.
        entry->setVisible(id != 5 && id != 6);
        mnuInsertButton[size_t(id)] = entry;
    }

    mnuRecord = bar->addMenu(QStringLiteral("&Tabella"));
    mnuRecord->setObjectName(QStringLiteral("mnuRecord"));
    mnuRecordNew = Item(mnuRecord, "mnuRecordNew", QStringLiteral("&Inserisci record"));
    mnuRecordDel = Item(mnuRecord, "mnuRecordDel", QStringLiteral("&Elimina record"));
    mnuRecord->addSeparator();
    mnuRecordPrev = Item(mnuRecord, "mnuRecordPrev", QStringLiteral("Vai al record &precedente"));
    mnuRecordNext = Item(mnuRecord, "mnuRecordNext", QStringLiteral("Vai al record &successivo"));
    mnuRecordFirst = Item(mnuRecord, "mnuRecordFirst", QStringLiteral("Vai al p&rimo record"));
    mnuRecordLast = Item(mnuRecord, "mnuRecordLast", QStringLiteral("Vai all'&ultimo record"));

    mnuOptions = bar->addMenu(QStringLiteral("&Visualizza"));
    mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    mnuOptionsPreferencies = Item(mnuOptions, "mnuOptionsPreferencies", QStringLiteral("Preferenze..."));
    mnuOptions->addSeparator();
    mnuOptionsToolbar = Frame::CheckedItem(mnuOptions, "mnuOptionsToolbar", QStringLiteral("Barra &strumenti"));
    mnuOptionsStatusbar = Frame::CheckedItem(mnuOptions, "mnuOptionsStatusbar", QStringLiteral("Barra di s&tato"));
    mnuOptions->addSeparator();
    mnuOptionsInfo = Item(mnuOptions, "mnuOptionsInfo", QStringLiteral("&Informazioni sul documento"));
    mnuOptionsCountry = Item(mnuOptions, "mnuOptionsCountry", QStringLiteral("&Lingua..."));

    mnuObjects = bar->addMenu(QStringLiteral("&Proprietà"));
    mnuObjects->setObjectName(QStringLiteral("mnuObjects"));
    mnuObjectsSize = Item(mnuObjects, "mnuObjectsSize", QStringLiteral("&Dimensioni..."));
    mnuObjectsBorder = Item(mnuObjects, "mnuObjectsBorder", QStringLiteral("&Bordo..."));
    mnuObjects->addSeparator();
    mnuObjectsImage = Item(mnuObjects, "mnuObjectsImage", QStringLiteral("&Campo immagine..."));
    mnuObjectsTextField = Item(mnuObjects, "mnuObjectsTextField", QStringLiteral("&Campo testo..."));
    mnuObjectsGrid = Item(mnuObjects, "mnuObjectsGrid", QStringLiteral("&Griglia"));
    mnuObjectsListBox = Item(mnuObjects, "mnuObjectsListBox", QStringLiteral("&Campo lista"));
    mnuObjectsDropDownList = Item(mnuObjects, "mnuObjectsDropDownList", QStringLiteral("&Campo lista a discesa"));
    mnuObjectsText = Item(mnuObjects, "mnuObjectsText", QStringLiteral("&Testo..."));
    mnuObjectsLine = Item(mnuObjects, "mnuObjectsLine", QStringLiteral("&Linea..."));
    mnuObjectsBackg = Item(mnuObjects, "mnuObjectsBackg", QStringLiteral("&Sfondo..."));
    mnuObjectsShape = Item(mnuObjects, "mnuObjectsShape", QStringLiteral("&Figura..."));
    mnuObjectsButton = Item(mnuObjects, "mnuObjectsButton", QStringLiteral("&Stile..."), QKeySequence(QStringLiteral("Ctrl+G")));
    for (QAction* kind : {mnuObjectsImage, mnuObjectsTextField, mnuObjectsGrid, mnuObjectsListBox,
                          mnuObjectsDropDownList, mnuObjectsText, mnuObjectsLine, mnuObjectsBackg, mnuObjectsShape,
                          mnuObjectsButton})
        kind->setVisible(false);
    mnuObjects->setEnabled(false);

    Frame::AddHelpMenu(bar, QStringLiteral("In&formazioni su Brevano Form"),
                       {mnuHelp, mnuHelpContents, mnuHelpSearch, mnuHelpWeb, mnuHelpMailTo, mnuHelpAbout});
}

void frmMain::MakeBars()
{
    using designer::ToolPicture;
    pnlToolBar = new QWidget(this);
    pnlToolBar->setObjectName(QStringLiteral("pnlToolBar"));
    pnlToolBar->setFixedHeight(420 / kTpp);
    mxpToolBar = new mx3d::MxPanel(pnlToolBar);
    mxpToolBar->setObjectName(QStringLiteral("mxpToolBar"));
    mxpToolBar->setCaption(QString());
    mxpToolBar->setGeometry(0, 0, 5775 / kTpp, 420 / kTpp);
    tlbToolBar = new QToolBar(mxpToolBar);
    tlbToolBar->setObjectName(QStringLiteral("tlbToolBar"));
    tlbToolBar->setIconSize(QSize(18, 18));
    tlbToolBar->setGeometry(2, 0, 5565 / kTpp, 420 / kTpp);

    using Button = Frame::ToolButton;
    static const Button buttons[] = {
        {"Nuovo", ToolPicture::New}, {"Apri", ToolPicture::Open}, {"Salva", ToolPicture::Save},
        {nullptr, ToolPicture::New}, {"Informazioni", ToolPicture::Info}, {"Editor Grafico", ToolPicture::Editor},
        {nullptr, ToolPicture::New}, {"Inserisci Sfondo", ToolPicture::Background},
        {"Inserisci Campo testo", ToolPicture::Text}, {"Inserisci Campo immagine", ToolPicture::Image},
        {"Inserisci Griglia", ToolPicture::Order}, {"Inserisci Campo lista", ToolPicture::Browser},
        {"Inserisci Campo lista a discesa", ToolPicture::Back}, {"Inserisci Testo", ToolPicture::Text},
        {"Inserisci Figura", ToolPicture::Shape}, {"Inserisci Linea", ToolPicture::Line},
        {nullptr, ToolPicture::New}, {"Inserisci Pulsante", ToolPicture::Front}, {nullptr, ToolPicture::New},
        {"Modalità Progettazione/Compilazione", ToolPicture::Play},
    };
    ToolButtons = Frame::AddToolButtons(tlbToolBar, buttons, std::size(buttons), Frame::Separators::Actions);
    ToolButtons[20]->setCheckable(true);

    pnlCompileBar = new QWidget(pnlToolBar);
    pnlCompileBar->setObjectName(QStringLiteral("pnlCompileBar"));
    // The bar lies over the disabled insert buttons and hides them.
    pnlCompileBar->setAutoFillBackground(true);
    pnlCompileBar->move(1740 / kTpp, 60 / kTpp);
    auto* record = new QHBoxLayout(pnlCompileBar);
    record->setContentsMargins(0, 0, 0, 0);
    tlbCompileBar = new QToolBar(pnlCompileBar);
    tlbCompileBar->setObjectName(QStringLiteral("tlbCompileBar"));
    tlbCompileBar->setIconSize(QSize(16, 16));
    static const Button recordButtons[] = {
        {nullptr, ToolPicture::New}, {"Inserisci record", ToolPicture::New}, {"Elimina record", ToolPicture::Back},
        {nullptr, ToolPicture::New}, {"Primo record", ToolPicture::Front}, {"Record precedente", ToolPicture::Front},
        {nullptr, ToolPicture::New}, {"Record successivo", ToolPicture::Back}, {"Ultimo record", ToolPicture::Back},
    };
    CompileButtons = Frame::AddToolButtons(tlbCompileBar, recordButtons, std::size(recordButtons),
                                           Frame::Separators::Actions);
    lblRecord = Frame::StatusCell(pnlCompileBar, "lblRecord", QStringLiteral("Record corrente"), 900);
    lblRecord->setCaption(QStringLiteral("00/00"));
    record->addWidget(tlbCompileBar);
    record->addWidget(lblRecord);
    pnlCompileBar->adjustSize();
    pnlCompileBar->hide();

    LinBar = new QFrame(this);
    LinBar->setObjectName(QStringLiteral("LinBar"));
    LinBar->setFrameShape(QFrame::HLine);
    LinBar->setFrameShadow(QFrame::Sunken);
}

void frmMain::MakeStatusBar()
{
    using designer::ToolPicture;
    pnlStatusBar = new QWidget(this);
    pnlStatusBar->setObjectName(QStringLiteral("pnlStatusBar"));
    Frame::AddStatusCells(pnlStatusBar, {pnlStatusOrder, pnlStatusObject, pnlStatusMsg, PicPuls, pnlStatusPosition,
                                         pnlStatusDimension, tlbBottomBar, tlbShiftArea, tlbHelp});

    // The loading panel covers the left cells while a form lays out.
    pnlStatus = new QWidget(pnlStatusBar);
    pnlStatus->setObjectName(QStringLiteral("pnlStatus"));
    pnlStatus->setAutoFillBackground(true);
    lblStatus = new QLabel(pnlStatus);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    staStatus = new QProgressBar(pnlStatus);
    staStatus->setObjectName(QStringLiteral("staStatus"));
    staStatus->setRange(0, 100);
    staStatus->setTextVisible(false);
    pnlStatus->hide();
}

bool frmMain::BuilderActive() const
{
    return m_builderWindow && !m_builderWindow->isHidden();
}

void frmMain::ShowBuilder(bool show)
{
    m_builderWindow->setVisible(show);
    if (show)
        m_builder->setFocus();
}

int frmMain::InnerHeight() const
{
    return mdiArea->viewport()->height() * kTpp;
}

int frmMain::InnerWidth() const
{
    return mdiArea->viewport()->width() * kTpp;
}

void frmMain::SetButton19(bool separator)
{
    QAction* old = ToolButtons[19];
    if (old->isSeparator() == separator)
        return;
    QAction* next = separator ? new QAction(tlbToolBar) : new QAction(QString(), tlbToolBar);
    next->setSeparator(separator);
    next->setObjectName(QStringLiteral("tlbToolBar(19)"));
    tlbToolBar->insertAction(old, next);
    tlbToolBar->removeAction(old);
    old->deleteLater();
    if (!separator)
        next->setVisible(false);
    ToolButtons[19] = next;
}

void frmMain::FitToolBar()
{
    // The bar is as wide as its buttons, with the panel's margins around it:
    // a bar cut to a fixed width would hide its last buttons, the mode
    // button among them, behind the overflow arrow.
    const int margins = (5775 - 5565) / kTpp;
    QLayout* layout = tlbToolBar->layout();
    layout->invalidate();
    const int width = tlbToolBar->sizeHint().width();
    tlbToolBar->setFixedWidth(width);
    mxpToolBar->setFixedWidth(width + margins);
    layout->activate();
}

void frmMain::PlaceCompileBar()
{
    // The record bar covers the insert buttons, which data entry disables:
    // it starts where they start and leaves the mode button free.
    const QRect inserts = tlbToolBar->actionGeometry(ToolButtons[7]);
    const int left = inserts.isValid() ? tlbToolBar->mapTo(pnlToolBar, inserts.topLeft()).x() : 1740 / kTpp;
    pnlCompileBar->adjustSize();
    pnlCompileBar->move(left, 60 / kTpp);
    pnlCompileBar->raise();
}

void frmMain::SetMenu(int mode)
{
    m_mode = mode;
    const bool list = Program().FormKind == 1;
    const bool open = mode != 0;
    for (QMenu* menu : {mnuEdit, mnuInsert, mnuOptions, mnuObjects})
        menu->menuAction()->setVisible(open);
    for (QAction* item : {mnuFileSave, mnuFileSaveAs, mnuFileRestore, mnuFileSep2, mnuFileCompile})
        item->setVisible(open);
    for (size_t i = 3; i < ToolButtons.size(); ++i)
        ToolButtons[i]->setEnabled(open);

    const bool records = mode == 2 && !list;
    pnlCompileBar->setVisible(records);
    mnuRecord->menuAction()->setVisible(records);

    ToolButtons[11]->setVisible(!list);
    ToolButtons[18]->setVisible(!list);
    ToolButtons[12]->setVisible(list);
    ToolButtons[13]->setVisible(list);
    SetButton19(!list);
    FitToolBar();

    for (size_t i = 8; i <= 18; ++i)
        ToolButtons[i]->setEnabled(mode == 1);
    if (records)
        PlaceCompileBar();
    if (mode == 1) {
        mnuInsertTextField->setVisible(true);
        mnuInsertImageField->setVisible(true);
        for (QAction* item : {mnuInsertGrid, mnuInsertSep1, mnuInsertButtons->menuAction()})
            item->setVisible(!list);
        for (QAction* item : {mnuInsertListBox, mnuInsertDropDownList})
            item->setVisible(list);
    }
    mnuFileCompile->setText(mode == 2 ? QStringLiteral("Modalità &progettazione") : QStringLiteral("Modalità &compilazione"));
    ToolButtons[20]->setChecked(mode == 2);
    mnuEdit->setEnabled(mode == 1);
    mnuInsert->menuAction()->setVisible(mode == 1);
    mnuObjects->menuAction()->setVisible(mode == 1);
}

void frmMain::SetCaption(const QString& fileName)
{
    setWindowTitle(Frame::Caption(QStringLiteral("Brevano Form 2.0"), fileName));
}

void frmMain::UpdateRestoreMenu()
{
    mnuFileRestore->setEnabled(Global::DoBackupOn());
}

void frmMain::ShowBars()
{
    pnlToolBar->setVisible(mnuOptionsToolbar->isChecked());
    LinBar->setVisible(mnuOptionsToolbar->isChecked());
    pnlStatusBar->setVisible(mnuOptionsStatusbar->isChecked());
}

void frmMain::ToggleBar(QAction* item, QWidget* bar)
{
    bar->setVisible(item->isChecked());
    if (bar == pnlToolBar)
        LinBar->setVisible(item->isChecked());
}

void frmMain::Status(int percentage)
{
    if (!pnlStatus->isVisible()) {
        const QString file = Program().Document ? Program().Document->FileName() : QString();
        lblStatus->setText(QStringLiteral("Apertura del file ") + file + QStringLiteral(" in corso"));
        lblStatus->adjustSize();
        lblStatus->move(4, 4);
        staStatus->setGeometry(lblStatus->width() + 200 / kTpp, 4, 120, pnlStatusBar->height() - 8);
        pnlStatus->setGeometry(0, 0, PicPuls->x() + pnlStatusDimension->x() + pnlStatusDimension->width(),
                               pnlStatusBar->height());
        pnlStatus->show();
        pnlStatus->raise();
        pnlStatus->repaint();
    }
    Frame::ShowProgress(pnlStatus, staStatus, percentage);
}

void frmMain::SetPlaceCells(int left, int top, int width, int height)
{
    Frame::WritePlaceCells(pnlStatusPosition, pnlStatusDimension, left, top, width, height);
}

void frmMain::Arrange()
{
    // The status cells follow their layout; the line spans the window.
    LinBar->setFixedWidth(width());
    if (pnlStatus->isVisible())
        pnlStatus->resize(PicPuls->x() + pnlStatusDimension->x() + pnlStatusDimension->width(),
                          pnlStatusBar->height());
    if (BuilderActive())
        Global::CenterFormCanvas();
    else
        pnlStatusBar->setVisible(true);
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Arrange();
}

bool frmMain::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        if (mnuOptionsToolbar->isChecked()) {
            pnlToolBar->setVisible(true);
            LinBar->setVisible(true);
        }
        if (mnuOptionsStatusbar->isChecked())
            pnlStatusBar->setVisible(true);
    }
    return QMainWindow::event(event);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::HoverMove) {
        if (watched == tlbToolBar || watched == tlbCompileBar)
            pnlStatusMsg->setCaption(QStringLiteral("Posiziona il mouse sul pulsante per ricevere informazioni"));
        else if (watched == mdiArea->viewport())
            pnlStatusMsg->setCaption(QString());
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::closeEvent(QCloseEvent* event)
{
    if (Program().Quitting()) {
        event->accept();
        return;
    }
    const auto& document = Program().Document;
    if (BuilderActive() && document && document->Modified() && !Global::AskSaveForm()) {
        event->ignore();
        return;
    }
    event->ignore();
    Global::QuitDesigner();
}

} // namespace form
