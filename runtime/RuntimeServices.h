#pragma once

#include "model/ModelServices.h"

#include "common/AppContext.h"

#include <functional>
#include <memory>

class QWidget;

namespace model {
class classMxNode;
class classOvdDocument;
} // namespace model

namespace platform::web {
class WebView;
} // namespace platform::web

namespace runtime {

class CorrectionKeyDialogOpener;
class DatabaseForms;
class EngineViewerSound;
class LinkExecutor;
class MediaControl;
class Navigator;
class NodeStart;
class PathPlayer;
class PlayerWindow;
class ProductOrder;
class Questionnaire;
class Speech;
class frmBuilder;
class frmInternet;

// Everything through which the presentation runtime reaches what the program
// installs, given once to StartProgram. A service left null gets the
// runtime's own (the navigator classNavigator, the link executor classLinker,
// the node start RuntimeNodeStart, the path player classRouteArray, speech
// classSpeak and the player window PlayerWindowService), or, for the database
// forms that a program without them leaves out (dbforms::InstallRuntime gives
// them), a null one that does nothing or says that it is not available (each
// interface's header says what it does).
struct RuntimeServices
{
    // The media-control interface of Global::MciCommand: the sound recorder
    // and the audio CD. Null: the runtime's own, recording from the default
    // input and playing back through the shared mixer.
    std::shared_ptr<MediaControl> mediaControl;

    // The runtime's parts that the display and the stage call.
    std::shared_ptr<Navigator> navigator;       // classNavigator
    std::shared_ptr<LinkExecutor> linker;       // classLinker
    std::shared_ptr<NodeStart> nodeStart;       // RuntimeNodeStart
    std::shared_ptr<PathPlayer> pathPlayer;     // classRouteArray
    std::shared_ptr<Speech> speech;             // classSpeak
    std::shared_ptr<PlayerWindow> playerWindow; // frmPlayer and its sound engine

    // The database forms: form viewers of database windows, the
    // questionnaire (classQuestion) and the product order (classProdOrder).
    std::shared_ptr<DatabaseForms> databaseForms;
    std::shared_ptr<Questionnaire> questionnaire;
    std::shared_ptr<ProductOrder> productOrder;
    // The correction-key editor frmQstVerify; null: none (the key's insert
    // is withdrawn).
    std::shared_ptr<CorrectionKeyDialogOpener> correctionKeyDialogs;

    // Makes the web views of Internet windows; empty: the web engine's.
    std::function<platform::web::WebView*(QWidget* parent)> webViews;
};

// What the runtime keeps for the running program beside its services.
struct RuntimeState
{
    RuntimeState();
    ~RuntimeState();
    RuntimeState(const RuntimeState&) = delete;
    RuntimeState& operator=(const RuntimeState&) = delete;

    // The code of the last media-control command (Global::MciCommand).
    int lastMciError = 0;
    // Set when a secondary movie window took a viewer, which stopped and
    // closed the primary movie viewer: the next showing of a movie there
    // loads its file again (Visual).
    bool primaryMovieReload = false;
    // The player window's sound engine as the viewers see it (Visual).
    std::unique_ptr<EngineViewerSound> viewerSound;
    // The form of the Internet viewers, once loaded (Global::InternetForm).
    std::unique_ptr<frmInternet> internet;
    // The stage form, once loaded (Builder()); it goes first, before the
    // sounds its viewers were given.
    std::unique_ptr<frmBuilder> builder;
};

// The runtime's part of a program's context, stored there by type.
struct RuntimeProgram
{
    RuntimeServices services;
    RuntimeState state;
};

// The runtime's services and state of the running program. A program started
// without them stops here with a message saying so.
const RuntimeServices& Services();
RuntimeState& State();

// Starts a program that plays documents: the model's StartProgram with the
// variant and the program's and model's services, then the runtime's own.
common::AppContext& StartProgram(common::AppContext::Variant variant, common::ProgramServices program,
                                 model::ModelServices model, RuntimeServices services = RuntimeServices());

// The program's document (the singleton classOvdDocument of its context),
// null when it has none; and the node the navigator shows of it, null when
// there is no such node.
std::shared_ptr<model::classOvdDocument> Document();
std::shared_ptr<model::classMxNode> CurrentNode();

} // namespace runtime
