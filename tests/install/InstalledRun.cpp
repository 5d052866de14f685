/*
 * Installs programs as a user would, by clicks and keys on a virtual screen, and starts them so
 * that a file still taken from the build folder comes to light. SetUp() finds out whether that
 * folder can be covered; StartInstalled() follows the result, and MappedFromTheBuild() lists what
 * a running program maps from there. Packages are made by the builder inside the test's own
 * process. Fatal assertions leave only the function they stand in, so a caller must check for them
 * before it goes on.
 */
#include "tests/install/InstalledRun.h"

#include "tests/demo/DemoOnScreen.h"
#include "tests/support/ScopedModelProgram.h"
#include "tests/support/ScopedProgram.h"

#include "builder/BuilderProgram.h"
#include "builder/Global.h"
#include "builder/StartUp.h"
#include "builder/WizardView.h"
#include "common/AppContext.h"
#include "platform/core/HostPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

namespace {

using testsupport::Showing;
using testsupport::Titled;
using testsupport::TracedItem;
using testsupport::TracedWindow;

// Only keeps a broken run from hanging: every wait ends on its event.
constexpr int kLimitMs = 120000;

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The package builder's program, as the builder starts it.
class ScopedBuilder : public testsupport::ScopedProgram
{
public:
    ScopedBuilder() : ScopedProgram([]() -> common::AppContext& { return builder::StartUp::StartProgram(); }) {}
};

} // namespace

QString InstalledRun::Set()
{
    return QStringLiteral(BREVANO_DIST_DIR);
}

QString InstalledRun::Build()
{
    static const QString build = QDir(QStringLiteral(BREVANO_BUILD_DIR)).canonicalPath();
    return build;
}

bool InstalledRun::InBuild(const QString& path)
{
    // The slash keeps a neighbour out: with a build folder "/a/build", the path "/a/build2/x" is
    // not inside. An empty Build() would match every absolute path, which is why SetUp() asserts
    // that it is not empty.
    return path == Build() || path.startsWith(Build() + QLatin1Char('/'));
}

void InstalledRun::SetUp()
{
    if (!m_screen.Available())
        GTEST_SKIP() << "no virtual screen: " << m_screen.Why().toStdString();
    ASSERT_TRUE(QFileInfo::exists(Set() + QStringLiteral("/Setup/Setup.exe")));
    ASSERT_FALSE(Build().isEmpty());
    m_shell = QStandardPaths::findExecutable(QStringLiteral("sh"));
    m_mount = QStandardPaths::findExecutable(QStringLiteral("mount"));
    // A path below the run's own folder, where nothing here creates a print server's socket. It
    // must be in the environment before a program starts.
    m_screen.Environment().insert(QStringLiteral("CUPS_SERVER"),
                                  m_screen.Folder(QStringLiteral("cups")) + QStringLiteral("/nessuno"));
    DecideHowTheBuildIsHidden();
}

void InstalledRun::TearDown()
{
    if (m_screen.Running()) {
        m_screen.Process().kill();
        m_screen.WaitForEnd();
    }
    // m_why is still empty when SetUp() stopped before the decision, as on a skip, and then there
    // is nothing to report.
    if (!m_unseen && !m_why.isEmpty())
        std::printf("(the build folder was not hidden: %s; the programs' maps were checked instead)\n",
                    qPrintable(m_why));
}

// The arguments for unshare: "-m" gives the process its own mount table, so the cover is seen by
// this program alone. In the script $0 is "sh", $1 the mount program and $2 the build folder;
// "shift 2" drops those two, and "$@" is then the program with its arguments, which need no
// quoting. The "&&" chain starts nothing if the mount fails, and "exec" keeps the process id,
// which MappedFromTheBuild() relies on.
QStringList InstalledRun::Hidden(const QString& program, const QStringList& arguments) const
{
    return QStringList{QStringLiteral("-m"), m_shell, QStringLiteral("-c"),
                       QStringLiteral("\"$1\" -t tmpfs -o ro,size=16k brevano \"$2\" && shift 2 && exec \"$@\""),
                       QStringLiteral("sh"), m_mount, Build(), program}
           + arguments;
}

void InstalledRun::DecideHowTheBuildIsHidden()
{
    m_unseen = false;
    // Covering the build folder would then hide the installed programs and their documents too.
    if (InBuild(QDir(m_screen.Folder(QStringLiteral("."))).canonicalPath())) {
        m_why = QStringLiteral("the run's folders lie in the build folder");
        return;
    }
    if (m_shell.isEmpty() || m_mount.isEmpty()) {
        m_why = QStringLiteral("no shell or mount program here");
        return;
    }
    // Tries the whole command with "test ! -e" on a file of the build folder: exit code 0 means
    // that the mount worked and the file is out of sight. The merged channels bring the error text
    // into m_why.
    QProcess trial;
    trial.setProcessChannelMode(QProcess::MergedChannels);
    trial.start(QStringLiteral("unshare"),
                Hidden(QStringLiteral("test"),
                       {QStringLiteral("!"), QStringLiteral("-e"), Build() + QStringLiteral("/CMakeCache.txt")}));
    if (!trial.waitForFinished(30000) || trial.exitStatus() != QProcess::NormalExit || trial.exitCode() != 0) {
        m_why = QStringLiteral("no private mount namespace here (%1)")
                    .arg(QString::fromLocal8Bit(trial.readAll()).trimmed());
        return;
    }
    m_unseen = true;
}

bool InstalledRun::StartInstalled(const QString& program, const QStringList& arguments)
{
    // The canonical path follows symbolic links, so a link that leads into the build folder is
    // refused as well.
    if (InBuild(QFileInfo(program).canonicalFilePath()))
        return false;
    return m_unseen ? m_screen.Start(QStringLiteral("/usr/bin/unshare"), Hidden(program, arguments))
                    : m_screen.Start(program, arguments);
}

QStringList InstalledRun::MappedFromTheBuild()
{
    QStringList found;
    const QString maps =
        QString::fromLocal8Bit(ReadAll(QStringLiteral("/proc/%1/maps").arg(m_screen.Process().processId())));
    for (const QString& line : maps.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // The path is the last column of a maps line and the first to hold a slash; anonymous
        // memory has none and is passed over. A file is mapped in several parts, hence the check
        // for repeats. The program must still be running, since an ended one has no maps to read.
        const qsizetype slash = line.indexOf(QLatin1Char('/'));
        if (slash >= 0 && InBuild(line.mid(slash)) && !found.contains(line.mid(slash)))
            found.append(line.mid(slash));
    }
    return found;
}

void InstalledRun::Install(const QString& setup, const QString& target,
                           const std::function<void(const TracedWindow&)>& look)
{
    ASSERT_TRUE(m_screen.Start(setup));
    const auto dialog = m_screen.WaitForWindow(Titled(QStringLiteral("Cartella di destinazione")), kLimitMs);
    ASSERT_TRUE(dialog) << m_screen.Output().toStdString();
    if (look)
        look(*dialog);
    if (!target.isEmpty()) {
        const TracedItem* field = nullptr;
        for (const TracedItem& item : dialog->items)
            if (!field && item.kind == QLatin1String("field"))
                field = &item;
        ASSERT_TRUE(field);
        ASSERT_TRUE(m_screen.Click(field->rect.center()));
        // Selects the proposed folder, so that the typed one replaces it.
        ASSERT_TRUE(m_screen.Key(QStringLiteral("ctrl+a")));
        ASSERT_TRUE(m_screen.Type(platform::SuitePath(target)));
    }
    ASSERT_TRUE(m_screen.Click(*dialog, QStringLiteral("button"), QStringLiteral("OK")));
    const auto done =
        m_screen.WaitForWindow(Showing(QStringLiteral("L'installazione è avvenuta correttamente.")), kLimitMs);
    ASSERT_TRUE(done) << m_screen.Output().toStdString() << m_screen.Keep(QStringLiteral("fine")).toStdString();
    ASSERT_TRUE(m_screen.Click(*done, QStringLiteral("button"), QStringLiteral("OK")));
    ASSERT_TRUE(m_screen.WaitForEnd(kLimitMs));
}

// Returns the folder even when Install() failed, so callers wrap the call in
// ASSERT_NO_FATAL_FAILURE.
QString InstalledRun::InstallSuite()
{
    const QString target = m_screen.Home() + QStringLiteral("/Programmi/Brevano");
    Install(Set() + QStringLiteral("/Setup/Setup.exe"), target);
    return target;
}

void InstalledRun::MakeCdPackage(const QString& document, const QString& cd, QStringList* fontsChosen)
{
    const QString suite = m_screen.Folder(QStringLiteral("suite"));
    QDir().mkpath(suite + QStringLiteral("/Setup"));
    for (const QString& name : QDir(Set() + QStringLiteral("/Setup")).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(Set() + QStringLiteral("/Setup/") + name, suite + QStringLiteral("/Setup/") + name));
    ScopedBuilder program;
    builder::ScopedBuilderProgram builder;
    auto wizard = std::make_shared<builder::HeadlessWizard>();
    builder->setWizard(wizard);
    builder->setInstallPath(platform::SuitePath(suite));
    builder::classSetupDef& def = builder->SetupDef;
    def.SetupType = builder::classSetupDef::MxRuntimeFiles;
    def.ExportType = builder::classSetupDef::DocOnCdWithRuntime;
    def.DestDir = platform::SuitePath(cd);
    def.DocFile = platform::SuitePath(document);
    def.StpTitle = QStringLiteral("Corso di prova");
    def.IconCaption = QStringLiteral("Corso dimostrativo");
    def.DefaultInstallDir = QStringLiteral("~\\Corso");
    ASSERT_TRUE(builder::Global::AnalyzeDocument(def.DocFile));
    // The choice exists only once the document has been analysed.
    if (fontsChosen)
        *fontsChosen = wizard->FontsSel();
    ASSERT_TRUE(builder::Global::ExportDocument());
    EXPECT_EQ(program.prompts().Messages(), QStringList());
}

QString InstalledRun::MakeDemoCdPackage()
{
    const QString folder = m_screen.Folder(QStringLiteral("Lavori/corso"));
    QString document;
    {
        // The model's program ends with this block, before MakeCdPackage() starts the builder's;
        // only the document's path is carried over.
        testsupport::ScopedModelProgram model;
        document = DemoOnScreen(folder, m_screen.Screen().Size()).Document();
    }
    const QString cd = m_screen.Folder(QStringLiteral("CDRom"));
    MakeCdPackage(document, cd, nullptr);
    return cd;
}
