#include "runtime/RuntimeServices.h"

#include "runtime/DatabaseForms.h"
#include "runtime/EngineViewerSound.h"
#include "runtime/LinkExecutor.h"
#include "runtime/MediaControl.h"
#include "runtime/Navigator.h"
#include "runtime/NodeStart.h"
#include "runtime/PathPlayer.h"
#include "runtime/PlayerWindow.h"
#include "runtime/PlayerWindowService.h"
#include "runtime/ProductOrder.h"
#include "runtime/Questionnaire.h"
#include "runtime/RuntimeDocumentViews.h"
#include "runtime/Speech.h"
#include "runtime/StartLinks.h"
#include "runtime/classLinker.h"
#include "runtime/classNavigator.h"
#include "runtime/classRouteArray.h"
#include "runtime/classSpeak.h"
#include "runtime/frmBuilder.h"
#include "runtime/frmInternet.h"
#include "runtime/frmPlayer.h"

#include "common/DocumentViews.h"
#include "model/classMxNode.h"
#include "model/classOvdDocument.h"

namespace runtime {

namespace {

RuntimeProgram& Installed()
{
    const auto program = common::App().Get<RuntimeProgram>();
    if (!program)
        common::FailStartUp(QStringLiteral("the runtime's services are not installed: a program that plays "
                                           "documents starts with runtime::StartProgram"));
    return *program;
}

template<typename Service, typename Default>
void Fill(std::shared_ptr<Service>& service)
{
    if (!service)
        service = std::make_shared<Default>();
}

} // namespace

RuntimeState::RuntimeState() = default;

RuntimeState::~RuntimeState()
{
    // The stage's viewers go before the sound they were handed.
    builder.reset();
    internet.reset();
}

const RuntimeServices& Services()
{
    return Installed().services;
}

RuntimeState& State()
{
    return Installed().state;
}

common::AppContext& StartProgram(common::AppContext::Variant variant, common::ProgramServices program,
                                 model::ModelServices model, RuntimeServices services)
{
    common::AppContext& context = model::StartProgram(std::move(variant), std::move(program), std::move(model));
    Fill<MediaControl, MediaControl>(services.mediaControl);
    Fill<Navigator, classNavigator>(services.navigator);
    Fill<LinkExecutor, classLinker>(services.linker);
    Fill<NodeStart, RuntimeNodeStart>(services.nodeStart);
    Fill<PathPlayer, classRouteArray>(services.pathPlayer);
    Fill<Speech, classSpeak>(services.speech);
    Fill<PlayerWindow, PlayerWindowService>(services.playerWindow);
    Fill<DatabaseForms, NullDatabaseForms>(services.databaseForms);
    Fill<Questionnaire, NullQuestionnaire>(services.questionnaire);
    Fill<ProductOrder, NullProductOrder>(services.productOrder);
    auto runtime = std::make_shared<RuntimeProgram>();
    runtime->services = std::move(services);
    context.Set(std::move(runtime));
    common::InstallDocumentViews(context, std::make_shared<RuntimeDocumentViews>());
    return context;
}

std::shared_ptr<model::classOvdDocument> Document()
{
    return common::App().Get<model::classOvdDocument>();
}

std::shared_ptr<model::classMxNode> CurrentNode()
{
    const auto document = Document();
    if (!document)
        return nullptr;
    return document->Node(Services().navigator->CurrNode());
}

} // namespace runtime
