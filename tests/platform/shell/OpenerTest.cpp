// The checks every opener makes before it acts, seen through the recording
// opener that later tests use in place of the desktop.
#include "ShellTestSupport.h"

#include "platform/shell/DesktopOpener.h"
#include "platform/shell/RecordingOpener.h"

#include "tests/platform/richtext/TestPrint.h"

#include <QDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace platform::shell;
using Kind = RecordingOpener::Kind;

// Constructing a recorder makes Desktop() return it, and its end brings back whatever stood there
// before. Nested scopes end in reverse order of construction, so the outer recorder comes back
// first and then the very object that was there at the start.
TEST(Opener, TheRecordingOpenerStandsInForTheDesktopWhileItLives)
{
    Opener* desktop = &Desktop();
    EXPECT_NE(dynamic_cast<DesktopOpener*>(desktop), nullptr);
    {
        RecordingOpener outer;
        EXPECT_EQ(&Desktop(), &outer);
        {
            RecordingOpener inner;
            EXPECT_EQ(&Desktop(), &inner);
        }
        EXPECT_EQ(&Desktop(), &outer);
    }
    EXPECT_EQ(&Desktop(), desktop);
}

TEST(Opener, OnlyAddressesOfTheAllowedSchemesOpen)
{
    shelltest::Folder folder;
    // File addresses are checked against the disk, so the Opened case needs a real file. The space
    // in its name also has to survive the way into a URL.
    folder.Write(QStringLiteral("a b.txt"), "x");
    RecordingOpener desktop;
    struct Case
    {
        const char* name;
        QUrl address;
        OpenResult result;
    };
    const Case cases[] = {
        {"http", QUrl(QStringLiteral("http://www.example.it/pagina?a=1")), OpenResult::Opened},
        {"https in capitals", QUrl(QStringLiteral("HTTPS://www.example.it")), OpenResult::Opened},
        {"mailto", QUrl(QStringLiteral("mailto:anna@example.it?subject=Ciao")), OpenResult::Opened},
        {"an existing file", QUrl::fromLocalFile(folder.Host(QStringLiteral("a b.txt"))), OpenResult::Opened},
        {"an existing folder", QUrl::fromLocalFile(folder.Host()), OpenResult::Opened},
        {"a missing file", QUrl::fromLocalFile(folder.Host(QStringLiteral("manca.txt"))), OpenResult::NotFound},
        {"javascript", QUrl(QStringLiteral("javascript:alert(1)")), OpenResult::Refused},
        {"ftp", QUrl(QStringLiteral("ftp://example.it/f")), OpenResult::Refused},
        {"data", QUrl(QStringLiteral("data:text/html,<b>x</b>")), OpenResult::Refused},
        {"a program's scheme", QUrl(QStringLiteral("x-scheme-handler:run")), OpenResult::Refused},
        {"no scheme", QUrl(QStringLiteral("www.example.it")), OpenResult::Refused},
        {"http without a host", QUrl(QStringLiteral("http:pagina")), OpenResult::Refused},
        {"empty", QUrl(), OpenResult::Refused},
    };
    std::vector<QString> opened;
    for (const Case& c : cases) {
        EXPECT_EQ(desktop.OpenAddress(c.address), c.result) << c.name;
        if (c.result == OpenResult::Opened)
            opened.push_back(c.address.toString());
    }
    // This has to be an ASSERT, because the loop below indexes Calls() up to opened.size() and
    // would read past its end if fewer were recorded.
    ASSERT_EQ(desktop.Calls().size(), opened.size());
    for (size_t i = 0; i < opened.size(); ++i) {
        EXPECT_EQ(desktop.Calls()[i].kind, Kind::OpenUrl);
        EXPECT_EQ(desktop.Calls()[i].target, opened[i]);
    }

    desktop.setOpenSucceeds(false);
    EXPECT_EQ(desktop.OpenAddress(QUrl(QStringLiteral("https://www.example.it"))), OpenResult::NoProgram);
}

TEST(Opener, FilesAndFoldersOpenByTheirSuitePaths)
{
    shelltest::Folder folder;
    // The names on disk mix upper and lower case. The first OpenFile asks for them in lower case,
    // and the recorded target must carry the case found on the disk, not the one asked for.
    QDir().mkpath(folder.Host(QStringLiteral("Cartella Uno")));
    folder.Write(QStringLiteral("Cartella Uno/Foto.JPG"), "x");
    RecordingOpener desktop;

    // Stored names are often lower-cased; the file is found all the same.
    EXPECT_EQ(desktop.OpenFile(folder.Suite() + QStringLiteral("\\cartella uno\\foto.jpg")), OpenResult::Opened);
    EXPECT_EQ(desktop.OpenFile(folder.Suite(QStringLiteral("Cartella Uno"))), OpenResult::Opened);
    EXPECT_EQ(desktop.OpenFile(folder.Suite(QStringLiteral("manca.doc"))), OpenResult::NotFound);
    EXPECT_EQ(desktop.OpenFile(QStringLiteral("Q:\\non mappato.txt")), OpenResult::NotFound);
    EXPECT_EQ(desktop.OpenFile(QString()), OpenResult::NotFound);
    // Five requests, two records: the three NotFound ones stop before the desktop is called.
    ASSERT_EQ(desktop.Calls().size(), 2u);
    EXPECT_EQ(desktop.Calls()[0].target, QUrl::fromLocalFile(folder.Host(QStringLiteral("Cartella Uno/Foto.JPG"))).toString());
    EXPECT_EQ(desktop.Calls()[1].target, QUrl::fromLocalFile(folder.Host(QStringLiteral("Cartella Uno"))).toString());

    desktop.setOpenSucceeds(false);
    EXPECT_EQ(desktop.OpenFile(folder.Suite(QStringLiteral("Cartella Uno"))), OpenResult::NoProgram);
}

// A file the desktop has no program for is never handed on: the caller
// says so. A plain text goes to the text editor itself, empty or not.
TEST(Opener, FilesWithoutAProgramAreToldAndTextsGoToTheTextEditor)
{
    shelltest::Folder folder;
    folder.Write(QStringLiteral("pagina.html"), "<p>x</p>");
    folder.Write(QStringLiteral("nota.txt"), "");
    RecordingOpener desktop;
    // This affects local files only. The html file yields NoProgram by path and by address alike,
    // while the web address still opens.
    desktop.setHasProgram(false);
    EXPECT_EQ(desktop.OpenFile(folder.Suite(QStringLiteral("pagina.html"))), OpenResult::NoProgram);
    EXPECT_EQ(desktop.OpenAddress(QUrl::fromLocalFile(folder.Host(QStringLiteral("pagina.html")))),
              OpenResult::NoProgram);
    EXPECT_EQ(desktop.OpenAddress(QUrl(QStringLiteral("https://www.example.it"))), OpenResult::Opened);
    ASSERT_EQ(desktop.Calls().size(), 1u) << "only the web address";

    desktop.Clear();
    EXPECT_EQ(desktop.EditText(folder.Suite(QStringLiteral("nota.txt"))), OpenResult::Opened);
    EXPECT_EQ(desktop.EditText(folder.Suite(QStringLiteral("manca.txt"))), OpenResult::NotFound);
    ASSERT_EQ(desktop.Calls().size(), 1u);
    EXPECT_EQ(desktop.Calls()[0].kind, RecordingOpener::Kind::Start);
    EXPECT_EQ(desktop.Calls()[0].target, QStringLiteral("text-editor"));
    // The editor gets the host path as a single argument, not the suite path it was asked with,
    // and starts in the folder of the file.
    EXPECT_EQ(desktop.Calls()[0].arguments, QStringList(folder.Host(QStringLiteral("nota.txt"))));
    EXPECT_EQ(desktop.Calls()[0].folder, folder.Host());

    desktop.setHasTextEditor(false);
    EXPECT_EQ(desktop.EditText(folder.Suite(QStringLiteral("nota.txt"))), OpenResult::NoProgram);
    // The editor is put back first, so that the NoProgram below comes from the failed start and
    // not from the missing editor. The two causes share one result.
    desktop.setHasTextEditor(true);
    desktop.setStartSucceeds(false);
    EXPECT_EQ(desktop.EditText(folder.Suite(QStringLiteral("nota.txt"))), OpenResult::NoProgram);
}

TEST(Opener, ProgramsAreFoundBeforeTheyStart)
{
    shelltest::Folder folder;
    const QString tool = folder.Write(QStringLiteral("strumento prova"), "#!/bin/sh\n", true);
    // The folder goes in front of the old PATH, so the system's programs stay reachable. ScopedEnv
    // puts the old value back when the test ends.
    shelltest::ScopedEnv path("PATH", folder.Host().toLocal8Bit() + ':' + qgetenv("PATH"));
    RecordingOpener desktop;
    // A space, quotes and an empty string are easily lost or changed when arguments are joined
    // into one command line; the record must hold them unchanged.
    const QStringList arguments{QStringLiteral("a b"), QStringLiteral("\"c\""), QString()};

    // A suite path, with a working folder given.
    EXPECT_TRUE(desktop.StartDetached(folder.Suite(QStringLiteral("strumento prova")), arguments, folder.Suite()));
    // A bare name found on PATH, in the current folder.
    EXPECT_EQ(desktop.RunAndWait(QStringLiteral("strumento prova"), {}), std::optional<int>(0));
    // Missing programs never reach the desktop.
    EXPECT_FALSE(desktop.StartDetached(folder.Suite(QStringLiteral("manca")), {}));
    EXPECT_FALSE(desktop.StartDetached(QStringLiteral("brevano-nessun-programma"), {}));
    // A folder can carry the execute right too, so neither existence nor that right is enough to
    // count as a program.
    EXPECT_FALSE(desktop.StartDetached(folder.Suite(), {})); // a folder
    EXPECT_FALSE(desktop.StartDetached(QString(), {}));
    EXPECT_EQ(desktop.RunAndWait(folder.Suite(QStringLiteral("manca")), {}), std::nullopt);

    ASSERT_EQ(desktop.Calls().size(), 2u);
    EXPECT_EQ(desktop.Calls()[0].kind, Kind::Start);
    EXPECT_EQ(desktop.Calls()[0].target, tool);
    EXPECT_EQ(desktop.Calls()[0].arguments, arguments);
    EXPECT_EQ(desktop.Calls()[0].folder, folder.Host());
    EXPECT_EQ(desktop.Calls()[1].kind, Kind::Run);
    EXPECT_EQ(desktop.Calls()[1].target, tool);
    // RunAndWait was given no folder, so the current one is used, turned from a suite path into a
    // host path.
    EXPECT_EQ(desktop.Calls()[1].folder, platform::HostPath(platform::CurrentFolder()));

    // The tool is still on PATH, so these failures come from the desktop. StartDetached and
    // RunAndWait are steered by separate settings, hence the two setters.
    desktop.setStartSucceeds(false);
    desktop.setRunResult(std::nullopt);
    EXPECT_FALSE(desktop.StartDetached(QStringLiteral("strumento prova"), {}));
    EXPECT_EQ(desktop.RunAndWait(QStringLiteral("strumento prova"), {}), std::nullopt);
}

TEST(Opener, OnlyExistingRegularFilesOfPrintableKindsGoToTheQueue)
{
    shelltest::Folder folder;
    for (const char* name : {"lettera.PDF", "nota.txt", "foto.jpeg", "schema.ps", "testo.doc", "senza"})
        folder.Write(QString::fromLatin1(name), "x");
    QDir().mkpath(folder.Host(QStringLiteral("cartella.pdf")));
    // The folder cartella.pdf and this FIFO both have a printable extension, so the extension
    // alone would let them through. Opening a FIFO to read blocks until a writer comes, so looking
    // into it first could hang the test.
    ASSERT_EQ(::mkfifo(folder.Host(QStringLiteral("coda.txt")).toLocal8Bit().constData(), 0600), 0);
    RecordingOpener desktop;
    struct Case
    {
        const char* name;
        PrintResult result;
    };
    // testo.doc and senza exist but are of no printable kind; manca.pdf, cartella.pdf and coda.txt
    // have a printable extension but are no regular files.
    const Case cases[] = {
        {"lettera.PDF", PrintResult::Queued},     {"nota.txt", PrintResult::Queued},
        {"foto.jpeg", PrintResult::Queued},       {"schema.ps", PrintResult::Queued},
        {"testo.doc", PrintResult::NotPrintable}, {"senza", PrintResult::NotPrintable},
        {"manca.pdf", PrintResult::NotFound},     {"cartella.pdf", PrintResult::NotFound},
        {"coda.txt", PrintResult::NotFound},
    };
    QStringList printed;
    for (const Case& c : cases) {
        EXPECT_EQ(desktop.PrintFile(folder.Suite(QString::fromLatin1(c.name))), c.result) << c.name;
        if (c.result == PrintResult::Queued)
            printed << folder.Host(QString::fromLatin1(c.name));
    }
    QStringList seen;
    for (const auto& call : desktop.Calls()) {
        EXPECT_EQ(call.kind, Kind::Print);
        seen << call.target;
    }
    EXPECT_EQ(seen, printed);

    desktop.Clear();
    desktop.setPrintSucceeds(false);
    EXPECT_EQ(desktop.PrintFile(folder.Suite(QStringLiteral("nota.txt"))), PrintResult::Failed);
    desktop.setDefaultPrintQueue(false);
    EXPECT_EQ(desktop.PrintFile(folder.Suite(QStringLiteral("nota.txt"))), PrintResult::NoDefaultQueue);
    // The one call is the failed print above: a failure is still recorded, whereas without a queue
    // the request stops earlier, even though printing is still set to fail.
    EXPECT_EQ(desktop.Calls().size(), 1u); // nothing sent without a queue
}
