/*
 * Checks that changes made to files, folders and settings can be written down as text, read back
 * and undone, and that a list of default applications is edited without disturbing its other
 * lines. The log tests make or record changes through a ChangeLog, mostly pass it through its text
 * form, then call Undo and compare the disk with what was there before. Order matters for
 * settings: the old value goes into the log before the new one is written. The log takes paths in
 * the suite's backslash form, while the test helpers take the system's own.
 */
#include "platform/core/Error.h"
#include "platform/core/IniFile.h"
#include "platform/registry/ChangeLog.h"
#include "platform/registry/MimeAppsList.h"
#include "RegistryTestSupport.h"

using namespace platform::registry;
using registrytest::ReadBytes;
using registrytest::WriteBytes;
using platform::GetProfileString;
using platform::WriteProfileString;

// The text form written by hand: one change a line, six tab-separated fields
// (kind, path, key, name, previous, digest), "%" and control characters as
// "%XX".
TEST(ChangeLogTest, ReadsAndWritesItsTextForm)
{
    // Each line has five tabs even where the last fields are empty. The escapes cover the
    // characters that would break the form: %09 is a tab inside a path, %25 a percent sign and %00
    // a NUL at the end of a previous value.
    const QString text = QStringLiteral(
        "folder\tC:\\home\\a\\.local\\share\\fonts\t\t\t\t\n"
        "file\tC:\\home\\a\\con%09tab 100%25.ttf\t\t\t\tabc123\n"
        "key\tC:\\w\\brevano.reg\tHKEY_CLASSES_ROOT\\.ovd\t\t\t\n"
        "value\tC:\\w\\brevano.reg\tHKEY_CLASSES_ROOT\\.ovd\t\ts:QOrvanto.Documento%00\t\n"
        "default\tC:\\home\\a\\.config\\mimeapps.list\tapplication/x-brevano-ovd\tbrevano-orvanto.desktop\t\t\n");
    const auto log = ChangeLog::FromText(text);
    ASSERT_TRUE(log);
    ASSERT_EQ(log->changes().size(), 5);
    using K = ChangeLog::Kind;
    // The braces follow the order of the text's fields: kind, path, key, name, previous, digest.
    EXPECT_EQ(log->changes().at(0), (ChangeLog::Change{K::Folder, QStringLiteral("C:\\home\\a\\.local\\share\\fonts"), {}, {}, {}, {}}));
    EXPECT_EQ(log->changes().at(1).path, QStringLiteral("C:\\home\\a\\con\ttab 100%.ttf"));
    EXPECT_EQ(log->changes().at(1).digest, QStringLiteral("abc123"));
    // The NUL has to survive reading as a real last character, so it is appended here as a QChar.
    EXPECT_EQ(log->changes().at(3).previous, QStringLiteral("s:QOrvanto.Documento") + QChar(0));
    EXPECT_EQ(log->changes().at(4).name, QStringLiteral("brevano-orvanto.desktop"));
    // Writing gives back the same text, so the escapes come out in the same places and the same
    // upper-case form.
    EXPECT_EQ(log->ToText(), text);

    // In turn: too few fields, an unknown kind, an empty path, an escape with one digit before the
    // tab, and an escape whose first digit is not hexadecimal. Each gives no log at all.
    for (const QString& bad : {QStringLiteral("file\tC:\\x\n"), QStringLiteral("kind\tC:\\x\t\t\t\t\n"),
                               QStringLiteral("file\t\t\t\t\t\n"), QStringLiteral("file\tC:\\x%4\t\t\t\t\n"), QStringLiteral("file\tC:\\x%G1\t\t\t\t\n")})
        EXPECT_FALSE(ChangeLog::FromText(bad)) << bad.toStdString();
}

TEST(ChangeLogTest, UndoRemovesWhatWasMadeButKeepsWhatTheUserChanged)
{
    registrytest::PrivateHome home;
    const QString root = home.Path(QStringLiteral("target"));
    QDir().mkpath(root);
    WriteBytes(root + QStringLiteral("/esistente.txt"), "prima");
    // Taken after the existing file is written and before the log does anything, so that file is
    // part of what Undo has to leave alone.
    const auto before = registrytest::Tree(root);

    ChangeLog log;
    const QString suiteRoot = platform::SuitePath(root);
    // Two levels are missing, Document and Document\Font, and each gets its own entry, hence the
    // count of 2 below. The root was there already and gets none, and the files written later into
    // these folders add no folder entries.
    log.MakeFolder(suiteRoot + QStringLiteral("\\Document\\Font"));
    log.WriteFile(suiteRoot + QStringLiteral("\\Document\\a.ovd"), "documento");
    log.WriteFile(suiteRoot + QStringLiteral("\\Document\\Font\\b.ttf"), "font");
    log.WriteFile(suiteRoot + QStringLiteral("\\Document\\note.txt"), "nota");
    // Only the folders made are recorded, once each.
    EXPECT_EQ(std::count_if(log.changes().cbegin(), log.changes().cend(),
                            [](const auto& change) { return change.kind == ChangeLog::Kind::Folder; }),
              2);

    // Through its text form, as an installation keeps it.
    const auto kept = ChangeLog::FromText(log.ToText());
    // The log is dereferenced below, so the test has to stop here if the text could not be read.
    ASSERT_TRUE(kept);
    // The content no longer matches what the log wrote, so the file now counts as the user's.
    WriteBytes(root + QStringLiteral("/Document/note.txt"), "nota cambiata");
    // Another program puts a file of its own into a folder made (as into
    // the user's settings folder).
    WriteBytes(root + QStringLiteral("/Document/Font/altro.cfg"), "di un altro programma");
    // Undo returns the paths of files it left because they had changed. a.ovd and b.ttf are as
    // written and go; note.txt stays and is reported.
    const QStringList left = kept->Undo();

    // The folders stay for what they hold; only the changed file is named.
    EXPECT_EQ(left, QStringList{suiteRoot + QStringLiteral("\\Document\\note.txt")});
    // Tree's keys are relative to the root; a folder's key ends in a slash and its value is empty.
    auto expected = before;
    expected.insert(QStringLiteral("Document/"), QByteArray());
    expected.insert(QStringLiteral("Document/Font/"), QByteArray());
    expected.insert(QStringLiteral("Document/Font/altro.cfg"), "di un altro programma");
    expected.insert(QStringLiteral("Document/note.txt"), "nota cambiata");
    EXPECT_EQ(registrytest::Tree(root), expected);
}

TEST(ChangeLogTest, AFolderThatCannotBeMadeThrows)
{
    registrytest::PrivateHome home;
    WriteBytes(home.Path(QStringLiteral("file")), "x");
    ChangeLog log;
    // "file" is a regular file, so no folder can be made below it. The change is not recorded
    // either: Undo must not act on something that never happened.
    EXPECT_THROW(log.MakeFolder(platform::SuitePath(home.Path(QStringLiteral("file/sotto")))), platform::Error);
    EXPECT_TRUE(log.isEmpty());
}

// The user's defaults list keeps every line the suite does not set.
TEST(MimeAppsListTest, ChangesOnlyTheLinesOfTheTypesItSets)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/mimeapps.list");
    WriteBytes(path, "# scelte dell'utente\n"
                     "[Added Associations]\n"
                     "text/plain=gedit.desktop;\n"
                     "\n"
                     "[Default Applications]\n"
                     "text/html=firefox.desktop\n"
                     "application/x-brevano-ply=altro.desktop\n"
                     "\n"
                     "[Removed Associations]\n"
                     "image/png=gimp.desktop;\n");
    MimeAppsList list(path);
    // Types are looked up without regard to case.
    EXPECT_EQ(list.Default(QStringLiteral("Application/X-Brevano-Ply")), QStringLiteral("altro.desktop"));
    // text/plain stands only under the added associations, which do not make a default.
    EXPECT_FALSE(list.Default(QStringLiteral("text/plain")));
    // A type already listed keeps its place and gets the new value, while a new type goes after
    // the section's last entry, before the blank line. The expected bytes below show both.
    list.SetDefault(QStringLiteral("application/x-brevano-ply"), QStringLiteral("brevano-show.desktop"));
    list.SetDefault(QStringLiteral("application/x-brevano-ovd"), QStringLiteral("brevano-orvanto.desktop"));
    list.RemoveDefault(QStringLiteral("text/html"));
    list.Save();
    EXPECT_EQ(ReadBytes(path), QByteArray("# scelte dell'utente\n"
                                          "[Added Associations]\n"
                                          "text/plain=gedit.desktop;\n"
                                          "\n"
                                          "[Default Applications]\n"
                                          "application/x-brevano-ply=brevano-show.desktop\n"
                                          "application/x-brevano-ovd=brevano-orvanto.desktop\n"
                                          "\n"
                                          "[Removed Associations]\n"
                                          "image/png=gimp.desktop;\n"));

    // The file does not exist yet: the list starts empty instead of failing, and Save creates the
    // section along with the file.
    MimeAppsList fresh(dir.path() + QStringLiteral("/nuovo.list"));
    EXPECT_FALSE(fresh.HasKeys());
    fresh.SetDefault(QStringLiteral("application/x-brevano-ovd"), QStringLiteral("brevano-orvanto.desktop"));
    fresh.Save();
    EXPECT_EQ(ReadBytes(dir.path() + QStringLiteral("/nuovo.list")),
              QByteArray("[Default Applications]\napplication/x-brevano-ovd=brevano-orvanto.desktop\n"));
}

// Keys of a settings file come back as they were; a settings file the
// installation made goes whole, however many keys were written into it; files
// another installation lists stay.
TEST(ChangeLogTest, SettingsKeysAndSharedFiles)
{
    registrytest::PrivateHome home;
    const QString root = platform::SuitePath(home.Path(QStringLiteral("w")));
    QDir().mkpath(home.Path(QStringLiteral("w")));
    const QString kept = root + QStringLiteral("\\kept.ini");
    const QString made = root + QStringLiteral("\\made.ini");
    // Written past the log, so this key and its file stand for what was there before the
    // installation.
    WriteProfileString(QStringLiteral("Player"), QStringLiteral("InstallPath"), QStringLiteral("C:\\Vecchio"), kept);

    ChangeLog log;
    // The caller passes the value the key has now, because the next line overwrites it.
    log.RecordIni(kept, QStringLiteral("Player"), QStringLiteral("InstallPath"), QStringLiteral("C:\\Vecchio"));
    WriteProfileString(QStringLiteral("Player"), QStringLiteral("InstallPath"), QStringLiteral("C:\\Nuovo"), kept);
    // nullopt says the key was absent, so undoing removes it instead of setting it to an empty
    // value.
    log.RecordIni(kept, QStringLiteral("Brevano"), QStringLiteral("InstallPath"), std::nullopt);
    WriteProfileString(QStringLiteral("Brevano"), QStringLiteral("InstallPath"), QStringLiteral("C:\\Nuovo"), kept);
    // Two rounds write into the same new file and record it each time. The second RecordFile must
    // not leave a second entry, which the checks below confirm: one file entry, and it is the last
    // change.
    for (const char* section : {"Brevano", "Player"}) {
        log.RecordIni(made, QString::fromLatin1(section), QStringLiteral("InstallPath"), std::nullopt);
        WriteProfileString(QString::fromLatin1(section), QStringLiteral("InstallPath"), QStringLiteral("C:\\Nuovo"), made);
        log.RecordFile(made);
    }
    // The file's entry follows its last write.
    EXPECT_EQ(log.changes().last().path, made);
    EXPECT_EQ(std::count_if(log.changes().cbegin(), log.changes().cend(),
                            [](const auto& change) { return change.kind == ChangeLog::Kind::File; }),
              1);
    log.WriteFile(root + QStringLiteral("\\shared.ttf"), "font");

    ChangeLog joined;
    joined.Append(*ChangeLog::FromText(log.ToText()));
    // Without drops the entries for the given paths, here matched in upper case against a
    // lower-case name. shared.ttf is therefore no longer the log's to remove, and nothing is
    // reported as left behind.
    EXPECT_EQ(joined.Without({root.toUpper() + QStringLiteral("\\SHARED.TTF")}).Undo(), QStringList());
    EXPECT_EQ(GetProfileString(QStringLiteral("Player"), QStringLiteral("InstallPath"), QString(), kept),
              QStringLiteral("C:\\Vecchio"));
    // The default "-" comes back only when the key is missing; an empty default could not tell a
    // missing key from an empty one.
    EXPECT_EQ(GetProfileString(QStringLiteral("Brevano"), QStringLiteral("InstallPath"), QStringLiteral("-"), kept),
              QStringLiteral("-"));
    // Both of its keys were recorded as absent before, and the file itself as made, so it goes
    // instead of staying behind empty.
    EXPECT_FALSE(platform::IsFile(made));
    EXPECT_TRUE(platform::IsFile(root + QStringLiteral("\\shared.ttf")));
}
