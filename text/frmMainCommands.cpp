// The commands of the main window's menus and bars.
#include "text/frmMain.h"

#include "common/FileQuestion.h"
#include "common/ObjectEditing.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "common/classPrinter.h"
#include "common/frmFindText.h"
#include "controls/MxPanel.h"
#include "platform/core/Error.h"
#include "platform/core/Numbers.h"
#include "platform/core/UserPaths.h"
#include "platform/ipc/LinkClient.h"
#include "platform/richtext/ATX32.h"
#include "platform/richtext/ATXLibrary.h"
#include "platform/richtext/EmbeddedObject.h"
#include "platform/richtext/TextAttributes.h"
#include "platform/startup/StartupPanel.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/OpenAddress.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"
#include "platform/ui/WindowManager.h"
#include "text/Global.h"
#include "text/PagePartBand.h"
#include "text/TextProgram.h"
#include "text/TextUtility.h"
#include "text/ToolBar.h"
#include "text/frmBorder.h"
#include "text/frmBuilder.h"
#include "text/frmShadow.h"
#include "text/frmUnderline.h"
#include "text/frmPreferencies.h"
#include "text/modPrint.h"
#include "text/modRool.h"

#include <QAction>
#include <QComboBox>
#include <QCheckBox>
#include <QDate>
#include <QRadioButton>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QUrl>

using platform::richtext::ATX32;
using platform::richtext::kMixedAttribute;
using platform::richtext::kMixedParagraph;

namespace text {

namespace {

// The maker's pages and the support's address.
const char kWebAddress[] = "https://www.brevano.it/";
const char kSupportAddress[] = "mailto:assistenza@brevano.it";
// Margins of a printed text, 2 cm.
// The longest selection the find dialog proposes.
constexpr int kLongestProposal = 29;

// The hourglass for the length of a command; the default pointer after it.
auto Busy()
{
    // The result has to be kept in a named variable; dropped, it would end at once and take the
    // hourglass with it. The guard sets the default pointer outright instead of the one found
    // before, so an inner guard that ends also ends the hourglass of its caller.
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    return qScopeGuard([] { platform::SetScreenPointer(platform::MousePointer::Default); });
}

// Shows a format dialog modally; it unloads itself, or is unloaded here.
void ShowFormatDialog(platform::Form* dialog)
{
    // The QPointer turns null if the form is destroyed while it runs, so the test below does not
    // touch a dead object.
    QPointer<platform::Form> form = dialog;
    platform::RunModal(form);
    if (form && !form->IsUnloaded())
        form->Unload();
}

// A file chosen to insert; "" when the dialog ended without one.
QString AskInsertFile(const QString& title, const QStringList& types, int preview)
{
    // Callers test the path for being empty before they do anything else.
    return common::FileQuestion{.title = title, .types = types, .preview = preview}.Ask();
}

// An attribute button turns the attribute on where the selection has it
// off or mixed, and off where it has it on.
int Toggled(int value)
{
    // Gives -1 for on and 0 for off. 0 and mixed become -1; -1 becomes 0, and so does any other
    // value, such as a special kind of underline.
    return value == 0 || value == kMixedAttribute ? -1 : 0;
}

// The program's search: was a search asked for in the dialog?
bool AskFindSettings(ATX32* control)
{
    // Fills the dialog from the remembered settings, runs it, and writes them back only when it
    // was confirmed. A cancelled dialog thus leaves the earlier search ready for F3.
    FindSettings& find = Program().Find();
    QPointer<common::frmFindText> form = new common::frmFindText;
    // Cerca with an empty box does nothing.
    QObject::disconnect(form->Search, &QPushButton::clicked, nullptr, nullptr);
    QObject::connect(form->Search, &QPushButton::clicked, form, [form] {
        if (!form->TextWhat->currentText().isEmpty())
            common::Utility::DialogClose(form, 1);
    });
    // The option pairs are set on both sides, one the opposite of the other, so exactly one of
    // each pair is asked to be on.
    form->OptionFwd->setChecked(find.Forward);
    form->OptionBck->setChecked(!find.Forward);
    form->OptionCur->setChecked(!find.FromStart);
    form->OptionTopBot->setChecked(find.FromStart);
    form->CheckCaseSen->setChecked(find.MatchCase);
    const int length = control ? control->SelLength() : 0;
    // A selection of 1 to 29 characters is proposed as the text to find, with the last search as a
    // second choice when it differs. At 30 characters, with no selection or without a control the
    // box starts empty.
    if (length >= 1 && length <= kLongestProposal) {
        const QString selected = control->SelText();
        form->TextWhat->addItem(selected);
        if (!find.Text.isEmpty() && find.Text != selected)
            form->TextWhat->addItem(find.Text);
        form->TextWhat->setEditText(selected);
    } else {
        form->TextWhat->setEditText(QString());
    }
    platform::RunModal(form);
    // A form destroyed while it ran counts as a cancel.
    const bool asked = form && common::Utility::DialogOk(form);
    if (asked) {
        find.Text = form->FindWhat();
        find.Forward = form->Forward();
        find.FromStart = !form->FromCurrentPosition();
        find.MatchCase = form->CaseSensitive();
    }
    if (form)
        form->Unload();
    return asked;
}

} // namespace

// Binds each menu entry and bar to its handler. It uses the pointers that MakeMenus, MakeToolBars
// and MakeStatusBar fill, so it must follow them, and a second run would make the commands fire
// twice. Many handlers are reached two ways, from a menu entry and from a tool-bar position, and
// therefore test for themselves whether a text is open: m_builder is null when there is none.
void frmMain::ConnectCommands()
{
    const auto on = [this](QAction* entry, void (frmMain::*handler)()) {
        connect(entry, &QAction::triggered, this, handler);
    };
    on(mfnew, &frmMain::mfnew_Click);
    on(mfoa, &frmMain::mfoa_Click);
    on(mfsave, &frmMain::mfsave_Click);
    on(mfsaa, &frmMain::mfsaa_Click);
    on(mfprints, &frmMain::mfprints_Click);
    on(mfprint, &frmMain::mfprint_Click);
    on(mfOrvanto, &frmMain::mfOrvanto_Click);
    on(mfexit, &frmMain::mfexit_Click);
    on(meundo, &frmMain::meundo_Click);
    // The builder is looked up at the click, not now, since texts are opened and closed while the
    // connections stay. Editing() gives the control the user writes in, the text or a header or
    // footer band.
    connect(mecopy, &QAction::triggered, this, [this] { if (m_builder) m_builder->Editing()->cut(); });
    connect(mecut, &QAction::triggered, this, [this] { if (m_builder) m_builder->Editing()->copy(); });
    connect(mepaste, &QAction::triggered, this, [this] { if (m_builder) m_builder->Editing()->paste(); });
    on(meclear, &frmMain::meclear_Click);
    on(meSearch, &frmMain::meSearch_Click);
    on(meSearchAgain, &frmMain::meSearchAgain_Click);
    on(mofile, &frmMain::mofile_Click);
    for (QAction* bar : {mToolbar, mFormatBar, mToolTab, mToolStato})
        connect(bar, &QAction::triggered, this, [this, bar] { ToggleBar(bar); });
    on(mPageParts, &frmMain::mPageParts_Click);
    on(mInter, &frmMain::mInter_Click);
    on(medate, &frmMain::medate_Click);
    on(mfppic, &frmMain::mfppic_Click);
    on(meText, &frmMain::meText_Click);
    on(mfpoo, &frmMain::mfpoo_Click);
    on(mfEquat, &frmMain::mfEquat_Click);
    // Runs just before the menu appears, which keeps the case entry in step with the selection
    // without watching every change of it.
    connect(mcharacter, &QMenu::aboutToShow, this, &frmMain::mcharacter_Show);
    on(mcfonts, &frmMain::mcfonts_Click);
    on(mpborder, &frmMain::mpborder_Click);
    // The alignment codes do not follow the menu's order: 0 is left, 1 right, 2 centred and 3
    // justified. Buttons 11 to 14 of the format bar use the same codes.
    connect(mcAlignLeft, &QAction::triggered, this, [this] { mcAlign_Click(0); });
    connect(mcAlignCenter, &QAction::triggered, this, [this] { mcAlign_Click(2); });
    connect(mcAlignRight, &QAction::triggered, this, [this] { mcAlign_Click(1); });
    connect(mcAlignJustified, &QAction::triggered, this, [this] { mcAlign_Click(3); });
    on(mcshadow, &frmMain::mcshadow_Click);
    on(mcunderline, &frmMain::mcunderline_Click);
    connect(mcenlarge, &QAction::triggered, this, [] { TextUtility::EnlargeFont(); });
    connect(mcreduce, &QAction::triggered, this, [] { TextUtility::ReduceFont(); });
    on(meswitchC, &frmMain::meswitchC_Click);
    on(mccleara, &frmMain::mccleara_Click);
    on(mhContents, &frmMain::mhContents_Click);
    on(mhSearch, &frmMain::mhSearch_Click);
    on(mneWWW, &frmMain::mneWWW_Click);
    on(meMailTo, &frmMain::meMailTo_Click);
    on(mhabout, &frmMain::mhabout_Click);
    connect(tlbToolBar, &ToolBar::ButtonClick, this, &frmMain::tlbToolBar_ButtonClick);
    connect(tlbFormatBar, &ToolBar::ButtonClick, this, &frmMain::tlbFormatBar_ButtonClick);
    connect(tlbBottomBar, &ToolBar::ButtonClick, this, [this] { mhContents_Click(); });
    // activated comes only from a choice by the user, not from code that sets the box, so showing
    // the current font does not write it back into the text.
    connect(CboFontName, qOverload<int>(&QComboBox::activated), this, &frmMain::CboFontName_Click);
    connect(CboFontDim, qOverload<int>(&QComboBox::activated), this, &frmMain::CboFontDim_Click);
    // A typed size that is not in the list raises no activated under NoInsert; Return brings it to
    // the same handler.
    connect(CboFontDim->lineEdit(), &QLineEdit::returnPressed, this, &frmMain::CboFontDim_Click);
}

// ---- File

void frmMain::mfnew_Click()
{
    const auto busy = Busy();
    Global::NewText(QString());
}

void frmMain::mfoa_Click()
{
    const auto busy = Busy();
    Global::OpenText(QString());
}

void frmMain::mfsave_Click()
{
    const auto busy = Busy();
    if (!m_builder)
        return;
    // The caption doubles as the file name. A text that still bears the name for new texts has no
    // file yet, so it takes the way of Save As.
    if (m_builder->Caption() != NewTextName())
        Global::SaveTextAs(m_builder->Caption());
    else
        mfsaa_Click();
}

void frmMain::mfsaa_Click()
{
    const auto busy = Busy();
    // When nothing was saved, the window title and the recent files stay as they were.
    if (!m_builder || !Global::SaveTextAs(QString()))
        return;
    // Read after the save, when the caption holds the name just chosen.
    const QString name = m_builder->Caption();
    Global::SetDocumentCaption(name);
    try {
        Program().Panel().AddRecentFile(name);
    } catch (...) {
        // The recent documents are the component's affair.
    }
}

void frmMain::mfprints_Click()
{
    // The program's printer, its paper and page: a print queue or the PDF
    // file beside them; a cancel changes nothing.
    common::classPrinter::ShowSetup(this);
}

void frmMain::mfprint_Click()
{
    if (!m_builder)
        return;
    // The program's printer is the default print queue, or a PDF file
    // named when the window prints; without the print module nothing opens. The printout carries the
    // headers and footers as the bands show them.
    if (!common::classPrinter::PrintingAvailable())
        return;
    m_builder->StorePageParts();
    modPrint::ShowPrintWindow(m_builder->ATX3h);
    platform::SetScreenPointer(platform::MousePointer::Default);
}

// Returns to the authoring program over the link. The order protects the user's text: first it is
// made sure that the other program answers, then the text is unloaded, and only then is the window
// set aside and the reload ordered. Each early return puts the link back to LinkNone.
void frmMain::mfOrvanto_Click()
{
    using platform::ipc::LinkClient;
    // Drops any conversation left open before the topic is changed.
    m_link->setLinkMode(LinkClient::LinkNone);
    m_link->setLinkTopic(Program().Links().returnTopic);
    // The authoring program answers at once when it runs; the wait is bounded.
    m_link->setLinkTimeout(30);
    try {
        // This change of mode opens the conversation and throws when nobody answers. Nothing has
        // been unloaded yet, so the user can go on working after the message.
        m_link->setLinkMode(LinkClient::LinkManual);
    } catch (const platform::Error&) {
        platform::MsgBox(QStringLiteral("Brevano Orvanto non è presente in memoria"), platform::MsgIcon::Exclamation);
        m_link->setLinkMode(LinkClient::LinkNone);
        return;
    }
    // The text was not given up, so the return is called off. The cancel flag is cleared so that
    // it does not linger into a later close.
    if (!UnloadBuilder()) {
        Program().setCloseCancelled(false);
        m_link->setLinkMode(LinkClient::LinkNone);
        return;
    }
    platform::SetAside(*this);
    // Called once the text is gone, so that the menus suit a window without one.
    SetMenu();
    setWindowTitle(QStringLiteral("Brevano Text 2.0"));
    try {
        m_link->LinkActivate();
    } catch (const platform::Error&) {
        // The authoring program comes forward itself when it reloads.
    }
    try {
        // Reloading its text windows may take the authoring program a while.
        m_link->setLinkTimeout(600);
        m_link->LinkExecute(QStringLiteral("ovdReloadText"));
    } catch (const platform::Error&) {
        // A failed reload goes to the window's own handler for link errors. The steps after it
        // still run, so the link is closed and the menu entry hidden either way.
        Form_LinkError(0);
    }
    m_link->setLinkMode(LinkClient::LinkNone);
    mfOrvanto->setVisible(false);
}

void frmMain::mfexit_Click()
{
    const auto busy = Busy();
    Global::QuitEditor();
}

// ---- Modifica

void frmMain::meundo_Click()
{
    if (m_builder)
        m_builder->Editing()->setUnDo(1);
}

void frmMain::meclear_Click()
{
    if (!m_builder)
        return;
    // Nothing is cleared: the selection is set to start at 0 and to span the whole length of the
    // control being edited.
    ATX32* control = m_builder->Editing();
    control->setSelStart(0);
    control->setSelLength(control->TextLength());
}

// Serves both a new search and a repeat. With m_findRepeat set, by meSearchAgain_Click, the dialog
// is skipped and the remembered settings are used as they stand.
void frmMain::meSearch_Click()
{
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    // The search runs where the user writes: in the text, or in the header
    // or footer band the caret stands in.
    QPointer<ATX32> control = m_builder ? m_builder->Editing() : nullptr;
    // Runs on every way out, a cancelled dialog included: the pointer goes back to the default and
    // the caret returns to the text. The QPointer is copied into the guard, because the control
    // could vanish while the dialog is open.
    const auto done = qScopeGuard([control] {
        platform::SetScreenPointer(platform::MousePointer::Default);
        if (control)
            control->setFocus();
    });
    if (!m_findRepeat && !AskFindSettings(control))
        return;
    // A repeat needs a remembered text; after the dialog the search runs whenever there is a
    // control.
    if (control && (!Program().Find().Text.isEmpty() || !m_findRepeat))
        Global::FindText(control, m_findRepeat);
}

void frmMain::meSearchAgain_Click()
{
    FindSettings& find = Program().Find();
    // Nothing has been searched for yet, so F3 opens the dialog like an ordinary search.
    if (find.Text.isEmpty()) {
        meSearch_Click();
        return;
    }
    m_findRepeat = true;
    const bool fromStart = find.FromStart;
    // With FromStart left on, each F3 would begin at the top again and find the first match over
    // and over. It is put back afterwards, so the dialog still shows the user's own choice.
    find.FromStart = false;
    meSearch_Click();
    m_findRepeat = false;
    find.FromStart = fromStart;
}

// ---- Visualizza

void frmMain::mofile_Click()
{
    const auto busy = Busy();
    QPointer<frmPreferencies> form = new frmPreferencies;
    platform::RunModal(form);
    if (form)
        form->Unload();
}

// Stores the entry's new state in the settings, as -1 for shown and 0 for hidden, and applies it
// to the window at once.
void frmMain::ToggleBar(QAction* entry)
{
    TextSettings& settings = Program().Settings();
    const qint16 value = entry->isChecked() ? -1 : 0;
    if (entry == mToolbar || entry == mFormatBar) {
        (entry == mToolbar ? settings.ToolBar : settings.FormatBar) = value;
        // Both top bars are laid out together from the settings, so the value has to be stored
        // before this call.
        SetUpToolBars();
    } else if (entry == mToolStato) {
        settings.StatusBar = value;
        pnlStatusBar->setVisible(entry->isChecked());
        // The text area takes up, or gives back, the room of the status bar.
        Form_Resize();
    } else {
        // Reached by mToolTab, the only other entry bound to this method.
        settings.Ruller = value;
        if (entry->isChecked()) {
            modRool::AttachRuler(this);
            // The ruler is attached to the window first and then bound to the text. With no text
            // open, or one without a caption, it is bound to nothing.
            modRool::BindRuler(m_builder && !m_builder->Caption().isEmpty() ? m_builder->ATX3h : nullptr);
        } else {
            modRool::HideRuler();
        }
        Form_Resize();
    }
    // Marked for each of the entries, so that the choice counts as a change of the settings.
    Program().setSettingsChanged(true);
}

void frmMain::mPageParts_Click()
{
    if (!m_builder)
        return;
    const bool show = mPageParts->isChecked();
    // The bands are shown before the focus is set, since a hidden widget cannot take the keyboard
    // at once.
    m_builder->ShowPageParts(show);
    // Asked for, the header is where the user writes next.
    if (show)
        m_builder->HeaderBand()->Edit()->setFocus();
}

// ---- Inserisci

void frmMain::mInter_Click()
{
    // The break goes into the main text ATX3h, not into the band the caret may stand in.
    if (!m_builder || !mInter->isEnabled())
        return;
    // A new paragraph that starts on a page of its own.
    QTextCursor cursor = m_builder->ATX3h->textCursor();
    // The edit block makes the new paragraph and its page break one step for undo.
    cursor.beginEditBlock();
    // Splits the paragraph at the caret: with the caret after "abc" in "abcdef", "def" becomes the
    // paragraph that opens the new page. The new block takes over the format of the old one, which
    // is then only completed with the break.
    cursor.insertBlock();
    QTextBlockFormat format = cursor.blockFormat();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.setBlockFormat(format);
    cursor.endEditBlock();
    // textCursor() gave a copy, so the caret of the control moves to the new paragraph only when
    // the copy is set back.
    m_builder->ATX3h->setTextCursor(cursor);
}

void frmMain::medate_Click()
{
    // Takes the place of the selection, if there is one. The trailing blank lets the user write on
    // directly.
    if (m_builder)
        m_builder->Editing()->setSelText(QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")) + QLatin1Char(' '));
}

void frmMain::mfppic_Click()
{
    const auto busy = Busy();
    const QString path = AskInsertFile(QStringLiteral("Scegli l'immagine da inserire"),
                                       {QStringLiteral("Tutti i file|*.bmp;*.dib;*.ico;*.wmf"),
                                        QStringLiteral("OS/2 o Windows Bitmap (*.bmp)|*.bmp|"),
                                        QStringLiteral("Device Independent Bitmap (*.dib)|*.dib|"),
                                        QStringLiteral("File Icona (*.ico)|*.ico|"),
                                        QStringLiteral("Windows Meta File (*.wmf)|*.wmf|")},
                                       1);
    // The builder is tested after the dialog, not before it, as the file is chosen first and the
    // text is needed only now.
    if (path.isEmpty() || !m_builder)
        return;
    ATX32* control = m_builder->Editing();
    const int start = control->SelStart();
    try {
        // The start of the string tells setObject what to insert: "ATXPIC:" for a picture here,
        // "*" for an embedded file in mfpoo_Click, and "Equation" for a formula in mfEquat_Click.
        control->setObject(QStringLiteral("ATXPIC:") + path);
    } catch (const platform::Error& error) {
        platform::MsgBox(QStringLiteral("Impossibile inserire l'immagine ") + platform::ShownPath(path) + QLatin1Char('.') + QChar(10)
                             + error.description(),
                         platform::MsgIcon::Exclamation);
    }
    // Puts the caret back to where it stood, after a failure too.
    control->setSelStart(start);
}

void frmMain::meText_Click()
{
    // A click on the tool bar calls this method directly and does not pass through the menu entry,
    // so a disabled entry has to be respected here. mfpoo_Click and mfEquat_Click do the same.
    if (!meText->isEnabled())
        return;
    const auto busy = Busy();
    const QString path =
        AskInsertFile(QStringLiteral("Scegli il file di testo da inserire"), Global::TextTypes(true), 2);
    if (path.isEmpty() || !m_builder)
        return;
    const QString extension = common::Utility::GetExtension(path);
    // The type follows from the extension: atx gives 2, rtf gives 3, and anything else, such as
    // txt, gives 0.
    const int type = extension == QLatin1String("atx") ? 2 : extension == QLatin1String("rtf") ? 3 : 0;
    Global::InsertTextFile(path, type);
}

void frmMain::mfpoo_Click()
{
    if (!mfpoo->isEnabled())
        return;
    const auto busy = Busy();
    const QString path = AskInsertFile(QStringLiteral("Scegli un file da inserire come oggetto OLE"),
                                       {QStringLiteral("Tutti i file (*.*)|*.*"),
                                        QStringLiteral("Microsoft Excel (*.xls)|*.xls"),
                                        QStringLiteral("Microsoft Word (*.doc)|*.doc"),
                                        QStringLiteral("Microsoft Works (*.wks)|*.wks")},
                                       0);
    if (path.isEmpty() || !m_builder)
        return;
    try {
        // Goes into the main text, whichever band is being edited; pictures, in contrast, go where
        // the caret is.
        m_builder->ATX3h->setObject(QLatin1Char('*') + path);
    } catch (const platform::Error& error) {
        // The file is embedded whatever its kind; only reading it can fail.
        platform::MsgBox(platform::ShownPath(path) + QChar(10) + error.description(), platform::MsgIcon::Critical);
    }
}

void frmMain::mfEquat_Click()
{
    if (!m_builder || !mfEquat->isEnabled())
        return;
    // Asking the desktop for its formula editor takes a moment.
    const auto busy = Busy();
    ATX32* control = m_builder->ATX3h;
    // Without a formula editor an empty formula is of no use: nothing is
    // inserted.
    if (!common::ObjectEditing::CheckProgramFor(
            QLatin1String(platform::richtext::EmbeddedObject::kFormulaType)))
        return;
    try {
        control->setObject(QStringLiteral("Equation"));
    } catch (const platform::Error& error) {
        platform::MsgBox(QStringLiteral("Non è possibile collegare Equation Editor. Controllare che l'applicazione sia "
                                        "stata installata correttamente.")
                             + QChar(10) + QStringLiteral("Errore ") + QString::number(error.number())
                             + QStringLiteral(" (") + error.description() + QStringLiteral(")."),
                         platform::MsgIcon::Exclamation);
        return;
    }
    // The caret stands after the new formula, which the user is writing
    // now: it opens without a question.
    common::ObjectEditing::Of(*control).Open(control->SelStart() - 1, common::ObjectEditing::Ask::Never);
}

// ---- Formato

void frmMain::mcharacter_Show()
{
    meswitchC->setEnabled(m_builder && m_builder->Editing()->SelLength() != 0);
}

// Loads the attributes of the selection into the font dialog, shows it and writes the answer back.
// A cancel arrives as an error from ShowFont, which jumps over all the setters.
void frmMain::mcfonts_Click()
{
    if (!m_builder)
        return;
    const auto busy = Busy();
    ATX32* control = m_builder->Editing();
    // The mark for a mixed value is no colour, so the dialog gets 0 in its place.
    const auto orZero = [](int value) { return value == kMixedAttribute ? 0 : value; };
    try {
        dlgDialog->setFlags(262401);
        const QString name = control->FontName();
        // The font "system" is offered as Arial, in whatever case it is written.
        dlgDialog->setFontName(name.compare(QLatin1String("system"), Qt::CaseInsensitive) == 0
                                   ? QStringLiteral("Arial")
                                   : name);
        dlgDialog->setFontSize(control->FontSize() == kMixedAttribute ? 0 : control->FontSize());
        // Only 0 counts as off, so a mixed attribute is shown as on in the dialog.
        dlgDialog->setFontBold(control->FontBold() != 0);
        dlgDialog->setFontItalic(control->FontItalic() != 0);
        dlgDialog->setFontStrikethru(control->FontStrike() != 0);
        const bool underlined = control->FontUnder() != 0;
        dlgDialog->setFontUnderline(underlined);
        dlgDialog->setColor(quint32(orZero(control->FontColor())));
        dlgDialog->ShowFont();
        // An empty name means that no font was picked, and the text keeps its own.
        if (!dlgDialog->FontName().isEmpty())
            control->setFontName(dlgDialog->FontName());
        control->setFontSize(dlgDialog->FontSize());
        control->setFontBold(dlgDialog->FontBold() ? -1 : 0);
        control->setFontItalic(dlgDialog->FontItalic() ? -1 : 0);
        control->setFontStrike(dlgDialog->FontStrikethru() ? -1 : 0);
        // An underline kept as it was keeps its kind.
        if (dlgDialog->FontUnderline() != underlined || control->FontUnder() == kMixedAttribute)
            control->setFontUnder(dlgDialog->FontUnderline() ? -1 : 0);
        control->setFontColor(int(dlgDialog->Color()));
    } catch (const platform::Error&) {
        // A cancelled dialog changes nothing.
    }
    // Run after a cancel too; the bar then simply shows the unchanged attributes again.
    modRool::SyncFormatBar(control);
}

// The dialog leaves its answer in Program().Dialogs(), in groups that each have an Apply flag, so
// it can be read when the form is already gone. Only the groups that are flagged reach the text.
void frmMain::mpborder_Click()
{
    if (!m_builder)
        return;
    const auto busy = Busy();
    QPointer<ATX32> control = m_builder->Editing();
    ShowFormatDialog(new frmBorder(*control, this));
    const FormatDialogResults& results = Program().Dialogs();
    // The control may have gone while the dialog was open; the QPointer is null then.
    if (!control)
        return;
    if (results.ApplyBorder)
        control->setBorder(results.Border);
    if (results.ApplyIndents) {
        const int writeProtect = control->WriteProtect();
        // Held at 2 while the indents are written, and put back to the value found before.
        control->setWriteProtect(2);
        const std::pair<int, void (ATX32::*)(int)> values[] = {
            {results.SpaceBefore, &ATX32::setTopIndent},   {results.SpaceAfter, &ATX32::setBottomIndent},
            {results.LeftIndent, &ATX32::setLeftIndent},   {results.RightIndent, &ATX32::setRightIndent},
            {results.FirstLineIndent, &ATX32::setFirstLineIndent},
        };
        // A value still marked as mixed was not settled in the dialog. Skipping it lets paragraphs
        // with different left indents, say, keep them while a new right indent is applied to all.
        for (const auto& [value, set] : values)
            if (value != kMixedParagraph)
                (control->*set)(value);
        control->setWriteProtect(writeProtect);
    }
    if (results.ApplyLineSpacing)
        control->setLineSpacing(results.LineSpacing);
}

void frmMain::mcAlign_Click(int alignment)
{
    if (!m_builder)
        return;
    // The format bar's alignment buttons are brought in line afterwards, so callers need not do it
    // themselves.
    m_builder->Editing()->setAlignment(alignment);
    modRool::SyncAlignmentButtons(m_builder->Editing());
}

void frmMain::mcshadow_Click()
{
    if (!m_builder)
        return;
    const auto busy = Busy();
    QPointer<ATX32> control = m_builder->Editing();
    ShowFormatDialog(new frmShadow(*control, this));
    const FormatDialogResults& results = Program().Dialogs();
    if (!control || !results.ApplyShadow)
        return;
    // Shadow and colour are judged apart: a mixed one is left as it is in the text, and the other
    // is still applied.
    if (results.Shadow != kMixedAttribute)
        control->setFontShadow(results.Shadow);
    if (results.ShadowColor != kMixedAttribute)
        control->setFontColor(results.ShadowColor);
    modRool::SyncFormatBar(control);
}

void frmMain::mcunderline_Click()
{
    if (!m_builder)
        return;
    const auto busy = Busy();
    QPointer<ATX32> control = m_builder->Editing();
    ShowFormatDialog(new frmUnderline(*control, this));
    if (!control)
        return;
    if (Program().Dialogs().ApplyUnderline)
        control->setFontUnder(Program().Dialogs().Underline);
    // The caret goes back to the text even when no underline was applied.
    control->setFocus();
    modRool::SyncFormatBar(control);
}

void frmMain::meswitchC_Click()
{
    if (!m_builder || m_builder->Editing()->SelLength() == 0)
        return;
    ATX32& control = *m_builder->Editing();
    const QString selected = control.SelText();
    // The first character decides for the whole selection. 90 is the code of "Z": "casa" begins
    // with 97 and goes to capitals, "Casa" begins with 67 and goes to small letters, as does a
    // selection that begins with a digit.
    if (!selected.isEmpty() && selected.at(0).unicode() > 90)
        platform::richtext::ATX_TOUPPER(control);
    else
        platform::richtext::ATX_TOLOWER(control);
}

void frmMain::mccleara_Click()
{
    if (!m_builder)
        return;
    ATX32* control = m_builder->Editing();
    const int writeProtect = control->WriteProtect();
    // The same bracket as in mpborder_Click: set to 2 for the changes, then back to the earlier
    // value. Font name and size are not among the attributes taken away.
    control->setWriteProtect(2);
    control->setFontBold(0);
    control->setFontItalic(0);
    control->setFontShadow(0);
    control->setFontStrike(0);
    control->setFontColor(0);
    control->setFontUnder(0);
    control->setFontSubSup(0);
    control->setWriteProtect(writeProtect);
}

// ---- ?

void frmMain::OpenHelp(int command)
{
    const auto busy = Busy();
    // File and command have to be set before ShowHelp, which uses them. The dialog object is the
    // one shared with the font and colour choices.
    dlgDialog->setHelpFile(Program().HelpFile());
    dlgDialog->setHelpCommand(command);
    dlgDialog->ShowHelp();
}

void frmMain::mhContents_Click()
{
    OpenHelp(platform::CommonDialog::kHelpContents);
}

void frmMain::mhSearch_Click()
{
    OpenHelp(platform::CommonDialog::kHelpPartialKey);
}

void frmMain::mneWWW_Click()
{
    platform::OpenAddressOrTell(QUrl(QString::fromLatin1(kWebAddress)),
                                QStringLiteral("Impossibile avviare il browser per Internet."));
}

void frmMain::meMailTo_Click()
{
    platform::OpenAddressOrTell(QUrl(QString::fromLatin1(kSupportAddress)),
                                QStringLiteral("Impossibile avviare il programma per scrivere messaggi di posta "
                                               "elettronica."));
}

void frmMain::mhabout_Click()
{
    platform::startup::ShowAbout(Program().Panel());
}

// ---- bars

void frmMain::tlbToolBar_ButtonClick(int position)
{
    // The focus goes back to the text first, so the user can write on after the command.
    if (m_builder)
        m_builder->Editing()->setFocus();
    try {
        // The cases follow the table of buttons in MakeToolBars, with 4, 9 and 11 as its
        // separators. Change both together.
        switch (position) {
        case 1: mfnew_Click(); break;
        case 2: mfoa_Click(); break;
        case 3: mfsave_Click(); break;
        case 5: if (m_builder) m_builder->Editing()->cut(); break;
        case 6: if (m_builder) m_builder->Editing()->copy(); break;
        case 7: if (m_builder) m_builder->Editing()->paste(); break;
        case 8: meundo_Click(); break;
        case 10: meSearch_Click(); break;
        case 12: medate_Click(); break;
        case 13: mfppic_Click(); break;
        case 14: meText_Click(); break;
        case 15: mfpoo_Click(); break;
        case 16: mfEquat_Click(); break;
        default: break;
        }
    } catch (const platform::Error&) {
        // Errors of a tool-bar click are ignored.
    }
}

// Applies one attribute to the control being edited and then brings the bar in line with the text.
// The positions are those of the formats table in MakeToolBars, where 1, 7 and 10 are separators.
void frmMain::tlbFormatBar_ButtonClick(int position)
{
    if (!m_builder)
        return;
    ATX32* control = m_builder->Editing();
    control->setFocus();
    switch (position) {
    case 2: control->setFontBold(Toggled(control->FontBold())); break;
    case 3: control->setFontItalic(Toggled(control->FontItalic())); break;
    case 4: control->setFontUnder(Toggled(control->FontUnder())); break;
    case 5:
        // Follows the state of the button itself, where the three cases above go by the text.
        control->setFontShadow(tlbFormatBar->Buttons(5)->Value() ? platform::richtext::MAKE_SHADOW(1, 1, 15, 8) : 0);
        break;
    case 6: {
        const int colour = control->FontColor();
        // A mixed colour opens the colour choice at 0. When InputColor gives false, the text keeps
        // its colours.
        quint32 chosen = colour == kMixedAttribute ? 0 : quint32(colour);
        if (common::InputColor(dlgDialog, chosen))
            control->setFontColor(int(chosen));
        break;
    }
    case 8: TextUtility::ShiftSubSuperscript(2); break;
    case 9: TextUtility::ShiftSubSuperscript(-2); break;
    // The alignments return at once, because mcAlign_Click does its own update of the buttons.
    case 11: mcAlign_Click(0); return;
    case 12: mcAlign_Click(2); return;
    case 13: mcAlign_Click(1); return;
    case 14: mcAlign_Click(3); return;
    default: return;
    }
    modRool::SyncFormatBar(control);
}

void frmMain::CboFontName_Click()
{
    if (m_builder)
        m_builder->Editing()->setFontName(CboFontName->currentText());
}

void frmMain::CboFontDim_Click()
{
    if (!m_builder)
        return;
    ATX32* control = m_builder->Editing();
    try {
        // A size the control does not accept comes back as an error. The box then returns to the
        // size the text really has, or is emptied when the selection holds several sizes.
        control->setFontSize(platform::Val(CboFontDim->currentText()));
    } catch (const platform::Error&) {
        const double size = control->FontSize();
        CboFontDim->setEditText(size == kMixedAttribute ? QString() : QString::number(size));
    }
}

} // namespace text
