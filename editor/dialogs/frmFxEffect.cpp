/*
 * Offers 114 numbered transition effects with a step size and a run time, and plays the chosen one
 * on a preview picture. ShowFxEffect loads a model record into the controls, runs the dialog
 * modally and writes the record back only after a confirmed close with changes. The preview
 * picture is the shared state: the list and the sliders write their values into it, Replay plays
 * it, and More passes its whole set of settings to a second dialog and back. The signals must be
 * connected before the record is loaded, because loading relies on them to bring the sliders and
 * the preview into step.
 */
#include "editor/dialogs/frmFxEffect.h"

#include "editor/dialogs/EffectPreview.h"
#include "editor/dialogs/ModelDialogs.h"
#include "editor/dialogs/frmFxEffectMore.h"

#include "common/AppContext.h"
#include "common/UtilityDialogs.h"

#include "platform/fx/FxPicture.h"
#include "platform/fx/Transitions.h"
#include "platform/ui/Events.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScreenPointer.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace editor {

namespace {

// A number box with its slider: the slider writes the box and the preview;
// a change of the box moves the slider (or warns); leaving the box checks it
// again and gives the preview the slider's value.
void BindSlider(frmFxEffect& form, QLineEdit* box, QSlider* slider, const std::function<void(int)>& show,
                const std::function<void()>& modified, std::function<void(QLineEdit*, std::function<bool()>)> add)
{
    // Writing the box raises textChanged, whose check may set the slider again. The slider already
    // holds that value then and emits nothing, so the exchange ends there.
    QObject::connect(slider, &QSlider::valueChanged, &form, [box, show, modified](int value) {
        box->setText(QString::number(value));
        show(value);
        modified();
    });
    QObject::connect(box, &QLineEdit::textChanged, &form, [box, slider](const QString& text) {
        if (!text.trimmed().isEmpty()) // a box emptied to type anew
            CheckNumberBox(box, slider);
    });
    // The check reports whether the text was taken, but the preview gets the slider's value and
    // the dialog counts as modified in either case.
    add(box, [box, slider, show, modified] {
        const bool taken = CheckNumberBox(box, slider);
        show(slider->value());
        modified();
        return taken;
    });
}

} // namespace

frmFxEffect::frmFxEffect(QWidget* parent)
    : PropertyDialog(parent)
{
    setObjectName(QStringLiteral("frmFxEffect"));
    setWindowTitle(QStringLiteral("Proprietà - Effetti"));
    SetSizeTwips(6945, 4860);

    lstEffectType = Add<QListWidget>(QStringLiteral("lstEffectType"), QString(), 120, 120, 3615, 2985);
    // The row must equal the effect number, because Replay and ShowFxEffect use the row as the
    // number without converting it. Keep the list unsorted and complete from 0 to 113.
    for (int n = 0; n <= 113; ++n)
        lstEffectType->addItem(platform::fx::TransitionName(n));
    // Two filters are needed: keys arrive at the list itself, mouse presses at its viewport.
    lstEffectType->installEventFilter(this);
    lstEffectType->viewport()->installEventFilter(this);

    fxiPreview = new platform::fx::FxPicture(this);
    fxiPreview->setObjectName(QStringLiteral("fxiPreview"));
    fxiPreview->Move(3960, 120, 2685, 1755); // 179 x 117 pixels
    m_preview = new EffectPreview(fxiPreview, this);
    connect(fxiPreview, &platform::fx::FxControl::Click, this, [this] { Replay(); });

    Add<QLabel>(QString(), QStringLiteral("Dimensione del passo:"), 120, 3270, 2055, 255);
    txtGrain = Add<QLineEdit>(QStringLiteral("txtGrain"), QStringLiteral("1"), 2175, 3225, 600, 315);
    // Three characters still admit 999, which is beyond the slider's 255, so the length limit does
    // not replace the range check.
    txtGrain->setMaxLength(3);
    sldGrain = Add<QSlider>(QStringLiteral("sldGrain"), QString(), 2895, 3210, 3750, 345);
    // The ranges are set before BindSlider connects anything, so a slider value pulled into range
    // here neither reaches the preview nor sets Modified.
    sldGrain->setRange(1, 255);
    Add<QLabel>(QString(), QStringLiteral("Tempo di esecuzione:"), 120, 3750, 2055, 255);
    txtDelay = Add<QLineEdit>(QStringLiteral("txtDelay"), QStringLiteral("0"), 2175, 3705, 600, 315);
    txtDelay->setMaxLength(3);
    sldDelay = Add<QSlider>(QStringLiteral("sldDelay"), QString(), 2895, 3690, 3750, 345);
    sldDelay->setRange(0, 255);
    for (QSlider* slider : {sldGrain, sldDelay})
        slider->setOrientation(Qt::Horizontal);

    cmdMore = Add<QPushButton>(QStringLiteral("cmdMore"), QStringLiteral("Alt&ri..."), 3960, 2070, 1140, 375);
    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&OK"), 4245, 4335, 1140, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"), 5505, 4335, 1140, 375);
    SetConfirmButtons(cmdOk, cmdCancel);

    const auto add = [this](QLineEdit* box, std::function<bool()> check) { AddNumberBox(box, std::move(check)); };
    const auto modified = [this] { MarkModified(); };
    BindSlider(*this, txtGrain, sldGrain, [this](int value) { fxiPreview->setMGrain(value); }, modified, add);
    BindSlider(*this, txtDelay, sldDelay, [this](int value) { fxiPreview->setMDelay(value); }, modified, add);
    connect(lstEffectType, &QListWidget::currentRowChanged, this, [this] { Replay(); });
    // A click on the effect already chosen plays it again.
    connect(lstEffectType, &QListWidget::itemClicked, this, [this] {
        // With row 5 chosen, a press on row 8 stores 5, the row change replays, and the click then
        // compares 8 with 5 and does nothing. A second click on row 8 stores 8, finds it equal and
        // replays. Without the comparison a new choice would play twice.
        if (lstEffectType->currentRow() == m_rowAtPress)
            Replay();
    });
    connect(cmdMore, &QPushButton::clicked, this, [this] { More(); });
    common::Utility::CenterForm(this);
}

int frmFxEffect::Replays() const
{
    return m_preview->Replays();
}

bool frmFxEffect::PreviewPlaying() const
{
    return m_preview->Playing();
}

void frmFxEffect::OnActivate()
{
    PropertyDialog::OnActivate();
    lstEffectType->setFocus();
    // The replay runs a paced play that lets events run: it starts after the
    // activation has been delivered, never inside it.
    QTimer::singleShot(0, this, [this] {
        // The dialog may have been hidden before the timer fires; if it has been destroyed, Qt
        // drops the call because the dialog is its context object.
        if (isVisible())
            Replay();
    });
}

bool frmFxEffect::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lstEffectType->viewport() && event->type() == QEvent::MouseButtonPress) {
        // The filter runs before the list handles the press, so this is still the old row. The
        // event is passed on, otherwise the list could not select.
        m_rowAtPress = lstEffectType->currentRow();
    } else if (watched == lstEffectType && m_typed.KeyPress(lstEffectType, event, [this] { Replay(); })) {
        return true; // the digit itself is swallowed
    }
    return PropertyDialog::eventFilter(watched, event);
}

void frmFxEffect::Replay()
{
    m_preview->Halt();
    // A list without a current row reports -1, which counts as effect 0.
    const int effect = qMax(0, lstEffectType->currentRow());
    fxiPreview->setMEffect(effect);
    // Effect 0 has nothing to bring in: the picture stays.
    m_preview->Replay(effect != 0);
    // This is also reached by the replay on activation, so a plain OK without any edit passes the
    // Modified test in ShowFxEffect.
    MarkModified();
}

void frmFxEffect::More()
{
    if (!common::App().variant().furtherEffectsDialog)
        return;
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    // The modal run handles events, during which either dialog can be destroyed. The guarded
    // pointers turn null then and are tested before further use.
    QPointer<frmFxEffect> self(this);
    QPointer<frmFxEffectMore> more = new frmFxEffectMore;
    more->setTEffectEnabled(m_TEffectEnabled);
    m_preview->Halt();
    more->Fill(EffectPreview::Take(*fxiPreview));
    hide();
    platform::RunModal(more);
    if (!self)
        return;
    if (more && common::Utility::DialogOk(more)) {
        // The flag makes ShowFxEffect copy the whole set of settings back, not just the effect,
        // step size and run time.
        m_EffectMoreEnabled = true;
        EffectPreview::Put(*fxiPreview, more->Settings());
    }
    if (more)
        more->Unload();
    // Either way this dialog ends as with OK.
    common::Utility::DialogClose(this, 1);
}

bool ModelDialogs::ShowFxEffect(model::FxEffectDialog& dialog)
{
    QPointer<frmFxEffect> form = new frmFxEffect;
    form->cmdMore->setEnabled(dialog.cmdMoreEnabled);
    form->setTEffectEnabled(dialog.TEffectEnabled);
    // The preview is set directly as well as through the boxes: a text equal to the one already
    // shown, such as "0" for the run time, raises no change signal and would not get there.
    form->fxiPreview->setMDelay(dialog.sldDelay);
    form->fxiPreview->setMGrain(dialog.sldGrain);
    form->txtDelay->setText(dialog.txtDelay);
    form->txtGrain->setText(dialog.txtGrain);
    // Selecting the row runs Replay, which writes the effect into the preview. The block below
    // reads it back from there, so this must come first.
    form->lstEffectType->setCurrentRow(dialog.lstEffectType);
    if (dialog.EffectMoreEnabled) {
        form->setEffectMoreEnabled(true);
        // The stored settings supply the rest, while effect, step size and run time come from the
        // record's own fields. If the stored set says effect 3 and the list row is 7, the preview
        // gets 7.
        model::FxEffectPreview settings = dialog.fxiPreview;
        settings.MEffect = form->fxiPreview->MEffect();
        settings.MGrain = form->fxiPreview->MGrain();
        settings.MDelay = form->fxiPreview->MDelay();
        EffectPreview::Put(*form->fxiPreview, settings);
    }
    platform::RunModal(form);
    if (!form)
        return false;
    // On any other outcome the record stays untouched.
    const bool confirmed = common::Utility::DialogOk(form) && form->Modified();
    if (confirmed) {
        dialog.sldDelay = form->sldDelay->value();
        dialog.sldGrain = form->sldGrain->value();
        dialog.lstEffectType = form->lstEffectType->currentRow();
        dialog.EffectMoreEnabled = form->EffectMoreEnabled();
        // Without the flag the record keeps its earlier full settings.
        if (dialog.EffectMoreEnabled)
            dialog.fxiPreview = EffectPreview::Take(*form->fxiPreview);
    }
    form->Unload();
    return confirmed;
}

} // namespace editor
