#include "tests/common/CommonTestSupport.h"

#include "common/InstallFolders.h"

namespace {

class InstallFoldersTest : public CommonTest
{
protected:
    void MakeFolder(const QString& name) const { QDir().mkpath(Host(name)); }
};

// The layouts the suite runs from: the build folder and an installed tree
// ("bin" with the suite's files above it), the installer's (the programs in
// the installation folder, "Help" beside them), and a folder that is neither.
TEST_F(InstallFoldersTest, TheRunningInstallationFollowsTheLayoutAroundTheProgram)
{
    MakeFolder(QStringLiteral("build/bin"));
    MakeFolder(QStringLiteral("build/Help/Orvantoh"));
    MakeFolder(QStringLiteral("prefix/bin"));
    MakeFolder(QStringLiteral("prefix/share/brevano/Help"));
    MakeFolder(QStringLiteral("Brevano 5/Help"));
    MakeFolder(QStringLiteral("tests/editor"));

    struct Case
    {
        const char* name;
        QString programFolder;
        QString installation;
    };
    const Case cases[] = {
        {"build folder", Suite(QStringLiteral("build\\bin")), Suite(QStringLiteral("build"))},
        {"with a final backslash", Suite(QStringLiteral("build\\bin\\")), Suite(QStringLiteral("build"))},
        {"bin in other letters", Suite(QStringLiteral("build\\BIN")), Suite(QStringLiteral("build"))},
        {"installed tree", Suite(QStringLiteral("prefix\\bin")), Suite(QStringLiteral("prefix\\share\\brevano"))},
        {"installer's layout", Suite(QStringLiteral("Brevano 5")), Suite(QStringLiteral("Brevano 5"))},
        {"a folder without the suite's files", Suite(QStringLiteral("tests\\editor")), QString()},
        {"bin at a drive's root", QStringLiteral("C:\\bin"), QString()},
        {"no folder", QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(common::RunningInstallationOf(c.programFolder), c.installation);
    }
}

// A partner program lies in the installation's "bin" (build folder, installed
// tree) or in the installation folder itself (installer's layout); "bin"
// comes first.
TEST_F(InstallFoldersTest, SuiteProgramsAreFoundInBinOrInTheInstallationFolder)
{
    const QString install = Suite(QStringLiteral("inst"));
    EXPECT_EQ(common::SuiteProgram(install, QStringLiteral("show")), QString());
    Write(QStringLiteral("inst/show"), "#!/bin/sh\n");
    EXPECT_EQ(common::SuiteProgram(install, QStringLiteral("show")), Suite(QStringLiteral("inst\\show")));
    Write(QStringLiteral("inst/bin/show"), "#!/bin/sh\n");
    EXPECT_EQ(common::SuiteProgram(install, QStringLiteral("show")), Suite(QStringLiteral("inst\\bin\\show")));
    EXPECT_EQ(common::SuiteProgram(install + QLatin1Char('\\'), QStringLiteral("show")),
              Suite(QStringLiteral("inst\\bin\\show")));
    // A folder of that name is no program.
    MakeFolder(QStringLiteral("inst/bin/text"));
    EXPECT_EQ(common::SuiteProgram(install, QStringLiteral("text")), QString());
}

} // namespace
