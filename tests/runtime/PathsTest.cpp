// Navigation paths: recording, the path file, playing with its waits, the
// idle-minutes question, and files that cannot be read.
#include "tests/runtime/PlayerTestSupport.h"

#include "runtime/GlobalPlayer.h"
#include "runtime/PlayerWindowService.h"
#include "runtime/classRouteArray.h"
#include "runtime/frmBuilder.h"
#include "runtime/frmPlayer.h"

#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "common/frmInputValue.h"
#include "platform/ui/Events.h"
#include "runtime/RuntimeServices.h"
#include "model/classOvdDocument.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScreenPointer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QFile>
#include <QTest>
#include <QTimer>

using namespace playertest;
using runtime::classRouteArray;

namespace {

// The name is appended to a folder that the build passes in as a string literal. A fixture that
// cannot be opened is reported with EXPECT, since ASSERT cannot be used in a function that returns
// a value; the test then goes on with empty bytes.
QByteArray Fixture(const char* name)
{
    QFile file(QStringLiteral(PATH_FIXTURES "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Puts the path player on a clock the test owns. Both clock lambdas read the member now, so a test
// can set the time by hand while recording and let it run by steps while playing. Handlers append
// to shows and times together, which keeps the two lists parallel: times.at(i) is the moment
// shows.at(i) was shown.
class PathsTest : public PlayerTest
{
protected:
    PathsTest()
    {
        Route().setBasePath(m_suite);
        // The clock is a callback, so assigning now is enough to let time pass; recording needs no
        // real waiting.
        Route().setClock([this] { return now; });
    }

    // Shows nodes through a handler that notes the clock; stops the path
    // after that many nodes.
    void ShowNodesUntil(int count)
    {
        // Takes the place of the player's own way of showing nodes, so nothing reaches the
        // navigator or the editor and their lists stay empty while this handler is set.
        Route().setChangeNode([this, count](const QString& file, qint16 node) {
            shows << file + QLatin1Char('|') + QString::number(node);
            times << now;
            // Tested after the append, so the node that reaches the count is still noted. With 4,
            // the stop comes from inside the fourth call.
            if (shows.size() >= count)
                Route().StopRoute();
            return true;
        });
    }
    // The clock moves on by a step each time the path reads it.
    void RunningClock(double step)
    {
        // The step is added before the value is returned: from 100 with a step of 0.25 the first
        // read gives 100.25. A timed wait therefore ends after a number of reads, not after real
        // seconds.
        Route().setClock([this, step] { return now += step; });
    }

    double now = 100;
    QStringList shows;
    QList<double> times;
};

} // namespace

TEST_F(PathsTest, ARecordingOverThreeNodesIsSavedAsTheHandWrittenFileAndPlaysBackItsWaits)
{
    // The recording takes in the node on show when it starts, without a jump. The times 100, 104,
    // 111 and 123 thus give waits of 4 for node 1, 7 for node 2 and 12 for node 3 of the second
    // document.
    Route().StartRecording();
    now = 104;
    navigator->JumpToNode(2, true, false);
    now = 111;
    OpenAs(QStringLiteral("Capitolo 2\\seconda.ovd"));
    navigator->JumpToNode(3, true, false);
    now = 123;
    common::EditorServices::SaveRouteOptions options;
    options.fileName = QStringLiteral("giro.nav");
    options.loop = true;
    options.disableMouse = true;
    // Hands the answer to the save question to the test editor; with nothing set here the question
    // counts as cancelled.
    editor->saveRoute = options;
    Route().StopAndSave();

    EXPECT_FALSE(Route().Recording());
    // The options as they were offered, before the answer above replaced them: the constant time
    // proposed is 5.
    EXPECT_EQ(editor->asked.timeConst, 5);
    QFile saved(Host(QStringLiteral("giro.nav")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Compared byte for byte, so blanks, quotes and line ends are part of what is checked.
    EXPECT_EQ(saved.readAll(), Fixture("giro.nav"));

    // Read back and played: each node waits the time that was spent on it,
    // and the loop waits after the last node too.
    classRouteArray& route = Route();
    ASSERT_TRUE(route.LoadFromFile(Suite(QStringLiteral("giro.nav"))));
    EXPECT_TRUE(route.LoopOn());
    EXPECT_FALSE(route.AutoStartOn());
    EXPECT_TRUE(route.DisableMouseOn());
    RunningClock(0.25);
    // Three entries and then the first again. The fourth show is what makes the 12 after the last
    // node measurable, as the gap between the third and the fourth time.
    ShowNodesUntil(4);
    EXPECT_FALSE(route.PlayRoute(common::AskInBox)); // a loop ends only when stopped
    // The second document was opened as "Capitolo 2" and comes back as "capitolo 2", so the
    // recorded name is in lower case.
    EXPECT_EQ(shows, (QStringList{Suite(QStringLiteral("doc.ovd|1")), Suite(QStringLiteral("doc.ovd|2")),
                                  Suite(QStringLiteral("capitolo 2\\seconda.ovd|3")),
                                  Suite(QStringLiteral("doc.ovd|1"))}));
    const QList<double> waits = {4, 7, 12};
    for (int i = 0; i < 3; ++i) {
        // The lower bound is the wait itself. The upper one leaves a second, four steps of the
        // clock, for reads made around the wait.
        EXPECT_GE(times.at(i + 1) - times.at(i), waits.at(i)) << i;
        EXPECT_LE(times.at(i + 1) - times.at(i), waits.at(i) + 1) << i;
    }
    EXPECT_FALSE(route.Playing());
}

// A path whose file cannot be written says so in the program's words; the
// system's reason, in Italian too, goes to the error log only.
TEST_F(PathsTest, APathThatCannotBeWrittenIsReportedInItalian)
{
    Route().StartRecording();
    navigator->JumpToNode(2, true, false);
    common::EditorServices::SaveRouteOptions options;
    // The folder manca is never created, so opening the file for writing fails with a path that is
    // not found.
    options.fileName = QStringLiteral("manca\\p.nav");
    editor->saveRoute = options;
    // The notice carries the fixed text alone, while the log line checked next has the same text
    // followed by the reason in brackets.
    EXPECT_EQ(Route().StopAndSave(),
              common::Notice::InternalError(QStringLiteral("classRouteList.StopAndSave: errore di scrittura")));
    EXPECT_TRUE(Log().contains(QStringLiteral("classRouteList.StopAndSave: errore di scrittura (Percorso non trovato in ")))
        << Log().toStdString();
}

TEST_F(PathsTest, TheSaveDialogsChoicesAndACancelledOrEmptyRecording)
{
    // Constant time and mouse click replace every wait.
    struct Case
    {
        const char* name;
        bool timeReal;
        bool mouseClick;
        QByteArray waits;
    };
    for (const Case& c : {Case{"costante", false, false, " 9 \r"}, Case{"clic", false, true, "-1 \r"}}) {
        SCOPED_TRACE(c.name);
        // The clock stands still through both cases, so measured times would be 0. A 9 or a -1 in
        // the file can come from the chosen options and from nowhere else.
        Route().StartRecording();
        navigator->JumpToNode(2, true, false);
        common::EditorServices::SaveRouteOptions options;
        options.fileName = QString::fromLatin1(c.name) + QStringLiteral(".nav");
        options.timeReal = c.timeReal;
        options.mouseClick = c.mouseClick;
        // Set in both cases: with the mouse click chosen, the -1 must win over this 9.
        options.timeConst = 9;
        editor->saveRoute = options;
        Route().StopAndSave();
        QFile saved(Host(options.fileName));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        // Splitting at the line feed leaves the carriage return on each piece, which is why the
        // expected endings include it.
        const QList<QByteArray> lines = saved.readAll().split('\n');
        // One line for the count, two entries, three options and the empty piece after the last
        // line feed: 1 + 2 + 3 + 1 = 7.
        ASSERT_EQ(lines.size(), 7);
        EXPECT_TRUE(lines.at(1).endsWith(c.waits)) << lines.at(1).constData();
        EXPECT_TRUE(lines.at(2).endsWith(c.waits)) << lines.at(2).constData();
    }

    // Cancelled: nothing is written.
    Route().StartRecording();
    // An empty answer makes the test editor return false from the save question, as a cancelled
    // dialog does.
    editor->saveRoute.reset();
    Route().StopAndSave();
    EXPECT_TRUE(Route().Entries().empty());

    // No document, no node: nothing to save and the user is told so.
    document->setFileName(QString());
    Route().StartRecording();
    EXPECT_EQ(Route().StopAndSave(),
              (common::Notice{QStringLiteral("Nessun nodo è stato registrato: il percorso non viene salvato."),
                              platform::MsgIcon::Information}));
    // The two files of the cases above, costante.nav and clic.nav; neither the cancelled nor the
    // empty recording added one.
    EXPECT_EQ(QDir(m_host).entryList({QStringLiteral("*.nav")}).size(), 2);
}

TEST_F(PathsTest, FieldsAreReadBetweenBlanksOrCommasAndWaitsAreKeptWithinTheirRange)
{
    // Names with or without quotes, fields parted by commas, a blank line;
    // a wait of 3000 plays as 1800, one below -1 as a click wait.
    Write(QStringLiteral("vari.nav"), QByteArray(" 3\r\n\"doc.ovd\",1,3000\r\n\r\ndoc.ovd   2   -5\r\n"
                                                  "\"doc.ovd\" , 3 , 0\r\noff\r\noff\r\noff\r\n"));
    ASSERT_TRUE(Route().LoadFromFile(Suite(QStringLiteral("vari.nav"))));
    // With steps of 60 the wait of 1800 is over after about thirty reads, and a few reads more
    // still stay under the limit of 2000 checked below.
    RunningClock(60);
    ShowNodesUntil(99);
    QPointer<runtime::frmPlayer> window = &Player().Form();
    bool clickAnswered = false;
    Route().setChangeNode([&](const QString& file, qint16 node) {
        shows << file + QLatin1Char('|') + QString::number(node);
        times << now;
        // The handler runs before the wait of its node begins, so a click sent from here directly
        // would come too early. The zero timer fires once the player handles events inside the
        // click wait.
        if (node == 2)
            QTimer::singleShot(0, [&] {
                EXPECT_TRUE(Route().WaitingForMouseClick());
                EXPECT_EQ(platform::ScreenPointer(), platform::MousePointer::Custom);
                clickAnswered = true;
                QTest::mouseClick(window, Qt::LeftButton);
            });
        return true;
    });
    // True means the path ran through to its end; a path that is stopped returns false, as the
    // loop tests show.
    EXPECT_TRUE(Route().PlayRoute(common::AskInBox));
    EXPECT_TRUE(clickAnswered);
    ASSERT_EQ(shows.size(), 3);
    EXPECT_GE(times.at(1) - times.at(0), 1800);
    EXPECT_LT(times.at(1) - times.at(0), 2000); // far below an unclamped 3000
    // The entries themselves hold the limited values, so the file's 3000 and -5 are no longer to
    // be found after loading and playing.
    EXPECT_EQ(Route().Entries().at(0).wait, 1800);
    EXPECT_EQ(Route().Entries().at(1).wait, -1);
    EXPECT_EQ(platform::ScreenPointer(), platform::MousePointer::Default);
}

TEST_F(PathsTest, NamesThePathFileCannotKeepAreRefusedWhileRecordingAndOthersReadBackAsTheyWere)
{
    // Blanks, commas, apostrophes and letters of the code page are kept
    // between the quotes.
    const QStringList kept = {QStringLiteral("uno, due.ovd"), QStringLiteral("  spazi  .ovd"),
                              QStringLiteral("perché €.ovd"), QStringLiteral("l'altro;b.ovd"),
                              QStringLiteral("capitolo 2\\seconda.ovd")};
    std::vector<classRouteArray::Entry> entries;
    for (const QString& name : kept) {
        EXPECT_TRUE(classRouteArray::StorableName(name)) << name.toStdString();
        // Every entry gets node 1 and wait 0, as the names are what is compared.
        entries.push_back({name, 1, 0});
    }
    // The bytes come straight from the writer, without a recording, so that names can be tried
    // that no document here bears.
    Write(QStringLiteral("nomi.nav"), classRouteArray::FileBytes(entries, false, false, false));
    ASSERT_TRUE(Route().LoadFromFile(Suite(QStringLiteral("nomi.nav"))));
    QStringList read;
    for (const auto& entry : Route().Entries())
        read << entry.docFile;
    // Compared as a whole list: the two leading blanks of the second name must survive, though
    // blanks outside the quotes merely part the fields.
    EXPECT_EQ(read, kept);

    // A quote would end the name, a control character the line, and a
    // character outside the code page would come back as "?".
    const QStringList refused = {QStringLiteral("a\"b.ovd"), QStringLiteral("tab\tqui.ovd"),
                                 QStringLiteral("riga\nnuova.ovd"), QStringLiteral("fine\r.ovd"),
                                 QStringLiteral("\u017elu\u0165.ovd"), QStringLiteral("\U0001F600.ovd")};
    for (const QString& name : refused)
        EXPECT_FALSE(classRouteArray::StorableName(name)) << name.toStdString();

    // Recording through such a document leaves its nodes out, says so once,
    // and counts its time to the node before.
    Route().StartRecording();
    // Nothing has moved the clock yet, so the recording began at 100 with node 1 of doc.ovd.
    now = 103;
    OpenAs(QStringLiteral("a\"b.ovd"));
    // One answer is lined up although two nodes are about to be refused: the second refusal must
    // not bring another message.
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    navigator->JumpToNode(2, true, false);
    now = 105;
    navigator->JumpToNode(3, true, false);
    ASSERT_EQ(Prompts().Messages().size(), 1);
    EXPECT_TRUE(Prompts().Messages().at(0).startsWith(QStringLiteral("Il nome del documento a\"b.ovd contiene")));
    EXPECT_EQ(Prompts().Asked().back().icon, platform::MsgIcon::Exclamation);
    now = 110;
    OpenAs(QStringLiteral("doc.ovd"));
    navigator->JumpToNode(2, true, false);
    now = 111;
    // The options keep their defaults here, under which the measured times are saved.
    common::EditorServices::SaveRouteOptions options;
    options.fileName = QStringLiteral("salto.nav");
    editor->saveRoute = options;
    Route().StopAndSave();
    ASSERT_TRUE(Route().LoadFromFile(Suite(QStringLiteral("salto.nav"))));
    ASSERT_EQ(Route().Entries().size(), 2u);
    EXPECT_EQ(Route().Entries().at(0).docFile, QStringLiteral("doc.ovd"));
    // From 100 to 110: the stay in the refused document, from 103 on, is added to node 1. The next
    // entry then runs from 110 to 111, a wait of 1.
    EXPECT_EQ(Route().Entries().at(0).wait, 10);
    EXPECT_EQ(Route().Entries().at(1).node, 2);
    EXPECT_EQ(Route().Entries().at(1).wait, 1);

    // A recording that starts in such a document refuses it from the start.
    OpenAs(QStringLiteral("riga\nnuova.ovd"));
    // The refusal comes back as the returned notice and not through the prompts, so the caller has
    // to show it.
    const common::Notice atStart = Route().StartRecording();
    EXPECT_TRUE(Route().Entries().empty());
    // The line feed in the name is shown as a question mark, which keeps the message on one line.
    EXPECT_TRUE(atStart.text.startsWith(QStringLiteral("Il nome del documento riga?nuova.ovd"))) << atStart.text.toStdString();
    EXPECT_EQ(atStart.icon, platform::MsgIcon::Exclamation);
}

TEST_F(PathsTest, EntriesNameTheirDocumentsAgainstTheBaseFolderOrByTheirDrive)
{
    // Played on the real clock: one timed wait of a second.
    Write(QStringLiteral("doc.nav"), QByteArray(" 4 \r\n\"doc.ovd\" 2 1 \r\n\"doc.ovd\" 3 0 \r\n"
                                                 "\"..\\altro\\b.ovd\" 1 0 \r\n\"D:\\cd\\c.ovd\" 2 0 \r\n"
                                                 "off\r\noff\r\noff\r\n"));
    // The sole path in these tests that is played against real time, hence the short wait. No node
    // handler is set either, so nodes go through the navigator and the editor.
    Route().setClock(&common::Utility::WaitClock);
    ASSERT_TRUE(Route().LoadFromFile(Suite(QStringLiteral("doc.nav"))));
    // Set before playing so that the last check can tell that the value came back after the path
    // had finished.
    runtime::Builder().setContainerEnabled(true);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(Route().PlayRoute(common::AskInBox));
    // Ten milliseconds under the second, to allow for rounding between the two clocks.
    EXPECT_GE(clock.elapsed(), 990);
    // The folder above the base folder, found by cutting at the last backslash; the entry that
    // starts with ".." is expected there.
    const QString parent = m_suite.left(m_suite.lastIndexOf(QLatin1Char('\\')));
    // Holds all four nodes because the test editor passes an opened document's node on to the
    // navigator. The list of editor calls then tells which of them needed a document opened.
    EXPECT_EQ(navigator->shown, (QStringList{Suite(QStringLiteral("doc.ovd|2")), Suite(QStringLiteral("doc.ovd|3")),
                                            parent + QStringLiteral("\\altro\\b.ovd|1"),
                                            QStringLiteral("D:\\cd\\c.ovd|2")}));
    // Only the other documents were opened.
    EXPECT_EQ(editor->calls, (QStringList{QStringLiteral("OpenDocument ") + parent + QStringLiteral("\\altro\\b.ovd 1"),
                                          QStringLiteral("OpenDocument D:\\cd\\c.ovd 2")}));
    EXPECT_TRUE(runtime::Builder().ContainerEnabled());
}

TEST_F(PathsTest, ALoopStoppedInItsSecondPassGivesTheStageBackAsItWas)
{
    // The three lines after the entries are the loop, the automatic start and the ignored mouse,
    // in this order; here just the loop is on.
    Write(QStringLiteral("anello.nav"), QByteArray(" 2 \r\n\"doc.ovd\" 1 5 \r\n\"doc.ovd\" 2 5 \r\non\r\noff\r\noff\r\n"));
    ASSERT_TRUE(Route().LoadFromFile(Suite(QStringLiteral("anello.nav"))));
    RunningClock(1);
    // Starts from false on purpose: a player that simply switched the container on at the end
    // would fail the last check.
    runtime::Builder().setContainerEnabled(false);
    bool blocked = true;
    int passShows = 0;
    Route().setChangeNode([&](const QString&, qint16) {
        blocked = blocked && !runtime::Builder().ContainerEnabled();
        // Two entries make a pass, so the third show is node 1 in the second pass. The timer puts
        // the stop into the wait that follows it.
        if (++passShows == 3)
            QTimer::singleShot(0, [] { runtime::Services().pathPlayer->StopAutoRoute(false); });
        return true;
    });
    EXPECT_FALSE(Route().PlayRoute(common::AskInBox));
    EXPECT_TRUE(blocked);
    // Still three: the stop ended the wait of 5 without going on to node 2.
    EXPECT_EQ(passShows, 3);
    EXPECT_FALSE(runtime::Builder().ContainerEnabled());
}

TEST_F(PathsTest, APathThatIgnoresTheMouseStopsOnlyWhenForced)
{
    // The third option is on, so mouse clicks are ignored while the path plays.
    Write(QStringLiteral("muto.nav"), QByteArray(" 2 \r\n\"doc.ovd\" 1 5 \r\n\"doc.ovd\" 2 5 \r\noff\r\noff\r\non\r\n"));
    ASSERT_TRUE(Route().LoadFromFile(Suite(QStringLiteral("muto.nav"))));
    RunningClock(1);
    QPointer<runtime::frmPlayer> window = &Player().Form();
    Route().setChangeNode([&](const QString& file, qint16 node) {
        shows << file + QLatin1Char('|') + QString::number(node);
        // Node 1 has a wait of 5, and both the click and the forced stop happen within it. If the
        // click ended the path, Playing would be false between the two.
        if (node == 1)
            QTimer::singleShot(0, [&] {
                QTest::mouseClick(window, Qt::LeftButton); // ignored
                EXPECT_TRUE(Route().Playing());
                runtime::Services().pathPlayer->StopAutoRoute(true);
            });
        return true;
    });
    EXPECT_FALSE(Route().PlayRoute(common::AskInBox));
    // Node 2 was never reached, so the forced stop took effect during the first wait.
    EXPECT_EQ(shows.size(), 1);
}

TEST_F(PathsTest, AClickWaitShowsItsPointerOnTheScreenUntilATimedWaitOrTheEnd)
{
    using platform::MousePointer;
    Write(QStringLiteral("clic.nav"),
          QByteArray(" 3 \r\n\"doc.ovd\" 1 -1 \r\n\"doc.ovd\" 2 1 \r\n\"doc.ovd\" 3 0 \r\noff\r\noff\r\noff\r\n"));
    ASSERT_TRUE(Route().LoadFromFile(Suite(QStringLiteral("clic.nav"))));
    RunningClock(0.5);
    QPointer<runtime::frmPlayer> window = &Player().Form();
    // Taken from the hidden image label before playing, to compare it with the picture the screen
    // pointer really has.
    const QImage waitPicture = window->imgWaitClick->pixmap().toImage();
    QList<MousePointer> atNodes;
    bool checkedWait = false;
    Route().setChangeNode([&](const QString&, qint16 node) {
        // Read on entry to each node, before that node's own wait can change the pointer. Node 2
        // therefore still sees the pointer left by the click wait of node 1, and node 3 sees the
        // state after the timed wait of 1.
        atNodes << platform::ScreenPointer();
        if (node == 1)
            QTimer::singleShot(0, [&] {
                // Over the whole screen, not only over the player window.
                EXPECT_TRUE(Route().WaitingForMouseClick());
                EXPECT_EQ(platform::ScreenPointer(), MousePointer::Custom);
                EXPECT_EQ(platform::ScreenPointerPicture(), waitPicture);
                checkedWait = true;
                QTest::mouseClick(window, Qt::LeftButton);
            });
        return true;
    });
    EXPECT_TRUE(Route().PlayRoute(common::AskInBox));
    EXPECT_TRUE(checkedWait);
    // The pointer stays through the next node and goes at the timed wait.
    EXPECT_EQ(atNodes, (QList<MousePointer>{MousePointer::Default, MousePointer::Custom, MousePointer::Default}));
    EXPECT_EQ(platform::ScreenPointer(), MousePointer::Default);

    // A path stopped during its click wait gives the default pointer back.
    Route().setChangeNode([&](const QString&, qint16) {
        // Every call lines up a forced stop, but the first entry is a click wait that nothing else
        // answers, so the path ends there.
        QTimer::singleShot(0, [&] {
            EXPECT_EQ(platform::ScreenPointer(), MousePointer::Custom);
            runtime::Global::StopAutoRoute(true);
        });
        return true;
    });
    EXPECT_FALSE(Route().PlayRoute(common::AskInBox));
    EXPECT_EQ(platform::ScreenPointer(), MousePointer::Default);
}

TEST_F(PathsTest, ALoopOverANodeThatCannotBeShownStops)
{
    // The navigator refuses node 9 of a document of three nodes.
    Write(QStringLiteral("rotto.nav"), QByteArray(" 2 \r\n\"doc.ovd\" 1 0 \r\n\"doc.ovd\" 9 0 \r\non\r\noff\r\noff\r\n"));
    ASSERT_TRUE(Route().LoadFromFile(Suite(QStringLiteral("rotto.nav"))));
    RunningClock(1);
    // Both waits are 0 and no handler counts the shows, so a loop that carried on past the refused
    // node would never return to the test.
    EXPECT_FALSE(Route().PlayRoute(common::AskInBox));
    // A second pass would have noted node 1 again; one entry proves that the path stopped at node
    // 9 in the first.
    EXPECT_EQ(navigator->shown, QStringList{Suite(QStringLiteral("doc.ovd|1"))});
    EXPECT_FALSE(Route().Playing());
}

TEST_F(PathsTest, AFileThatCannotBeReadIsReportedAndLeavesThePathLoaded)
{
    // Node 2, wait 3 and the loop on. The broken files name node 1 where they have an entry, so
    // values taken over from one of them would show up in the checks below.
    Write(QStringLiteral("buono.nav"), QByteArray(" 1 \r\n\"doc.ovd\" 2 3 \r\non\r\non\r\non\r\n"));
    ASSERT_TRUE(Route().LoadFromFile(Suite(QStringLiteral("buono.nav"))));
    struct Case
    {
        const char* name;
        QByteArray bytes; // empty: no file
        const char* description;
    };
    // A step count that promises more entries than follow and a file that ends before its three
    // options give the same message. Node 40000 is a valid number but above 32767, the largest
    // 16-bit signed value, so it counts as an overflow and not as text.
    const Case cases[] = {
        {"prima riga 0", " 0 \r\non\r\non\r\non\r\n", "Il numero dei passi non è valido"},
        {"file corto", " 5 \r\n\"doc.ovd\" 1 3 \r\n", "Il file finisce prima del previsto: è incompleto o danneggiato"},
        {"senza opzioni", " 1 \r\n\"doc.ovd\" 1 3 \r\n", "Il file finisce prima del previsto: è incompleto o danneggiato"},
        {"nodo non numerico", " 1 \r\n\"doc.ovd\" uno 3 \r\noff\r\noff\r\noff\r\n", "Un campo numerico contiene un testo"},
        {"riga mancante di un campo", " 1 \r\n\"doc.ovd\" 1\r\noff\r\noff\r\noff\r\n", "Una riga non ha il documento, il nodo e l'attesa"},
        {"nodo oltre 16 bit", " 1 \r\n\"doc.ovd\" 40000 3 \r\noff\r\noff\r\noff\r\n", "Overflow"},
        {"virgolette aperte", " 1 \r\n\"doc.ovd 1 3 \r\noff\r\noff\r\noff\r\n", "Un nome non ha le virgolette di chiusura"},
        {"file assente", "", "File non trovato"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name) + QStringLiteral(".nav");
        // For the last case the path is built without writing anything, so the name leads to no
        // file.
        const QString file = c.bytes.isEmpty() ? Suite(name) : Write(name, c.bytes);
        const runtime::ServiceResult read = Route().LoadFromFile(file);
        EXPECT_FALSE(read);
        EXPECT_EQ(read.notice, common::Notice::InternalError(QStringLiteral("classRouteList.LoadFromFile: errore di lettura (")
                                                              + QString::fromUtf8(c.description) + ")"));
        // Has to end the test when it fails, since the lines below read entry 0.
        ASSERT_EQ(Route().Entries().size(), 1u);
        EXPECT_EQ(Route().Entries().at(0).node, 2);
        EXPECT_EQ(Route().Entries().at(0).wait, 3);
        EXPECT_TRUE(Route().LoopOn());
    }
    EXPECT_TRUE(Log().contains(QStringLiteral("errore di lettura")));
}

TEST_F(PathsTest, TheIdleMinutesAreAskedAtTheFirstPlayAndCheckedAgainstTheirRange)
{
    // The second option is on: the path starts by itself after idle minutes, which is why playing
    // it asks for them.
    Write(QStringLiteral("auto.nav"), QByteArray(" 1 \r\n\"doc.ovd\" 1 0 \r\noff\r\non\r\noff\r\n"));
    ASSERT_TRUE(Route().LoadFromFile(Suite(QStringLiteral("auto.nav"))));
    // One above the range, one below it, then its upper limit, which must be accepted. Each
    // question takes one value, so the list is used up by the first play.
    QStringList typed = {QStringLiteral("31"), QStringLiteral("0"), QStringLiteral("30")};
    QStringList initials;
    platform::ModalHook hook([&](QDialog& dialog) {
        auto* form = qobject_cast<common::frmInputValue*>(&dialog);
        ASSERT_TRUE(form);
        // Read before the field is overwritten, to learn what value the question opens with.
        initials << form->txtValue->text();
        EXPECT_EQ(form->lblPrompt->text(), QStringLiteral("Introduci il tempo di inattività in minuti (da 1 a 30):"));
        form->txtValue->setText(typed.takeFirst());
        form->cmdOk->click();
    });
    // Each value out of range is told between two questions, through the
    // asker the caller gave.
    QStringList told;
    const common::Asker ask = [&](const common::Notice& notice, platform::MsgButtons buttons, const QString&) {
        EXPECT_EQ(notice.icon, platform::MsgIcon::Exclamation);
        EXPECT_EQ(buttons, platform::MsgButtons::Ok);
        // Joins the message to the opening value of the question before it, which fixes the order:
        // question, message, question.
        told << notice.text + QStringLiteral(" after ") + initials.last();
        return platform::MsgResult::Ok;
    };
    EXPECT_TRUE(Route().PlayRoute(ask));
    // The first question offers 5, and each later one opens with the value just refused: 31, then
    // 0.
    EXPECT_EQ(initials, (QStringList{QStringLiteral("5"), QStringLiteral("31"), QStringLiteral("0")}));
    EXPECT_EQ(told, (QStringList{QStringLiteral("Tempo di inattività non corretto after 5"),
                                 QStringLiteral("Tempo di inattività non corretto after 31")}));
    // The accepted value becomes both the path's delay and the tag from which the window counts
    // down.
    EXPECT_EQ(Route().AutoStartDelay(), 30);
    EXPECT_EQ(Player().IdleTag(), QStringLiteral("30"));
    EXPECT_TRUE(Player().IdleTimerEnabled());
    // Asked once: a second play keeps the minutes.
    EXPECT_TRUE(Route().PlayRoute(ask));
    EXPECT_TRUE(typed.isEmpty());
}

TEST_F(PathsTest, TheIdleCountdownPlaysThePathAgainAtItsLastMinute)
{
    // A minute lasts 20 milliseconds here, so a countdown of three takes about 60.
    runtime::frmPlayer::SetMinuteMilliseconds(20);
    // The test navigator arms the idle timer in play mode and not otherwise.
    common::App().setPlayMode(true);
    Write(QStringLiteral("auto.nav"), QByteArray(" 1 \r\n\"doc.ovd\" 3 0 \r\noff\r\non\r\noff\r\n"));
    ASSERT_TRUE(Route().LoadFromFile(Suite(QStringLiteral("auto.nav"))));
    platform::ModalHook hook([&](QDialog& dialog) {
        auto* form = qobject_cast<common::frmInputValue*>(&dialog);
        form->txtValue->setText(QStringLiteral("3"));
        form->cmdOk->click();
    });
    EXPECT_TRUE(Route().PlayRoute(common::AskInBox));
    EXPECT_EQ(navigator->shown.size(), 1);
    // The reader moves on: the count starts again from three minutes.
    navigator->JumpToNode(1, true, false);
    EXPECT_EQ(Player().IdleTag(), QStringLiteral("3"));
    QElapsedTimer clock;
    clock.start();
    // Waits while events are handled, so the timer can fire. The first play and the reader's jump
    // are two shows, and the third is the restart; five seconds bound the loop if it never comes.
    while (navigator->shown.size() < 3 && clock.elapsed() < 5000)
        platform::WaitMilliseconds(5);
    // The length of a minute is shared by all windows, so it is put back before the ASSERT below
    // can leave the test early.
    runtime::frmPlayer::SetMinuteMilliseconds(60000);
    ASSERT_EQ(navigator->shown.size(), 3);
    EXPECT_EQ(navigator->shown.at(2), Suite(QStringLiteral("doc.ovd|3")));
    // Three minutes of 20 less 5 gives 55. The count was armed a moment before the clock started,
    // and the 5 covers that.
    EXPECT_GE(clock.elapsed(), 3 * 20 - 5);
    // The restarted path went through the navigator, which armed the timer again.
    Player().StopIdleTimer();
}

TEST_F(PathsTest, TheIdleRestartWaitsWhileADialogIsOpenOrLinksRun)
{
    Write(QStringLiteral("p.nav"), QByteArray(" 1 \r\n\"doc.ovd\" 2 0 \r\noff\r\noff\r\noff\r\n"));
    ASSERT_TRUE(Route().LoadFromFile(Suite(QStringLiteral("p.nav"))));
    runtime::frmPlayer& window = Player().Form();
    // At "1" the next tick plays the path; the higher and lower tags are tried further down.
    window.setTimerTag(QStringLiteral("1"));
    runtime::Builder().setLinkInAction(true);
    // Raises the timer's signal by name, with the connected code run before the call returns, so
    // no real minute has to pass.
    QMetaObject::invokeMethod(window.tmrTimer, "timeout", Qt::DirectConnection);
    EXPECT_TRUE(navigator->shown.isEmpty());
    runtime::Builder().setLinkInAction(false);
    QMetaObject::invokeMethod(window.tmrTimer, "timeout", Qt::DirectConnection);
    // The same tag was enough for the second tick: the one that came while links ran did not use
    // up the last minute.
    EXPECT_EQ(navigator->shown, QStringList{Suite(QStringLiteral("doc.ovd|2"))});
    // Counting down and running out.
    window.setTimerTag(QStringLiteral("2"));
    // Started so that the last check means something: an idle timer would be inactive in either
    // case.
    window.tmrTimer->start();
    QMetaObject::invokeMethod(window.tmrTimer, "timeout", Qt::DirectConnection);
    EXPECT_EQ(window.TimerTag(), QStringLiteral("1"));
    // Below the last minute nothing is played: the tag is cleared and the timer stops.
    window.setTimerTag(QStringLiteral("0"));
    QMetaObject::invokeMethod(window.tmrTimer, "timeout", Qt::DirectConnection);
    EXPECT_EQ(window.TimerTag(), QString());
    EXPECT_FALSE(window.tmrTimer->isActive());
}

namespace {

// A program that may not play paths, with its dialogs and its input question off as well.
common::AppContext::Variant PackageBuilder()
{
    common::AppContext::Variant variant;
    variant.playsPaths = false;
    variant.dialogsEnabled = false;
    variant.inputValueEnabled = false;
    return variant;
}

// Built on the plain player fixture, not on the one above, so its test has to set the base folder
// itself and runs on the program's own clock.
class PlayerPathsTest : public PlayerTest
{
protected:
    PlayerPathsTest() : PlayerTest(PlayerVariant()) {}
};

class BuilderPathsTest : public PlayerTest
{
protected:
    BuilderPathsTest() : PlayerTest(PackageBuilder()) {}
};

} // namespace

TEST_F(PlayerPathsTest, ThePlayerSavesNoRecording)
{
    Route().setBasePath(m_suite);
    Route().StartRecording();
    // An answer is ready, so a save question would not be cancelled; that no file appears is the
    // program's own doing.
    editor->saveRoute = common::EditorServices::SaveRouteOptions();
    Route().StopAndSave();
    EXPECT_TRUE(QDir(m_host).entryList({QStringLiteral("*.nav")}).isEmpty());
}

TEST_F(BuilderPathsTest, ThePackageBuilderPlaysNoPath)
{
    Write(QStringLiteral("p.nav"), QByteArray(" 1 \r\n\"doc.ovd\" 2 0 \r\noff\r\noff\r\noff\r\n"));
    Route().setBasePath(m_suite);
    // Loading still works in this program. The refusal comes from playing, which returns false
    // before any node is shown.
    ASSERT_TRUE(Route().LoadFromFile(Suite(QStringLiteral("p.nav"))));
    EXPECT_FALSE(Route().PlayRoute(common::AskInBox));
    EXPECT_TRUE(navigator->shown.isEmpty());
}
