// The link editor's panels of the image, video, text search, Internet,
// sound, questionnaire and order actions (codes 13 to 15, 17, 19 to 29).
#include "editor/dialogs/frmLink.h"

#include "runtime/CdAudio.h"
#include "runtime/Recordings.h"

#include "common/Utility.h"
#include "common/UtilityDialogs.h"

#include "platform/core/HostPaths.h"
#include "platform/core/Numbers.h"
#include "platform/core/UserPaths.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TwipsLayout.h"
#include "model/LinkActions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStandardPaths>
#include <QStyle>

namespace editor {

namespace {

// The speech program's scale of pitch and rate.
constexpr int kSpeechLow = 0;
// The sliders run from 0 to 9, so a value of pitch or rate is a single digit in its box and in the
// link's data.
constexpr int kSpeechHigh = 9;

// Returns the index of the first option found checked. With none checked it also returns 0, the
// same answer as for option 0, so a caller can't tell the two apart. StoreMedia writes this index
// into the link as the field's value.
int Checked(const platform::ControlArray<QRadioButton>& options)
{
    for (int index : options.Indexes())
        if (options(index)->isChecked())
            return index;
    return 0;
}

// Checks the option stored under an index read from a link. An index that has no option is ignored
// and the earlier choice stays, so a link with an unexpected value loads without an error.
void Check(platform::ControlArray<QRadioButton>& options, int index)
{
    if (QRadioButton* option = options(index))
        option->setChecked(true);
}

// The personal folder the questionnaire's reports go to by default: the
// user's data folder's "Questionario".
QString DefaultReportFolder()
{
    // GenericDataLocation is the data folder shared by the user's programs, without a part for
    // this one, so the path below it is spelled out here. Nothing here creates the folder; the
    // result is only a path to propose.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return platform::SuitePath(data + QStringLiteral("/brevano/Questionario"));
}

// A name of a recorded sound with ".wav" appended when it has another
// extension or none.
QString WaveName(const QString& name)
{
    // The extension is compared without regard to case and is not replaced: "voce" gives
    // "voce.wav", "voce.mp3" gives "voce.mp3.wav", and "VOCE.WAV" comes back as it is. Running a
    // name through twice adds nothing the second time.
    if (common::Utility::GetExtension(name).compare(QLatin1String("wav"), Qt::CaseInsensitive) == 0)
        return name;
    return name + QStringLiteral(".wav");
}

} // namespace

// Builds the panels one after another, with positions and sizes in twips. The number given to
// AddPanel is the panel's own and not the action code: code 13 has panel 30. The order of the
// options in a set is part of the stored format, since StoreMedia saves their indexes; moving an
// option to another index would change what saved links mean.
void frmLink::BuildMediaPanels()
{
    // The width in pixels of a radio button's mark and the space before its caption, as the
    // current style draws them. The volume panel uses it to line up a label with the caption
    // above.
    const int optionText = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth)
                           + style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
    // AddOption takes the group along from option to option, and setting the pointer back to null
    // starts a new exclusive set. Without that reset, two sets on different panels would uncheck
    // each other.
    QButtonGroup* group = nullptr;

    // Code 13.
    QFrame* panel = AddPanel(30);
    AddOption(OptZoom, group, 0, panel, QStringLiteral("Ingrandisci"), 120, 120, 3540, 285);
    AddOption(OptZoom, group, 1, panel, QStringLiteral("Riduci"), 120, 420, 3540, 285);
    AddLabel(panel,
             QStringLiteral("il contenuto della finestra Immagine del nodo utilizzando il seguente fattore:"), 120,
             780, 3540, 900);
    QLabel* label = AddLabel(panel, QStringLiteral("per ogni clic                     per cento."), 120, 1770, 3540, 300);
    txtZoomSteps = AddBox(panel, QStringLiteral("txtZoomSteps"), 0, 0, 510, 285, 3, true);
    vsbZoomSteps = AddVScrollBar(QStringLiteral("vsbZoomSteps"), 0, 0, 240, 285, panel);
    // The label leaves a run of blanks for the number box, and the box is placed after the given
    // words. Those words must match the start of the label's text, so change both together. The
    // scroll bar is moved afterwards because its place is worked out from the box's final one.
    PlaceInGap(label, 0, QStringLiteral("per ogni clic "), txtZoomSteps);
    vsbZoomSteps->move(txtZoomSteps->x() + txtZoomSteps->width(), txtZoomSteps->y());
    // Ties the box and the scroll bar to one number from 1 to 50. The bar is the side that counts:
    // StoreMedia reads its value and not the box's text.
    BindNumber(txtZoomSteps, vsbZoomSteps, 1, 50, 10);
    vsbZoomSteps->setSmallChange(5);
    OptZoom(0)->setChecked(true);
    Watch(OptZoom(0));
    Watch(OptZoom(1));

    // Code 14.
    panel = AddPanel(31);
    AddLabel(panel, QStringLiteral("Sposta il contenuto della finestra Immagine di questo nodo verso:"), 120, 120, 3540,
             600);
    group = nullptr;
    // The position in this table is the number stored as "direction": 0 for "Alto" up to 3 for
    // "Destra". The buttons stand 300 twips apart, at 780, 1080, 1380 and 1680.
    static const char* const kDirections[] = {"Alto", "Basso", "Sinistra", "Destra"};
    for (int i = 0; i < 4; ++i) {
        AddOption(optMoveImage, group, i, panel, QString::fromLatin1(kDirections[i]), 360, 780 + i * 300, 3300, 285);
        Watch(optMoveImage(i));
    }
    optMoveImage(0)->setChecked(true);
    label = AddLabel(panel, QStringLiteral("con un passo del                    % alla volta"), 120, 2100, 3540, 300);
    TxtMoveImage = AddBox(panel, QStringLiteral("TxtMoveImage"), 0, 0, 510, 285, 3, true);
    vsbMoveImage = AddVScrollBar(QStringLiteral("vsbMoveImage"), 0, 0, 240, 285, panel);
    PlaceInGap(label, 0, QStringLiteral("con un passo del "), TxtMoveImage);
    vsbMoveImage->move(TxtMoveImage->x() + TxtMoveImage->width(), TxtMoveImage->y());
    BindNumber(TxtMoveImage, vsbMoveImage, 1, 50, 10);

    // Code 15.
    panel = AddPanel(50);
    AddLabel(panel, QStringLiteral("Effettua la seguente operazione sulla finestra Video presente nel nodo:"), 120,
             120, 3540, 600);
    group = nullptr;
    AddOption(OptVideo, group, 0, panel, QStringLiteral("Avvia/Interrompi (Play/Pause)"), 360, 840, 3300, 285);
    AddOption(OptVideo, group, 1, panel, QStringLiteral("Ferma/Riavvolgi (Stop)"), 360, 1170, 3300, 285);
    OptVideo(0)->setChecked(true);
    Watch(OptVideo(0));
    Watch(OptVideo(1));

    // Code 17.
    panel = AddPanel(41);
    group = nullptr;
    AddOption(optTxtSearch, group, 0, panel, QStringLiteral("All'interno della finestra Testo:"), 120, 120, 3540, 285);
    // This option is hidden, so the user can't pick it, but it still exists in the set. A link
    // whose "where" is 1 checks it on loading, and StoreMedia then writes 1 back instead of
    // turning the link into a search of the text window.
    AddOption(optTxtSearch, group, 1, panel, QStringLiteral("Nel documento"), 120, 1200, 3540, 285)->hide();
    optTxtSearch(0)->setChecked(true);
    group = nullptr;
    AddOption(optTxtSrcInNode, group, 0, panel, QStringLiteral("inizia nuova ricerca"), 480, 480, 3180, 285);
    AddOption(optTxtSrcInNode, group, 1, panel, QStringLiteral("continua la ricerca"), 480, 780, 3180, 285);
    optTxtSrcInNode(0)->setChecked(true);

    // Code 19.
    panel = AddPanel(60);
    AddLabel(panel, QStringLiteral("Avvia il browser Internet e visualizza il sito:"), 120, 120, 3540, 480);
    TxtURL = AddBox(panel, QStringLiteral("TxtURL"), 120, 630, 3540, 300, 0, true);
    AddLabel(panel, QStringLiteral("Visualizza il sito indicato tramite:"), 120, 1110, 3540, 285);
    // A set of its own for the choice of browser, stored as "window" by index.
    group = nullptr;
    AddOption(optInternet, group, 0, panel, QStringLiteral("il browser predefinito"), 360, 1440, 3300, 285);
    AddOption(optInternet, group, 1, panel, QStringLiteral("la finestra Internet di Orvanto"), 360, 1740, 3300, 285);
    optInternet(0)->setChecked(true);
    AddLabel(panel,
             QStringLiteral("Per potersi connettere al sito indicato sarà necessario stabilire una connessione."),
             120, 2280, 3540, 900);
    Watch(TxtURL);
    Watch(optInternet(0));
    Watch(optInternet(1));
    SelectTextOnFocus(TxtURL);

    // Code 20.
    panel = AddPanel(61);
    AddLabel(panel, QStringLiteral("Scrivi un messaggio di posta elettronica:"), 120, 120, 3540, 285);
    AddLabel(panel, QStringLiteral("A:"), 120, 570, 720, 285);
    txtEmail = AddBox(panel, QStringLiteral("txtEmail"), 840, 540, 2820, 300, 0, true);
    AddLabel(panel, QStringLiteral("Oggetto:"), 120, 990, 720, 285);
    TxtEmailObject = AddBox(panel, QStringLiteral("TxtEmailObject"), 840, 960, 2820, 300, 0, true);
    AddLabel(panel, QStringLiteral("Verrà avviato il programma predefinito per la posta elettronica."), 120, 1560, 3540,
             600);
    Watch(txtEmail);
    Watch(TxtEmailObject);
    SelectTextOnFocus(txtEmail);
    SelectTextOnFocus(TxtEmailObject);

    // Code 21.
    panel = AddPanel(70);
    group = nullptr;
    AddOption(OptSuono, group, 0, panel, QStringLiteral("Avvia/Ferma la riproduzione del file:"), 120, 60, 3540, 285);
    txtSndFile = AddFileBox(panel, QStringLiteral("txtSndFile"), QStringLiteral("cmdSndFile"), cmdSndFile, 360, 360, 3300);
    AddOption(OptSuono, group, 1, panel, QStringLiteral("Avvia/Ferma la riproduzione della "), 120, 780, 3540, 285);
    label = AddLabel(panel, QStringLiteral("traccia CDAudio n°:"), 360, 1080, 1680, 285);
    TxtCDAudio = AddBox(panel, QStringLiteral("TxtCDAudio"), 2040, 1050, 540, 300, 3, true);
    CmdCDAudio = platform::MakeControl<QPushButton>(panel, QStringLiteral("CmdCDAudio"), QStringLiteral("Prova..."), 2640,
                                                    1035, 1020, 330);
    AddOption(OptSuono, group, 2, panel, QStringLiteral("Avvia/Ferma la riproduzione del file"), 120, 1500, 3540, 285);
    AddLabel(panel, QStringLiteral("registrato come:"), 360, 1800, 1560, 285);
    TxtRec = AddBox(panel, QStringLiteral("TxtRec"), 1920, 1770, 1740, 300, 0, true);
    // The group box is the check box's parent, so the check box's position below is measured from
    // the group box and not from the panel.
    auto* soundOptions = platform::MakeControl<QGroupBox>(panel, QStringLiteral("fraSoundOptions"),
                                                          QStringLiteral("Opzioni"), 120, 2280, 3540, 720);
    chkNoDirectSound = platform::MakeControl<QCheckBox>(soundOptions, QStringLiteral("chkNoDirectSound"),
                                                        QStringLiteral("Forza l'ascolto del suono"), 120, 300, 3300, 285);
    Q_UNUSED(label)
    for (int i = 0; i < 3; ++i) {
        Watch(OptSuono(i));
        // A change of choice emits toggled twice, once for the option switched off and once for
        // the one switched on. Only the second may act, or the controls of the option just left
        // could be enabled again.
        connect(OptSuono(i), &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                OptSuono_Click(i);
        });
    }
    OptSuono(0)->setChecked(true);
    OptSuono_Click(0);
    Watch(txtSndFile);
    Watch(TxtCDAudio);
    Watch(TxtRec);
    connect(cmdSndFile, &QPushButton::clicked, this, [this] {
        ChooseFile(txtSndFile, {QStringLiteral("Scegli il suono da riprodurre"),
                                {QStringLiteral("Tutti i file|*.mid;*.rmi;*.wav|"),
                                 QStringLiteral("File Audio (*.wav)|*.wav|"),
                                 QStringLiteral("Sequencer Midi (*.mid;*.rmi)|*.mid|")},
                                4});
    });
    // Tries the track number now in the box without storing anything in the link, and shows the
    // text that CdAudio gives back.
    connect(CmdCDAudio, &QPushButton::clicked, this,
            [this] { common::ShowNotice(runtime::Global::CdAudio(qint16(ValueOf(TxtCDAudio->text())))); });
    // The dialog gets this button's events before the button does, through its eventFilter.
    CmdCDAudio->installEventFilter(this);

    // Code 22.
    panel = AddPanel(71);
    AddLabel(panel,
             QStringLiteral("Visualizza la finestra Registrazione per poter registrare un suono nel file:"), 120, 120,
             3540, 600);
    txtRecSound = AddBox(panel, QStringLiteral("txtRecSound"), 120, 780, 3540, 300, 0, true);
    AddLabel(panel,
             QStringLiteral("Il file verrà salvato nella cartella \"Registrazioni\" contenuta nella cartella di "
                            "installazione."),
             120, 1260, 3540, 900);
    Watch(txtRecSound);

    // Code 23.
    panel = AddPanel(72);
    group = nullptr;
    AddOption(optSpeak, group, 0, panel, QStringLiteral("Leggi dal campo di testo"), 120, 60, 3540, 285);
    AddOption(optSpeak, group, 1, panel, QStringLiteral("Leggi dal file:"), 120, 390, 3540, 285);
    TxtSpkFile = AddFileBox(panel, QStringLiteral("TxtSpkFile"), QStringLiteral("CmdSpkFile"), CmdSpkFile, 360, 690, 3300);
    // Builds one row of caption, slider and box, and hands both controls back through the
    // reference parameters. Pitch and rate get the same wiring this way.
    const auto addSlider = [&](const QString& caption, const QString& boxName, const QString& sliderName, int top,
                               QLineEdit*& box, QSlider*& slider) {
        AddLabel(panel, caption, 120, top, 3540, 285);
        slider = platform::MakeControl<QSlider>(panel, sliderName, QString(), 120, top + 300, 2700, 420);
        slider->setOrientation(Qt::Horizontal);
        slider->setRange(kSpeechLow, kSpeechHigh);
        slider->setTickPosition(QSlider::TicksBelow);
        // The start value is set before the signals are connected, so the slider can't fill the
        // box yet; the box gets its "5" separately.
        slider->setValue(5);
        box = AddBox(panel, boxName, 2940, top + 330, 720, 300, 1, true);
        box->setText(QStringLiteral("5"));
        SelectTextOnFocus(box);
        // The slots below run long after this lambda has returned, so they take copies of the two
        // pointers and not references to its parameters.
        QLineEdit* field = box;
        QSlider* control = slider;
        // The slider's scroll writes its value; a change of the box is checked
        // against the slider's range.
        connect(slider, &QSlider::valueChanged, this, [field, control] {
            // The comparison leaves the box alone when it already shows the number. When the user
            // types 7 and the slider moves to 7, the text is not written again, which would move
            // the cursor.
            if (field->text() != QString::number(control->value()))
                field->setText(QString::number(control->value()));
        });
        // textEdited comes only from the user's typing and not from setText. The slider's own
        // writing into the box therefore doesn't come back here, and loading a link doesn't mark
        // it as modified. For the same reason LoadMedia has to call UpdateUpdown itself.
        connect(box, &QLineEdit::textEdited, this, [this, field, control] {
            MarkModified();
            common::UpdateUpdown(field, control);
        });
    };
    addSlider(QStringLiteral("Intonazione (grave->acuta):"), QStringLiteral("txtSpkPit"), QStringLiteral("sldSpkPit"),
              1140, txtSpkPit, sldSpkPit);
    addSlider(QStringLiteral("Velocità (lenta->veloce):"), QStringLiteral("txtSpkRate"), QStringLiteral("sldSpkRate"),
              2220, txtSpkRate, sldSpkRate);
    for (int i = 0; i < 2; ++i) {
        Watch(optSpeak(i));
        // Both options run the same slot, which ignores the signal's argument and asks whether
        // option 1 is checked. The result is then the same whichever of the two signals comes
        // last.
        connect(optSpeak(i), &QRadioButton::toggled, this, [this] {
            const bool file = optSpeak(1)->isChecked();
            TxtSpkFile->setEnabled(file);
            CmdSpkFile->setEnabled(file);
        });
    }
    optSpeak(0)->setChecked(true);
    TxtSpkFile->setEnabled(false);
    CmdSpkFile->setEnabled(false);
    Watch(TxtSpkFile);
    connect(CmdSpkFile, &QPushButton::clicked, this, [this] {
        ChooseFile(TxtSpkFile, {QStringLiteral("Scegli il testo da riprodurre con Speak"),
                                {QStringLiteral("Solo testo (*.txt)|*.txt")}, 2});
    });

    // Code 24.
    panel = AddPanel(73);
    group = nullptr;
    AddOption(optVolume, group, 0, panel, QStringLiteral("Visualizza la finestra di regolazione"), 120, 120, 3540, 285);
    // The label carries on the option's caption on a second line. One pixel counts as 15 twips
    // here: with a mark and space of 20 pixels the label starts at 120 + 300 = 420 twips, under
    // the caption's first letter.
    AddLabel(panel, QStringLiteral("del volume di Window"), 120 + optionText * 15, 420, 3200, 285);
    AddOption(optVolume, group, 1, panel, QStringLiteral("Visualizza la finestra di regolazione"), 120, 900, 3540, 285);
    AddLabel(panel, QStringLiteral("del suono wave richiamato dal collegamento con suono."), 120 + optionText * 15,
             1200, 3200, 600);
    optVolume(0)->setChecked(true);
    Watch(optVolume(0));
    Watch(optVolume(1));

    // Code 25.
    panel = AddPanel(74);
    AddLabel(panel, QStringLiteral("Attiva/Disattiva l'esecuzione del suono relativo a:"), 120, 120, 3540, 600);
    static const char* const kSounds[] = {"Suoni di ingresso al nodo", "Suoni associati alla diapositiva",
                                          "Colonna sonora"};
    // The check boxes join the array under 0, 1 and 2 in the order of kSounds. LoadMedia and
    // StoreMedia pair these indexes with "nodeSounds", "slideSounds" and "soundTrack", so the
    // three places must keep one order.
    for (int i = 0; i < 3; ++i)
        chkSwithSound.Adopt(i, platform::MakeControl<QCheckBox>(panel, QString(), QString::fromLatin1(kSounds[i]), 360,
                                                                840 + i * 330, 3300, 285));

    // Code 26.
    panel = AddPanel(80);
    group = nullptr;
    AddOption(OptQuestion, group, 0, panel, QStringLiteral("Stampa il resoconto del documento"), 15, 60, 3645, 285);
    AddOption(OptQuestion, group, 1, panel, QStringLiteral("Visualizza il resoconto del questionario"), 15, 420, 3645,
              285);
    // The panel holds three exclusive sets. The inner ones need groups of their own, or choosing a
    // scope or a folder would uncheck the main command. The main set goes on with its third option
    // after the inner pair, still under the first group.
    QButtonGroup* scope = nullptr;
    AddOption(OptQSTReport, scope, 0, panel, QStringLiteral("di tutte le risposte del documento"), 480, 720, 3180, 285);
    AddOption(OptQSTReport, scope, 1, panel, QStringLiteral("delle sole risposte del nodo"), 480, 1020, 3180, 285);
    AddOption(OptQuestion, group, 2, panel, QStringLiteral("Salva il resoconto del questionario"), 15, 1380, 3645, 285);
    QButtonGroup* save = nullptr;
    AddOption(OptQSTSave, save, 0, panel, QStringLiteral("nella cartella di installazione"), 480, 1680, 3180, 285);
    AddOption(OptQSTSave, save, 1, panel, QStringLiteral("nella cartella personale:"), 480, 1980, 3180, 285);
    txtQSTSave = AddBox(panel, QStringLiteral("txtQSTSave"), 720, 2310, 2940, 300, 0, true);
    for (int i = 0; i < 3; ++i) {
        Watch(OptQuestion(i));
        connect(OptQuestion(i), &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                OptQuestion_Click(i);
        });
    }
    for (int i = 0; i < 2; ++i) {
        Watch(OptQSTReport(i));
        Watch(OptQSTSave(i));
        // The folder box depends on two choices: the command must be the third and the folder
        // option the second. This slot covers a change of the folder option, and OptQuestion_Click
        // covers a change of the command.
        connect(OptQSTSave(i), &QRadioButton::toggled, this,
                [this] { txtQSTSave->setEnabled(OptQuestion(2)->isChecked() && OptQSTSave(1)->isChecked()); });
    }
    Watch(txtQSTSave);
    OnLostFocus(txtQSTSave, [this] { txtQSTSave_LostFocus(); });

    // Codes 27 to 29.
    panel = AddPanel(90);
    AddLabel(panel, QStringLiteral("Richiama la finestra per l'ordine relativo al seguente articolo:"), 120, 120, 3540,
             600);
    AddLabel(panel, QStringLiteral("Codice Azienda:"), 120, 900, 1560, 285);
    txtLstAz = AddBox(panel, QStringLiteral("txtLstAz"), 1740, 870, 1920, 300, 0, true);
    AddLabel(panel, QStringLiteral("Codice Prodotto:"), 120, 1320, 1560, 285);
    txtLstCode = AddBox(panel, QStringLiteral("txtLstCode"), 1740, 1290, 1920, 300, 0, true);
    AddLabel(panel, QStringLiteral("Sottocodice Prod.:"), 120, 1740, 1560, 285);
    txtLstSubcode = AddBox(panel, QStringLiteral("txtLstSubcode"), 1740, 1710, 1920, 300, 0, true);
    Watch(txtLstAz);
    Watch(txtLstCode);
    Watch(txtLstSubcode);

    panel = AddPanel(91);
    chkListAlwaysOnTop = platform::MakeControl<QCheckBox>(panel, QStringLiteral("chkListAlwaysOnTop"),
                                                          QStringLiteral("Finestra sempre in primo piano"), 120, 120,
                                                          3540, 285);
    AddLabel(panel,
             QStringLiteral("Questa opzione mantiene visibile l'ordine mentre si prosegue nella consultazione del "
                            "documento e si ordinano altri articoli."),
             120, 540, 3540, 900);
    Watch(chkListAlwaysOnTop);

    // This panel only explains the action. It has no controls, so LoadMedia and StoreMedia have
    // nothing to move for it.
    panel = AddPanel(92);
    AddLabel(panel,
             QStringLiteral("Visualizza la finestra con l'anteprima di stampa degli ordini. E' possibile stampare "
                            "separatamente un ordine per ogni azienda interessata."),
             120, 120, 3540, 1200);

    // Comes last because it touches controls of nearly all the panels above, which must exist by
    // then. The three order boxes are cleared separately, since ResetMediaPanels leaves them
    // alone.
    ResetMediaPanels();
    txtLstAz->clear();
    txtLstCode->clear();
    txtLstSubcode->clear();
}

// Enables only the controls of the chosen source: 0 is a file, 1 a CD track, 2 a recording. The
// check box for forced listening serves the two sources that play a file and is off limits for the
// CD. Disabled controls keep their contents, so going back to an earlier source finds its value
// again.
void frmLink::OptSuono_Click(int index)
{
    txtSndFile->setEnabled(index == 0);
    cmdSndFile->setEnabled(index == 0);
    TxtCDAudio->setEnabled(index == 1);
    CmdCDAudio->setEnabled(index == 1);
    TxtRec->setEnabled(index == 2);
    chkNoDirectSound->setEnabled(index != 1);
}

// Enables the inner options of the chosen command: the scope for 1, the folder for 2, and neither
// for 0, which prints. The folder box also needs the personal folder to be chosen, so a change of
// command alone doesn't always enable it.
void frmLink::OptQuestion_Click(int index)
{
    OptQSTReport(0)->setEnabled(index == 1);
    OptQSTReport(1)->setEnabled(index == 1);
    OptQSTSave(0)->setEnabled(index == 2);
    OptQSTSave(1)->setEnabled(index == 2);
    txtQSTSave->setEnabled(index == 2 && OptQSTSave(1)->isChecked());
}

// Tells whether the questionnaire's folder has the form of a full path, and shows the reason for a
// refusal only if warn is set. It looks at the text alone: whether the folder exists is not
// checked.
bool frmLink::CheckQuestionFolder(bool warn)
{
    // The folder as typed: "/home/ada/Risposte" or "C:\home\ada\Risposte".
    const QString folder = platform::TypedPath(txtQSTSave->text());
    QString message;
    // Four characters are the shortest full path with a name in it, such as "C:\a"; "C:\" alone
    // has three and is refused here. A longer text must have ":\" as its second and third
    // characters: "Risposte" has "is" there and gets the second message.
    if (folder.size() < 4)
        message = QStringLiteral("E' necessario specificare una cartella dove copiare i risultati del questionario");
    else if (folder.trimmed().mid(1, 2) != QLatin1String(":\\"))
        message = QStringLiteral("E' necessario specificare il percorso completo della cartella, per esempio ")
                  + platform::ShownPath(DefaultReportFolder());
    if (message.isEmpty())
        return true;
    if (warn)
        platform::MsgBox(message, platform::MsgIcon::Exclamation);
    return false;
}

// Only warns. The result is dropped and the user may go on elsewhere in the dialog; StoreMedia
// checks again and is what keeps such a folder out of the link.
void frmLink::txtQSTSave_LostFocus()
{
    CheckQuestionFolder(true);
}

// Puts the panels back to their defaults. LoadMedia fills only the fields that its link's action
// uses, so without this the other panels, and the unused boxes of the same panel, would go on
// showing the values of an earlier link.
void frmLink::ResetMediaPanels()
{
    OptZoom(0)->setChecked(true);
    vsbZoomSteps->setValue(10);
    // The box is set as well as the bar, so it shows 10 even if the bar already stood at 10 while
    // the box held other text.
    txtZoomSteps->setText(QStringLiteral("10"));
    optMoveImage(0)->setChecked(true);
    vsbMoveImage->setValue(10);
    TxtMoveImage->setText(QStringLiteral("10"));
    OptVideo(0)->setChecked(true);
    optTxtSearch(0)->setChecked(true);
    optTxtSrcInNode(0)->setChecked(true);
    TxtURL->setText(kDefaultUrl);
    optInternet(0)->setChecked(true);
    txtEmail->setText(kDefaultEmail);
    TxtEmailObject->setText(QStringLiteral("Informazioni"));
    OptSuono(0)->setChecked(true);
    // Checking an option that is already checked emits no toggled signal, so the slot would not
    // run. The direct call sets the enabled controls in that case too.
    OptSuono_Click(0);
    // The file boxes are filled through SetKeptPath and not setText, because StoreMedia reads them
    // back through KeptPath.
    SetKeptPath(txtSndFile, QString());
    TxtCDAudio->setText(QStringLiteral("1"));
    TxtRec->setText(QStringLiteral("Registrazione.wav"));
    chkNoDirectSound->setChecked(false);
    txtRecSound->setText(QStringLiteral("Registrazione.wav"));
    optSpeak(0)->setChecked(true);
    SetKeptPath(TxtSpkFile, QString());
    sldSpkPit->setValue(5);
    sldSpkRate->setValue(5);
    optVolume(0)->setChecked(true);
    for (int i = 0; i < 3; ++i)
        chkSwithSound(i)->setChecked(false);
    OptQuestion(0)->setChecked(true);
    OptQuestion_Click(0);
    OptQSTReport(0)->setChecked(true);
    OptQSTSave(0)->setChecked(true);
    // The box holds the path in the form ShownPath gives it. CheckQuestionFolder and StoreMedia
    // turn it back with TypedPath before they use it.
    txtQSTSave->setText(platform::ShownPath(DefaultReportFolder()));
    // The order boxes and the on-top box keep their values from link to link.
}

// Fills the panel of an action from the link's data. True means that the code belongs to one of
// these panels, not that the data was complete; false tells the caller that the action is handled
// elsewhere. A numbered option that doesn't exist leaves the earlier choice as it was.
bool frmLink::LoadMedia(int code, const QString& data)
{
    using namespace model;
    // The options of a coded field are placed in the order of its values.
    switch (code) {
    case ActZoomImage: {
        const LinkData<ActZoomImage> d(data);
        Check(OptZoom, ValueOf(d["direction"]));
        vsbZoomSteps->setValue(ValueOf(d["step"]));
        // The text is taken from the bar after it was set and not from the data, so the box shows
        // the number that StoreMedia would save.
        txtZoomSteps->setText(QString::number(vsbZoomSteps->Value()));
        return true;
    }
    case ActMoveImage: {
        const LinkData<ActMoveImage> d(data);
        Check(optMoveImage, ValueOf(d["direction"]));
        vsbMoveImage->setValue(ValueOf(d["step"]));
        TxtMoveImage->setText(QString::number(vsbMoveImage->Value()));
        return true;
    }
    case ActPlayVideo:
        Check(OptVideo, ValueOf(LinkData<ActPlayVideo>(data)["command"]));
        return true;
    case ActSearchText: {
        const LinkData<ActSearchText> d(data);
        Check(optTxtSearch, ValueOf(d["where"]));
        Check(optTxtSrcInNode, ValueOf(d["continue"]));
        return true;
    }
    case ActLinkURL: {
        const LinkData<ActLinkURL> d(data);
        TxtURL->setText(d["address"]);
        Check(optInternet, ValueOf(d["window"]));
        return true;
    }
    case ActSendEMail: {
        const LinkData<ActSendEMail> d(data);
        txtEmail->setText(d["address"]);
        TxtEmailObject->setText(d["subject"]);
        return true;
    }
    case ActPlaySound: {
        const LinkData<ActPlaySound> d(data);
        // The source decides what "sound" holds: a file's path, a track number or a recording's
        // name. It is therefore read first, and when it is absent or not a known source no sound
        // box is touched. Checking the option also enables its controls through OptSuono_Click.
        if (const auto source = d.Value<SoundSource>("source")) {
            OptSuono(int(*source))->setChecked(true);
            switch (*source) {
            case SoundSource::File: SetKeptPath(txtSndFile, d["sound"]); break;
            case SoundSource::CdTrack: TxtCDAudio->setText(d["sound"]); break;
            case SoundSource::Recording: TxtRec->setText(d["sound"]); break;
            }
        }
        // An empty field leaves the box unchecked, and otherwise any value but No checks it. The
        // sounds of ActSwitchSound below are read the stricter way, where only Yes counts.
        chkNoDirectSound->setChecked(!d["forceListening"].isEmpty()
                                     && ValueOf(d["forceListening"]) != qint32(LinkFlag::No));
        return true;
    }
    case ActRecSound:
        txtRecSound->setText(LinkData<ActRecSound>(data)["recording"]);
        return true;
    case ActSpeak: {
        const LinkData<ActSpeak> d(data);
        Check(optSpeak, ValueOf(d["source"]));
        SetKeptPath(TxtSpkFile, d["file"]);
        // setText doesn't emit textEdited, so the slider would stay where it was. UpdateUpdown
        // brings it in line with the box, which matters because StoreMedia saves the slider's
        // value.
        txtSpkPit->setText(d["pitch"]);
        common::UpdateUpdown(txtSpkPit, sldSpkPit);
        txtSpkRate->setText(d["rate"]);
        common::UpdateUpdown(txtSpkRate, sldSpkRate);
        return true;
    }
    case ActSetVolume:
        Check(optVolume, ValueOf(LinkData<ActSetVolume>(data)["control"]));
        return true;
    case ActSwitchSound: {
        const LinkData<ActSwitchSound> d(data);
        const auto on = [&d](LinkData<ActSwitchSound>::Field field) {
            return ValueOf(d[field]) == qint32(LinkFlag::Yes);
        };
        chkSwithSound(0)->setChecked(on("nodeSounds"));
        chkSwithSound(1)->setChecked(on("slideSounds"));
        chkSwithSound(2)->setChecked(on("soundTrack"));
        return true;
    }
    case ActQuestion: {
        const LinkData<ActQuestion> d(data);
        // Only two commands have more fields: showing the report has a scope and saving it has a
        // place. The folder is read only for a named place; for the installation folder the box
        // keeps the text it had.
        const int option = ValueOf(d["command"]);
        Check(OptQuestion, option);
        if (option == qint32(ReportCommand::Show)) {
            Check(OptQSTReport, ValueOf(d["scope"]));
        } else if (option == qint32(ReportCommand::Save)) {
            Check(OptQSTSave, ValueOf(d["saveIn"]));
            if (ValueOf(d["saveIn"]) == qint32(ReportFolder::Named))
                txtQSTSave->setText(platform::ShownPath(d["folder"]));
        }
        return true;
    }
    case ActListProduct: {
        const LinkData<ActListProduct> d(data);
        txtLstAz->setText(d["company"]);
        txtLstCode->setText(d["product"]);
        txtLstSubcode->setText(d["subCode"]);
        return true;
    }
    case ActListOrder:
        chkListAlwaysOnTop->setChecked(LinkData<ActListOrder>(data).Is("window", OnTop::On));
        return true;
    // The action has no data, but the code is still reported as handled.
    case ActListPrint:
        return true;
    default:
        return false;
    }
}

// Writes the panel of an action into the link's data. Ok means stored, Failed that the user was
// told what is missing, and Unknown that the code belongs to other panels. Each check comes before
// setData, so a refused panel leaves the link's data as it was. A new action needs a case both
// here and in LoadMedia.
frmLink::Stored frmLink::StoreMedia(int code, model::classMxLink& link)
{
    using namespace model;
    const auto number = [](int value) { return QString::number(value); };
    switch (code) {
    case ActZoomImage:
        link.setData(LinkData<ActZoomImage>()
                         .Set("direction", number(Checked(OptZoom)))
                         .Set("step", number(vsbZoomSteps->Value()))
                         .Data());
        return Stored::Ok;
    case ActMoveImage:
        link.setData(LinkData<ActMoveImage>()
                         .Set("direction", number(Checked(optMoveImage)))
                         .Set("step", number(vsbMoveImage->Value()))
                         .Data());
        return Stored::Ok;
    case ActPlayVideo:
        link.setData(LinkData<ActPlayVideo>().Set("command", number(Checked(OptVideo))).Data());
        return Stored::Ok;
    case ActSearchText:
        link.setData(LinkData<ActSearchText>()
                         .Set("where", number(Checked(optTxtSearch)))
                         .Set("continue", number(Checked(optTxtSrcInNode)))
                         .Data());
        return Stored::Ok;
    case ActLinkURL:
        // An address of blanks alone counts as missing.
        if (TxtURL->text().trimmed().isEmpty())
            return Fail(QStringLiteral("Non è stato specificato nessun indirizzo Internet"));
        link.setData(
            LinkData<ActLinkURL>().Set("address", TxtURL->text()).Set("window", number(Checked(optInternet))).Data());
        return Stored::Ok;
    case ActSendEMail:
        link.setData(
            LinkData<ActSendEMail>().Set("address", txtEmail->text()).Set("subject", TxtEmailObject->text()).Data());
        return Stored::Ok;
    case ActPlaySound: {
        LinkData<ActPlaySound> d;
        // The option's index is read as the number of a SoundSource. The fallback only serves an
        // index that matches none.
        switch (ValueOfNumber<SoundSource>(Checked(OptSuono)).value_or(SoundSource::Recording)) {
        case SoundSource::File:
            if (txtSndFile->text().isEmpty())
                return Fail(QStringLiteral("Non è stato specificato nessun suono da riprodurre"));
            d.Set("source", SoundSource::File).Set("sound", KeptPath(txtSndFile));
            break;
        case SoundSource::CdTrack: {
            // The parsed number is stored and not the text, so "07" goes into the link as "7".
            // Zero is refused, as tracks count from 1.
            const int track = ValueOf(TxtCDAudio->text());
            if (track == 0)
                return Fail(QStringLiteral("E' necessario specificare un numero traccia maggiore di zero"));
            d.Set("source", SoundSource::CdTrack).Set("sound", number(track));
            break;
        }
        case SoundSource::Recording:
            if (TxtRec->text().trimmed().isEmpty())
                return Fail(QStringLiteral("E' necessario specificare il nome del file Wave del suono registrato"));
            // The completed name goes back into the box first, so the user sees the name that is
            // checked and stored: "voce" becomes "voce.wav", even if it is then refused.
            TxtRec->setText(WaveName(TxtRec->text()));
            // PathIn serves here only to test the name; the path it would give in the temporary
            // folder is not kept. The link stores the bare name. NameRefusal supplies the message,
            // which is why Failed is returned directly and not through Fail.
            if (!runtime::Recordings::PathIn(platform::TempFolder(), TxtRec->text())) {
                common::ShowNotice(runtime::Recordings::NameRefusal(TxtRec->text()));
                return Stored::Failed;
            }
            d.Set("source", SoundSource::Recording).Set("sound", TxtRec->text());
            break;
        }
        // The flag is written for all three sources. For a CD track the box is disabled, but its
        // last state is stored all the same.
        link.setData(d.SetFlag("forceListening", chkNoDirectSound->isChecked()).Data());
        return Stored::Ok;
    }
    case ActRecSound:
        if (txtRecSound->text().trimmed().isEmpty())
            return Fail(QStringLiteral("E' necessario specificare il nome del file Wave dove registrare il suono"));
        // The same steps as for a sound played from a recording. Both actions thus complete a name
        // alike, and "voce" typed in either panel means the same "voce.wav".
        txtRecSound->setText(WaveName(txtRecSound->text()));
        if (!runtime::Recordings::PathIn(platform::TempFolder(), txtRecSound->text())) {
            common::ShowNotice(runtime::Recordings::NameRefusal(txtRecSound->text()));
            return Stored::Failed;
        }
        link.setData(LinkData<ActRecSound>().Set("recording", txtRecSound->text()).Data());
        return Stored::Ok;
    case ActSpeak: {
        // The file is required only when it is the chosen source. Its path is stored in both
        // cases, so a link that reads the text field still remembers the file. Pitch and rate come
        // from the sliders, whose range keeps them from 0 to 9 whatever the boxes show.
        const bool file = optSpeak(int(SpeakSource::File))->isChecked();
        if (file && TxtSpkFile->text().isEmpty())
            return Fail(QStringLiteral("E' necessario specificare il nome del file di testo da riprodurre"));
        link.setData(LinkData<ActSpeak>()
                         .Set("source", file ? SpeakSource::File : SpeakSource::TextField)
                         .Set("file", KeptPath(TxtSpkFile))
                         .Set("pitch", number(sldSpkPit->value()))
                         .Set("rate", number(sldSpkRate->value()))
                         .Data());
        return Stored::Ok;
    }
    case ActSetVolume:
        link.setData(LinkData<ActSetVolume>().Set("control", number(Checked(optVolume))).Data());
        return Stored::Ok;
    case ActSwitchSound: {
        const bool node = chkSwithSound(0)->isChecked();
        const bool slide = chkSwithSound(1)->isChecked();
        const bool track = chkSwithSound(2)->isChecked();
        // With no sound chosen the action would have nothing to switch, so at least one is
        // required.
        if (!node && !slide && !track)
            return Fail(QStringLiteral("E' necessario effettuare la scelta di almeno una voce"));
        link.setData(LinkData<ActSwitchSound>()
                         .SetFlag("nodeSounds", node)
                         .SetFlag("slideSounds", slide)
                         .SetFlag("soundTrack", track)
                         .Data());
        return Stored::Ok;
    }
    case ActQuestion:
        // Each command stores only its own fields, so a scope or folder left over on the panel
        // doesn't get into a link that prints.
        switch (ValueOfNumber<ReportCommand>(Checked(OptQuestion)).value_or(ReportCommand::Save)) {
        case ReportCommand::Print:
            link.setData(LinkData<ActQuestion>().Set("command", ReportCommand::Print).Data());
            break;
        case ReportCommand::Show:
            link.setData(LinkData<ActQuestion>()
                             .Set("command", ReportCommand::Show)
                             .Set("scope", number(Checked(OptQSTReport)))
                             .Data());
            break;
        case ReportCommand::Save:
            if (OptQSTSave(int(ReportFolder::Installation))->isChecked()) {
                link.setData(LinkData<ActQuestion>()
                                 .Set("command", ReportCommand::Save)
                                 .Set("saveIn", ReportFolder::Installation)
                                 .Data());
            } else {
                // Enter closes the dialog without the box losing the focus.
                if (!CheckQuestionFolder(true))
                    return Stored::Failed;
                // The folder is stored in the form TypedPath gives, the same one
                // CheckQuestionFolder has just accepted, and LoadMedia passes it through ShownPath
                // again for display.
                link.setData(LinkData<ActQuestion>()
                                 .Set("command", ReportCommand::Save)
                                 .Set("saveIn", ReportFolder::Named)
                                 .Set("folder", platform::TypedPath(txtQSTSave->text()).trimmed())
                                 .Data());
            }
            break;
        }
        return Stored::Ok;
    case ActListProduct:
        // The company and product codes are both required, while the subcode may stay empty and is
        // then stored empty.
        if (txtLstAz->text().trimmed().isEmpty())
            return Fail(QStringLiteral("Manca il codice dell'azienda."));
        if (txtLstCode->text().trimmed().isEmpty())
            return Fail(QStringLiteral("Manca il codice del prodotto."));
        link.setData(LinkData<ActListProduct>()
                         .Set("company", txtLstAz->text())
                         .Set("product", txtLstCode->text())
                         .Set("subCode", txtLstSubcode->text())
                         .Data());
        return Stored::Ok;
    case ActListOrder:
        link.setData(LinkData<ActListOrder>()
                         .Set("window", chkListAlwaysOnTop->isChecked() ? OnTop::On : OnTop::Off)
                         .Data());
        return Stored::Ok;
    // There is nothing to store, so the link's data is left as it is.
    case ActListPrint:
        return Stored::Ok;
    default:
        return Stored::Unknown;
    }
}

} // namespace editor
