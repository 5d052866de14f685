#include "tests/support/ScopedModelProgram.h"

#include "model/ButtonDialogOpener.h"
#include "model/DialogOpener.h"
#include "model/DocumentDialogOpener.h"
#include "model/SlideDialogOpener.h"
#include "model/classButtonLibrary.h"

#include <gtest/gtest.h>

namespace testsupport {

namespace {

// Fails the test on every dialog it is asked to show, and cancels it.
class StrictDialogs : public model::DialogOpener,
                      public model::ButtonDialogOpener,
                      public model::DocumentDialogOpener,
                      public model::SlideDialogOpener,
                      public model::ButtonLibraryDialogOpener
{
public:
    bool ShowGradient(model::GradientDialog&) override { return Unexpected("frmGradient"); }
    bool ShowFxBorder(model::FxBorderDialog&) override { return Unexpected("frmFxBorder"); }
    bool ShowFxEffect(model::FxEffectDialog&) override { return Unexpected("frmFxEffect"); }
    bool ShowMxEffect(model::MxEffectDialog&) override { return Unexpected("frmMxEffect"); }
    bool ShowZoom(model::ZoomDialog&) override { return Unexpected("frmZoom"); }
    bool ShowLink(model::LinkDialog&) override { return Unexpected("frmLink"); }
    bool ShowNodeProperties(model::NodePropertiesDialog&) override { return Unexpected("frmNodeProperties"); }
    bool ShowMxButton(model::MxButtonDialog&) override { return Unexpected("frmMxButton"); }
    bool ShowMxTextField(model::MxTextFieldDialog&) override { return Unexpected("frmMxTextField"); }
    bool ShowOvdProperties(model::OvdPropertiesDialog&) override { return Unexpected("frmOvdProperties"); }
    bool ShowVideoProp(model::VideoPropDialog&) override { return Unexpected("frmVideoProp"); }
    bool ShowBackgProp(model::classMxObjBackg&) override { return Unexpected("frmBackgProp"); }
    bool ShowImageProp(model::classMxObjImage&) override { return Unexpected("frmImageProp"); }
    bool ShowVideoProp(model::classMxObjVideo&) override { return Unexpected("frmVideoProp"); }
    bool ShowAnimationProp(model::classMxObjAnimation&) override { return Unexpected("frmAnimationProp"); }
    bool ShowShapeProp(model::classMxObjShape&, bool line) override
    {
        return Unexpected(line ? "frmLineProp" : "frmShapeProp");
    }
    bool ShowTextProp(model::classMxObjText&) override { return Unexpected("frmTextProp"); }
    bool ShowFXSound(model::classFXSound&, qint32) override { return Unexpected("frmFXSound"); }
    bool ShowDragDrop(model::classDragDrop&) override { return Unexpected("frmDragDrop"); }
    bool ShowDragDropProp(model::classDragDropProp&) override { return Unexpected("frmDragDropProp"); }
    bool ShowButtonLibrary(model::ButtonLibraryDialog&) override { return Unexpected("frmButtonLibrary"); }

private:
    static bool Unexpected(const char* form)
    {
        ADD_FAILURE() << "Unexpected dialog " << form;
        return false;
    }
};

model::ModelServices Completed(model::ModelServices services)
{
    const auto strict = std::make_shared<StrictDialogs>();
    if (!services.dialogs.Stated())
        services.dialogs = strict;
    if (!services.buttonDialogs.Stated())
        services.buttonDialogs = strict;
    if (!services.documentDialogs.Stated())
        services.documentDialogs = strict;
    if (!services.slideDialogs.Stated())
        services.slideDialogs = strict;
    if (!services.buttonLibraryDialog.Stated())
        services.buttonLibraryDialog = strict;
    return services;
}

} // namespace

ScopedModelProgram::ScopedModelProgram(common::AppContext::Variant variant, common::ProgramServices program,
                                       model::ModelServices services)
    : ScopedProgram([&]() -> common::AppContext& {
          return model::StartProgram(std::move(variant), std::move(program), Completed(std::move(services)));
      })
{
}

model::ModelServices& InstalledServices()
{
    const auto program = common::App().Get<model::ModelProgram>();
    if (!program)
        common::FailStartUp(QStringLiteral("the test started no program with the model's services"));
    return program->services;
}

} // namespace testsupport
