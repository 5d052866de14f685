/*
 * Sets up and takes down the program in which the display tests run, and gives them files, windows
 * and an error log to work with. The constructor fills three bundles of services with the
 * fixture's fakes, starts the program from them and then makes a document with one node. The
 * destructor ends the program before it restores the static settings changed here. One temporary
 * folder is kept in two spellings, the host's and the suite's, and the helpers write through the
 * first and hand back the second.
 */
#include "tests/runtime/DisplayTestSupport.h"

#include "runtime/RuntimeServices.h"
#include "runtime/frmBuilder.h"

#include "common/Utility.h"
#include "model/MxTextFieldBox.h"
#include "model/classMxEffect.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/web/AddressPolicy.h"
#include "platform/web/RecordingWebView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace runtimetest {

namespace {

class ScopedDisplayProgram : public testsupport::ScopedProgram
{
public:
    ScopedDisplayProgram(const std::function<common::AppContext&()>& start) : ScopedProgram(start) {}
};

} // namespace

std::shared_ptr<model::classMxLink> Link(qint16 id, qint32 action, const QString& data)
{
    auto link = std::make_shared<model::classMxLink>();
    link->setAction(action);
    link->setData(data);
    link->setId(id);
    return link;
}

DisplayTest::DisplayTest(common::AppContext::Variant variant, bool withDatabaseForms)
    : m_previousFolder(platform::CurrentFolder()), m_previousStep(model::classMxEffect::StepMilliseconds())
{
    // A canonical path has no symbolic links left in it, so the suite paths built from it have one
    // spelling that tests can compare for equality.
    m_host = QDir(m_dir.path()).canonicalPath();
    m_suite = platform::SuitePath(m_host);

    common::ProgramServices program;
    program.editor = editor;
    program.controlMoveGrid = mover;
    model::ModelServices services = model::ModelServices::WithoutDialogs();
    services.editor = modelEditor;
    // Text fields on the stage get their input boxes.
    services.textFieldBoxes = model::MxTextFieldBoxes();
    // Runs at each request, so formObjects and formLoads may still be changed in the test's body.
    // The same holds for webEngine in the web view maker below.
    services.formDocuments = [this]() -> std::shared_ptr<model::classFrxDocument> {
        auto form = std::make_shared<FakeFormDocument>();
        form->objects = formObjects;
        form->loads = formLoads;
        return form;
    };
    runtime::RuntimeServices runtime;
    runtime.navigator = navigator;
    runtime.linker = linker;
    runtime.nodeStart = nodeStart;
    runtime.pathPlayer = paths;
    runtime.playerWindow = player;
    if (withDatabaseForms)
        runtime.databaseForms = forms;
    runtime.webViews = [this](QWidget* parent) -> platform::web::WebView* {
        if (!webEngine)
            throw platform::Error(platform::web::WebError::EngineMissing, QStringLiteral("motore assente"));
        return new platform::web::RecordingWebView(parent);
    };
    // The start function captures locals of this constructor by reference and moves them out, so
    // it must run in here and no more than once.
    m_program = std::make_unique<ScopedDisplayProgram>([&]() -> common::AppContext& {
        return runtime::StartProgram(std::move(variant), std::move(program), std::move(services), std::move(runtime));
    });
    common::Utility::SetErrorLogPath(Suite(QStringLiteral("MxError.log")));
    model::classMxEffect::SetStepMilliseconds(0);

    document = std::make_shared<model::classOvdDocument>();
    document->setFileName(Suite(QStringLiteral("doc.ovd")));
    document->Prop()->setDocResX(640);
    document->Prop()->setDocResY(480);
    common::App().Set(document);
    node = std::make_shared<model::classMxNode>();
    node->Initialize();
    document->AddNode(node);
}

DisplayTest::~DisplayTest()
{
    // The program goes first, while the fakes and the temporary folder its services use still
    // exist: members are destroyed only after this body.
    m_program.reset();
    model::classMxEffect::SetStepMilliseconds(m_previousStep);
    common::Utility::SetErrorLogPath(QString());
    platform::SetCurrentFolder(m_previousFolder);
}

platform::ScriptedPrompts& DisplayTest::Prompts()
{
    return m_program->prompts();
}

void DisplayTest::SetPlayMode(bool play)
{
    common::App().setPlayMode(play);
}

void DisplayTest::SetWinPositionMode(bool on)
{
    common::App().setWinPositionMode(on);
}

QString DisplayTest::Suite(const QString& name) const
{
    return m_suite + QLatin1Char('\\') + QString(name).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

QString DisplayTest::Host(const QString& name) const
{
    return m_host + QLatin1Char('/') + QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// Makes the folders in the name and replaces a file already there. A failed open is recorded as a
// test failure, but the path is returned all the same. The local QFile closes on return, so the
// bytes are on disk for the caller.
QString DisplayTest::Write(const QString& name, const QByteArray& bytes) const
{
    const QString host = Host(name);
    QDir().mkpath(QFileInfo(host).absolutePath());
    QFile file(host);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return Suite(name);
}

QString DisplayTest::WriteImage(const QString& name, const QSize& size) const
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString host = Host(name);
    QDir().mkpath(QFileInfo(host).absolutePath());
    EXPECT_TRUE(image.save(host));
    return Suite(name);
}

// Gives an empty text both for an empty log and for one that was never written.
QString DisplayTest::Log() const
{
    QFile file(Host(QStringLiteral("MxError.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// An empty name stays empty, since Suite would turn it into the folder's path.
std::shared_ptr<model::classMxWindow> DisplayTest::AddWindow(qint32 kind, const QString& name, bool primary,
                                                           const QRect& place)
{
    return AddWindowTo(*node, kind, name.isEmpty() ? QString() : Suite(name), primary, place);
}

// Sizes and shows the form only while it is not visible, so later calls keep a size that the test
// has set.
runtime::frmBuilder& DisplayTest::Stage()
{
    runtime::frmBuilder& stage = runtime::Builder();
    if (!stage.isVisible()) {
        stage.resize(640, 480);
        stage.show();
    }
    return stage;
}

} // namespace runtimetest
