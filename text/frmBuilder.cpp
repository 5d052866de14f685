#include "text/frmBuilder.h"

#include "common/ObjectEditing.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/richtext/ATX32.h"
#include "platform/richtext/ATXLibrary.h"
#include "platform/richtext/TextAttributes.h"
#include "platform/ui/Prompt.h"
#include "text/Global.h"
#include "text/PagePartBand.h"
#include "text/TextProgram.h"
#include "text/TextUtility.h"
#include "text/ToolBar.h"
#include "text/frmMain.h"
#include "text/modPrint.h"
#include "text/modRool.h"

#include "controls/MxPanel.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTextCursor>
#include <memory>

using platform::richtext::ATX32;

namespace text {

namespace {

// Members of the control that the document window sets when it loads.
constexpr int kLoadOptions[] = {113, 37, 3};
// Members a new text sets, which a text opened in its place keeps.
constexpr int kTextOptions[] = {30, 79, 4};

} // namespace

frmBuilder::frmBuilder(frmMain& main, QWidget* parent)
    : QWidget(parent)
    , m_main(main)
{
    setObjectName(QStringLiteral("frmBuilder"));
    // The window shows its background colour only; its one control keeps
    // its own font, which is the text's.
    setAutoFillBackground(true);
    ATX3h = MakeControl();
    for (int member : kLoadOptions)
        ATX3h->SetProperty(member, false);
    m_header = MakeBand(false);
    m_footer = MakeBand(true);
    ConnectControl();
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && (now == ATX3h || now == m_header->Edit() || now == m_footer->Edit())) {
            m_editing = static_cast<ATX32*>(now);
            // Without a text the bars show what a new text starts with.
            if (!m_caption.isEmpty()) {
                FollowEditing(3);
                FollowEditing(10);
            }
        }
    });
    LoadPageParts();
    PlaceControl();
    ATX3h->show();
}

PagePartBand* frmBuilder::MakeBand(bool footer)
{
    auto* band = new PagePartBand(footer, this);
    band->hide();
    // What the user writes in a band is a change of the text.
    connect(band, &PagePartBand::Changed, this, [this] { ATX3h->setDataChanged(true); });
    connect(band, &PagePartBand::HeightChanged, this, &frmBuilder::PlaceControl);
    connect(band->Edit(), &ATX32::ATXChange, this, [this, band](int changedMask, int, int) {
        if (Editing() == band->Edit())
            FollowEditing(changedMask);
    });
    connect(band->Edit(), &QTextEdit::undoAvailable, this, [this, band] {
        if (Editing() == band->Edit())
            FollowEditing(0);
    });
    band->Edit()->viewport()->installEventFilter(this);
    return band;
}

ATX32* frmBuilder::Editing() const
{
    // The control with the window's focus; while the focus is on a bar, the
    // one that had it last.
    const QWidget* focused = window()->focusWidget();
    for (PagePartBand* band : {m_header, m_footer}) {
        if (m_partsShown && (focused == band->Edit() || (focused != ATX3h && m_editing == band->Edit())))
            return band->Edit();
    }
    return ATX3h;
}

void frmBuilder::ShowPageParts(bool show)
{
    const bool inBand = Editing() != ATX3h;
    // A header or footer the text has not yet is written in the text's own
    // font, not in the screen's.
    if (show) {
        const QFont font = ATX3h->document()->defaultFont();
        const QString family = font.families().value(0, font.family());
        for (PagePartBand* band : {m_header, m_footer}) {
            if (band->Edit()->document()->isEmpty())
                platform::richtext::FontTablePut(*band->Edit(), 0, family, font.pointSizeF());
        }
    }
    m_partsShown = show;
    m_header->setVisible(show);
    m_footer->setVisible(show);
    m_main.mPageParts->setChecked(show);
    PlaceControl();
    if (!show && inBand)
        ATX3h->setFocus();
}

void frmBuilder::LoadPageParts()
{
    const platform::richtext::PageParts parts = platform::richtext::PagePartsOf(*ATX3h->document());
    m_header->Load(parts);
    m_footer->Load(parts);
    ShowPageParts(m_partsShown || !parts.isEmpty());
}

void frmBuilder::StorePageParts()
{
    platform::richtext::PageParts parts = platform::richtext::PagePartsOf(*ATX3h->document());
    const bool header = m_header->Store(parts);
    const bool footer = m_footer->Store(parts);
    if (header || footer)
        ATX3h->setPageParts(parts);
}

frmBuilder::~frmBuilder()
{
    // The controls go with the window; the focus leaving them is no edit.
    disconnect(m_focusWatch);
}

void frmBuilder::ConnectControl()
{
    connect(ATX3h, &ATX32::ATXChange, this, &frmBuilder::ATX3h_ATXChange);
    connect(ATX3h, &ATX32::DblClick, this, &frmBuilder::ATX3h_DblClick);
    connect(ATX3h, &ATX32::DropFile, this, &frmBuilder::ATX3h_DropFile);
    connect(ATX3h, &ATX32::PrintStartPage, this, &modPrint::StartPageHook);
    connect(ATX3h, &ATX32::PrintThisPage, this,
            [](int page, const QString&, bool* skip) { modPrint::PrintThisPageFilter(page, skip); });
    connect(ATX3h, &ATX32::PrintEndPage, this, &modPrint::EndPageFilter);
}

ATX32* frmBuilder::MakeControl()
{
    auto* control = new ATX32(this);
    control->setObjectName(QStringLiteral("ATX3h"));
    control->setContextMenuPolicy(Qt::NoContextMenu);
    control->setMouseTracking(true);
    control->viewport()->setMouseTracking(true);
    control->viewport()->installEventFilter(this);
    return control;
}

void frmBuilder::PlaceControl()
{
    if (m_main.isMinimized() || !ATX3h)
        return;
    const int left = platform::ScreenMetrics::TwipsToPixels(kControlLeft);
    const int width = std::max(0, this->width() - left);
    int top = 0;
    int bottom = height();
    if (m_partsShown) {
        // Each band takes its lines, up to a fifth of the window; its text
        // starts where the document's does and wraps at the same width.
        for (PagePartBand* band : {m_header, m_footer}) {
            band->Align(ATX3h->frameWidth(), ATX3h->DocWidth());
            if (band->Edit()->BackColor() != ATX3h->BackColor())
                band->Edit()->setBackColor(ATX3h->BackColor());
            const int bandHeight = band->HeightFor(height() / 5);
            if (band->IsFooter()) {
                bottom = std::max(top, bottom - bandHeight);
                band->setGeometry(left, bottom, width, bandHeight);
            } else {
                top = std::min(bandHeight, bottom);
                band->setGeometry(left, 0, width, bandHeight);
            }
        }
    }
    ATX3h->setGeometry(left, top, width, std::max(0, bottom - top));
}

void frmBuilder::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceControl();
}

void frmBuilder::Form_Activate()
{
    ATX3h->setOption(18, ATX3h->Option(18));
}

bool frmBuilder::QueryUnload()
{
    TextProgram& program = Program();
    if (program.TextBusy())
        return false;
    if (!ATX3h->DataChanged())
        return true;
    ATX3h->setFocus();
    const platform::MsgResult answer = platform::MsgBox(QStringLiteral("Vuoi memorizzare i cambiamenti ?"),
                                                        platform::MsgIcon::Exclamation,
                                                        platform::MsgButtons::YesNoCancel);
    if (answer == platform::MsgResult::No)
        return true;
    // Annulla, and a save that did not happen, keep the text on screen.
    if (answer == platform::MsgResult::Yes
        && Global::SaveTextAs(m_caption == NewTextName() ? QString() : m_caption)) {
        Global::SetDocumentCaption(m_caption);
        return true;
    }
    program.setCloseCancelled(true);
    return false;
}

void frmBuilder::LoadReplacing(const QString& path, int type)
{
    std::unique_ptr<ATX32> fresh(MakeControl());
    fresh->hide();
    for (int member : kLoadOptions)
        fresh->SetProperty(member, false);
    for (int member : kTextOptions)
        fresh->SetProperty(member, ATX3h->Property(member));
    fresh->setDocWidth(Global::NewTextWidth());
    fresh->setPageHeight(ATX3h->PageHeight());
    fresh->setBackColor(ATX3h->BackColor());
    fresh->setTextFileType(type);
    fresh->setFileName(path);
    fresh->LoadFile();
    // The text wraps where its file says, or where a new text does.
    const int width = platform::richtext::TextWidthOf(*fresh->document());
    fresh->setDocWidth(width > 0 ? width : Global::NewTextWidth());

    ATX32* old = ATX3h;
    // The focus the window gives back when a dialog or a message of the
    // open closes goes to the new text, so typing works at once.
    const bool focused = old->hasFocus() || window()->focusWidget() == old;
    disconnect(old, nullptr, this, nullptr);
    old->hide();
    // The old text lets go of its memory now, for the next text read to take
    // up again; the control itself goes when the events run, as it may be
    // handling the drop that opened this text.
    old->ClearText();
    old->deleteLater();
    ATX3h = fresh.release();
    ConnectControl();
    PlaceControl();
    ATX3h->show();
    if (focused)
        ATX3h->setFocus();
    ShowPlace();
    // The bands show the new text's headers and footers, if it has any.
    m_partsShown = false;
    LoadPageParts();
}

void frmBuilder::ATX3h_ATXChange(int changedMask, int param1, int param2)
{
    modRool::RulerTextChanged(changedMask, param1, param2);
    ATX32* control = ATX3h;
    using platform::Str;
    switch (changedMask) {
    case 5:
    case 6:
        m_main.LblSez->setText(QStringLiteral("Par ") + Str(control->CurPar() + 1));
        m_main.LblCc->setText(QStringLiteral("Cc ") + Str(control->CurChar() + 1));
        m_main.LblSel->setText(control->Select() ? QStringLiteral("Sel ") + Str(control->SelToPar() + 1)
                                                       + QStringLiteral(" :") + Str(control->SelToChar() + 1)
                                                 : QStringLiteral("Sel"));
        break;
    // The page and the line come with their notices: working them out again
    // would go through the whole text before the caret.
    case 14:
        m_main.LblPag->setText(QStringLiteral("Pg ") + Str(param1 + 1));
        break;
    case 15:
        m_main.LblRi->setText(QStringLiteral("Ri ") + Str(param1 + 1));
        break;
    // A new width of the text (the ruler's): the bands wrap at it too.
    case 11:
        if (m_partsShown && m_header->Edit()->DocWidth() != control->DocWidth())
            PlaceControl();
        break;
    default:
        break;
    }
    if (Editing() == ATX3h)
        FollowEditing(changedMask);
}

void frmBuilder::FollowEditing(int changedMask)
{
    ATX32* control = Editing();
    switch (changedMask) {
    case 3:
    // The control tells a new format at the caret only; a selection that
    // takes in other formats is looked at here.
    case 6:
        modRool::SyncFormatBar(control);
        break;
    case 10:
        modRool::SyncAlignmentButtons(control);
        break;
    default:
        break;
    }
    const bool undo = control->UnDoAction() > 0;
    m_main.meundo->setEnabled(undo);
    m_main.tlbToolBar->Buttons(8)->setEnabled(undo);
    const bool selected = control->Select();
    m_main.mecopy->setEnabled(selected);
    m_main.tlbToolBar->Buttons(5)->setEnabled(selected);
    m_main.mecut->setEnabled(selected);
    m_main.tlbToolBar->Buttons(6)->setEnabled(selected);
    FollowPlace();
}

void frmBuilder::ShowPlace()
{
    for (int mask : {3, 5, 10})
        ATX3h_ATXChange(mask, 0, 0);
    ATX3h_ATXChange(14, ATX3h->PageNumber(), 0);
    ATX3h_ATXChange(15, ATX3h->PageLineNumber(), 0);
}

void frmBuilder::FollowPlace()
{
    // A page break, a text file, an object or a formula goes into the text
    // only: a header or a footer takes none of them, and without a text
    // there is nowhere to put them.
    const bool inText = !m_caption.isEmpty() && Editing() == ATX3h;
    for (QAction* entry : {m_main.mInter, m_main.meText, m_main.mfpoo, m_main.mfEquat})
        entry->setEnabled(inText);
    for (int position : {14, 15, 16})
        m_main.tlbToolBar->Buttons(position)->setEnabled(inText);
}

void frmBuilder::ATX3h_DblClick()
{
    ATX3h->SelectWordAtCaret();
}

void frmBuilder::ATX3h_DropFile(int, int, const QString& fileName, int)
{
    TextUtility::OpenByExtension(fileName);
}

bool frmBuilder::eventFilter(QObject* watched, QEvent* event)
{
    const bool inBand = m_header && m_footer
                        && (watched == m_header->Edit()->viewport() || watched == m_footer->Edit()->viewport());
    if (inBand && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        m_main.mcharacter->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    } else if (ATX3h && watched == ATX3h->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            m_main.MxpDescr->setCaption(QString());
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton)
                m_main.mcharacter->popup(mouse->globalPosition().toPoint());
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            // A double-click on an embedded object opens it with its program.
            auto* mouse = static_cast<QMouseEvent*>(event);
            const int position =
                mouse->button() == Qt::LeftButton ? ATX3h->ObjectAt(mouse->position().toPoint()) : -1;
            if (position >= 0) {
                common::ObjectEditing::Of(*ATX3h).Open(position, common::ObjectEditing::Ask::First);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace text
