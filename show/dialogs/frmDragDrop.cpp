/*
 * Edits whether an object can be dragged, whether it goes back when dropped in a wrong place, and
 * up to four correct positions for it. The form works in pixels and the settings in twips, so
 * ShowDragDrop converts while loading and again while copying back. Loading selects each position
 * with setIndex and fills its row; the copy back writes all four rows and derives from them
 * whether positions are checked at all.
 */
#include "show/dialogs/frmDragDrop.h"

#include "show/dialogs/ShowSlideDialogs.h"

#include "common/UtilityDialogs.h"
#include "model/SlideDialogOpener.h"
#include "model/classDragDrop.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/ui/Events.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScrollBar.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace show::dialogs {

frmDragDrop::frmDragDrop(QWidget* parent)
    : ObjectDialog(parent)
{
    setObjectName(QStringLiteral("frmDragDrop"));
    setWindowTitle(QStringLiteral("Proprietà - Trascinamento"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    SetSizeTwips(5895, 4110);
    const auto modified = [this](int) { MarkModified(); };

    auto* fraDrag = Add<QGroupBox>(QStringLiteral("fraDrag"), QStringLiteral("Trascinamento"), 120, 60, 5655, 1155);
    chkDragObj = Add<QCheckBox>(QStringLiteral("chkDragObj"), QStringLiteral("L'oggetto può essere trascinato"), 150,
                                300, 5355, 255, fraDrag);
    chkResetPos = Add<QCheckBox>(QStringLiteral("chkResetPos"), QStringLiteral("Se l'oggetto non è nella posizione"),
                                 150, 630, 5355, 255, fraDrag);
    lblResetPos = Add<QLabel>(QStringLiteral("lblResetPos"), QStringLiteral("corretta riportalo all'origine"), 420,
                              870, 5085, 255, fraDrag);
    connect(chkDragObj, &QCheckBox::toggled, this, [this] {
        DragSwitched();
        MarkModified();
    });
    connect(chkResetPos, &QCheckBox::toggled, this, [this] { MarkModified(); });

    fmePosition = Add<QGroupBox>(QStringLiteral("fmePosition"),
                                 QStringLiteral("Possibili posizioni corrette dell'oggetto"), 120, 1275, 5655, 2175);
    const QStringList rows = {QStringLiteral("Prima posizione:"), QStringLiteral("Seconda posizione:"),
                              QStringLiteral("Terza posizione:"), QStringLiteral("Quarta posizione:")};
    for (int i = 0; i < 4; ++i) {
        const int top = 330 + i * 450;
        const QString suffix = QStringLiteral("(%1)").arg(i);
        chkCorrectPosition[size_t(i)] = Add<QCheckBox>(QStringLiteral("chkCorrectPosition") + suffix, rows[i], 150,
                                                       top + 30, 2175, 255, fmePosition);
        connect(chkCorrectPosition[size_t(i)], &QCheckBox::toggled, this, [this] { MarkModified(); });
        Add<QLabel>(QString(), QStringLiteral("x:"), 2445, top + 45, 255, 255, fmePosition);
        // AddNumberPair returns the text box and also supplies the bar through its second
        // argument, so the bar pointer may be read only after this call. Horizontal values run
        // from 0 to 1024 and vertical ones from 0 to 768, in pixels.
        txtLeft[size_t(i)] = AddNumberPair(QStringLiteral("Left") + suffix, vsbLeft[size_t(i)], 2745, top, 0, 1024, 4,
                                           fmePosition, modified);
        Add<QLabel>(QString(), QStringLiteral("y:"), 3915, top + 45, 255, 255, fmePosition);
        txtTop[size_t(i)] = AddNumberPair(QStringLiteral("Top") + suffix, vsbTop[size_t(i)], 4215, top, 0, 768, 4,
                                          fmePosition, modified);
        // The y box is checked at every change.
        QLineEdit* box = txtTop[size_t(i)];
        platform::ScrollBar* bar = vsbTop[size_t(i)];
        // Box and bar are captured by value because these locals end with each pass of the loop.
        connect(box, &QLineEdit::textEdited, this, [box, bar] { editor::CheckNumberBox(box, bar); });
    }
    // A new check box is off and setting it to off again emits no toggled signal, so the disabled
    // state has to be applied once by hand.
    DragSwitched();

    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&OK"), 3315, 3600, 1140, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"), 4635, 3600, 1140, 375);
    SetConfirmButtons(cmdOk, cmdCancel);
    common::Utility::CenterForm(this);
}

void frmDragDrop::DragSwitched()
{
    const bool on = chkDragObj->isChecked();
    // Disabling the group box disables all the rows inside it. Their contents stay and are still
    // copied back.
    fmePosition->setEnabled(on);
    chkResetPos->setEnabled(on);
    lblResetPos->setEnabled(on);
}

bool ShowSlideDialogs::ShowDragDrop(model::classDragDrop& settings)
{
    using platform::ScreenMetrics;
    // Divides as double so that the rounding sees the fraction. Halves go to the even number: at
    // 12 twips per pixel, 30 twips give 2.5 and become 2, while 42 give 3.5 and become 4.
    const auto pixels = [](int twips, int perPixel) { return int(platform::RoundHalfEven(double(twips) / perPixel)); };
    QPointer<frmDragDrop> form = new frmDragDrop;
    form->chkDragObj->setChecked(settings.DragObject());
    form->chkResetPos->setChecked(settings.ResetPosition());
    for (int i = 0; i < 4; ++i) {
        // Selects the position that the reads below refer to, so it has to come first in each
        // pass. Loading therefore moves the index of the caller's settings.
        settings.setIndex(i);
        const bool enabled = settings.CorrectPosEnabled();
        form->chkCorrectPosition[size_t(i)]->setChecked(enabled);
        // A new place starts where the object stands.
        form->vsbLeft[size_t(i)]->setValue(
            pixels(enabled ? settings.Left() : settings.OriginalLeft(), ScreenMetrics::TwipsPerPixelX()));
        form->vsbTop[size_t(i)]->setValue(
            pixels(enabled ? settings.top() : settings.OriginalTop(), ScreenMetrics::TwipsPerPixelY()));
    }
    // Comes after the last value is set, because checking the boxes above already runs
    // MarkModified through their toggled signals.
    form->FillDone();

    return designer::RunAndCopyBack(form, [&] {
        settings.setDragObject(form->chkDragObj->isChecked());
        settings.setResetPosition(form->chkResetPos->isChecked());
        bool check = false;
        for (int i = 0; i < 4; ++i) {
            const bool enabled = form->chkCorrectPosition[size_t(i)]->isChecked();
            const auto twips = [](const QLineEdit* box, int perPixel) {
                // An empty or unreadable text counts as 0. The product is limited before the cast
                // so that it cannot wrap: at 15 twips per pixel, 1024 gives 15360 and fits, while
                // 3000 would give 45000 and is held at 32767.
                return qint16(qBound(qint64(-32768), platform::RoundHalfEven(box->text().toDouble() * perPixel),
                                     qint64(32767)));
            };
            // Positions that are switched off are written too, with the coordinates standing in
            // their boxes.
            model::SlideDialogAccess::SetTarget(settings, i, enabled,
                                                twips(form->txtLeft[size_t(i)], ScreenMetrics::TwipsPerPixelX()),
                                                twips(form->txtTop[size_t(i)], ScreenMetrics::TwipsPerPixelY()));
            check = check || enabled;
        }
        // True once at least one of the four positions is enabled, whether or not dragging itself
        // is switched on.
        model::SlideDialogAccess::SetCheckPosition(settings, check);
    });
}

} // namespace show::dialogs
