// The document file against a hand-made fixture: every value as written,
// saved back byte for byte; damaged files fail and leave the open document.
#include "DocumentTestSupport.h"

#include "model/classFxBorder.h"
#include "model/classFxEffect.h"
#include "model/classMxButton.h"
#include "model/classMxEffect.h"
#include "model/classMxNode.h"
#include "model/classMxNodeProperties.h"
#include "model/classMxTextField.h"
#include "model/classMxWindow.h"
#include "model/classOvdProperties.h"
#include "model/classZoom.h"

#include "platform/ui/ScriptedPrompts.h"
#include "tests/support/FileTrials.h"

#include <gtest/gtest.h>

using namespace model;
using doctest::Fixture;
using doctest::Folder;
using doctest::Rec;
using DocumentFile = modeltest::ProgramTest;

namespace {

// The three files share a base name: "demo.ovd" loses its last three characters and gains "ovf"
// for the list of file names and "ovt" for the list of fonts. The records in the ovd hold indexes
// into these lists. Returns null when Load fails, so callers assert the pointer before using it.
std::shared_ptr<classOvdDocument> LoadFixture(const Folder& folder, QString name = QStringLiteral("demo.ovd"))
{
    const Fixture fixture = doctest::HandMadeDocument();
    folder.Write(name, fixture.ovd);
    folder.Write(name.left(name.size() - 3) + "ovf", fixture.ovf);
    folder.Write(name.left(name.size() - 3) + "ovt", fixture.ovt);
    auto doc = doctest::NewDocument();
    doc->setFileName(folder.Suite(name));
    if (!doc->Load())
        return nullptr;
    return doc;
}

// Writes each link as action:data:id, so a whole list compares in one expectation. Action 3 with
// data "x|y" and id 1 reads "3:x|y:1", and empty data leaves two colons together, as in "6::2".
QStringList LinkTexts(const MxLinks& links)
{
    QStringList texts;
    for (const auto& link : *links)
        texts << QStringLiteral("%1:%2:%3").arg(link->Action()).arg(link->Data()).arg(link->Id());
    return texts;
}

} // namespace

TEST_F(DocumentFile, HandMadeFixtureLoadsEveryValue)
{
    Folder folder;
    std::vector<qint16> status;
    const Fixture fixture = doctest::HandMadeDocument();
    folder.Write("demo.ovd", fixture.ovd);
    folder.Write("demo.ovf", fixture.ovf);
    folder.Write("demo.ovt", fixture.ovt);
    auto doc = doctest::NewDocument();
    doc->setStatusHandler([&status](qint16 p) { status.push_back(p); });
    doc->setFileName(folder.Suite("demo.ovd"));
    ASSERT_TRUE(doc->Load());
    // Load reports 0 at the start and then the share of nodes read. With two nodes that is 50
    // after the first and 100 after the second.
    EXPECT_EQ(status, (std::vector<qint16>{0, 50, 100}));
    EXPECT_FALSE(doc->Modified());
    // File names are stored without the document's folder. The getters for pointers, sounds,
    // windows and button images put it in front, with a backslash whatever the host system uses.
    const QString dir = doc->Path() + '\\';

    const auto& prop = *doc->Prop();
    EXPECT_FALSE(prop.KeepSoundTrack());
    EXPECT_TRUE(prop.KeepLanguage());
    EXPECT_EQ(prop.Password(), "");
    EXPECT_EQ(prop.DocResX(), 800);
    EXPECT_EQ(prop.DocResY(), 600);
    EXPECT_EQ(prop.DefaultPointer(), dir + "arrow.cur");
    // A name that is not set comes back empty, without the folder in front.
    EXPECT_EQ(prop.ButtonPointer(), "");
    EXPECT_EQ(prop.OnClickSound(), dir + "click.wav");
    EXPECT_EQ(prop.BackgColor(), 0x112233);
    const auto& track = *prop.SoundTrack();
    // Sound track entries come back as bare names, without the folder, and an unused entry between
    // two used ones keeps its place.
    EXPECT_EQ(track.GetFileName(0), "a.wav");
    EXPECT_EQ(track.GetFileName(1), "");
    EXPECT_EQ(track.GetFileName(2), "b.mid");
    EXPECT_TRUE(track.LoopList());
    EXPECT_EQ(track.WaveVolume(), 80);
    EXPECT_EQ(track.MidiVolume(), 60);

    ASSERT_EQ(doc->Nodes().size(), 2u);
    // Node numbers start at 1, while the windows of a node are indexed from 0.
    const auto node1 = doc->Node(1);
    EXPECT_EQ(node1->SndFile(), dir + "node1.wav");
    EXPECT_EQ(node1->State(), 1);
    EXPECT_TRUE(node1->Prop()->Section());
    EXPECT_TRUE(node1->Prop()->CanBeFound());
    EXPECT_EQ(node1->Prop()->Description(), "Inizio");
    EXPECT_EQ(LinkTexts(node1->Prop()->StartLink()), QStringList{"1:2:1"});
    ASSERT_EQ(node1->Win().size(), 4u);

    const auto& backg = *node1->Win()[0];
    EXPECT_EQ(backg.ClassName(), "classMxWinBackg");
    EXPECT_EQ(backg.FileName(), dir + "sfondo.ply");
    EXPECT_EQ(backg.FxEffect()->MEffect(), 5);
    EXPECT_EQ(backg.Height(), 9000);
    EXPECT_EQ(backg.Width(), 12000);
    EXPECT_EQ(backg.Left(), 0);
    EXPECT_EQ(backg.top(), 0);
    EXPECT_TRUE(backg.Primary());
    ASSERT_EQ(backg.Btn()->size(), 1u);
    const auto& button = *backg.Btn()->front();
    EXPECT_EQ(button.Caption(), "Avanti");
    EXPECT_EQ(button.UpImage(), dir + "su.bmp");
    EXPECT_EQ(button.DownImage(), dir + "giu.bmp");
    EXPECT_EQ(button.FontName(), "Arial");
    EXPECT_EQ(button.FontSize(), 12);
    EXPECT_EQ(button.Shape(), 4);
    EXPECT_EQ(button.DownGradient()->EndColor(), 0xFF0000);
    EXPECT_EQ(LinkTexts(button.Lnk()), QStringList{"1:2:1"});
    ASSERT_EQ(backg.Txf()->size(), 1u);
    const auto& field = *backg.Txf()->front();
    EXPECT_EQ(field.FontName(), "Verdana");
    EXPECT_EQ(field.Link()->Action(), 79);
    EXPECT_EQ(field.FxBorder()->BorderWidth(), 2);

    const auto& browser = *node1->Win()[1];
    EXPECT_EQ(browser.WinType(), 1);
    // A stored name may contain a subfolder, which is kept as written.
    EXPECT_EQ(browser.FileName(), dir + "img\\foto");
    EXPECT_EQ(browser.MxEffect()->Mode(), 3);
    EXPECT_EQ(browser.FxBorder()->BorderWidth(), 1);
    EXPECT_EQ(browser.FxEffect()->MEffect(), 3);
    EXPECT_EQ(browser.ScrollBars(), 2);
    EXPECT_EQ(browser.Left(), 100);
    EXPECT_EQ(browser.top(), 200);
    EXPECT_TRUE(browser.Btn()->empty());

    const auto& database = *node1->Win()[2];
    EXPECT_EQ(database.FileName(), dir + "clienti.frt");
    EXPECT_FALSE(database.OptLock());
    EXPECT_EQ(database.Width(), 5000);
    // FindLnkById returns every link that carries the id, in file order, so one id can stand for
    // several actions.
    EXPECT_EQ(LinkTexts(database.FindLnkById(1)), (QStringList{"1:1:1", "3:x|y:1"}));
    // This window has no border object at all, so code that handles windows in general must test
    // FxBorder for null before using it.
    EXPECT_EQ(database.FxBorder(), nullptr);

    const auto& image = *node1->Win()[3];
    EXPECT_EQ(image.ImageMode(), 1);
    EXPECT_EQ(image.ScrollBars(), 3);
    EXPECT_EQ(image.BackColor(), 0x00FF00);
    EXPECT_EQ(image.ZoomProp()->Factor(), 150);
    EXPECT_EQ(image.ZoomProp()->MoveStep(), 3);
    EXPECT_EQ(image.MxEffect()->Mode(), 7);
    ASSERT_EQ(image.Btn()->size(), 1u);
    // The button has neither image nor font, and both come back as empty strings.
    EXPECT_EQ(image.Btn()->front()->UpImage(), "");
    EXPECT_EQ(image.Btn()->front()->FontName(), "");
    // Lnk returns the button's links whatever their ids, here 1 and 2, where FindLnkById would
    // pick out one id.
    EXPECT_EQ(LinkTexts(image.Btn()->front()->Lnk()), (QStringList{"2:a:1", "4:b:2"}));

    const auto node2 = doc->Node(2);
    EXPECT_EQ(node2->SndFile(), "");
    const auto& internet = *node2->Win()[0];
    EXPECT_EQ(internet.FileName(), dir + "pagina.htm");
    EXPECT_EQ(internet.ScrollBars(), 1);
    const auto& movie = *node2->Win()[1];
    // The flags of the movie differ from one another, so two fields read in the wrong order would
    // show in the checks that follow.
    EXPECT_FALSE(movie.AutoPlay());
    EXPECT_TRUE(movie.Enabled());
    EXPECT_TRUE(movie.OptLoop());
    EXPECT_FALSE(movie.OptLock());
    EXPECT_TRUE(movie.Primary());
    EXPECT_TRUE(movie.OptToolBar());
    EXPECT_EQ(movie.Speed(), -50);
    EXPECT_TRUE(movie.StopSound());
    const auto& ole = *node2->Win()[2];
    EXPECT_EQ(ole.BackColor(), 0xC0C0C0);
    EXPECT_TRUE(ole.TranspBackg());
    EXPECT_FALSE(ole.Primary());
    const auto& text = *node2->Win()[3];
    EXPECT_EQ(text.FileName(), dir + "testo.rtf");
    EXPECT_EQ(LinkTexts(text.FindLnkById(2)), (QStringList{"5:nota.txt:2", "6::2"}));
    // An id that no link carries gives an empty list and not a null pointer, so the result can be
    // used directly.
    EXPECT_TRUE(text.FindLnkById(9)->empty());

    // Every window of the document refers back to it.
    for (const auto& node : doc->Nodes())
        for (const auto& window : node->Win())
            EXPECT_EQ(window->Doc(), doc);
}

TEST_F(DocumentFile, SavesTheFixtureBackByteForByte)
{
    Folder folder;
    const auto doc = LoadFixture(folder);
    ASSERT_TRUE(doc);
    // The new name also decides where the two lists go: copia.ovf and copia.ovt are written next
    // to copia.ovd.
    doc->setFileName(folder.Suite("copia.ovd"));
    // Load leaves the flag clear, so it is set by hand to show that Save clears it.
    doc->setModified(true);
    doc->Save();
    EXPECT_FALSE(doc->Modified());
    const Fixture fixture = doctest::HandMadeDocument();
    // Comparing as spaced hex makes a difference readable in the test output.
    EXPECT_EQ(folder.Read("copia.ovd").toHex(' '), fixture.ovd.toHex(' '));
    EXPECT_EQ(folder.Read("copia.ovf"), fixture.ovf);
    EXPECT_EQ(folder.Read("copia.ovt"), fixture.ovt);
    // Neither of these working files may be left behind once Save has finished.
    EXPECT_FALSE(folder.Exists("copia.ovd.commit"));
    EXPECT_FALSE(folder.Exists("copia.ovd.new"));
}

TEST_F(DocumentFile, NewDocumentWithoutNodes)
{
    Folder folder;
    auto doc = doctest::NewDocument();
    doc->setFileName(folder.Suite("vuoto.ovd"));
    doc->Prop()->setDocResX(640);
    doc->Prop()->setDocResY(480);
    doc->Save();
    // The eight identifier bytes are followed by the document's properties. The three -1 values
    // are file indexes that name nothing, and the closing 32-bit 0 is the number of nodes.
    const QByteArray expected = Rec()
                                    .Hex("08 0C 03 05 00 1A 0D 09")
                                    .B(true).B(true).S("").I16(640).I16(480).I16(-1).I16(-1).I16(-1).I32(0)
                                    .S("").S("").S("").S("").B(false).I16(100).I16(100)
                                    .I32(0);
    EXPECT_EQ(folder.Read("vuoto.ovd").toHex(' '), expected.toHex(' '));
    // With no file or font named, Save writes no list files, and the Load below must manage
    // without them.
    EXPECT_FALSE(folder.Exists("vuoto.ovf"));
    EXPECT_FALSE(folder.Exists("vuoto.ovt"));

    std::vector<qint16> status;
    auto read = doctest::NewDocument();
    read->setStatusHandler([&status](qint16 p) { status.push_back(p); });
    read->setFileName(folder.Suite("vuoto.ovd"));
    ASSERT_TRUE(read->Load());
    EXPECT_TRUE(read->Nodes().empty());
    // Progress is reported per node, so without nodes just the initial 0 arrives.
    EXPECT_EQ(status, std::vector<qint16>{0});
}

// A huge file, here a whole document followed by zeros up to a gigabyte,
// is refused before it is read: within its format's limit, and in memory.
TEST_F(DocumentFile, AHugeFileIsRefusedUnread)
{
    Folder folder;
    const Fixture fixture = doctest::HandMadeDocument();
    // The file starts with a whole valid document, so its size is the reason for the refusal and
    // not its first bytes. 1 << 30 bytes are the 1024 MB named in the message, against a limit of
    // 128 MB.
    ASSERT_TRUE(testsupport::MakeSparseFile(folder.Host("enorme.ovd"), 1ll << 30, fixture.ovd));
    folder.Write("enorme.ovf", fixture.ovf);
    platform::ScriptedPrompts prompts;
    prompts.AnswerMessage(platform::MsgResult::Ok);
    auto doc = doctest::NewDocument();
    doc->setFileName(folder.Suite("enorme.ovd"));
    // Created after the files are written, so that just the work of Load is measured.
    const testsupport::ReadWatch watch;
    EXPECT_FALSE(doc->Load());
    // Less than 1 MB read and less than 100 MB of memory growth together show that the size is
    // checked before the content is fetched.
    EXPECT_LT(watch.BytesRead(), 1 << 20);
    EXPECT_LT(watch.PeakGrowth(), 100 << 20);
    EXPECT_EQ(prompts.Messages(), QStringList{"Errore di lettura del file " + folder.Host("enorme.ovd")
                                              + " (Il file è troppo grande (1024 MB; un file di questo tipo ne "
                                                "occupa al massimo 128 MB))"});
}

// A damaged file fails with the read message and leaves the document that
// was open as it was.
struct Damage
{
    const char* name;
    // Receives the bytes of the good fixture and returns the damaged file. Cases that build their
    // own file ignore the argument.
    std::function<QByteArray(const QByteArray& fixture)> file;
};

// ProgramTest already is a gtest fixture, so the parameter comes in through WithParamInterface.
// TestWithParam would bring in a second ::testing::Test base.
class DamagedDocument : public modeltest::ProgramTest, public ::testing::WithParamInterface<Damage>
{
};

namespace {

// Everything that comes before the node count, with the same values as the document without nodes
// above. The caller has to append the count as a 32-bit number and then the nodes.
QByteArray Head()
{
    return Rec().Hex("08 0C 03 05 00 1A 0D 09").B(true).B(true).S("").I16(640).I16(480).I16(-1).I16(-1).I16(-1)
        .I32(0).S("").S("").S("").S("").B(false).I16(100).I16(100);
}

// The first field is the index of the node's sound file, -1 for none, so the record needs no entry
// in the file list.
QByteArray EmptyNode()
{
    return Rec().I16(-1).I32(1).B(false).B(false).S("").B(false).S("").I32(0);
}

} // namespace

// A good document is loaded first, then the same object tries the damaged file. Load has to build
// the new content apart from the current one, because nodes, properties and file list must all
// survive a failure at any point of the file.
TEST_P(DamagedDocument, FailsAndKeepsTheOpenDocument)
{
    Folder folder;
    const auto doc = LoadFixture(folder);
    ASSERT_TRUE(doc);
    const QString openName = doc->FileName();
    folder.Write("rotto.ovd", GetParam().file(doctest::HandMadeDocument().ovd));
    // The file list is intact, so a failure comes from the damaged ovd. The font list is left out,
    // which is no error in itself.
    folder.Write("rotto.ovf", doctest::HandMadeDocument().ovf);

    platform::ScriptedPrompts prompts;
    // More answers than needed may be ready, since a case can report more than once. What counts
    // is the last message, which must name the file and give a reason in brackets.
    for (int i = 0; i < 3; ++i)
        prompts.AnswerMessage(platform::MsgResult::Ok);
    doc->setFileName(folder.Suite("rotto.ovd"));
    EXPECT_FALSE(doc->Load());
    ASSERT_FALSE(prompts.Messages().isEmpty());
    EXPECT_TRUE(prompts.Messages().last().startsWith("Errore di lettura del file " + folder.Host("rotto.ovd") + " ("))
        << prompts.Messages().last().toStdString();
    EXPECT_EQ(prompts.Asked().back().icon, platform::MsgIcon::Critical);

    EXPECT_EQ(doc->Nodes().size(), 2u);
    EXPECT_EQ(doc->Node(1)->Win().size(), 4u);
    EXPECT_EQ(doc->Node(1)->Win()[0]->Doc(), doc);
    EXPECT_EQ(doc->Prop()->DocResX(), 800);
    // The file list is checked as well as the nodes: the windows find their names by index, so a
    // list replaced by the failed Load would give them wrong names.
    EXPECT_EQ(doc->FileList()->GetItem(3), "sfondo.ply");
    // The test itself changed the name before Load, so it sets the old one back before comparing a
    // window's full path.
    doc->setFileName(openName);
    EXPECT_EQ(doc->Node(1)->Win()[0]->FileName(), doc->Path() + "\\sfondo.ply");
}

// Each case breaks one rule of the format, and all must end in the same read message. The
// truncated case drops the last 40 bytes, and the two that follow add bytes behind a complete
// document. The case name becomes part of the gtest name, so it has to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedDocument,
    ::testing::Values(
        Damage{"TruncatedInANode", [](const QByteArray& f) { return f.left(f.size() - 40); }},
        // The last node ends the document.
        Damage{"BytesAfterTheLastNode", [](const QByteArray& f) { return f + QByteArray("\xFF\xFF\x01\x02", 4); }},
        Damage{"ZerosAfterTheLastNode", [](const QByteArray& f) { return f + QByteArray(4096, 0); }},
        Damage{"NodeCountLargerThanTheFile", [](const QByteArray&) { return Head() + Rec().I32(1000) + EmptyNode(); }},
        Damage{"NegativeStringLength",
               [](const QByteArray&) {
                   // The -5 stands where the length of the node's first string is expected.
                   return Head() + Rec().I32(1).I16(-1).I32(1).B(false).B(false).I16(-5).Bytes();
               }},
        Damage{"UnknownWindowKind",
               [](const QByteArray&) {
                   // The first of two nodes announces one window of kind 9. A second node follows,
                   // so the file does not simply end after the unknown kind.
                   return Head() + Rec().I32(2).I16(-1).I32(1).B(false).B(false).S("").B(false).S("").I32(0)
                              .I32(1).I32(9).I16(-1).Bytes() + EmptyNode();
               }},
        Damage{"FileIndexPastTheList",
               [](const QByteArray&) {
                   // An Internet window whose file is entry 40 of a 13-name list.
                   return Head() + Rec().I32(1).I16(-1).I32(1).B(false).B(false).S("").B(false).S("").I32(0)
                              .I32(1).I32(4).Raw(doctest::BorderRecord(0)).I16(40).I16(10).I16(1)
                              .Raw(doctest::EntranceRecord(0)).I16(0).B(true).B(true).I32(0).I16(0).I16(10).Bytes();
               }},
        Damage{"NodeCountAbove32767",
               [](const QByteArray&) {
                   // The count is stored in 32 bits, so 32768 can be written although it is one
                   // more than a signed 16-bit number holds.
                   QByteArray file = Head() + Rec().I32(32768).Bytes();
                   const QByteArray node = EmptyNode();
                   file.reserve(file.size() + node.size() * 32768);
                   // One record is written for each node counted, which sets this case apart from
                   // the one where the count exceeds what the file contains.
                   for (int i = 0; i < 32768; ++i)
                       file += node;
                   return file;
               }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// The first line of the list is the number of names, here 1, so 0 is the one valid index and the
// node's 20 lies past the end. The failure must be reported once, not again by each step it passes
// through.
TEST_F(DocumentFile, FileIndexPastTheListIsOneReport)
{
    Folder folder;
    folder.Write("indice.ovd", Head() + Rec().I32(1).I16(20).I32(1).B(false).B(false).S("").B(false).S("").I32(0)
                                            .I32(0).Bytes());
    folder.Write("indice.ovf", "1\r\nnodo.wav\r\n");
    platform::ScriptedPrompts prompts;
    prompts.AnswerMessage(platform::MsgResult::Ok);
    auto doc = doctest::NewDocument();
    doc->setFileName(folder.Suite("indice.ovd"));
    EXPECT_FALSE(doc->Load());
    EXPECT_EQ(prompts.Messages().size(), 1);
    EXPECT_TRUE(prompts.Unexpected().isEmpty());
}

TEST_F(DocumentFile, AMissingSideFileLoadsAsAListWithoutNames)
{
    // The records still name their slots; without the list every name is
    // gone, and the document opens with its files missing, without a report.
    struct Case
    {
        const char* name;
        bool files;
        bool fonts;
    };
    // Each list is left out alone and then both together, which shows that losing one does not
    // affect names from the other.
    for (const Case& c : {Case{"no file list", false, true}, Case{"no font list", true, false},
                          Case{"neither", false, false}}) {
        SCOPED_TRACE(c.name);
        Folder folder;
        const Fixture fixture = doctest::HandMadeDocument();
        folder.Write("demo.ovd", fixture.ovd);
        if (c.files)
            folder.Write("demo.ovf", fixture.ovf);
        if (c.fonts)
            folder.Write("demo.ovt", fixture.ovt);
        platform::ScriptedPrompts prompts;
        auto doc = doctest::NewDocument();
        doc->setFileName(folder.Suite("demo.ovd"));
        ASSERT_TRUE(doc->Load());
        EXPECT_TRUE(prompts.Asked().empty()) << prompts.Messages().join('\n').toStdString();

        const QString dir = doc->Path() + '\\';
        const auto& backg = *doc->Node(1)->Win()[0];
        const auto& button = *backg.Btn()->front();
        // The record still holds a valid index, so the getter puts the folder in front of an empty
        // name and returns the folder alone. An index of -1 gives an empty string instead.
        EXPECT_EQ(backg.FileName(), c.files ? dir + "sfondo.ply" : dir);
        EXPECT_EQ(doc->Node(1)->Win()[1]->FileName(), c.files ? dir + "img\\foto" : dir);
        EXPECT_EQ(button.FontName(), c.fonts ? "Arial" : "");
        EXPECT_EQ(backg.Txf()->front()->FontName(), c.fonts ? "Verdana" : "");
        // The list has the same 13 slots whether it was read or not. It grows to cover the indexes
        // met in the records, so later lookups stay within range.
        EXPECT_EQ(doc->FileList()->Count(), 13) << "a slot for every index the records hold";
        EXPECT_TRUE(prompts.Unexpected().isEmpty());
    }
}

TEST_F(DocumentFile, FreeNodeReleasesItsNamesAndKeepsTheSlot)
{
    Folder folder;
    const auto doc = LoadFixture(folder);
    ASSERT_TRUE(doc);
    doc->FreeNode(1);
    const auto& files = *doc->FileList();
    // ItemPresent returns the position of a name or -1. These names belong to node 1: its sound,
    // its windows and the images of its buttons.
    for (const char* gone : {"node1.wav", "sfondo.ply", "img\\foto", "clienti.frt", "foto.bmp", "su.bmp", "giu.bmp"})
        EXPECT_EQ(files.ItemPresent(gone), -1) << gone;
    // The pointer belongs to the document's properties and not to the node, so it must survive.
    EXPECT_EQ(files.ItemPresent("arrow.cur"), 0);
    EXPECT_EQ(doc->FontList()->ItemPresent("Arial"), -1);
    // Verdana is still at position 1 after Arial before it has gone. Positions must not move,
    // because records hold them as indexes.
    EXPECT_EQ(doc->FontList()->ItemPresent("Verdana"), 1) << "a text field's font is not released";
    // State 0 marks a free node. The node object stays in the list, emptied, so that the numbers
    // of later nodes do not change.
    EXPECT_EQ(doc->Node(1)->State(), 0);
    EXPECT_TRUE(doc->Node(1)->Win().empty());
    EXPECT_TRUE(doc->Node(1)->Prop()->Description().isEmpty());

    doc->Save();
    auto read = doctest::NewDocument();
    read->setFileName(doc->FileName());
    ASSERT_TRUE(read->Load());
    EXPECT_EQ(read->Nodes().size(), 2u);
    // The free state survives saving and loading, and FindFreeNode returns the node's number.
    EXPECT_EQ(read->FindFreeNode(), 1);
    EXPECT_TRUE(read->IsFree(1));
    read->RecycleNode(1);
    // Zero means that no node is free, which is unambiguous because node numbers start at 1.
    EXPECT_EQ(read->FindFreeNode(), 0);
    EXPECT_EQ(read->Node(2)->Win().size(), 4u);
}

TEST_F(DocumentFile, InvalidNodeNumbersAreReported)
{
    auto doc = doctest::NewDocument();
    auto node = std::make_shared<classMxNode>();
    node->Initialize();
    doc->AddNode(node);
    platform::ScriptedPrompts prompts;
    prompts.AnswerMessage(platform::MsgResult::Ok).AnswerMessage(platform::MsgResult::Ok);
    // With one node in the document 1 is the only valid number. The calls try the value just below
    // and the one just above it.
    doc->RecycleNode(0);
    doc->FreeNode(2);
    EXPECT_EQ(prompts.Messages(), QStringList(2, QString("Errore interno:") + QChar(10)
                                                     + "classOvdDocument.ValidNodeNumber: fallito"));
    // The refused calls leave the existing node in use.
    EXPECT_EQ(node->State(), 1);
}
