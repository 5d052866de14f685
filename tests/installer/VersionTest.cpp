/*
 * Checks how version notes are read from built files and how they decide whether a source file
 * replaces an installed one. The first test reads the fixture files directly and again through
 * common::Utility, which packs the same four parts into two numbers. The second copies pairs of
 * fixtures into two temporary folders and asks SourceIsNewer about each pair.
 */
#include "InstallerTestSupport.h"

#include "common/Utility.h"
#include "installer/Utility.h"
#include "platform/core/VersionNote.h"

#include <QCoreApplication>

using platform::FileVersion;
using platform::ReadVersionNote;

TEST(VersionNoteTest, TheBuildStampsProgramsAndLibraries)
{
    // The outer parentheses keep the preprocessor from splitting the braced value at its commas.
    EXPECT_EQ(ReadVersionNote(QStringLiteral(VERSION_FIXTURE_5_0_0_1)), (FileVersion{5, 0, 0, 1}));
    EXPECT_EQ(ReadVersionNote(QStringLiteral(VERSION_FIXTURE_4_9_9_9)), (FileVersion{4, 9, 9, 9}));
    EXPECT_FALSE(ReadVersionNote(QStringLiteral(VERSION_FIXTURE_none)));
    // The test program itself is a program of the build.
    EXPECT_TRUE(ReadVersionNote(QCoreApplication::applicationFilePath()));

    // The common routines read the same note from a suite path.
    common::Utility::FixedFileInfo info;
    ASSERT_TRUE(common::Utility::ReadVersionInfo(platform::SuitePath(QStringLiteral(VERSION_FIXTURE_4_9_9_9)), info));
    // Each number holds two parts of 16 bits, the earlier one on top: 4.9 becomes 0x00040009 and
    // the following 9.9 becomes 0x00090009.
    EXPECT_EQ(info.fileVersionMS, 0x00040009u);
    EXPECT_EQ(info.fileVersionLS, 0x00090009u);
    EXPECT_EQ(info.productVersionMS, info.fileVersionMS);
    EXPECT_EQ(info.productVersionLS, info.fileVersionLS);
    EXPECT_EQ(common::Utility::FileVersionText(platform::SuitePath(QStringLiteral(VERSION_FIXTURE_5_0_0_1))),
              QStringLiteral("5.0.0.1"));

    common::Utility::FixedFileInfo untouched;
    // A marker value, to show that a failed read leaves the caller's structure as it was.
    untouched.fileVersionMS = 42;
    EXPECT_FALSE(common::Utility::ReadVersionInfo(platform::SuitePath(QStringLiteral(VERSION_FIXTURE_none)), untouched));
    EXPECT_EQ(untouched.fileVersionMS, 42u);
    EXPECT_EQ(common::Utility::FileVersionText(platform::SuitePath(QStringLiteral(VERSION_FIXTURE_none))), QString());
}

TEST(VersionNoteTest, SourceIsNewerComparesPartByPart)
{
    QTemporaryDir dir;
    const QString source = dir.path() + QStringLiteral("/source");
    const QString installed = dir.path() + QStringLiteral("/installed");
    QDir().mkpath(source);
    QDir().mkpath(installed);
    const struct
    {
        const char* name;
        const char* source;
        const char* installed; // nullptr: nothing installed
        bool newer;
    } rows[] = {
        {"5.0.0.1 over 4.9.9.9", VERSION_FIXTURE_5_0_0_1, VERSION_FIXTURE_4_9_9_9, true},
        {"4.0.0.0 under 5.0.0.0", VERSION_FIXTURE_4_0_0_0, VERSION_FIXTURE_5_0_0_0, false},
        {"equal", VERSION_FIXTURE_5_0_0_0, VERSION_FIXTURE_5_0_0_0, false},
        {"none against some", VERSION_FIXTURE_none, VERSION_FIXTURE_4_0_0_0, false},
        {"some against none", VERSION_FIXTURE_4_0_0_0, VERSION_FIXTURE_none, true},
        {"none against none", VERSION_FIXTURE_none, VERSION_FIXTURE_none, false},
        {"nothing installed", VERSION_FIXTURE_none, nullptr, true},
    };
    for (const auto& row : rows) {
        // QFile::copy does not overwrite, so the previous row's files must go first. This also
        // leaves the installed folder empty for the nullptr row.
        QFile::remove(source + QStringLiteral("/libx.so"));
        QFile::remove(installed + QStringLiteral("/LIBX.SO"));
        ASSERT_TRUE(QFile::copy(QString::fromLatin1(row.source), source + QStringLiteral("/libx.so")));
        // The installed copy is found without regard to case.
        if (row.installed) {
            ASSERT_TRUE(QFile::copy(QString::fromLatin1(row.installed), installed + QStringLiteral("/LIBX.SO")));
        }
        EXPECT_EQ(installer::Utility::SourceIsNewer(platform::SuitePath(source), platform::SuitePath(installed),
                                                    QStringLiteral("libx.so"), QStringLiteral("libx.so")),
                  row.newer)
            << row.name;
    }
}
