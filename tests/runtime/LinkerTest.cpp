/*
 * Runs links through the link executor and checks what comes out: the current node, the trail, the
 * prompts, and the calls recorded by the doubles for editor, questionnaire, player, path, orders,
 * speech and desktop. A link is an action number plus a data string whose fields are parted by
 * bars, and the links of one run are executed in order until one of them ends it. Boxes take their
 * answers from a queue, so a test queues an answer before the run that shows the box. Fixture
 * tests begin in edit mode, and SetPlayMode(true) changes what several actions do. The recorded
 * lists grow through a test, so steps clear them or compare against an earlier size. CD audio,
 * link descriptions, the link editor dialog and the limits of the document's folder have tests of
 * their own.
 */
#include "tests/runtime/NavigationTestSupport.h"

#include "runtime/CdAudio.h"
#include "runtime/DocumentFiles.h"
#include "runtime/LinkDescr.h"
#include "runtime/RuntimeServices.h"
#include "runtime/StartLinks.h"
#include "runtime/classLinker.h"
#include "runtime/classNavigator.h"
#include "runtime/classWalkTrail.h"
#include "runtime/frmBuilder.h"
#include "runtime/frmFindNode.h"

#include "common/AppContext.h"
#include "common/classCountry.h"
#include "model/classMxNode.h"
#include "model/classMxNodeProperties.h"
#include "model/classOvdDocument.h"
#include "platform/core/HostPaths.h"
#include "platform/core/UserPaths.h"
#include "platform/core/IniFile.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/ui/ModalRunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

using namespace runtimetest;
using platform::MsgIcon;
using platform::MsgResult;
using platform::shell::RecordingOpener;

namespace {

// Puts every test on node 1 with that node as the only trail entry, the state from which the trail
// counts and the checks on Node(1) are reckoned.
class LinkerTest : public NavigationTest
{
protected:
    // The logs are cleared after the jump, so that exact comparisons of editor and question calls
    // see only what the test itself causes. The player's log is not cleared here; tests that
    // compare it do so themselves.
    LinkerTest()
    {
        Navigator().JumpToNode(1, true, true);
        editor->calls.clear();
        question->calls.clear();
    }
    // Runs a set of one link. Whether a run goes on after a link can't be seen this way, so tests
    // of that pass several links to Run.
    void Run1(qint32 action, const QString& data) { Run({Link(action, data)}); }
};

} // namespace

TEST_F(LinkerTest, JumpsGoBackAndNumbersOutsideSixteenBits)
{
    Run1(1, QStringLiteral("3"));
    EXPECT_EQ(Navigator().CurrNode(), 3);
    // The trail is now 1, 3, 4. Data -1 takes the last entry off and shows node 3 again, which
    // leaves two entries.
    Run1(1, QStringLiteral("4"));
    Run1(1, QStringLiteral("-1"));
    EXPECT_EQ(Navigator().CurrNode(), 3) << "previous node";
    EXPECT_EQ(Navigator().Trail().Count(), 2);
    Prompts().AnswerMessage(MsgResult::Ok);
    // 65539 is 65536 + 3, so a number cut to sixteen bits would mean node 3. That is also the node
    // already shown, so the current node alone could not tell a refusal from a wrong jump; the
    // message does.
    Run1(1, QStringLiteral("65539"));
    EXPECT_EQ(Prompts().Messages(), QStringList{QStringLiteral("Il nodo richiesto non esiste")})
        << "never wraps round to node 3";
    EXPECT_EQ(Navigator().CurrNode(), 3);
}

TEST_F(LinkerTest, ANewNodeLinkRunTwiceCreatesOneNode)
{
    // The link is kept in a variable because the run rewrites it: action 0 without data becomes
    // action 1 with the number of the node it made. The document starts with five nodes, so that
    // number is 6.
    auto link = Link(0, QString());
    Run({link});
    EXPECT_EQ(document->Nodes().size(), 6u);
    EXPECT_EQ(link->Action(), 1);
    EXPECT_EQ(link->Data(), QStringLiteral("6"));
    EXPECT_EQ(Navigator().CurrNode(), 6);
    EXPECT_FALSE(document->Modified());
    // Leaving node 6 first makes the second run of the same link visible as a jump back to it,
    // with the node count still at 6.
    Run1(1, QStringLiteral("1"));
    Run({link});
    EXPECT_EQ(document->Nodes().size(), 6u);
    EXPECT_EQ(Navigator().CurrNode(), 6);

    // Freeing node 2 makes its number available, so the next new-node link receives 2 and not 7,
    // and the node returns to state 1.
    document->FreeNode(2);
    auto another = Link(0, QString());
    Run({another});
    EXPECT_EQ(another->Data(), QStringLiteral("2")) << "a free slot is used again";
    EXPECT_EQ(Node(2)->State(), 1);
}

TEST_F(LinkerTest, OpenDocumentAsksToSaveAndCancelEndsTheRun)
{
    document->setModified(true);
    // Makes the double's answer to AskSaveChanges a refusal, as when the user cancels.
    editor->savesDocument = false;
    // Action 8 memorizes the current node, so placed after another link it serves as a probe:
    // Memorized() is true only if the run got past the link before it. Several tests below use it
    // this way.
    Run({Link(2, QStringLiteral("sub\\altro.ovd|4")), Link(8, QString())});
    // The text and OLE windows are saved before the question is asked, and after the refusal no
    // OpenDocument call follows.
    EXPECT_EQ(editor->calls, (QStringList{QStringLiteral("SaveTextWindows"), QStringLiteral("SaveOleWindows"),
                                          QStringLiteral("AskSaveChanges")}));
    EXPECT_FALSE(Node(1)->Memorized()) << "the run ended";
    editor->savesDocument = true;
    editor->calls.clear();
    Run({Link(2, QStringLiteral("sub\\altro.ovd|4")), Link(8, QString())});
    // The name before the bar reaches the editor as a full path in the document's folder, followed
    // by node 4 from the field after the bar.
    EXPECT_EQ(editor->calls.back(),
              QStringLiteral("OpenDocument %1 4 1").arg(Suite(QStringLiteral("sub\\altro.ovd"))));
    EXPECT_TRUE(Node(1)->Memorized());
}

// In edit mode these three actions show an information box in place of their effect. The empty
// path and player logs at the end prove that nothing was started behind the box.
TEST_F(LinkerTest, EditModeOnlyInformsForPathQuitAndQuestionnaire)
{
    const std::pair<qint32, QString> cases[] = {
        {3, QStringLiteral("In modalità Lettore verrà avviato il percorso di registrazione registrato nel file ")
                + platform::ShownPath(Suite(QStringLiteral("giro.nav")))},
        {5, QStringLiteral("In modalità Lettore verrà chiuso Brevano Orvanto")},
        {26, QStringLiteral("In modalità Lettore visualizza il resoconto del questionario")},
    };
    for (const auto& [action, text] : cases) {
        Prompts().AnswerMessage(MsgResult::Ok);
        // Only the path link needs a file name, because its message shows the full path made from
        // it; the other two messages are fixed texts.
        Run1(action, action == 3 ? QStringLiteral("giro.nav") : QStringLiteral("1|0"));
        EXPECT_EQ(Prompts().Asked().back().text, text);
        EXPECT_EQ(Prompts().Asked().back().icon, MsgIcon::Information);
    }
    EXPECT_TRUE(paths->calls.isEmpty());
    EXPECT_TRUE(player->calls.isEmpty());
}

TEST_F(LinkerTest, QuitShowsTheEndScreenAndTheRunGoesOn)
{
    SetPlayMode(true);
    // Drops whatever the change of mode recorded, so that front() below is the first call of the
    // run itself.
    player->calls.clear();
    Prompts().AnswerMessage(MsgResult::Yes);
    // The fields are the seconds of the pause, whether to ask first, and the picture: five
    // seconds, ask, fine.bmp. The picture's name is completed with the document's folder before it
    // reaches ShowEndScreen. The jump behind it shows that the quit link does not end the run.
    Run({Link(5, QStringLiteral("5|1|fine.bmp")), Link(1, QStringLiteral("3"))});
    ASSERT_EQ(Prompts().Asked().size(), 1u);
    EXPECT_EQ(Prompts().Asked()[0].text, QStringLiteral("Sei sicuro di voler uscire?"));
    EXPECT_EQ(Prompts().Asked()[0].title, platform::ShownPath(Suite(QStringLiteral("doc"))))
        << "the file name without its extension, as the system writes it";
    EXPECT_EQ(Prompts().Asked()[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(player->calls.front(), QStringLiteral("ShowEndScreen %1 5").arg(Suite(QStringLiteral("fine.bmp"))));
    EXPECT_EQ(Navigator().CurrNode(), 3);
    EXPECT_EQ(player->calls.back(), QStringLiteral("ArmIdleTimer 3"))
        << "the jump re-arms the idle countdown, a timer apart from the end screen's";

    player->calls.clear();
    // With the answer No the quit link leaves the player alone: no end screen and no other call.
    Prompts().AnswerMessage(MsgResult::No);
    Run1(5, QStringLiteral("2|1|"));
    EXPECT_TRUE(player->calls.isEmpty());
}

// A presenter that keeps what it is told and asked, with the node shown at
// that moment, and answers Yes.
class KeptNotices : public common::NoticePresenter
{
public:
    // Holds the navigator by reference, so the navigator must outlive the presenter. The node
    // number is read when a notice arrives, not when the presenter is made, which is what ties an
    // entry to its moment in the run.
    explicit KeptNotices(const runtime::classNavigator& navigator) : m_navigator(navigator) {}
    void Show(const common::Notice& notice) override { Keep(QStringLiteral("told"), notice); }
    // The choice of buttons is not kept. Answering Yes carries a quit link past its confirmation
    // to the end screen.
    MsgResult Ask(const common::Notice& question, platform::MsgButtons) override
    {
        Keep(QStringLiteral("asked"), question);
        return MsgResult::Yes;
    }
    void Beep() override { kept << QStringLiteral("beep on %1").arg(m_navigator.CurrNode()); }

    QStringList kept;

private:
    void Keep(const QString& how, const common::Notice& notice)
    {
        // An entry reads like "told on 2: text [title]", and an empty title leaves "[]". Text and
        // title go in with one arg() call, so a percent sign with a digit inside the text is not
        // taken for the title's place.
        kept << QStringLiteral("%1 on %2: %3 [%4]").arg(how).arg(m_navigator.CurrNode()).arg(notice.text, notice.title);
    }
    const runtime::classNavigator& m_navigator;
};

// The navigator and the link executor show no box themselves: each tells
// the presenter of its parts, at the moment of the run it comes to it.
TEST_F(LinkerTest, RefusalsAndQuestionsGoToThePresenterAtTheirMoment)
{
    SetPlayMode(true);
    // One presenter serves both parts, so their notices land in a single list whose order is the
    // order of the run.
    const auto kept = std::make_shared<KeptNotices>(Navigator());
    Navigator().setNotices(kept);
    Linker().setNotices(kept);
    // Node 2 is shown, then come a missing program, a missing node, a confirmed quit and a jump to
    // node 3. The two refusals and the question are all noted on node 2, and reaching node 3
    // proves that none of them ended the run.
    Run({Link(1, QStringLiteral("2")), Link(10, QStringLiteral("0|manca.exe|")), Link(1, QStringLiteral("9")),
         Link(5, QStringLiteral("5|1|")), Link(1, QStringLiteral("3"))});
    // With an empty trail there is no node to go back to: the navigator beeps and node 3 stays on
    // the stage.
    Navigator().ClearTrail();
    Navigator().BackToPrevNode();
    EXPECT_EQ(kept->kept,
              (QStringList{QStringLiteral("told on 2: Manca il file: %1 []")
                               .arg(platform::ShownPath(Suite(QStringLiteral("manca.exe")))),
                           QStringLiteral("told on 2: Il nodo richiesto non esiste []"),
                           QStringLiteral("asked on 2: Sei sicuro di voler uscire? [%1]")
                               .arg(platform::ShownPath(Suite(QStringLiteral("doc")))),
                           QStringLiteral("beep on 3")}));
    EXPECT_EQ(player->calls.filter(QStringLiteral("ShowEndScreen")).size(), 1) << "the answer was Yes";
    // The fixture's own prompts must stay untouched, or a part would still be showing boxes by a
    // way round the presenter it was given.
    EXPECT_TRUE(Prompts().Asked().empty());
    EXPECT_EQ(Prompts().Beeps(), 0);
}

TEST_F(LinkerTest, PathLinks)
{
    SetPlayMode(true);
    // Makes the double report a path that was stopped before its end, which has to end the run of
    // links as well.
    paths->playsToEnd = false;
    Run({Link(3, QStringLiteral("giro.nav")), Link(8, QString())});
    // The words in brackets belong to the recorded call: the file is expected to be read while the
    // stage is blocked, and played afterwards.
    EXPECT_EQ(paths->calls, (QStringList{QStringLiteral("LoadFromFile %1 (stage blocked)")
                                             .arg(Suite(QStringLiteral("giro.nav"))),
                                         QStringLiteral("PlayRoute")}));
    EXPECT_EQ(paths->base, m_suite);
    EXPECT_TRUE(player->calls.contains(QStringLiteral("StopIdleTimer")));
    EXPECT_FALSE(Node(1)->Memorized()) << "a stopped path ends the run";
    // The flag has to drop on an early end of the run too, not only when the last link has been
    // executed.
    EXPECT_FALSE(runtime::Builder().LinkInAction());

    // A path that fails to load is a different case from one that was stopped: the notice it hands
    // back is shown, PlayRoute is not reached, and the links behind it still run.
    paths->reads = false;
    paths->told = common::Notice::InternalError(QStringLiteral("lettura"));
    paths->calls.clear();
    Prompts().AnswerMessage(MsgResult::Ok);
    Run({Link(3, QStringLiteral("giro.nav")), Link(8, QString())});
    EXPECT_TRUE(Node(1)->Memorized()) << "a path that cannot be read lets the run go on";
    EXPECT_EQ(Prompts().Messages(), QStringList{paths->told.text});
    EXPECT_FALSE(paths->calls.contains(QStringLiteral("PlayRoute")));
}

TEST_F(LinkerTest, LanguageMemorizeSearchAndOrders)
{
    // Nine links in one run, so every later expectation also shows that the links before it did
    // not end the run. The two search links leave a single editor call, and actions 18 and 50
    // leave neither a recorded order call nor a log entry.
    Run({Link(4, QStringLiteral("1")), Link(8, QString()), Link(17, QStringLiteral("0|1")),
         Link(17, QStringLiteral("1|0")), Link(27, QStringLiteral("A1|P2|S3")), Link(28, QStringLiteral("on")),
         Link(29, QString()), Link(18, QStringLiteral("x|y|z")), Link(50, QStringLiteral("a|b"))});
    // Data 1 of the language link ends up as Current() 2, one above the number in the link.
    EXPECT_EQ(common::App().Get<common::classCountry>()->Current(), 2);
    EXPECT_TRUE(Node(1)->Memorized());
    EXPECT_EQ(editor->calls, QStringList{QStringLiteral("FindTextInNode 1")});
    // LoadDatabase appears once, ahead of the first dialog, although three links of this run use
    // the orders.
    EXPECT_EQ(orders->calls, (QStringList{QStringLiteral("LoadDatabase"), QStringLiteral("ShowProductDialog A1|P2|S3"),
                                          QStringLiteral("ShowOrderDialog 0 1"), QStringLiteral("ShowPrintDialog")}));
    EXPECT_TRUE(Log().isEmpty());

    // What an order dialog cannot do is told by the link, each in turn.
    orders->told = {runtime::NullProductOrder::UnavailableText(), MsgIcon::Information};
    // One answer for each of the three links, because each shows its own box and the notices are
    // not merged.
    Prompts().AnswerMessage(MsgResult::Ok).AnswerMessage(MsgResult::Ok).AnswerMessage(MsgResult::Ok);
    Run({Link(27, QStringLiteral("A1|P2|S3")), Link(28, QStringLiteral("on")), Link(29, QString())});
    EXPECT_EQ(Prompts().Messages(), QStringList(3, runtime::NullProductOrder::UnavailableText()));
}

// The null object hands a notice back and shows nothing itself, so this test needs no fixture;
// showing the notice is the caller's part, as the test above checks.
TEST(NullProductOrder, EveryDialogSaysThatOrdersAreNotAvailable)
{
    runtime::NullProductOrder orders;
    // The sentence is written out and not taken from UnavailableText(), so a change of the wording
    // makes this test fail.
    const common::Notice unavailable{QStringLiteral("Gli ordini non sono disponibili in questo programma."),
                                     platform::MsgIcon::Information};
    EXPECT_EQ(orders.ShowOrderDialog(true, false), unavailable);
    EXPECT_EQ(orders.ShowPrintDialog(), unavailable);
    EXPECT_EQ(orders.ShowProductDialog(QStringLiteral("A"), QStringLiteral("B"), QString()), unavailable);
}

TEST_F(LinkerTest, ProgramsFilesAndFolders)
{
    // For action 10 the first field picks the kind of target: 0 starts a program, 1 opens a file
    // through the desktop, 2 opens a folder. The second field is the name, the third the command
    // line for a program.
    const QString program = Write(QStringLiteral("bin/prog.sh"), "#!/bin/sh\n");
    Write(QStringLiteral("note.xyz"), "x");
    Run1(10, QStringLiteral("0|bin\\prog.sh|-a \"due parole\"; rm x"));
    ASSERT_EQ(desktop.Calls().size(), 1u);
    EXPECT_EQ(desktop.Calls()[0].kind, RecordingOpener::Kind::Start);
    // Quotes group words and are then removed, and text that touches the closing quote stays in
    // the same argument. So "due parole"; becomes the one argument "due parole;", and rm and x are
    // plain arguments after it.
    EXPECT_EQ(desktop.Calls()[0].arguments,
              (QStringList{QStringLiteral("-a"), QStringLiteral("due parole;"), QStringLiteral("rm"),
                           QStringLiteral("x")}))
        << "arguments handed one by one, no shell";
    // The program starts in the document's folder, not in bin where its file lies.
    EXPECT_EQ(desktop.Calls()[0].folder, m_host);

    // The file exists but starting it fails, which has a message of its own, apart from the one
    // for a missing file checked next.
    desktop.setStartSucceeds(false);
    Prompts().AnswerMessage(MsgResult::Ok);
    Run1(10, QStringLiteral("0|bin\\prog.sh|"));
    EXPECT_EQ(Prompts().Messages().back(), QStringLiteral("Errore nell'esecuzione del file: ") + platform::ShownPath(program));

    Prompts().AnswerMessage(MsgResult::Ok);
    Run1(10, QStringLiteral("0|manca.exe|"));
    EXPECT_EQ(Prompts().Messages().back(), QStringLiteral("Manca il file: ") + platform::ShownPath(Suite(QStringLiteral("manca.exe"))));

    desktop.Clear();
    // A file that is no program goes to the desktop as a URL, so that the system picks the
    // application for it.
    Run1(10, QStringLiteral("1|note.xyz|"));
    ASSERT_EQ(desktop.Calls().size(), 1u);
    EXPECT_EQ(desktop.Calls()[0].kind, RecordingOpener::Kind::OpenUrl);

    Prompts().AnswerMessage(MsgResult::Ok);
    Run1(10, QStringLiteral("2|") + Suite(QStringLiteral("nessuna")) + QStringLiteral("|"));
    EXPECT_EQ(Prompts().Messages().back(), QStringLiteral("Percorso non trovato: ") + platform::ShownPath(Suite(QStringLiteral("nessuna"))));

    // A folder opens; a file named as a folder does not.
    desktop.Clear();
    Run1(10, QStringLiteral("2|") + Suite(QStringLiteral("bin")) + QStringLiteral("|"));
    ASSERT_EQ(desktop.Calls().size(), 1u);
    EXPECT_EQ(desktop.Calls()[0].target, QUrl::fromLocalFile(m_host + QStringLiteral("/bin")).toString());
    desktop.Clear();
    Prompts().AnswerMessage(MsgResult::Ok);
    Run1(10, QStringLiteral("2|") + program + QStringLiteral("|"));
    EXPECT_TRUE(desktop.Calls().empty());
    EXPECT_EQ(Prompts().Messages().back(), QStringLiteral("Percorso non trovato: ") + platform::ShownPath(program));
}

TEST_F(LinkerTest, NamesThatLeaveTheDocumentsFolderOpenNothing)
{
    // The document of a stranger: its node start link names a shell through
    // "..", with a command line for it.
    SetPlayMode(true);
    const QString shell = QStringLiteral("..\\..\\..\\..\\bin\\sh");
    // The link is put among the start links of node 2, so in play mode the jump to that node is
    // enough to execute it, without a click.
    Node(2)->Prop()->StartLink()->push_back(Link(10, QStringLiteral("0|") + shell + QStringLiteral("|-c \"touch x\"")));
    Prompts().AnswerMessage(MsgResult::Ok);
    Navigator().JumpToNode(2, true, false);
    EXPECT_TRUE(desktop.Calls().empty());
    // The message shows the name with forward slashes, while the log keeps it as the link writes
    // it, with backslashes.
    EXPECT_EQ(Prompts().Messages(),
              QStringList{QStringLiteral("Il programma ") + QString(shell).replace(QLatin1Char('\\'), QLatin1Char('/'))
                          + QStringLiteral(" è fuori dalla cartella del documento e non viene avviato.")});
    EXPECT_EQ(Prompts().Asked().back().icon, MsgIcon::Exclamation);
    EXPECT_TRUE(Log().contains(QStringLiteral("fuori dalla cartella del documento: ") + shell)) << Log().toStdString();

    // The same on a click, for programs and for files opened with theirs;
    // ".." that stays inside is fine.
    Write(QStringLiteral("bin/prog.sh"), "#!/bin/sh\n");
    // What counts is where the name ends up, not whether it contains "..": sub\..\..\prog.sh goes
    // down one level and up two and lands above the folder, while bin\x\..\prog.sh goes down two
    // and up one and lands in bin. A full path is judged alike, and C:\etc\passwd is shown as
    // /etc/passwd.
    const struct
    {
        const char* data;
        const char* refused; // nullptr: it runs
    } cases[] = {
        {"0|sub\\..\\..\\prog.sh|", "Il programma sub/../../prog.sh è fuori dalla cartella del documento e non "
                                    "viene avviato."},
        {"0|../etc/prog|", "Il programma ../etc/prog è fuori dalla cartella del documento e non viene avviato."},
        {"1|..\\..\\etc\\passwd|", "Il file ../../etc/passwd è fuori dalla cartella del documento e non viene "
                                  "aperto."},
        {"1|C:\\etc\\passwd|", "Il file /etc/passwd è fuori dalla cartella del documento e non viene aperto."},
        {"0|bin\\x\\..\\prog.sh|", nullptr},
    };
    for (const auto& c : cases) {
        desktop.Clear();
        // An answer is queued only for rows that show a box; a spare one would be left over for a
        // later row and hide a box that should not appear.
        if (c.refused)
            Prompts().AnswerMessage(MsgResult::Ok);
        Run1(10, QString::fromUtf8(c.data));
        if (c.refused) {
            EXPECT_TRUE(desktop.Calls().empty()) << c.data;
            EXPECT_EQ(Prompts().Messages().back(), QString::fromUtf8(c.refused));
        } else {
            ASSERT_EQ(desktop.Calls().size(), 1u) << c.data;
            EXPECT_EQ(desktop.Calls()[0].target, m_host + QStringLiteral("/bin/prog.sh"));
        }
    }
    EXPECT_EQ(Prompts().Unexpected(), QStringList());
}

TEST_F(LinkerTest, ProgramsOutsideTheFolderRunOnlyWithTheUsersYesKeptForTheDocument)
{
    // A folder apart from the document's; it is deleted with its contents when the test returns.
    QTemporaryDir elsewhere;
    // The question names a program by its resolved path. The temporary folder may itself be
    // reached through a symbolic link, and without canonicalPath() the expected text would then be
    // spelled differently.
    const QString outsideHost = QDir(elsewhere.path()).canonicalPath() + QStringLiteral("/strumento");
    {
        QFile file(outsideHost);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
    }
    const QString outside = platform::SuitePath(outsideHost);
    // Builds the expected question. The part about the arguments appears only when there are some,
    // so a program without them gets a shorter sentence.
    const auto question = [this](const QString& program, const QString& arguments = QString()) {
        return QStringLiteral("Il documento ") + platform::ShownPath(Suite(QStringLiteral("doc.ovd")))
            + QStringLiteral(" vuole avviare il programma ") + platform::ShownPath(program)
            + (arguments.isEmpty() ? QString() : QStringLiteral(" con gli argomenti ") + arguments)
            + QStringLiteral(". Consentire?");
    };

    // "No": nothing runs, and the answer is kept for this document.
    Prompts().AnswerMessage(MsgResult::No);
    Run1(10, QStringLiteral("0|") + outside + QStringLiteral("|-x"));
    ASSERT_EQ(Prompts().Asked().size(), 1u);
    EXPECT_EQ(Prompts().Asked()[0].text, question(outside, QStringLiteral("-x")));
    EXPECT_EQ(Prompts().Asked()[0].icon, MsgIcon::Question);
    EXPECT_EQ(Prompts().Asked()[0].buttons, platform::MsgButtons::YesNoDefaultNo) << "Return answers No";
    EXPECT_TRUE(desktop.Calls().empty());
    // No answer is queued for this second click: the No kept from the first one must decide it
    // without a box.
    Run1(10, QStringLiteral("0|") + outside + QStringLiteral("|-x"));
    EXPECT_EQ(Prompts().Asked().size(), 1u) << "asked once";
    EXPECT_TRUE(desktop.Calls().empty());

    // A bare name found on the search path, not in the folder: "Sì" runs it,
    // then it runs without a question.
    const QString sh = platform::SuitePath(platform::shell::FindProgram(QStringLiteral("sh")));
    ASSERT_FALSE(sh.isEmpty());
    Prompts().AnswerMessage(MsgResult::Yes);
    Run1(10, QStringLiteral("0|sh|-c \"exit 0\""));
    ASSERT_EQ(Prompts().Asked().size(), 2u);
    EXPECT_EQ(Prompts().Asked()[1].text, question(sh, QStringLiteral("-c \"exit 0\"")));
    Run1(10, QStringLiteral("0|sh|-c \"exit 0\""));
    EXPECT_EQ(Prompts().Asked().size(), 2u);
    ASSERT_EQ(desktop.Calls().size(), 2u);
    EXPECT_EQ(desktop.Calls()[1].arguments, (QStringList{QStringLiteral("-c"), QStringLiteral("exit 0")}));
    EXPECT_EQ(desktop.Calls()[1].folder, m_host);

    // A link in the folder to a program elsewhere: the question names the
    // program that would run, and the answer kept for it holds.
    const QString otherHost = QDir(elsewhere.path()).canonicalPath() + QStringLiteral("/altro");
    // The copy gives a second program with a path of its own, for which no answer is kept yet. The
    // link named rifiutato leads to the program already refused above.
    ASSERT_TRUE(QFile::copy(outsideHost, otherHost));
    ASSERT_TRUE(QFile::link(otherHost, m_host + QStringLiteral("/collegato")));
    ASSERT_TRUE(QFile::link(outsideHost, m_host + QStringLiteral("/rifiutato")));
    desktop.Clear();
    Prompts().AnswerMessage(MsgResult::Yes);
    // Only the first of these two runs asks, which takes the count from 2 to 3. The second
    // resolves to the refused program with the same -x, so the kept No applies although the link
    // uses another name.
    Run1(10, QStringLiteral("0|collegato|"));
    Run1(10, QStringLiteral("0|rifiutato|-x"));
    ASSERT_EQ(Prompts().Asked().size(), 3u);
    EXPECT_EQ(Prompts().Asked()[2].text, question(platform::SuitePath(otherHost)));
    ASSERT_EQ(desktop.Calls().size(), 1u);
    // The resolved program is started, not the link in the folder, so what runs is what the
    // question named.
    EXPECT_EQ(desktop.Calls()[0].target, otherHost);

    // The answers stand in the settings, under the document.
    const QString ini = common::App().variant().iniFile;
    QStringList kept;
    // The section is shared by all documents, so only values that contain this document's path are
    // picked. Both lists are sorted because the order of the keys is no part of what is checked.
    for (const QString& key : platform::GetProfileKeys(QStringLiteral("ProgrammiDocumenti"), ini)) {
        const QString value = platform::GetProfileString(QStringLiteral("ProgrammiDocumenti"), key, QString(), ini);
        if (value.contains(Suite(QStringLiteral("doc.ovd"))))
            kept << value;
    }
    kept.sort();
    const QString doc = Suite(QStringLiteral("doc.ovd"));
    // A kept value is the answer (1 for yes, 0 for no), the document, the program and its
    // arguments, parted by bars. Without arguments the last field is left out together with its
    // bar.
    QStringList expected{QStringLiteral("0|%1|%2|-x").arg(doc, outside),
                         QStringLiteral("1|%1|%2|-c \"exit 0\"").arg(doc, sh),
                         QStringLiteral("1|%1|%2").arg(doc, platform::SuitePath(otherHost))};
    expected.sort();
    EXPECT_EQ(kept, expected);

    // Another document asks again.
    document->setFileName(Suite(QStringLiteral("altro.ovd")));
    Prompts().AnswerMessage(MsgResult::No);
    desktop.Clear();
    Run1(10, QStringLiteral("0|sh|"));
    EXPECT_EQ(Prompts().Asked().size(), 4u);
    EXPECT_TRUE(desktop.Calls().empty());
    EXPECT_EQ(Prompts().Unexpected(), QStringList());
}

TEST_F(LinkerTest, WebAndMailAddresses)
{
    struct Case
    {
        qint32 action;
        QString data;
        QString opened; // "" when refused
    };
    const Case cases[] = {
        {19, QStringLiteral("www.esempio.it|0"), QStringLiteral("http://www.esempio.it")},
        {19, QStringLiteral("https://esempio.it/a b|0"), QStringLiteral("https://esempio.it/a b")},
        {19, QStringLiteral("javascript:alert(1)|0"), QString()},
        {19, QStringLiteral("file:///etc/passwd|0"), QString()},
        {20, QStringLiteral("anna@esempio.it|Ciao & a presto"),
         QStringLiteral("mailto:anna@esempio.it?Subject=Ciao %26 a presto")},
        {20, QStringLiteral("anna@esempio.it?cc=tutti@esempio.it|x"), QString()},
        {20, QStringLiteral("a@b.it&bcc=c@d.it|x"), QString()},
        {20, QStringLiteral("anna @esempio.it|x"), QString()},
        {20, QStringLiteral("|x"), QString()},
    };
    for (const Case& c : cases) {
        desktop.Clear();
        if (c.opened.isEmpty())
            Prompts().AnswerMessage(MsgResult::Ok);
        Run1(c.action, c.data);
        if (c.opened.isEmpty()) {
            EXPECT_TRUE(desktop.Calls().empty()) << c.data.toStdString();
            EXPECT_EQ(Prompts().Messages().back(),
                      c.action == 19
                          ? QStringLiteral("Non è possibile avviare il browser predefinito per Internet")
                          : QStringLiteral("Impossibile avviare il programma per scrivere messaggi di posta "
                                           "elettronica"));
        } else {
            ASSERT_EQ(desktop.Calls().size(), 1u) << c.data.toStdString();
            EXPECT_EQ(desktop.Calls()[0].target, c.opened);
        }
    }

    // The desktop's handler starts, then gives up on the address (nothing
    // opens it): said as soon as it ends.
    desktop.setOpenOutcome(false);
    // The first web row and the first mail row, the two kinds of address that were opened above
    // without complaint, so a message now can come only from the changed outcome.
    for (const Case& c : {cases[0], cases[4]}) {
        Prompts().AnswerMessage(MsgResult::Ok);
        const qsizetype before = Prompts().Messages().size();
        Run1(c.action, c.data);
        // Lets a result that is delivered through the event loop arrive before the messages are
        // counted.
        QCoreApplication::processEvents();
        ASSERT_EQ(Prompts().Messages().size(), before + 1) << c.data.toStdString();
        EXPECT_EQ(Prompts().Messages().back(),
                  c.action == 19 ? QStringLiteral("Non è possibile avviare il browser predefinito per Internet")
                                 : QStringLiteral("Impossibile avviare il programma per scrivere messaggi di posta "
                                                  "elettronica"));
    }
}

TEST_F(LinkerTest, QuestionnaireReportsAndTheReportFolder)
{
    SetPlayMode(true);
    question->calls.clear();
    const QString inside = Suite(QStringLiteral("Resoconti"));
    // The first field picks what happens to the report: 0 prints, 1 shows, 2 saves. For saving, a
    // second field of 1 brings a folder in the third, while 0 passes an empty one.
    Run({Link(26, QStringLiteral("0")), Link(26, QStringLiteral("1|1")), Link(26, QStringLiteral("2|0")),
         Link(26, QStringLiteral("2|1|Resoconti")), Link(26, QStringLiteral("2|1|C:\\etc"))});
    // Each link is framed by AddNode before and StartTime after. The last one, with a folder
    // outside the document's, still has this frame but no SaveReport inside it; the refused folder
    // shows up only in the log.
    EXPECT_EQ(question->calls,
              (QStringList{QStringLiteral("AddNode 1"), QStringLiteral("PrintReport"), QStringLiteral("StartTime"),
                           QStringLiteral("AddNode 1"), QStringLiteral("ShowReport 1"), QStringLiteral("StartTime"),
                           QStringLiteral("AddNode 1"), QStringLiteral("SaveReport "), QStringLiteral("StartTime"),
                           QStringLiteral("AddNode 1"), QStringLiteral("SaveReport ") + inside,
                           QStringLiteral("StartTime"), QStringLiteral("AddNode 1"), QStringLiteral("StartTime")}));
    EXPECT_TRUE(Log().contains(QStringLiteral("C:\\etc"))) << Log().toStdString();
}

TEST_F(LinkerTest, UnknownActionAndEmptySetAreReported)
{
    // A text field's setting is no action either.
    Prompts().AnswerMessage(MsgResult::Ok).AnswerMessage(MsgResult::Ok);
    // Two unknown actions give two messages, and the probe behind them still memorizes node 1.
    Run({Link(42, QString()), Link(78, QString()), Link(8, QString())});
    ASSERT_EQ(Prompts().Messages().size(), 2u);
    EXPECT_TRUE(Node(1)->Memorized()) << "the run goes on after an unknown action";
    EXPECT_TRUE(Prompts().Messages().front().contains(QStringLiteral("classLinker.ExecuteLink: azione sconosciuta")));
    Prompts().AnswerMessage(MsgResult::Ok);
    // A set without links is reported as an error too, and leaves the node, the trail and the
    // in-action flag as they were.
    Run({});
    EXPECT_TRUE(Prompts().Messages().back().contains(
        QStringLiteral("classLinker.ExecuteLink: insieme di collegamenti vuoto")));
    EXPECT_EQ(Navigator().CurrNode(), 1);
    EXPECT_EQ(Navigator().Trail().Count(), 1);
    EXPECT_FALSE(runtime::Builder().LinkInAction());
}

TEST_F(LinkerTest, NestingStopsAt128Runs)
{
    // The questionnaire selects the same links again: a correction key that
    // runs itself.
    auto key = Link(100, QStringLiteral("0|0"));
    int deepest = 0;
    question->calls.clear();
    // Each run of the key asks the questionnaire for links once and then runs them, one level
    // deeper. The first run is level 1 and the last allowed one level 128, so 128 GetVerifyColl
    // calls are expected.
    Run({key, Link(8, QString())});
    for (const QString& call : question->calls)
        deepest += call == QStringLiteral("GetVerifyColl");
    EXPECT_EQ(deepest, 128);
    // The limit is logged once, at the level that hits it, and not again while the runs above it
    // return.
    EXPECT_EQ(Log().count(QStringLiteral("troppi collegamenti annidati")), 1);
    EXPECT_FALSE(runtime::Builder().LinkInAction());
    // The depth must come back to 0 after the refusal, or later runs would have fewer levels left.
    EXPECT_EQ(Linker().Depth(), 0);
    EXPECT_FALSE(Node(1)->Memorized()) << "a correction key ends its run";
}

TEST_F(LinkerTest, AWaitEndsWhenTheNodeChangesDuringIt)
{
    // The timer can fire only if the wait keeps the event loop going; its jump then changes the
    // node in the middle of the wait.
    QTimer::singleShot(20, [this] { Navigator().JumpToNode(2, true, false); });
    QElapsedTimer clock;
    clock.start();
    Run({Link(12, QStringLiteral("30")), Link(8, QString())});
    // The link asks for 30 seconds, so staying under 10 proves that the wait was cut short; the
    // wide margin keeps a slow machine from failing the test.
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(Navigator().CurrNode(), 2);
    // Neither the old node nor the new one is memorized: the change of node ended the run, it did
    // not merely shorten the pause.
    EXPECT_FALSE(Node(1)->Memorized());
    EXPECT_FALSE(Node(2)->Memorized());
}

TEST_F(LinkerTest, FindNodeDialogJumpsToTheTypedEntry)
{
    // Node i takes entry i - 1. The first entry, for node 1, is never used because the loop starts
    // at 2.
    const char* descriptions[] = {"", "[ITA]Zeta[ING]Zed", "capitolo", "Casa", "ALBERO"};
    for (int i = 2; i <= 5; ++i) {
        Node(i)->Prop()->setDescription(QString::fromUtf8(descriptions[i - 1]));
        Node(i)->Prop()->setCanBeFound(true);
    }
    // With country 1 the text behind [ITA] is the one listed, so node 2 appears as Zeta and not as
    // Zed.
    common::App().Get<common::classCountry>()->setCurrent(1);
    QStringList listed;
    // The dialog is modal and Run1 does not return until it closes, so the checks and clicks have
    // to run from this hook.
    platform::ModalHook hook([&listed](QDialog& dialog) {
        // A cast to a reference throws if another dialog comes up, so the wrong form cannot pass
        // unnoticed.
        auto& form = dynamic_cast<runtime::frmFindNode&>(dialog);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Ricerca"));
        EXPECT_EQ(form.tabFind->tabText(1), QStringLiteral("Memorizzati "));
        EXPECT_TRUE(form.tabFind->isTabVisible(0));
        EXPECT_FALSE(form.tabFind->isTabVisible(1));
        for (int row = 0; row < form.lstNodes->count(); ++row)
            listed << form.lstNodes->item(row)->text();
        // The text is set in two steps, as it would be typed. Both capitolo and Casa begin with
        // "ca" when case is ignored, and capitolo stands first in the list.
        form.txtDescr->setText(QStringLiteral("c"));
        form.txtDescr->setText(QStringLiteral("ca"));
        form.cmdOk->click();
    });
    Run1(9, QStringLiteral("1|0"));
    // The order ignores case: with plain character codes the lower-case capitolo would come after
    // Zeta. The rows belong to nodes 5, 3, 4 and 2.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("ALBERO"), QStringLiteral("capitolo"), QStringLiteral("Casa"),
                                   QStringLiteral("Zeta")}));
    EXPECT_EQ(Navigator().CurrNode(), 3) << "\"ca\" selects capitolo, the first that begins with it";
    EXPECT_EQ(Navigator().Trail().Count(), 2);
}

TEST_F(LinkerTest, FindNodeWithoutSelectionWarnsAndAnEmptyListCloses)
{
    // Memorized and described, but not marked as findable: node 3 belongs on the second tab and
    // stays out of the list of the first.
    Node(3)->setMemorized(true);
    Node(3)->Prop()->setDescription(QStringLiteral("Tre"));
    int shown = 0;
    platform::ModalHook hook([this, &shown](QDialog& dialog) {
        auto& form = dynamic_cast<runtime::frmFindNode&>(dialog);
        ++shown;
        // The first dialog has an entry but no selection, so OK warns and keeps it open, and
        // Cancel is needed to let the run return. The second has no entries at all, and there OK
        // closes it without a warning.
        if (shown == 1) {
            EXPECT_EQ(form.tabFind->currentIndex(), 1);
            Prompts().AnswerMessage(MsgResult::Ok);
            form.cmdOk->click();
            EXPECT_TRUE(form.isVisible()) << "the dialog stays open";
            form.cmdCancel->click();
        } else {
            EXPECT_EQ(form.lstNodes->count(), 0);
            form.cmdOk->click();
        }
    });
    Run1(9, QStringLiteral("0|1"));
    EXPECT_EQ(Prompts().Messages(), QStringList{QStringLiteral("Nessuna voce selezionata")});
    Run1(9, QStringLiteral("1|0"));
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(Navigator().CurrNode(), 1);
}

// ---- start links, node sound, CD audio

TEST_F(LinkerTest, StartLinksByMode)
{
    // A reference to the node's own list: links assigned here are the ones the next jump to node 2
    // runs, and changes the run makes to them can be read back.
    auto& start = *Node(2)->Prop()->StartLink();
    start = {Link(8, QString()), Link(6, QStringLiteral("0|||")), Link(1, QStringLiteral("3"))};
    Navigator().JumpToNode(2, true, false);
    EXPECT_FALSE(Node(2)->Memorized()) << "edit mode runs only show-window links";
    EXPECT_EQ(Navigator().CurrNode(), 2);
    // The link began as "0|||" with three bars. Making the window rewrites the data to eight
    // fields, hence seven bars.
    EXPECT_EQ(start[1]->Data().count(QLatin1Char('|')), 7) << "the show-window link ran and made its window";

    SetPlayMode(true);
    // While a path plays, start links are still executed, so node 2 becomes memorized, but the
    // jump among them has no effect.
    paths->playing = true;
    Navigator().JumpToNode(1, true, false);
    Navigator().JumpToNode(2, true, false);
    EXPECT_TRUE(Node(2)->Memorized());
    EXPECT_EQ(Navigator().CurrNode(), 2) << "a jump is passed over while a path plays";

    paths->playing = false;
    Navigator().JumpToNode(1, true, false);
    Navigator().JumpToNode(2, true, false);
    EXPECT_EQ(Navigator().CurrNode(), 3);
    const int middle = platform::ScreenMetrics::PixelsToTwips(runtime::Builder().picContainer->width()) / 2;
    // Start links run without a click, so there is no mouse position to use, and the linker takes
    // the middle of the stage, in twips.
    EXPECT_EQ(Linker().MouseX(), middle) << "the middle of the stage";
}

TEST_F(LinkerTest, CdTrackStartsPausesResumesAndChanges)
{
    media->commands.clear();
    // The first call opens the disc and plays. A repeated call for the same track acts as a
    // switch: it asks for the mode and then pauses a playing disc or resumes a paused one, without
    // opening the device again.
    runtime::Global::CdAudio(2);
    media->disc.position = 1600;
    runtime::Global::CdAudio(2);
    runtime::Global::CdAudio(2);
    EXPECT_EQ(media->commands,
              (QStringList{"status cd mode", "close cd", "open cdaudio alias cd wait shareable",
                           "set cd time format tmsf wait", "seek cd to 2", "play cd", "status cd mode", "pause cd",
                           "status cd mode", "play cd"}));
    // Track 2 starts at 20 s: it plays to the end of the disc, pauses where
    // it is and goes on from there.
    EXPECT_EQ(media->disc.calls, (QStringList{"stop", "play 1500 5850", "stop", "play 1600 5850"}));

    media->commands.clear();
    media->disc.calls.clear();
    // The disc has run to its end before another track is asked for. Track 4 then goes through the
    // whole opening again, which makes two openings in all, and -1 stops and closes.
    media->disc.Finish();
    runtime::Global::CdAudio(4);
    runtime::Global::CdAudio(-1);
    EXPECT_EQ(media->commands,
              (QStringList{"status cd mode", "close cd", "open cdaudio alias cd wait shareable",
                           "set cd time format tmsf wait", "seek cd to 4", "play cd", "stop cd", "close cd"}));
    EXPECT_EQ(media->disc.calls, (QStringList{"stop", "play 5250 5850", "stop"}));
    EXPECT_EQ(media->disc.opened, 2);
    EXPECT_EQ(runtime::State().lastMciError, 0);
}

TEST_F(LinkerTest, WithoutADriveOnlyTheOpenIsReported)
{
    media->disc.inDrive = false;
    // The notice is returned and not shown, so a caller decides what to do with it; no box has
    // appeared by the time the messages are checked below.
    const common::Notice told = runtime::Global::CdAudio(1);
    EXPECT_FALSE(told.Empty());
    EXPECT_EQ(told.icon, MsgIcon::Exclamation);
    EXPECT_EQ(runtime::Global::CdAudio(1), told) << "a click again tries the drive again";
    EXPECT_NE(runtime::State().lastMciError, 0);
    // Closing reports nothing even though no device was opened, so it can be called whether or not
    // a track is playing.
    EXPECT_TRUE(runtime::Global::CdAudio(-1).Empty());
    EXPECT_TRUE(Prompts().Messages().isEmpty());
    // The link that plays the track shows it.
    Prompts().AnswerMessage(MsgResult::Ok);
    Run1(21, QStringLiteral("1|1|0"));
    EXPECT_EQ(Prompts().Messages(), QStringList{told.text});
}

// ---- descriptions and the link editor

TEST(LinkDescrTest, DescribesTheFirstLink)
{
    // Sets up the program-wide state that the descriptions draw on, without the navigator and the
    // document of the fixture.
    testsupport::ScopedProgram program;
    struct Case
    {
        qint32 action;
        const char* data;
        const char* text;
    };
    // Several rows hold cases without a full answer: window type 9 has no name and leaves two
    // spaces, and an unknown kind or action gives an empty text. C: is written as a path of the
    // system, while Q:, not mapped, stays a drive in capitals. For action 25 each flag set to 1
    // adds its phrase, joined by semicolons.
    const Case cases[] = {
        {0, "", "Salta ad un nuovo nodo (non ancora creato)"},
        {1, "12", "Salta al nodo 12"},
        {1, "-1", "Salta al nodo precedente"},
        {1, "-2", "Salta al capoverso precedente"},
        {2, "a.ovd|3", "Apre il documento a.ovd al nodo 3"},
        {5, "5|1|", "Termina il programma (pausa di 5 secondi, chiede conferma)"},
        {5, "0|0|", "Termina il programma (pausa di 0 secondi, non chiede conferma)"},
        {6, "3||x.ole", "Visualizza in una finestra Oggetto OLE il file x.ole"},
        {6, "9||x.bmp", "Visualizza in una finestra  il file x.bmp"},
        {10, "2|c:\\dati", "Visualizza la cartella: /dati"},
        {10, "2|q:\\dati", "Visualizza la cartella: Q:\\DATI"}, // a drive the system has not
        {10, "1|c:\\dati\\leggimi.txt|", "Esegue il file /dati/leggimi.txt"},
        {10, "7|x", ""},
        {12, "3", "Effettua una pausa di 3 secondi"},
        {14, "2|5", "Sposta a sinistra il contenuto della finestra immagine del nodo"},
        {17, "0|0", "All'interno del nodo inizia una nuova ricerca del testo"},
        {18, "", "Avvia MxAggiorna per aggiornare i dati via Internet"},
        {21, "1|4", "Riproduce la traccia CD audio 4"},
        {25, "0|1|0", "Attiva/Disattiva i suoni della diapositiva"},
        {25, "1|1|1", "Attiva/Disattiva i suoni di ingresso al nodo; della diapositiva; della colonna sonora"},
        {26, "2|1|Rep", "Salva il resoconto del questionario nella cartella Rep"},
        {26, "1|7", "Visualizza il resoconto "},
        {27, "A|B|C", "Ordina un prodotto (Azienda: A, codice: B, sottocodice: C)"},
        {28, "on", "Visualizza il riepilogo degli articoli ordinati (sempre in primo piano)"},
        {50, "Sì|2", "Tasto scelta: \"Sì\" (2)"},
        {75, "Nome||1|obbligatorio", "Campo testo: \"Nome\" (obbligatorio)"},
        {76, "Età", "Dato dell'utente: \"Età\""},
        {100, "1|0", "Tasto di correzione relativo al punteggio del nodo"},
        {100, "0|1", "Tasto di correzione relativo alle risposte del documento"},
        {78, "", ""},
        {42, "", ""},
    };
    for (const Case& c : cases) {
        auto first = std::make_shared<model::classMxLink>();
        first->setAction(c.action);
        first->setData(QString::fromUtf8(c.data));
        // A language link follows in every set, so a description that took in more than the first
        // link would not match its row.
        auto second = std::make_shared<model::classMxLink>();
        second->setAction(4);
        const auto links = std::make_shared<model::MxLinkCollection>(model::MxLinkCollection{first, second});
        EXPECT_EQ(runtime::LinkDescr(links), QString::fromUtf8(c.text)) << c.action << " " << c.data;
    }
    // An empty set has an empty description, and the error comes from NoLinksError as a separate
    // notice. One link, even one left at its defaults, is enough to make that notice empty.
    const auto none = std::make_shared<model::MxLinkCollection>();
    EXPECT_EQ(runtime::LinkDescr(none), QString());
    EXPECT_TRUE(runtime::NoLinksError(none).text.contains(
        QStringLiteral("classLinker.LinkDescr: insieme di collegamenti vuoto")));
    EXPECT_TRUE(runtime::NoLinksError(std::make_shared<model::MxLinkCollection>(
                                          model::MxLinkCollection{std::make_shared<model::classMxLink>()}))
                    .Empty());
    EXPECT_TRUE(program.prompts().Messages().empty());
}

TEST_F(LinkerTest, LinkDialogChangesLinksOnlyWhenConfirmed)
{
    runtime::classLinker& linker = Linker();
    const auto links = std::make_shared<model::MxLinkCollection>(model::MxLinkCollection{Link(1, QStringLiteral("2"))});
    linker.setLinks(links);
    // The editor double has no answer yet, which counts as a cancelled dialog: the links and the
    // modified flag stay as they were.
    linker.ShowDialog(true);
    EXPECT_EQ(linkEditor->shown, 1);
    EXPECT_TRUE(linkEditor->startLinks);
    EXPECT_FALSE(linker.Modified());
    EXPECT_EQ(links->front()->Data(), QStringLiteral("2"));

    linkEditor->answer = std::make_shared<model::MxLinkCollection>(model::MxLinkCollection{Link(8, QString())});
    linker.ShowDialog(false);
    EXPECT_TRUE(linker.Modified());
    // The change is read through the test's own pointer: the collection itself is altered, so
    // whoever holds it sees the new links without being handed another one.
    EXPECT_EQ(links->front()->Action(), 8) << "the links set are replaced in place";
    // Setting links starts afresh, so the flag speaks only of changes made since then.
    linker.setLinks(links);
    EXPECT_FALSE(linker.Modified());

    // Without links the dialog reports an error and the editor is not opened, so its count stays
    // at 2.
    linker.setLinks(nullptr);
    Prompts().AnswerMessage(MsgResult::Ok);
    linker.ShowDialog(false);
    EXPECT_TRUE(Prompts().Messages().back().contains(
        QStringLiteral("classMxLinkers.ShowDialog: nessun collegamento impostato")));
    EXPECT_EQ(linkEditor->shown, 2);
}

// A stranger's document: its links name files outside its folder, through
// ".." or through a link in its folder, and programs with arguments of its
// choosing.
class Strangers : public LinkerTest
{
};

TEST_F(Strangers, LinksToFilesOutsideTheFolderPlayShowAndPrintNothing)
{
    // The folder is made next to the document's, so that a single ".." and its name lead there. Qt
    // replaces the six X with a unique ending.
    QTemporaryDir beside(QFileInfo(m_host).absolutePath() + QStringLiteral("/fuori-XXXXXX"));
    ASSERT_TRUE(beside.isValid());
    for (const char* name : {"suono.wav", "nota.txt", "foto.png", "giro.nav"}) {
        QFile file(beside.path() + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A recognizable word as content: if it turned up in a message, the file would have been
        // read.
        file.write("segreto");
    }
    // The link has a plain name without "..", yet its target lies outside. It covers the rule that
    // the place a name resolves to decides, not its spelling.
    ASSERT_TRUE(QFile::link(beside.path() + QStringLiteral("/nota.txt"), m_host + QStringLiteral("/nota.txt")));
    const QString up = QStringLiteral("..\\") + QFileInfo(beside.path()).fileName() + QLatin1Char('\\');
    const QString outside = platform::SuitePath(beside.path()) + QLatin1Char('\\');
    // Joins folder and name without folding "..", because that is how the message and the log
    // spell the path.
    const auto in = [this](const QString& name) { return document->Path() + QLatin1Char('\\') + name; };
    const struct
    {
        const char* row;
        qint32 action;
        QString data;
        QString shown; // the suite path the message names
        // Set only for the path row: in edit mode a path link merely informs, and the file would
        // not be tried at all.
        bool play = false;
    } cases[] = {
        {"sound", 21, QStringLiteral("0|") + up + QStringLiteral("suono.wav|0"), in(up + QStringLiteral("suono.wav"))},
        {"note", 7, up + QStringLiteral("nota.txt|1"), in(up + QStringLiteral("nota.txt"))},
        {"note through a link", 7, QStringLiteral("nota.txt|1"), in(QStringLiteral("nota.txt"))},
        {"print", 11, QStringLiteral("1|") + up + QStringLiteral("nota.txt|0|0|0|0"), in(up + QStringLiteral("nota.txt"))},
        {"window", 6, QStringLiteral("0||") + up + QStringLiteral("foto.png|") + up + QStringLiteral("suono.wav|0|0|0|0"),
         in(up + QStringLiteral("suono.wav"))},
        {"speech", 23, QStringLiteral("1|") + up + QStringLiteral("nota.txt|0|0"), in(up + QStringLiteral("nota.txt"))},
        {"speech of a drive path", 23, QStringLiteral("1|") + outside + QStringLiteral("nota.txt|0|0"),
         outside + QStringLiteral("nota.txt")},
        {"speech through a link", 23, QStringLiteral("1|nota.txt|0|0"), in(QStringLiteral("nota.txt"))},
        {"path", 3, up + QStringLiteral("giro.nav"), in(up + QStringLiteral("giro.nav")), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        SetPlayMode(c.play);
        editor->calls.clear();
        speech->calls.clear();
        paths->calls.clear();
        Prompts().AnswerMessage(MsgResult::Ok);
        if (c.action == 6)
            Prompts().AnswerMessage(MsgResult::Ok); // the picture's window, refused too
        // Messages and log keep growing over the rows, so their sizes are noted here and only what
        // this row adds is examined.
        const qsizetype before = Prompts().Messages().size();
        const qsizetype logged = Log().size();
        Run1(c.action, c.data);
        const QStringList told = Prompts().Messages().mid(before);
        // Looks for the sentence among the row's messages, not for an exact list, because the
        // window link refuses both its picture and its sound; the row names the sound.
        EXPECT_TRUE(told.contains(QStringLiteral("Il file ") + platform::ShownPath(c.shown)
                                  + QStringLiteral(" è fuori dalla cartella del documento e non viene aperto.")))
            << told.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(Log().mid(logged).contains(QStringLiteral("fuori dalla cartella del documento: ") + c.shown))
            << Log().mid(logged).toStdString();
        EXPECT_FALSE(told.join(QString()).contains(QStringLiteral("segreto")));
        EXPECT_FALSE(editor->calls.join(QLatin1Char(' ')).contains(QStringLiteral("PlaySound")));
        EXPECT_EQ(speech->calls, QStringList()) << "the speech program is not even started";
        EXPECT_EQ(paths->calls, QStringList());
    }
    EXPECT_EQ(Prompts().Unexpected(), QStringList());
}

// The refusal is a value: the warning for the stage to show, none while a
// slide is drawn off the stage, nothing for a file of the folder.
TEST_F(Strangers, AFileOutsideTheFolderIsRefusedWithTheWarningToShow)
{
    const QString outside = document->Path() + QStringLiteral("\\..\\fuori.txt");
    // The result has three states: no value means the file may be opened, a notice with text means
    // it is refused and the user is to be told, and an empty notice means it is refused in
    // silence.
    const std::optional<common::Notice> refused = runtime::DocumentFiles::OpenRefusal(outside);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->text, QStringLiteral("Il file ") + platform::ShownPath(outside)
                                 + QStringLiteral(" è fuori dalla cartella del documento e non viene aperto."));
    EXPECT_EQ(refused->icon, platform::MsgIcon::Exclamation);
    EXPECT_TRUE(Log().contains(QStringLiteral("fuori dalla cartella del documento: ") + outside));
    EXPECT_FALSE(runtime::DocumentFiles::OpenRefusal(document->Path() + QStringLiteral("\\nota.txt")));
    {
        // The scope works for as long as the object lives, so the surrounding block ends the
        // silence again. The file is still refused inside it; only the warning goes missing.
        const runtime::DocumentFiles::OwnFolderScope offStage(document->Path());
        const std::optional<common::Notice> quiet = runtime::DocumentFiles::OpenRefusal(outside);
        ASSERT_TRUE(quiet);
        EXPECT_TRUE(quiet->Empty());
    }
    // OpenRefusal shows no box itself, not even for the refusal that carries a text.
    EXPECT_EQ(Prompts().Messages(), QStringList());
}

TEST_F(Strangers, TheAnswerAboutAProgramHoldsForItsArgumentsOnly)
{
    const QString sh = platform::SuitePath(platform::shell::FindProgram(QStringLiteral("sh")));
    ASSERT_FALSE(sh.isEmpty());
    // Yes to a harmless command line is no yes to another.
    Prompts().AnswerMessage(MsgResult::Yes);
    Run1(10, QStringLiteral("0|sh|-c \"exit 0\""));
    Prompts().AnswerMessage(MsgResult::No);
    // Same document and same program as before, but other arguments: the kept Yes does not match,
    // so the question comes again. The single desktop call below is the first command line.
    Run1(10, QStringLiteral("0|sh|-c \"rm -rf ~\""));
    ASSERT_EQ(Prompts().Asked().size(), 2u);
    EXPECT_TRUE(Prompts().Asked()[1].text.endsWith(QStringLiteral(" con gli argomenti -c \"rm -rf ~\". Consentire?")))
        << Prompts().Asked()[1].text.toStdString();
    EXPECT_EQ(Prompts().Asked()[1].buttons, platform::MsgButtons::YesNoDefaultNo);
    ASSERT_EQ(desktop.Calls().size(), 1u);
    EXPECT_EQ(desktop.Calls()[0].arguments, (QStringList{QStringLiteral("-c"), QStringLiteral("exit 0")}));

    // Arguments that would break the question's lines are written out.
    Prompts().AnswerMessage(MsgResult::No);
    // The argument holds a real line break. In the question it must appear as the four characters
    // \x0a, so that the text stays on one line and the user sees the whole command.
    Run1(10, QStringLiteral("0|sh|-c \"echo a\necho b\""));
    ASSERT_EQ(Prompts().Asked().size(), 3u);
    EXPECT_FALSE(Prompts().Asked()[2].text.contains(QLatin1Char('\n')));
    EXPECT_TRUE(Prompts().Asked()[2].text.contains(QStringLiteral("\"echo a\\x0aecho b\"")))
        << Prompts().Asked()[2].text.toStdString();
    EXPECT_EQ(desktop.Calls().size(), 1u);
    EXPECT_EQ(Prompts().Unexpected(), QStringList());
}
