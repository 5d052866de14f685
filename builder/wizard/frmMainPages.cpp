// The wizard window's pages and controls, placed in twips.
#include "builder/wizard/frmMain.h"

#include "builder/wizard/NameKeyFilter.h"
#include "builder/wizard/WizardPictures.h"
#include "editor/dialogs/DialogSupport.h"
#include "platform/archive/MhZip.h"
#include "platform/fx/FxLabel.h"
#include "platform/fx/FxPicture.h"
#include "platform/richtext/ATX32.h"
#include "platform/ui/CommonDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace builder {

namespace {

// Builds the wizard window: its fixed frame, the picture column, seventeen pages as grey panels,
// the button row and hidden helpers. Positions and sizes are in twips, 15 to a pixel, so 1830
// twips make a picture 122 pixels wide. BuildWindow sets the order: it sizes the panel and title
// lists, lets the page builders fill them through NewPanel, and fits the wrapped texts last, when
// the pages are complete. Small helper functions create the repeated kinds of control. A control's
// position counts from its own parent, be it window, panel, picture or group box.
constexpr int kPx = 15; // twips per pixel

// The ordinary pages, right of the picture column.
constexpr int kPageLeft = 2220;
// Ordinary and wide pages both end at 120 + 4110 = 4230, clear of the dividing lines at 4470.
constexpr int kPageTop = 120;
constexpr int kPageWidth = 5055;
constexpr int kPageHeight = 4110;
// The wide pages 9, 10 and 16.
constexpr int kWideLeft = 150;
// A wide page starts at 150 like the picture column and so covers it when shown.
constexpr int kWideWidth = 7140;

// Makes a page text that wraps and starts at its top left corner. Wrapping also marks the label
// for FitPageTexts, which handles wrapped labels only; a caller that needs a fixed single line
// must turn it off again, as page 7 does for its two paths. The caption goes through
// KeepHyphenatedWords first, so the label's text may differ from the string passed in.
QLabel* Text(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width, int height)
{
    auto* label = platform::MakeControl<QLabel>(parent, name, platform::KeepHyphenatedWords(caption), left, top,
                                                width, height);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// Gives single-line fields one height, 315 twips or 21 pixels. Buttons are 360 high, so a button
// beside a box is placed 22 twips above the box's top to share its middle line: on page 1 the box
// is at 1260 and its button at 1238.
QLineEdit* Box(QWidget* parent, const QString& name, const QString& text, int left, int top, int width)
{
    return platform::MakeControl<QLineEdit>(parent, name, text, left, top, width, 315);
}

QPushButton* Button(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width = 1130)
{
    return platform::MakeControl<QPushButton>(parent, name, caption, left, top, width, 360);
}

// Sizes the label from the pixmap, not the other way round: 122 by 180 pixels give 1830 by 2700
// twips. Callers divide by kPx to order the pixmap and this multiplies back, so a size that is not
// a multiple of 15 comes out slightly smaller.
QLabel* Picture(QWidget* parent, const QString& name, const QPixmap& pixmap, int left, int top)
{
    auto* label = platform::MakeControl<QLabel>(parent, name, QString(), left, top, pixmap.width() * kPx,
                                                pixmap.height() * kPx);
    label->setPixmap(pixmap);
    return label;
}

// The frame "Opzioni" of pages 5 and 6 (control names ending in `suffix`):
// the linked files only (chosen), or every file of the working folder, with
// its subfolders when asked.
void FilesFrame(QWidget* page, const QString& suffix, QRadioButton*& linked, QRadioButton*& all, QCheckBox*& recurse)
{
    // The suffix keeps the object names of the two pages apart: an empty one gives fraOptions on
    // page 5, "Cd" gives fraOptionsCd on page 6. The three references are outputs, set here
    // whatever they held before.
    auto* frame = platform::MakeControl<QGroupBox>(page, QStringLiteral("fraOptions") + suffix, QStringLiteral("Opzioni"),
                                                   120, 2040, 4800, 1680);
    linked = platform::MakeControl<QRadioButton>(frame, QStringLiteral("optLinkedFiles") + suffix,
                                                 QStringLiteral(" Esporta solo i file collegati al documento"), 240, 360,
                                                 4400, 315);
    all = platform::MakeControl<QRadioButton>(frame, QStringLiteral("optAllFiles") + suffix,
                                              QStringLiteral(" Esporta tutti i file presenti nella cartella di lavoro"),
                                              240, 780, 4400, 315);
    recurse = platform::MakeControl<QCheckBox>(frame, QStringLiteral("chkRecurse") + suffix,
                                               QStringLiteral(" Includi tutte le sottocartelle"), 600, 1200, 4000, 315);
    // The two radio buttons share the frame as parent, so choosing one clears the other without
    // touching radio buttons elsewhere. Subfolders matter only to the whole-folder option, so
    // their box starts disabled while the linked files are chosen.
    linked->setChecked(true);
    recurse->setEnabled(false);
}

} // namespace

// Makes a page and enters it in picPanel and, with a title, in lblTitle. Both lists must already
// have their full length, because the slots are written by index and nothing here grows them.
// Pages are added to the window, not to each other, so they overlap as siblings, and Qt stacks a
// later one above an earlier one.
QFrame* frmMain::NewPanel(int page, int left, int top, int width, int height, const QString& title)
{
    auto* panel = Add<QFrame>(QStringLiteral("picPanel(%1)").arg(page), QString(), left, top, width, height);
    panel->setFrameShape(QFrame::NoFrame);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    panel->setPalette(palette);
    // Makes the panel opaque; without it, pages or pictures lying underneath would show through.
    panel->setAutoFillBackground(true);
    picPanel[size_t(page)] = panel;
    // A null title, as QString() gives, means a page without a heading, and its lblTitle slot is
    // left alone. An empty but non-null string would still create the label.
    if (!title.isNull()) {
        lblTitle[size_t(page)] = platform::MakeControl<QLabel>(panel, QStringLiteral("lblTitle(%1)").arg(page), QString(),
                                                               120, 60, width - 240, 480);
        // SetTitle finds the label through lblTitle, so the slot has to be filled first. It fits
        // the font to the label's width, on an ordinary page 5055 - 240 = 4815 twips or 321
        // pixels.
        SetTitle(page, title);
    }
    return panel;
}

// Shows a title in the largest of its font sizes that fits the label. The page's lblTitle slot
// must hold a label, since it is used directly; page 11, made with a null title, has none.
void frmMain::SetTitle(int page, const QString& title)
{
    QLabel* label = lblTitle[size_t(page)];
    // 18 points in a Times face (the system has no small raster serif),
    // smaller where even that is too wide for the page: a title is never cut.
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setBold(true);
    int pixels = 24;
    // Tries 24 pixels, then 23 and so on down to 13, and stops at the first size that leaves two
    // pixels spare: a label 321 pixels wide takes a text of up to 319. If none fits, the loop ends
    // at 12, which is used without measuring.
    for (; pixels > 12; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).horizontalAdvance(title) <= label->width() - 2)
            break;
    }
    // Needed when no size fitted: the font then still carries 13 from the last round, while pixels
    // is 12.
    font.setPixelSize(pixels);
    label->setFont(font);
    label->setText(title);
}

// Creates the window's whole content, in an order that matters. The lists come before the pages
// that fill them, the picture column before the wide panels that have to cover it, and hiding and
// text fitting after the last page.
void frmMain::BuildWindow()
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Brevano Parcelon 2.0"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::CustomizeWindowHint);
    SetSizeTwips(7470, 5130);
    // Fixes the size just set, 7470 by 5130 twips or 498 by 342 pixels, because the controls have
    // set positions and would not follow a resize.
    setFixedSize(size());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    // Disabled captions in dark grey, readable on the grey pages.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    setPalette(palette);
    setAutoFillBackground(true);

    // NewPanel assigns by index, so both lists get their slots before the first page. kPages has
    // to be above 16, the highest page number used.
    picPanel.assign(kPages, nullptr);
    lblTitle.assign(kPages, nullptr);

    Immagine = Add<QLabel>(QStringLiteral("Immagine"), QString(), 150, 150, 1830, 3930);
    Immagine->setPixmap(WizardPictures::Column(1830 / kPx, 3930 / kPx));
    imgDownLoad = Add<QLabel>(QStringLiteral("imgDownLoad"), QString(), 150, 150, 1830, 3930);
    imgDownLoad->setPixmap(WizardPictures::Column(1830 / kPx, 3930 / kPx));

    BuildPages0To4();
    BuildPages5To9();
    BuildPages10To12();
    BuildPages13To16();

    // Two lines of one pixel each, dark at 4470 and white right below at 4485, read together as an
    // engraved groove between pages and buttons.
    auto* line1 = Add<QFrame>(QStringLiteral("Line1"), QString(), 150, 4470, 7170, 15);
    line1->setFrameShape(QFrame::HLine);
    line1->setStyleSheet(QStringLiteral("color: #808080; background: #808080"));
    auto* line2 = Add<QFrame>(QStringLiteral("Line2"), QString(), 150, 4485, 7170, 15);
    line2->setFrameShape(QFrame::HLine);
    line2->setStyleSheet(QStringLiteral("color: #FFFFFF; background: #FFFFFF"));
    cmdHelp = Button(this, QStringLiteral("cmdHelp"), QStringLiteral("Help"), 150, 4680);
    // "< Indietro" stands apart from "Avanti >", as "Avanti >" from "Esci".
    cmdBack = Button(this, QStringLiteral("cmdBack"), QStringLiteral("< Indietro"), 3690, 4680);
    // At the default width of 1130 each button ends 130 twips before the next: 3690 + 1130 = 4820
    // against 4950, then 4950 + 1130 = 6080 against 6210. Widening one means moving its
    // neighbours.
    cmdNext = Button(this, QStringLiteral("cmdNext"), QStringLiteral("Avanti >"), 4950, 4680);
    cmdNext->setDefault(true);
    cmdNext->setAutoDefault(true);
    cmdQuit = Button(this, QStringLiteral("cmdQuit"), QStringLiteral("Esci"), 6210, 4680);

    // Hidden helpers of the analysis, the autorun and the export.
    atxTemp = new platform::richtext::ATX32(this);
    atxTemp->setObjectName(QStringLiteral("atxTemp"));
    // A child widget appears together with its parent unless it was hidden explicitly, so this
    // helper and imgTemp are each hidden here.
    atxTemp->hide();
    imgTemp = Add<QLabel>(QStringLiteral("imgTemp"), QString(), 0, 0, 300, 300);
    imgTemp->hide();
    dlgCommon = new platform::CommonDialog(this);
    dlgCommon->setObjectName(QStringLiteral("dlgCommon"));
    zipArchive = new platform::archive::MhZip(this);
    zipArchive->setObjectName(QStringLiteral("zipArchive"));

    // Left visible, these three would lie over the picture column that the ordinary pages need
    // beside them.
    for (int wide : {9, 10, 16})
        picPanel[size_t(wide)]->hide();
    // Comes last because it works through the finished panels; a label added to a page after this
    // call is not fitted by it.
    FitPageTexts();
}

// Goes through the registered panels and passes each wrapped label to FitWrappedText with the same
// gap. The gap is half the window font's height in pixels, rounded up: 13 gives 7, 16 gives 8.
void frmMain::FitPageTexts()
{
    // Each text of a page reads whole, half a line apart from what follows
    // it, at the font the system gives.
    const int gap = (fontMetrics().height() + 1) / 2;
    for (QFrame* panel : picPanel) {
        // findChildren goes down through the levels, so texts inside group boxes, on Picture1 and
        // on the icon picture are reached as well. Panels that are hidden count too, and a slot
        // without a panel yields an empty list.
        for (QLabel* label : panel ? panel->findChildren<QLabel*>() : QList<QLabel*>()) {
            if (label->wordWrap())
                platform::FitWrappedText(label, gap);
        }
    }
}

// Builds the pages from the welcome to the fonts. One pointer p serves for all of them and moves
// to the new panel at each page, so a control has to be created before the next NewPanel call or
// it lands on the wrong page.
void frmMain::BuildPages0To4()
{
    // 0: welcome
    QFrame* p = NewPanel(0, kPageLeft, kPageTop, kPageWidth, kPageHeight, QStringLiteral("Brevano Parcelon 2.0"));
    Text(p, QStringLiteral("lblLabel(0)"), QStringLiteral("Benvenuti in Brevano Parcelon!"), 120, 720, 4800, 300);
    Text(p, QStringLiteral("lblLabel(1)"), QStringLiteral("Questo programma consente di:"), 120, 1140, 4800, 300);
    Text(p, QStringLiteral("lblLabel(2)"),
         QStringLiteral("- esportare un documento o una presentazione di Brevano su dischetti, su CD-ROM o su "
                        "Internet;"),
         360, 1500, 4560, 600);
    Text(p, QStringLiteral("lblLabel(3)"),
         QStringLiteral("- personalizzare la finestra del programma di installazione."), 360, 2160, 4560, 600);
    Text(p, QStringLiteral("lblLabel(4)"), QStringLiteral("Scegli Avanti per continuare, Esci per terminare."), 120,
         3480, 4800, 300);

    // 1: the document
    p = NewPanel(1, kPageLeft, kPageTop, kPageWidth, kPageHeight, QStringLiteral("Scelta del documento"));
    // The member keeps the prompt as written, while the label gets the form that
    // KeepHyphenatedWords returns.
    m_docPromptText = QStringLiteral("Scegli il documento (.OVD) o la presentazione (.SHW) da esportare:");
    lblDocPrompt = Text(p, QStringLiteral("lblDocPrompt"), m_docPromptText, 120, 720, 4800, 480);
    cboDocFile = platform::MakeControl<QComboBox>(p, QStringLiteral("cboDocFile"), QString(), 120, 1260, 3600, 315);
    // This has to come before the filter: a combo box has a line edit only while it is editable,
    // and the filter is installed on that line edit. NoInsert keeps text the user types out of the
    // list, which then changes only through code.
    cboDocFile->setEditable(true);
    cboDocFile->setInsertPolicy(QComboBox::NoInsert);
    NameKeyFilter::Install(cboDocFile->lineEdit(), NameKeyFilter::Refuse::FolderCharacters);
    cmdDocFile = Button(p, QStringLiteral("cmdDocFile"), QStringLiteral("Scegli..."), 3810, 1238);
    Text(p, QStringLiteral("lblLabel(5)"),
         QStringLiteral("Se hai salvato un modello di esportazione, puoi sceglierlo per riprenderne tutte le "
                        "impostazioni:"),
         120, 1800, 4800, 480);
    txtTemplateFile = Box(p, QStringLiteral("txtTemplateFile"), QString(), 120, 2340, 3600);
    txtTemplateFile->setReadOnly(true);
    cmdTemplateFile = Button(p, QStringLiteral("cmdTemplateFile"), QStringLiteral("Scegli..."), 3810, 2318);
    lblProgressMsg = Text(p, QStringLiteral("lblProgressMsg"), QStringLiteral("Analisi del documento..."), 120, 3060,
                          4800, 300);
    prgProgress = platform::MakeControl<QProgressBar>(p, QStringLiteral("prgProgress"), QString(), 120, 3420, 4800, 255);
    prgProgress->setRange(0, 100);
    prgProgress->setTextVisible(false);
    // Message and bar belong to page 1 but start hidden, so the page opens without them.
    lblProgressMsg->hide();
    prgProgress->hide();

    // 2: the export kind
    p = NewPanel(2, kPageLeft, kPageTop, kPageWidth, kPageHeight, QStringLiteral("Modalità di esportazione"));
    Text(p, QStringLiteral("lblLabel(6)"),
         QStringLiteral("Scegli la modalità di esportazione del documento Brevano selezionato:"), 120, 720, 4800, 480);
    // The lambda captures p by reference and creates a button on whatever page p points to when it
    // is called, so its calls must stay before p moves on to page 3. The rows step by 420 twips,
    // 1380, 1800, 2220 and so on, 28 pixels apart.
    auto option = [&](const QString& name, const QString& caption, int top) {
        return platform::MakeControl<QRadioButton>(p, name, caption, 360, top, 4500, 315);
    };
    optExpDocOnFd = option(QStringLiteral("optExpDocOnFd"), QStringLiteral(" Solo il documento su Floppy Disk"), 1380);
    optExpDocOnHd = option(QStringLiteral("optExpDocOnHd"), QStringLiteral(" Solo il documento su Internet"), 1800);
    optExpDocToHtml =
        option(QStringLiteral("optExpDocToHtml"), QStringLiteral(" Solo il documento in formato HTML"), 2220);
    optExpDocOnFdWithRuntime = option(QStringLiteral("optExpDocOnFdWithRuntime"),
                                      QStringLiteral(" Documento e Player su Floppy Disk"), 2640);
    optExpDocOnCdWithRuntime =
        option(QStringLiteral("optExpDocOnCdWithRuntime"), QStringLiteral(" Documento e Player su CDRom"), 3060);
    // The five buttons share one parent and exclude each other, so with one checked from the start
    // a click can change the export kind but not leave it unset.
    optExpDocOnFd->setChecked(true);

    // 3: linked documents
    p = NewPanel(3, kPageLeft, kPageTop, kPageWidth, kPageHeight, QStringLiteral("Altri documenti collegati"));
    Text(p, QStringLiteral("lblLabel(7)"),
         QStringLiteral("I seguenti documenti sono richiesti dal documento scelto e saranno esportati assieme ad "
                        "esso:"),
         120, 720, 4800, 480);
    lstLinkedDocAll =
        platform::MakeControl<QListWidget>(p, QStringLiteral("lstLinkedDocAll"), QString(), 120, 1260, 4800, 1980);
    Text(p, QStringLiteral("lblLabel(8)"),
         QStringLiteral("Per non esportare uno di questi documenti è necessario eliminare dal documento scelto "
                        "tutti i collegamenti ad esso."),
         120, 3360, 4800, 600);

    // 4: fonts
    p = NewPanel(4, kPageLeft, kPageTop, kPageWidth, kPageHeight, QStringLiteral("Font utilizzati"));
    Text(p, QStringLiteral("lblLabel(9)"),
         QStringLiteral("Nel documento sono stati utilizzati i seguenti font TrueType. Scegli quelli da esportare "
                        "assieme al documento:"),
         120, 720, 4800, 600);
    Text(p, QStringLiteral("lblLabel(10)"), QStringLiteral("Font da non esportare:"), 120, 1380, 2100, 255);
    Text(p, QStringLiteral("lblLabel(11)"), QStringLiteral("Font da esportare:"), 2820, 1380, 2100, 255);
    // The parts fill the page's width with 60 twips between them: list 120 to 2220, arrows 2280 to
    // 2760, list 2820 to 4920.
    lstFontsAll = platform::MakeControl<QListWidget>(p, QStringLiteral("lstFontsAll"), QString(), 120, 1680, 2100, 2280);
    lstFontsSel =
        platform::MakeControl<QListWidget>(p, QStringLiteral("lstFontsSel"), QString(), 2820, 1680, 2100, 2280);
    for (QListWidget* list : {lstFontsAll, lstFontsSel}) {
        // A sorted list places each item by its text, so a row number noted before a font is added
        // may name another font afterwards.
        list->setSortingEnabled(true);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    cmdAddFont = Button(p, QStringLiteral("cmdAddFont"), QStringLiteral("-->"), 2280, 2280, 480);
    cmdRemoveFont = Button(p, QStringLiteral("cmdRemoveFont"), QStringLiteral("<--"), 2280, 2820, 480);
    // Both lists are still empty here, so there is nothing for either arrow to move.
    cmdAddFont->setEnabled(false);
    cmdRemoveFont->setEnabled(false);
}

// Builds the two file export pages, the progress page, the setup choice and the general settings.
// Pages 5 and 6 ask the same question about files through FilesFrame but keep separate controls,
// so a choice on one does not by itself alter the other.
void frmMain::BuildPages5To9()
{
    // 5: document on floppy disks
    QFrame* p = NewPanel(5, kPageLeft, kPageTop, kPageWidth, kPageHeight, QStringLiteral("Solo documento"));
    Text(p, QStringLiteral("lblLabel(12)"),
         QStringLiteral("Indica l'unità di destinazione su cui copiare l'archivio compattato del documento "
                        "Brevano:"),
         120, 720, 4800, 480);
    Text(p, QStringLiteral("lblLabel(13)"), QStringLiteral("Unità:"), 120, 1380, 900, 255);
    // As wide as the page: the drive's folder shows whole.
    cboDestDrive = platform::MakeControl<QComboBox>(p, QStringLiteral("cboDestDrive"), QString(), 1080, 1340, 3840, 315);
    FilesFrame(p, QString(), optLinkedFiles, optAllFiles, chkRecurse);

    // 6: document into a folder
    p = NewPanel(6, kPageLeft, kPageTop, kPageWidth, kPageHeight, QStringLiteral("Solo documento su Internet"));
    // The numbering jumps from 13 to 15 because lblLabel(14) is the name of a text on page 15.
    Text(p, QStringLiteral("lblLabel(15)"),
         QStringLiteral("Indica la cartella nella quale verranno copiati tutti i file utilizzati dal documento e "
                        "che dovranno essere esportati:"),
         120, 720, 4800, 600);
    Text(p, QStringLiteral("lblLabel(16)"), QStringLiteral("Cartella:"), 120, 1440, 900, 255);
    txtDestPathCD = Box(p, QStringLiteral("txtDestPathCD"), QString(), 1080, 1400, 3840);
    NameKeyFilter::Install(txtDestPathCD, NameKeyFilter::Refuse::FolderCharacters);
    FilesFrame(p, QStringLiteral("Cd"), optLinkedFilesCd, optAllFilesCd, chkRecurseCd);

    // 7: the export
    p = NewPanel(7, kPageLeft, kPageTop, kPageWidth, kPageHeight, QStringLiteral("Esportazione"));
    Text(p, QStringLiteral("lblLabel(17)"),
         QStringLiteral("Tutti i file sono pronti per essere esportati sull'unità scelta."), 120, 720, 4800, 480);
    Text(p, QStringLiteral("lblLabel(18)"),
         QStringLiteral("Premi Indietro se vuoi modificare le impostazioni scelte oppure Avvia per avviare l' "
                        "esportazione. Premi ESC per interromperla."),
         120, 1260, 4800, 720);
    // One container for the progress display: captions and bar are placed from its own corner, and
    // hiding it further down hides them together.
    Picture1 = platform::MakeControl<QFrame>(p, QStringLiteral("Picture1"), QString(), 120, 2160, 4800, 1500);
    Text(Picture1, QStringLiteral("lblLabel(19)"), QStringLiteral("Origine:"), 0, 60, 1200, 255);
    lblSource = Text(Picture1, QStringLiteral("lblSource"), QString(), 1260, 60, 3540, 255);
    // Turned off so that FitPageTexts passes over this label, which keeps its single line of 255
    // twips or 17 pixels.
    lblSource->setWordWrap(false);
    Text(Picture1, QStringLiteral("lblLabel(20)"), QStringLiteral("Destinazione:"), 0, 420, 1200, 255);
    lblDest = Text(Picture1, QStringLiteral("lblDest"), QString(), 1260, 420, 3540, 255);
    lblDest->setWordWrap(false);
    prgProgress2 =
        platform::MakeControl<QProgressBar>(Picture1, QStringLiteral("prgProgress2"), QString(), 0, 900, 4800, 255);
    prgProgress2->setRange(0, 100);
    prgProgress2->setTextVisible(false);
    Picture1->hide();

    // 8: customising the installer
    p = NewPanel(8, kPageLeft, kPageTop, kPageWidth, kPageHeight, QStringLiteral("Personalizzazione del Setup"));
    Text(p, QStringLiteral("lblLabel(21)"),
         QStringLiteral("Vuoi personalizzare la finestra del programma di installazione (Setup) oppure avviare "
                        "subito l'esportazione?"),
         120, 720, 4800, 600);
    optPersonalPref = platform::MakeControl<QRadioButton>(
        p, QStringLiteral("optPersonalPref"), QStringLiteral(" Personalizza l'interfaccia grafica del Setup"), 360,
        1620, 4500, 315);
    optDefaultPref = platform::MakeControl<QRadioButton>(
        p, QStringLiteral("optDefaultPref"), QStringLiteral(" Non personalizzare il Setup e avvia l'esportazione"),
        360, 2040, 4500, 315);
    optPersonalPref->setChecked(true);

    // 9: general settings (wide)
    p = NewPanel(9, kWideLeft, kPageTop, kWideWidth, kPageHeight, QStringLiteral("Impostazioni generali"));
    imgIconPreview = Picture(p, QStringLiteral("imgIconPreview"), WizardPictures::ProgramGroup(1830 / kPx, 2700 / kPx),
                             0, 630);
    // A child of the picture, so 735 and 780 count from the picture's corner, and it moves and
    // hides with it. The area is 480 twips or 32 pixels square, and a smaller icon is centred in
    // it.
    imgPreview = platform::MakeControl<QLabel>(imgIconPreview, QStringLiteral("imgPreview"), QString(), 735, 780, 480,
                                               480);
    imgPreview->setAlignment(Qt::AlignCenter);
    QLabel* caption = Text(imgIconPreview, QStringLiteral("lblTitle(12)"), QStringLiteral("Documento Brevano"), 300,
                           1290, 1230, 420);
    caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Slot 12 holds this icon caption on page 9, not a heading of page 12. Page 12 is built later
    // with a null title, which leaves the slot alone; giving it a title would replace this
    // pointer.
    lblTitle[12] = caption;
    lblDefaultDir = platform::MakeControl<QLabel>(imgIconPreview, QStringLiteral("lblDefaultDir"),
                                                  QStringLiteral("C:\\BREVANOS"), 300, 330, 1230, 210);
    lblDefaultDir->setStyleSheet(QStringLiteral("color: white"));
    Text(p, QStringLiteral("lblLabel(22)"), QStringLiteral("Scegli l'icona, il titolo, la cartella predefinita e le opzioni:"),
         2070, 630, 4950, 300);
    Text(p, QStringLiteral("lblLabel(23)"), QStringLiteral("Icona:"), 2070, 1035, 1700, 255);
    txtIconFile = Box(p, QStringLiteral("txtIconFile"), QString(), 3780, 1000, 2040);
    txtIconFile->setReadOnly(true);
    cmdIconFile = Button(p, QStringLiteral("cmdIconFile"), QStringLiteral("Scegli..."), 5880, 978);
    Text(p, QStringLiteral("lblLabel(24)"), QStringLiteral("Titolo dell'icona:"), 2070, 1485, 1700, 255);
    txtIconCaption = Box(p, QStringLiteral("txtIconCaption"), QString(), 3780, 1450, 3240);
    Text(p, QStringLiteral("lblLabel(25)"), QStringLiteral("Cartella predefinita:"), 2070, 1935, 1700, 255);
    txtDefaultInstallDir = Box(p, QStringLiteral("txtDefaultInstallDir"), QString(), 3780, 1900, 3240);
    // 50 characters bind what the author types; a title or folder that a
    // template or the home folder brings is shown whole.
    editor::BoxGuard::Install(txtIconCaption, 50, false);
    editor::BoxGuard::Install(txtDefaultInstallDir, 50, false);
    NameKeyFilter::Install(txtIconCaption, NameKeyFilter::Refuse::NameCharacters);
    NameKeyFilter::Install(txtDefaultInstallDir, NameKeyFilter::Refuse::FolderCharacters);
    // The name carries the page number because page 5 already has a frame called fraOptions.
    auto* frame = platform::MakeControl<QGroupBox>(p, QStringLiteral("fraOptions9"), QStringLiteral("Opzioni"), 2070, 2460,
                                             2700, 1200);
    chkProtectDoc = platform::MakeControl<QCheckBox>(frame, QStringLiteral("chkProtectDoc"),
                                                     QStringLiteral(" Proteggi il documento"), 180, 330, 2400, 315);
    chkWin98 = platform::MakeControl<QCheckBox>(frame, QStringLiteral("chkWin98"), QStringLiteral("Ottimizza per Win98"),
                                                180, 720, 2400, 315);
    chkWin98->setEnabled(false);
    frame = platform::MakeControl<QGroupBox>(p, QStringLiteral("fraLanguage"), QStringLiteral("Lingua"), 4920, 2460,
                                             2100, 1200);
    optCountryItaly = platform::MakeControl<QRadioButton>(frame, QStringLiteral("optCountryItaly"),
                                                          QStringLiteral(" Italiano"), 180, 330, 1800, 315);
    optCountryUK = platform::MakeControl<QRadioButton>(frame, QStringLiteral("optCountryUK"), QStringLiteral(" Inglese"),
                                                       180, 720, 1800, 315);
    optCountryItaly->setChecked(true);
}

// Builds page 10 with the preview, then two smaller panels to lay over it. Page 11 starts at 3120
// - 150 = 2970 inside page 10, level with its option frames, and covers them. Page 12 starts at
// 2850, while the picture on the left ends at 120 + 2700 = 2820 and so stays uncovered by both.
void frmMain::BuildPages10To12()
{
    // 10: the installer's background (wide); pages 11 and 12 lie over its
    // lower right part.
    QFrame* p = NewPanel(10, kWideLeft, kPageTop, kWideWidth, kPageHeight, QStringLiteral("Scelta dello sfondo"));
    // The sizes in pixels, 180 by 220, go to both Monitor and MonitorScreen, so that the screen
    // area matches the picture drawn.
    const int monitorWidth = 2700 / kPx;
    const int monitorHeight = 3300 / kPx;
    imgMonitor = Picture(p, QStringLiteral("imgMonitor"), WizardPictures::Monitor(monitorWidth, monitorHeight), 120, 630);
    const QRect screen = WizardPictures::MonitorScreen(monitorWidth, monitorHeight);
    fxiPreview = new platform::fx::FxPicture(p);
    fxiPreview->setObjectName(QStringLiteral("fxiPreview"));
    // The screen area is in pixels from the picture's corner, so it is scaled to twips and moved
    // by the picture's own 120 and 630. A left edge of 10 pixels, say, would give 120 + 10 * 15 =
    // 270.
    fxiPreview->Move(120 + screen.left() * kPx, 630 + screen.top() * kPx, screen.width() * kPx, screen.height() * kPx);
    fxiPreview->setMousePointer(20);
    fxlTitle = new platform::fx::FxLabel(p);
    fxlTitle->setObjectName(QStringLiteral("fxlTitle"));
    // Placed from the preview's own position, hence after its Move. Starting 90 twips in and being
    // 180 narrower leaves 90 free on both sides.
    fxlTitle->Move(fxiPreview->Left() + 90, fxiPreview->top() + 75, fxiPreview->Width() - 180, 450);
    fxlTitle->setBackStyle(0);
    fxlTitle->setFontBold(true);
    fxlTitle->setAlignment(0);
    // The title lies over the preview; letting mouse events through makes a click on it reach
    // fxiPreview, as though the title were not there.
    fxlTitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    imgAutorun = Picture(p, QStringLiteral("imgAutorun"), WizardPictures::Autorun(2700 / kPx, 2250 / kPx), 120, 630);
    // Preview, title and autorun picture start hidden, which leaves the monitor in sight.
    // imgAutorun shares its corner and would otherwise cover its upper part.
    fxiPreview->hide();
    fxlTitle->hide();
    imgAutorun->hide();
    // Still empty when FitPageTexts runs, so a text written here later has not been measured by
    // it.
    lblPageText = Text(p, QStringLiteral("lblPageText"), QString(), 2970, 570, 4050, 855);
    fraBackgType = platform::MakeControl<QGroupBox>(p, QStringLiteral("fraBackgType"), QStringLiteral("Tipo di sfondo"),
                                                    2970, 1440, 4050, 1260);
    optGradient = platform::MakeControl<QRadioButton>(fraBackgType, QStringLiteral("optGradient"),
                                                      QStringLiteral("Sfumato"), 240, 330, 2000, 315);
    cmdGradient = Button(fraBackgType, QStringLiteral("cmdGradient"), QStringLiteral("Scegli..."), 2640, 300);
    optImage = platform::MakeControl<QRadioButton>(fraBackgType, QStringLiteral("optImage"), QStringLiteral("Immagine"),
                                                   240, 780, 2000, 315);
    cmdImage = Button(fraBackgType, QStringLiteral("cmdImage"), QStringLiteral("Scegli..."), 2640, 750);
    optGradient->setChecked(true);
    // In step with the choice above: only the chosen background type has its button enabled, so
    // code that changes the option has to switch both buttons.
    cmdImage->setEnabled(false);
    fraEffect = platform::MakeControl<QGroupBox>(p, QStringLiteral("fraEffect"), QStringLiteral("Effetto"), 2970, 2820,
                                                 4050, 840);
    chkFxEffect = platform::MakeControl<QCheckBox>(fraEffect, QStringLiteral("chkFxEffect"), QStringLiteral("Effetto"),
                                                   240, 330, 2000, 315);
    chkFxEffect->setChecked(true);
    cmdFxEffect = Button(fraEffect, QStringLiteral("cmdFxEffect"), QStringLiteral("Scegli..."), 2640, 300);

    // 11: the title (over page 10)
    p = NewPanel(11, 3120, 1440, 4155, 2790, QString());
    auto* frame = platform::MakeControl<QGroupBox>(p, QStringLiteral("fraTitleText"),
                                                   QStringLiteral("Descrizione titolo"), 0, 0, 4155, 720);
    txtTitle = Box(frame, QStringLiteral("txtTitle"), QStringLiteral("Brevano Setup"), 180, 300, 3795);
    NameKeyFilter::Install(txtTitle, NameKeyFilter::Refuse::NameCharacters);
    frame = platform::MakeControl<QGroupBox>(p, QStringLiteral("fraTitleColor"), QStringLiteral("Colore"), 0, 840,
                                             1980, 720);
    Text(frame, QStringLiteral("lblLabel(26)"), QStringLiteral("Testo:"), 180, 345, 720, 255);
    lblTitleColor = platform::MakeControl<QLabel>(frame, QStringLiteral("lblTitleColor"), QString(), 960, 300, 840, 315);
    lblTitleColor->setFrameShape(QFrame::Box);
    // The label has no text, so its filled background is what shows the colour, and the box frame
    // keeps it visible when that colour equals the page's grey.
    lblTitleColor->setAutoFillBackground(true);
    lblTitleColor->setCursor(Qt::PointingHandCursor);
    frame = platform::MakeControl<QGroupBox>(p, QStringLiteral("fraTitleSize"), QStringLiteral("Dimensione"), 2100, 840,
                                             2055, 720);
    cboTitleSize =
        platform::MakeControl<QComboBox>(frame, QStringLiteral("cboTitleSize"), QString(), 180, 300, 1695, 315);
    frame = platform::MakeControl<QGroupBox>(p, QStringLiteral("fraTitleOptions"), QStringLiteral("Opzioni"), 0, 1680,
                                             4155, 1080);
    chkTitleShadow = platform::MakeControl<QCheckBox>(frame, QStringLiteral("chkTitleShadow"), QStringLiteral("Ombra"),
                                                      180, 300, 1800, 315);
    chkTitleEffect = platform::MakeControl<QCheckBox>(frame, QStringLiteral("chkTitleEffect"),
                                                      QStringLiteral("Effetto"), 180, 660, 1800, 315);
    cmdTitleEffect = Button(frame, QStringLiteral("cmdTitleEffect"), QStringLiteral("Scegli..."), 2160, 630);
    chkTitleShadow->setChecked(true);
    chkTitleEffect->setChecked(true);

    // 12: the autorun (over page 10)
    p = NewPanel(12, 3000, 1440, 4275, 2790, QString());
    // The panel starts further left than page 11 yet ends at the same edge, 3000 + 4275 = 7275, as
    // does its bottom, 1440 + 2790 = 4230, level with page 10.
    chkAutorun = platform::MakeControl<QCheckBox>(p, QStringLiteral("chkAutorun"),
                                                  QStringLiteral(" Inserisci l'Autorun nell'esportazione"), 120, 60,
                                                  4000, 315);
    Text(p, QStringLiteral("lblLabel(27)"), QStringLiteral("Immagine di sfondo:"), 120, 480, 4000, 255);
    txtAutorunImage = Box(p, QStringLiteral("txtAutorunImage"), QString(), 120, 765, 2880);
    txtAutorunImage->setReadOnly(true);
    cmdAutorunImage = Button(p, QStringLiteral("cmdAutorunImage"), QStringLiteral("Scegli..."), 3060, 743);
    Text(p, QStringLiteral("lblLabel(28)"), QStringLiteral("Suono da eseguire all'avvio:"), 120, 1200, 4000, 255);
    txtAutorunSound = Box(p, QStringLiteral("txtAutorunSound"), QString(), 120, 1485, 2880);
    txtAutorunSound->setReadOnly(true);
    cmdAutorunSound = Button(p, QStringLiteral("cmdAutorunSound"), QStringLiteral("Scegli..."), 3060, 1463);
    Text(p, QStringLiteral("lblLabel(29)"), QStringLiteral("Tipo di comparsa per la legenda:"), 120, 1920, 4000, 255);
    cboAutorunLegend =
        platform::MakeControl<QComboBox>(p, QStringLiteral("cboAutorunLegend"), QString(), 120, 2205, 4020, 315);
}

// Builds the closing pages and the HTML page. Some of their controls start empty because their
// content depends on the chosen document or on what the export did.
void frmMain::BuildPages13To16()
{
    // 13: the text shown at the end of the installation
    QFrame* p = NewPanel(13, kPageLeft, kPageTop, kPageWidth, kPageHeight, QStringLiteral("Note di installazione"));
    Text(p, QStringLiteral("lblLabel(30)"),
         QStringLiteral("Alla fine dell'installazione il Setup può visualizzare un file di testo con le note "
                        "relative al documento installato."),
         120, 720, 4800, 600);
    chkShowReadme = platform::MakeControl<QCheckBox>(p, QStringLiteral("chkShowReadme"),
                                                     QStringLiteral("Visualizza il file di testo alla fine del Setup"),
                                                     120, 1500, 4800, 315);
    txtReadmeFile = Box(p, QStringLiteral("txtReadmeFile"), QString(), 120, 1980, 3600);
    txtReadmeFile->setReadOnly(true);
    cmdReadmeFile = Button(p, QStringLiteral("cmdReadmeFile"), QStringLiteral("Scegli..."), 3810, 1958);
    // A new check box is unticked, so the file box and its button start disabled to match; ticking
    // it has to enable both.
    txtReadmeFile->setEnabled(false);
    cmdReadmeFile->setEnabled(false);

    // 14: the template
    p = NewPanel(14, kPageLeft, kPageTop, kPageWidth, kPageHeight, QStringLiteral("Salva il Modello"));
    Text(p, QStringLiteral("lblLabel(31)"),
         QStringLiteral("Tutte le impostazioni scelte possono essere salvate in un modello, da riutilizzare per le "
                        "esportazioni successive."),
         120, 720, 4800, 600);
    txtSaveTemplFile = Box(p, QStringLiteral("txtSaveTemplFile"), QString(), 120, 1500, 3600);
    txtSaveTemplFile->setReadOnly(true);
    cmdTemplFile = Button(p, QStringLiteral("cmdTemplFile"), QStringLiteral("Scegli..."), 3810, 1478);
    // 3000 + 1920 = 4920 puts the wider button flush with the right edge of the text above.
    cmdSaveTemplFile =
        Button(p, QStringLiteral("cmdSaveTemplFile"), QStringLiteral("Salva il modello"), 3000, 2100, 1920);

    // 15: the end
    p = NewPanel(15, kPageLeft, kPageTop, kPageWidth, kPageHeight, QStringLiteral("Operazione terminata"));
    // What the export did, written when the page shows.
    Testo0 = Text(p, QStringLiteral("Testo(0)"), QString(), 120, 720, 4800, 1320);
    lblLabel14 = Text(p, QStringLiteral("lblLabel(14)"), QString(), 120, 2100, 4800, 720);
    Text(p, QStringLiteral("lblLabel(32)"),
         QStringLiteral("Premi Indietro per esportare un altro documento oppure Esci per salvare il modello e uscire "
                        "da Brevano Parcelon."),
         120, 3120, 4800, 720);

    // 16: HTML (wide)
    p = NewPanel(16, kWideLeft, kPageTop, kWideWidth, kPageHeight, QStringLiteral("Esportazione in HTML"));
    // Named apart from the imgIconPreview of page 9. The returned pointer is not kept, since
    // nothing is drawn over this copy.
    Picture(p, QStringLiteral("imgIconPreview16"), WizardPictures::ProgramGroup(1830 / kPx, 2700 / kPx), 0, 630);
    Text(p, QStringLiteral("lblLabel(33)"),
         QStringLiteral("Indica la cartella nella quale verranno copiati tutti i file utilizzati dal documento e "
                        "che dovranno essere esportati:"),
         2070, 630, 4950, 600);
    Text(p, QStringLiteral("lblLabel(34)"), QStringLiteral("Cartella:"), 2070, 1400, 900, 255);
    txtHtmlDestDir = Box(p, QStringLiteral("txtHtmlDestDir"), QString(), 3000, 1360, 4020);
    NameKeyFilter::Install(txtHtmlDestDir, NameKeyFilter::Refuse::FolderCharacters);
    // Shown for a document whose texts are tagged by language.
    lblHtmlLanguage = Text(p, QStringLiteral("lblHtmlLanguage"), QStringLiteral("Lingua:"), 2070, 1820, 900, 255);
    cboHtmlLanguage = platform::MakeControl<QComboBox>(p, QStringLiteral("cboHtmlLanguage"), QString(), 3000, 1780,
                                                       2000, 315);
    // Both stay hidden until PrepareHtmlPage finds languages in the document, and it hides them
    // again for one without. They are switched together so that the caption does not stand without
    // its box.
    lblHtmlLanguage->hide();
    cboHtmlLanguage->hide();
    auto* frame = platform::MakeControl<QGroupBox>(p, QStringLiteral("fraHtmlOptions"), QStringLiteral("Opzioni"), 2070,
                                                   2280, 4950, 1680);
    Text(frame, QStringLiteral("lblLabel(35)"),
         QStringLiteral("Per scegliere tutte le impostazioni relative alla struttura delle pagine in formato Html, "
                        "premere il pulsante Scegli."),
         180, 330, 4590, 720);
    // 3640 + 1130 = 4770 lines the button up with the right edge of the text, 180 + 4590.
    cmdHtmlLayout = Button(frame, QStringLiteral("cmdHtmlLayout"), QStringLiteral("Scegli..."), 3640, 1140);
}

} // namespace builder
