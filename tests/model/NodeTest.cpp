// Nodes and their properties: records against bytes from the field tables,
// window numbering and hit tests, the settings dialog.
#include "ModelTestSupport.h"

#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxNodeProperties.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace model;
using modeltest::FakeWindow;
using modeltest::Hex;
using modeltest::ReadInto;
using modeltest::Written;
using NodeRecord = modeltest::ProgramTest;
using NodeWindows = modeltest::ProgramTest;
using NodeSound = modeltest::ProgramTest;
using NodeProperties = modeltest::ProgramTest;

namespace {

std::shared_ptr<FakeWindow> Window(qint32 kind, qint16 left, qint16 top, qint16 width, qint16 height)
{
    auto window = std::make_shared<FakeWindow>();
    window->setWinType(kind);
    window->setLeft(left);
    window->setTop(top);
    window->setWidth(width);
    window->setHeight(height);
    return window;
}

std::shared_ptr<classMxNode> Node()
{
    auto node = std::make_shared<classMxNode>();
    node->Initialize();
    return node;
}

std::shared_ptr<classMxLink> Link(qint32 action, const QString& data, int id)
{
    auto link = std::make_shared<classMxLink>();
    link->setAction(action);
    link->setData(data);
    link->setId(id);
    return link;
}

// Editor services that keep what the settings dialog sends out: matched holds the two link
// collections, and LinkDescr gives a text the test can predict. It reads front(), so it needs at
// least one link.
class RecordingServices : public ModelEditorServices
{
public:
    void MatchWindowLinks(const MxLinks& oldLinks, const MxLinks& newLinks) override
    {
        matched = {oldLinks, newLinks};
    }
    QString LinkDescr(const MxLinks& links) override
    {
        return QStringLiteral("Vai al nodo ") + links->front()->Data();
    }
    void SelectWindow(const std::shared_ptr<classMxWindow>&) override {}
    void SelectObject(const std::shared_ptr<ModelObject>&) override {}
    void DeleteNotPrimaryWindow(const std::shared_ptr<classMxLink>&) override {}
    std::pair<MxLinks, MxLinks> matched;
};

} // namespace

TEST_F(NodeRecord, PropertiesAndLinksInTableOrder)
{
    classMxNodeProperties prop;
    prop.Initialize();
    prop.setSection(true);
    prop.setPassword(QStringLiteral("pw"));
    prop.setCanBeFound(true);
    prop.setDescription(QStringLiteral("Nodo"));
    prop.StartLink()->push_back(Link(1, QStringLiteral("3"), 1));
    // Numbers are little-endian and a Boolean is FFFF or 0000. In order: Section true,
    // StopPrevSound false, the password as length 2 and "pw", CanBeFound true, the description as
    // length 4 and "Nodo", then a 4-byte link count of 1. The link has its action in 4 bytes, its
    // data as length 1 and 33 for "3", and its Id in 2 bytes.
    const QByteArray stored = Hex("FFFF 0000 0200 7077 FFFF 0400 4E6F646F 01000000"
                                  "01000000 0100 33 0100");
    EXPECT_EQ(Written(prop), stored);

    classMxNodeProperties read;
    read.Initialize();
    EXPECT_EQ(ReadInto(read, stored), stored.size());
    EXPECT_TRUE(read.Section());
    EXPECT_FALSE(read.StopPrevSound());
    EXPECT_EQ(read.Password(), QStringLiteral("pw"));
    EXPECT_TRUE(read.CanBeFound());
    EXPECT_EQ(read.Description(), QStringLiteral("Nodo"));
    ASSERT_EQ(read.StartLink()->size(), 1u);
    EXPECT_EQ(read.StartLink()->front()->Data(), QStringLiteral("3"));
}

TEST_F(NodeRecord, NoStartLinksKeepTheCollection)
{
    classMxNodeProperties prop;
    prop.Initialize();
    const MxLinks before = prop.StartLink();
    // Two flags, an empty password, a flag, an empty description and a link count of 0. The check
    // that follows compares pointers: reading no links must not swap a collection that others may
    // already hold.
    ReadInto(prop, Hex("0000 0000 0000 0000 0000 00000000"));
    EXPECT_EQ(prop.StartLink(), before);
}

TEST_F(NodeRecord, InitializeLeavesTheSharedStartLinksToTheOtherOwner)
{
    classMxNodeProperties prop;
    prop.Initialize();
    auto shared = std::make_shared<MxLinkCollection>();
    shared->push_back(Link(1, QStringLiteral("3"), 1));
    prop.setStartLink(shared);
    // The second Initialize must let go of the shared collection without emptying it, because
    // another owner still uses it. The record is written before StartLink is called, and its last
    // four bytes are the link count.
    prop.Initialize();
    // Written before the links are asked for: none.
    EXPECT_EQ(Written(prop).right(4), Hex("00000000"));
    ASSERT_TRUE(prop.StartLink());
    EXPECT_TRUE(prop.StartLink()->empty());
    // This link goes into the new collection, so shared stays at one. StartLink must also give the
    // same collection when called again, or links pushed through it would be lost.
    prop.StartLink()->push_back(Link(1, QStringLiteral("4"), 2));
    EXPECT_EQ(shared->size(), 1u);
    EXPECT_EQ(prop.StartLink(), prop.StartLink());
}

TEST_F(NodeRecord, WindowsFollowTheirKind)
{
    modeltest::InstallFakeWindowKinds();
    auto node = Node();
    node->AddWindow(Window(3, 15, 30, 300, 150), true);
    // sound none, State 1, empty properties, one window of kind 3.
    const QByteArray stored = Hex("FFFF 01000000 0000 0000 0000 0000 0000 00000000"
                                  "01000000 03000000 0100 FFFF 0F00 1E00 2C01 9600");
    EXPECT_EQ(Written(*node), stored);

    auto read = std::make_shared<classMxNode>();
    EXPECT_EQ(ReadInto(*read, stored), stored.size());
    ASSERT_EQ(read->Win().size(), 1u);
    // FakeWindow's record has no kind and the factory ignores the code, so the 3 can come only
    // from the kind stored in front of that record.
    EXPECT_EQ(read->Win()[0]->WinType(), 3);
    EXPECT_EQ(read->Win()[0]->Id(), 1);
    EXPECT_TRUE(read->Win()[0]->Primary());
    EXPECT_EQ(read->State(), 1);
    EXPECT_EQ(read->SoundIndex(), -1);
}

TEST_F(NodeRecord, UnknownWindowKindFailsTheReadAndKeepsTheNode)
{
    modeltest::InstallFakeWindowKinds();
    auto node = Node();
    node->AddWindow(Window(7, 0, 0, 10, 10), false);
    const QByteArray before = Written(*node);
    // Section is true, the sound index is 2 and the first window, of kind 3, is valid; the second
    // has the unknown kind 8. What was read up to there must be dropped, or the node would be half
    // old and half new. The factory builds a window for any code, so it is not what refuses the 8.
    const QByteArray stored = Hex("0200 01000000 FFFF 0000 0000 0000 0000 00000000"
                                  "02000000 03000000 0100 0000 0000 0000 0A00 0A00"
                                  "08000000 0200 0000 0000 0000 0A00 0A00");
    modeltest::Reports reports;
    EXPECT_THROW(ReadInto(*node, stored), platform::Error);
    EXPECT_EQ(reports.Texts(), QStringList{QStringLiteral("classMxNode.GetFromFile: tipo di finestra non riconosciuto")});
    EXPECT_EQ(Written(*node), before);
    EXPECT_FALSE(node->Prop()->Section());
}

TEST_F(NodeRecord, HugeWindowCountFailsBeforeReading)
{
    auto node = Node();
    // The last four bytes are 0x7FFFFFFF, a count of 2147483647 windows with nothing behind it.
    // The read must end in an error and not try to make room for them.
    EXPECT_THROW(ReadInto(*node, Hex("FFFF 01000000 0000 0000 0000 0000 0000 00000000 FFFFFF7F")), platform::Error);
}

TEST_F(NodeWindows, NumbersFollowTheHighestInUse)
{
    auto node = Node();
    for (int i = 0; i < 3; ++i)
        node->AddWindow(Window(3, 0, 0, 10, 10), false);
    node->RemoveWindow(2);
    // The windows got 1, 2 and 3. With 2 removed, Win()[1] is window 3, renumbered here to 5, so
    // the next number is 6: the highest plus one, with the gap left open.
    node->Win()[1]->setId(5); // windows 1 and 5
    node->AddWindow(Window(7, 0, 0, 10, 10), false);
    EXPECT_EQ(node->Win().back()->Id(), 6);
    // With 6 gone the highest is 5 again and 6 is given once more: the number comes from the
    // windows present, not from a running counter.
    node->RemoveWindow(6);
    node->AddWindow(Window(7, 0, 0, 10, 10), false);
    EXPECT_EQ(node->Win().back()->Id(), 6);

    modeltest::Reports reports;
    // 32767 is the largest 16-bit Id, so there is no next number: AddWindow reports it, gives
    // false and leaves the list at three windows. The two calls after it are also refused with a
    // report.
    node->Win().back()->setId(32767);
    EXPECT_FALSE(node->AddWindow(Window(7, 0, 0, 10, 10), false));
    EXPECT_EQ(node->Win().size(), 3u);
    node->RemoveWindow(99);
    node->AddWindow(std::make_shared<classMxLink>(), false);
    EXPECT_EQ(reports.Texts(), (QStringList{
        QStringLiteral("classMxNode.NewWindowId: numero massimo raggiunto"),
        QStringLiteral("classMxNode.RemoveWindow: finestra non trovata nel nodo"),
        QStringLiteral("classMxNode.AddWindow: oggetto non valido")}));
    EXPECT_EQ(node->Win().size(), 3u);
}

TEST_F(NodeWindows, BackgroundGoesFirstAndPrimaryIsFound)
{
    auto node = Node();
    node->AddWindow(Window(3, 0, 0, 10, 10), false);
    node->AddWindow(Window(3, 0, 0, 10, 10), true);
    // The background, kind 0, is added last and gets Id 3 but moves to the front, so the list is
    // Ids 3, 1, 2. PrimaryPresent(3) gives 3 because the primary window of kind 3, Id 2, stands
    // third: the result is a position counted from 1, with 0 for none.
    node->AddWindow(Window(0, 0, 0, 10, 10), true);
    EXPECT_EQ(node->Win().front()->WinType(), 0);
    EXPECT_EQ(node->PrimaryPresent(3), 3);
    EXPECT_EQ(node->PrimaryPresent(0), 1);
    EXPECT_EQ(node->PrimaryPresent(5), 0);
    EXPECT_EQ(node->FindWinById(3), node->Win().front());
    EXPECT_EQ(node->FindWinById(9), nullptr);
}

TEST_F(NodeWindows, ClickedWinPrefersWhatIsOnScreen)
{
    QWidget stage;
    auto* slide = new QWidget(&stage);
    auto* image = new QWidget(&stage);
    auto* movie = new QWidget(&stage);
    // The stage is never shown, so isVisible() is false for all three children; the explicit
    // hide() is what sets the movie apart.
    movie->hide();
    auto node = Node();
    auto background = Window(0, 0, 0, 9000, 9000);
    auto imageWin = Window(3, 100, 100, 1000, 1000);
    auto movieWin = Window(5, 500, 500, 1000, 1000);
    background->setViewer(slide);
    imageWin->setViewer(image);
    movieWin->setViewer(movie);
    node->AddWindow(imageWin, true);
    node->AddWindow(movieWin, true);
    node->AddWindow(background, true);

    // The list runs background, image, movie, with later windows in front. The point 600,600 lies
    // in all three, and the hidden movie is passed over; 1400,1400 is beyond the image. The
    // image's last column hit is 1098, as 1099 is 100 + 1000 - 1.
    EXPECT_EQ(node->ClickedWin(600, 600), imageWin);     // hidden movie in front
    EXPECT_EQ(node->ClickedWin(1400, 1400), background); // the hidden movie gives way
    EXPECT_EQ(node->ClickedWin(1098, 1098), imageWin);   // x < Left + Width - 1
    EXPECT_EQ(node->ClickedWin(1099, 300), background);
    EXPECT_EQ(node->ClickedWin(-1, 0), nullptr);
    image->hide();
    EXPECT_EQ(node->ClickedWin(300, 300), background);
}

TEST_F(NodeWindows, FindWinByViewerMatchesNameAndIndex)
{
    QWidget stage;
    auto makeViewer = [&](const char* name) {
        auto* w = new QWidget(&stage);
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    auto node = Node();
    auto first = Window(3, 0, 0, 10, 10);
    auto second = Window(3, 0, 0, 10, 10);
    auto background = Window(0, 0, 0, 10, 10);
    first->setViewer(makeViewer("MxWinImage(0)"));
    second->setViewer(makeViewer("MxWinImage(1)"));
    background->setViewer(makeViewer("MxSlide"));
    node->AddWindow(first, true);
    node->AddWindow(second, false);
    node->AddWindow(background, true);

    // This widget belongs to no window in the node; it matches second because their object names
    // are equal. A different name with the same index finds nothing.
    QWidget* other = makeViewer("MxWinImage(1)");
    EXPECT_EQ(node->FindWinByViewer(other), second);
    other->setObjectName(QStringLiteral("MxWinText(1)"));
    EXPECT_EQ(node->FindWinByViewer(other), nullptr);
    other->setObjectName(QStringLiteral("MxSlide"));
    EXPECT_EQ(node->FindWinByViewer(other), background);
}

TEST_F(NodeSound, FullPathThroughTheDocument)
{
    auto node = Node();
    modeltest::Reports reports;
    EXPECT_EQ(node->SndFile(), QString());
    EXPECT_EQ(reports.Texts(), QStringList{QStringLiteral("classMxNode.SndFile: oggetto Doc non assegnato")});

    auto doc = std::make_shared<classOvdDocument>();
    doc->setFileName(QStringLiteral("C:\\Lavori\\demo.ovd"));
    node->setDoc(doc);
    EXPECT_EQ(node->SndFile(), QString());
    node->setSndFile(QStringLiteral("C:\\Lavori\\suoni\\a.wav"));
    EXPECT_GE(node->SoundIndex(), 0);
    EXPECT_EQ(node->SndFile().toLower(), QStringLiteral("c:\\lavori\\suoni\\a.wav"));
}

TEST_F(NodeProperties, PasswordComparison)
{
    classMxNodeProperties prop;
    prop.Initialize();
    prop.setPassword(QStringLiteral("segreto"));
    EXPECT_TRUE(prop.PasswordMatches(QStringLiteral("segreto")));
    EXPECT_FALSE(prop.PasswordMatches(QStringLiteral("segret")));
    EXPECT_FALSE(prop.PasswordMatches(QStringLiteral("segretO")));
    EXPECT_FALSE(prop.PasswordMatches(QStringLiteral("segreto1")));
    prop.setPassword(QString());
    EXPECT_TRUE(prop.PasswordMatches(QString()));
}

TEST_F(NodeProperties, DialogOnTheFirstNodeOffersNoPassword)
{
    modeltest::DialogScope dialogs;
    classMxNodeProperties prop;
    prop.Initialize();
    prop.setPassword(QStringLiteral("segreto"));
    prop.setCurrentNode(1);
    prop.ShowDialog();
    // nodeShown was copied before the dialog was answered, so it holds what the model filled in.
    // For node 1 the stored password is kept out of the exchange but not lost, and an empty
    // description is offered as "Nodo 1". No answer is scripted, which counts as a cancel.
    const NodePropertiesDialog& shown = dialogs->nodeShown;
    EXPECT_FALSE(shown.passwordEnabled);
    EXPECT_EQ(shown.txtPassword, QString());
    EXPECT_EQ(shown.txtDescription, QStringLiteral("Nodo 1"));
    EXPECT_FALSE(prop.Modified());
    EXPECT_EQ(prop.Password(), QStringLiteral("segreto"));
}

TEST_F(NodeProperties, ConfirmedDialogTakesItsValuesAndMatchesWindowLinks)
{
    modeltest::DialogScope dialogs;
    auto services = std::make_shared<RecordingServices>();
    testsupport::InstalledServices().editor = services;
    classMxNodeProperties prop;
    prop.Initialize();
    prop.setCurrentNode(4);
    prop.setDescription(QStringLiteral("Inizio"));
    const auto link = Link(1, QStringLiteral("7"), 1);
    prop.StartLink()->push_back(link);
    const MxLinks oldLinks = prop.StartLink();

    const auto added = Link(6, QStringLiteral("|2|b.bmp"), 2);
    dialogs->node = [&](NodePropertiesDialog& d) {
        d.chkSection = 1;
        d.chkStopSound = 1;
        d.chkPassword = 1;
        d.txtPassword = QStringLiteral("nuova");
        d.chkCanBeFound = 1;
        d.txtDescription = QStringLiteral("Capitolo");
        d.StartLink->push_back(added);
        return true;
    };
    prop.ShowDialog();
    // The copy shares its StartLink collection with the dialog, so it also contains the link
    // pushed by the answer; front() is still the link from before.
    const NodePropertiesDialog& shown = dialogs->nodeShown;
    EXPECT_EQ(shown.txtLink, QStringLiteral("Vai al nodo 7"));
    EXPECT_EQ(shown.txtDescription, QStringLiteral("Inizio"));
    EXPECT_NE(shown.StartLink, oldLinks);             // a collection of its own ...
    EXPECT_EQ(shown.StartLink->front(), link);        // ... of the same link objects

    EXPECT_TRUE(prop.Modified());
    EXPECT_TRUE(prop.Section());
    EXPECT_TRUE(prop.StopPrevSound());
    EXPECT_EQ(prop.Password(), QStringLiteral("nuova"));
    EXPECT_TRUE(prop.CanBeFound());
    EXPECT_EQ(prop.Description(), QStringLiteral("Capitolo"));
    ASSERT_EQ(prop.StartLink()->size(), 2u);
    EXPECT_EQ(services->matched.first, oldLinks);
    EXPECT_EQ(services->matched.second, prop.StartLink());
}
