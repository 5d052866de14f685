#include "designer/DesignerWindow.h"

#include "designer/DesignerProgram.h"
#include "designer/Documents.h"
#include "designer/Frame.h"
#include "designer/frmShapeMenu.h"

#include "common/AppContext.h"
#include "common/DocumentClaim.h"
#include "common/classAppEnvirom.h"
#include "common/classCountry.h"
#include "editor/shell/ToolBarHint.h"
#include "controls/MxPanel.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/startup/StartupPanel.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace designer {

namespace {

constexpr int kTpp = platform::ScreenMetrics::kTwipsPerPixel;
// The shape number of the line.
constexpr int kLineShape = 100;

QMenu* AddBarMenu(QMenuBar* bar, const char* name, const QString& caption)
{
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

bool Holds(const std::vector<QWidget*>& widgets, const QObject* object)
{
    return std::find(widgets.begin(), widgets.end(), object) != widgets.end();
}

} // namespace

DesignerWindow::DesignerWindow(DesignerProgram& program, Titles titles)
    : m_program(program)
    , m_titles(std::move(titles))
{
    setObjectName(QStringLiteral("frmMain"));
}

DesignerWindow::~DesignerWindow() = default;

void DesignerWindow::Build(Commands commands, QWidget* canvas)
{
    m_commands = std::move(commands);
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    MakeBars(column);
    mdiArea = new QMdiArea(central);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(QBrush(QColor(128, 128, 128)));
    column->addWidget(mdiArea, 1);
    MakeStatusBar();
    column->addWidget(pnlStatusBar);
    setCentralWidget(central);
    MakeMenus();

    m_builderWindow = mdiArea->addSubWindow(canvas, Qt::FramelessWindowHint | Qt::SubWindow);
    m_builderWindow->setObjectName(QStringLiteral("frmBuilderWindow"));
    m_builderWindow->hide();
    ConnectCommon();
}

void DesignerWindow::MakeStatusBar()
{
    pnlStatusBar = new QWidget(this);
    pnlStatusBar->setObjectName(QStringLiteral("pnlStatusBar"));
    Frame::AddStatusCells(pnlStatusBar, {pnlStatusOrder, pnlStatusObject, pnlStatusMsg, PicPuls, pnlStatusPosition,
                                         pnlStatusDimension, tlbBottomBar, tlbShiftArea, tlbHelp});

    // The loading panel covers the cells while a document builds.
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

void DesignerWindow::MakeMenus()
{
    using Row = Frame::MenuRow;
    QMenuBar* bar = menuBar();
    mnuFile = AddBarMenu(bar, "mnuFile", QStringLiteral("&File"));
    mnuFileNew = mnuFile->addMenu(QStringLiteral("&Nuova"));
    mnuFileNew->setObjectName(QStringLiteral("mnuFileNew"));
    AddMenuItems(MenuPlace::FileNew, mnuFileNew);
    Frame::AddMenuRows(mnuFile, {
        {&mnuFileOpen, "mnuFileOpen", "&Apri...", "Ctrl+A"},
        {&mnuFileSave, "mnuFileSave", "&Salva", "Ctrl+S"},
        {&mnuFileSaveAs, "mnuFileSaveAs", "Sal&va come..."},
        {&mnuFileRestore, "mnuFileRestore", "Recupera &documento"},
    });
    AddMenuItems(MenuPlace::FileEnd, mnuFile);
    Frame::AddMenuRows(mnuFile, {{&mnuFileExit, "mnuFileExit", "&Esci"}});

    mnuEdit = AddBarMenu(bar, "mnuEdit", QStringLiteral("&Modifica"));
    Frame::AddMenuRows(mnuEdit, {
        {&mnuEditUndo, "mnuEditUndo", "&Annulla", "Ctrl+Z", Row::Disabled},
        {},
        {&mnuEditCut, "mnuEditCut", "&Taglia", "Ctrl+X"},
        {&mnuEditCopy, "mnuEditCopy", "&Copia", "Ctrl+C"},
        {&mnuEditPaste, "mnuEditPaste", "&Incolla", "Ctrl+V", Row::Disabled},
        {&mnuEditDelete, "mnuEditDelete", "&Elimina", "Del"},
        {},
    });
    AddMenuItems(MenuPlace::EditEnd, mnuEdit);
    Frame::AddMenuRows(mnuEdit, {{&mnuEditGraphEditor, "mnuEditGraphEditor", "&Richiama l'editor grafico", nullptr,
                                  Row::Disabled}});

    mnuInsert = AddBarMenu(bar, "mnuInsert", QStringLiteral("&Inserisci"));
    Frame::AddMenuRows(mnuInsert, {{&mnuInsertBackg, "mnuInsertBackg", "&Sfondo", "Ctrl+F"}, {}});
    AddMenuItems(MenuPlace::InsertObjects, mnuInsert);
    Frame::AddMenuRows(mnuInsert, {{&mnuInsertText, "mnuInsertText", "&Testo", "Ctrl+T"}});
    AddMenuItems(MenuPlace::InsertTexts, mnuInsert);
    mnuInsertShape = Frame::AddShapeMenu(mnuInsert, mnuInsertShapes, mnuInsertTriangle);
    Frame::AddMenuRows(mnuInsert, {{&mnuInsertLine, "mnuInsertLine", "&Linea", "Ctrl+L"}});
    AddMenuItems(MenuPlace::InsertEnd, mnuInsert);
    AddMenuItems(MenuPlace::AfterInsert, nullptr);

    mnuOptions = AddBarMenu(bar, "mnuOptions", QStringLiteral("&Visualizza"));
    Frame::AddMenuRows(mnuOptions, {{&mnuOptionsPreferencies, "mnuOptionsPreferencies", "Preferenze..."}, {}});
    AddMenuItems(MenuPlace::OptionsStart, mnuOptions);
    Frame::AddMenuRows(mnuOptions, {
        {&mnuOptionsToolbar, "mnuOptionsToolbar", "Barra &strumenti", nullptr, Row::Checked},
        {&mnuOptionsStatusbar, "mnuOptionsStatusbar", "Barra di s&tato", nullptr, Row::Checked},
    });
    AddMenuItems(MenuPlace::OptionsEnd, mnuOptions);

    mnuObjects = AddBarMenu(bar, "mnuObjects", QStringLiteral("&Proprietà"));
    AddMenuItems(MenuPlace::ObjectsStart, mnuObjects);
    Frame::AddMenuRows(mnuObjects, {
        {&mnuObjectsSize, "mnuObjectsSize", "&Dimensioni..."},
        {&mnuObjectsBorder, "mnuObjectsBorder", "&Bordo..."},
    });
    AddMenuItems(MenuPlace::ObjectsCommands, mnuObjects);
    mnuObjects->addSeparator();
    AddMenuItems(MenuPlace::ObjectsEnd, mnuObjects);
    AddMenuItems(MenuPlace::AfterObjects, nullptr);

    Frame::AddHelpMenu(bar, m_titles.aboutCaption,
                       {mnuHelp, mnuHelpContents, mnuHelpSearch, mnuHelpWeb, mnuHelpMailTo, mnuHelpAbout});
}

void DesignerWindow::ConnectCommon()
{
    const auto on = [this](QAction* item, const std::function<void()>& command) {
        connect(item, &QAction::triggered, this, [this, command] { RunCommand(command); });
    };
    const Commands& commands = m_commands;
    on(mnuEditUndo, commands.undo);
    on(mnuEditCut, commands.cut);
    on(mnuEditCopy, commands.copy);
    on(mnuEditPaste, commands.paste);
    on(mnuEditDelete, commands.remove);
    on(mnuEditGraphEditor, commands.pictureEditor);
    on(mnuInsertBackg, commands.insertBackground);
    on(mnuInsertText, commands.insertText);
    for (int number = 0; number < int(mnuInsertShapes.size()); ++number)
        on(mnuInsertShapes[size_t(number)], [insert = commands.insertShape, number] { insert(number); });
    on(mnuInsertLine, [insert = commands.insertShape] { insert(kLineShape); });
    on(mnuObjectsSize, commands.size);
    on(mnuObjectsBorder, commands.border);
    if (mnuOptionsCountry) {
        on(mnuOptionsCountry, [commands] {
            common::classCountry country;
            country.setCurrent(commands.country());
            const qint32 before = country.Current();
            country.ShowDialog(false);
            if (country.Current() != before)
                commands.setCountry(country.Current());
        });
    }

    connect(mnuFileExit, &QAction::triggered, this, [this] { Exit(); });
    connect(mnuOptionsPreferencies, &QAction::triggered, this, [this] {
        if (const auto settings = common::App().Get<common::classAppEnvirom>())
            settings->ShowDialog();
        mnuFileRestore->setEnabled(Documents::DoBackupOn());
    });
    connect(mnuOptionsToolbar, &QAction::triggered, this, [this] { ToggleBar(mnuOptionsToolbar, pnlToolBar); });
    connect(mnuOptionsStatusbar, &QAction::triggered, this, [this] { ToggleBar(mnuOptionsStatusbar, pnlStatusBar); });
    Frame::ConnectHelpMenu(this, {mnuHelp, mnuHelpContents, mnuHelpSearch, mnuHelpWeb, mnuHelpMailTo, mnuHelpAbout},
                           m_titles.helpFile, [this] { About(); });
    connect(tlbHelp, &QAction::triggered, mnuHelpContents, &QAction::trigger);
}

void DesignerWindow::RunCommand(const std::function<void()>& command)
{
    command();
}

void DesignerWindow::ShowBuilder(bool show)
{
    m_builderWindow->setVisible(show);
    if (show) {
        mdiArea->setActiveSubWindow(m_builderWindow);
        m_builderWindow->widget()->setFocus();
    }
}

void DesignerWindow::SetCaption(const QString& fileName)
{
    setWindowTitle(Frame::Caption(m_titles.title, fileName));
}

void DesignerWindow::SetCaption(const QString& fileName, const common::DocumentClaim& claim)
{
    setWindowTitle(claim.Caption(Frame::Caption(m_titles.title, fileName)));
}

void DesignerWindow::UpdateRestoreMenu()
{
    if (DocumentBusy())
        return;
    mnuFileRestore->setEnabled(Documents::DoBackupOn());
}

void DesignerWindow::SetPlaceCells(int left, int top, int width, int height)
{
    Frame::WritePlaceCells(pnlStatusPosition, pnlStatusDimension, left, top, width, height);
}

void DesignerWindow::ClearPlaceCells()
{
    pnlStatusPosition->setCaption(QString());
    pnlStatusDimension->setCaption(QString());
}

void DesignerWindow::ShowShapeMenu(QToolBar* bar, QAction* button)
{
    if (!m_shapeMenu) {
        m_shapeMenu = new frmShapeMenu(this);
        m_shapeMenu->setInsertShape(m_commands.insertShape);
    }
    // Below the button: the tool-bar area's height and 660 twips down, 1575
    // twips wide.
    QWidget* under = bar->widgetForAction(button);
    const int left = x() + bar->parentWidget()->x() + bar->x() + (under ? under->x() : 0);
    const int top = y() + pnlToolBar->height() + 660 / kTpp;
    m_shapeMenu->move(left, top);
    m_shapeMenu->resize(1575 / kTpp, m_shapeMenu->height());
    m_shapeMenu->show();
    m_shapeMenu->raise();
    m_shapeMenu->activateWindow();
}

void DesignerWindow::About()
{
    platform::startup::ShowAbout(m_program.Panel());
}

void DesignerWindow::ShowLoading(int percentage, const QString& file)
{
    if (!pnlStatus->isVisible()) {
        lblStatus->setText(QStringLiteral("Apertura del file ") + file + QStringLiteral(" in corso"));
        PlaceLoadingPanel();
        pnlStatus->raise();
        pnlStatus->show();
        pnlStatus->repaint();
    }
    Frame::ShowProgress(pnlStatus, staStatus, percentage);
}

void DesignerWindow::ToggleBar(QAction* item, QWidget* bar)
{
    bar->setVisible(item->isChecked());
    if (bar == pnlToolBar && LinBar)
        LinBar->setVisible(item->isChecked());
}

void DesignerWindow::WatchBars(std::initializer_list<QWidget*> bars, std::initializer_list<QWidget*> clearing)
{
    if (!m_hint)
        m_hint = new editor::ToolBarHint(pnlStatusMsg, this);
    for (QWidget* bar : bars)
        m_hint->Watch(bar);
    for (QWidget* widget : clearing) {
        widget->setMouseTracking(true);
        widget->installEventFilter(this);
        m_clearing.push_back(widget);
    }
}

bool DesignerWindow::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::MouseMove || event->type() == QEvent::HoverMove) && Holds(m_clearing, watched))
        pnlStatusMsg->setCaption(QString());
    return QMainWindow::eventFilter(watched, event);
}

} // namespace designer
