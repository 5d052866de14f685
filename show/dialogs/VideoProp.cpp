/*
 * Lets the user edit a video object's playback settings. The controls are filled from the object
 * before the dialog runs, and RunAndCopyBack is given the step that writes them back, so the
 * controls' own values, not the object, change while the user works.
 */
#include "show/dialogs/ShowSlideDialogs.h"

#include "designer/ObjectDialog.h"

#include "common/UtilityDialogs.h"
#include "editor/dialogs/frmVideoProp.h"
#include "model/classMxObjVideo.h"
#include "platform/ui/Events.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QSlider>

namespace show::dialogs {

// The video dialog of the authoring program, with the box that hides the
// video at its end in place of the command bar's.
bool ShowSlideDialogs::ShowVideoProp(model::classMxObjVideo& object)
{
    QPointer<editor::frmVideoProp> form = new editor::frmVideoProp;
    form->ShowHideAtEnd();
    form->chkAutoPlay->setChecked(object.AutoPlay());
    form->chkEnabled->setChecked(object.Enabled());
    form->chkRepeat->setChecked(object.Repeat());
    form->chkHideAtEnd->setChecked(object.HideAtEnd());
    form->chkStopSound->setChecked(object.StopSound());
    form->ApplyRules();
    // The speed goes in through the text field and is read back from the slider, so it relies on
    // the dialog keeping the two in step.
    form->txtFrequency->setText(QString::number(object.Speed()));
    return designer::RunAndCopyBack(form, [&] {
        object.setAutoPlay(form->chkAutoPlay->isChecked());
        object.setEnabled(form->chkEnabled->isChecked());
        object.setRepeat(form->chkRepeat->isChecked());
        object.setHideAtEnd(form->chkHideAtEnd->isChecked());
        object.setStopSound(form->chkStopSound->isChecked());
        object.setSpeed(qint16(form->sldFrequency->value()));
    });
}

} // namespace show::dialogs
