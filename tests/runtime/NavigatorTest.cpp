/*
 * Checks the trail of visited nodes by itself, then the navigator that fills it and walks back
 * along it. A jump is refused or carried out; Jump returns the outcome with its notice, while
 * JumpToNode also shows it. Stored nodes go onto the trail, which going back to a node or to a
 * section takes off again. The fakes' call lists grow through a test, so they are cleared where an
 * exact list is compared. Most navigator tests start on node 1 with one entry on the trail.
 */
#include "tests/runtime/NavigationTestSupport.h"
#include "tests/support/ScopedProgram.h"

#include "runtime/MxSlide.h"
#include "runtime/NextNodes.h"
#include "runtime/classNavigator.h"
#include "runtime/classWalkTrail.h"
#include "runtime/frmBuilder.h"

#include "common/frmInputValue.h"
#include "model/classMxButton.h"
#include "model/classMxNode.h"
#include "model/classMxNodeProperties.h"
#include "model/classMxTextField.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "platform/fx/FxPicture.h"
#include "platform/imaging/PictureCache.h"
#include "platform/ui/ModalRunner.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace runtimetest;
using platform::MsgIcon;
using platform::MsgResult;

namespace {

const QString kWarning = QStringLiteral("Attenzione !\nLe risorse del gestore della navigazione si stanno "
                                        "esaurendo.\nE' consigliabile riavviare il programma appena possibile.");

// Answers the node's password question.
platform::ModalHookFunction TypePassword(const QString& typed)
{
    // The typed text is captured by value, because the hook runs after this function has returned.
    // The cast throws if a dialog other than the input box opens.
    return [typed](QDialog& dialog) {
        auto& form = dynamic_cast<common::frmInputValue&>(dialog);
        EXPECT_EQ(form.lblPrompt->text(), QStringLiteral("Questo nodo è stato protetto. Per poterci accedere è "
                                                         "necessario inserire la password."));
        // The box must hide what is typed.
        EXPECT_EQ(form.txtValue->echoMode(), QLineEdit::Password);
        form.txtValue->setText(typed);
        form.cmdOk->click();
    };
}

} // namespace

// An entry holds the document's index and the node, while GetPrevNode answers with the full name.
// It drops the last entry and answers with the new last one: from 0|1, 1|4, 0|7 the first call
// drops 0|7 and gives b.ovd|4, the second drops 1|4 and gives a.ovd|1. A single entry is answered
// but not dropped.
TEST(WalkTrailTest, EntriesAndGoingBack)
{
    testsupport::ScopedProgram program;
    runtime::classWalkTrail trail;
    EXPECT_EQ(trail.GetPrevNode(), QStringLiteral("|0")) << "an empty trail answers no document";
    trail.StoreNode(QStringLiteral("C:\\a.ovd"), 1);
    EXPECT_EQ(trail.GetPrevNode(), QStringLiteral("C:\\a.ovd|1")) << "one entry answers itself";
    EXPECT_EQ(trail.Count(), 1);
    trail.StoreNode(QStringLiteral("C:\\b.ovd"), 4);
    trail.StoreNode(QStringLiteral("C:\\a.ovd"), 7);
    EXPECT_EQ(trail.Entry(0), QStringLiteral("0|1"));
    EXPECT_EQ(trail.Entry(1), QStringLiteral("1|4"));
    EXPECT_EQ(trail.Entry(2), QStringLiteral("0|7")) << "a document keeps its index";
    EXPECT_EQ(trail.GetPrevNode(), QStringLiteral("C:\\b.ovd|4"));
    EXPECT_EQ(trail.Count(), 2) << "the entry gone back to stays";
    EXPECT_EQ(trail.GetPrevNode(), QStringLiteral("C:\\a.ovd|1"));
    trail.Clear();
    EXPECT_EQ(trail.Count(), 0);
    // b.ovd was the second name ever stored, so it is still index 1 on an emptied trail.
    trail.StoreNode(QStringLiteral("C:\\b.ovd"), 2);
    EXPECT_EQ(trail.Entry(0), QStringLiteral("1|2")) << "the names outlive Clear";
}

// The first 10000 stores are silent and the 10001st warns. The next four are silent and the
// 10006th warns again. Every one is kept, the warned ones too, which gives the count of 10006.
TEST(WalkTrailTest, WarnsOnThe10001stStoreAndEveryFifthAfter)
{
    testsupport::ScopedProgram program;
    runtime::classWalkTrail trail;
    for (int i = 0; i < 10000; ++i)
        ASSERT_TRUE(trail.StoreNode(QStringLiteral("C:\\a.ovd"), 2).Empty());
    const common::Notice warning{kWarning, MsgIcon::Information};
    EXPECT_EQ(trail.StoreNode(QStringLiteral("C:\\a.ovd"), 3), warning);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(trail.StoreNode(QStringLiteral("C:\\a.ovd"), 3).Empty());
    EXPECT_EQ(trail.StoreNode(QStringLiteral("C:\\a.ovd"), 3), warning);
    EXPECT_EQ(trail.Count(), 10006) << "nothing is refused";
    EXPECT_TRUE(program.prompts().Asked().empty()) << "the caller shows the warning";
}

// The first jump is made in edit mode and leaves one entry, 0|1, on the trail. Only the editor's
// calls are cleared after it; a test that compares another fake's list must clear that one itself.
class NavigatorTest : public NavigationTest
{
protected:
    NavigatorTest()
    {
        Navigator().JumpToNode(1, true, true);
        editor->calls.clear();
    }
};

TEST_F(NavigatorTest, AJumpShowsTheNodeInItsOrder)
{
    SetPlayMode(true);
    paths->recording = true;
    // With the base set to the document's own folder, the recorded name is the bare "doc.ovd".
    paths->base = m_suite;
    // Gives the node something to run on entry; Memorized() below shows that it did.
    Node(3)->Prop()->StartLink()->push_back(Link(8, QString()));
    speech->calls.clear();
    question->calls.clear();

    Navigator().JumpToNode(3, true, false);

    EXPECT_EQ(Navigator().CurrNode(), 3);
    EXPECT_EQ(Navigator().Trail().Count(), 2);
    EXPECT_EQ(Navigator().Trail().Entry(1), QStringLiteral("0|3"));
    // Each fake has its own list, so the order is checked within a service but not between one
    // service and another.
    EXPECT_EQ(question->calls, (QStringList{QStringLiteral("AddNode 1"), QStringLiteral("UpdateTextFields"),
                                            QStringLiteral("StartTime")}));
    EXPECT_EQ(paths->calls, QStringList{QStringLiteral("AddNode doc.ovd 3")});
    // This 3 is a number of minutes, the value NavPathPlayer::AutoStartDelay answers, and not the
    // node. The list was never cleared, so it also shows that the fixture's jump in edit mode
    // armed no timer.
    EXPECT_EQ(player->calls, QStringList{QStringLiteral("ArmIdleTimer 3")});
    EXPECT_EQ(editor->calls, (QStringList{QStringLiteral("pnlStatusNode 3"), QStringLiteral("UpdateNodeStatus")}));
    EXPECT_TRUE(Node(3)->Visited());
    EXPECT_TRUE(Node(3)->Memorized()) << "the start links ran";
    EXPECT_EQ(speech->calls, QStringList{QStringLiteral("Reset")});
}

TEST_F(NavigatorTest, ARecordingsWarningIsShownAsTheNodeIsRecordedAndTheJumpGoesOn)
{
    paths->recording = true;
    paths->base = m_suite;
    // The path player hands this notice back from AddNode. It is shown, but unlike a refusal it
    // does not stop the jump.
    paths->told = {QStringLiteral("Il nome del documento non si registra"), MsgIcon::Exclamation};
    Prompts().AnswerMessage(MsgResult::Ok);
    Navigator().JumpToNode(3, true, false);
    EXPECT_EQ(Prompts().Messages(), QStringList{QStringLiteral("Il nome del documento non si registra")});
    EXPECT_EQ(Prompts().Asked().back().icon, MsgIcon::Exclamation);
    EXPECT_EQ(Navigator().CurrNode(), 3);
}

// Numbers below 1 and above 5 do not exist, while a freed node keeps its number and is reported as
// deleted, with a milder icon. Node and trail are checked after each case, so a refused jump may
// not store anything either.
TEST_F(NavigatorTest, RefusedJumpsLeaveNodeAndTrail)
{
    document->FreeNode(4);
    struct Case
    {
        qint16 node;
        QString message;
        MsgIcon icon;
    };
    const Case cases[] = {
        {0, QStringLiteral("Il nodo richiesto non esiste"), MsgIcon::Critical},
        {-3, QStringLiteral("Il nodo richiesto non esiste"), MsgIcon::Critical},
        {6, QStringLiteral("Il nodo richiesto non esiste"), MsgIcon::Critical},
        {4, QStringLiteral("Il nodo richiesto è stato cancellato"), MsgIcon::Exclamation},
    };
    for (const Case& c : cases) {
        Prompts().AnswerMessage(MsgResult::Ok);
        Navigator().JumpToNode(c.node, true, false);
        EXPECT_EQ(Prompts().Asked().back().text, c.message) << c.node;
        EXPECT_EQ(Prompts().Asked().back().icon, c.icon) << c.node;
        EXPECT_EQ(Navigator().CurrNode(), 1);
        EXPECT_EQ(Navigator().Trail().Count(), 1);
    }
}

// Jump leaves the showing to its caller, so the notice is compared in full, title included. A
// cancelled password gives an empty notice: the user has already decided and there is nothing to
// tell.
TEST_F(NavigatorTest, ARefusedJumpIsReturnedAndShownByItsCaller)
{
    document->FreeNode(4);
    Node(2)->Prop()->setPassword(QStringLiteral("segreto"));
    SetPlayMode(true);
    struct Case
    {
        const char* name;
        qint16 node;
        // What the password box is given, when it is asked.
        std::function<void(QDialog&)> password;
        QString message;
        MsgIcon icon;
        QString title;
    };
    const auto cancel = [](QDialog& dialog) { dynamic_cast<common::frmInputValue&>(dialog).cmdAnnulla->click(); };
    const Case cases[] = {
        {"no such node", 6, nullptr, QStringLiteral("Il nodo richiesto non esiste"), MsgIcon::Critical, QString()},
        {"a deleted node", 4, nullptr, QStringLiteral("Il nodo richiesto è stato cancellato"), MsgIcon::Exclamation,
         QString()},
        {"a wrong password", 2, TypePassword(QStringLiteral("sbagliata")),
         QStringLiteral("La password inserita non è corretta."), MsgIcon::Critical, QStringLiteral("Protezione")},
        {"a cancelled password", 2, cancel, QString(), MsgIcon::None, QString()},
    };
    for (const Case& c : cases) {
        std::optional<platform::ModalHook> hook;
        // An empty function means that no password box is expected. The hook lasts for this pass
        // only, so it cannot answer for the next case.
        if (c.password)
            hook.emplace(c.password);
        const runtime::JumpResult result = Navigator().Jump(c.node, true, false);
        EXPECT_FALSE(result.done) << c.name;
        EXPECT_EQ(result.notice, (common::Notice{c.message, c.icon, c.title})) << c.name;
        EXPECT_TRUE(Prompts().Asked().empty()) << c.name << ": the navigator shows nothing itself";
        EXPECT_EQ(Navigator().CurrNode(), 1) << c.name;
    }
    // The refusals leave nothing behind that would block a later jump.
    EXPECT_TRUE(Navigator().Jump(3, true, false).done);
    EXPECT_EQ(Navigator().CurrNode(), 3);
}

// A refused text save does not cut the questions short: the other windows are still asked about,
// and only then is the jump given up.
TEST_F(NavigatorTest, EditModeOffersToSaveWindowsAndCancelKeepsTheNode)
{
    editor->savesTexts = false;
    Navigator().JumpToNode(2, true, false);
    EXPECT_EQ(Navigator().CurrNode(), 1);
    EXPECT_EQ(editor->calls, (QStringList{QStringLiteral("SaveTextWindows"), QStringLiteral("SaveOleWindows")}))
        << "both questions are asked";
    editor->savesTexts = true;
    Navigator().JumpToNode(2, true, false);
    EXPECT_EQ(Navigator().CurrNode(), 2);
}

TEST_F(NavigatorTest, PasswordIsAskedInPlayModeOnEveryEntryOnly)
{
    Node(2)->Prop()->setPassword(QStringLiteral("segreto"));
    Navigator().JumpToNode(2, true, false);
    EXPECT_EQ(Navigator().CurrNode(), 2) << "edit mode asks nothing";
    // Leaves three entries, for nodes 1, 2 and 1, which the count after the wrong password must
    // still match.
    Navigator().JumpToNode(1, true, false);

    SetPlayMode(true);
    {
        // Only the capital differs from the stored password, so the comparison is case-sensitive.
        platform::ModalHook hook(TypePassword(QStringLiteral("Segreto")));
        Prompts().AnswerMessage(MsgResult::Ok);
        Navigator().JumpToNode(2, true, false);
        EXPECT_EQ(hook.Calls(), 1);
    }
    ASSERT_EQ(Prompts().Asked().size(), 1u);
    EXPECT_EQ(Prompts().Asked()[0].text, QStringLiteral("La password inserita non è corretta."));
    EXPECT_EQ(Prompts().Asked()[0].title, QStringLiteral("Protezione"));
    EXPECT_EQ(Prompts().Asked()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(Navigator().CurrNode(), 1);
    EXPECT_EQ(Navigator().Trail().Count(), 3);
    {
        // Cancelling shows no message, so no answer is prepared.
        platform::ModalHook cancel([](QDialog& dialog) {
            dynamic_cast<common::frmInputValue&>(dialog).cmdAnnulla->click();
        });
        Navigator().JumpToNode(2, true, false);
    }
    EXPECT_EQ(Navigator().CurrNode(), 1);
    // Two entries in a row, because a correct password must not be remembered for the next visit.
    for (int entry = 0; entry < 2; ++entry) {
        platform::ModalHook hook(TypePassword(QStringLiteral("segreto")));
        Navigator().JumpToNode(2, true, false);
        EXPECT_EQ(hook.Calls(), 1) << "asked again on entry " << entry;
        EXPECT_EQ(Navigator().CurrNode(), 2);
        Navigator().JumpToNode(1, true, false);
    }
}

TEST_F(NavigatorTest, AJumpEmptiesTheStageViewerFirst)
{
    runtime::MxSlide& slide = *runtime::Builder().mxwBackg;
    // Puts a visible picture on the stage viewer, standing for what the node being left had on
    // show.
    platform::fx::FxPicture* left = slide.fxiImage.Load(1);
    left->setVisible(true);
    ASSERT_FALSE(left->isHidden());

    Navigator().JumpToNode(2, true, false);

    EXPECT_TRUE(left->isHidden()) << "an object of the node left stays on the stage";
    EXPECT_EQ(Navigator().CurrNode(), 2);
}

// From a trail of 1, 2, 3, going back gives 2, then 1. With one entry left there is nowhere to go,
// so the node stays and there is a beep.
TEST_F(NavigatorTest, BackToPrevNodeInTheSameDocument)
{
    Navigator().JumpToNode(2, true, false);
    Navigator().JumpToNode(3, true, false);
    Navigator().BackToPrevNode();
    EXPECT_EQ(Navigator().CurrNode(), 2);
    EXPECT_EQ(Navigator().Trail().Count(), 2) << "going back stores nothing";
    Navigator().BackToPrevNode();
    EXPECT_EQ(Navigator().CurrNode(), 1);
    Navigator().BackToPrevNode();
    EXPECT_EQ(Navigator().CurrNode(), 1);
    EXPECT_EQ(Prompts().Beeps(), 1) << "the only entry is the node shown";

    Navigator().JumpToNode(3, true, false);
    Navigator().JumpToNode(2, true, false);
    // The trail is now 1, 3, 2. Going back from 2 meets the deleted 3, reports it and carries on
    // to 1, so the user is not stuck in front of a node that no longer exists.
    document->FreeNode(3);
    Prompts().AnswerMessage(MsgResult::Ok);
    Navigator().BackToPrevNode();
    EXPECT_EQ(Prompts().Messages().back(), QStringLiteral("Il nodo richiesto è stato cancellato"));
    EXPECT_EQ(Navigator().CurrNode(), 1);
    EXPECT_EQ(Navigator().Trail().Entry(Navigator().Trail().Count() - 1), QStringLiteral("0|1"));
}

TEST_F(NavigatorTest, BackToAnotherDocumentOpensItAtTheStoredNode)
{
    Navigator().JumpToNode(4, true, false);
    // Renaming the open document is enough for the trail to take the following nodes as another
    // document's. After the next jump it holds doc.ovd|1, doc.ovd|4, altro.ovd|2.
    document->setFileName(Suite(QStringLiteral("altro.ovd")));
    Navigator().JumpToNode(2, true, false);
    document->setModified(true);
    editor->calls.clear();

    // A cancelled save question stops the opening, but the step back along the trail has been
    // taken: altro.ovd|2 is gone.
    editor->savesDocument = false;
    Navigator().BackToPrevNode();
    EXPECT_EQ(editor->calls, (QStringList{QStringLiteral("SaveTextWindows"), QStringLiteral("SaveOleWindows"),
                                          QStringLiteral("AskSaveChanges")}));
    editor->calls.clear();
    editor->savesDocument = true;
    Navigator().BackToPrevNode();
    // The second attempt drops doc.ovd|4 and so arrives at doc.ovd|1. The final 0 asks for the
    // node not to be stored, since its entry is still on the trail.
    EXPECT_EQ(editor->calls.back(), QStringLiteral("OpenDocument %1 1 0").arg(Suite(QStringLiteral("doc.ovd"))));
}

common::AppContext::Variant PlayerVariant()
{
    common::AppContext::Variant player;
    player.version = 2;
    testsupport::PlayerBehaviour(player);
    return player;
}

// Makes no first jump, so the trail starts empty and the calls are not cleared.
class PlayerNavigatorTest : public NavigationTest
{
protected:
    PlayerNavigatorTest() : NavigationTest(PlayerVariant()) {}
};

// The trail holds just doc.ovd|4 and altro.ovd|2, so one step back opens doc.ovd at 4. The
// document is marked modified to show that the player still does not ask.
TEST_F(PlayerNavigatorTest, GoingBackInThePlayerAsksNoSaveQuestion)
{
    Navigator().JumpToNode(4, true, true);
    document->setFileName(Suite(QStringLiteral("altro.ovd")));
    Navigator().JumpToNode(2, true, true);
    document->setModified(true);
    editor->calls.clear();
    Navigator().BackToPrevNode();
    EXPECT_FALSE(editor->calls.contains(QStringLiteral("AskSaveChanges")));
    EXPECT_EQ(editor->calls.back(), QStringLiteral("OpenDocument %1 4 0").arg(Suite(QStringLiteral("doc.ovd"))));
}

// Walks back over nodes without the section mark until one has it, or until node 1. With visits 3,
// 2, 4 and the section on 3, it starts from 4, passes 2 and stops at 3.
TEST_F(NavigatorTest, BackToPrevSection)
{
    struct Case
    {
        const char* name;
        std::vector<int> visits;
        int section;
        int expected;
    };
    const Case cases[] = {
        {"through nodes without sections to node 1", {2, 3, 4}, 0, 1},
        {"to the nearest section", {2, 3, 4}, 3, 3},
        {"a section left behind is passed", {3, 2, 4}, 3, 3},
    };
    for (const Case& c : cases) {
        for (int i = 1; i <= 5; ++i)
            Node(i)->Prop()->setSection(i == c.section);
        // Starts each case afresh: entries left from the case before could otherwise be walked
        // back into. The jump to 1 then gives every trail the same first entry.
        Navigator().ClearTrail();
        Navigator().JumpToNode(1, true, false);
        for (const int visit : c.visits)
            Navigator().JumpToNode(qint16(visit), true, false);
        Navigator().BackToPrevSection();
        EXPECT_EQ(Navigator().CurrNode(), c.expected) << c.name;
    }
}

// Stores straight into the trail, which is much quicker than thousands of jumps. Counting from
// Count() allows for the entry the fixture has already made.
TEST_F(NavigatorTest, AJumpShowsTheTrailsWarning)
{
    // The next node stored is the first beyond the limit.
    for (int i = Navigator().Trail().Count(); i < runtime::classWalkTrail::kWarnAfter; ++i)
        ASSERT_TRUE(Navigator().Trail().StoreNode(document->FileName(), 1).Empty());
    Prompts().AnswerMessage(MsgResult::Ok);
    Navigator().JumpToNode(3, true, false);
    ASSERT_EQ(Prompts().Messages(), QStringList{kWarning});
    EXPECT_EQ(Prompts().Asked().back().icon, MsgIcon::Information);
}

TEST_F(NavigatorTest, BackToPrevSectionStopsAtNode1ForANumberOutsideTheDocument)
{
    Navigator().ClearTrail();
    Navigator().Trail().StoreNode(Suite(QStringLiteral("grande.ovd")), 1);
    // The open document has five nodes, so 40 cannot be looked up in it to see whether it is a
    // section. The walk must end at node 1 without the message a jump to a missing node would
    // show.
    Navigator().Trail().StoreNode(Suite(QStringLiteral("grande.ovd")), 40);
    Navigator().JumpToNode(3, true, false);
    Navigator().BackToPrevSection();
    EXPECT_EQ(Navigator().CurrNode(), 1);
    EXPECT_TRUE(Prompts().Messages().isEmpty());
}

// The same file name means a plain change of node; another name is passed to the editor to open.
// The final 1 asks for the opened node to be stored, where going back passes 0.
TEST_F(NavigatorTest, APlayingPathChangesNodeOrDocument)
{
    Navigator().AutoRouter_ChangeNode(document->FileName(), 3);
    EXPECT_EQ(Navigator().CurrNode(), 3);
    EXPECT_EQ(Navigator().Trail().Count(), 1) << "a path's node is not stored";
    Navigator().AutoRouter_ChangeNode(Suite(QStringLiteral("b.ovd")), 2);
    EXPECT_EQ(editor->calls.back(), QStringLiteral("OpenDocument %1 2 1").arg(Suite(QStringLiteral("b.ovd"))));
}

TEST_F(NavigatorTest, AShownNodePreparesThePicturesOfTheNodesItsLinksJumpTo)
{
    // Writes a real PNG, because the cache has to read it from the disk at the end of the test.
    const auto imageWindow = [&](int node, const QString& picture) {
        QImage image(16, 12, QImage::Format_RGB32);
        image.fill(Qt::green);
        EXPECT_TRUE(image.save(QDir(m_host).filePath(picture), "PNG"));
        auto window = model::classMxWindow::NewOfKind(3);
        window->Initialize();
        Node(node)->AddWindow(window, true);
        window->setFileName(Suite(picture));
        return window;
    };
    const auto jump = [](const QString& data) { return Link(1, data); };
    const auto from = imageWindow(1, QStringLiteral("uno.png"));
    imageWindow(2, QStringLiteral("due.png"));
    imageWindow(3, QStringLiteral("tre.png"));
    imageWindow(4, QStringLiteral("quattro.png"));
    // Of these targets only 3 counts, and once: 1 is the node itself, 99 does not exist, the
    // second 3 is a repeat and -1 means going back.
    for (const QString& target : {QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("99"),
                                  QStringLiteral("3"), QStringLiteral("-1")}) {
        auto button = std::make_shared<model::classMxButton>();
        button->Initialize();
        from->AddButton(button);
        button->AddLink(jump(target), true);
    }
    auto last = std::make_shared<model::classMxButton>();
    last->Initialize();
    from->AddButton(last);
    // Its data names an existing node, so only the action keeps 4 out of the result, and later its
    // picture out of the cache.
    last->AddLink(Link(21, QStringLiteral("4")), true); // a sound, not a jump
    last->AddLink(jump(QStringLiteral("2")), true);

    // Itself, a node that does not exist, going back and repeats are left
    // out.
    EXPECT_EQ(runtime::LikelyNextNodes(*document, 1), (std::vector<qint16>{3, 2}));
    // The pictures follow the order of the nodes passed in, not their numbers.
    EXPECT_EQ(runtime::PicturesOfNodes(*document, {3, 2}),
              (QStringList{Suite(QStringLiteral("tre.png")), Suite(QStringLiteral("due.png"))}));

    // The links of text windows and of the background's text fields count
    // too, window by window.
    auto background = model::classMxWindow::NewOfKind(0);
    background->Initialize();
    Node(5)->AddWindow(background, true);
    auto field = std::make_shared<model::classMxTextField>();
    field->Initialize();
    background->AddTextField(field);
    field->Link()->setAction(1);
    field->Link()->setData(QStringLiteral("2"));
    auto text = model::classMxWindow::NewOfKind(2);
    text->Initialize();
    Node(5)->AddWindow(text, true);
    text->AddLink(jump(QStringLiteral("4")), true);
    // The background's text field gives 2 and the text window 4, in the order the windows were
    // added.
    EXPECT_EQ(runtime::LikelyNextNodes(*document, 5), (std::vector<qint16>{2, 4}));

    auto& cache = platform::imaging::PictureCache::Shared();
    // The cache is shared by the whole program, so pictures left by earlier work could make the
    // checks pass.
    cache.Clear();
    // The fixture showed this node before it had any links, so it is shown again to start the
    // preparing.
    Navigator().JumpToNode(1, true, false);
    // Pictures are prepared in the background; without the wait the checks would depend on timing.
    cache.WaitForPrepared();
    EXPECT_TRUE(cache.Holds(Suite(QStringLiteral("due.png"))));
    EXPECT_TRUE(cache.Holds(Suite(QStringLiteral("tre.png"))));
    EXPECT_FALSE(cache.Holds(Suite(QStringLiteral("quattro.png"))));
}
