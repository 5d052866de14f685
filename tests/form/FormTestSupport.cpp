#include "FormTestSupport.h"

#include "common/frmFileDialog.h"
#include "common/frmNewDocument.h"
#include "dbforms/classFrxDocument.h"
#include "form/FormProgram.h"
#include "form/Global.h"
#include "form/StartUp.h"
#include "form/frmBuilder.h"
#include "form/frmMain.h"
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
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

namespace formtest {

namespace {

constexpr int kTpp = 15;

QString IniPath()
{
    return platform::HostPath(platform::WindowsFolder() + QStringLiteral("\\Brevano.ini"));
}

class ScopedFormProgram : public testsupport::ScopedProgram
{
public:
    ScopedFormProgram() : ScopedProgram([]() -> common::AppContext& { return form::StartUp::StartProgram(); }) {}
};

} // namespace

FormTest::FormTest()
{
    QFile::remove(IniPath());
}

FormTest::~FormTest()
{
    Stop();
}

void FormTest::Start(const QString& commandLine, const QString& startChoice,
                     const std::function<void(platform::ScriptedPrompts&)>& script)
{
    m_program = std::make_unique<ScopedFormProgram>();
    m_ends = 0;
    if (m_startModal)
        m_program->onModal(std::exchange(m_startModal, {}));
    if (script)
        script(m_program->prompts());
    m_panel = std::make_shared<platform::startup::ScriptedStartupPanel>(startChoice);
    form::StartUp::StartOptions options;
    options.panel = m_panel;
    options.end = [this] { ++m_ends; };
    form::StartUp::Main(commandLine, options);
}

void FormTest::Stop()
{
    if (!m_program)
        return;
    m_program.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

form::frmMain& FormTest::Main() const
{
    form::frmMain* main = form::Program().MainWindow();
    if (!main)
        throw std::runtime_error("the main window is not loaded");
    return *main;
}

form::frmBuilder& FormTest::Canvas() const
{
    return *Main().Builder();
}

std::shared_ptr<dbforms::classFrxDocument> FormTest::Document() const
{
    return form::Program().Document;
}

std::shared_ptr<model::ModelObject> FormTest::Object(int position) const
{
    return form::Global::FormObjectAt(position);
}

void FormTest::FillNewDocument(QDialog& dialog, const QString& suitePath, int width, int height) const
{
    auto& form = dynamic_cast<common::frmNewDocument&>(dialog);
    form.txtFileName->setText(suitePath);
    if (width == 640 && height == 480) {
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

void FormTest::NewForm(const QString& name, int kind, int width, int height)
{
    QDir().mkpath(QFileInfo(Host(name)).path());
    WithDialog([&](QDialog& dialog) { FillNewDocument(dialog, Suite(name), width, height); },
               [&] { (kind == 1 ? Main().mnuFileNewList : Main().mnuFileNewForm)->trigger(); });
}

void FormTest::AnswerFileDialog(const QString& suitePath, const std::function<void()>& code)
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

void FormTest::WithDialog(const std::function<void(QDialog&)>& user, const std::function<void()>& code)
{
    platform::ModalHook hook([&](QDialog& dialog) { user(dialog); });
    code();
    EXPECT_EQ(hook.Calls(), 1);
}

QString FormTest::Suite(const QString& name) const
{
    return platform::SuitePath(Host(name));
}

QString FormTest::Host(const QString& name) const
{
    if (name.isEmpty())
        return m_dir.path();
    return m_dir.path() + QLatin1Char('/') + QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString FormTest::Write(const QString& name, const QByteArray& content) const
{
    const QString host = Host(name);
    QDir().mkpath(QFileInfo(host).path());
    QFile file(host);
    if (!file.open(QIODevice::WriteOnly))
        ADD_FAILURE() << "cannot write " << host.toStdString();
    file.write(content);
    return Suite(name);
}

QByteArray FormTest::Read(const QString& name) const
{
    QFile file(Host(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool FormTest::Exists(const QString& name) const
{
    return QFileInfo::exists(Host(name));
}

QString FormTest::Schema(const QString& database) const
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), Host(database), QStringLiteral(".schema")});
    if (!sqlite.waitForFinished(10000))
        return QStringLiteral("<sqlite3 did not answer>");
    return QString::fromUtf8(sqlite.readAllStandardOutput()).simplified();
}

bool FormTest::Shown(const QAction* entry)
{
    if (!entry->isVisible())
        return false;
    for (QObject* object : entry->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(object))
            if (menu->menuAction() != entry && !Shown(menu->menuAction()))
                return false;
    return true;
}

void FormTest::Press(int x, int y, int button, int shift)
{
    Canvas().Form_MouseDown(button, shift, x * kTpp, y * kTpp);
}

void FormTest::Drag(int x, int y, int button)
{
    Canvas().Form_MouseMove(button, 0, x * kTpp, y * kTpp);
}

void FormTest::Release(int x, int y, int button)
{
    Canvas().Form_MouseUp(button, 0, x * kTpp, y * kTpp);
}

void FormTest::SetIni(const QString& key, const QString& value) const
{
    platform::WriteProfileString(QStringLiteral("Form"), key, value, QStringLiteral("Brevano.ini"));
}

} // namespace formtest
