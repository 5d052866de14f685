// The link editor's panels of the display and program actions (codes 6 to
// 11).
#include "editor/dialogs/frmLink.h"

#include "editor/shell/Global.h"

#include "runtime/RuntimeServices.h"

#include "common/FileKinds.h"
#include "common/LocaleNumbers.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "model/LinkActions.h"
#include "model/WindowKinds.h"
#include "model/classMxNode.h"
#include "model/classMxWindow.h"

#include "platform/core/HostPaths.h"
#include "platform/core/Numbers.h"
#include "platform/core/UserPaths.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TwipsLayout.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QTabWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <optional>

namespace editor {

namespace {

// Builds, resets, fills and reads back the panels for showing windows and notes, memorizing and
// finding nodes, starting programs and printing. BuildDisplayPanels runs first, since the other
// methods use its controls without checking them. LoadDisplay turns a link's Data into control
// states and StoreDisplay turns them back; both switch on the action code and report codes outside
// this family. The window panel also keeps state between calls: m_rememberedKind decides when a
// new kind clears the file, and m_loadedWindow lets a store keep the window the link already had.
// ResetDisplayPanels clears both.
const QString kAfterSeconds = QStringLiteral("Dopo                   secondi");
const QString kInvalidValue = QStringLiteral("Valore introdotto non corretto");

} // namespace

// Leaves out the wmf type, which FurtherPictureTypes offers instead. cmdWinFile_Click can so give
// a window in zoom mode this list alone, without wmf.
QStringList frmLink::PictureTypes()
{
    QStringList types = common::PictureFileTypes();
    types.removeOne(common::PictureFileType(QStringLiteral("wmf")));
    return types;
}

// Puts wmf first and the other further kinds after it. The print file choice depends on this
// order: it takes the first entry and the rest separately.
QStringList frmLink::FurtherPictureTypes()
{
    return QStringList{common::PictureFileType(QStringLiteral("wmf"))} + common::FurtherPictureFileTypes();
}

// Creates the panels of codes 6 to 11 and wires their controls. Within a panel the controls come
// first and the handlers that use them later, because several handlers reach controls created
// further down.
void frmLink::BuildDisplayPanels()
{
    // Code 6.
    QFrame* panel = AddPanel(20);
    cboWinType = platform::MakeControl<QComboBox>(panel, QStringLiteral("cboWinType"), QString(), 120, 60, 3540, 315);
    // The kinds the editor offers, each with its value.
    for (const model::LinkValue& value : model::ValuesOf(model::ShowKind{})) {
        const model::WindowKindInfo* kind = model::FindWindowKind(model::ShowKind(value.value));
        if (kind && !kind->linkEditorCaption.empty())
            cboWinType->addItem(model::KindText(kind->linkEditorCaption), value.value);
    }
    cboWinType->setCurrentIndex(0);
    AddLabel(panel, QStringLiteral("File contenuto:"), 120, 450, 3540, 240);
    txtWinFile = AddFileBox(panel, QStringLiteral("txtWinFile"), QStringLiteral("cmdWinFile"), cmdWinFile, 120, 690, 3540);
    AddLabel(panel, QStringLiteral("Suono associato:"), 120, 1080, 3540, 240);
    txtWinSound =
        AddFileBox(panel, QStringLiteral("txtWinSound"), QStringLiteral("cmdWinSound"), cmdWinSound, 120, 1320, 3540);
    fraHideWin = platform::MakeControl<QGroupBox>(panel, QStringLiteral("fraHideWin"),
                                                  QStringLiteral("Nascondi la finestra"), 120, 1710, 3540, 1560);
    QButtonGroup* group = nullptr;
    AddOption(optHideWin, group, 0, fraHideWin, QStringLiteral("Su click del mouse"), 120, 270, 3300, 285);
    AddOption(optHideWin, group, 1, fraHideWin, kAfterSeconds, 120, 570, 3300, 285);
    AddOption(optHideWin, group, 2, fraHideWin, QStringLiteral("Alla fine del suono"), 120, 870, 3300, 285);
    AddOption(optHideWin, group, 3, fraHideWin, QStringLiteral("Sul click del collegamento"), 120, 1170, 3300, 285);
    TxtFinDelay = AddBox(fraHideWin, QStringLiteral("TxtFinDelay"), 0, 0, 450, 270, 0, true);
    TxtFinDelay->setReadOnly(true);
    vsbFinDelay = AddVScrollBar(QStringLiteral("vsbFinDelay"), 0, 0, 240, 270, fraHideWin);
    // The caption of a radio button starts after its round indicator and the spacing, so the gap
    // in "Dopo ... secondi" has to be measured from there. Both sizes come from the style and
    // differ between platforms.
    const int optionText = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth)
                           + style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
    PlaceInGap(optHideWin(1), optionText, QStringLiteral("Dopo "), TxtFinDelay);
    // The bar can only be placed once PlaceInGap has moved the box, since its position is taken
    // from the box's right edge.
    vsbFinDelay->move(TxtFinDelay->x() + TxtFinDelay->width(), TxtFinDelay->y());
    BindNumber(TxtFinDelay, vsbFinDelay, 1, 60, 3);
    chkRemoveLast = platform::MakeControl<QCheckBox>(panel, QStringLiteral("chkRemoveLast"),
                                                     QStringLiteral("Visualizza al posto delle precedenti"), 120, 3360,
                                                     3540, 300);
    // The seconds matter only for the second way of hiding, so the box and its bar follow that
    // option.
    const auto enableSeconds = [this] {
        const bool seconds = optHideWin(1)->isChecked();
        TxtFinDelay->setEnabled(seconds);
        vsbFinDelay->setEnabled(seconds);
    };
    for (int i = 0; i < 4; ++i) {
        Watch(optHideWin(i));
        connect(optHideWin(i), &QRadioButton::toggled, this, enableSeconds);
    }
    optHideWin(0)->setChecked(true);
    // Hiding at the end of the sound needs a sound. The option stays disabled until a sound file
    // is chosen here or loaded with a link.
    optHideWin(2)->setEnabled(false);
    // Run once directly so that the box and bar start in the right state whether or not the setup
    // above caused a toggle.
    enableSeconds();
    Watch(txtWinFile);
    Watch(txtWinSound);
    Watch(chkRemoveLast);
    // Connected after the list is filled, because adding the first item to an empty combo box
    // already changes the current row. The handler would then run while the panel is still being
    // set up and would mark the form modified.
    connect(cboWinType, &QComboBox::currentIndexChanged, this, [this] { cboWinType_Click(); });
    OnDeleteKey(txtWinFile, [this] {
        SetKeptPath(txtWinFile, QString());
        MarkModified();
    });
    // Without a sound the option for its end makes no sense. The first option is chosen before the
    // third is disabled, since a disabled radio button keeps its check and StoreDisplay would
    // still store it.
    OnDeleteKey(txtWinSound, [this] {
        SetKeptPath(txtWinSound, QString());
        optHideWin(0)->setChecked(true);
        optHideWin(2)->setEnabled(false);
        MarkModified();
    });
    // The option for the end of the sound is enabled only when a file was really taken; a
    // cancelled choice leaves it as it was.
    connect(cmdWinSound, &QPushButton::clicked, this, [this] {
        if (ChooseFile(txtWinSound, {QStringLiteral("Scegli il suono da riprodurre"),
                                     {QStringLiteral("File Audio (*.wav)|*.wav|")}, 4}))
            optHideWin(2)->setEnabled(true);
    });
    connect(cmdWinFile, &QPushButton::clicked, this, [this] { cmdWinFile_Click(); });

    // Code 7.
    panel = AddPanel(21);
    AddLabel(panel, QStringLiteral("Visualizza il testo contenuto nel file:"), 120, 60, 3540, 240);
    txtNoteFile = AddFileBox(panel, QStringLiteral("txtNoteFile"), QStringLiteral("cmdNoteFile"), cmdNoteFile, 120, 330, 3540);
    AddLabel(panel, QStringLiteral("come:"), 120, 810, 600, 285);
    // Clearing the pointer makes the next AddOption start a new group. With the old one, choosing
    // a note type would uncheck the way of hiding on the window panel.
    group = nullptr;
    AddOption(OptNoteFile, group, 0, panel, QStringLiteral("Nota di testo"), 720, 780, 2940, 285);
    AddOption(OptNoteFile, group, 1, panel, QStringLiteral("Finestra di dialogo"), 720, 1080, 2940, 285);
    // Created but hidden, so the author cannot choose it while the loop over the three options
    // still finds it.
    AddOption(OptNoteFile, group, 2, panel, QStringLiteral("Testo"), 720, 1380, 2940, 285)->hide();
    OptNoteFile(0)->setChecked(true);
    auto* settings = platform::MakeControl<QGroupBox>(panel, QStringLiteral("fraNoteSettings"),
                                                      QStringLiteral("Impostazioni"), 120, 1500, 3540, 1380);
    AddLabel(settings, QStringLiteral("Carattere testo:"), 120, 360, 1680, 285);
    cmbNoteFont = platform::MakeControl<QPushButton>(settings, QStringLiteral("cmbNoteFont"), QStringLiteral("Scegli..."),
                                                     1860, 300, 1500, 345);
    AddLabel(settings, QStringLiteral("Colore sfondo:"), 120, 870, 1680, 285);
    lblNoteBackColor = platform::MakeControl<QLabel>(settings, QStringLiteral("lblNoteBackColor"), QStringLiteral("Prova"),
                                                     1860, 750, 1500, 480);
    lblNoteBackColor->setAlignment(Qt::AlignCenter);
    lblNoteBackColor->setFrameShape(QFrame::Box);
    // A label does not paint the Window colour of its palette by itself; without this the
    // background chosen for the note would not show in the sample.
    lblNoteBackColor->setAutoFillBackground(true);
    m_noteFont = QFont(QStringLiteral("Arial"));
    m_noteFont.setPointSizeF(9);
    ShowNoteSample();
    Watch(txtNoteFile);
    for (int i = 0; i < 3; ++i)
        Watch(OptNoteFile(i));
    connect(cmdNoteFile, &QPushButton::clicked, this, [this] {
        ChooseFile(txtNoteFile, {QStringLiteral("Scegli il testo da visualizzare nella nota di testo"),
                                 {QStringLiteral("Solo testo (*.txt)|*.txt")}, 2});
    });
    // The dialog works on copies, so when it is cancelled the note keeps its font and colour and
    // the form is not marked modified.
    connect(cmbNoteFont, &QPushButton::clicked, this, [this] {
        qint32 colour = m_noteForeColor;
        QFont font = m_noteFont;
        if (common::InputFont(dlgDialog, font, colour)) {
            m_noteFont = font;
            m_noteForeColor = colour;
            ShowNoteSample();
            MarkModified();
        }
    });
    OnClick(lblNoteBackColor, [this] {
        // The colour is kept as a signed number, as the link's Data holds it, while the colour
        // dialog takes an unsigned one; the casts keep all 32 bits.
        quint32 colour = quint32(m_noteBackColor);
        if (common::InputColor(dlgDialog, colour)) {
            m_noteBackColor = qint32(colour);
            ShowNoteSample();
            MarkModified();
        }
    });

    // Code 8.
    panel = AddPanel(22);
    AddLabel(panel,
             QStringLiteral("Memorizza il nodo per poter essere richiamato tramite la finestra Ricerca Nodo."), 120,
             120, 3540, 900);
    AddLabel(panel,
             QStringLiteral("Questo comando è utile quando si vuole dare all'utente la possibilità di registrare i "
                            "nodi di maggiore interesse."),
             120, 1140, 3540, 1200);

    // Code 9.
    panel = AddPanel(23);
    AddLabel(panel,
             QStringLiteral("Visualizza la finestra per ricercare il nodo tramite la sua descrizione."), 120, 120,
             3540, 900);
    AddLabel(panel, QStringLiteral("Consenti di cercare in:"), 120, 1140, 3540, 285);
    ChkIndice = platform::MakeControl<QCheckBox>(panel, QStringLiteral("ChkIndice"), QStringLiteral("Indice"), 360, 1500,
                                                 3300, 300);
    chkMemNodes = platform::MakeControl<QCheckBox>(panel, QStringLiteral("chkMemNodes"),
                                                   QStringLiteral("Nodi memorizzati"), 360, 1860, 3300, 300);
    Watch(ChkIndice);
    Watch(chkMemNodes);

    // Code 10.
    panel = AddPanel(24);
    group = nullptr;
    AddOption(optShellFile, group, 0, panel, QStringLiteral("Avvia il programma:"), 15, 60, 3645, 285);
    txtExeFile = AddFileBox(panel, QStringLiteral("txtExeFile"), QStringLiteral("cmdExeFile"), cmdExeFile, 360, 360, 3300);
    auto* arguments = AddLabel(panel, QStringLiteral("Argomenti della riga di comando"), 360, 720, 3300, 240);
    TxtExeCmdLine = AddBox(panel, QStringLiteral("TxtExeCmdLine"), 360, 960, 3300, 300, 0, true);
    AddOption(optShellFile, group, 1, panel, QStringLiteral("Avvia il file tramite il programma"), 15, 1380, 3645,
              285);
    AddLabel(panel, QStringLiteral("associato alla sua estensione:"), 360, 1650, 3300, 240);
    txtExeFile2 =
        AddFileBox(panel, QStringLiteral("txtExeFile2"), QStringLiteral("cmdExeFile2"), cmdExeFile2, 360, 1920, 3300);
    AddOption(optShellFile, group, 2, panel, QStringLiteral("Visualizza la cartella raggiungibile con "), 15, 2370,
              3645, 285);
    AddLabel(panel, QStringLiteral("il seguente percorso:"), 360, 2640, 3300, 240);
    txtExePath = AddBox(panel, QStringLiteral("txtExePath"), 360, 2910, 3300, 300, 0, true);
    Q_UNUSED(arguments)
    const auto enableShellBoxes = [this] {
        const bool program = optShellFile(0)->isChecked();
        const bool file = optShellFile(1)->isChecked();
        const bool folder = optShellFile(2)->isChecked();
        txtExeFile->setEnabled(program);
        cmdExeFile->setEnabled(program);
        TxtExeCmdLine->setEnabled(program);
        txtExeFile2->setEnabled(file);
        cmdExeFile2->setEnabled(file);
        txtExePath->setEnabled(folder);
    };
    for (int i = 0; i < 3; ++i) {
        Watch(optShellFile(i));
        connect(optShellFile(i), &QRadioButton::toggled, this, enableShellBoxes);
    }
    optShellFile(0)->setChecked(true);
    enableShellBoxes();
    Watch(txtExeFile);
    Watch(TxtExeCmdLine);
    Watch(txtExeFile2);
    Watch(txtExePath);
    connect(cmdExeFile, &QPushButton::clicked, this, [this] {
        // A program is any file that may be executed, with an extension or
        // without one.
        FileChoice choice{QStringLiteral("Scegli il file da eseuire"), {QStringLiteral("Programmi (*.*)|*.*|")}, 0};
        // An empty answer accepts the file. A folder fails isFile and a plain text without execute
        // permission fails isExecutable, and both get the message. HostPath comes first, since
        // QFileInfo needs a path of the host system.
        choice.refusal = [](const QString& file) {
            const QFileInfo program(platform::HostPath(file));
            if (program.isFile() && program.isExecutable())
                return QString();
            return QStringLiteral("Il file ") + common::Utility::StripPath(file)
                   + QStringLiteral(" non è un programma: scegliere un file eseguibile.");
        };
        ChooseFile(txtExeFile, choice);
    });
    // No refusal is set here: the file is opened by the program associated with its extension, so
    // it need not be executable itself.
    connect(cmdExeFile2, &QPushButton::clicked, this, [this] {
        ChooseFile(txtExeFile2,
                   {QStringLiteral("Scegli il file da eseuire"), {QStringLiteral("Tutti i file (*.*)|*.*|")}, 0});
    });

    // Code 11.
    panel = AddPanel(25);
    group = nullptr;
    AddOption(OptPrint, group, 0, panel, QStringLiteral("Visualizza la finestra di Stampa"), 120, 60, 3540, 285);
    AddOption(OptPrint, group, 1, panel, QStringLiteral("Avvia la stampa del file:"), 120, 390, 3540, 285);
    TxtPrintFile = AddFileBox(panel, QStringLiteral("TxtPrintFile"), QStringLiteral("CmbPrint"), CmbPrint, 360, 720, 3300);
    auto* margins = platform::MakeControl<QGroupBox>(panel, QStringLiteral("fraMargins"), QStringLiteral("Margini (cm)"),
                                                     120, 1200, 3540, 1080);
    AddLabel(margins, QStringLiteral("Sinistra:"), 120, 330, 1200, 285);
    txtLeft = AddBox(margins, QStringLiteral("txtLeft"), 1380, 300, 900, 300, 4, true);
    AddLabel(margins, QStringLiteral("Superiore:"), 120, 690, 1200, 285);
    txtTop = AddBox(margins, QStringLiteral("txtTop"), 1380, 660, 900, 300, 4, true);
    auto* options = platform::MakeControl<QGroupBox>(panel, QStringLiteral("fraPrintOptions"), QStringLiteral("Opzioni"),
                                                     120, 2400, 3540, 1020);
    chkStretch = platform::MakeControl<QCheckBox>(options, QStringLiteral("chkStretch"),
                                                  QStringLiteral("Adatta dimensioni alla pagina"), 120, 300, 3300, 285);
    chkCenter = platform::MakeControl<QCheckBox>(options, QStringLiteral("chkCenter"),
                                                 QStringLiteral("Centra all'interno della pagina"), 120, 630, 3300, 285);
    // The file box and its button serve only the second option; with the first one StoreDisplay
    // stores an empty file name.
    const auto enablePrintFile = [this] {
        const bool file = OptPrint(1)->isChecked();
        TxtPrintFile->setEnabled(file);
        CmbPrint->setEnabled(file);
    };
    for (int i = 0; i < 2; ++i) {
        Watch(OptPrint(i));
        connect(OptPrint(i), &QRadioButton::toggled, this, enablePrintFile);
    }
    OptPrint(0)->setChecked(true);
    enablePrintFile();
    for (QLineEdit* margin : {txtLeft, txtTop}) {
        margin->setText(common::MarginText(2.5));
        Watch(margin);
        // Rewrites a valid entry in the standard form of MarginText as soon as the author leaves
        // the box. StoreDisplay parses both margins again, so it does not rely on this check
        // having run.
        OnLostFocus(margin, [this, margin] {
            const auto value = common::ParseMargin(margin->text());
            if (value) {
                margin->setText(common::MarginText(*value));
                return;
            }
            platform::MsgBox(kInvalidValue, platform::MsgIcon::Exclamation);
            // The focus is still moving while this handler runs, so the box takes it back from the
            // event loop, after the move is complete. Passing the box as context cancels the call
            // if the box is destroyed first.
            QTimer::singleShot(0, margin, [margin] {
                margin->setFocus();
                margin->selectAll();
            });
        });
    }
    Watch(TxtPrintFile);
    Watch(chkStretch);
    Watch(chkCenter);
    connect(CmbPrint, &QPushButton::clicked, this, [this] {
        QStringList types = {QStringLiteral("Tutti i file (*.*)|*.*|"), QStringLiteral("Diapositiva Show (*.ply)|*.ply|")};
        // Drops the first picture entry and slips wmf in before the last one. Entries A, B, C, D
        // become B, C, wmf, D, and the other further kinds follow after them.
        QStringList pictures = PictureTypes().mid(1);
        pictures.insert(pictures.size() - 1, FurtherPictureTypes().first());
        types << pictures << FurtherPictureTypes().mid(1);
        types << QStringLiteral("Testo Brevano Text (*.atx)|*.atx") << QStringLiteral("Rich Text Format (*.rtf)|*.rtf")
              << QStringLiteral("Solo testo (*.txt)|*.txt") << QStringLiteral("Oggetto OLE 2.0 (*.ole)|*.ole")
              << QStringLiteral("File HTML (*.htm)|*.htm") << QStringLiteral("Documento Word (*.doc)|*.doc")
              << QStringLiteral("Documento Excel (*.xls)|*.xls")
              << QStringLiteral("Documento Power Point (*.ppt)|*.ppt");
        ChooseFile(TxtPrintFile, {QStringLiteral("Scegli il file da stampare"), types, 0});
    });
}

// Shows the word "Prova" in the note's font and colours. It has to be called after each change of
// m_noteFont, m_noteForeColor or m_noteBackColor, since nothing else updates the sample.
void frmLink::ShowNoteSample()
{
    lblNoteBackColor->setFont(m_noteFont);
    QPalette palette = lblNoteBackColor->palette();
    // The low byte is red and the third byte is blue, the reverse of the usual RGB order. So
    // 0x0000FF gives pure red and 0xFF0000 pure blue; passing the number straight to QColor would
    // swap them.
    const auto bgr = [](qint32 colour) {
        const quint32 c = quint32(colour);
        return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
    };
    palette.setColor(QPalette::Window, bgr(m_noteBackColor));
    palette.setColor(QPalette::WindowText, bgr(m_noteForeColor));
    lblNoteBackColor->setPalette(palette);
}

// Reads the value kept with the row, not the row itself. With no row current the data is empty and
// toInt gives 0.
model::ShowKind frmLink::ChosenWindowKind() const
{
    return model::ShowKind(cboWinType->currentData().toInt());
}

// Clears the file when another kind is chosen, since a file of the old kind would not suit the new
// one. m_rememberedKind holds a row of the list, and -1 counts as row 0. After row 2, choosing row
// 2 again keeps the file and choosing row 3 clears it; after a reset, row 1 clears it and row 0
// does not.
void frmLink::cboWinType_Click()
{
    const int row = cboWinType->currentIndex();
    if (row != qMax(0, m_rememberedKind)) {
        txtWinFile->setText(QString());
        m_rememberedKind = row;
    }
    MarkModified();
    ShowWindowKindLayout(ChosenWindowKind());
}

// For a video the second option means the end of the video, so the seconds box and bar disappear
// and the caption loses its gap. The box for replacing earlier windows is set from the kind alone:
// ticked and locked for a video, unticked and free for the others. A caller that has a stored
// value for it must set it after this call.
void frmLink::ShowWindowKindLayout(model::ShowKind kind)
{
    const bool video = kind == model::ShowKind::Movie;
    TxtFinDelay->setVisible(!video);
    vsbFinDelay->setVisible(!video);
    optHideWin(1)->setText(video ? QStringLiteral("Dopo il termine del video") : kAfterSeconds);
    chkRemoveLast->setChecked(video);
    chkRemoveLast->setEnabled(!video);
}

// Offers the file types that suit the chosen kind, then lets ChooseFile fill the box.
void frmLink::cmdWinFile_Click()
{
    FileChoice choice;
    switch (ChosenWindowKind()) {
    case model::ShowKind::Image: {
        choice.title = QStringLiteral("Scegli l'immagine da visualizzare");
        choice.types = PictureTypes();
        choice.preview = 1;
        // An image window shown as a picture to zoom cannot take the further
        // picture kinds.
        bool zoomMode = false;
        // The window's id is not in any control of the panel, so it is read from the working link
        // of the current tab. A link of another action or kind, or one without an id, leaves
        // zoomMode false and gets the full list.
        const model::classMxLink& link = *m_links[size_t(TabColleg->currentIndex())];
        const model::LinkData<model::ActShowWindow> shown(link);
        const QString id = shown["window"];
        if (link.Action() == model::ActShowWindow && shown.Is("kind", model::ShowKind::Image) && !id.isEmpty())
            if (const auto node = runtime::CurrentNode())
                if (const auto window = node->FindWinById(ValueOf(id)))
                    zoomMode = window->ImageMode() == 1;
        if (!zoomMode)
            choice.types << FurtherPictureTypes();
        break;
    }
    case model::ShowKind::Text:
        choice = {QStringLiteral("Scegli il testo da visualizzare"),
                  {QStringLiteral("Tutti i file|*.atx;*.rtf;*.txt"), QStringLiteral("Testo Brevano Text (*.atx)|*.atx"),
                   QStringLiteral("Rich Text Format (*.rtf)|*.rtf"), QStringLiteral("Solo testo (*.txt)|*.txt")},
                  2};
        break;
    case model::ShowKind::Movie:
        choice = {QStringLiteral("Scegli il video da visualizzare"), common::VideoFileTypes(), 0};
        break;
    case model::ShowKind::Ole:
        choice = {QStringLiteral("Scegli l'oggetto OLE da visualizzare"),
                  {QStringLiteral("Tutti i file (*.*)|*.*"), QStringLiteral("Oggetto OLE 2.0 (*.ole)|*.ole")},
                  0};
        break;
    case model::ShowKind::Database:
        // The last value sets collectLocked, so the author cannot turn off the copying of the form
        // file; CollectFormFiles then deals with the form that was chosen.
        choice = {QStringLiteral("Scegli il database da visualizzare"),
                  {QStringLiteral("Tutti i file|*.frt;*.frl"), QStringLiteral("Tabella Form (*.frt)|*.frt"),
                   QStringLiteral("Lista Form (*.frl)|*.frl")},
                  1, true};
        break;
    case model::ShowKind::Internet:
    case model::ShowKind::Browser:
        choice = {QStringLiteral("Scegli il file HTML da visualizzare"),
                  {QStringLiteral("File HTML (*.htm)|*.htm"), QStringLiteral("Tutti i file|*.*|")},
                  0};
        break;
    }
    QString chosen;
    // When the author cancels or the file is not taken, nothing is collected.
    if (!ChooseFile(txtWinFile, choice, &chosen))
        return;
    const QString extension = common::Utility::GetExtension(chosen);
    if (ChosenWindowKind() == model::ShowKind::Database
        && (extension == QLatin1String("frt") || extension == QLatin1String("frl")))
        Global::CollectFormFiles(chosen);
}

// Puts the controls back to their starting values, so that a link loaded next does not show
// entries of the previous one in fields its own Data leaves out.
void frmLink::ResetDisplayPanels()
{
    cboWinType->setCurrentIndex(0);
    // Comes after the row change, because that can run cboWinType_Click, which writes the new row
    // into m_rememberedKind.
    m_rememberedKind = -1;
    // If this stayed set, a link stored later could take over the window id of a link loaded
    // earlier.
    m_loadedWindow.reset();
    ShowWindowKindLayout(ChosenWindowKind());
    SetKeptPath(txtWinFile, QString());
    SetKeptPath(txtWinSound, QString());
    optHideWin(0)->setChecked(true);
    optHideWin(2)->setEnabled(false);
    vsbFinDelay->setValue(3);
    // The text is set along with the bar, so both show 3 even when the bar already stood at 3 and
    // reports no change.
    TxtFinDelay->setText(QStringLiteral("3"));
    chkRemoveLast->setChecked(false);

    SetKeptPath(txtNoteFile, QString());
    OptNoteFile(0)->setChecked(true);

    ChkIndice->setChecked(false);
    chkMemNodes->setChecked(false);

    optShellFile(0)->setChecked(true);
    SetKeptPath(txtExeFile, QString());
    TxtExeCmdLine->setText(QString());
    SetKeptPath(txtExeFile2, QString());
    txtExePath->setText(QString());

    OptPrint(0)->setChecked(true);
    SetKeptPath(TxtPrintFile, QString());
    txtLeft->setText(common::MarginText(2.5));
    txtTop->setText(common::MarginText(2.5));
    chkStretch->setChecked(false);
    chkCenter->setChecked(false);
}

// Fills the panel of the code from the link's Data and returns false for a code of another family.
// Numbers that match no known value are ignored, so such a field leaves its option as it was.
bool frmLink::LoadDisplay(int code, const QString& data)
{
    switch (code) {
    case model::ActShowWindow: {
        const model::LinkData<model::ActShowWindow> d(data);
        if (const auto kind = model::ValueOfNumber<model::ShowKind>(ValueOf(d["kind"]))) {
            // findData gives -1 for a kind the list does not offer; the row then stays where it
            // is.
            const int row = cboWinType->findData(qint32(*kind));
            if (row >= 0)
                cboWinType->setCurrentIndex(row);
        }
        // Remembering the loaded row keeps the file when the author picks the same kind again.
        m_rememberedKind = cboWinType->currentIndex();
        ShowWindowKindLayout(ChosenWindowKind());
        // Kept only when the Data names a window; StoreDisplay compares against it to decide
        // whether the id may stay.
        if (!d["window"].isEmpty())
            m_loadedWindow = d;
        // The file is set after the row, since a change of row runs cboWinType_Click and would
        // empty the box again.
        SetKeptPath(txtWinFile, d["file"]);
        SetKeptPath(txtWinSound, d["sound"]);
        optHideWin(2)->setEnabled(!KeptPath(txtWinSound).isEmpty());
        if (const auto hide = model::ValueOfNumber<model::HideMode>(ValueOf(d["hiding"])))
            optHideWin(int(*hide))->setChecked(true);
        // Missing seconds count as 3. The text is then taken from the bar and not from the Data,
        // because StoreDisplay also stores the bar's value; box and link so agree.
        vsbFinDelay->setValue(d["seconds"].isEmpty() ? 3 : ValueOf(d["seconds"]));
        TxtFinDelay->setText(QString::number(vsbFinDelay->Value()));
        // Has to follow ShowWindowKindLayout, which sets this box from the kind and would
        // overwrite the stored choice.
        chkRemoveLast->setChecked(d.On("hideOthers"));
        return true;
    }
    case model::ActTextNote: {
        const model::LinkData<model::ActTextNote> d(data);
        SetKeptPath(txtNoteFile, d["file"]);
        if (const auto kind = model::ValueOfNumber<model::LinkFlag>(ValueOf(d["messageBox"])))
            OptNoteFile(int(*kind))->setChecked(true);
        QFont font(d["font"]);
        // A missing or non-positive size leaves the font at its default size, as setPointSizeF
        // needs a value above 0.
        const int size = ValueOf(d["size"]);
        if (size > 0)
            font.setPointSizeF(size);
        // Only the exact value of LinkFlag::Yes turns a style on; an empty field or another number
        // leaves it off.
        const auto on = [&d](model::LinkData<model::ActTextNote>::Field field) {
            return ValueOf(d[field]) == qint32(model::LinkFlag::Yes);
        };
        font.setBold(on("bold"));
        font.setItalic(on("italic"));
        font.setStrikeOut(on("strikethrough"));
        font.setUnderline(on("underline"));
        m_noteFont = font;
        m_noteForeColor = qint32(d.Number("textColour"));
        m_noteBackColor = qint32(d.Number("backColour"));
        ShowNoteSample();
        return true;
    }
    // This action has no settings, but the code still counts as handled.
    case model::ActMemNode:
        return true;
    case model::ActFindNode: {
        const model::LinkData<model::ActFindNode> d(data);
        ChkIndice->setChecked(ValueOf(d["index"]) == qint32(model::LinkFlag::Yes));
        chkMemNodes->setChecked(ValueOf(d["memorized"]) == qint32(model::LinkFlag::Yes));
        return true;
    }
    case model::ActShellFile: {
        const model::LinkData<model::ActShellFile> d(data);
        const auto option = model::ValueOfNumber<model::ShellKind>(ValueOf(d["kind"]));
        if (option)
            optShellFile(int(*option))->setChecked(true);
        // The file field is shared by the three kinds, and the kind decides which box gets it. An
        // empty option equals none of them, so an unknown kind fills no box.
        if (option == model::ShellKind::Program) {
            SetKeptPath(txtExeFile, d["file"]);
            TxtExeCmdLine->setText(d["commandLine"]);
        } else if (option == model::ShellKind::File) {
            SetKeptPath(txtExeFile2, d["file"]);
        } else if (option == model::ShellKind::Folder) {
            txtExePath->setText(platform::ShownPath(d["file"]));
        }
        return true;
    }
    case model::ActPrint: {
        const model::LinkData<model::ActPrint> d(data);
        if (const auto option = model::ValueOfNumber<model::PrintKind>(ValueOf(d["kind"])))
            OptPrint(int(*option))->setChecked(true);
        SetKeptPath(TxtPrintFile, d["file"]);
        // The Data holds margins in hundredths of a centimetre: 250 is shown as 2.5.
        txtLeft->setText(common::MarginText(d.Number("leftMargin") / 100));
        txtTop->setText(common::MarginText(d.Number("topMargin") / 100));
        chkCenter->setChecked(ValueOf(d["centre"]) == qint32(model::LinkFlag::Yes));
        chkStretch->setChecked(ValueOf(d["stretch"]) == qint32(model::LinkFlag::Yes));
        return true;
    }
    default:
        return false;
    }
}

// Checks the entries first and calls setData only when they can be stored, so a failed store
// leaves the link's Data untouched. Codes of other families give Stored::Unknown.
frmLink::Stored frmLink::StoreDisplay(int code, model::classMxLink& link)
{
    switch (code) {
    case model::ActShowWindow: {
        if (txtWinFile->text().isEmpty())
            return Fail(QStringLiteral("Non è stato specificato nessun file da visualizzare"));
        const model::ShowKind kind = ChosenWindowKind();
        // An empty id means that the link names no window. A link loaded with image window 4 keeps
        // 4 when only its picture changes; a text link loaded with window 4 loses the id when
        // another text is chosen.
        QString id;
        // The window the link showed stays its own while the kind stays, and
        // for a text or database window while its file stays too.
        if (m_loadedWindow
            && model::ValueOfNumber<model::ShowKind>(ValueOf((*m_loadedWindow)["kind"])) == kind
            && ((kind != model::ShowKind::Text && kind != model::ShowKind::Database)
                || KeptPath(txtWinFile).compare((*m_loadedWindow)["file"], Qt::CaseInsensitive) == 0))
            id = (*m_loadedWindow)["window"];
        // The options are numbered like the HideMode values, so the checked one gives the mode
        // directly; OnClick stands when none is checked.
        model::HideMode hide = model::HideMode::OnClick;
        for (const model::LinkValue& mode : model::ValuesOf(hide))
            if (optHideWin(mode.value)->isChecked())
                hide = model::HideMode(mode.value);
        // The seconds are stored for every way of hiding, so the number is still there when the
        // author later returns to the timed one.
        link.setData(model::LinkData<model::ActShowWindow>()
                         .Set("kind", kind)
                         .Set("window", id)
                         .Set("file", KeptPath(txtWinFile))
                         .Set("sound", KeptPath(txtWinSound))
                         .Set("hiding", hide)
                         .Set("seconds", QString::number(vsbFinDelay->Value()))
                         .SetFlag("hideOthers", chkRemoveLast->isChecked())
                         .Data());
        return Stored::Ok;
    }
    case model::ActTextNote:
        if (txtNoteFile->text().isEmpty())
            return Fail(QStringLiteral("Non è stato specificato nessun file da utilizzare"));
        // The size is cut to a whole number, so 9.5 is stored as 9. The colours are written as
        // decimal numbers with red in the low byte: white, 0xFFFFFF, becomes 16777215, and
        // LoadDisplay reads the same number back.
        link.setData(model::LinkData<model::ActTextNote>()
                         .Set("file", KeptPath(txtNoteFile))
                         .SetFlag("messageBox", OptNoteFile(int(model::LinkFlag::Yes))->isChecked())
                         .Set("font", m_noteFont.family())
                         .Set("size", QString::number(int(m_noteFont.pointSizeF())))
                         .SetFlag("bold", m_noteFont.bold())
                         .SetFlag("italic", m_noteFont.italic())
                         .SetFlag("strikethrough", m_noteFont.strikeOut())
                         .SetFlag("underline", m_noteFont.underline())
                         .Set("textColour", QString::number(m_noteForeColor))
                         .Set("backColour", QString::number(m_noteBackColor))
                         .Data());
        return Stored::Ok;
    // There is nothing to check or write for this action, so the link's Data is left alone.
    case model::ActMemNode:
        return Stored::Ok;
    case model::ActFindNode:
        // The search window needs at least one list to search in.
        if (!ChkIndice->isChecked() && !chkMemNodes->isChecked())
            return Fail(QStringLiteral("Non è stata specificata nessuna finestra da visualizzare"));
        link.setData(model::LinkData<model::ActFindNode>()
                         .SetFlag("index", ChkIndice->isChecked())
                         .SetFlag("memorized", chkMemNodes->isChecked())
                         .Data());
        return Stored::Ok;
    case model::ActShellFile: {
        if (txtExeFile->text().isEmpty() && txtExeFile2->text().isEmpty() && txtExePath->text().trimmed().isEmpty())
            return Fail(QStringLiteral("Non è stata specificato nessun file da eseguire"));
        // Starts empty and takes the fields of the chosen kind alone, so text left in the boxes of
        // the other two options does not reach the link.
        model::LinkData<model::ActShellFile> d;
        if (optShellFile(int(model::ShellKind::Program))->isChecked())
            d.Set("kind", model::ShellKind::Program)
                .Set("file", KeptPath(txtExeFile))
                .Set("commandLine", TxtExeCmdLine->text());
        else if (optShellFile(int(model::ShellKind::File))->isChecked())
            d.Set("kind", model::ShellKind::File).Set("file", KeptPath(txtExeFile2));
        else
            d.Set("kind", model::ShellKind::Folder).Set("file", platform::TypedPath(txtExePath->text()));
        link.setData(d.Data());
        return Stored::Ok;
    }
    case model::ActPrint: {
        // The file counts only when a file is to be printed; for the print window an empty box is
        // accepted and no name is stored.
        const bool file = OptPrint(int(model::PrintKind::File))->isChecked();
        if (file && TxtPrintFile->text().isEmpty())
            return Fail(QStringLiteral("Non è stato specificato nessun file da stampare"));
        const auto left = common::ParseMargin(txtLeft->text());
        const auto top = common::ParseMargin(txtTop->text());
        // Tests whether both texts could be read as margins, not their values. The margins are
        // checked for the print window as well, since they are stored for both options.
        if (!left || !top)
            return Fail(kInvalidValue);
        // Margins go back to hundredths of a centimetre, 2.5 becoming 250. Rounding is needed
        // because a product such as 1.15 * 100 comes out just under 115 in binary and would be cut
        // to 114.
        link.setData(model::LinkData<model::ActPrint>()
                         .Set("kind", file ? model::PrintKind::File : model::PrintKind::Dialog)
                         .Set("file", file ? KeptPath(TxtPrintFile) : QString())
                         .Set("leftMargin", QString::number(platform::RoundHalfEven(*left * 100)))
                         .Set("topMargin", QString::number(platform::RoundHalfEven(*top * 100)))
                         .SetFlag("centre", chkCenter->isChecked())
                         .SetFlag("stretch", chkStretch->isChecked())
                         .Data());
        return Stored::Ok;
    }
    default:
        return Stored::Unknown;
    }
}

} // namespace editor
