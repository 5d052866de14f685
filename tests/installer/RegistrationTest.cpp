#include "InstallerTestSupport.h"

#include "platform/registry/DesktopTools.h"
#include "platform/registry/XdgFolders.h"

using installertest::EndedWith;
using installertest::InstallerFixture;
using installertest::ReadBytes;
using installertest::WriteBytes;
using platform::MsgResult;
namespace registry = platform::registry;

// The desktop's tools replaced by scripts on PATH that write each call into
// one file; a tool can be made to fail a number of times first.
class RegistrationTest : public InstallerFixture
{
protected:
    RegistrationTest()
    {
        StartProgress();
        home().Set("PATH", Tools() + QLatin1Char(':') + qEnvironmentVariable("PATH"));
        for (const char* tool : {"update-mime-database", "update-desktop-database", "fc-cache", "ldconfig"})
            FakeTool(QLatin1String(tool), 0);
    }

    QString Tools() const { return Root() + QStringLiteral("/tools"); }
    QString CallsFile() const { return Root() + QStringLiteral("/calls.txt"); }

    // A tool that fails (exit code 3) `failures` times, then succeeds.
    void FakeTool(const QString& name, int failures)
    {
        const QString count = Root() + QStringLiteral("/") + name + QStringLiteral(".count");
        WriteBytes(Tools() + QLatin1Char('/') + name,
                   QStringLiteral("#!/bin/sh\n"
                                  "echo \"%1 $*\" >> '%2'\n"
                                  "n=$(cat '%3' 2>/dev/null || echo 0)\n"
                                  "echo $((n + 1)) > '%3'\n"
                                  "if [ \"$n\" -lt %4 ]; then echo 'disco pieno' >&2; exit 3; fi\n")
                       .arg(name, CallsFile(), count)
                       .arg(failures)
                       .toUtf8(),
                   true);
    }

    QStringList Calls() const
    {
        return QString::fromUtf8(ReadBytes(CallsFile())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // What an installation of a file type, a menu entry and a font leaves:
    // the folders and the caches they call for.
    void InstalledForTheDesktop()
    {
        QDir().mkpath(registry::MimePackagesFolder());
        QDir().mkpath(registry::ApplicationsFolder());
        QDir().mkpath(registry::FontsFolder());
        run().Log.NeedMimeRefresh();
        run().Log.NeedDesktopRefresh();
        run().Log.NeedFontRefresh();
    }
};

TEST_F(RegistrationTest, ComponentsRefreshTheUsersCachesOnceEach)
{
    InstalledForTheDesktop();
    // A control library in the installation's own folder: the programs find
    // it through their run path, so the loader's cache is left alone.
    WriteBytes(Target() + QStringLiteral("/lib/libMx3DLib.so.5"), "libreria");
    installer::StartUp::RegisterComponents();

    EXPECT_EQ(Calls(), (QStringList{QStringLiteral("update-mime-database ") + registry::MimeFolder(),
                                    QStringLiteral("update-desktop-database ") + registry::ApplicationsFolder(),
                                    QStringLiteral("fc-cache ") + registry::FontsFolder()}));
    for (const QString& call : Calls())
        EXPECT_TRUE(call.contains(Home())) << call.toStdString();
    EXPECT_EQ(run().Progress->Percentage(), 80);
    EXPECT_EQ(run().Log.PendingCaches(), 0);
    EXPECT_TRUE(prompts().Messages().isEmpty());

    // Nothing written since: nothing runs again.
    installer::StartUp::RegisterComponents();
    EXPECT_EQ(Calls().size(), 3);
}

TEST_F(RegistrationTest, AFailedRefreshOffersAbortRetryIgnore)
{
    InstalledForTheDesktop();
    FakeTool(QStringLiteral("update-mime-database"), 1);
    FakeTool(QStringLiteral("fc-cache"), 5);
    prompts().AnswerMessage(MsgResult::Retry).AnswerMessage(MsgResult::Ignore);
    installer::StartUp::RegisterComponents();

    // Retry runs the tool again and goes on; Ignore goes on without it.
    EXPECT_EQ(Calls(), (QStringList{QStringLiteral("update-mime-database ") + registry::MimeFolder(),
                                    QStringLiteral("update-mime-database ") + registry::MimeFolder(),
                                    QStringLiteral("update-desktop-database ") + registry::ApplicationsFolder(),
                                    QStringLiteral("fc-cache ") + registry::FontsFolder()}));
    const auto& asked = prompts().Asked();
    ASSERT_EQ(asked.size(), 2u);
    // The folder as the system writes it.
    EXPECT_EQ(asked.at(0).text, QStringLiteral("Impossibile registrare il file ") + registry::MimeFolder() +
                                    QStringLiteral("\nErrore 75 (update-mime-database non è riuscito (codice 3))."));
    for (const auto& prompt : asked) {
        EXPECT_EQ(prompt.icon, platform::MsgIcon::Critical);
        EXPECT_EQ(prompt.buttons, platform::MsgButtons::AbortRetryIgnore);
    }
    // The tool's own words go to the log, not to the user.
    EXPECT_FALSE(asked.at(1).text.contains(QLatin1String("disco pieno")));
    EXPECT_TRUE(run().Errors.isEmpty());
}

TEST_F(RegistrationTest, AbortEndsTheInstallationAndAMissingToolIsAFailure)
{
    InstalledForTheDesktop();
    QFile::remove(Tools() + QStringLiteral("/update-mime-database"));
    home().Set("PATH", Tools());
    prompts().AnswerMessage(MsgResult::Abort).AnswerMessage(MsgResult::Ok);
    EXPECT_EQ(EndedWith([] { installer::StartUp::RegisterComponents(); }), installer::ExitCode::NotInstalled);
    const QStringList messages = prompts().Messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages.at(0).startsWith(QStringLiteral("Impossibile registrare il file ")));
    EXPECT_TRUE(messages.at(0).endsWith(QStringLiteral("\nErrore 53 (Programma non trovato: update-mime-database).")));
    EXPECT_TRUE(messages.at(1).startsWith(QStringLiteral("Il programma non è stato installato correttamente.")));
    EXPECT_TRUE(Calls().isEmpty());
}

TEST_F(RegistrationTest, MissingFilesAndFoldersArePassedOverSilently)
{
    // Caches called for whose folders are gone, and a component that is not
    // there: nothing runs and nothing is asked.
    run().Log.NeedMimeRefresh();
    run().Log.NeedDesktopRefresh();
    installer::StartUp::RegisterFile(run().SystemPath + QStringLiteral("COMDLG32.OCX"), 100, 10);
    installer::StartUp::RegisterDesktopCaches();
    EXPECT_TRUE(Calls().isEmpty());
    EXPECT_EQ(run().Progress->Percentage(), 10);
}

TEST(LoaderCacheTest, FoldersOfTheConfigurationAndItsIncludes)
{
    registrytest::PrivateHome home;
    const QString root = home.Path(QStringLiteral("etc"));
    for (const char* folder : {"usr/local/lib", "opt/brevano/lib", "opt/altro/lib", "home/anna/lib"})
        QDir().mkpath(home.Path(QLatin1String(folder)));
    WriteBytes(root + QStringLiteral("/ld.so.conf"),
               QStringLiteral("include ld.so.conf.d/*.conf\n%1 # commento\n").arg(home.Path(QStringLiteral("usr/local/lib"))).toUtf8());
    WriteBytes(root + QStringLiteral("/ld.so.conf.d/brevano.conf"),
               QStringLiteral("# il nostro\n%1/\n").arg(home.Path(QStringLiteral("opt/brevano/lib"))).toUtf8());
    WriteBytes(root + QStringLiteral("/ld.so.conf.d/altro.txt"), home.Path(QStringLiteral("opt/altro/lib")).toUtf8());
    // A file that includes itself is read once.
    WriteBytes(root + QStringLiteral("/ld.so.conf.d/giro.conf"), "include giro.conf\n");
    const QString config = root + QStringLiteral("/ld.so.conf");

    const struct
    {
        QString folder;
        bool covered;
    } rows[] = {
        {home.Path(QStringLiteral("usr/local/lib")), true},
        {home.Path(QStringLiteral("opt/brevano/lib")), true},
        {home.Path(QStringLiteral("opt/altro/lib")), false}, // not a ".conf" file
        {home.Path(QStringLiteral("home/anna/lib")), false},
        {home.Path(QStringLiteral("manca/lib")), false},
        {QStringLiteral("/usr/lib"), true},
    };
    for (const auto& row : rows)
        EXPECT_EQ(registry::LoaderCacheCovers(row.folder, config), row.covered) << row.folder.toStdString();
    // A library of a per-user installation never runs the loader's tool.
    EXPECT_FALSE(registry::RefreshLibraryCache(home.Path(QStringLiteral("home/anna/lib/libMx3DLib.so.5"))));
}
