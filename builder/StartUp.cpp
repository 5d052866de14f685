/*
 * Builds the settings and services that make the shared code run as the package builder, and
 * starts it with them. StartProgram passes the results of the three functions before it to the
 * shared runtime, then installs the HTML exporter in the program object. The other functions only
 * fill in and return values, so they can be called in any order.
 */
#include "builder/StartUp.h"

#include "builder/BuilderProgram.h"
#include "builder/html/classOvd2Html.h"
#include "dbforms/DbForms.h"
#include "model/MxTextFieldBox.h"
#include "model/classMovement.h"
#include "runtime/Navigator.h"
#include "runtime/PathPlayer.h"

namespace builder::StartUp {

common::AppContext::Variant BuilderVariant()
{
    using Variant = common::AppContext::Variant;
    Variant variant;
    variant.programName = QStringLiteral("Parcelon");
    variant.iniSection = QStringLiteral("Parcelon");
    variant.version = 0;
    variant.dialogsEnabled = false;
    variant.inputValueEnabled = false;
    variant.playsPaths = false;
    // It reads the documents it packs and copies their files; it never
    // edits one nor records a path.
    variant.editsDocuments = false;
    // Goes together with the editing and path-recording flags around it: a change to one of them
    // needs a look at the others.
    variant.savesDocuments = false;
    variant.savesRecordedPaths = false;
    variant.furtherEffectsDialog = false;
    // The section keeps no preferences; only the installation folder is read.
    variant.preferenceKeys = {};
    variant.installPathWarning = 1;
    variant.installPathEmptyIsMissing = true;
    variant.preferenceGettersChecked = false;
    variant.documentLoadProgress = false;
    variant.acceptPlayerOnlyDocuments = true;
    variant.fileDialogFolderRule = Variant::FileFolderRule::AnyFile;
    variant.fileDialogPreviews = Variant::PreviewPictures | Variant::PreviewIcons | Variant::PreviewSounds;
    return variant;
}

model::ModelServices BuilderModelServices()
{
    // Starts from the set without dialogs and changes only what the builder needs. The assignments
    // after Install come last, so their values stand whatever Install put there.
    model::ModelServices services = model::ModelServices::WithoutDialogs();
    dbforms::Install(services);
    // The HTML export shows the stage's text fields in their edit boxes.
    services.textFieldBoxes = model::MxTextFieldBoxes();
    services.movement.playersEnabled = false;
    services.movement.rotationShowsStopAngle = false;
    services.movement.placement = model::MovementVariant::Placement::AlwaysEnd;
    return services;
}

runtime::RuntimeServices BuilderRuntimeServices()
{
    runtime::RuntimeServices services;
    // Objects that do nothing rather than empty pointers, so that a call through either service
    // still has an object to reach.
    services.navigator = std::make_shared<runtime::NullNavigator>();
    services.pathPlayer = std::make_shared<runtime::NullPathPlayer>();
    return services;
}

common::AppContext& StartProgram()
{
    common::AppContext& context = runtime::StartProgram(BuilderVariant(), common::ProgramServices(),
                                                        BuilderModelServices(), BuilderRuntimeServices());
    // Has to run before the first HTML export, since a program with no exporter installed fails
    // it.
    Program().setHtml(std::make_shared<classOvd2Html>());
    return context;
}

} // namespace builder::StartUp
