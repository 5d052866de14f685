#include "TextTestSupport.h"

#include "platform/core/HostPaths.h"
#include "platform/core/IniFile.h"
#include "platform/richtext/ATX32.h"
#include "platform/ui/Events.h"
#include "text/StartUp.h"
#include "text/frmBuilder.h"
#include "text/frmMain.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMenu>

namespace texttest {

namespace {

QString IniPath()
{
    return platform::HostPath(platform::WindowsFolder() + QStringLiteral("\\Brevano.ini"));
}

} // namespace

TextTest::TextTest()
{
    // Each test program shares one Windows folder between its tests.
    QFile::remove(IniPath());
    static int count = 0;
    const QString unique = QStringLiteral(" %1-%2").arg(QCoreApplication::applicationPid()).arg(++count);
    m_links.application = QStringLiteral("Brevano Text Prova") + unique;
    m_links.returnTopic = QStringLiteral("Brevano Orvanto Prova") + unique + QStringLiteral("|BrevanoDoc");
}

TextTest::~TextTest()
{
    Stop();
}

void TextTest::Start(const QString& commandLine, const QString& startChoice,
                     const std::function<void(platform::ScriptedPrompts&)>& script)
{
    m_program = std::make_unique<testsupport::ScopedProgram>(text::StartUp::ProgramVariant());
    m_ends = 0;
    if (script)
        script(m_program->prompts());
    m_panel = std::make_shared<platform::startup::ScriptedStartupPanel>(startChoice);
    for (const QString& operation : std::as_const(m_failing))
        m_panel->FailOn(operation);
    m_failing.clear();
    text::StartUp::StartOptions options;
    options.panel = m_panel;
    options.links = m_links;
    options.end = [this] { ++m_ends; };
    text::StartUp::Main(commandLine, options);
}

void TextTest::Stop()
{
    if (!m_program)
        return;
    m_program.reset();
    // Windows unloaded with deleteLater go now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

text::frmMain& TextTest::Main() const
{
    text::frmMain* main = text::Program().MainWindow();
    if (!main)
        throw std::runtime_error("the main window is not loaded");
    return *main;
}

text::frmBuilder* TextTest::Builder() const
{
    return Main().Builder();
}

platform::richtext::ATX32& TextTest::Text() const
{
    if (!Builder())
        throw std::runtime_error("the document window is not loaded");
    return *Builder()->ATX3h;
}

QString TextTest::Suite(const QString& name) const
{
    return platform::SuitePath(Host(name));
}

QString TextTest::Host(const QString& name) const
{
    if (name.isEmpty())
        return m_dir.path();
    return m_dir.path() + QLatin1Char('/') + QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString TextTest::Write(const QString& name, const QByteArray& content) const
{
    const QString host = Host(name);
    QDir().mkpath(QFileInfo(host).path());
    QFile file(host);
    if (!file.open(QIODevice::WriteOnly))
        ADD_FAILURE() << "cannot write " << host.toStdString();
    file.write(content);
    return Suite(name);
}

QByteArray TextTest::Read(const QString& name) const
{
    QFile file(Host(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool TextTest::Exists(const QString& name) const
{
    return QFileInfo::exists(Host(name));
}

QStringList TextTest::Tree() const
{
    QStringList entries;
    QDirIterator it(m_dir.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        const QByteArray content = QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly) ? file.readAll() : "";
        entries << QDir(m_dir.path()).relativeFilePath(path) + QLatin1Char('=') + QString::fromLatin1(content.toHex());
    }
    entries.sort();
    return entries;
}

void TextTest::SetIni(const QString& key, const QString& value) const
{
    platform::WriteProfileString(QStringLiteral("Text"), key, value, QStringLiteral("Brevano.ini"));
}

QString TextTest::IniText() const
{
    QFile file(IniPath());
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

bool TextTest::Shown(const QAction* entry) const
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

void TextTest::WithDialog(const std::function<void(QDialog&)>& user, const std::function<void()>& code)
{
    platform::ModalHook hook([&](QDialog& dialog) { user(dialog); });
    code();
    EXPECT_EQ(hook.Calls(), 1);
}

QByteArray Rtf(const char* body)
{
    return QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ") + body + "\\par}";
}

} // namespace texttest
