/*
 * Starts the program's runtime in a temporary folder, with test doubles for the navigator and the
 * editor that note what they are asked to do. A jump in the navigator also feeds a running
 * recording and, in play mode, the idle timer; the editor opens a document by renaming the shared
 * one and jumping in it. File names go to the program with backslashes and to Qt with slashes, two
 * spellings of the same folder. The services exist between the constructor's start of the program
 * and its reset in the destructor.
 */
#include "tests/runtime/PlayerTestSupport.h"
#include "tests/support/ScopedProgram.h"

#include "runtime/PathPlayer.h"
#include "runtime/PlayerWindowService.h"
#include "runtime/RuntimeServices.h"
#include "runtime/classRouteArray.h"

#include "common/Utility.h"
#include "model/classMxNode.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "platform/core/HostPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace playertest {

namespace {

class ScopedPlayerProgram : public testsupport::ScopedProgram
{
public:
    explicit ScopedPlayerProgram(const std::function<common::AppContext&()>& start) : ScopedProgram(start) {}
};

} // namespace

common::AppContext::Variant PlayerVariant()
{
    common::AppContext::Variant variant;
    variant.version = 2;
    testsupport::PlayerBehaviour(variant);
    variant.dialogsEnabled = false;
    return variant;
}

// A target outside the document's nodes returns before anything is noted, so a refused jump leaves
// both node and shown as they were. With the fixture's three nodes, 3 is the last one accepted.
void TestNavigator::JumpToNode(qint16 target, bool, bool)
{
    const auto document = runtime::Document();
    if (!document || target < 1 || size_t(target) > document->Nodes().size())
        return;
    runtime::PathPlayer& paths = *runtime::Services().pathPlayer;
    // The name is made relative to the base folder first, so the entry does not depend on where
    // the temporary folder lies.
    if (paths.Recording())
        common::ShowNotice(paths.AddNode(common::Utility::MakeRelativeName(paths.BasePath(), document->FileName()), target));
    if (common::App().PlayMode())
        runtime::Services().playerWindow->ArmIdleTimer(paths.AutoStartDelay());
    node = target;
    shown << document->FileName() + QLatin1Char('|') + QString::number(target);
}

void TestEditor::EnterEditMode()
{
    calls << QStringLiteral("EnterEditMode");
    if (whileEntering)
        whileEntering();
}

void TestEditor::QuitApplication()
{
    calls << QStringLiteral("QuitApplication");
    if (whileQuitting)
        whileQuitting();
}

void TestEditor::OpenDocument(const QString& file, int node, bool)
{
    calls << QStringLiteral("OpenDocument ") + file + QLatin1Char(' ') + QString::number(node);
    m_test.document->setFileName(file);
    m_test.navigator->JumpToNode(qint16(node), true, true);
}

bool TestEditor::AskSaveRoute(SaveRouteOptions& options)
{
    // Kept before the answer overwrites the options, so tests can check what was proposed even
    // when the question is cancelled.
    asked = options;
    if (!saveRoute)
        return false;
    options = *saveRoute;
    return true;
}

PlayerTest::PlayerTest(common::AppContext::Variant variant)
    : navigator(std::make_shared<TestNavigator>(*this)), editor(std::make_shared<TestEditor>(*this)),
      m_previousFolder(platform::CurrentFolder())
{
    // Links in the temporary path are resolved, so that both spellings start from the folder's
    // real name.
    m_host = QDir(m_dir.path()).canonicalPath();
    m_suite = platform::SuitePath(m_host);

    common::ProgramServices program;
    program.editor = editor;
    model::ModelServices services = model::ModelServices::WithoutDialogs();
    runtime::RuntimeServices runtime;
    runtime.navigator = navigator;
    // The start function moves its arguments away, so it can be run once.
    m_program = std::make_unique<ScopedPlayerProgram>([&]() -> common::AppContext& {
        return runtime::StartProgram(std::move(variant), std::move(program), std::move(services), std::move(runtime));
    });
    common::Utility::SetErrorLogPath(Suite(QStringLiteral("MxError.log")));

    document = std::make_shared<model::classOvdDocument>();
    document->setFileName(Suite(QStringLiteral("doc.ovd")));
    document->Prop()->setDocResX(320);
    document->Prop()->setDocResY(240);
    common::App().Set(document);
    // Three empty nodes, numbered from 1 in jumps.
    for (int i = 0; i < 3; ++i) {
        auto node = std::make_shared<model::classMxNode>();
        node->Initialize();
        document->AddNode(node);
    }
}

PlayerTest::~PlayerTest()
{
    // Needs the services, so it comes before the program is reset.
    Player().Unload();
    m_program.reset();
    common::Utility::SetErrorLogPath(QString());
    // Leaves the temporary folder before the member that owns it is destroyed, which happens after
    // this body.
    platform::SetCurrentFolder(m_previousFolder);
}

platform::ScriptedPrompts& PlayerTest::Prompts()
{
    return m_program->prompts();
}

QString PlayerTest::Suite(const QString& name) const
{
    return m_suite + QLatin1Char('\\') + QString(name).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

QString PlayerTest::Host(const QString& name) const
{
    return m_host + QLatin1Char('/') + QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// Creates missing folders on the way and returns the backslash spelling, ready for loading.
QString PlayerTest::Write(const QString& name, const QByteArray& bytes) const
{
    const QString host = Host(name);
    QDir().mkpath(QFileInfo(host).absolutePath());
    QFile file(host);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return Suite(name);
}

QString PlayerTest::Log() const
{
    QFile file(Host(QStringLiteral("MxError.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Changes the name alone: the nodes stay, and nothing is recorded until the next jump.
void PlayerTest::OpenAs(const QString& name)
{
    document->setFileName(Suite(name));
}

// A cast to a reference throws if the service is of another type, so a wrong setup fails at once.
runtime::classRouteArray& PlayerTest::Route()
{
    return dynamic_cast<runtime::classRouteArray&>(*runtime::Services().pathPlayer);
}

runtime::PlayerWindowService& PlayerTest::Player()
{
    return dynamic_cast<runtime::PlayerWindowService&>(*runtime::Services().playerWindow);
}

} // namespace playertest
