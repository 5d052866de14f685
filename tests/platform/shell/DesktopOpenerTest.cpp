// The desktop's opener with real processes: programs get their arguments as
// given and their working folder; printing goes through "lp" and "lpstat"
// found on PATH (here small scripts that record what they were given).
#include "ShellTestSupport.h"

#include "platform/core/Clock.h"
#include "platform/shell/DesktopOpener.h"
#include "platform/ui/Events.h"

#include "tests/platform/richtext/TestPrint.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace platform::shell;
using shelltest::Folder;
using shelltest::ScopedEnv;

namespace {

// Writes each argument on a line of its own, then the working folder, into
// the file named by BREVANO_RECORD, and ends with BREVANO_EXIT.
const QByteArray kRecorder = "#!/bin/sh\n"
                             "{ for a in \"$@\"; do printf '%s\\n' \"$a\"; done; printf 'cwd=%s\\n' \"$PWD\"; } "
                             "> \"$BREVANO_RECORD.part\"\n"
                             "mv \"$BREVANO_RECORD.part\" \"$BREVANO_RECORD\"\n"
                             "exit ${BREVANO_EXIT:-0}\n";

// Only the empty piece after the final newline is dropped. Other empty lines stay, because an
// empty argument is recorded as one: "a\n\n" gives "a" and an empty string.
QStringList Lines(const QByteArray& text)
{
    QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Arguments a shell would have taken apart or run.
const QStringList kTrickyArguments{QStringLiteral("a b"), QStringLiteral("\"virgolette\""), QStringLiteral("$(touch violato)"),
                                   QStringLiteral("x;touch violato"), QStringLiteral("città"), QString()};

} // namespace

// The recorder inherits BREVANO_RECORD from this process, so the variable must be set before the
// start.
TEST(DesktopOpener, ADetachedProgramGetsItsArgumentsAndFolderAsGiven)
{
    Folder folder;
    folder.Write(QStringLiteral("registra"), kRecorder, true);
    QDir().mkpath(folder.Host(QStringLiteral("cartella di lavoro")));
    ScopedEnv record("BREVANO_RECORD", folder.Host(QStringLiteral("visto")).toLocal8Bit());

    DesktopOpener desktop;
    ASSERT_TRUE(desktop.StartDetached(folder.Suite(QStringLiteral("registra")), kTrickyArguments,
                                      folder.Suite(QStringLiteral("cartella di lavoro"))));
    // A detached program cannot be waited for; its record appears whole.
    const qint64 end = platform::MonotonicMilliseconds() + 10000;
    // The recorder writes to a ".part" file and then renames it, so once the final name exists the
    // record is complete. The limit of ten seconds makes a program that never ran fail in the
    // comparison below instead of hanging the test.
    while (!QFileInfo::exists(folder.Host(QStringLiteral("visto"))) && platform::MonotonicMilliseconds() < end)
        platform::WaitMilliseconds(10);
    EXPECT_EQ(Lines(folder.Read(QStringLiteral("visto"))),
              kTrickyArguments + QStringList{QStringLiteral("cwd=") + folder.Host(QStringLiteral("cartella di lavoro"))});
    // A "touch violato" run by a shell would leave its file in the program's working folder, so
    // that is where to look.
    EXPECT_FALSE(QFileInfo::exists(folder.Host(QStringLiteral("cartella di lavoro/violato"))));
}

// The result separates a program that ran, whose exit code is returned, from one that could not be
// started, which gives no value at all.
TEST(DesktopOpener, RunAndWaitReturnsWhenTheProgramHasEnded)
{
    Folder folder;
    folder.Write(QStringLiteral("registra"), kRecorder, true);
    folder.Write(QStringLiteral("non eseguibile"), kRecorder, false);
    ScopedEnv record("BREVANO_RECORD", folder.Host(QStringLiteral("visto")).toLocal8Bit());
    // An exit code other than zero shows that the program's own code comes back, not just a sign
    // of success.
    ScopedEnv exit("BREVANO_EXIT", "3");

    DesktopOpener desktop;
    // RunAndWait takes no folder, so the program is expected to run in the current one, set here
    // to the test's own. The "cwd=" line and the search for "violato" below both depend on it.
    platform::SetCurrentFolder(folder.Suite());
    EXPECT_EQ(desktop.RunAndWait(folder.Suite(QStringLiteral("registra")), kTrickyArguments), std::optional<int>(3));
    // Already there: the call came back only after the program ended.
    EXPECT_EQ(Lines(folder.Read(QStringLiteral("visto"))),
              kTrickyArguments + QStringList{QStringLiteral("cwd=") + folder.Host()});
    EXPECT_FALSE(QFileInfo::exists(folder.Host(QStringLiteral("violato"))));

    // One file exists without the permission to run, the other does not exist. Both count as not
    // started, so neither may be reported as an exit code.
    EXPECT_EQ(desktop.RunAndWait(folder.Suite(QStringLiteral("non eseguibile")), {}), std::nullopt);
    EXPECT_EQ(desktop.RunAndWait(folder.Suite(QStringLiteral("manca")), {}), std::nullopt);
}

TEST(DesktopOpener, PrintingHandsTheAbsolutePathToLpAlone)
{
    Folder tools;
    tools.Write(QStringLiteral("lp"), kRecorder, true);
    Folder documents;
    // The name begins like an option of lp. Passed as a bare name it would be read as "-d",
    // choosing a printer, while an absolute path starts with a slash and cannot be mistaken for
    // one.
    documents.Write(QStringLiteral("-d ufficio.pdf"), "%PDF-1.4\n");
    // The test's folder comes first so that its lp and lpstat win over the machine's. The rest of
    // PATH has to stay, since the recorder itself needs mv.
    ScopedEnv path("PATH", tools.Host().toLocal8Bit() + ':' + qgetenv("PATH"));
    ScopedEnv record("BREVANO_RECORD", tools.Host(QStringLiteral("lp visto")).toLocal8Bit());

    struct Case
    {
        const char* name;
        QByteArray lpstat; // what the fake lpstat says
        QByteArray lpExit;
        PrintResult result;
        bool lpCalled;
    };
    const Case cases[] = {
        {"a default queue", "system default destination: Ufficio\n", "0", PrintResult::Queued, true},
        {"the queue refuses the job", "system default destination: Ufficio\n", "1", PrintResult::Failed, true},
        {"no default queue", "no system default destination\n", "0", PrintResult::NoDefaultQueue, false},
        {"queues but no default", "device for Ufficio: ipp://localhost/x\nno system default destination\n", "0",
         PrintResult::NoDefaultQueue, false},
    };
    for (const Case& c : cases) {
        // The record of an earlier case must go, otherwise the cases where lp is not to be called
        // would find it and fail.
        QFile::remove(tools.Host(QStringLiteral("lp visto")));
        // The fake lpstat exits with 2 unless it is asked with -d and under LC_ALL=C. The reply is
        // read as text, so its language has to be fixed. The reply is placed between single quotes
        // in the script and therefore must not contain one.
        tools.Write(QStringLiteral("lpstat"),
                    "#!/bin/sh\n[ \"$1\" = -d ] && [ \"$LC_ALL\" = C ] || exit 2\nprintf '%s' '" + c.lpstat + "'\n", true);
        ScopedEnv exit("BREVANO_EXIT", c.lpExit);
        DesktopOpener desktop;
        EXPECT_EQ(desktop.PrintFile(documents.Suite(QStringLiteral("-d ufficio.pdf"))), c.result) << c.name;
        // The record must hold the path and the folder and nothing more, which proves that lp got
        // no further options. Without a default queue lp must not have been started.
        if (c.lpCalled)
            EXPECT_EQ(Lines(tools.Read(QStringLiteral("lp visto"))),
                      (QStringList{documents.Host(QStringLiteral("-d ufficio.pdf")), QStringLiteral("cwd=") + QDir::currentPath()}))
                << c.name;
        else
            EXPECT_FALSE(QFileInfo::exists(tools.Host(QStringLiteral("lp visto")))) << c.name;
    }
}

TEST(DesktopOpener, WithoutThePrintCommandsNothingPrints)
{
    Folder empty;
    Folder documents;
    documents.Write(QStringLiteral("nota.txt"), "x");
    // PATH is replaced here, not extended, so that the lp and lpstat of the machine cannot be
    // found.
    ScopedEnv path("PATH", empty.Host().toLocal8Bit());
    DesktopOpener desktop;
    EXPECT_FALSE(desktop.HasDefaultPrintQueue());
    // A missing lpstat gives the same result as a desktop without a default queue, so callers have
    // a single case to handle.
    EXPECT_EQ(desktop.PrintFile(documents.Suite(QStringLiteral("nota.txt"))), PrintResult::NoDefaultQueue);
}

TEST(DesktopOpener, TheHandlersEndTellsWhetherAnythingOpenedTheFile)
{
    // The desktop's handler, here a script that records what it was given
    // and ends as a handler does: 0 when a program took the file, 3 when
    // nothing on the desktop opens its kind.
    Folder tools;
    tools.Write(QStringLiteral("xdg-open"), kRecorder, true);
    Folder documents;
    documents.Write(QStringLiteral("pagina guida.html"), "<p>x</p>");
    ScopedEnv path("PATH", tools.Host().toLocal8Bit() + ':' + qgetenv("PATH"));
    ScopedEnv record("BREVANO_RECORD", tools.Host(QStringLiteral("visto")).toLocal8Bit());
    for (const auto& [exitCode, opened] : {std::pair{"0", true}, std::pair{"3", false}}) {
        ScopedEnv exit("BREVANO_EXIT", exitCode);
        QFile::remove(tools.Host(QStringLiteral("visto")));
        DesktopOpener desktop;
        std::optional<bool> told;
        // The return value only tells that the handler was started, so it is Opened in both cases.
        // Whether a program took the file is known when the handler ends, and arrives later
        // through the callback.
        EXPECT_EQ(desktop.OpenFile(documents.Suite(QStringLiteral("pagina guida.html")), [&](bool o) { told = o; }),
                  OpenResult::Opened);
        // The callback is delivered while events are processed, so the loop has to run them. It
        // also keeps told alive until the callback has written to it.
        while (!told)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        EXPECT_EQ(*told, opened) << exitCode;
        // Only the first line, the argument, is compared. Using value(0) gives an empty string
        // rather than an invalid access when the record has no lines.
        EXPECT_EQ(Lines(tools.Read(QStringLiteral("visto"))).value(0), documents.Host(QStringLiteral("pagina guida.html")));
    }
}
