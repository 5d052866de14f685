// The commands of the main window's menus and tool bars.
#include "form/FormProgram.h"
#include "form/Global.h"
#include "form/frmBuilder.h"
#include "form/frmMain.h"
#include "designer/Frame.h"

#include "common/AppContext.h"
#include "common/Utility.h"
#include "common/classAppEnvirom.h"
#include "common/classCountry.h"
#include "controls/MxPanel.h"
#include "form/MxForm.h"
#include "dbforms/classFrxDocument.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/Recordset.h"
#include "platform/startup/StartupPanel.h"
#include "dbforms/classDataBase.h"
#include "platform/ui/Prompt.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/ui/ScreenPointer.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QToolBar>

#include <algorithm>

namespace form {

namespace {

namespace Frame = designer::Frame;

// Connects the main window's menu actions and tool bar buttons to the designer's commands and
// keeps the record counter up to date. The menu action holds the command; most tool bar buttons
// only forward to one, so both routes behave alike. Record commands go to the form control on the
// canvas, whose RecordMoved signal comes back to rewrite the counter and lay out the bars again.
// Connect reads the canvas's form control at once, so the canvas, the actions and both bars must
// exist before it runs.
constexpr int kTpp = platform::ScreenMetrics::kTwipsPerPixel;

// The hourglass while a command runs.
using Hourglass = platform::ScopedScreenPointer;

bool DocumentChanged()
{
    // With no document open there is nothing to save, so this counts as unchanged.
    const auto& document = Program().Document;
    return document && document->Modified();
}

} // namespace

void frmMain::Connect()
{
    auto on = [this](QAction* action, auto command) { connect(action, &QAction::triggered, this, command); };

    // ---- File
    auto newForm = [](int kind) {
        // The question is asked only for a changed document; a false answer keeps that document
        // and creates no new one.
        if (DocumentChanged() && !Global::AskSaveForm())
            return;
        Global::NewFormDocument(kind);
    };
    on(mnuFileNewForm, [newForm] { newForm(0); });
    on(mnuFileNewList, [newForm] { newForm(1); });
    on(mnuFileOpen, [] {
        // Runs before the save question, so it takes effect even when opening is then given up.
        Global::SelectFormObject(-1);
        if (DocumentChanged() && !Global::AskSaveForm())
            return;
        Global::OpenFormDocument(QString());
    });
    on(mnuFileSave, [] { Global::SaveFormDocument(); });
    on(mnuFileSaveAs, [] { Global::SaveFormAs(); });
    on(mnuFileRestore, [] { Global::RestoreFormDocument(); });
    on(mnuFileCompile, [] {
        // One action switches both ways: in data entry it only leaves that mode, otherwise it
        // saves a changed form first and stays in design if saving returns false.
        if (Program().DataEntryMode) {
            Global::LeaveDataEntryMode();
            return;
        }
        if (DocumentChanged() && !Global::SaveFormDocument())
            return;
        Global::EnterDataEntryMode();
    });
    connect(mnuFile, &QMenu::aboutToShow, this, &frmMain::UpdateRestoreMenu);

    // ---- Modifica, Inserisci: the canvas's and the inserts' commands
    ConnectEditing();

    // ---- Tabella
    auto record = [this](QAction* action, auto call) {
        connect(action, &QAction::triggered, this, [this, call] {
            Hourglass busy(platform::MousePointer::Hourglass);
            call(*m_builder->mxfForm);
        });
    };
    record(mnuRecordNew, [](MxForm& form) { form.FRT_AddNewRecord(); });
    record(mnuRecordDel, [](MxForm& form) { form.FRT_RemoveRecord(); });
    // Negative arguments are moves, not positions: -1 first, -2 previous, -3 next, -4 last.
    record(mnuRecordPrev, [](MxForm& form) { form.FRT_MoveToRecord(-2); });
    record(mnuRecordNext, [](MxForm& form) { form.FRT_MoveToRecord(-3); });
    record(mnuRecordFirst, [](MxForm& form) { form.FRT_MoveToRecord(-1); });
    record(mnuRecordLast, [](MxForm& form) { form.FRT_MoveToRecord(-4); });
    connect(m_builder->mxfForm, &dbforms::MxForm::RecordMoved, this, &frmMain::RecordMoved);

    // ---- Visualizza
    on(mnuOptionsInfo, [] { Global::ShowDocumentInfo(); });

    // ---- tool bars: each button calls its menu command
    Frame::ForwardButtons(ToolButtons, {{1, mnuFileNewForm}, {2, mnuFileOpen}, {3, mnuFileSave}, {5, mnuOptionsInfo},
                                        {6, mnuEditGraphEditor}, {8, mnuInsertBackg}, {9, mnuInsertTextField},
                                        {10, mnuInsertImageField}, {11, mnuInsertGrid}, {12, mnuInsertListBox},
                                        {13, mnuInsertDropDownList}, {14, mnuInsertText}, {16, mnuInsertLine},
                                        {20, mnuFileCompile}});
    // The mode button shows the mode, not its own state.
    connect(ToolButtons[20], &QAction::triggered, this, [this] { ToolButtons[20]->setChecked(Mode() == 2); });
    Frame::ForwardButtons(CompileButtons, {{2, mnuRecordNew}, {3, mnuRecordDel}, {5, mnuRecordFirst},
                                           {6, mnuRecordPrev}, {8, mnuRecordNext}, {9, mnuRecordLast}});
    connect(tlbShiftArea, &QAction::triggered, this, [](bool down) { Global::CenterBuilder(down); });
}

void frmMain::RecordMoved(int position, int count)
{
    if (Program().FormKind != 0)
        return;
    const auto& recordset = m_builder->mxfForm->Database()->Query();
    // Being tested in this order, a missing or closed record set simply adds 0. While a record is
    // being added, position 12 of 12 shows as "13/13".
    const int adding = recordset && recordset->IsOpen() && recordset->EditMode() == platform::dao::dbEditAdd ? 1 : 0;
    lblRecord->setCaption(QString::number(position + adding) + QLatin1Char('/') + QString::number(count + adding));
    FitRecordCounter();
}

void frmMain::FitRecordCounter()
{
    // The caption's margin and the panel's bevel, a side.
    constexpr int kMargin = 45 / kTpp + 2;
    lblRecord->setFixedWidth(std::max(kCounterWidth / kTpp,
                                      QFontMetrics(lblRecord->font()).horizontalAdvance(lblRecord->Caption()) + 2 * kMargin));
    // The spacer is hidden and the bar fitted again before measuring; otherwise the mode button's
    // place would still include the room given by the last call.
    m_counterRoomAction->setVisible(false);
    FitToolBar();
    // Asks whether the bar would show within this window, so it also holds before the window
    // itself is on screen.
    if (!pnlCompileBar->isVisibleTo(this))
        return;
    PlaceCompileBar();
    // The mode button moves right, clear of the record bar's end.
    const int barEnd = pnlCompileBar->x() + pnlCompileBar->width();
    // Mapped into the panel's coordinates, to be compared with the record bar's end.
    const int modeLeft =
        tlbToolBar->mapTo(pnlToolBar, tlbToolBar->actionGeometry(ToolButtons[20]).topLeft()).x();
    // With the bar ending at 400 and the button at 390 the room is 12, which puts the button 2
    // pixels past the bar; at 402 or beyond none is needed.
    const int room = barEnd + 2 - modeLeft;
    if (room <= 0)
        return;
    m_counterRoom->setFixedSize(room, 1);
    m_counterRoomAction->setVisible(true);
    FitToolBar();
}

void frmMain::Exit()
{
    Hourglass busy(platform::MousePointer::Hourglass);
    // Quits without asking when no form is shown or nothing changed; a false answer to the save
    // question keeps the program open.
    if (!BuilderActive() || !DocumentChanged() || Global::AskSaveForm())
        Global::QuitDesigner();
}

} // namespace form
