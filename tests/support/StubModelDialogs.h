/*
 * Gives tests a default answer for the model's dialogs, with one class for each opener interface.
 * Each class joins its interface to StubOpener, and its overrides hand a form name to Unexpected,
 * which fails the test or stays quiet as the constructor's Unscripted argument says, and returns
 * false. The dialog and model objects passed by reference are neither read nor changed here.
 * Unexpected is virtual, so a double can catch a whole family's calls by overriding that one
 * method.
 */
#pragma once

#include "tests/support/StubOpener.h"

#include "model/ButtonDialogOpener.h"
#include "model/DialogOpener.h"
#include "model/DocumentDialogOpener.h"
#include "model/PresentationDialogOpener.h"
#include "model/SlideDialogOpener.h"
#include "model/classButtonLibrary.h"

// One stub per family of the model's dialogs (ModelServices): a test double
// derives from its family's stub and overrides the dialogs it scripts; any
// other dialog fails the test with its form's name (StubOpener).
namespace testsupport {

// A stub made without an argument fails the test; a double has to pass Unscripted::Cancel to get
// the quiet way.
class StubDialogOpener : public model::DialogOpener, public StubOpener
{
public:
    using StubOpener::StubOpener;
    bool ShowGradient(model::GradientDialog&) override { return Unexpected("frmGradient"); }
    bool ShowFxBorder(model::FxBorderDialog&) override { return Unexpected("frmFxBorder"); }
    bool ShowFxEffect(model::FxEffectDialog&) override { return Unexpected("frmFxEffect"); }
    bool ShowMxEffect(model::MxEffectDialog&) override { return Unexpected("frmMxEffect"); }
    bool ShowZoom(model::ZoomDialog&) override { return Unexpected("frmZoom"); }
    bool ShowLink(model::LinkDialog&) override { return Unexpected("frmLink"); }
    bool ShowNodeProperties(model::NodePropertiesDialog&) override { return Unexpected("frmNodeProperties"); }
};

class StubButtonDialogOpener : public model::ButtonDialogOpener, public StubOpener
{
public:
    using StubOpener::StubOpener;
    bool ShowMxButton(model::MxButtonDialog&) override { return Unexpected("frmMxButton"); }
    bool ShowMxTextField(model::MxTextFieldDialog&) override { return Unexpected("frmMxTextField"); }
};

class StubDocumentDialogOpener : public model::DocumentDialogOpener, public StubOpener
{
public:
    using StubOpener::StubOpener;
    bool ShowOvdProperties(model::OvdPropertiesDialog&) override { return Unexpected("frmOvdProperties"); }
    // StubSlideDialogOpener reports the same form name for its own ShowVideoProp, so the failure
    // text alone does not tell which opener was asked.
    bool ShowVideoProp(model::VideoPropDialog&) override { return Unexpected("frmVideoProp"); }
};

class StubSlideDialogOpener : public model::SlideDialogOpener, public StubOpener
{
public:
    using StubOpener::StubOpener;
    bool ShowBackgProp(model::classMxObjBackg&) override { return Unexpected("frmBackgProp"); }
    bool ShowImageProp(model::classMxObjImage&) override { return Unexpected("frmImageProp"); }
    bool ShowVideoProp(model::classMxObjVideo&) override { return Unexpected("frmVideoProp"); }
    bool ShowAnimationProp(model::classMxObjAnimation&) override { return Unexpected("frmAnimationProp"); }
    bool ShowShapeProp(model::classMxObjShape&, bool line) override
    {
        // One method serves two forms: with line set the failure names frmLineProp, otherwise
        // frmShapeProp.
        return Unexpected(line ? "frmLineProp" : "frmShapeProp");
    }
    bool ShowTextProp(model::classMxObjText&) override { return Unexpected("frmTextProp"); }
    // The number is dropped, so failures for calls that differ only in it read the same.
    bool ShowFXSound(model::classFXSound&, qint32) override { return Unexpected("frmFXSound"); }
    bool ShowDragDrop(model::classDragDrop&) override { return Unexpected("frmDragDrop"); }
    bool ShowDragDropProp(model::classDragDropProp&) override { return Unexpected("frmDragDropProp"); }
};

// Separate from StubButtonDialogOpener because it implements another interface.
class StubButtonLibraryDialogOpener : public model::ButtonLibraryDialogOpener, public StubOpener
{
public:
    using StubOpener::StubOpener;
    bool ShowButtonLibrary(model::ButtonLibraryDialog&) override { return Unexpected("frmButtonLibrary"); }
};

class StubPresentationDialogOpener : public model::PresentationDialogOpener, public StubOpener
{
public:
    using StubOpener::StubOpener;
    bool ShowPresentPreferences(model::PresentPreferencesDialog&) override
    {
        return Unexpected("frmPresentPreferences");
    }
};

} // namespace testsupport
