/*
 * Runs the authoring program inside a temporary folder for the editor tests. The constructor
 * redirects the current folder, the error log, the installation path and the exit hook; Start then
 * builds a program whose scripted prompts and queue of dialog hooks stand ready before
 * StartUp::Main runs. The accessors reach into that running program, so they belong after Start.
 * The destructor takes the program down and resets the process-wide settings.
 */
#include "tests/editor/OrvantoTestSupport.h"

#include "tests/support/ScopedModelProgram.h"

#include "editor/shell/AuthoringShell.h"
#include "editor/shell/MainMenus.h"
#include "editor/shell/StartUpEditor.h"
#include "editor/shell/frmMain.h"

#include "runtime/RuntimeServices.h"

#include "common/Utility.h"
#include "model/classMxNode.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "platform/core/HostPaths.h"
#include "platform/core/IniFile.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/ui/Events.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orvantotest {

namespace {

// The program's prompts and dialogs are scripted before its start runs.
class ScopedOrvanto : public testsupport::ScopedProgram
{
public:
    ScopedOrvanto(const std::function<void(ScopedOrvanto&)>& prepare, const std::function<void()>& start)
        : ScopedProgram([&, this]() -> common::AppContext& {
              prepare(*this);
              start();
              return common::App();
          })
    {
    }
};

} // namespace

OrvantoTest::OrvantoTest() : m_previousFolder(platform::CurrentFolder())
{
    // canonicalPath resolves symbolic links, so Host and Suite build their paths on the folder's
    // real location.
    m_host = QDir(m_dir.path()).canonicalPath();
    platform::SetCurrentFolder(platform::SuitePath(m_host));
    common::Utility::SetErrorLogPath(Suite(QStringLiteral("MxError.log")));
    // The test's folder is the suite's installation folder.
    platform::WriteProfileString(QStringLiteral("Brevano"), QStringLiteral("InstallPath"), platform::SuitePath(m_host),
                                 QStringLiteral("brevano.ini"));
    QDir(m_host).mkpath(QStringLiteral("Pulsanti"));
    // setExitHook hands back the hook it replaces. The destructor needs it, because this lambda
    // captures the fixture and must not stay installed after it.
    m_previousHook = editor::Global::setExitHook([this](int code) { exits.push_back(code); });
}

OrvantoTest::~OrvantoTest()
{
    EXPECT_TRUE(m_dialogs.empty()) << "Scripted dialogs were left unused";
    editor::Global::setExitHook(std::move(m_previousHook));
    m_program.reset();
    platform::setQuitting(false);
    platform::ScreenMetrics::SetSizeForTests(QSize());
    common::Utility::SetErrorLogPath(QString());
    // m_dir deletes its folder after this body has run, so the process must have left the folder
    // by then.
    platform::SetCurrentFolder(m_previousFolder);
    platform::WriteProfileString(QStringLiteral("Brevano"), QStringLiteral("InstallPath"), QString(),
                                 QStringLiteral("brevano.ini"));
}

void OrvantoTest::Start(const QString& commandLine, const QString& answer)
{
    // Assigning the new program below would build it before the old one is destroyed; the reset
    // keeps two programs from overlapping when a test starts twice.
    m_program.reset();
    platform::setQuitting(false);
    panel->setAnswer(answer);
    const auto prepare = [this](ScopedOrvanto& program) {
        if (beforeStart)
            beforeStart(program.prompts());
        program.onModal([this](QDialog& dialog) {
            if (m_dialogs.empty()) {
                ADD_FAILURE() << "Unexpected modal dialog " << dialog.objectName().toStdString();
                dialog.reject();
                return;
            }
            // The hook leaves the queue before it runs, so a second dialog opened from inside it
            // takes the next hook, and OnDialog may grow the vector meanwhile.
            const auto hook = std::move(m_dialogs.front());
            m_dialogs.erase(m_dialogs.begin());
            hook(dialog);
        });
    };
    m_program = std::make_unique<ScopedOrvanto>(prepare, [&, this] {
        editor::StartUp::StartOptions options;
        // The fixture keeps its own shared pointers to these objects, so a test can read the
        // recorded calls afterwards, and a second Start gets the same ones.
        options.panel = panel;
        options.runtime.speech = speech;
        options.runtime.productOrder = orders;
        options.runtime.questionnaire = questions;
        editor::StartUp::Main(commandLine, std::move(options));
    });
}

platform::ScriptedPrompts& OrvantoTest::Prompts()
{
    return m_program->prompts();
}

editor::frmMain& OrvantoTest::Main()
{
    return editor::MainForm();
}

editor::MainMenus& OrvantoTest::Menus()
{
    return *editor::Authoring().menus;
}

QAction* OrvantoTest::Item(const QString& name)
{
    QAction* action = Menus().Action(name);
    EXPECT_NE(action, nullptr) << name.toStdString();
    return action;
}

std::shared_ptr<model::classOvdDocument> OrvantoTest::Document()
{
    return runtime::Document();
}

QString OrvantoTest::WriteDocument(const QString& name, int nodes, bool keepLanguage)
{
    const QString path = Suite(name);
    QDir(m_host).mkpath(QFileInfo(Host(name)).path());
    // The model gets a program of its own for the writing. Declared before the document, it is
    // destroyed after it. The tests finish this call before Start builds the editor.
    testsupport::ScopedModelProgram writer;
    const auto document = std::make_shared<model::classOvdDocument>();
    document->setFileName(path);
    document->Prop()->setDocResX(800);
    document->Prop()->setDocResY(600);
    document->Prop()->setKeepLanguage(keepLanguage);
    for (int i = 0; i < nodes; ++i) {
        auto node = std::make_shared<model::classMxNode>();
        document->AddNode(node);
        node->Initialize();
    }
    document->Save();
    EXPECT_TRUE(QFileInfo::exists(Host(name)));
    return path;
}

QString OrvantoTest::Suite(const QString& name) const
{
    return platform::SuitePath(Host(name));
}

QString OrvantoTest::Host(const QString& name) const
{
    return m_host + QLatin1Char('/') + name;
}

QByteArray OrvantoTest::Read(const QString& name) const
{
    QFile file(Host(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void OrvantoTest::Write(const QString& name, const QByteArray& bytes) const
{
    QFile file(Host(name));
    // WriteOnly empties an existing file first, so a shorter text leaves no old tail. Folders are
    // not created here, unlike in WriteDocument.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace orvantotest
