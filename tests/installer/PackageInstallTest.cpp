// A document package made by the package builder on floppy disks (folders
// standing for disks of 64 KiB), installed from those disks, and its menu
// entry started as the desktop starts it.
#include "InstallerTestSupport.h"

#include "builder/BuilderProgram.h"
#include "builder/Global.h"
#include "builder/StartUp.h"
#include "builder/WizardView.h"
#include "installer/frmPath.h"
#include "platform/registry/XdgFolders.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include <csignal>

using platform::MsgResult;

namespace {

constexpr int kDiskSize = 64 * 1024;

// A person with a box of disks: the builder's requests ("Inserisci il disco
// N") take a fresh disk and put the last one back into the box; the
// installer's ("Inserire il disco numero N") put disk N into the drive.
// Every other prompt goes to the script.
class DiskBox : public platform::ScriptedPrompts
{
public:
    DiskBox(QString drive, QString box) : m_drive(std::move(drive)), m_box(std::move(box)) {}

    MsgResult Message(const QString& text, platform::MsgIcon icon, platform::MsgButtons buttons,
                      const QString& title) override
    {
        if (text.startsWith(QLatin1String("Inserisci il disco "))) {
            const int disk = text.section(QLatin1Char(' '), 3, 3).toInt();
            written.append(disk);
            PutBack();
            m_inDrive = disk;
            return MsgResult::Ok;
        }
        if (text.startsWith(QLatin1String("Inserire il disco numero "))) {
            const int disk = text.section(QLatin1Char(' '), 4, 4).toInt();
            read.append(disk);
            Insert(disk);
            return MsgResult::Ok;
        }
        return ScriptedPrompts::Message(text, icon, buttons, title);
    }

    // Puts the disk in the drive back into the box.
    void PutBack()
    {
        if (m_inDrive == 0)
            return;
        const QString slot = m_box + QLatin1Char('/') + QString::number(m_inDrive);
        QDir().mkpath(slot);
        for (const QString& name : QDir(m_drive).entryList(QDir::Files | QDir::Hidden))
            QFile::rename(m_drive + QLatin1Char('/') + name, slot + QLatin1Char('/') + name);
        m_inDrive = 0;
    }
    void Insert(int disk)
    {
        PutBack();
        const QString slot = m_box + QLatin1Char('/') + QString::number(disk);
        for (const QString& name : QDir(slot).entryList(QDir::Files | QDir::Hidden))
            QFile::rename(slot + QLatin1Char('/') + name, m_drive + QLatin1Char('/') + name);
        m_inDrive = disk;
    }

    QList<int> written;
    QList<int> read;

private:
    QString m_drive;
    QString m_box;
    int m_inDrive = 0;
};

} // namespace

// The package builder's program, as the builder starts it.
class ScopedBuilder : public testsupport::ScopedProgram
{
public:
    ScopedBuilder() : ScopedProgram([]() -> common::AppContext& { return builder::StartUp::StartProgram(); }) {}
};

class PackageInstallTest : public ::testing::Test
{
protected:
    PackageInstallTest() { m_builder->setWizard(m_wizard); }

    QString Host(const QString& relative) const { return m_home.Path(relative); }
    QString Suite(const QString& relative) const { return platform::SuitePath(Host(relative)); }
    builder::HeadlessWizard& wizard() { return *m_wizard; }

    registrytest::PrivateHome m_home;
    ScopedBuilder m_program;
    builder::ScopedBuilderProgram m_builder;
    std::shared_ptr<builder::HeadlessWizard> m_wizard = std::make_shared<builder::HeadlessWizard>();
};

TEST_F(PackageInstallTest, AFloppyPackageInstallsAndItsEntryPlaysTheDocument)
{
    const QString set = QStringLiteral(BREVANO_DIST_DIR) + QStringLiteral("/Setup");
    const QString demo = QStringLiteral(BREVANO_DEMO_DIR);
    ASSERT_TRUE(QFileInfo::exists(set + QStringLiteral("/Setup.exe")));
    ASSERT_TRUE(QFileInfo::exists(demo + QStringLiteral("/demo.ovd")));
    m_home.Set("BREVANO_WINDIR", Host(QStringLiteral("windows")));
    m_home.Set("BREVANO_DRIVES", QStringLiteral("A=") + Host(QStringLiteral("floppy")));
    m_home.Set("BREVANO_DISK_SIZE", QString::number(kDiskSize));
    QDir().mkpath(Host(QStringLiteral("windows")));
    QDir().mkpath(Host(QStringLiteral("floppy")));

    // The suite's installation files, and the demonstration as the document.
    QDir().mkpath(Host(QStringLiteral("suite/Setup")));
    for (const QString& name : QDir(set).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(set + QLatin1Char('/') + name, Host(QStringLiteral("suite/Setup/")) + name));
    m_builder->setInstallPath(Suite(QStringLiteral("suite")));
    QDir().mkpath(Host(QStringLiteral("lav/corso")));
    for (const QString& name : QDir(demo).entryList(QDir::Files)) {
        if (!name.startsWith(QLatin1String("make_demo")) && !name.endsWith(QLatin1String(".a")) &&
            !name.endsWith(QLatin1String(".cmake")))
            QFile::copy(demo + QLatin1Char('/') + name, Host(QStringLiteral("lav/corso/")) + name);
    }

    builder::classSetupDef& def = m_builder->SetupDef;
    def.SetupType = builder::classSetupDef::MxRuntimeFiles;
    def.ExportType = builder::classSetupDef::DocOnFdWithRuntime;
    def.DestDrive = QStringLiteral("A:");
    def.DocFile = Suite(QStringLiteral("lav/corso/demo.ovd"));
    def.StpTitle = QStringLiteral("Corso di prova");
    def.IconCaption = QStringLiteral("Corso dimostrativo");
    def.DefaultInstallDir = platform::SuitePath(m_home.Home()) + QStringLiteral("\\Corso");
    ASSERT_TRUE(builder::Global::AnalyzeDocument(def.DocFile));
    ASSERT_FALSE(wizard().FontsSel().isEmpty());

    auto box = std::make_unique<DiskBox>(Host(QStringLiteral("floppy")), Host(QStringLiteral("dischi")));
    ASSERT_TRUE(builder::Global::ExportDocument());
    box->PutBack();
    const QList<int> written = box->written;
    ASSERT_GE(written.size(), 6);

    // The installer from the disks: started with disk 2, which holds the
    // package's definition.
    installer::ScopedSetupRun run;
    box->Insert(2);
    const QString target = m_home.Home() + QStringLiteral("/Corso");
    platform::ModalHook destination([&](QDialog& dialog) {
        auto* path = qobject_cast<installer::frmPath*>(&dialog);
        ASSERT_TRUE(path);
        // The proposal reads as the system writes it.
        EXPECT_EQ(path->txtDestPath->text(), target + QLatin1Char('/'));
        path->CmdOK->click();
    });
    box->AnswerMessage(MsgResult::Ok);
    EXPECT_EQ(installer::StartUp::Main({QStringLiteral("A:\\")}, QStringLiteral("A:\\Setup.exe")),
              installer::ExitCode::Installed);
    EXPECT_TRUE(box->Messages().last().startsWith(QStringLiteral("L'installazione è avvenuta correttamente.")))
        << box->Messages().join(QLatin1Char('\n')).toStdString();
    // The groups of archives begin on disks 3, 4 and 5, and the document
    // goes on over the disks the builder wrote it on.
    ASSERT_GE(box->read.size(), 4);
    EXPECT_EQ(box->read.mid(0, 3), (QList<int>{3, 4, 5}));
    EXPECT_EQ(box->read.last(), written.last());
    box->PutBack();
    EXPECT_EQ(box->Unexpected(), QStringList());

    // The document's font is known to the desktop.
    EXPECT_TRUE(registrytest::RunTool(QStringLiteral("fc-list"), {QStringLiteral(":"), QStringLiteral("file")})
                    .output.contains(platform::registry::FontsFolder()));
    // The entry, started as the desktop starts it, plays the document: the
    // player's start trace reaches its first node.
    QString entry;
    for (const QString& file : installertest::DesktopEntriesBelow(platform::registry::ApplicationsFolder())) {
        if (QFileInfo(file).fileName() == QLatin1String("Corso dimostrativo.desktop"))
            entry = file;
    }
    ASSERT_FALSE(entry.isEmpty());
    EXPECT_TRUE(registrytest::Validates(entry));
    // As a desktop starts it: the program's output goes to the session's log,
    // never to a pipe that closes when the launcher ends.
    QProcess launcher;
    launcher.setStandardOutputFile(QProcess::nullDevice());
    launcher.setStandardErrorFile(QProcess::nullDevice());
    launcher.start(QStringLiteral("gio"), {QStringLiteral("launch"), entry});
    ASSERT_TRUE(launcher.waitForFinished(30000));
    ASSERT_EQ(launcher.exitCode(), 0);
    const QString log = target + QStringLiteral("/MxError.log");
    QDeadlineTimer deadline(60000);
    while (!installertest::ReadBytes(log).contains("JumpNode: ") && !deadline.hasExpired())
        QThread::msleep(20);
    const QString player = QFileInfo(target + QStringLiteral("/OrvPlayer")).canonicalFilePath();
    if (const qint64 pid = installertest::ProcessOf(player))
        ::kill(pid_t(pid), SIGTERM);
    EXPECT_TRUE(installertest::ReadBytes(log).contains("JumpNode: ")) << installertest::ReadBytes(log).toStdString();
    EXPECT_TRUE(installertest::ReadBytes(log).contains("Lettura documento OVD"));
}
