#include "editor/shell/StartUp.h"

#include "editor/shell/EditorShellServices.h"
#include "editor/shell/ShellModelEditor.h"
#include "editor/shell/ShellState.h"
#include "editor/shell/classButtonSupply.h"
#include "editor/shell/classControlMove.h"
#include "editor/shell/classInsertOffset.h"
#include "editor/shell/classSize.h"
#include "editor/shell/frmMain.h"

#include "dbforms/DbForms.h"
#include "runtime/frmBuilder.h"

#include "common/ProgramServices.h"
#include "common/classAppEnvirom.h"
#include "common/classCountry.h"
#include "common/classMxApplication.h"
#include "model/ModelServices.h"
#include "model/MxTextFieldBox.h"
#include "model/classOvdDocument.h"

namespace editor::StartUp {

namespace {

template<typename Service>
void FillFrom(std::shared_ptr<Service>& slot, const std::shared_ptr<Service>& installed)
{
    if (!slot)
        slot = installed;
}

DialogInstaller& Installer()
{
    static DialogInstaller installer;
    return installer;
}

} // namespace

void setDialogInstaller(DialogInstaller installer)
{
    Installer() = std::move(installer);
}

common::AppContext& SetGlobalObject(common::AppContext::Variant variant, runtime::RuntimeServices runtime)
{
    // The navigator, the link executor and speech are services of the
    // runtime, which makes its own (classNavigator, classLinker, classSpeak)
    // where none is given; they go into the context with it. The context's
    // own singletons follow, in the program's order, once it stands.
    // The database forms: the form viewers of database windows, the
    // questionnaire and the product order, where the caller gave none.
    runtime::RuntimeServices databaseForms;
    dbforms::InstallRuntime(databaseForms);
    FillFrom(runtime.databaseForms, databaseForms.databaseForms);
    FillFrom(runtime.questionnaire, databaseForms.questionnaire);
    FillFrom(runtime.productOrder, databaseForms.productOrder);
    FillFrom(runtime.correctionKeyDialogs, databaseForms.correctionKeyDialogs);
    const auto mover = std::make_shared<classControlMove>();

    common::ProgramServices program;
    program.editor = std::make_shared<EditorShellServices>();
    program.controlMoveGrid = mover;

    // The model's dialogs: the player has none of them; the authoring
    // program's openers come with its property dialogs, which replace these.
    model::ModelServices services = model::ModelServices::WithoutDialogs();
    services.editor = std::make_shared<ShellModelEditor>();
    services.textFieldBoxes = model::MxTextFieldBoxes();
    dbforms::Install(services);
    if (Installer().model)
        Installer().model(services);

    const qint32 version = variant.version;
    common::AppContext& context =
        runtime::StartProgram(std::move(variant), std::move(program), std::move(services), std::move(runtime));
    context.Set(std::make_shared<ShellState>());
    if (Installer().editor)
        Installer().editor();

    // The program's start names its settings again under its title, and
    // tells a missing installation folder then.
    common::classAppEnvirom::CreateForProgram(common::classAppEnvirom::MissingInstallPath::TellLater);
    auto identity = std::make_shared<common::classMxApplication>();
    identity->setVersion(version);
    context.Set(identity);
    context.Set(std::make_shared<model::classOvdDocument>());
    context.Set(mover);
    context.Set(std::make_shared<classSize>());
    context.Set(std::make_shared<common::classCountry>());
    context.Set(std::make_shared<classInsertOffset>());
    context.Set(std::make_shared<classButtonSupply>());
    // The navigator and the link executor were given their collaborators by
    // the runtime's start: the stage, the listeners of a node change and the
    // services above.
    return context;
}

void InitEnvironment()
{
    InitMainMenus();
    InitStageEnvironment();
}

void InitMainMenus()
{
    MainForm().SetFullMenu(false);
}

void InitStageEnvironment()
{
    if (const auto mover = common::App().Get<classControlMove>())
        mover->InizializeHandles(runtime::Builder());
    // The rich-text control reads pictures and embedded objects itself: it
    // has no extension libraries to register.
}

} // namespace editor::StartUp
