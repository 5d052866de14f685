/*
 * Loads a form from disk and lays it out in a temporary viewer, returning the composed picture or
 * an outcome that says why there is none. The load and the first object are checked before the
 * viewer is made, so a failed preview builds no controls.
 */
#include "dbforms/FormPreview.h"

#include "dbforms/FormDrawing.h"
#include "dbforms/FormObject.h"
#include "dbforms/MxForm.h"
#include "dbforms/classFrxDocument.h"

#include "model/SlideObject.h"

namespace dbforms {

namespace {

constexpr double kPreviewScale = 0.9;

} // namespace

common::DocumentViews::Picture DrawFormPreview(const QString& path, int language)
{
    using Outcome = common::DocumentViews::Outcome;
    auto form = std::make_shared<classFrxDocument>();
    form->setFileName(path);
    if (!form->Load())
        return {Outcome::Unreadable, QImage()};
    if (form->Doc().empty() || !form->Doc().front()
        || FormObject::ObjType(*form->Doc().front()) != model::SlideObject::KindBackground)
        return {Outcome::NoBackground, QImage()};
    const FormObject::Rect background = FormObject::Geometry(*form->Doc().front());
    MxForm viewer;
    viewer.setWinEnabled(false);
    viewer.Clear(true);
    viewer.setCountry(language);
    // The backdrop takes its size from the viewer, so the viewer is sized before Show.
    viewer.Move(0, 0, FormDrawing::Scaled(background.Width, kPreviewScale),
                FormDrawing::Scaled(background.Height, kPreviewScale));
    viewer.Show(form, 0, true, kPreviewScale);
    return {Outcome::Drawn, viewer.hDib()};
}

} // namespace dbforms
