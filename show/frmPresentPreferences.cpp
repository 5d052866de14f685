/*
 * Builds and runs the modal dialog for the settings of a whole presentation: its wait, its
 * options, up to four soundtrack files and two volumes. ShowPresentPreferences fills the form from
 * the caller's record, calls Filled so that the filling does not count as a change, runs the form
 * and copies the controls back only after an OK with changes. A soundtrack row keeps the bare file
 * name as text and the full path in a property of the same box, and the two are written together.
 * Signals keep number boxes and their bars or sliders in step.
 */
#include "show/frmPresentPreferences.h"

#include "show/Global.h"
#include "show/ShowPresentationDialogs.h"

#include "common/FileQuestion.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"

#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScreenPointer.h"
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

namespace show {

namespace {

// The record's txtSound and txtSoundTag are indexed up to this number, so they must hold at least
// as many entries.
constexpr int kRows = 4;
// Name of the dynamic property that carries a sound row's full path.
const char* const kTag = "Tag";

// A slider of 0 to 100 with its text box, which shows the slider's value
// while it moves and moves it when a number is typed.
QSlider* AddVolume(frmPresentPreferences& form, QWidget* frame, const QString& caption, const QString& slider,
                   const QString& box, int top, QLineEdit*& text)
{
    form.Add<QLabel>(QString(), caption, 180, top + 60, 1200, 255, frame);
    auto* bar = form.Add<QSlider>(slider, QString(), 1440, top, 3300, 375, frame);
    bar->setOrientation(Qt::Horizontal);
    bar->setRange(0, 100);
    bar->setValue(100);
    text = form.Add<QLineEdit>(box, QStringLiteral("100"), 4860, top + 30, 600, 315, frame);
    text->setMaxLength(3);
    return bar;
}

} // namespace

frmPresentPreferences::frmPresentPreferences(QWidget* parent)
    : PropertyDialog(parent)
{
    setObjectName(QStringLiteral("frmPresentPreferences"));
    setWindowTitle(QStringLiteral("Impostazioni generali"));
    SetSizeTwips(6300, 5220);

    tabPresent = Add<QTabWidget>(QStringLiteral("tabPresent"), QString(), 120, 120, 6060, 4440);
    // The pages are made without a parent; addTab hands them to the tab widget, which then owns
    // them.
    auto* pagePresent = new QWidget;
    auto* pageSound = new QWidget;
    tabPresent->addTab(pagePresent, QStringLiteral("Presentazione"));
    tabPresent->addTab(pageSound, QStringLiteral("Colonna sonora"));

    // ---- "Presentazione"
    auto* fraDelay = Add<QGroupBox>(QStringLiteral("fraDelay"), QStringLiteral("Attesa"), 120, 120, 5700, 1560,
                                    pagePresent);
    // A caption's position is the number stored as optPresDelayMode: 0 leaves each slide its own
    // wait, 1 waits the seconds given, 2 waits for a click.
    const QString delayCaptions[] = {
        QStringLiteral("Utilizza le impostazioni di ogni singola diapositiva"),
        QStringLiteral("Attendi                   sec. per tutte le diapositive"),
        QStringLiteral("Attendi il click del mouse per tutte le diapositive")};
    for (int k = 0; k < 3; ++k)
        optPresDelayMode.Adopt(k, Add<QRadioButton>(QString(), delayCaptions[k], 180, 330 + 400 * k, 5400, 285,
                                                     fraDelay));
    // The seconds stand in the gap of the second option's caption.
    txtDelay = Add<QLineEdit>(QStringLiteral("txtDelay"), QStringLiteral("0"), 1110, 700, 495, 315, fraDelay);
    txtDelay->setMaxLength(3);
    vsbDelay = AddVScrollBar(QStringLiteral("vsbDelay"), 1605, 700, 255, 315, fraDelay);
    // The range runs backwards, from 180 at Min to 0 at Max, like the wait of a single slide in
    // frmPresent.
    vsbDelay->setMin(180);
    vsbDelay->setMax(0);
    vsbDelay->setValue(0);

    auto* fraOptions = Add<QGroupBox>(QStringLiteral("fraOptions"), QStringLiteral("Opzioni"), 120, 1800, 5700, 1680,
                                      pagePresent);
    chkPresLoop = Add<QCheckBox>(QStringLiteral("chkPresLoop"), QStringLiteral("Dopo l'ultima diapositiva ricomincia dall'inizio"),
                                 180, 330, 5400, 285, fraOptions);
    chkPresSlideOnSlide = Add<QCheckBox>(QStringLiteral("chkPresSlideOnSlide"), QStringLiteral("Sovrapponi le diapositive"),
                                         180, 660, 5400, 285, fraOptions);
    chkPresSlideOnSlide->setChecked(true);
    chkCountry = Add<QCheckBox>(QStringLiteral("chkCountry"), QStringLiteral("Richiedi scelta della lingua"), 180, 990,
                                5400, 285, fraOptions);
    chkStopSound = Add<QCheckBox>(QStringLiteral("chkStopSound"),
                                  QStringLiteral("Interrompi il suono tra una diapositiva e l'altra"), 180, 1320, 5400,
                                  285, fraOptions);

    // ---- "Colonna sonora"
    auto* fraSound = Add<QGroupBox>(QStringLiteral("fraSound"), QStringLiteral("Colonna sonora"), 120, 120, 5700, 2460,
                                    pageSound);
    Add<QLabel>(QString(), QStringLiteral("Suona in ordine i seguenti file:"), 180, 300, 5000, 255, fraSound);
    for (int i = 0; i < kRows; ++i) {
        // The tops are 630, 990, 1350 and 1710, which ends above the check box at 2100.
        const int top = 630 + 360 * i;
        Add<QLabel>(QString(), QString::number(i + 1) + QLatin1Char(')'), 180, top + 30, 300, 255, fraSound);
        QLineEdit* row = txtSound.Adopt(i, Add<QLineEdit>(QString(), QString(), 480, top, 3900, 315, fraSound));
        // The text cannot be typed, because a typed name would have no path behind it. Files come
        // from the button beside it, and the event filter handles the keys that empty the row.
        row->setReadOnly(true);
        row->installEventFilter(this);
        QPushButton* choose = cmbFile.Adopt(i, Add<QPushButton>(QString(), QStringLiteral("Scegli..."), 4500, top - 15,
                                                                1020, 345, fraSound));
        // The button is reached with Tab, but clicking it does not take the focus from where it
        // was.
        choose->setFocusPolicy(Qt::TabFocus);
        connect(choose, &QPushButton::clicked, this, [this, i] { cmbFile_Click(i); });
    }
    chkLoopSound = Add<QCheckBox>(QStringLiteral("chkLoopSound"), QStringLiteral("Riavvia al termine"), 180, 2100, 5400,
                                  255, fraSound);

    auto* fraVolume = Add<QGroupBox>(QStringLiteral("fraVolume"), QStringLiteral("Volume %"), 120, 2700, 5700, 1140,
                                     pageSound);
    sldVolWave = AddVolume(*this, fraVolume, QStringLiteral("Suoni Wave:"), QStringLiteral("sldVolWave"),
                           QStringLiteral("txtVolWave"), 270, txtVolWave);
    sldVolMidi = AddVolume(*this, fraVolume, QStringLiteral("Suoni Midi:"), QStringLiteral("sldVolMidi"),
                           QStringLiteral("txtVolMidi"), 690, txtVolMidi);

    CmbOK = Add<QPushButton>(QStringLiteral("CmbOK"), QStringLiteral("&OK"), 3540, 4710, 1140, 375);
    CmbCancel = Add<QPushButton>(QStringLiteral("CmbCancel"), QStringLiteral("&Annulla"), 5040, 4710, 1140, 375);
    SetConfirmButtons(CmbOK, CmbCancel);

    // ---- events: every change marks the dialog modified
    for (int k = 0; k < 3; ++k)
        connect(optPresDelayMode(k), &QRadioButton::toggled, this, [this] {
            EnableDelay();
            MarkModified();
        });
    // setText does not fire textEdited, so a move of the bar has to mark the dialog itself.
    connect(vsbDelay, &platform::ScrollBar::Change, this, [this] {
        txtDelay->setText(QString::number(vsbDelay->Value()));
        MarkModified();
    });
    connect(txtDelay, &QLineEdit::textEdited, this, [this] { MarkModified(); });
    // The seconds are checked through the base class's number boxes, not at each keystroke as the
    // volumes below are.
    AddNumberBox(txtDelay, [this] { return editor::CheckNumberBox(txtDelay, vsbDelay); });
    // Each slider and box drive one another. Typing 70 moves the slider to 70, which writes "70"
    // back; that is no change of text, so textChanged stays silent and the round ends.
    for (auto [slider, box] : {std::pair{sldVolWave, txtVolWave}, std::pair{sldVolMidi, txtVolMidi}}) {
        connect(slider, &QSlider::valueChanged, this, [this, slider, box] {
            box->setText(QString::number(slider->value()));
            MarkModified();
        });
        connect(box, &QLineEdit::textChanged, this, [slider, box](const QString& text) {
            // An empty box is a number still being typed.
            if (!text.trimmed().isEmpty())
                editor::CheckNumberBox(box, slider);
        });
        AddNumberBox(box, [slider, box] { return editor::CheckNumberBox(box, slider); });
    }
    for (QCheckBox* box : {chkPresLoop, chkPresSlideOnSlide, chkCountry, chkStopSound, chkLoopSound})
        connect(box, &QCheckBox::toggled, this, [this] { MarkModified(); });

    tabPresent->setCurrentIndex(0);
    // No wait option is chosen yet, so no toggle has run this; the call disables the seconds from
    // the start.
    EnableDelay();
    common::Utility::CenterForm(this);
}

// The seconds can be edited only with the second option, the one whose caption surrounds them.
void frmPresentPreferences::EnableDelay()
{
    const bool seconds = optPresDelayMode(1)->isChecked();
    txtDelay->setEnabled(seconds);
    vsbDelay->setEnabled(seconds);
}

// A row with no box, or one whose property was never set, gives an empty string.
QString frmPresentPreferences::SoundTag(int row) const
{
    QLineEdit* box = txtSound(row);
    return box ? box->property(kTag).toString() : QString();
}

void frmPresentPreferences::setSoundTag(int row, const QString& path)
{
    if (QLineEdit* box = txtSound(row))
        box->setProperty(kTag, path);
}

// Lets the user pick a file for one row. A cancelled question or a name refused by
// RefusePresentationName leaves the row as it was, and the pointer is put back in either case.
void frmPresentPreferences::cmbFile_Click(int row)
{
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    const QString file = common::FileQuestion{.title = QStringLiteral("Scegli il suono per la colonna sonora"),
                                              .types = {QStringLiteral("Tutti i file|*.mid;*.rmi;*.wav|"),
                                                        QStringLiteral("Sequencer Midi (*.mid;*.rmi)|*.mid|"),
                                                        QStringLiteral("File Audio (*.wav)|*.wav|")},
                                              .preview = 4,
                                              .collectTicked = false}
                             .Ask();
    if (!file.isEmpty() && !Global::RefusePresentationName(file)) {
        // The box shows only the name, so the path has to be kept beside it or the file could not
        // be found again.
        txtSound(row)->setText(common::Utility::StripPath(file));
        setSoundTag(row, file);
        MarkModified();
    }
    platform::SetScreenPointer(platform::MousePointer::Default);
}

bool frmPresentPreferences::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* box = qobject_cast<QLineEdit*>(watched);
        // The index is negative for anything that is not a sound row, which then falls through to
        // the base class.
        const int row = txtSound.IndexOf(box);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (row >= 0 && (key == Qt::Key_Delete || key == Qt::Key_Backspace || key == Qt::Key_Cancel)) {
            // Text and path are emptied together, otherwise an empty row would still carry its old
            // file. The rows below do not move up.
            box->clear();
            setSoundTag(row, QString());
            MarkModified();
            // The key ends here, so neither the box nor the dialog sees it.
            return true;
        }
    }
    return PropertyDialog::eventFilter(watched, event);
}

void frmPresentPreferences::Filled()
{
    // To be called after the last control is filled, because filling them fires the same signals
    // that mark the dialog modified.
    ClearModified();
}

// Returns true only when the user confirmed and something had changed. In every other case the
// caller's record is left untouched, so OK without a change counts as a cancel.
bool ShowPresentationDialogs::ShowPresentPreferences(model::PresentPreferencesDialog& dialog)
{
    QPointer<frmPresentPreferences> form = new frmPresentPreferences;
    form->vsbDelay->setValue(dialog.vsbDelay);
    // The text is read back from the bar, so the box shows the value the bar really holds.
    form->txtDelay->setText(QString::number(form->vsbDelay->Value()));
    // A mode outside 0 to 2 chooses no option and leaves the seconds disabled; if none is chosen
    // later either, -1 is handed back.
    if (dialog.optPresDelayMode >= 0 && dialog.optPresDelayMode < 3)
        form->optPresDelayMode(dialog.optPresDelayMode)->setChecked(true);
    // Only 1 means ticked here and in the lines below; any other number, -1 included, clears the
    // box.
    form->chkPresLoop->setChecked(dialog.chkPresLoop == 1);
    form->chkPresSlideOnSlide->setChecked(dialog.chkPresSlideOnSlide == 1);
    form->chkStopSound->setChecked(dialog.chkStopSound == 1);
    form->chkCountry->setChecked(dialog.chkCountry == 1);
    for (int i = 0; i < kRows; ++i) {
        form->txtSound(i)->setText(dialog.txtSound[size_t(i)]);
        form->setSoundTag(i, dialog.txtSoundTag[size_t(i)]);
    }
    form->chkLoopSound->setChecked(dialog.chkLoopSound == 1);
    // Setting the text moves the slider through textChanged. An empty text is skipped there and
    // leaves the slider at its starting 100.
    form->txtVolWave->setText(dialog.txtVolWave);
    form->txtVolMidi->setText(dialog.txtVolMidi);
    form->Filled();
    platform::RunModal(form);
    // The form may have been deleted while the modal loop ran; nothing can be read from it then
    // and the record stays as it was.
    if (!form)
        return false;
    const bool confirmed = common::Utility::DialogOk(form) && form->Modified();
    if (confirmed) {
        // Starts at -1, the answer when no option is chosen.
        dialog.optPresDelayMode = -1;
        for (int k = 0; k < 3; ++k)
            if (form->optPresDelayMode(k)->isChecked())
                dialog.optPresDelayMode = k;
        // The seconds come from the bar, not from the box's text.
        dialog.vsbDelay = form->vsbDelay->Value();
        dialog.chkPresLoop = common::Utility::BoolToInt(form->chkPresLoop->isChecked());
        dialog.chkPresSlideOnSlide = common::Utility::BoolToInt(form->chkPresSlideOnSlide->isChecked());
        dialog.chkStopSound = common::Utility::BoolToInt(form->chkStopSound->isChecked());
        dialog.chkCountry = common::Utility::BoolToInt(form->chkCountry->isChecked());
        for (int i = 0; i < kRows; ++i) {
            dialog.txtSound[size_t(i)] = form->txtSound(i)->text();
            dialog.txtSoundTag[size_t(i)] = form->SoundTag(i);
        }
        dialog.chkLoopSound = common::Utility::BoolToInt(form->chkLoopSound->isChecked());
        // The volumes went in as text but come back as slider positions from 0 to 100; the
        // record's text fields for them are not written.
        dialog.sldVolWave = form->sldVolWave->value();
        dialog.sldVolMidi = form->sldVolMidi->value();
    }
    // Comes after everything has been read from the controls; the result was worked out beforehand
    // and no longer needs the form.
    form->Unload();
    return confirmed;
}

} // namespace show
