/*
 * Edits the settings of a document in a modal form with three tabs and hands them back through an
 * exchange structure. ShowOvdPropertiesDialog fills the controls, runs the form and copies the
 * values back when it was closed with OK and is marked modified. Several settings are held by a
 * pair of controls kept in step by signals: a scroll bar holds the width or height that its box
 * shows, and a slider follows the volume typed beside it. A file box shows a shortened name, while
 * a tag on the same box keeps the full choice.
 */
#include "editor/shell/frmOvdProperties.h"

#include "editor/shell/AuthoringShell.h"

#include "runtime/RuntimeServices.h"

#include "common/FileQuestion.h"
#include "common/frmNewDocument.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "model/DocumentDialogOpener.h"
#include "model/classOvdDocument.h"

#include "platform/ui/CommonDialog.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScrollBar.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QVariant>

namespace editor {

namespace {

// Name of the dynamic Qt property in which a file box carries its full choice; setFileTag writes
// it and FileTag reads it.
const char* const kTagProperty = "Tag";

QWidget* AddPage(QTabWidget* tabs, const QString& caption)
{
    auto* page = new QWidget(tabs);
    tabs->addTab(page, caption);
    return page;
}

// Each entry is a caption, a bar, the patterns and a closing bar; several patterns in one entry
// are separated by semicolons.
QStringList PointerTypes()
{
    return {QStringLiteral("Tutti i file|*.cur;*.ico|"), QStringLiteral("Cursore (*.cur)|*.cur|"),
            QStringLiteral("Icona (*.ico)|*.ico|")};
}

// The file dialog's preview kinds.
constexpr int kPicturePreview = 1;
constexpr int kSoundPreview = 4;

} // namespace

// Builds the tabs and connects the controls. Starting values are set along the way, some of them
// after the handlers are connected, so the modified mark is cleared only at the end.
frmOvdProperties::frmOvdProperties(QWidget* parent) : ShellDialog(parent)
{
    setObjectName(QStringLiteral("frmOvdProperties"));
    setWindowTitle(QStringLiteral("Impostazioni del documento"));
    RemoveCloseBox();
    SetSizeTwips(6840, 5235);

    tabProp = Add<QTabWidget>(QStringLiteral("tabProp"), QString(), 120, 120, 6600, 4470);

    // ---- "Generali"
    QWidget* general = AddPage(tabProp, QStringLiteral("Generali"));
    auto* fraProtection = Add<QGroupBox>(QStringLiteral("fraProtection"), QStringLiteral("Protezione"), 120, 120,
                                         6240, 735, general);
    chkPassword = Add<QCheckBox>(QStringLiteral("chkPassword"), QStringLiteral("Password per aprire il documento:"),
                                 240, 330, 3360, 255, fraProtection);
    txtPassword = Add<QLineEdit>(QStringLiteral("txtPassword"), QString(), 3720, 300, 2280, 315, fraProtection);
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setMaxLength(9);
    // Matches chkPassword, which starts unchecked; its toggled handler further down switches the
    // box on and off.
    txtPassword->setEnabled(false);

    auto* fraResolution = Add<QGroupBox>(QStringLiteral("fraResolution"), QStringLiteral("Risoluzione documento"),
                                         120, 960, 6240, 1455, general);
    const QString resolutions[] = {QStringLiteral("640 x 480 pixel"), QStringLiteral("800 x 600 pixel"),
                                   QStringLiteral("Personale")};
    // The index of a button is the value Resolution returns and the exchange stores: 0 and 1 are
    // the fixed sizes, 2 is the custom one. The tops 330, 690 and 1050 put the last two in line
    // with the width and height labels.
    for (int i = 0; i < 3; ++i)
        optResolut[size_t(i)] = Add<QRadioButton>(QStringLiteral("optResolut(%1)").arg(i), resolutions[i], 240,
                                                  330 + i * 360, 2400, 255, fraResolution);
    Add<QLabel>(QStringLiteral("lblWidth"), QStringLiteral("Larghez.:"), 2880, 690, 900, 255, fraResolution);
    txtWidth = Add<QLineEdit>(QStringLiteral("txtWidth"), QString(), 3840, 660, 780, 315, fraResolution);
    vsbWidth = AddVScrollBar(QStringLiteral("vsbWidth"), 4620, 660, 255, 315, fraResolution);
    Add<QLabel>(QStringLiteral("lblHeight"), QStringLiteral("Altezza:"), 2880, 1050, 900, 255, fraResolution);
    txtHeight = Add<QLineEdit>(QStringLiteral("txtHeight"), QString(), 3840, 1020, 780, 315, fraResolution);
    vsbHeight = AddVScrollBar(QStringLiteral("vsbHeight"), 4620, 1020, 255, 315, fraResolution);
    // The top end is the largest value.
    vsbWidth->setMin(1280);
    vsbWidth->setMax(320);
    vsbHeight->setMin(1024);
    vsbHeight->setMax(240);
    // The handlers copy the two pointers, since box and bar end with each pass of the loop while
    // the signals come later. The limits run from 320 to 1280 for the width and from 240 to 1024
    // for the height, so four digits are enough.
    for (auto [box, bar] : {std::pair{txtWidth, vsbWidth}, std::pair{txtHeight, vsbHeight}}) {
        box->setMaxLength(4);
        connect(bar, &platform::ScrollBar::Change, this, [this, box, bar] {
            box->setText(QString::number(bar->Value()));
            MarkModified();
        });
        AddNumberBox(box, bar);
    }
    vsbWidth->setValue(640);
    vsbHeight->setValue(480);
    // Changing the choice emits toggled from the button switched off as well as from the one
    // switched on, so ResolutionChosen can run twice for one click. It works from the current
    // state alone, which makes the repetition harmless.
    for (QRadioButton* option : optResolut)
        connect(option, &QRadioButton::toggled, this, [this] { ResolutionChosen(); });
    // No option is checked yet, so this call disables the boxes and scroll bars until the custom
    // size is chosen.
    ResolutionChosen();

    auto* fraPassage = Add<QGroupBox>(QStringLiteral("fraPassage"),
                                      QStringLiteral("Passaggio tra un documento e l'altro"), 120, 2520, 6240, 1095,
                                      general);
    chkKeepSoundTrack = Add<QCheckBox>(QStringLiteral("chkKeepSoundTrack"),
                                       QStringLiteral("Mantieni in esecuzione la colonna sonora"), 240, 330, 5880,
                                       255, fraPassage);
    chkKeepLanguage = Add<QCheckBox>(QStringLiteral("chkKeepLanguage"),
                                     QStringLiteral("Mantieni le impostazioni della lingua"), 240, 690, 5880, 255,
                                     fraPassage);

    // ---- "Varie"
    QWidget* various = AddPage(tabProp, QStringLiteral("Varie"));
    auto* fraPointer = Add<QGroupBox>(QStringLiteral("fraPointer"), QStringLiteral("Puntatore"), 120, 120, 6240,
                                      1695, various);
    Add<QLabel>(QStringLiteral("lblPointer"), QStringLiteral("Puntatore del documento:"), 240, 300, 4400, 255,
                fraPointer);
    txtPointer = Add<QLineEdit>(QStringLiteral("txtPointer"), QString(), 240, 570, 4440, 315, fraPointer);
    cmdPointer = Add<QPushButton>(QStringLiteral("cmdPointer"), QStringLiteral("Scegli..."), 4800, 540, 1200, 375,
                                  fraPointer);
    Add<QLabel>(QStringLiteral("lblSelectionPointer"), QStringLiteral("Puntatore sulle aree attive:"), 240, 990,
                4400, 255, fraPointer);
    txtSelectionPointer = Add<QLineEdit>(QStringLiteral("txtSelectionPointer"), QString(), 240, 1260, 4440, 315,
                                         fraPointer);
    cmdSelectionPointer = Add<QPushButton>(QStringLiteral("cmdSelectionPointer"), QStringLiteral("Scegli..."), 4800,
                                           1230, 1200, 375, fraPointer);

    auto* fraClickSound = Add<QGroupBox>(QStringLiteral("fraClickSound"),
                                         QStringLiteral("Suono per il click sull'area attiva"), 120, 1920, 6240, 795,
                                         various);
    txtClickSound = Add<QLineEdit>(QStringLiteral("txtClickSound"), QString(), 240, 330, 4440, 315, fraClickSound);
    cmdClickSound = Add<QPushButton>(QStringLiteral("cmdClickSound"), QStringLiteral("Scegli..."), 4800, 300, 1200,
                                     375, fraClickSound);

    auto* fraScreen = Add<QGroupBox>(QStringLiteral("fraScreen"), QStringLiteral("Sfondo dello schermo"), 120, 2820,
                                     6240, 795, various);
    Add<QLabel>(QStringLiteral("lblScreen"), QStringLiteral("Colore dello sfondo dello schermo:"), 240, 360, 3600,
                255, fraScreen);
    lblBackColor = Add<QLabel>(QStringLiteral("lblBackColor"), QString(), 3960, 330, 975, 315, fraScreen);
    setLabelColor(lblBackColor, 0);
    lblBackColor->setCursor(Qt::PointingHandCursor);
    OnClick(lblBackColor, [this] {
        // The label and the exchange hold the colour as a signed number, the colour dialog takes
        // an unsigned one; the casts keep the same 32 bits. Working on a local copy leaves the
        // label untouched when the dialog is cancelled.
        quint32 colour = quint32(LabelColor(lblBackColor));
        if (!common::InputColor(dlgCommon, colour))
            return;
        setLabelColor(lblBackColor, qint32(colour));
        MarkModified();
    });

    // ---- "Suoni"
    QWidget* sounds = AddPage(tabProp, QStringLiteral("Suoni"));
    auto* fraSoundTrack = Add<QGroupBox>(QStringLiteral("fraSoundTrack"), QStringLiteral("Colonna sonora"), 120, 120,
                                         6240, 2655, sounds);
    Add<QLabel>(QStringLiteral("lblSoundTrack"), QStringLiteral("Suona in ordine i seguenti file:"), 240, 300, 4400,
                255, fraSoundTrack);
    // The four rows start at 630, 1050, 1470 and 1890, so the last box ends at 2205, above the
    // check box at 2310. The captions count from 1, the arrays from 0.
    for (int i = 0; i < 4; ++i) {
        const int top = 630 + i * 420;
        Add<QLabel>(QStringLiteral("lblSound(%1)").arg(i), QStringLiteral("%1)").arg(i + 1), 240, top + 30, 360, 255,
                    fraSoundTrack);
        txtSound[size_t(i)] = Add<QLineEdit>(QStringLiteral("txtSound(%1)").arg(i), QString(), 600, top, 4080, 315,
                                             fraSoundTrack);
        cmbFile[size_t(i)] = Add<QPushButton>(QStringLiteral("cmbFile(%1)").arg(i), QStringLiteral("Scegli..."), 4800,
                                              top - 30, 1200, 375, fraSoundTrack);
    }
    chkLoopSound = Add<QCheckBox>(QStringLiteral("chkLoopSound"), QStringLiteral("Riavvia al termine"), 240, 2310,
                                  4400, 255, fraSoundTrack);

    auto* fraVolume = Add<QGroupBox>(QStringLiteral("fraVolume"), QStringLiteral("Volume %"), 120, 2880, 6240, 1095,
                                     sounds);
    // Builds one row of caption, box and slider and stores the two controls in the members passed
    // by reference. The name gets the prefixes lbl, txt and sld, so VolWave gives txtVolWave and
    // sldVolWave.
    const auto volume = [&](const QString& name, const QString& caption, int top, QLineEdit*& box,
                            QSlider*& slider) {
        Add<QLabel>(QStringLiteral("lbl") + name, caption, 240, top + 30, 1320, 255, fraVolume);
        box = Add<QLineEdit>(QStringLiteral("txt") + name, QString(), 1560, top, 600, 315, fraVolume);
        box->setMaxLength(3);
        slider = Add<QSlider>(QStringLiteral("sld") + name, QString(), 2280, top - 30, 3840, 375, fraVolume);
        slider->setOrientation(Qt::Horizontal);
        // The range must be set before the value: a new slider ends at 99 and would cut 100 down.
        // Both starting values are set before the handlers are connected and so trigger none of
        // them.
        slider->setRange(0, 100);
        slider->setValue(100);
        box->setText(QStringLiteral("100"));
        SelectTextOnFocus(box);
        QLineEdit* text = box;
        QSlider* bar = slider;
        // Moving the slider to 40 writes "40" into the box, whose textChanged then runs
        // VolumeTyped. If the slider moves as a result of typing, the guard is set and the text is
        // left alone, so the box is not rewritten under the user's hands.
        connect(bar, &QSlider::valueChanged, this, [this, text, bar] {
            if (!m_volumeGuard)
                text->setText(QString::number(bar->value()));
            MarkModified();
        });
        connect(text, &QLineEdit::textChanged, this, [this, text, bar] {
            VolumeTyped(text, bar);
            MarkModified();
        });
    };
    volume(QStringLiteral("VolWave"), QStringLiteral("Suoni Wave:"), 330, txtVolWave, sldVolWave);
    volume(QStringLiteral("VolMidi"), QStringLiteral("Suoni Midi:"), 690, txtVolMidi, sldVolMidi);

    // The file boxes are read-only; keys clear them.
    for (QLineEdit* box : {txtPointer, txtSelectionPointer, txtClickSound, txtSound[0], txtSound[1], txtSound[2],
                           txtSound[3]}) {
        box->setReadOnly(true);
        // Sends the keys of the box through eventFilter, which empties it.
        box->installEventFilter(this);
    }
    connect(cmdPointer, &QPushButton::clicked, this, [this] {
        ChooseFile(txtPointer, QStringLiteral("Scegli il puntatore per il documento"), PointerTypes(),
                   kPicturePreview);
    });
    connect(cmdSelectionPointer, &QPushButton::clicked, this, [this] {
        ChooseFile(txtSelectionPointer, QStringLiteral("Scegli il puntatore per l'area attiva"), PointerTypes(),
                   kPicturePreview);
    });
    connect(cmdClickSound, &QPushButton::clicked, this, [this] {
        ChooseFile(txtClickSound, QStringLiteral("Scegli il suono per il click sull'area attiva"),
                   {QStringLiteral("File Audio (*.wav)|*.wav|")}, kSoundPreview);
    });
    for (int i = 0; i < 4; ++i) {
        // The index is captured by value, because the loop has long ended when a button is
        // clicked. cmbFile(i) fills txtSound(i).
        connect(cmbFile[size_t(i)], &QPushButton::clicked, this, [this, i] {
            ChooseFile(txtSound[size_t(i)], QStringLiteral("Scegli il suono per la colonna sonora"),
                       {QStringLiteral("Tutti i file|*.mid;*.rmi;*.wav|"),
                        QStringLiteral("Sequencer Midi (*.mid;*.rmi)|*.mid|"),
                        QStringLiteral("File Audio (*.wav)|*.wav|")},
                       kSoundPreview);
        });
    }

    for (QCheckBox* box : {chkPassword, chkKeepSoundTrack, chkKeepLanguage, chkLoopSound})
        connect(box, &QCheckBox::toggled, this, [this] { MarkModified(); });
    // Also runs when the box is checked from code, so ShowOvdPropertiesDialog need not enable
    // txtPassword itself. Unchecking keeps the text, which is still copied to the exchange;
    // chkPassword tells whether the password is wanted.
    connect(chkPassword, &QCheckBox::toggled, this, [this](bool on) { txtPassword->setEnabled(on); });
    connect(txtPassword, &QLineEdit::textChanged, this, [this] { MarkModified(); });

    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&OK"), 4200, 4740, 1200, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"), 5520, 4740, 1200, 375);
    cmdOk->setDefault(true);
    // With tab focus only, a mouse click on OK or Cancel does not take the focus from the box
    // being edited. The check in the OK handler depends on this, as it looks at the number box
    // that has the focus.
    cmdOk->setFocusPolicy(Qt::TabFocus);
    cmdCancel->setFocusPolicy(Qt::TabFocus);
    setCancelButton(cmdCancel);
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        // A number box that fails the check keeps the form open. Cancel closes without it, since
        // its values are dropped.
        if (CheckFocusedNumberBox())
            common::Utility::DialogClose(this, 1);
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { common::Utility::DialogClose(this, 2); });

    tabProp->setCurrentIndex(0);
    ClearModified(); // the form's own starting values are no change
    common::Utility::CenterForm(this);
}

// Gives an empty string for a box that was never given a tag.
QString frmOvdProperties::FileTag(const QLineEdit* box)
{
    return box->property(kTagProperty).toString();
}

void frmOvdProperties::setFileTag(QLineEdit* box, const QString& tag)
{
    box->setProperty(kTagProperty, tag);
}

// Gives -1 while no option is checked, as in a new form or after an exchange value outside 0 to 2.
// Callers must allow for it.
int frmOvdProperties::Resolution() const
{
    for (int i = 0; i < 3; ++i)
        if (optResolut[size_t(i)]->isChecked())
            return i;
    return -1;
}

// Brings the size controls in line with the chosen option. A valid preset is put into the scroll
// bars, whose Change handlers write the boxes; without one the bars keep their values. Only option
// 2 lets the user change the size.
void frmOvdProperties::ResolutionChosen()
{
    const bool custom = optResolut[2]->isChecked();
    if (const QSize preset = common::PresetResolution(Resolution()); preset.isValid()) {
        vsbWidth->setValue(preset.width());
        vsbHeight->setValue(preset.height());
    }
    // The list type is spelled out because the elements are pointers to different classes, from
    // which no common type could be deduced.
    for (QWidget* control : std::initializer_list<QWidget*>{txtWidth, vsbWidth, txtHeight, vsbHeight})
        control->setEnabled(custom);
    MarkModified();
}

// Passes the typed text and its slider to UpdateUpdown with the guard set. A change of the text
// made in there comes back here through textChanged and returns at once, and the slider's handler
// does not write the box. One guard serves both volumes, which is enough as the calls do not
// overlap.
void frmOvdProperties::VolumeTyped(QLineEdit* box, QSlider* slider)
{
    if (m_volumeGuard)
        return;
    // The slider's answer writes the box again: no second check.
    m_volumeGuard = true;
    common::UpdateUpdown(box, slider);
    m_volumeGuard = false;
}

// Asks for a file and puts it into the box. An empty answer leaves text, tag and modified mark as
// they were.
void frmOvdProperties::ChooseFile(QLineEdit* box, const QString& title, const QStringList& types, int preview)
{
    QString chosen;
    {
        // The inner block ends the hourglass before the box is filled; chosen is declared outside
        // to outlive it.
        const Hourglass hourglass;
        // The form can be destroyed while the file dialog is open, and box goes with it, so this
        // is tested before the box is used.
        QPointer<frmOvdProperties> alive(this);
        const auto document = runtime::Document();
        chosen = common::FileQuestion{.title = title,
                                      .types = types,
                                      .preview = preview,
                                      .docPath = document ? document->Path() : QString()}
                     .Ask();
        if (!alive || chosen.isEmpty())
            return;
    }
    // The text is what StripPath leaves of the choice, the tag is the choice in full. They must
    // change together, because both are handed back to the caller.
    box->setText(common::Utility::StripPath(chosen));
    setFileTag(box, chosen);
    // Needed because the file boxes have no textChanged handler that would mark the change.
    MarkModified();
}

// Empties a file box by key. Delete works in all seven boxes, Backspace and Cancel in the four of
// the sound track only: Backspace clears txtSound(2) but is passed on from txtPointer. Events of
// other objects go to the base class as well.
bool frmOvdProperties::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Null when the watched object is no line edit; both tests below then fail and the key is
        // passed on.
        auto* box = qobject_cast<QLineEdit*>(watched);
        const bool soundTrack = box && std::find(txtSound.begin(), txtSound.end(), box) != txtSound.end();
        const bool file = box && (box == txtPointer || box == txtSelectionPointer || box == txtClickSound);
        const bool clears = key == Qt::Key_Delete
                            || (soundTrack && (key == Qt::Key_Backspace || key == Qt::Key_Cancel));
        if ((file || soundTrack) && clears) {
            box->clear();
            // The tag has to go with the text, or the removed file would still be handed back as
            // the full choice.
            setFileTag(box, QString());
            MarkModified();
            return true;
        }
    }
    return ShellDialog::eventFilter(watched, event);
}

// Runs the dialog on the exchange; true when it was closed with OK and marked modified. On any
// other way out the exchange is left unchanged.
bool ShowOvdPropertiesDialog(model::OvdPropertiesDialog& dialog)
{
    QPointer<frmOvdProperties> form = new frmOvdProperties;
    form->chkKeepSoundTrack->setChecked(dialog.chkKeepSoundTrack == 1);
    form->chkKeepLanguage->setChecked(dialog.chkKeepLanguage == 1);
    form->chkPassword->setChecked(dialog.chkPassword == 1);
    form->txtPassword->setText(dialog.txtPassword);
    // The size goes in before the option. Checking an option runs ResolutionChosen, which may
    // replace the size by a preset; in the other order the stored size would overwrite that
    // preset.
    form->vsbWidth->setValue(dialog.vsbWidth);
    form->vsbHeight->setValue(dialog.vsbHeight);
    // A value outside 0 to 2 checks no option; the size controls then stay disabled and Resolution
    // gives -1.
    if (dialog.optResolut >= 0 && dialog.optResolut < 3)
        form->optResolut[size_t(dialog.optResolut)]->setChecked(true);
    // Fills text and tag together, as ChooseFile does. Neither marks the form as modified.
    const auto file = [](QLineEdit* box, const QString& text, const QString& tag) {
        box->setText(text);
        frmOvdProperties::setFileTag(box, tag);
    };
    file(form->txtPointer, dialog.txtPointer, dialog.txtPointerTag);
    file(form->txtSelectionPointer, dialog.txtSelectionPointer, dialog.txtSelectionPointerTag);
    file(form->txtClickSound, dialog.txtClickSound, dialog.txtClickSoundTag);
    frmOvdProperties::setLabelColor(form->lblBackColor, dialog.lblBackColor);
    for (size_t i = 0; i < 4; ++i)
        file(form->txtSound[i], dialog.txtSound[i], dialog.txtSoundTag[i]);
    form->chkLoopSound->setChecked(dialog.chkLoopSound == 1);
    // A text differing from the starting "100" reaches the slider through textChanged and
    // VolumeTyped, so the sliders are not set here.
    form->txtVolWave->setText(dialog.txtVolWave);
    form->txtVolMidi->setText(dialog.txtVolMidi);

    platform::RunModal(form);
    // The form may be gone when the modal run ends; nothing can be read from it then.
    if (!form)
        return false;
    const bool confirmed = common::Utility::DialogOk(form) && form->Modified();
    if (confirmed) {
        dialog.chkKeepSoundTrack = form->chkKeepSoundTrack->isChecked() ? 1 : 0;
        dialog.chkKeepLanguage = form->chkKeepLanguage->isChecked() ? 1 : 0;
        dialog.chkPassword = form->chkPassword->isChecked() ? 1 : 0;
        dialog.txtPassword = form->txtPassword->text();
        dialog.optResolut = form->Resolution();
        // The size is read from the scroll bars, which hold it as numbers, not from the text boxes
        // beside them.
        dialog.vsbWidth = form->vsbWidth->Value();
        dialog.vsbHeight = form->vsbHeight->Value();
        dialog.txtPointer = form->txtPointer->text();
        dialog.txtPointerTag = frmOvdProperties::FileTag(form->txtPointer);
        dialog.txtSelectionPointer = form->txtSelectionPointer->text();
        dialog.txtSelectionPointerTag = frmOvdProperties::FileTag(form->txtSelectionPointer);
        dialog.txtClickSound = form->txtClickSound->text();
        dialog.txtClickSoundTag = frmOvdProperties::FileTag(form->txtClickSound);
        dialog.lblBackColor = frmOvdProperties::LabelColor(form->lblBackColor);
        for (size_t i = 0; i < 4; ++i) {
            dialog.txtSound[i] = form->txtSound[i]->text();
            dialog.txtSoundTag[i] = frmOvdProperties::FileTag(form->txtSound[i]);
        }
        dialog.chkLoopSound = form->chkLoopSound->isChecked() ? 1 : 0;
        // The volumes come in as text but go back as the sliders' numbers, which stay within 0 to
        // 100 whatever was typed. The text fields of the exchange are not updated.
        dialog.sldVolWave = form->sldVolWave->value();
        dialog.sldVolMidi = form->sldVolMidi->value();
    }
    // Comes after all values have been copied, and also runs when the dialog was cancelled.
    form->Unload();
    return confirmed;
}

} // namespace editor
