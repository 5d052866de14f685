/*
 * Starts and ends the program that each shell test runs in. The constructor fills the services
 * with the fixture's recording objects, starts the program through StartUp::SetGlobalObject, then
 * redirects the error log, the current folder and the exit hook to the test's own. The destructor
 * puts these process-wide settings back, since later tests share the process.
 */
#include "tests/editor/shell/ShellTestSupport.h"
#include "tests/support/ScopedProgram.h"

#include "editor/shell/StartUp.h"

#include "runtime/RuntimeServices.h"

#include "common/Utility.h"
#include "model/classMxNode.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "platform/core/HostPaths.h"
#include "platform/ui/Events.h"

#include <QDir>

namespace shelltest {

namespace {

// Lets the fixture pass its own start function, so that the context comes from the shell's
// start-up.
class ScopedShellProgram : public testsupport::ScopedProgram
{
public:
    explicit ScopedShellProgram(const std::function<common::AppContext&()>& start) : ScopedProgram(start) {}
};

} // namespace

common::AppContext::Variant PlayerVariant()
{
    common::AppContext::Variant variant;
    variant.programName = QStringLiteral("OrvPlayer");
    variant.version = 2;
    // Runs before the settings below, so that they have the last word over whatever it puts in the
    // variant.
    testsupport::PlayerBehaviour(variant);
    variant.dialogsEnabled = false;
    variant.documentLoadProgress = false;
    variant.acceptPlayerOnlyDocuments = true;
    variant.installPathWarning = 0;
    return variant;
}

void LoggingPlayerWindow::ShowEndScreen(const QString& picture, qint16& seconds)
{
    m_log << QStringLiteral("ShowEndScreen \"%1\" %2").arg(picture).arg(seconds);
}

ShellTest::ShellTest(common::AppContext::Variant variant)
    : m_previousFolder(platform::CurrentFolder())
{
    // The canonical form has symbolic links resolved, so paths built from it compare equal to
    // resolved ones.
    m_host = QDir(m_dir.path()).canonicalPath();
    runtime::RuntimeServices services;
    services.navigator = navigator;
    services.productOrder = orders;
    services.questionnaire = questionnaire;
    services.playerWindow = std::make_shared<LoggingPlayerWindow>(log);
    services.speech = std::make_shared<LoggingSpeech>(log);
    // The variant and services are moved out here, so the start function can run just once. The
    // fixture keeps its own shared pointers to the recorders, which is how tests read them later.
    m_program = std::make_unique<ScopedShellProgram>([&]() -> common::AppContext& {
        return editor::StartUp::SetGlobalObject(std::move(variant), std::move(services));
    });
    common::Utility::SetErrorLogPath(Suite(QStringLiteral("MxError.log")));
    platform::SetCurrentFolder(platform::SuitePath(m_host));
    m_previousHook = editor::Global::setExitHook([this](int code) { exits.push_back(code); });
}

// The hook captures this fixture and must go before it dies. The program ends while the log its
// window and speech write to still exists, and the folder is left before the temporary directory
// is removed.
ShellTest::~ShellTest()
{
    editor::Global::setExitHook(std::move(m_previousHook));
    m_program.reset();
    platform::setQuitting(false);
    common::Utility::SetErrorLogPath(QString());
    platform::SetCurrentFolder(m_previousFolder);
}

QString ShellTest::Suite(const QString& name) const
{
    return platform::SuitePath(Host(name));
}

QString ShellTest::Host(const QString& name) const
{
    return m_host + QLatin1Char('/') + name;
}

platform::ScriptedPrompts& ShellTest::Prompts()
{
    return m_program->prompts();
}

std::shared_ptr<model::classOvdDocument> ShellTest::WriteDocument(const QString& name, int nodes, bool keepLanguage)
{
    auto document = std::make_shared<model::classOvdDocument>();
    // Save takes its target from this name, so it must be set first. With zero nodes a document
    // without nodes is written.
    document->setFileName(Suite(name));
    document->Prop()->setDocResX(640);
    document->Prop()->setDocResY(480);
    document->Prop()->setKeepLanguage(keepLanguage);
    for (int i = 0; i < nodes; ++i) {
        auto node = std::make_shared<model::classMxNode>();
        node->Initialize();
        document->AddNode(node);
    }
    document->Save();
    return document;
}

} // namespace shelltest
