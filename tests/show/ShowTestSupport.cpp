#include "ShowTestSupport.h"

#include "common/frmFileDialog.h"
#include "common/frmNewDocument.h"
#include "model/classMxObjBackg.h"
#include "model/classPlyDocument.h"
#include "platform/core/HostPaths.h"
#include "platform/core/IniFile.h"
#include "platform/ui/Events.h"
#include "platform/ui/ModalRunner.h"
#include "show/StartUp.h"
#include "show/frmBuilder.h"
#include "show/frmMain.h"
#include "runtime/MxSlide.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

namespace showtest {

namespace {

constexpr int kTpp = 15;

QString IniPath()
{
    return platform::HostPath(platform::WindowsFolder() + QStringLiteral("\\Brevano.ini"));
}

// The program as the slide-show program starts it, or as the start given.
class ScopedShowProgram : public testsupport::ScopedProgram
{
public:
    ScopedShowProgram() : ScopedProgram([]() -> common::AppContext& { return show::StartUp::StartProgram(); }) {}
    explicit ScopedShowProgram(const std::function<common::AppContext&()>& start) : ScopedProgram(start) {}
};

} // namespace

ShowTest::ShowTest()
{
    QFile::remove(IniPath());
    static int count = 0;
    const QString unique = QStringLiteral(" %1-%2").arg(QCoreApplication::applicationPid()).arg(++count);
    m_links.application = QStringLiteral("Brevano Show Prova") + unique;
    m_links.returnTopic = QStringLiteral("Brevano Orvanto Prova") + unique + QStringLiteral("|BrevanoDoc");
}

ShowTest::~ShowTest()
{
    Stop();
}

void ShowTest::Start(const QString& commandLine, const QString& startChoice,
                     const std::function<void(platform::ScriptedPrompts&)>& script)
{
    m_program = std::make_unique<ScopedShowProgram>();
    m_ends = 0;
    if (m_startModal)
        m_program->onModal(std::exchange(m_startModal, {}));
    if (script)
        script(m_program->prompts());
    m_panel = std::make_shared<platform::startup::ScriptedStartupPanel>(startChoice);
    show::StartUp::StartOptions options;
    options.panel = m_panel;
    options.links = m_links;
    options.end = [this] { ++m_ends; };
    show::StartUp::Main(commandLine, options);
}

void ShowTest::StartContext(const std::function<common::AppContext&()>& start)
{
    m_program = std::make_unique<ScopedShowProgram>(start);
    m_ends = 0;
}

void ShowTest::Stop()
{
    if (!m_program)
        return;
    m_program.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

show::frmMain& ShowTest::Main() const
{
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

void ShowTest::FillNewDocument(QDialog& dialog, const QString& name, int width, int height) const
{
    auto& form = dynamic_cast<common::frmNewDocument&>(dialog);
    form.txtFileName->setText(Suite(name));
    if (width == 640) {
        form.optResolut(0)->setChecked(true);
    } else if (width == 800 && height == 600) {
        form.optResolut(1)->setChecked(true);
    } else {
        form.optResolut(2)->setChecked(true);
        form.txtWidth->setText(QString::number(width));
        form.txtHeight->setText(QString::number(height));
    }
    form.cmdOk->click();
}

void ShowTest::NewSlide(const QString& name, int width, int height)
{
    QDir().mkpath(QFileInfo(Host(name)).path());
    WithDialog([&](QDialog& dialog) { FillNewDocument(dialog, name, width, height); },
               [&] { Main().mnuFileNewSlide->trigger(); });
}

void ShowTest::AnswerFileDialog(const QString& suitePath, const std::function<void()>& code)
{
    WithDialog(
        [&](QDialog& dialog) {
            auto& form = dynamic_cast<common::frmFileDialog&>(dialog);
            if (suitePath.isEmpty()) {
                form.CmbAnnulla->click();
                return;
            }
            form.txtFileName->setText(suitePath);
            form.CmbOK->click();
        },
        code);
}

void ShowTest::WithDialog(const std::function<void(QDialog&)>& user, const std::function<void()>& code)
{
    platform::ModalHook hook([&](QDialog& dialog) { user(dialog); });
    code();
    EXPECT_EQ(hook.Calls(), 1);
}

QString ShowTest::Suite(const QString& name) const
{
    return platform::SuitePath(Host(name));
}

QString ShowTest::Host(const QString& name) const
{
    if (name.isEmpty())
        return m_dir.path();
    return m_dir.path() + QLatin1Char('/') + QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString ShowTest::Write(const QString& name, const QByteArray& content) const
{
    const QString host = Host(name);
    QDir().mkpath(QFileInfo(host).path());
    QFile file(host);
    if (!file.open(QIODevice::WriteOnly))
        ADD_FAILURE() << "cannot write " << host.toStdString();
    file.write(content);
    return Suite(name);
}

QByteArray ShowTest::Read(const QString& name) const
{
    QFile file(Host(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool ShowTest::Exists(const QString& name) const
{
    return QFileInfo::exists(Host(name));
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
    slide.AddObj(background);
    if (add)
        add(slide);
    EXPECT_TRUE(slide.Save(false));
    return Suite(name);
}

bool ShowTest::Shown(const QAction* entry)
{
    if (!entry->isVisible())
        return false;
    for (QObject* object : entry->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(object))
            if (menu->menuAction() != entry && !Shown(menu->menuAction()))
                return false;
    return true;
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

QString ShowTest::IniText() const
{
    QFile file(IniPath());
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

void ShowTest::SetIni(const QString& key, const QString& value) const
{
    platform::WriteProfileString(QStringLiteral("Show"), key, value, QStringLiteral("Brevano.ini"));
}

} // namespace showtest
