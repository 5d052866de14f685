/*
 * Runs one program context inside a googletest fixture and gives the test a private folder, INI
 * settings and scripted answers to dialogs. A start puts a ScopedProgram into m_program, and
 * prompts, modal hooks and end counting then work on that object until Stop destroys it.
 * PrepareStart also builds the panel that the caller passes on to the start-up code, so Panel()
 * needs that call first. File helpers take names relative to the test's folder and translate them
 * between the host's form and the suite's.
 */
#include "tests/support/ProgramTest.h"

#include "common/frmFileDialog.h"
#include "common/frmNewDocument.h"
#include "platform/core/HostPaths.h"
#include "platform/core/IniFile.h"
#include "platform/ui/ModalRunner.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

namespace testsupport {

namespace {

QString IniPath()
{
    return platform::HostPath(platform::WindowsFolder() + QStringLiteral("\\Brevano.ini"));
}

class StartedProgram : public ScopedProgram
{
public:
    // Opens up the base's protected constructor, which std::make_unique could not call.
    explicit StartedProgram(const std::function<common::AppContext&()>& start) : ScopedProgram(start) {}
};

} // namespace

ProgramTest::ProgramTest(QString iniSection)
    : m_iniSection(std::move(iniSection))
{
    // Each test program shares one Windows folder between its tests.
    QFile::remove(IniPath());
}

ProgramTest::~ProgramTest()
{
    Stop();
}

std::shared_ptr<platform::startup::ScriptedStartupPanel> ProgramTest::PrepareStart(
    std::unique_ptr<ScopedProgram> program, const QString& startChoice,
    const std::function<void(platform::ScriptedPrompts&)>& script)
{
    // The context already exists here, because the ScopedProgram constructor ran the start
    // function. The start-up dialogs come later, when the caller hands the returned panel on, so
    // the hook and script set below are in time for them.
    m_program = std::move(program);
    m_ends = 0;
    // The exchange empties m_startModal, so the handler serves this start only and a second start
    // needs its own.
    if (m_startModal)
        m_program->onModal(std::exchange(m_startModal, {}));
    if (script)
        script(m_program->prompts());
    m_panel = std::make_shared<platform::startup::ScriptedStartupPanel>(startChoice);
    return m_panel;
}

std::unique_ptr<ScopedProgram> ProgramTest::ProgramStartedBy(const std::function<common::AppContext&()>& start)
{
    return std::make_unique<StartedProgram>(start);
}

std::function<void()> ProgramTest::CountEnds()
{
    // The function holds a plain pointer to the fixture, so it must not be called after the
    // fixture is gone.
    return [this] { ++m_ends; };
}

QString ProgramTest::UniqueSuffix()
{
    static int count = 0;
    // The process id separates test programs running side by side and the counter separates calls
    // within one: process 4120 gets " 4120-1", then " 4120-2".
    return QStringLiteral(" %1-%2").arg(QCoreApplication::applicationPid()).arg(++count);
}

void ProgramTest::StartContext(const std::function<common::AppContext&()>& start)
{
    m_program = ProgramStartedBy(start);
    m_ends = 0;
}

void ProgramTest::Stop()
{
    if (!m_program)
        return;
    // Destroying the program also checks its prompt script and brings the earlier context back.
    // Without an event loop running, deferred deletions would stay queued, hence the explicit send
    // below.
    m_program.reset();
    // Windows unloaded with deleteLater go now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString ProgramTest::Suite(const QString& name) const
{
    return platform::SuitePath(Host(name));
}

QString ProgramTest::Host(const QString& name) const
{
    if (name.isEmpty())
        return m_dir.path();
    // Backslashes become slashes, so "sub\a.txt" and "sub/a.txt" name the same file.
    return m_dir.path() + QLatin1Char('/') + QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString ProgramTest::Write(const QString& name, const QByteArray& content) const
{
    const QString host = Host(name);
    // QFile creates no folders, so those in the name are made first.
    QDir().mkpath(QFileInfo(host).path());
    QFile file(host);
    if (!file.open(QIODevice::WriteOnly))
        ADD_FAILURE() << "cannot write " << host.toStdString();
    file.write(content);
    return Suite(name);
}

QByteArray ProgramTest::Read(const QString& name) const
{
    QFile file(Host(name));
    // The marker lets a test tell a file that cannot be opened from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool ProgramTest::Exists(const QString& name) const
{
    return QFileInfo::exists(Host(name));
}

void ProgramTest::SetIni(const QString& key, const QString& value) const
{
    platform::WriteProfileString(m_iniSection, key, value, QStringLiteral("Brevano.ini"));
}

QString ProgramTest::IniText() const
{
    QFile file(IniPath());
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

// Climbs from the entry through each menu that holds it, up to the outermost; one hidden menu on
// the way makes the answer false. The comparison with the entry itself keeps a menu's own action
// from recursing forever.
bool ProgramTest::Shown(const QAction* entry)
{
    if (!entry->isVisible())
        return false;
    // A menu's entries show only while the menu itself shows.
    for (QObject* object : entry->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(object))
            if (menu->menuAction() != entry && !Shown(menu->menuAction()))
                return false;
    return true;
}

void ProgramTest::WithDialog(const std::function<void(QDialog&)>& user, const std::function<void()>& code)
{
    platform::ModalHook hook([&](QDialog& dialog) { user(dialog); });
    code();
    // Code that opens no dialog, or more than one, fails here.
    EXPECT_EQ(hook.Calls(), 1);
}

void ProgramTest::AnswerFileDialog(const QString& suitePath, const std::function<void()>& code)
{
    WithDialog(
        [&](QDialog& dialog) {
            // A cast to a reference throws std::bad_cast when the dialog is of another class.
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

void ProgramTest::FillNewDocumentDialog(QDialog& dialog, const QString& suitePath, int width, int height)
{
    auto& form = dynamic_cast<common::frmNewDocument&>(dialog);
    form.txtFileName->setText(suitePath);
    if (width == 640 && height == 480) {
        form.optResolut(0)->setChecked(true);
    } else if (width == 800 && height == 600) {
        form.optResolut(1)->setChecked(true);
    } else {
        // Any other pair, such as 800 x 480, takes the third choice and types both numbers; a
        // match on one side alone is not enough.
        form.optResolut(2)->setChecked(true);
        form.txtWidth->setText(QString::number(width));
        form.txtHeight->setText(QString::number(height));
    }
    form.cmdOk->click();
}

} // namespace testsupport
