/*
 * Sets up the program the navigation tests run in: the runtime's own navigator and linker, with
 * recording fakes around them. The constructor hands the fakes to StartProgram, then registers the
 * application, the country and a five-node document; the destructor ends the program before it
 * restores the log path and the current folder. The fakes note each call as text, so a test can
 * compare whole lists in order. The helpers turn names into paths in the test's own folder and
 * reach the running services.
 */
#include "tests/runtime/NavigationTestSupport.h"

#include "runtime/RuntimeServices.h"
#include "runtime/classLinker.h"
#include "runtime/classNavigator.h"
#include "runtime/frmBuilder.h"

#include "common/Utility.h"
#include "common/classCountry.h"
#include "common/classMxApplication.h"
#include "model/WindowKinds.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "platform/core/HostPaths.h"
#include "platform/sound/MciInterpreter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace runtimetest {

namespace {

// Adds no state; it only passes a start function to the base, so NavigationTest can choose the
// variant and services. It is held as a plain ScopedProgram.
class ScopedNavigationProgram : public testsupport::ScopedProgram
{
public:
    explicit ScopedNavigationProgram(const std::function<common::AppContext&()>& start) : ScopedProgram(start) {}
};

} // namespace

// The call is recorded before any check, so it appears in the list even when no window is made.
// The flag prints as 1 or 0, and an unknown kind leaves the name between "Insert" and "Window"
// empty. Returns the new window's id, or 0 without a current node or for a kind other than image.
int NavEditor::InsertWindow(qint32 winType, const QString& file, bool primary)
{
    const model::WindowKindInfo* kind = model::FindWindowKind(winType);
    calls << QStringLiteral("Insert%1Window %2 %3")
                 .arg(kind ? model::KindText(kind->name) : QString())
                 .arg(file)
                 .arg(primary);
    const auto node = runtime::CurrentNode();
    if (!node || winType != common::kWinTypeImage)
        return 0;
    // As the editor: a secondary window of the kind appended to the node,
    // with its file, and the document modified.
    const auto window = model::classMxWindow::NewOfKind(winType);
    window->Initialize();
    node->AddWindow(window, primary);
    window->setFileName(file);
    window->setWidth(1500);
    window->setHeight(1200);
    node->Doc()->setModified(true);
    return window->Id();
}

// Notes whether a link was still running at the moment of the call, which a test could not find
// out afterwards.
runtime::ServiceResult NavPathPlayer::LoadFromFile(const QString& file)
{
    calls << QStringLiteral("LoadFromFile ") + file
                 + (runtime::Builder().LinkInAction() ? QStringLiteral(" (stage blocked)") : QString());
    return reads ? runtime::ServiceResult() : runtime::ServiceResult::Failed(told);
}

// The second word decides: "play cd" goes to the fake disc, while "play suono" clears the answer
// and returns 0, success. The comparison is exact and splits at single spaces, so "CD" or a
// doubled space misses the disc.
int NavMediaControl::Send(const QString& command, QString* answer)
{
    commands << command;
    if (!drive)
        return MediaControl::Send(command, answer);
    const QStringList words = command.split(QLatin1Char(' '));
    if (words.size() > 1 && (words[1] == QLatin1String("cd") || words[1] == QLatin1String("cdaudio")))
        return m_cd.Send(command, answer);
    if (answer)
        answer->clear();
    return 0;
}

// The request is recorded before the answer is looked at, so a cancelled editor counts as shown
// too.
bool LinkEditorOpener::ShowLink(model::LinkDialog& dialog)
{
    ++shown;
    startLinks = dialog.IsStartLink;
    if (!answer)
        return false;
    dialog.links = answer;
    return true;
}

NavigationTest::NavigationTest(common::AppContext::Variant variant)
    : m_previousFolder(platform::CurrentFolder())
{
    // The canonical form resolves symbolic links in the temporary path, so paths built from it
    // agree with resolved ones.
    m_host = QDir(m_dir.path()).canonicalPath();
    m_suite = platform::SuitePath(m_host);

    common::ProgramServices program;
    program.editor = editor;
    model::ModelServices services = model::ModelServices::WithoutDialogs();
    services.editor = modelEditor;
    services.dialogs = linkEditor;
    runtime::RuntimeServices runtime;
    runtime.pathPlayer = paths;
    runtime.playerWindow = player;
    runtime.speech = speech;
    runtime.questionnaire = question;
    runtime.productOrder = orders;
    runtime.mediaControl = media;
    // The locals are captured by reference and moved from, so this must run exactly once and
    // before the constructor returns.
    m_program = std::make_unique<ScopedNavigationProgram>([&]() -> common::AppContext& {
        return runtime::StartProgram(std::move(variant), std::move(program), std::move(services), std::move(runtime));
    });
    common::Utility::SetErrorLogPath(Suite(QStringLiteral("MxError.log")));
    platform::SetCurrentFolder(m_suite);

    auto application = std::make_shared<common::classMxApplication>();
    application->setTitle(QStringLiteral("Brevano Orvanto"));
    common::App().Set(application);
    common::App().Set(std::make_shared<common::classCountry>());
    document = std::make_shared<model::classOvdDocument>();
    document->setFileName(Suite(QStringLiteral("doc.ovd")));
    document->Prop()->setDocResX(640);
    document->Prop()->setDocResY(480);
    common::App().Set(document);
    for (int i = 0; i < 5; ++i) {
        auto node = std::make_shared<model::classMxNode>();
        // The nodes are numbered from 1, so the tests have 1 to 5, and 6 is the first that does
        // not exist.
        node->Initialize();
        document->AddNode(node);
    }
    runtime::frmBuilder& stage = runtime::Builder();
    // The same size as the document's resolution.
    stage.resize(640, 480);
}

NavigationTest::~NavigationTest()
{
    // The program goes first, while its log and folder are still in place. The current folder is
    // then moved out before m_dir, destroyed after this body, removes the temporary one.
    m_program.reset();
    common::Utility::SetErrorLogPath(QString());
    platform::SetCurrentFolder(m_previousFolder);
}

platform::ScriptedPrompts& NavigationTest::Prompts()
{
    return m_program->prompts();
}

void NavigationTest::SetPlayMode(bool play)
{
    common::App().setPlayMode(play);
}

QString NavigationTest::Suite(const QString& name) const
{
    // With forward slashes in the name, "a/b.png" becomes the suite folder followed by \a\b.png.
    return m_suite + QLatin1Char('\\') + QString(name).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

// Creates missing folders. The file is closed on return, so the caller can load it at once by the
// path given back.
QString NavigationTest::Write(const QString& name, const QByteArray& bytes) const
{
    const QString host = m_host + QLatin1Char('/') + name;
    QDir().mkpath(QFileInfo(host).absolutePath());
    QFile file(host);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return Suite(name);
}

// Empty both when nothing was logged and when the file does not exist.
QString NavigationTest::Log() const
{
    QFile file(m_host + QStringLiteral("/MxError.log"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

runtime::classNavigator& NavigationTest::Navigator() const
{
    // The cast to a reference throws if the service is of another class, so a wrong set-up stops
    // the test here.
    return dynamic_cast<runtime::classNavigator&>(*runtime::Services().navigator);
}

runtime::classLinker& NavigationTest::Linker() const
{
    return dynamic_cast<runtime::classLinker&>(*runtime::Services().linker);
}

std::shared_ptr<model::classMxNode> NavigationTest::Node(int number) const
{
    return document->Node(number);
}

void NavigationTest::Run(const std::vector<std::shared_ptr<model::classMxLink>>& links)
{
    // The links are copied into a new collection, so the caller's vector is left alone. The point
    // lies inside the 640 by 480 stage.
    Linker().Execute(std::make_shared<model::MxLinkCollection>(links.begin(), links.end()), QPoint(300, 200));
}

std::shared_ptr<model::classMxLink> NavigationTest::Link(qint32 action, const QString& data)
{
    auto link = std::make_shared<model::classMxLink>();
    link->setAction(action);
    link->setData(data);
    return link;
}

} // namespace runtimetest
