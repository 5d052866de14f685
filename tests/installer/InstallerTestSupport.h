#pragma once

// Helpers of the installer's tests: a scratch root that stands for the whole
// machine (home, XDG folders, Windows folder, source and target folders), a
// program with scripted prompts and a run of its own, and archives written
// with libarchive itself, hostile names included.
#include "../platform/registry/RegistryTestSupport.h"

#include "common/AppContext.h"
#include "installer/SetupRun.h"
#include "installer/StartUp.h"
#include "installer/frmCopyProgress.h"
#include "platform/archive/MhZip.h"
#include "platform/core/HostPaths.h"
#include "tests/support/ScopedProgram.h"

#include <archive.h>
#include <archive_entry.h>

#include <QList>
#include <QPair>
#include <memory>

namespace installertest {

using registrytest::ReadBytes;
using registrytest::Tree;
using registrytest::WriteBytes;

// One archive of plain files under the names given, written as anyone could
// write it.
inline void WriteZip(const QString& hostPath, const QList<QPair<QByteArray, QByteArray>>& entries)
{
    QDir().mkpath(QFileInfo(hostPath).absolutePath());
    struct archive* zip = archive_write_new();
    archive_write_set_format_zip(zip);
    ASSERT_EQ(archive_write_open_filename(zip, QFile::encodeName(hostPath).constData()), ARCHIVE_OK);
    for (const auto& [name, data] : entries) {
        struct archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, name.constData());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0755);
        archive_entry_set_size(entry, data.size());
        ASSERT_EQ(archive_write_header(zip, entry), ARCHIVE_OK);
        ASSERT_EQ(archive_write_data(zip, data.constData(), size_t(data.size())), data.size());
        archive_entry_free(entry);
    }
    archive_write_close(zip);
    archive_write_free(zip);
}

// Ends a run the test expects to end, with its exit code; -1 when the run
// did not end.
template <typename F>
int EndedWith(F&& action)
{
    try {
        action();
    } catch (const installer::SetupEnded& ended) {
        return ended.exitCode;
    }
    return -1;
}

// The process running that program file (its canonical path), 0 when none.
inline qint64 ProcessOf(const QString& program)
{
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (number && QFileInfo(QStringLiteral("/proc/") + entry + QStringLiteral("/exe")).symLinkTarget() == program)
            return pid;
    }
    return 0;
}

// The desktop entries and menu folder entries below a folder.
inline QStringList DesktopEntriesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.desktop"), QStringLiteral("*.directory")}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    return files;
}

inline common::AppContext::Variant InstallerVariant()
{
    common::AppContext::Variant variant;
    variant.programName = QStringLiteral("MxSetup");
    variant.iniSection = QStringLiteral("MxSetup");
    variant.dialogsEnabled = false;
    variant.preferenceKeys.clear();
    return variant;
}

// The machine of one test: a private home with its XDG folders, a Windows
// folder inside the scratch root, a source and a target folder; a program
// with scripted prompts; a run of the installer of its own.
class InstallerFixture : public ::testing::Test
{
protected:
    InstallerFixture() : m_program(InstallerVariant())
    {
        m_home.Set("BREVANO_WINDIR", m_home.Path(QStringLiteral("windows")));
        QDir().mkpath(m_home.Path(QStringLiteral("windows")));
        QDir().mkpath(Source());
        QDir().mkpath(Target());
        run().SourcePath = platform::SuitePath(Source()) + QLatin1Char('\\');
        run().TargetPath = platform::SuitePath(Target()) + QLatin1Char('\\');
        run().SystemPath = run().TargetPath + QStringLiteral("lib\\");
        run().WindowsPath = platform::WindowsFolder() + QLatin1Char('\\');
        QDir().mkpath(Target() + QStringLiteral("/lib"));
    }

    // The progress window with its compression control, as the install
    // steps have it.
    void StartProgress()
    {
        m_progress = std::make_unique<installer::frmCopyProgress>(nullptr, false, QString());
        run().Progress = m_progress.get();
        run().Zip = m_progress->MhZip;
        installer::StartUp::ConnectZip();
    }

    QString Root() const { return QDir::cleanPath(m_home.Path(QString())); }
    QString Source() const { return m_home.Path(QStringLiteral("cd/Setup")); }
    QString Target() const { return m_home.Path(QStringLiteral("home/Corsi")); }
    QString Home() const { return m_home.Home(); }

    installer::SetupRun& run() { return *m_run; }
    platform::ScriptedPrompts& prompts() { return m_program.prompts(); }
    testsupport::ScopedProgram& program() { return m_program; }
    registrytest::PrivateHome& home() { return m_home; }

private:
    registrytest::PrivateHome m_home;
    testsupport::ScopedProgram m_program;
    installer::ScopedSetupRun m_run;
    std::unique_ptr<installer::frmCopyProgress> m_progress;
};

} // namespace installertest
