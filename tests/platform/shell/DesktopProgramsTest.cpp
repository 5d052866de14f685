// The programs the desktop has for kinds of file, read from desktop entries
// and mimeapps.list in folders of the test's own (the machine's are out of
// sight), through the desktop's own query "xdg-mime".
#include "ShellTestSupport.h"

#include "platform/shell/DesktopPrograms.h"

#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace platform::shell;
using shelltest::Folder;
using shelltest::ScopedEnv;

namespace {

// The Exec line is split into arguments before the codes are filled in, so the blank in the file's
// name does not break it in two.
TEST(DesktopPrograms, AnExecLineBecomesACommandForTheFile)
{
    const QString file = QStringLiteral("/tmp/una nota.txt");
    const QString url = QStringLiteral("file:///tmp/una%20nota.txt");
    struct Case
    {
        const char* name;
        QString exec;
        QStringList command;
    };
    // %F gives the path, while %u gives the address with the blank as %20. Codes for icon and name
    // disappear without leaving an empty argument. In "ed --file=%f --at=50%%" the code is
    // replaced inside its argument and the doubled percent becomes one, giving --at=50%. An empty
    // line gives no command, not one made of the file alone.
    const Case cases[] = {
        {"a file code", QStringLiteral("gedit %F"), {QStringLiteral("gedit"), file}},
        {"an address code", QStringLiteral("browser --new-window %u"),
         {QStringLiteral("browser"), QStringLiteral("--new-window"), url}},
        {"no code: the file goes last", QStringLiteral("editor -x"),
         {QStringLiteral("editor"), QStringLiteral("-x"), file}},
        {"quoted program, icon and name codes dropped", QStringLiteral("\"/opt/my editor/ed\" %i %c %f"),
         {QStringLiteral("/opt/my editor/ed"), file}},
        {"a code inside an argument and a percent", QStringLiteral("ed --file=%f --at=50%%"),
         {QStringLiteral("ed"), QStringLiteral("--file=") + file, QStringLiteral("--at=50%")}},
        {"an empty line", QString(), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopEntryCommand(c.exec, file), c.command) << c.name;
}

// Builds a small desktop in a temporary folder: entries under "data/applications", the defaults in
// "config/mimeapps.list", and an empty "system" folder standing where the machine's shared ones
// would be looked up. Tests add an entry and a default, then ask for the command.
class DefaultApplications : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The lookup relies on xdg-mime, so without it the tests are skipped instead of failing.
        if (!HasDesktopMimeQuery())
            GTEST_SKIP() << "xdg-mime is not installed";
        QDir().mkpath(m_folder.Host(QStringLiteral("data/applications")));
        QDir().mkpath(m_folder.Host(QStringLiteral("config")));
        QDir().mkpath(m_folder.Host(QStringLiteral("system")));
        // A script that does nothing is enough: the tests compare the command that would be run
        // and do not start it. It has to be executable, since a program that cannot run is
        // refused.
        m_editor = m_folder.Write(QStringLiteral("editor"), "#!/bin/sh\n", true);
    }

    // Each entry gets the same valid header, so the lines passed in are all that differs between
    // cases. They need their own final newline.
    void Entry(const QString& id, const QString& lines)
    {
        m_folder.Write(QStringLiteral("data/applications/") + id,
                       ("[Desktop Entry]\nType=Application\nName=Prova\n" + lines).toUtf8());
    }
    void Default(const QString& type, const QString& id)
    {
        m_folder.Write(QStringLiteral("config/mimeapps.list"),
                       ("[Default Applications]\n" + type + QLatin1Char('=') + id + QLatin1Char('\n')).toUtf8());
    }

    // Must stay declared before the variables below: members are initialised in this order, and
    // those take their paths from it. The variables are therefore set before SetUp runs.
    Folder m_folder;
    QString m_editor;
    ScopedEnv m_dataHome{"XDG_DATA_HOME", m_folder.Host(QStringLiteral("data")).toLocal8Bit()};
    ScopedEnv m_configHome{"XDG_CONFIG_HOME", m_folder.Host(QStringLiteral("config")).toLocal8Bit()};
    ScopedEnv m_dataDirs{"XDG_DATA_DIRS", m_folder.Host(QStringLiteral("system")).toLocal8Bit()};
    ScopedEnv m_configDirs{"XDG_CONFIG_DIRS", m_folder.Host(QStringLiteral("system")).toLocal8Bit()};
    ScopedEnv m_desktop{"XDG_CURRENT_DESKTOP", QByteArray()};
    // Names a program that does not exist, so that a terminal set up on the machine cannot make
    // the "no terminal" case pass as usable.
    ScopedEnv m_terminal{"TERMINAL", "terminale-che-non-esiste"};
};

TEST_F(DefaultApplications, TheDefaultProgramOfATypeOpensTheFileWhenItCanRun)
{
    const QString file = QStringLiteral("/tmp/nota.txt");
    // No mimeapps.list has been written yet at this point, so there is nothing to find.
    EXPECT_EQ(DefaultApplicationCommand(QStringLiteral("text/plain"), file), std::nullopt) << "no default at all";

    Entry(QStringLiteral("prova-editor.desktop"), QStringLiteral("Exec=") + m_editor + QStringLiteral(" %f\n"));
    Default(QStringLiteral("text/plain"), QStringLiteral("prova-editor.desktop"));
    EXPECT_EQ(DefaultApplicationCommand(QStringLiteral("text/plain"), file), QStringList({m_editor, file}));
    EXPECT_EQ(DefaultApplicationCommand(QStringLiteral("text/html"), file), std::nullopt) << "another type";

    struct Case
    {
        const char* name;
        QString lines;
    };
    // Each entry spoils one thing of the working entry above, while the default for text/plain
    // stays in place. An empty result thus comes from the entry itself, not from a missing
    // association.
    const Case unusable[] = {
        {"its program is missing", QStringLiteral("Exec=programma-che-non-esiste %f\n")},
        {"its TryExec is missing", QStringLiteral("Exec=") + m_editor + QStringLiteral(" %f\nTryExec=manca\n")},
        {"it runs in a terminal and there is none", QStringLiteral("Exec=") + m_editor + QStringLiteral(" %f\nTerminal=true\n")},
        {"it is hidden", QStringLiteral("Exec=") + m_editor + QStringLiteral(" %f\nHidden=true\n")},
    };
    for (const Case& c : unusable) {
        Entry(QStringLiteral("prova-editor.desktop"), c.lines);
        EXPECT_EQ(DefaultApplicationCommand(QStringLiteral("text/plain"), file), std::nullopt) << c.name;
    }

    // A program for a terminal runs in the one $TERMINAL names.
    ScopedEnv terminal("TERMINAL", m_editor.toLocal8Bit());
    Entry(QStringLiteral("prova-editor.desktop"), QStringLiteral("Exec=") + m_editor + QStringLiteral(" %f\nTerminal=true\n"));
    EXPECT_EQ(DefaultApplicationCommand(QStringLiteral("text/plain"), file),
              QStringList({m_editor, QStringLiteral("-e"), m_editor, file}));
}

} // namespace
