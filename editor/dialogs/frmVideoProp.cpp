/*
 * Edits the playing options of a video: a set of check boxes and a speed shown both as text and on
 * a slider from -100 to 100. ShowVideoProp copies the caller's settings into the controls, applies
 * the rules between the boxes and runs the form modally. It writes the settings back only if the
 * form was confirmed and modified. The signals connected in the constructor keep text and slider
 * together and mark changes, and they also answer to changes made by code, such as that filling.
 */
#include "editor/dialogs/frmVideoProp.h"

#include "editor/dialogs/ModelDocumentDialogs.h"

#include "common/Utility.h"
#include "common/UtilityDialogs.h"

#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>

namespace editor {

frmVideoProp::frmVideoProp(QWidget* parent)
    : PropertyDialog(parent)
{
    setObjectName(QStringLiteral("frmVideoProp"));
    setWindowTitle(QStringLiteral("Proprietà - Video"));
    SetSizeTwips(5415, 3630);

    auto* fraSettings = Add<QGroupBox>(QStringLiteral("fraSettings"), QStringLiteral("Impostazioni"), 120, 60, 5175,
                                       2865);
    chkAutoPlay = Add<QCheckBox>(QStringLiteral("chkAutoPlay"),
                                 QStringLiteral("Avvia subito il video appena viene visualizzato"), 180, 300, 4875, 255,
                                 fraSettings);
    chkEnabled = Add<QCheckBox>(QStringLiteral("chkEnabled"),
                                QStringLiteral("Permetti il pilotaggio del video tramite il mouse"), 180, 630, 4875,
                                255, fraSettings);
    chkRepeat = Add<QCheckBox>(QStringLiteral("chkRepeat"), QStringLiteral("Riproduzione continua"), 180, 960, 4875,
                               255, fraSettings);
    chkHideAtEnd = Add<QCheckBox>(QStringLiteral("chkHideAtEnd"),
                                  QStringLiteral("Alla fine della riproduzione nascondi il video"), 180, 1290, 4875, 255,
                                  fraSettings);
    chkHideAtEnd->setVisible(false);
    // The command bar's box takes the place of the hidden one.
    chkControl = Add<QCheckBox>(QStringLiteral("chkControl"), QStringLiteral("Visualizza la barra dei comandi"), 180,
                                1290, 4875, 255, fraSettings);
    chkStopSound = Add<QCheckBox>(QStringLiteral("chkStopSound"), QStringLiteral("Forza l'ascolto dei suoni del video"),
                                  180, 1620, 4875, 255, fraSettings);
    Add<QLabel>(QString(), QStringLiteral("Velocità di riproduzione:"), 180, 2055, 2055, 255, fraSettings);
    txtFrequency = Add<QLineEdit>(QStringLiteral("txtFrequency"), QStringLiteral("0"), 2235, 2010, 600, 315,
                                  fraSettings);
    txtFrequency->setMaxLength(4);
    sldFrequency = Add<QSlider>(QStringLiteral("sldFrequency"), QString(), 2895, 1995, 2160, 375, fraSettings);
    sldFrequency->setOrientation(Qt::Horizontal);
    sldFrequency->setRange(-100, 100);
    // Range and value are set before valueChanged is connected, so building the form does not
    // count as a change.
    sldFrequency->setValue(0);
    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&OK"), 2835, 3105, 1140, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"), 4155, 3105, 1140, 375);
    SetConfirmButtons(cmdOk, cmdCancel);

    // ApplyRules changes only chkEnabled and chkHideAtEnd, whose own handlers just mark the form,
    // so this handler and the next cannot set each other off.
    connect(chkAutoPlay, &QCheckBox::toggled, this, [this] {
        ApplyRules();
        MarkModified();
    });
    connect(chkRepeat, &QCheckBox::toggled, this, [this] {
        ApplyRules();
        MarkModified();
    });
    for (QCheckBox* box : {chkEnabled, chkControl, chkStopSound, chkHideAtEnd})
        connect(box, &QCheckBox::toggled, this, [this] { MarkModified(); });
    // Writing the text fires textChanged, which checks the number against the slider again. The
    // round ends there because Qt controls send no signal when they are set to the value they
    // already have.
    connect(sldFrequency, &QSlider::valueChanged, this, [this](int value) {
        txtFrequency->setText(QString::number(value));
        MarkModified();
    });
    connect(txtFrequency, &QLineEdit::textChanged, this, [this](const QString& text) {
        // A sign or an empty box is a number still being typed.
        const QString typed = text.trimmed();
        // In typing -25 the lone "-" is passed over, and checking starts at -2. An entry left at a
        // sign or empty is a matter for the check registered below.
        if (!typed.isEmpty() && typed != QLatin1String("-") && typed != QLatin1String("+"))
            CheckNumberBox(txtFrequency, sldFrequency);
    });
    AddNumberBox(txtFrequency, [this] { return CheckNumberBox(txtFrequency, sldFrequency); });
    common::Utility::CenterForm(this);
}

// Each rule forces one box to a fixed state and locks it. Lifting the rule unlocks the box but
// does not bring back its earlier state: after auto play goes off and on again, chkEnabled is
// still ticked.
void frmVideoProp::ApplyRules()
{
    if (!chkAutoPlay->isChecked())
        chkEnabled->setChecked(true);
    chkEnabled->setEnabled(chkAutoPlay->isChecked());
    if (chkRepeat->isChecked())
        chkHideAtEnd->setChecked(false);
    chkHideAtEnd->setEnabled(!chkRepeat->isChecked());
}

// Only visibility changes: chkControl keeps its tick and goes on holding its setting while hidden.
void frmVideoProp::ShowHideAtEnd()
{
    chkControl->setVisible(false);
    chkHideAtEnd->setVisible(true);
}

bool ModelDocumentDialogs::ShowVideoProp(model::VideoPropDialog& dialog)
{
    QPointer<frmVideoProp> form = new frmVideoProp;
    // The settings are integers and only 1 ticks a box; a 2, for example, shows as unticked.
    form->chkAutoPlay->setChecked(dialog.chkAutoPlay == 1);
    form->chkEnabled->setChecked(dialog.chkEnabled == 1);
    form->chkRepeat->setChecked(dialog.chkRepeat == 1);
    form->chkControl->setChecked(dialog.chkControl == 1);
    form->chkStopSound->setChecked(dialog.chkStopSound == 1);
    // The rules hold from the start, also where no click of the filling ran them.
    form->ApplyRules();
    // Only the text is filled; the slider follows through textChanged. On confirmation the speed
    // is returned from the slider, in sldFrequency.
    form->txtFrequency->setText(dialog.txtFrequency);
    platform::RunModal(form);
    if (!form)
        return false;
    const bool confirmed = common::Utility::DialogOk(form) && form->Modified();
    if (confirmed) {
        dialog.chkAutoPlay = common::Utility::BoolToInt(form->chkAutoPlay->isChecked());
        dialog.chkEnabled = common::Utility::BoolToInt(form->chkEnabled->isChecked());
        dialog.chkRepeat = common::Utility::BoolToInt(form->chkRepeat->isChecked());
        dialog.chkControl = common::Utility::BoolToInt(form->chkControl->isChecked());
        dialog.chkStopSound = common::Utility::BoolToInt(form->chkStopSound->isChecked());
        dialog.sldFrequency = form->sldFrequency->value();
    }
    form->Unload();
    return confirmed;
}

} // namespace editor
