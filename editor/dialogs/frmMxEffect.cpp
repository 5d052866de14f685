/*
 * Lets the author pick an effect by list row and a step size by slider or box, and plays the
 * choice on a small picture. ShowMxEffect fills the form from the caller's fields, runs it modally
 * and writes both values back after a confirmed change. A new row, a click on the current row or
 * on the picture, and typed digits lead to Preview. Preview can be entered again while an effect
 * plays; m_playing and m_replay turn that second call into another round of the first one's loop.
 */
#include "editor/dialogs/frmMxEffect.h"

#include "editor/dialogs/ModelDialogs.h"

#include "common/UtilityDialogs.h"
#include "model/classMxEffect.h"

#include "platform/ui/ModalRunner.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSlider>

namespace editor {

frmMxEffect::frmMxEffect(QWidget* parent)
    : PropertyDialog(parent)
{
    setObjectName(QStringLiteral("frmMxEffect"));
    setWindowTitle(QStringLiteral("Effetto su finestra"));
    RemoveCloseBox();
    SetSizeTwips(6600, 4125);

    Add<QLabel>(QString(), QStringLiteral("Elenco degli effetti:"), 120, 120, 3255, 255);
    lstEffectType = Add<QListWidget>(QStringLiteral("lstEffectType"), QString(), 120, 390, 3255, 2910);
    lstEffectType->addItems(model::classMxEffect::EffectNames());
    lstEffectType->installEventFilter(this);
    Add<QLabel>(QString(), QStringLiteral("Dimensione del passo"), 120, 3435, 1935, 255);
    txtGrain = Add<QLineEdit>(QStringLiteral("txtGrain"), QStringLiteral("1"), 2055, 3390, 600, 315);
    txtGrain->setMaxLength(3);
    sldGrain = Add<QSlider>(QStringLiteral("sldGrain"), QString(), 120, 3720, 3255, 315);
    sldGrain->setOrientation(Qt::Horizontal);
    sldGrain->setRange(1, 128);

    auto* fraPreview = Add<QGroupBox>(QStringLiteral("fraPreview"), QStringLiteral("Anteprima:"), 3540, 60, 2940,
                                      2205);
    picPreview = Add<QWidget>(QStringLiteral("picPreview"), QString(), 127, 300, 2685, 1755, fraPreview);
    imgPreview = Add<QLabel>(QStringLiteral("imgPreview"), QString(), 0, 0, 2685, 1755, picPreview);
    imgPreview->setPixmap(QPixmap(QStringLiteral(":/effects/preview1.bmp")));
    imgPreview->setScaledContents(true);
    imgPreview->installEventFilter(this);

    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&OK"), 5340, 2940, 1140, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"), 5340, 3420, 1140, 375);
    SetConfirmButtons(cmdOk, cmdCancel);

    connect(lstEffectType, &QListWidget::currentRowChanged, this, [this] { Preview(); });
    // A click on the effect already chosen plays it again.
    lstEffectType->viewport()->installEventFilter(this);
    // The press filter stores the row before the list moves its selection. Pressing row 5 while
    // row 2 is current stores 2, so the click finds 5 and leaves the playing to currentRowChanged;
    // pressing row 5 again stores 5 and plays here.
    connect(lstEffectType, &QListWidget::itemClicked, this, [this] {
        if (lstEffectType->currentRow() == m_rowAtPress)
            Preview();
    });
    // Writing the box runs its textChanged handler in turn. That cannot go round for ever, since a
    // slider already at 40 emits nothing when set to 40.
    connect(sldGrain, &QSlider::valueChanged, this, [this](int value) {
        txtGrain->setText(QString::number(value));
        MarkModified();
    });
    connect(txtGrain, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.trimmed().isEmpty()) // a box emptied to type anew
            CheckNumberBox(txtGrain, sldGrain);
    });
    AddNumberBox(txtGrain, [this] { return CheckNumberBox(txtGrain, sldGrain); });
    common::Utility::CenterForm(this);
}

void frmMxEffect::OnActivate()
{
    PropertyDialog::OnActivate();
    lstEffectType->setFocus();
}

void frmMxEffect::hideEvent(QHideEvent* event)
{
    // Closing ends a preview at once: its box leaves the screen.
    m_replay = false;
    if (m_playing)
        picPreview->setVisible(false);
    PropertyDialog::hideEvent(event);
}

bool frmMxEffect::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lstEffectType->viewport() && event->type() == QEvent::MouseButtonPress) {
        m_rowAtPress = lstEffectType->currentRow();
    } else if (watched == imgPreview && event->type() == QEvent::MouseButtonRelease) {
        Preview();
    } else if (watched == lstEffectType && m_typed.KeyPress(lstEffectType, event, [this] { Preview(); })) {
        return true; // the digit itself is swallowed
    }
    return PropertyDialog::eventFilter(watched, event);
}

void frmMxEffect::Preview()
{
    MarkModified();
    // m_playing is set only around the loop below, so a call that finds it true was made from
    // within PlayPreview. Returning here leaves the replay to the outer call instead of nesting a
    // second loop.
    if (m_playing) {
        // The running preview ends first; this one follows it.
        m_replay = true;
        picPreview->setVisible(false);
        return;
    }
    if (!isVisible())
        return;
    // The dialog can be destroyed while PlayPreview runs; self is then null and no member may be
    // touched any more.
    QPointer<frmMxEffect> self(this);
    m_playing = true;
    do {
        m_replay = false;
        picPreview->setVisible(true);
        model::classMxEffect effect;
        // With no row chosen currentRow is -1, and effect 0 is played.
        effect.setMode(qMax(0, lstEffectType->currentRow()));
        effect.setTime(2 * sldGrain->value());
        int steps = 0;
        // Steps count from 0: a last step of 9 stores 10, and a run without steps leaves 0.
        effect.PlayPreview(picPreview, [&steps](int step) { steps = step + 1; });
        if (!self)
            return;
        ++m_previews;
        m_lastSteps = steps;
    } while (m_replay && isVisible());
    m_playing = false;
    if (isVisible())
        picPreview->setVisible(true);
}

bool ModelDialogs::ShowMxEffect(model::MxEffectDialog& dialog)
{
    QPointer<frmMxEffect> form = new frmMxEffect;
    form->txtGrain->setText(dialog.txtGrain);
    form->lstEffectType->setCurrentRow(dialog.lstEffectType);
    platform::RunModal(form);
    if (!form)
        return false;
    // OK without a change counts as not confirmed, and the caller's fields stay as they were.
    const bool confirmed = common::Utility::DialogOk(form) && form->Modified();
    if (confirmed) {
        dialog.txtGrain = form->txtGrain->text();
        dialog.lstEffectType = form->lstEffectType->currentRow();
    }
    form->Unload();
    return confirmed;
}

} // namespace editor
