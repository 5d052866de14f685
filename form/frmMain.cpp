/*
 * Builds the form designer's main window and keeps its menus and bars in step with the current
 * mode. The constructor hands the commands and the canvas to Build, and the menu and bar methods
 * here fill the pointers that SetMenu later switches. SetMenu is the centre: from the mode (0 no
 * form, 1 design, 2 data entry) and the form kind it decides what is shown and enabled, then
 * refits the bars. Resizing goes through Arrange, and closing is handed to Global::QuitDesigner
 * unless the program is already quitting.
 */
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
    : DesignerWindow(Program(), {QStringLiteral("Brevano Form 2.0"), QStringLiteral("In&formazioni su Brevano Form"),
                                 QStringLiteral("\\help\\form.hlp")})
{
    // Registered first, because the canvas and other code reach this window through
    // Program().MainWindow().
    Program().setMainWindow(this);
    m_builder = new frmBuilder;
    // The commands are matched by position, so their order must not change. The last two read and
    // set the form's language; setting it also redraws the form. The lambdas look up m_builder
    // when they run, not when they are made.
    Build({&Global::Undo, &Global::CutObject, &Global::CopyObject, &Global::PasteObject, &Global::DeleteObject,
           &Global::RunPictureEditor, &Global::InsertBackgroundCommand, [] { Global::InsertFormText(5); },
           &Global::InsertFormShape, &Global::SizeCommand, &Global::BorderCommand,
           [this] { return m_builder->mxfForm->Country(); },
           [this](qint32 country) {
               m_builder->mxfForm->setCountry(country);
               Global::ShowForm();
           }},
          m_builder);
    m_addItem = new frmAddItem(this);
    m_builder->mxfForm->setItemWindow(m_addItem);
    // A page larger than the window scrolls; one that fits shows no bar.
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    Connect();
    WatchBars({tlbToolBar, tlbCompileBar}, {mdiArea->viewport()});
    // Both panels wait for the first activation, New or Open.
    pnlToolBar->hide();
    pnlStatusBar->hide();
    // Starts in the state without a form. It has to follow Build, since SetMenu uses the menus,
    // the tool buttons and the record bar.
    SetMenu(0);
    SetCaption(QString());
}

// Adds this designer's own entries at the given place of the shared menus; a place without a case
// gets none. The entries are stored in members so that SetMenu and other code can show, hide or
// rename them.
void frmMain::AddMenuItems(MenuPlace place, QMenu* menu)
{
    using Row = Frame::MenuRow;
    switch (place) {
    case MenuPlace::FileNew:
        Frame::AddMenuRows(menu, {{&mnuFileNewForm, "mnuFileNewForm", "&Tabella", "Ctrl+N"},
                                  {&mnuFileNewList, "mnuFileNewList", "&Lista"}});
        break;
    case MenuPlace::FileEnd:
        Frame::AddMenuRows(menu, {{&mnuFileSep2, "mnuFileSep2"},
                                  {&mnuFileCompile, "mnuFileCompile", "Modalità &compilazione", "F4"},
                                  {}});
        break;
    case MenuPlace::InsertObjects:
        Frame::AddMenuRows(menu, {
            {&mnuInsertTextField, "mnuInsertTextField", "&Campo testo"},
            {&mnuInsertImageField, "mnuInsertImageField", "Campo &immagine     ", "Ctrl+I"},
            {&mnuInsertGrid, "mnuInsertGrid", "&Griglia"},
            {&mnuInsertListBox, "mnuInsertListBox", "Campo &lista"},
            {&mnuInsertDropDownList, "mnuInsertDropDownList", "Campo lista &a discesa"},
            {},
        });
        break;
    case MenuPlace::InsertEnd:
        AddButtonsMenu(menu);
        break;
    case MenuPlace::AfterInsert:
        // addMenu appends to the menu bar, so the moment of this call fixes where the record menu
        // stands.
        AddRecordMenu();
        break;
    case MenuPlace::OptionsEnd:
        Frame::AddMenuRows(menu, {{},
                                  {&mnuOptionsInfo, "mnuOptionsInfo", "&Informazioni sul documento"},
                                  {&mnuOptionsCountry, "mnuOptionsCountry", "&Lingua..."}});
        break;
    case MenuPlace::ObjectsEnd:
        // The entry of the selected object's kind shows; the menu waits for a selection.
        Frame::AddMenuRows(menu, {
            {&mnuObjectsImage, "mnuObjectsImage", "&Campo immagine...", nullptr, Row::Hidden},
            {&mnuObjectsTextField, "mnuObjectsTextField", "&Campo testo...", nullptr, Row::Hidden},
            {&mnuObjectsGrid, "mnuObjectsGrid", "&Griglia", nullptr, Row::Hidden},
            {&mnuObjectsListBox, "mnuObjectsListBox", "&Campo lista", nullptr, Row::Hidden},
            {&mnuObjectsDropDownList, "mnuObjectsDropDownList", "&Campo lista a discesa", nullptr, Row::Hidden},
            {&mnuObjectsText, "mnuObjectsText", "&Testo...", nullptr, Row::Hidden},
            {&mnuObjectsLine, "mnuObjectsLine", "&Linea...", nullptr, Row::Hidden},
            {&mnuObjectsBackg, "mnuObjectsBackg", "&Sfondo...", nullptr, Row::Hidden},
            {&mnuObjectsShape, "mnuObjectsShape", "&Figura...", nullptr, Row::Hidden},
            {&mnuObjectsButton, "mnuObjectsButton", "&Stile...", "Ctrl+G", Row::Hidden},
        });
        menu->setEnabled(false);
        break;
    default:
        break;
    }
}

void frmMain::AddButtonsMenu(QMenu* insert)
{
    // The separator is kept in a member because SetMenu hides it together with the submenu when
    // the form is a list.
    mnuInsertSep1 = insert->addSeparator();
    mnuInsertSep1->setObjectName(QStringLiteral("mnuInsertSep1"));
    mnuInsertButtons = insert->addMenu(QStringLiteral("&Pulsanti"));
    mnuInsertButtons->setObjectName(QStringLiteral("mnuInsertButtons"));
    static const char* const buttonCaptions[] = {"&Primo record", "&Indietro", "&Avanti", "&Ultimo record",
                                                 "&Nuovo record", "Canc&ella record", "&Cerca record",
                                                 "Collegamento &Orvanto"};
    // Ids count from 1 and captions from 0: id 3 takes the caption "&Avanti" and the name
    // mnuInsertButton(3). Entries 5 and 6 are created but hidden, so the later ids keep their
    // numbers.
    for (int id = 1; id <= 8; ++id) {
        QAction* entry = mnuInsertButtons->addAction(QString::fromUtf8(buttonCaptions[id - 1]));
        entry->setObjectName(QStringLiteral("mnuInsertButton(%1)").arg(id));
        // New and delete record are not offered.
        entry->setVisible(id != 5 && id != 6);
        mnuInsertButton[size_t(id)] = entry;
    }
}

void frmMain::AddRecordMenu()
{
    mnuRecord = menuBar()->addMenu(QStringLiteral("&Tabella"));
    mnuRecord->setObjectName(QStringLiteral("mnuRecord"));
    Frame::AddMenuRows(mnuRecord, {
        {&mnuRecordNew, "mnuRecordNew", "&Inserisci record"},
        {&mnuRecordDel, "mnuRecordDel", "&Elimina record"},
        {},
        {&mnuRecordPrev, "mnuRecordPrev", "Vai al record &precedente"},
        {&mnuRecordNext, "mnuRecordNext", "Vai al record &successivo"},
        {&mnuRecordFirst, "mnuRecordFirst", "Vai al p&rimo record"},
        {&mnuRecordLast, "mnuRecordLast", "Vai all'&ultimo record"},
    });
}

// Creates the tool bar, the record bar that lies over it and the line below, and adds the panel
// and the line to the window's column. Sizes are given in twips and divided down to pixels.
void frmMain::MakeBars(QVBoxLayout* column)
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
    // Positions count from 1, separators included: 7 is the separator before the insert buttons,
    // 11 the grid, 12 and 13 the list fields, 18 the button and 20 the mode button. SetMenu,
    // SetButton19 and PlaceCompileBar use these numbers, so a row added or removed here means
    // changing them too.
    static const Button buttons[] = {
        {"Nuovo", ToolPicture::New}, {"Apri", ToolPicture::Open}, {"Salva", ToolPicture::Save},
        {nullptr, ToolPicture::New}, {"Informazioni", ToolPicture::Info}, {"Editor Grafico", ToolPicture::Editor},
        {nullptr, ToolPicture::New}, {"Inserisci Sfondo", ToolPicture::Background},
        {"Inserisci Campo testo", ToolPicture::TextField}, {"Inserisci Campo immagine", ToolPicture::Image},
        {"Inserisci Griglia", ToolPicture::Grid}, {"Inserisci Campo lista", ToolPicture::List},
        {"Inserisci Campo lista a discesa", ToolPicture::DropList}, {"Inserisci Testo", ToolPicture::Text},
        {"Inserisci Figura", ToolPicture::Shape}, {"Inserisci Linea", ToolPicture::Line},
        {nullptr, ToolPicture::New}, {"Inserisci Pulsante", ToolPicture::Button}, {nullptr, ToolPicture::New},
        {"Modalità Progettazione/Compilazione", ToolPicture::Play},
    };
    ToolButtons = Frame::AddToolButtons(tlbToolBar, buttons, std::size(buttons), Frame::Separators::Actions);
    ToolButtons[20]->setCheckable(true);
    m_counterRoom = new QWidget(tlbToolBar);
    m_counterRoom->setObjectName(QStringLiteral("pnlCounterRoom"));
    // The empty widget goes directly before the mode button. Its visibility is switched through
    // the action, because a tool bar shows and hides an inserted widget by its action.
    m_counterRoomAction = tlbToolBar->insertWidget(ToolButtons[20], m_counterRoom);
    m_counterRoomAction->setVisible(false);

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
        {nullptr, ToolPicture::New}, {"Inserisci record", ToolPicture::AddRecord},
        {"Elimina record", ToolPicture::DeleteRecord}, {nullptr, ToolPicture::New},
        {"Primo record", ToolPicture::FirstRecord}, {"Record precedente", ToolPicture::PreviousRecord},
        {nullptr, ToolPicture::New}, {"Record successivo", ToolPicture::NextRecord},
        {"Ultimo record", ToolPicture::LastRecord},
    };
    CompileButtons = Frame::AddToolButtons(tlbCompileBar, recordButtons, std::size(recordButtons),
                                           Frame::Separators::Actions);
    lblRecord = Frame::StatusCell(pnlCompileBar, "lblRecord", QStringLiteral("Record corrente"), kCounterWidth);
    lblRecord->setCaption(QStringLiteral("00/00"));
    record->addWidget(tlbCompileBar);
    record->addWidget(lblRecord);
    // No layout places this panel inside pnlToolBar, so it must be sized by hand; PlaceCompileBar
    // does it again before moving it.
    pnlCompileBar->adjustSize();
    pnlCompileBar->hide();

    LinBar = new QFrame(this);
    LinBar->setObjectName(QStringLiteral("LinBar"));
    LinBar->setFrameShape(QFrame::HLine);
    LinBar->setFrameShadow(QFrame::Sunken);
    column->addWidget(pnlToolBar);
    column->addWidget(LinBar);
}

bool frmMain::BuilderActive() const
{
    // isHidden tells whether the window itself was hidden, so the answer stays true while only the
    // main window is minimised or not yet shown.
    return BuilderWindow() && !BuilderWindow()->isHidden();
}

int frmMain::InnerHeight() const
{
    // The area inside the frame, converted to twips; InnerWidth does the same for the width.
    return mdiArea->contentsRect().height() * kTpp;
}

int frmMain::InnerWidth() const
{
    return mdiArea->contentsRect().width() * kTpp;
}

// Makes position 19 a separator or a hidden plain action, and does nothing when it is already of
// the wanted kind. With the button at 18 hidden for a list, a separator here would stand right
// beside the one at 17.
void frmMain::SetButton19(bool separator)
{
    QAction* old = ToolButtons[19];
    if (old->isSeparator() == separator)
        return;
    QAction* next = separator ? new QAction(tlbToolBar) : new QAction(QString(), tlbToolBar);
    next->setSeparator(separator);
    next->setObjectName(QStringLiteral("tlbToolBar(19)"));
    // The new action is inserted before the old one is removed, so it takes over the same
    // position.
    tlbToolBar->insertAction(old, next);
    tlbToolBar->removeAction(old);
    // Deletion is deferred to the event loop, in case the old action is still in use. Pointers to
    // it must not be kept; the array entry is replaced below.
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
    // Dropping the cached layout makes sizeHint count the buttons that are visible now. Call this
    // after changing their visibility, or the width will be that of the earlier set.
    layout->invalidate();
    const int width = tlbToolBar->sizeHint().width();
    tlbToolBar->setFixedWidth(width);
    mxpToolBar->setFixedWidth(width + margins);
    // Lays the buttons out at once, so that a position read right afterwards, as PlaceCompileBar
    // does, is the new one.
    layout->activate();
}

void frmMain::PlaceCompileBar()
{
    // The record bar covers the insert buttons, which data entry disables:
    // it starts where they start and leaves the mode button free.
    const QRect inserts = tlbToolBar->actionGeometry(ToolButtons[7]);
    // The tool bar sits inside mxpToolBar, so the button's position is mapped to pnlToolBar, the
    // parent of the record bar. Without a valid geometry the starting place from MakeBars is used.
    const int left = inserts.isValid() ? tlbToolBar->mapTo(pnlToolBar, inserts.topLeft()).x() : 1740 / kTpp;
    pnlCompileBar->adjustSize();
    pnlCompileBar->move(left, 60 / kTpp);
    pnlCompileBar->raise();
}

// Brings menus, buttons and bars into line with the mode: 0 without a form, 1 for design, 2 for
// data entry. It also reads FormKind, so that must be set before the call. Later steps narrow what
// earlier ones opened, so their order matters.
void frmMain::SetMenu(int mode)
{
    m_mode = mode;
    const bool list = Program().FormKind == 1;
    const bool open = mode != 0;
    for (QMenu* menu : {mnuEdit, mnuInsert, mnuOptions, mnuObjects})
        menu->menuAction()->setVisible(open);
    for (QAction* item : {mnuFileSave, mnuFileSaveAs, mnuFileRestore, mnuFileSep2, mnuFileCompile})
        item->setVisible(open);
    // New and Open, at 1 and 2, are left out and stay usable without a form.
    for (size_t i = 3; i < ToolButtons.size(); ++i)
        ToolButtons[i]->setEnabled(open);

    // Only a table has a record bar and a record menu; a list in data entry gets neither.
    const bool records = mode == 2 && !list;
    pnlCompileBar->setVisible(records);
    m_counterRoomAction->setVisible(false);
    mnuRecord->menuAction()->setVisible(records);

    // A table offers the grid and the button, a list the two list fields. These changes come
    // before FitToolBar, which measures the visible buttons.
    ToolButtons[11]->setVisible(!list);
    ToolButtons[18]->setVisible(!list);
    ToolButtons[12]->setVisible(list);
    ToolButtons[13]->setVisible(list);
    SetButton19(!list);
    FitToolBar();

    // Overrides the wider loop above for the insert buttons. In mode 2 positions 8 to 18 are
    // disabled, while saving, the information button and the mode button remain enabled.
    for (size_t i = 8; i <= 18; ++i)
        ToolButtons[i]->setEnabled(mode == 1);
    if (records)
        FitRecordCounter();
    // The Insert menu is visible only in design, so its entries are adjusted only then.
    if (mode == 1) {
        mnuInsertTextField->setVisible(true);
        mnuInsertImageField->setVisible(true);
        for (QAction* item : {mnuInsertGrid, mnuInsertSep1, mnuInsertButtons->menuAction()})
            item->setVisible(!list);
        for (QAction* item : {mnuInsertListBox, mnuInsertDropDownList})
            item->setVisible(list);
    }
    // The entry names the mode it leads to, not the current one: in data entry it offers design.
    mnuFileCompile->setText(mode == 2 ? QStringLiteral("Modalità &progettazione") : QStringLiteral("Modalità &compilazione"));
    ToolButtons[20]->setChecked(mode == 2);
    // In data entry the Edit menu stays visible but disabled, while Insert and the object menu
    // disappear, although the first loop showed them.
    mnuEdit->setEnabled(mode == 1);
    mnuInsert->menuAction()->setVisible(mode == 1);
    mnuObjects->menuAction()->setVisible(mode == 1);
}

// Applies the two option entries; the line belongs to the tool bar and follows its setting.
void frmMain::ShowBars()
{
    pnlToolBar->setVisible(mnuOptionsToolbar->isChecked());
    LinBar->setVisible(mnuOptionsToolbar->isChecked());
    pnlStatusBar->setVisible(mnuOptionsStatusbar->isChecked());
}

// Receives the loading percentage from the form control through the canvas. The file name is empty
// while no document is set.
void frmMain::Status(int percentage)
{
    ShowLoading(percentage, Program().Document ? Program().Document->FileName() : QString());
}

void frmMain::PlaceLoadingPanel()
{
    // The words and the bar over the left cells, up to the object's size.
    lblStatus->adjustSize();
    // The label is sized first because the bar starts to the right of its width. The bar leaves 4
    // pixels above and below: in a status bar 28 high it is 20 high.
    lblStatus->move(4, 4);
    staStatus->setGeometry(lblStatus->width() + 200 / kTpp, 4, 120, pnlStatusBar->height() - 8);
    // The cell's x is added to that of PicPuls to get its right edge in the status bar: 10 and 100
    // with a width of 80 give 190.
    pnlStatus->setGeometry(0, 0, PicPuls->x() + pnlStatusDimension->x() + pnlStatusDimension->width(),
                           pnlStatusBar->height());
}

void frmMain::Arrange()
{
    // The status cells follow their layout; the line spans the window.
    LinBar->setFixedWidth(width());
    // The loading panel is placed by hand, so while it shows, its size must be renewed after the
    // cells have moved.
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

// On activation the bars whose options are checked are shown, which ends the hiding done in the
// constructor. It never hides a bar, and the event still goes on to QMainWindow.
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

// The window accepts the close only when the program is already quitting. Otherwise the event is
// ignored and QuitDesigner takes over the exit.
void frmMain::closeEvent(QCloseEvent* event)
{
    if (Program().Quitting()) {
        event->accept();
        return;
    }
    const auto& document = Program().Document;
    // The question comes only for a visible canvas with a changed document; a false answer from
    // AskSaveForm keeps the program open.
    if (BuilderActive() && document && document->Modified() && !Global::AskSaveForm()) {
        event->ignore();
        return;
    }
    event->ignore();
    Global::QuitDesigner();
}

} // namespace form
