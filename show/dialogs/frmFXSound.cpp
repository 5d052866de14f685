/*
 * Runs the dialog for an object's sound and the wait after it, replaying the sound as the sliders
 * move. ShowFXSound fills the controls, calls ComeUp, which loads the file into fxdPreview and
 * clears the modified mark, then hands RunAndCopyBack the closure that stores the values. Stored
 * numbers are slider units; the Preview methods turn them into the control's own scale.
 * m_suspended lets code change settings without starting playback, and m_fileRate carries the
 * loaded file's rate from LoadSound to PreviewFrequency.
 */
#include "show/dialogs/frmFXSound.h"

#include "show/dialogs/ShowSlideDialogs.h"

#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "model/SlideObject.h"
#include "model/classFXSound.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/sound/FxSound.h"
#include "platform/ui/Events.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScreenPointer.h"
#include "platform/ui/ScrollBar.h"
#include "runtime/SlideContent.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>

namespace show::dialogs {

namespace {

// Channel of the preview on its own control.
constexpr int kPreviewChannel = 1;

} // namespace

frmFXSound::frmFXSound(QWidget* parent)
    : ObjectDialog(parent)
{
    setObjectName(QStringLiteral("frmFXSound"));
    setWindowTitle(QStringLiteral("Proprietà - Suono e attesa"));
    SetSizeTwips(6255, 4335);
    // Created before the sliders, whose handler SettingChanged uses it. The dialog is its parent
    // and deletes it.
    fxdPreview = new platform::sound::FxSound(this);
    fxdPreview->setObjectName(QStringLiteral("fxdPreview"));

    tabProperties = AddPages(QStringLiteral("tabProperties"), {QStringLiteral("Suono"), QStringLiteral("Attesa")}, 120,
                             120, 6015, 3615);
    QWidget* sound = Page(tabProperties, 0);
    auto* fraSound = Add<QGroupBox>(QStringLiteral("fraSound"), QStringLiteral("Suono"), 120, 120, 5655, 1155, sound);
    Add<QLabel>(QString(), QStringLiteral("Quando compare l'oggetto suona il file:"), 150, 300, 5355, 255, fraSound);
    txtSuono = Add<QLineEdit>(QStringLiteral("txtSuono"), QString(), 150, 645, 4200, 315, fraSound);
    txtSuono->setReadOnly(true);
    AddClearKeys(txtSuono, [this] {
        SetSound(QString());
        MarkModified();
    });
    cmbSound = Add<QPushButton>(QStringLiteral("cmbSound"), QStringLiteral("Scegli..."), 4440, 630, 1095, 345,
                                fraSound);
    connect(cmbSound, &QPushButton::clicked, this, [this] { ChooseSound(); });

    auto* fraSettings = Add<QGroupBox>(QStringLiteral("fraSettings"), QStringLiteral("Impostazioni suono"), 120, 1380,
                                       5655, 1695, sound);
    sldVolume = AddSlider(QStringLiteral("Volume"), QStringLiteral("Volume:"), 300, 0, 100, fraSettings, txtVolume);
    sldFrequency = AddSlider(QStringLiteral("Frequency"), QStringLiteral("Frequenza di riproduzione:"), 750, 0, 100,
                             fraSettings, txtFrequency);
    sldPan = AddSlider(QStringLiteral("Pan"), QStringLiteral("Bilanciamento:"), 1200, -100, 100, fraSettings, txtPan);
    sldPan->setSingleStep(1);
    sldPan->setPageStep(40);

    QWidget* wait = Page(tabProperties, 1);
    auto* fraWait = Add<QGroupBox>(QStringLiteral("fraWait"), QStringLiteral("Attesa"), 120, 120, 5655, 2055, wait);
    Add<QLabel>(QString(), QStringLiteral("Prima di visualizzare l'oggetto successivo:"), 150, 300, 5355, 255, fraWait);
    optTempo = Add<QRadioButton>(QStringLiteral("optTempo"),
                                 QStringLiteral("Attendi                    decimi di secondo"), 150, 675, 5355, 255,
                                 fraWait);
    // The box stands in the gap of the option's caption.
    txtTempo = AddNumberPair(QStringLiteral("Tempo"), vsbTempo, 1170, 645, 0, 1800, 4, fraWait,
                             [this](int) { MarkModified(); });
    // The box counts tenths of a second, so its range of 0 to 1800 reaches three minutes, and the
    // steps are one second and ten seconds.
    vsbTempo->setSmallChange(10);
    vsbTempo->setLargeChange(100);
    optSuono = Add<QRadioButton>(QStringLiteral("optSuono"), QStringLiteral("Attendi il termine del suono"), 150, 1050,
                                 5355, 255, fraWait);
    OptClick = Add<QRadioButton>(QStringLiteral("OptClick"), QStringLiteral("Attendi il click del mouse"), 150, 1395,
                                 5355, 255, fraWait);
    optVideo = Add<QRadioButton>(QStringLiteral("optVideo"), QStringLiteral("Attendi il termine del video"), 150, 1740,
                                 5355, 255, fraWait);
    optVideo->setEnabled(false);
    // toggled fires for the option being left as well as for the new one; acting only on the new
    // one runs WaitChosen once per choice.
    for (QRadioButton* option : {optTempo, optSuono, OptClick, optVideo})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                WaitChosen();
        });
    fraAnimation = Add<QGroupBox>(QStringLiteral("fraAnimation"), QStringLiteral("Animazione"), 120, 2280, 5655, 675,
                                  wait);
    chkHide = Add<QCheckBox>(QStringLiteral("chkHide"), QStringLiteral("Nascondi l'ultimo oggetto visualizzato"), 150,
                             300, 5355, 255, fraAnimation);
    connect(chkHide, &QCheckBox::toggled, this, [this] { MarkModified(); });

    CmbOK = Add<QPushButton>(QStringLiteral("CmbOK"), QStringLiteral("&OK"), 3675, 3855, 1140, 375);
    CmbCancel = Add<QPushButton>(QStringLiteral("CmbCancel"), QStringLiteral("&Annulla"), 4995, 3855, 1140, 375);
    SetConfirmButtons(CmbOK, CmbCancel);
    common::Utility::CenterForm(this);
}

frmFXSound::~frmFXSound() = default;

QSlider* frmFXSound::AddSlider(const QString& name, const QString& caption, int top, int lowest, int highest,
                               QWidget* frame, QLineEdit*& box)
{
    Add<QLabel>(QString(), caption, 150, top + 45, 2415, 255, frame);
    QSlider* slider = AddSliderBox(name, box, 2610, 3300, top - 30, 2205, lowest, highest, frame,
                                   [this](int) { SettingChanged(); });
    // Four characters hold the longest value, the "-100" of the balance.
    box->setMaxLength(4);
    return slider;
}

QString frmFXSound::SoundTag() const
{
    return txtSuono->property("Tag").toString();
}

// Changes only the box. The file gets into the sound control through LoadSound, which ChooseSound
// and PrepareControl call separately.
void frmFXSound::SetSound(const QString& fullPath)
{
    txtSuono->setText(common::Utility::StripPath(fullPath));
    txtSuono->setProperty("Tag", fullPath);
}

// Maps the slider's 0 to 100 onto -10000 to 0: 100 gives 0, 75 gives -2500 and 0 gives -10000.
int frmFXSound::PreviewVolume() const
{
    return sldVolume->value() * 100 - 10000;
}

// The slider counts thousands, so 22 plays at 22000. With no file loaded m_fileRate is 0, and
// positions 0 and 1 then give 0 and 1000.
int frmFXSound::PreviewFrequency() const
{
    // 0 and 1 play the file at its own rate, as the stage plays them.
    if (sldFrequency->value() <= 1 && m_fileRate > 0)
        return m_fileRate;
    return sldFrequency->value() * 1000;
}

int frmFXSound::PreviewPan() const
{
    return sldPan->value() * 100;
}

bool frmFXSound::LoadSound(const QString& path)
{
    try {
        fxdPreview->setChannel(kPreviewChannel);
        fxdPreview->setFileName(path);
        m_fileRate = fxdPreview->Frequency();
        return true;
    } catch (const platform::Error& error) {
        // Without this reset PreviewFrequency would go on using the rate of the file loaded
        // before.
        m_fileRate = 0;
        runtime::SlideContent::LoadErrorMessage(path, error);
        return false;
    }
}

// Runs from ComeUp and again at later activations, so it must bear repeating: it opens the device,
// reloads the file named in the box and sets volume, frequency and balance anew.
void frmFXSound::PrepareControl()
{
    // Each step goes on past the errors of the one before.
    fxdPreview->setParentWindow(qintptr(winId()));
    fxdPreview->setWaveCommand(platform::sound::FxSound::OpenDevice);
    common::Utility::ReportError(QStringLiteral("frmFXSound.Activate: ") + fxdPreview->ErrorText(), true);
    m_suspended = true;
    // The first test that fails leaves the settings below untouched. A missing file is passed over
    // without a message here; one that cannot be loaded gets its message from LoadSound. The
    // settings follow the load because PreviewFrequency may need the new m_fileRate.
    if (!common::Utility::TrimBlanks(SoundTag()).isEmpty()
        && common::Utility::FileExists(designer::CurrentFolderPath(SoundTag())) && LoadSound(designer::CurrentFolderPath(SoundTag()))) {
        fxdPreview->setVolume(PreviewVolume());
        fxdPreview->setFrequency(PreviewFrequency());
        fxdPreview->setPan(PreviewPan());
    }
    m_suspended = false;
}

// Must be called after the controls are filled: PrepareControl loads the sound named in the box's
// Tag, and ClearModified drops the marks that filling has set.
void frmFXSound::ComeUp()
{
    PrepareControl();
    m_cameUp = true;
    ClearModified();
}

// m_cameUp is tested when the deferred call runs, not when the activation arrives, so the control
// is left alone until ComeUp has run.
void frmFXSound::OnActivate()
{
    ObjectDialog::OnActivate();
    AfterPendingEvents([this] {
        if (m_cameUp)
            PrepareControl();
    });
}

void frmFXSound::OnUnload()
{
    fxdPreview->setWaveCommand(platform::sound::FxSound::StopAll);
    ObjectDialog::OnUnload();
}

// Stops the channel before setting the new values and playing again, so that the old playback does
// not go on beside the new one. While ShowFXSound fills the boxes no file is loaded yet, so
// nothing sounds. The change is marked in any case, even when m_suspended or the lack of a file
// keeps it silent.
void frmFXSound::SettingChanged()
{
    if (!m_suspended && fxdPreview->IsOpen() && !fxdPreview->FileName().isEmpty()) {
        fxdPreview->setChannel(kPreviewChannel);
        fxdPreview->setWaveCommand(platform::sound::FxSound::StopChannel);
        fxdPreview->setVolume(PreviewVolume());
        fxdPreview->setFrequency(PreviewFrequency());
        fxdPreview->setPan(PreviewPan());
        fxdPreview->setWaveCommand(platform::sound::FxSound::Play);
    }
    MarkModified();
}

void frmFXSound::WaitChosen()
{
    const bool tenths = optTempo->isChecked();
    txtTempo->setEnabled(tenths);
    vsbTempo->setEnabled(tenths);
    MarkModified();
}

void frmFXSound::ChooseSound()
{
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    // Stops a running preview, so that it does not play on behind the file chooser.
    fxdPreview->setWaveCommand(platform::sound::FxSound::StopAll);
    const QString file = designer::ChooseSoundFile(QStringLiteral("Scegli il suono da associare all'oggetto"));
    if (!file.isEmpty()) {
        // The name goes into the box before loading, so a file that cannot be loaded still counts
        // as the choice.
        SetSound(file);
        if (LoadSound(file)) {
            m_suspended = true;
            // Integer division brings the rate down to slider units: 44100 becomes 44, which then
            // previews at 44000. m_suspended keeps this change from starting the sound.
            txtFrequency->setText(QString::number(fxdPreview->Frequency() / 1000));
            m_suspended = false;
        }
        MarkModified();
    }
    platform::SetScreenPointer(platform::MousePointer::Default);
}

bool ShowSlideDialogs::ShowFXSound(model::classFXSound& sound, qint32 objType)
{
    QPointer<frmFXSound> form = new frmFXSound;
    // For a background the hide option is only disabled; its stored value is still shown and
    // written back.
    if (objType == model::SlideObject::KindBackground) {
        form->chkHide->setEnabled(false);
        form->fraAnimation->setEnabled(false);
    }
    if (objType == model::SlideObject::KindVideo)
        form->optVideo->setEnabled(true);
    const QString stored = sound.SndFile().trimmed();
    if (!stored.isEmpty()) {
        // A missing file is reported; its name stays until cleared or replaced.
        if (!common::Utility::FileExists(designer::CurrentFolderPath(stored)))
            runtime::SlideContent::MissingFileMessage(stored);
        form->SetSound(stored);
    }
    // The boxes are filled here but the sliders are read at the end, so this relies on each slider
    // following its box.
    form->txtVolume->setText(QString::number(sound.Volume()));
    form->txtFrequency->setText(QString::number(sound.Frequency()));
    form->txtPan->setText(QString::number(sound.Pan()));
    // Delay holds either tenths of a second, from 0 up, or a code: -1 waits for the sound, -2 for
    // the click, -3 for the video. A value below -3 leaves all four options off, and if none is
    // chosen the copying back leaves Delay as it was.
    switch (sound.Delay()) {
    case -1:
        form->optSuono->setChecked(true);
        break;
    case -2:
        form->OptClick->setChecked(true);
        break;
    case -3:
        form->optVideo->setChecked(true);
        break;
    default:
        if (sound.Delay() >= 0) {
            form->vsbTempo->setValue(sound.Delay());
            form->optTempo->setChecked(true);
        }
        break;
    }
    form->chkHide->setChecked(sound.HidePrevObj());
    form->ComeUp();

    return designer::RunAndCopyBack(form, [&] {
        const QString tag = common::Utility::TrimBlanks(form->SoundTag());
        // The stored name, unchanged, needs no copy (its file may be missing).
        if (tag == stored)
            sound.setSndFile(stored);
        else
            sound.setSndFile(designer::BringIntoFolder(tag, sound.DocPath()));
        sound.setVolume(form->sldVolume->value());
        sound.setFrequency(form->sldFrequency->value());
        sound.setPan(qint16(form->sldPan->value()));
        if (form->optTempo->isChecked())
            sound.setDelay(qint16(form->vsbTempo->Value()));
        else if (form->optSuono->isChecked())
            sound.setDelay(-1);
        else if (form->OptClick->isChecked())
            sound.setDelay(-2);
        else if (form->optVideo->isChecked())
            sound.setDelay(-3);
        sound.setHidePrevObj(form->chkHide->isChecked());
    });
}

} // namespace show::dialogs
