/*
 * Fixture code that drives the slide-show program the way a user would, inside a test. Start
 * readies the scripted panel, then hands the command line to the program's own entry point; the
 * accessors after it reach the window, surface and current slide through the running program, so
 * they need a completed Start. Picture and SlideFile need no window: they write files under the
 * host path and return the suite path that the program takes.
 */
#include "ShowTestSupport.h"

#include "model/classMxObjBackg.h"
#include "model/classPlyDocument.h"
#include "platform/core/HostPaths.h"
#include "show/StartUp.h"
#include "show/frmBuilder.h"
#include "show/frmMain.h"
#include "runtime/MxSlide.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

namespace showtest {

namespace {

// Factor between the pixels that tests use and the units of the model and the mouse handlers: a
// width of 320 becomes 4800.
constexpr int kTpp = 15;

} // namespace

ShowTest::ShowTest()
    : ProgramTest(QStringLiteral("Show"))
{
    const QString unique = UniqueSuffix();
    m_links.application = QStringLiteral("Brevano Show Prova") + unique;
    m_links.returnTopic = QStringLiteral("Brevano Orvanto Prova") + unique + QStringLiteral("|BrevanoDoc");
}

void ShowTest::Start(const QString& commandLine, const QString& startChoice,
                     const std::function<void(platform::ScriptedPrompts&)>& script)
{
    show::StartUp::StartOptions options;
    // PrepareStart comes before Main because start dialogs and messages can appear while Main is
    // still running, so their answers must be in place by then.
    options.panel = PrepareStart(
        ProgramStartedBy([]() -> common::AppContext& { return show::StartUp::StartProgram(); }), startChoice, script);
    options.links = m_links;
    options.end = CountEnds();
    show::StartUp::Main(commandLine, options);
}

show::frmMain& ShowTest::Main() const
{
    // Throwing here fails a test with a clear message instead of letting it dereference a null
    // window.
    show::frmMain* main = show::Program().MainWindow();
    if (!main)
        throw std::runtime_error("the main window is not loaded");
    return *main;
}

show::frmBuilder& ShowTest::Surface() const
{
    return *Main().Builder();
}

std::shared_ptr<model::classPlyDocument> ShowTest::Slide() const
{
    return show::Program().CurrentSlide;
}

std::shared_ptr<model::SlideObject> ShowTest::Object(int position) const
{
    return Slide() ? Slide()->Item(position) : nullptr;
}

// At width 640 the height argument is ignored, so a call that leaves the default 600 still asks
// for 480.
void ShowTest::FillNewDocument(QDialog& dialog, const QString& name, int width, int height) const
{
    // 640 wide is always the 640 x 480 choice.
    FillNewDocumentDialog(dialog, Suite(name), width, width == 640 ? 480 : height);
}

void ShowTest::NewSlide(const QString& name, int width, int height)
{
    QDir().mkpath(QFileInfo(Host(name)).path());
    WithDialog([&](QDialog& dialog) { FillNewDocument(dialog, name, width, height); },
               [&] { Main().mnuFileNewSlide->trigger(); });
}

QString ShowTest::Picture(const QString& name, const QColor& colour, QSize size) const
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QDir().mkpath(QFileInfo(Host(name)).path());
    EXPECT_TRUE(image.save(Host(name)));
    return Suite(name);
}

QString ShowTest::SlideFile(const QString& name, int width, int height,
                            const std::function<void(model::classPlyDocument&)>& add) const
{
    QDir().mkpath(QFileInfo(Host(name)).path());
    model::classPlyDocument slide;
    slide.setFileName(Suite(name));
    auto background = std::make_shared<model::classMxObjBackg>();
    background->Initialize();
    background->setWidth(width * kTpp);
    background->setHeight(height * kTpp);
    // The background goes in first and so takes position 1; objects from the callback follow from
    // position 2.
    slide.AddObj(background);
    if (add)
        add(slide);
    EXPECT_TRUE(slide.Save(false));
    return Suite(name);
}

QImage ShowTest::Stage() const
{
    return Surface().mxsSlide->hDib();
}

void ShowTest::Press(int x, int y, int button, int shift)
{
    Surface().Form_MouseDown(button, shift, x * kTpp, y * kTpp);
}

void ShowTest::Drag(int x, int y, int button)
{
    Surface().Form_MouseMove(button, 0, x * kTpp, y * kTpp);
}

void ShowTest::Release(int x, int y, int button)
{
    Surface().Form_MouseUp(button, 0, x * kTpp, y * kTpp);
}

void ShowTest::Key(int key, int shift)
{
    Surface().Form_KeyDown(key, shift);
    Surface().Form_KeyUp(key, shift);
}

} // namespace showtest
