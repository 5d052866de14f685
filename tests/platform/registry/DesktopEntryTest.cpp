/*
 * Checks the text of desktop entries, from the quoting of a single argument to a real launch by
 * the desktop's own tool. An entry is filled through its setters, and Text() then builds the
 * bytes, refusing a command it cannot express. A command passes through two layers of escaping,
 * first as a quoted argument and then as a value in the file. The last test shows that a reader
 * undoing both layers gets the arguments back unchanged.
 */
#include "platform/core/Error.h"
#include "platform/registry/DesktopEntry.h"
#include "RegistryTestSupport.h"

using namespace platform::registry;
using registrytest::WriteBytes;

TEST(DesktopEntryTest, QuotesAnArgumentOnlyWhereItMust)
{
    // Blanks and shell characters call for quotes, and inside them a double quote, dollar sign,
    // backtick or backslash also takes a backslash. A percent sign is doubled with or without
    // quotes, since it would otherwise begin a field code. An empty argument needs its quotes to
    // exist at all.
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/brevano/OrvPlayer", "/opt/brevano/OrvPlayer"},
        {"/home/ann/Guida.ovd", "/home/ann/Guida.ovd"},
        {"/home/ann/Corsi 2024/Guida.ovd", "\"/home/ann/Corsi 2024/Guida.ovd\""},
        {"a\"b", "\"a\\\"b\""},
        {"$HOME", "\"\\$HOME\""},
        {"`rm`", "\"\\`rm\\`\""},
        {"C:\\Brevano", "\"C:\\\\Brevano\""},
        {"a;b|c&d", "\"a;b|c&d\""},
        {"l'arte", "\"l'arte\""},
        {"100%", "100%%"},
        {"100% pieno", "\"100%% pieno\""},
        {"città", "città"},
        {"", "\"\""},
    };
    for (const auto& [argument, quoted] : cases)
        EXPECT_EQ(DesktopEntry::QuoteArgument(QString::fromUtf8(argument)), QString::fromUtf8(quoted)) << argument;
}

TEST(DesktopEntryTest, WritesTheKeysOfEachKindOfEntry)
{
    DesktopEntry program(DesktopEntry::Type::Application);
    // A leading blank is written as \s so that it is not lost in reading; the tab and the line
    // break become plain blanks.
    program.setName(QStringLiteral(" Guida\tdi\nBrevano"));
    // The argument a\b $x.ovd is escaped twice: quoting makes it a\\b \$x.ovd, then the file's
    // value rules double each backslash, giving a\\\\b \\$x.ovd.
    program.setExec(QStringLiteral("/opt/Brevano 5.0/OrvPlayer"), {QStringLiteral("/home/ann/a\\b $x.ovd")});
    // Only the command line is quoted; this folder is written with its blank as it is.
    program.setWorkingFolder(QStringLiteral("/opt/Brevano 5.0"));
    program.setIcon(QStringLiteral("/home/ann/.local/share/brevano/icons/guida.png"));
    EXPECT_EQ(program.Text(), QByteArray("[Desktop Entry]\n"
                                         "Version=1.0\n"
                                         "Type=Application\n"
                                         "Name=\\sGuida di Brevano\n"
                                         "Exec=\"/opt/Brevano 5.0/OrvPlayer\" \"/home/ann/a\\\\\\\\b \\\\$x.ovd\"\n"
                                         "Path=/opt/Brevano 5.0\n"
                                         "Icon=/home/ann/.local/share/brevano/icons/guida.png\n"));

    DesktopEntry opener(DesktopEntry::Type::Application);
    opener.setName(QStringLiteral("Orvanto"));
    // The field code is passed apart from the arguments because it must stay %f; as an argument
    // its percent sign would be doubled.
    opener.setExec(QStringLiteral("/opt/brevano/Orvanto"), {}, QStringLiteral("%f"));
    opener.setMimeTypes({QStringLiteral("application/x-brevano-ovd")});
    opener.setNoDisplay(true);
    EXPECT_EQ(opener.Text(), QByteArray("[Desktop Entry]\nVersion=1.0\nType=Application\nName=Orvanto\n"
                                        "Exec=/opt/brevano/Orvanto %f\nMimeType=application/x-brevano-ovd;\n"
                                        "NoDisplay=true\n"));
    // The list is written with a semicolon after its last item, which must not read back as an
    // extra empty item.
    EXPECT_EQ(DesktopEntry::ListValue(opener.Text(), QStringLiteral("MimeType")),
              QStringList{QStringLiteral("application/x-brevano-ovd")});

    DesktopEntry link(DesktopEntry::Type::Link);
    link.setName(QStringLiteral("Leggimi.txt"));
    link.setUrl(QStringLiteral("file:///opt/brevano/ReadMe.txt"));
    EXPECT_EQ(link.Text(), QByteArray("[Desktop Entry]\nVersion=1.0\nType=Link\nName=Leggimi.txt\n"
                                      "URL=file:///opt/brevano/ReadMe.txt\n"));

    DesktopEntry folder(DesktopEntry::Type::Directory);
    folder.setName(QStringLiteral("Utilità"));
    EXPECT_EQ(folder.Text(), QByteArray("[Desktop Entry]\nVersion=1.0\nType=Directory\nName=Utilità\n"));
}

TEST(DesktopEntryTest, ACommandWithAControlCharacterIsRefused)
{
    DesktopEntry entry(DesktopEntry::Type::Application);
    entry.setName(QStringLiteral("x"));
    // The setters take anything; the error comes from Text(). In a name a line break becomes a
    // blank, but in an argument that would change what the program receives.
    entry.setExec(QStringLiteral("/opt/x"), {QStringLiteral("riga\nnuova")});
    EXPECT_THROW(entry.Text(), platform::Error);
    // Replaces the bad argument, so the second throw can only come from the folder.
    entry.setExec(QStringLiteral("/opt/x"), {});
    entry.setWorkingFolder(QStringLiteral("/opt/\x01"));
    EXPECT_THROW(entry.Text(), platform::Error);
}

// The desktop's own reader starts the program with each argument whole, and
// the desktop's checker accepts the entry.
TEST(DesktopEntryTest, TheDesktopRunsTheProgramWithEachArgumentWhole)
{
    registrytest::PrivateHome home;
    // The blanks and the literal $HOME test that the program's path and its working folder are not
    // split or expanded.
    const QString folder = home.Path(QStringLiteral("Programmi con blank/$HOME"));
    const QString output = home.Path(QStringLiteral("argomenti.txt"));
    const QString program = registrytest::ArgumentRecorder(folder + QStringLiteral("/OrvPlayer"), output);
    // The empty argument comes last, where it would be the easiest to lose.
    const QStringList arguments{QStringLiteral("/home/ann/Corsi \"2024\"/l'arte\\di $HOME `x` 100%.ovd"),
                                QStringLiteral("città;|&*?#()<>~"), QString()};

    DesktopEntry entry(DesktopEntry::Type::Application);
    entry.setName(QStringLiteral("Guida"));
    entry.setExec(program, arguments);
    entry.setWorkingFolder(folder);
    const QString file = home.Path(QStringLiteral("guida.desktop"));
    WriteBytes(file, entry.Text());
    EXPECT_TRUE(registrytest::Validates(file));

    const auto launched = registrytest::RunTool(QStringLiteral("gio"), {QStringLiteral("launch"), file});
    ASSERT_EQ(launched.exitCode, 0) << launched.output.toStdString();
    // The launch can return before the program has written its output, so the test waits for the
    // file.
    ASSERT_TRUE(registrytest::WaitForFile(output));
    // The first line is the folder the program ran in, followed by one line for each argument; the
    // empty one shows as a blank line at the end.
    EXPECT_EQ(QString::fromUtf8(registrytest::ReadBytes(output)), QStringList(QStringList{folder} + arguments).join(QLatin1Char('\n')) + QLatin1Char('\n'));
}
