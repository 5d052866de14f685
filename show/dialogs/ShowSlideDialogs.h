#pragma once

#include "model/SlideDialogOpener.h"

namespace show::dialogs {

// The property dialogs of the slide objects as the slide-show program and
// the form designer open them. Each entry fills its dialog from the object,
// shows it modally and, when it was confirmed and changed, copies the
// values back and answers true. Each is defined beside its dialog.
class ShowSlideDialogs : public model::SlideDialogOpener
{
public:
    bool ShowBackgProp(model::classMxObjBackg& object) override;
    bool ShowImageProp(model::classMxObjImage& object) override;
    bool ShowVideoProp(model::classMxObjVideo& object) override;
    bool ShowAnimationProp(model::classMxObjAnimation& object) override;
    bool ShowShapeProp(model::classMxObjShape& object, bool line) override;
    bool ShowTextProp(model::classMxObjText& object) override;
    bool ShowFXSound(model::classFXSound& sound, qint32 objType) override;
    bool ShowDragDrop(model::classDragDrop& settings) override;
    bool ShowDragDropProp(model::classDragDropProp& settings) override;

private:
    bool ShowLineProp(model::classMxObjShape& line);
};

} // namespace show::dialogs
