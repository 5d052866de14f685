/*
 * Assembles the runtime's services and stores them, together with its state, in the program's
 * context. StartProgram starts the model, fills the services left null, builds the navigator and
 * the linker from them, and then stores the result. Services() and State() look it up through
 * common::App() on each call, so they work only after that. CurrentNode() combines the context's
 * document with the navigator's current number.
 */
#include "runtime/RuntimeServices.h"

#include "runtime/DatabaseForms.h"
#include "runtime/EngineViewerSound.h"
#include "runtime/LinkExecutor.h"
#include "runtime/MediaControl.h"
#include "runtime/Navigator.h"
#include "runtime/NodeChange.h"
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
#include "common/EditorServices.h"
#include "model/EditorSelection.h"
#include "model/classMxNode.h"
#include "model/classOvdDocument.h"

namespace runtime {

namespace {

// The reference stays valid after the local shared_ptr is gone because the context holds its own
// share.
RuntimeProgram& Installed()
{
    const auto program = common::App().Get<RuntimeProgram>();
    // The dereference below relies on FailStartUp not returning.
    if (!program)
        common::FailStartUp(QStringLiteral("the runtime's services are not installed: a program that plays "
                                           "documents starts with runtime::StartProgram"));
    return *program;
}

// Keeps a service the program gave and makes a Default only for a null one. Default must be
// Service itself or derived from it, and constructible without arguments.
template<typename Service, typename Default>
void Fill(std::shared_ptr<Service>& service)
{
    if (!service)
        service = std::make_shared<Default>();
}

// The navigator and the link executor, where the program gave none, made
// with their collaborators: the program's other services, the editor's and
// the selection of the context.
void GiveParts(RuntimeServices& services, common::AppContext& context)
{
    std::shared_ptr<common::EditorServices> editor = context.Services().editor;
    if (!editor)
        editor = std::make_shared<common::NullEditorServices>();
    if (!services.navigator) {
        NodeListenerParts told;
        told.playerWindow = services.playerWindow;
        told.editor = editor;
        // The address is passed, not a copy, so the selection must outlive the listeners.
        told.selection = &model::SelectionOf(context);
        told.modelEditor = model::Services().editor;
        told.questionnaire = services.questionnaire;
        told.nodeStart = services.nodeStart;
        told.speech = services.speech;
        NavigatorParts parts;
        parts.stage = std::make_shared<FormStage>();
        parts.listeners = StandardNodeListeners(told);
        parts.editor = editor;
        parts.questionnaire = services.questionnaire;
        parts.router = services.pathPlayer;
        parts.playerWindow = services.playerWindow;
        services.navigator = std::make_shared<classNavigator>(std::move(parts));
    }
    // Comes after the navigator because the linker takes it as a part, whether it was just made or
    // given by the program.
    if (!services.linker) {
        LinkerParts parts;
        parts.navigator = services.navigator;
        parts.editor = editor;
        parts.pathPlayer = services.pathPlayer;
        parts.playerWindow = services.playerWindow;
        parts.questionnaire = services.questionnaire;
        parts.productOrder = services.productOrder;
        parts.speech = services.speech;
        services.linker = std::make_shared<classLinker>(std::move(parts));
    }
}

} // namespace

// Defined here, where the types held by unique_ptr are complete; the header only declares them.
RuntimeState::RuntimeState() = default;

RuntimeState::~RuntimeState()
{
    // The stage's viewers go before the sound they were handed.
    builder.reset();
    // viewerSound is still alive at this point; it is destroyed with the members, after this body
    // ends.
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
    // The model goes first: it yields the context from which GiveParts takes the editor and the
    // selection.
    common::AppContext& context = model::StartProgram(std::move(variant), std::move(program), std::move(model));
    Fill<MediaControl, MediaControl>(services.mediaControl);
    Fill<NodeStart, RuntimeNodeStart>(services.nodeStart);
    Fill<PathPlayer, classRouteArray>(services.pathPlayer);
    Fill<Speech, classSpeak>(services.speech);
    Fill<PlayerWindow, PlayerWindowService>(services.playerWindow);
    Fill<DatabaseForms, NullDatabaseForms>(services.databaseForms);
    Fill<Questionnaire, NullQuestionnaire>(services.questionnaire);
    Fill<ProductOrder, NullProductOrder>(services.productOrder);
    // Must follow the fills: the parts copy the shared pointers, so a service filled later would
    // stay null inside the navigator and the linker.
    GiveParts(services, context);
    auto runtime = std::make_shared<RuntimeProgram>();
    // correctionKeyDialogs and webViews go in as given, since null and empty are valid values for
    // them.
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
    // Tested before the navigator is asked, as its node number means nothing without a document.
    const auto document = Document();
    if (!document)
        return nullptr;
    return document->Node(Services().navigator->CurrNode());
}

} // namespace runtime
