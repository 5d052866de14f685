// The wizard's flow: pages, Next and Back, the folder check, the choice of
// the file, templates, help and quit.
#include "builder/wizard/frmMain.h"

#include "builder/BuilderProgram.h"
#include "builder/Global.h"
#include "builder/wizard/FolderDefaults.h"
#include "builder/wizard/WizardStartUp.h"
#include "common/AppContext.h"
#include "common/DriveAccess.h"
#include "common/Utility.h"
#include "common/classAppEnvirom.h"
#include "platform/core/HostPaths.h"
#include "platform/core/IniFile.h"
#include "platform/core/UserPaths.h"
#include "platform/fx/FxLabel.h"
#include "platform/fx/FxPicture.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Events.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"
#include "platform/ui/TwipsLayout.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>

namespace builder {

namespace {

using platform::MsgBox;
using platform::MsgIcon;

// Pages 10, 11 and 12 share one text label and the title of panel 10, so ShowPage exchanges both
// when it enters one of them.
const QString kPageText10 = QStringLiteral(
    "Scegli il tipo di sfondo: colorato, sfumato o con una immagine ripetuta (massimo 50 Kb) e l'effetto di "
    "visualizzazione. Fai clic sul monitor per visualizzare l'anteprima.");
const QString kPageText11 = QStringLiteral(
    "Inserisci la descrizione del setup, il colore, la dimensione, l'ombra e l'effetto. Fai clic sul monitor per "
    "visualizzare l'anteprima.");
const QString kPageText12 = QStringLiteral(
    "L'Autorun permette di lanciare l'installazione del documento, avviare direttamente la presentazione oppure "
    "disintallare il Player di Brevano.");

// Indexed by page number, so the order must follow the pages. ShowPage replaces the entries of
// pages 5 and 6 according to the export kind.
constexpr qint16 kHelp[frmMain::kPages] = {100, 102, 101, 116, 117, 103, 105, 108, 109,
                                            110, 111, 112, 113, 107, 114, 115, 120};

// The name falls back to the same file FormLoad reads, so the recent documents are written where
// the next start looks for them.
QString IniFile()
{
    const auto settings = common::App().Get<common::classAppEnvirom>();
    return settings ? settings->IniFile() : QStringLiteral("Brevano.ini");
}

} // namespace

// ---- busy guard

void frmMain::BeginBusy()
{
    // Calls may nest. Only the outermost one records the buttons; an inner one would record them
    // as disabled, and EndBusy would then leave them so.
    if (m_busy++ > 0)
        return;
    for (QPushButton* button : {cmdNext, cmdBack, cmdQuit}) {
        button->setProperty("enabledBeforeBusy", button->isEnabled());
        button->setEnabled(false);
    }
}

void frmMain::EndBusy()
{
    // Must be paired with BeginBusy. The last call puts back the state recorded at the start, so
    // enabling one of these buttons in between has no lasting effect.
    if (--m_busy > 0)
        return;
    for (QPushButton* button : {cmdNext, cmdBack, cmdQuit})
        button->setEnabled(button->property("enabledBeforeBusy").toBool());
}

// ---- pages

void frmMain::HidePanel(int page)
{
    picPanel[size_t(page)]->hide();
}

void frmMain::ShowPanel(int page)
{
    picPanel[size_t(page)]->show();
}

// Makes `page` the current one: sets the buttons, titles and texts that depend on the export kind,
// then brings its panel to the front. `push` is true on the way forward and false from
// cmdBack_Click, which has already shortened the history.
void frmMain::ShowPage(qint16 page, bool push)
{
    // The number indexes both kHelp and picPanel, so one out of range is ignored.
    if (page < 0 || page >= kPages)
        return;
    // Page 7 becomes "07 ". The fixed three characters matter: cmdBack_Click cuts off that many,
    // and cmdQuit_Click searches for "14 ".
    if (push)
        m_PageHistory += QStringLiteral("%1 ").arg(page, 2, 10, QLatin1Char('0'));
    m_CurrentPage = page;
    const qint32 kind = Def().ExportType;

    // Defaults for all pages; the cases below take back what does not hold for theirs, and the
    // caption undoes the "Avvia" of page 7.
    cmdBack->setEnabled(true);
    cmdNext->setEnabled(true);
    if (cmdNext->text() != QStringLiteral("Avanti >"))
        cmdNext->setText(QStringLiteral("Avanti >"));
    fxiPreview->hide();
    fxlTitle->hide();
    imgAutorun->hide();
    imgDownLoad->hide();
    m_HelpContext = kHelp[page];

    switch (page) {
    case 0:
        cmdBack->setEnabled(false);
        break;
    case 1:
        lblDocPrompt->setText(m_docPromptText);
        // Next stays off until the box holds some text; cboDocFile_Change turns it on.
        cmdNext->setEnabled(!cboDocFile->currentText().isEmpty());
        break;
    case 2:
        // The HTML export is offered for authoring documents, not for presentations.
        optExpDocToHtml->setEnabled(m_DocKind == 1);
        break;
    case 5:
        SetTitle(5, kind == classSetupDef::DocOnFdWithRuntime ? QStringLiteral("Documento e Player")
                                                               : QStringLiteral("Solo documento"));
        m_HelpContext = kind == classSetupDef::DocOnFdWithRuntime ? 104 : 103;
        break;
    case 6:
        SetTitle(6, kind == classSetupDef::DocOnHd ? QStringLiteral("Solo documento su Internet")
                                                    : QStringLiteral("Documento e Player su CD"));
        m_HelpContext = kind == classSetupDef::DocOnHd ? 105 : 106;
        break;
    case 7:
        Picture1->hide();
        cmdNext->setText(QStringLiteral("Avvia"));
        break;
    case 9:
        chkProtectDoc->setEnabled(kind == classSetupDef::DocOnCdWithRuntime);
        break;
    case 10:
        // Pages 11 and 12 lie over panel 10, so the title of all three is set on panel 10.
        SetTitle(10, QStringLiteral("Scelta dello sfondo"));
        lblPageText->setText(kPageText10);
        fraBackgType->show();
        fraEffect->show();
        break;
    case 11:
        SetTitle(10, QStringLiteral("Scelta del titolo"));
        lblPageText->setText(kPageText11);
        break;
    case 12:
        SetTitle(10, QStringLiteral("Inserimento dell'Autorun"));
        lblPageText->setText(kPageText12);
        imgAutorun->show();
        break;
    case 13:
        Picture1->hide();
        break;
    case 14:
        // Proposes the document's own name with the template extension, guida.ovd giving
        // guida.pkm. This happens at each entry to the page and replaces a name typed there
        // before.
        txtSaveTemplFile->setText(
            platform::ShownPath(common::Utility::ChangeExtension(Def().DocFile, QStringLiteral("pkm"))));
        break;
    case 15:
        // The wizard's own picture shows at the left: no page of the
        // settings is left under this one, neither a title of theirs nor
        // the preview of the installed program group.
        for (int settings : {9, 10, 11, 12})
            HidePanel(settings);
        // The export is done: from here the way on is Back, which starts over, or Esci.
        cmdNext->setEnabled(false);
        lblLabel14->setText(kind == classSetupDef::DocOnCdWithRuntime
                                ? QStringLiteral("Per creare il CD ROM è necessario copiare tutto il contenuto della "
                                                 "cartella ")
                                      + platform::ShownPath(Def().DestDir)
                                      + platform::KeepHyphenatedWords(QStringLiteral(" sul CD-ROM."))
                                : QString());
        // What this export did, whatever an export before it did.
        if (kind == classSetupDef::DocOnFd)
            Testo0->setText(QStringLiteral("L' operazione di esportazione è terminata con successo. Per installare il "
                                           "documento è sufficiente avviare il programma SETUP.EXE contenuto sul primo "
                                           "dischetto e indicare la cartella di destinazione."));
        else if (kind == classSetupDef::DocOnHd)
            Testo0->setText(QStringLiteral("L'operazione di esportazione è terminata con successo.     Per "
                                           "installare il documento è sufficiente avviare il programma SETUP.EXE "
                                           "contenuto nella cartella ")
                            + platform::ShownPath(Def().DestDir) + QStringLiteral("."));
        else if (kind == classSetupDef::HtmlPages)
            Testo0->setText(QStringLiteral("L'operazione di esportazione è terminata con successo.     Per "
                                           "visualizzare il documento HTML creato è sufficiente aprire il file "
                                           "index.htm presente nella cartella ")
                            + platform::ShownPath(HtmlDestDir()) + QStringLiteral(" con il proprio Browser WWW."));
        else
            Testo0->setText(QStringLiteral("L'operazione di esportazione è terminata con successo.     Per "
                                           "installare il Player di Brevano ed il documento è sufficiente avviare "
                                           "il programma SETUP.EXE contenuto    sul primo dischetto o nella cartella "
                                           "SETUP contenuta sul CD ROM."));
        break;
    case 16:
        PrepareHtmlPage();
        break;
    default:
        break;
    }

    // Panel 16 is hidden as soon as another page is entered, forward or back.
    if (page != 16) {
        HidePanel(16);
        platform::DoEvents();
    }
    // raise() does not show a hidden widget. These are the panels that the code here, in NextPage
    // or in cmdBack_Click hides, so they are shown again first.
    if (page == 9 || page == 10 || page == 11 || page == 12 || page == 16) {
        ShowPanel(page);
        platform::DoEvents();
    }
    // The other panels stay visible underneath; the current page is simply the topmost one.
    picPanel[size_t(page)]->raise();
    platform::DoEvents();
    if (page == 10 || page == 11)
        ShowSetupPreview();
}

// Checks the page being left and sets `next` to the one that follows for the chosen export kind.
// On false `next` is unchanged and the wizard stays where it is. It does more than decide: leaving
// page 1 may analyse a typed document, and leaving page 7 runs the whole export.
bool frmMain::NextPage(qint16 page, qint16& next)
{
    const classSetupDef& def = Def();
    const qint32 kind = def.ExportType;
    // These two kinds write into a folder, asked for on page 6; the disk kinds go to page 5 for a
    // drive.
    const bool folderKind = kind == classSetupDef::DocOnHd || kind == classSetupDef::DocOnCdWithRuntime;
    switch (page) {
    case 0:
        next = 1;
        return true;
    case 1:
        if (cboDocFile->currentText().trimmed().isEmpty()) {
            MsgBox(QStringLiteral("Non è stato scelto il documento da esportare"), MsgIcon::Exclamation);
            return false;
        }
        // Must come before page 2: the analysis sets the document kind and fills the lists from
        // which the next steps are chosen.
        if (!TakeTypedDocument())
            return false;
        next = 2;
        return true;
    case 2:
        // Pages with nothing to show are skipped. A document without links but with two selected
        // fonts goes to page 4; with neither, a CD export goes straight to page 6 and a disk
        // export to page 5.
        if (kind == classSetupDef::HtmlPages)
            next = 16;
        else if (m_DocKind == 1 && lstLinkedDocAll->count() > 0)
            next = 3;
        else if (lstFontsSel->count() > 0)
            next = 4;
        else
            next = folderKind ? 6 : 5;
        return true;
    case 3:
        next = 4;
        return true;
    case 4:
        next = folderKind ? 6 : 5;
        return true;
    case 5:
        // The disks go on a drive of this computer: one that is not there
        // is told here, before anything is made ready.
        if (!common::Utility::DriveReady(def.DestDrive))
            return false;
        // Without the Player there is no setup to adjust, so pages 8 to 13 are passed over and the
        // template page follows.
        next = (kind == classSetupDef::DocOnFd || kind == classSetupDef::DocOnHd) ? 14 : 8;
        return true;
    case 6:
        if (!CheckFolderName(def.DestDir))
            return false;
        next = kind == classSetupDef::DocOnHd ? 14 : 8;
        return true;
    case 7: {
        // Events handled during the export find Busy() true, so Next, Back, Esci and the close box
        // do nothing until EndBusy.
        BeginBusy();
        const bool done = Global::ExportDocument();
        EndBusy();
        if (!done)
            return false;
        next = 15;
        return true;
    }
    case 8:
        // The default preferences skip the settings pages 9 to 13.
        next = optDefaultPref->isChecked() ? 14 : 9;
        return true;
    case 9:
        if (!CheckFolderName(InstallFolderForAuthor(def.DefaultInstallDir)))
            return false;
        next = 10;
        return true;
    case 10:
        next = 11;
        return true;
    case 11:
        // The Autorun page belongs to the CD export alone.
        if (kind == classSetupDef::DocOnCdWithRuntime) {
            next = 12;
        } else {
            // Raising page 13 does not remove the panels beneath it, so these are hidden here.
            // cmdBack_Click and ShowPage show them again on the way back.
            HidePanel(9);
            HidePanel(10);
            next = 13;
        }
        return true;
    case 12:
        // An image is required only while Autorun is ticked; without Autorun the page may be left
        // empty.
        if (def.AutorunImage.isEmpty() && def.Autorun) {
            MsgBox(QStringLiteral("Se si vuole utilizzare l'Autorun, è necessario inserire il nome di una immagine "
                                  "di sfondo."),
                   MsgIcon::Exclamation);
            return false;
        }
        HidePanel(9);
        HidePanel(10);
        HidePanel(12);
        next = 13;
        return true;
    case 13:
        if (def.ReadmeFile.isEmpty() && def.ShowReadme) {
            MsgBox(QStringLiteral("Non è stato specificato il file di testo da visualizzare alla fine del Setup."),
                   MsgIcon::Exclamation);
            return false;
        }
        next = 14;
        return true;
    case 14:
        next = 7;
        return true;
    case 15:
        next = 1;
        return true;
    case 16:
        // The site's folder is checked first, so the question about protected nodes is not asked
        // for a folder that cannot be used.
        if (!CheckFolderName(HtmlDestDir()))
            return false;
        AskProtectedNodes();
        next = 7;
        return true;
    default:
        return false;
    }
}

void frmMain::cmdNext_Click()
{
    if (Busy())
        return;
    // The hourglass goes when this object leaves scope, also when NextPage refuses.
    platform::ScopedScreenPointer hourglass(platform::MousePointer::Hourglass);
    qint16 next = 0;
    if (NextPage(m_CurrentPage, next))
        ShowPage(next, true);
}

void frmMain::cmdBack_Click()
{
    if (Busy())
        return;
    // After an export Back does not step through the pages but starts the wizard again from page 0
    // with a new history.
    if (m_CurrentPage == 15) {
        m_PageHistory = QStringLiteral("00 ");
        m_CurrentPage = 0;
        ShowPage(0, true);
        return;
    }
    // Each entry takes three characters, so fewer than six means there is no earlier page.
    if (m_PageHistory.size() < 6)
        return; // only page 0 in the history: Back is disabled there
    m_PageHistory.chop(3);
    // On page 2 the history is "00 01 02 "; cut to "00 01 ", its last entry starts at position 3
    // and gives page 1.
    const qint16 previous = qint16(m_PageHistory.mid(m_PageHistory.size() - 3, 2).toInt());
    // Leaving the settings pages backwards, for example from 14 to 8, takes their panels away.
    // From 11 to 10 they stay.
    if (m_CurrentPage > 8 && previous < 10) {
        HidePanel(9);
        HidePanel(10);
    }
    // Pages 11 and 12 need panel 10 behind them, which NextPage hid on the way to page 13. It is
    // raised here, before ShowPage raises the page's own panel over it. The two group boxes belong
    // to page 10 and must not show through.
    if (previous == 11 || previous == 12) {
        fraBackgType->hide();
        fraEffect->hide();
        ShowPanel(10);
        picPanel[10]->raise();
    }
    m_CurrentPage = previous;
    // Not pushed: the shortened history already ends with this page.
    ShowPage(previous, false);
}

// ---- folder check

bool frmMain::CheckFolderName(const QString& path)
{
    const QString name = common::Utility::SetBackslash(platform::TypedPath(path).trimmed(), true);
    // Only a whole path is tried on the disk: the folder is valid when it
    // exists or when it and the folders it lies in can be made. Those made
    // only for the test go again; the export makes them for good.
    const bool whole = name.mid(1, 2) == QStringLiteral(":\\");
    // "C:\Brevano\" has ":\" at its second character and counts as whole; "Brevano\" does not, so
    // the host path stays empty and the message below follows. cleanPath also drops the closing
    // slash, which would upset the climb to the parent folders.
    const QString host = whole ? QDir::cleanPath(platform::HostPath(name)) : QString();
    if (!host.isEmpty() && QFileInfo(host).isDir())
        return true;
    if (!host.isEmpty()) {
        // Climbs to the deepest folder that already exists, to know afterwards which ones the test
        // has made.
        QString existing = host;
        while (!QFileInfo::exists(existing) && existing != QDir::rootPath())
            existing = QFileInfo(existing).absolutePath();
        if (QDir().mkpath(host)) {
            // Removes from the innermost outwards, as rmdir takes only empty folders. With /home
            // existing and /home/a/b asked for, /home/a/b goes first, then /home/a, and the loop
            // stops at /home.
            for (QString made = host; made != existing && made.size() > existing.size();
                 made = QFileInfo(made).absolutePath())
                QDir().rmdir(made);
            return true;
        }
    }
    MsgBox(QStringLiteral("Il nome specificato per la cartella \"") + platform::ShownPath(name)
               + QStringLiteral("\" non è corretto.\r")
               + QStringLiteral("Controllare che non contenga i caratteri: * ? \" < > |\n")
               + QStringLiteral("Esempio di nome corretto: \"") + platform::ShownPath(ProposedFolder(QStringLiteral("Brevano")))
               + QLatin1Char('"'),
           MsgIcon::Exclamation);
    return false;
}

// ---- the file to export

void frmMain::SetDocFileText(const QString& text)
{
    const QString shown = platform::ShownPath(text);
    // Setting the text already shown starts no new analysis; cmdDocFile_Click handles that case
    // itself.
    if (cboDocFile->currentText() == shown)
        return;
    cboDocFile->setEditText(shown);
    // cboDocFile_Change returns at once on an empty text, so Next has to be turned off here.
    if (text.isEmpty() && m_CurrentPage == 1)
        cmdNext->setEnabled(false);
    cboDocFile_Change();
}

bool frmMain::TakeTypedDocument()
{
    const QString typed = cboDocFile->currentText().trimmed();
    // Text equal to the document already held counts as nothing new, so pressing Next again does
    // not repeat the analysis.
    if (typed.isEmpty() || Busy() || typed == platform::ShownPath(Def().DocFile))
        return true;
    const QString path = platform::TypedPath(typed);
    const QString extension = common::Utility::GetExtension(path).toLower();
    if (extension != QLatin1String("ovd") && extension != QLatin1String("shw")) {
        MsgBox(QStringLiteral("Il file ") + platform::ShownPath(path)
                   + QStringLiteral(" non è un documento (.OVD) né una presentazione (.SHW) di Brevano."),
               MsgIcon::Exclamation);
        return false;
    }
    // Set before the change handling, because the analysis takes its path from the definition and
    // not from the box.
    Def().DocFile = path;
    cboDocFile->setEditText(platform::ShownPath(path));
    cboDocFile_Change();
    // An empty list file is the sign that the analysis failed. The path is then not remembered
    // among the recent documents.
    if (Program().AnalysedListFile().isEmpty())
        return false;
    RememberRecentDocument(path);
    return true;
}

void frmMain::cboDocFile_Click(int index)
{
    if (index < 0 || Busy())
        return;
    // Each entry keeps the document's path as the settings store it.
    const QVariant stored = cboDocFile->itemData(index);
    // FormLoad shows a path in the system's form but stores the original as the entry's data. An
    // entry without data has its text converted back.
    Def().DocFile = stored.isValid() ? stored.toString() : platform::TypedPath(cboDocFile->itemText(index));
    cboDocFile->setEditText(platform::ShownPath(Def().DocFile));
    cboDocFile_Change();
}

// Analyses the document in Def().DocFile, which callers must have set; the box's text serves here
// for the empty check and the extension.
void frmMain::cboDocFile_Change()
{
    const QString text = cboDocFile->currentText();
    if (text.isEmpty())
        return;
    platform::ScopedScreenPointer hourglass(platform::MousePointer::Hourglass);
    // Enabled before BeginBusy, which records the state that EndBusy brings back; the other way
    // round Next would return as it was before.
    cmdNext->setEnabled(true);
    BeginBusy();
    const QString extension = common::Utility::GetExtension(text).toLower();
    // With neither extension the kind of the previous document stays.
    if (extension == QStringLiteral("ovd"))
        m_DocKind = 1;
    else if (extension == QStringLiteral("shw"))
        m_DocKind = 0;
    prgProgress->setValue(0);
    prgProgress->show();
    lblProgressMsg->show();
    // NextPage decides by the counts of these lists, so entries of the previous document must be
    // gone before the new analysis adds its own.
    lstFontsAll->clear();
    lstFontsSel->clear();
    lstLinkedDocAll->clear();
    cmdAddFont->setEnabled(false);
    cmdRemoveFont->setEnabled(false);
    if (m_DocKind == 1)
        Global::AnalyzeDocument(Def().DocFile);
    else
        Global::AnalyzePresentation(Def().DocFile);
    EndBusy();
    prgProgress->hide();
    lblProgressMsg->hide();
}

void frmMain::cmdDocFile_Click()
{
    if (Busy())
        return;
    const QString path = ChooseFile(QStringLiteral("Scegli il documento da esportare"),
                                    {QStringLiteral("Documento Orvanto (*.ovd)|*.ovd|"),
                                     QStringLiteral("Presentazione Show (*.shw)|*.shw|")},
                                    0);
    if (path.isEmpty())
        return;
    Def().DocFile = path;
    // Choosing the file already shown analyses it anew, as it may have changed on disk.
    // SetDocFileText would return without doing so when the text is the same.
    if (cboDocFile->currentText().compare(platform::ShownPath(path), Qt::CaseInsensitive) == 0) {
        cboDocFile->setEditText(platform::ShownPath(path));
        cboDocFile_Change();
    } else {
        SetDocFileText(path);
    }
    RememberRecentDocument(path);
}

void frmMain::RememberRecentDocument(const QString& path)
{
    const QString trimmed = path.trimmed();
    // A path already listed, whatever its case, keeps its place and is not moved to the front.
    for (const QString& recent : m_RecentDoc) {
        if (recent.trimmed().compare(trimmed, Qt::CaseInsensitive) == 0)
            return;
    }
    // Shifts from the end so that no entry is overwritten before it is copied: a, b, c, d, e with
    // a new f become f, a, b, c, d.
    for (size_t i = 4; i > 0; --i)
        m_RecentDoc[i] = m_RecentDoc[i - 1];
    m_RecentDoc[0] = path;
}

// ---- templates

void frmMain::cmdTemplateFile_Click()
{
    if (Busy())
        return;
    const QString path =
        ChooseFile(QStringLiteral("Scegli un modello già creato"), {QStringLiteral("Modello Parcelon (*.pkm)|*.pkm|")}, 0);
    if (path.isEmpty())
        return;
    Def().LoadFromFile(path);
    txtTemplateFile->setText(platform::ShownPath(path));
    // Loading changes the definition alone; the controls show the template's values once they are
    // refilled from it.
    UpdateControls();
}

void frmMain::cmdTemplFile_Click()
{
    // Action 1 opens the dialog for saving, starting from the name in the box. The choice only
    // fills the box; cmdSaveTemplFile_Click does the writing.
    const QString path = ChooseFile(QStringLiteral("Scegli un nome per questo modello di esportazione"),
                                    {QStringLiteral("Modello Parcelon (*.pkm)|*.pkm|")}, 0, 1,
                                    platform::TypedPath(txtSaveTemplFile->text()));
    if (!path.isEmpty())
        txtSaveTemplFile->setText(platform::ShownPath(path));
}

void frmMain::cmdSaveTemplFile_Click()
{
    const QString file = platform::TypedPath(txtSaveTemplFile->text());
    // A template that could not be written is told, never taken for saved.
    if (!Def().SaveToFile(file, true, QString()))
        MsgBox(QStringLiteral("Impossibile salvare il modello ") + platform::ShownPath(file) + QLatin1Char('.'),
               MsgIcon::Exclamation);
}

// ---- help and quit

void frmMain::cmdHelp_Click()
{
    dlgCommon->setHelpFile(Program().InstallPath() + QStringLiteral("\\help\\parcelo.hlp"));
    dlgCommon->setHelpCommand(platform::CommonDialog::kHelpContext);
    // ShowPage keeps this number in step with the page, so help opens at the topic of the page in
    // front.
    dlgCommon->setHelpContext(m_HelpContext);
    dlgCommon->ShowHelp();
}

void frmMain::cmdQuit_Click()
{
    if (Busy())
        return;
    if (MsgBox(QStringLiteral("Vuoi uscire da Parcelon?"), MsgIcon::Question, platform::MsgButtons::YesNo)
        != platform::MsgResult::Yes)
        return;
    // The last page says that Esci saves the template: under the name of the
    // page "Salva il Modello" when the export passed it, else beside the
    // document. A template that cannot be written is told; the user chooses
    // whether to leave without it.
    if (m_CurrentPage == 15) {
        // An HTML export leaves "00 01 02 16 07 15 " without page 14, so the name beside the
        // document is used. Since each entry ends in a blank, "14 " matches whole entries only.
        const QString file = m_PageHistory.contains(QStringLiteral("14 "))
                                 ? platform::TypedPath(txtSaveTemplFile->text())
                                 : common::Utility::ChangeExtension(Def().DocFile, QStringLiteral("pkm"));
        // The question comes only after a failed save; any answer but Yes keeps the wizard open.
        if (!Def().SaveToFile(file, true, QString())
            && MsgBox(QStringLiteral("Impossibile salvare il modello ") + platform::ShownPath(file)
                          + QStringLiteral(".\nVuoi uscire comunque da Parcelon?"),
                      MsgIcon::Exclamation, platform::MsgButtons::YesNo)
                   != platform::MsgResult::Yes)
            return;
    }
    const QString iniFile = IniFile();
    // Writes Recent0 to Recent4, the keys FormLoad reads. Leaving by the close box does not pass
    // here, so the list is then not saved.
    for (int i = 0; i < 5; ++i) {
        // An empty entry is written as an empty value, not as no key.
        const QString value = m_RecentDoc[size_t(i)].isNull() ? QStringLiteral("") : m_RecentDoc[size_t(i)];
        platform::WriteProfileString(QStringLiteral("Parcelon"), QStringLiteral("Recent") + QString::number(i), value,
                                     iniFile);
    }
    // Set first, so that OnUnload does not queue a second ending while this one unloads the
    // window.
    m_ending = true;
    Global::UnloadAllAndEnd();
}

} // namespace builder
