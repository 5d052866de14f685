/*
 * Builds old-format documents byte by byte and checks how they are converted into the current
 * document model. The helpers write a header record, node records and an end mark, all of one
 * length, and WriteSideFiles adds the path, font, question and navigation files that the records
 * refer to. The main test loads such a document, compares it with the values put into the records,
 * then saves it and loads it again. The others cover the progress panel, links to free nodes,
 * damaged or protected files, and where converted navigation paths may be written.
 */
#include "../ModelTestSupport.h"
#include "ConversionTestSupport.h"

#include "model/ReadDocument45.h"
#include "model/classFxBorder.h"
#include "model/classFxEffect.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxNodeProperties.h"
#include "model/classMxTextField.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "model/classSoundTrack.h"
#include "model/classZoom.h"

#include "common/AppContext.h"
#include "model/Document45Reader.h"

#include <QDir>
#include <gtest/gtest.h>

using conversiontest::Bytes;
namespace conv = model::modOvdConversion;

namespace {

// Header, nodes and end mark all have this length, so the first node starts at kLen and the end
// mark of the sample document at 4 * kLen.
constexpr int kLen = conv::kRecordLength45;

// Offsets of the record's parts.
int Name(int n) { return 4 + (n - 1) * 14; }
// Objects are 220 bytes each and stop where the window slots begin: 104 + 30 * 220 = 6704, so a
// record has room for 30.
int Obj(int i) { return 104 + i * 220; }
// Kinds count from 1 and slots are 35 bytes: kind 2 is at 6739, kind 5 at 6844. Six slots end at
// 6914, where the zoom factor is written.
int Slot(int kind) { return 6704 + (kind - 1) * 35; }

// The header has the length of a node record and reuses its offsets for other things: the place of
// the first object holds the resolution, the click sound and the first track, and slot 2 holds the
// font size of notes.
Bytes Header()
{
    Bytes h(kLen);
    h.I16(2, -1).Text(4, 12, ":-)bo45").Text(32, 12, "+").Text(46, 12, "MANO.CUR");
    // The tracks are not stored in playing order: the fourth comes before the third here, and the
    // first is in the object area below. The numbers in the names let the test see that the order
    // is put right.
    h.Text(60, 12, "BRANO2.WAV").Text(74, 12, "BRANO4.WAV").Text(88, 12, "BRANO3.MID");
    h.I16(Obj(0) + 4, 640).I16(Obj(0) + 6, 480).Text(Obj(0) + 30, 12, "CLICK.WAV").Text(Obj(0) + 42, 12, "BRANO1.WAV");
    h.Text(Obj(0) + 58, 100, "Arial").I16(Obj(0) + 170, -1).I32(Obj(0) + 186, 255).I32(Obj(0) + 190, 65280);
    h.I16(Obj(0) + 194, 80).I16(Obj(0) + 196, 60).Text(Obj(0) + 204, 12, "");
    h.I32(Slot(1) + 8, 0x00FF00).I16(Slot(2), 12).I16(Slot(2) + 2, -1).I16(Slot(2) + 4, 0);
    return h;
}

// Fills in the fields shared by the sample objects and leaves the rest zero; callers then
// overwrite what is special. The target is a node index from 0, so 1 means the second node.
Bytes& Object(Bytes& r, int i, int code, int target, int left = 100)
{
    r.I16(Obj(i), left).I16(Obj(i) + 2, 200).I16(Obj(i) + 4, 1500).I16(Obj(i) + 6, 600);
    r.I16(Obj(i) + 158, -1).I16(Obj(i) + 202, code).Text(Obj(i) + 204, 12, "").I16(Obj(i) + 216, -1);
    r.I16(Obj(i) + 218, target);
    return r;
}

Bytes EmptyNode()
{
    Bytes r(kLen);
    // Each of the seven names is followed by a 16-bit index into the path list. Here it is -1, for
    // a file with no path entry; leaving it at zero would mean the first entry.
    for (int n = 1; n <= 7; ++n)
        r.Text(Name(n), 12, "").I16(Name(n) + 12, -1);
    r.Text(6918, 6, "");
    return r;
}

// Node 1: a picture, a text and a movie window and nine objects; node 2 the
// target of the show-window link; node 3 a free slot; then the end mark.
QByteArray HandWrittenDocument()
{
    Bytes n1 = EmptyNode();
    // FOTO.BMP is the one name with path index 0, so it alone gets the img folder of the .pfl file
    // in front.
    n1.I16(2, -1).Text(Name(1), 12, "SFONDO.BMP").Text(Name(2), 12, "FOTO.BMP").I16(Name(2) + 12, 0);
    n1.Text(Name(3), 12, "LEZIONE.ATX").Text(Name(5), 12, "film.avi").Text(Name(7), 12, "VOCE.WAV");
    // Nine objects follow, and the digits are the window kinds in use. A kind's digit also picks
    // its name and its slot: 2 is FOTO.BMP with Slot(2), 3 LEZIONE.ATX, 5 film.avi.
    n1.I16(102, 9).Text(6918, 6, "253");
    Object(n1, 0, 200, 1).Text(Obj(0) + 58, 100, "Avanti").I16(Obj(0) + 198, 4 | 16 | 64).I16(Obj(0) + 24, 3);
    n1.I16(Obj(0) + 14, 2).Text(Obj(0) + 30, 12, "AVANTI.BMP").I32(Obj(0) + 20, 0x0000FF);
    Object(n1, 1, 240, 0).Text(Obj(1) + 204, 12, "TOUR.NAV");
    // Code 720 becomes a text field and not a button. Its last value, 3, would be out of range as
    // a jump target in this three-node file, yet the document loads. The 0 at offset 158 picks the
    // first font of the .ufl file.
    Object(n1, 2, 720, 3).I16(Obj(2) + 158, 0).I16(Obj(2) + 164, 14).I16(Obj(2) + 14, 3);
    Object(n1, 3, 6, 1);
    Object(n1, 4, 330, 0);
    Object(n1, 5, 420, 0).I16(Obj(5) + 200, 730);
    Object(n1, 6, 440, 0, 5000).I16(Obj(6) + 200, 740);
    // The pair 1 and 2 is the key of the question in the .uqd file.
    Object(n1, 7, 710, 0).I16(Obj(7) + 194, 1).I16(Obj(7) + 196, 2);
    Object(n1, 8, 250, 0).Text(Obj(8) + 204, 12, "NOTA.TXT");
    // Position, size, colour, border and scroll bars of the picture window. The numbers differ
    // from those of the other windows, so a value read from the wrong slot shows up in the test.
    n1.I16(Slot(2), 100).I16(Slot(2) + 2, 200).I16(Slot(2) + 4, 3000).I16(Slot(2) + 6, 2000);
    n1.I32(Slot(2) + 8, 0xFFFF00).I16(Slot(2) + 12, 2).I16(Slot(2) + 14, 1).I16(Slot(2) + 18, 0);
    n1.I16(Slot(2) + 30, 4).I16(Slot(2) + 32, 12).Text(Slot(2) + 34, 1, "3");
    n1.I16(Slot(3) + 4, 4000).I16(Slot(3) + 6, 3000).Text(Slot(3) + 34, 1, "2");
    n1.I16(Slot(5) + 4, 3200).I16(Slot(5) + 6, 2400).Text(Slot(5) + 34, 1, "1");
    n1.I16(6914, 150).I16(6916, 1);
    n1.I16(6925, 5).I16(6927, 4).I16(6929, 10).I16(6931, 1).I16(6933, 7).I16(6935, 8).I16(6937, 9);
    n1.I16(6961, 1).I16(6963, 0).I32(6965, 0xFF);

    Bytes n2 = EmptyNode();
    n2.Text(Name(2), 12, "ALTRA.BMP").Text(Name(3), 12, "ALTRO.TXT").Text(6918, 6, "23");
    n2.I16(Slot(2) + 4, 1000).I16(Slot(2) + 6, 800).Text(Slot(2) + 34, 1, "0");

    Bytes n3 = EmptyNode();
    // -3 in the first field marks the slot as free. It still counts as a node, so the numbers of
    // later nodes would not move.
    n3.I16(0, -3);
    Bytes end(kLen);
    // The end mark is a -1 where a node keeps its object count.
    end.I16(102, -1);
    return *Header() + *n1 + *n2 + *n3 + *end;
}

// Writes the lists the document refers to by number, named after corso.ovd with other extensions.
// A path entry is a 16-bit length and its text in 128 bytes, so pathEntry must not be longer than
// 126.
void WriteSideFiles(const conversiontest::Folder& folder, const QByteArray& pathEntry = "img\\")
{
    folder.Write(QStringLiteral("corso.pfl"), *Bytes(128).I16(0, int(pathEntry.size())).Text(2, int(pathEntry.size()), pathEntry));
    folder.Write(QStringLiteral("corso.ufl"), *Bytes(128).Text(0, 40, "Times New Roman"));
    // Question records are 84 bytes: two 16-bit keys and two texts of 40. The first record shares
    // only its first key with the button's pair 1 and 2, so matching on one key alone would find
    // the wrong question.
    folder.Write(QStringLiteral("corso.uqd"),
                 *Bytes(84).I16(0, 1).I16(2, 1).Text(4, 40, "Altra").Text(44, 40, "No")
                     + *Bytes(84).I16(0, 1).I16(2, 2).Text(4, 40, "Domanda uno").Text(44, 40, "Risposta due"));
    // The first number is the last index, so 2 announces three steps. Nodes count from 0, and a
    // blank or a comma may separate the two values of a step.
    folder.Write(QStringLiteral("TOUR.NAV"), "2\r\n0 5\r\n1,10\r\n3 -1\r\nON\r\nLOOP\r\nKEY\r\n");
}

// Reduces the links to action and data, in their order, so that a whole list can be compared in
// one line.
std::vector<std::pair<int, QString>> Links(const model::MxLinks& links)
{
    std::vector<std::pair<int, QString>> out;
    for (const auto& link : *links)
        out.emplace_back(link->Action(), link->Data());
    return out;
}

using L = std::vector<std::pair<int, QString>>;

class Document45Test : public modeltest::ProgramTest
{
protected:
    conversiontest::Folder folder;
};

TEST_F(Document45Test, HandWrittenDocumentConvertsAndSavesAsACurrentDocument)
{
    folder.Write(QStringLiteral("corso.ovd"), HandWrittenDocument());
    WriteSideFiles(folder);
    // An empty file is enough, since only the path is checked. The other pictures are never
    // created and still get their full path.
    folder.Write(QStringLiteral("img/FOTO.BMP"), QByteArray());
    modeltest::Reports reports;
    auto doc = std::make_shared<model::classOvdDocument>();
    const QString path = folder.Suite(QStringLiteral("corso.ovd"));
    EXPECT_EQ(conv::CheckDocument45(path), 0);
    // The same Load is used for old and current documents; it recognises the old format by itself.
    doc->setFileName(path);
    ASSERT_TRUE(doc->Load());
    // Not shown without a status panel: written to the log instead.
    EXPECT_EQ(reports.Texts(), QStringList());
    // Each text window once: node 1's own, the one its link shows, node 2's.
    EXPECT_EQ(conv::LastReport(),
              (QStringList{QStringLiteral("Nodo 1, finestra di testo ALTRO.TXT: i collegamenti ipertestuali non sono "
                                          "stati convertiti."),
                           QStringLiteral("Nodo 1, finestra di testo LEZIONE.ATX: i collegamenti ipertestuali non sono "
                                          "stati convertiti."),
                           QStringLiteral("Nodo 2, finestra di testo ALTRO.TXT: i collegamenti ipertestuali non sono "
                                          "stati convertiti.")}));

    const model::classOvdProperties& prop = *doc->Prop();
    EXPECT_EQ(prop.DocResX(), 640);
    EXPECT_EQ(prop.DocResY(), 480);
    EXPECT_EQ(prop.ButtonPointer(), folder.Suite(QStringLiteral("MANO.CUR")));
    EXPECT_EQ(prop.OnClickSound(), folder.Suite(QStringLiteral("CLICK.WAV")));
    EXPECT_EQ(prop.DefaultPointer(), QString());
    EXPECT_EQ(prop.BackgColor(), 0x00FF00);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(prop.SoundTrack()->GetFileName(i), QStringLiteral("BRANO%1.%2").arg(i + 1).arg(i == 2 ? "MID" : "WAV"));
    EXPECT_TRUE(prop.SoundTrack()->LoopList());
    EXPECT_EQ(prop.SoundTrack()->WaveVolume(), 80);
    EXPECT_EQ(prop.SoundTrack()->MidiVolume(), 60);

    ASSERT_EQ(doc->Nodes().size(), 3u);
    EXPECT_EQ(doc->Node(3)->State(), 0); // the free slot keeps its number
    const model::classMxNode& node = *doc->Node(1);
    EXPECT_EQ(node.State(), 1);
    EXPECT_EQ(node.SndFile(), folder.Suite(QStringLiteral("VOCE.WAV")));
    EXPECT_TRUE(node.Prop()->Section());
    EXPECT_TRUE(node.Prop()->StopPrevSound());

    // Background, then the kinds of "253" from the last digit: text, movie,
    // picture;
    // then the two windows the show-window link made.
    ASSERT_EQ(node.Win().size(), 6u);
    const auto& background = *node.Win()[0];
    EXPECT_EQ(background.WinType(), 0);
    EXPECT_EQ(background.FileName(), folder.Suite(QStringLiteral("SFONDO.BMP")));
    // The size of the background comes from the header's resolution times 15: 640 gives 9600 and
    // 480 gives 7200.
    EXPECT_EQ(background.Width(), 640 * 15);
    EXPECT_EQ(background.Height(), 480 * 15);
    EXPECT_EQ(background.FxEffect()->MEffect(), 5);
    EXPECT_EQ(background.FxEffect()->MGrain(), 4);
    EXPECT_EQ(background.FxEffect()->DEffect3(), 9);
    EXPECT_EQ(background.FxEffect()->WandWidth(), 1);
    // The node's own windows start at index 3, because the two made by the show-window link stand
    // at 1 and 2, right after the background.
    const auto& text = *node.Win()[3];
    const auto& movie = *node.Win()[4];
    const auto& image = *node.Win()[5];
    EXPECT_EQ(movie.WinType(), 5);
    EXPECT_FALSE(movie.OptLoop()); // "film.avi" is not in capitals
    EXPECT_TRUE(movie.OptToolBar());
    EXPECT_TRUE(movie.AutoPlay());
    EXPECT_EQ(text.WinType(), 7);
    EXPECT_TRUE(text.TranspBackg()); // "LEZIONE.ATX"
    EXPECT_EQ(text.ScrollBars(), 2);
    EXPECT_TRUE(text.Lnk()->empty());
    EXPECT_EQ(image.WinType(), 3);
    EXPECT_TRUE(image.Primary());
    EXPECT_EQ(image.FileName(), folder.Suite(QStringLiteral("img\\FOTO.BMP")));
    EXPECT_EQ(image.Left(), 100);
    EXPECT_EQ(image.Width(), 3000);
    EXPECT_EQ(image.BackColor(), 0xFFFF00);
    EXPECT_EQ(image.ScrollBars(), 3);
    EXPECT_EQ(image.FxBorder()->BorderWidth(), 2);
    EXPECT_EQ(image.FxBorder()->InnerStyle(), 1);
    EXPECT_EQ(image.FxBorder()->InnerWidth(), 1);
    EXPECT_TRUE(image.ZoomProp()->Active());
    EXPECT_EQ(image.ZoomProp()->Factor(), 150);
    EXPECT_EQ(image.ZoomProp()->ActionMode(), 1);

    // Objects: the 330 button keeps no link, the 740 button is gone.
    const auto& buttons = *background.Btn();
    // Nine objects give seven buttons: object 2 became a text field and object 6, with 740,
    // disappears. From there on the indexes shift, so object 3 is buttons[2], object 5 is
    // buttons[4] and object 8 is buttons[6].
    ASSERT_EQ(buttons.size(), 7u);
    const auto& forward = *buttons[0];
    EXPECT_EQ(forward.Caption(), QStringLiteral("Avanti"));
    EXPECT_EQ(forward.UpStyle(), 3);
    EXPECT_EQ(forward.BorderStyle(), 1);
    EXPECT_EQ(forward.BorderWidth(), 3);
    EXPECT_EQ(forward.EffectOnMouseMove(), 1);
    EXPECT_EQ(forward.UpImage(), folder.Suite(QStringLiteral("AVANTI.BMP")));
    // The record names one picture, which serves both the raised and the pressed button.
    EXPECT_EQ(forward.DownImage().toStdString(), folder.Suite(QStringLiteral("AVANTI.BMP")).toStdString());
    EXPECT_EQ(Links(forward.Lnk()), (L{{1, "2"}})); // old node 1 is node 2
    EXPECT_EQ(Links(buttons[1]->Lnk()), (L{{3, "TOUR 5.0.nav"}}));
    // The link data contains window ids given during conversion, so they are read from the windows
    // and not written as fixed numbers.
    const QString shownImage = QString::number(node.Win()[1]->Id());
    const QString shownText = QString::number(node.Win()[2]->Id());
    EXPECT_EQ(Links(buttons[2]->Lnk()), (L{{6, "0|" + shownImage + "|ALTRA.BMP"}, {6, "1|" + shownText + "|ALTRO.TXT"}}));
    EXPECT_FALSE(node.Win()[1]->Primary());
    // The shown window takes its size from node 2's record, where the picture slot is 1000 wide,
    // though it now belongs to node 1.
    EXPECT_EQ(node.Win()[1]->Width(), 1000);
    EXPECT_TRUE(buttons[3]->Lnk()->empty());
    // One old object with the two codes 420 and 730 turns into three links; its target 0 is node 1
    // in the first of them. The first two must share an id.
    EXPECT_EQ(Links(buttons[4]->Lnk()), (L{{1, "1"}, {100, "0|1|5000|1|1"}, {1, "-1"}}));
    EXPECT_EQ(buttons[4]->Lnk()->at(1)->Id(), buttons[4]->Lnk()->at(0)->Id());
    EXPECT_TRUE(buttons[5]->CheckButton());
    // Question and answer are copied into the link as text, so the converted button no longer
    // needs the keys.
    EXPECT_EQ(Links(buttons[5]->Lnk()), (L{{50, "Domanda uno|Risposta due|0|0|0|1|0"}}));
    // The note's name is in capitals; the header gives the note's font and colours.
    EXPECT_EQ(Links(buttons[6]->Lnk()), (L{{7, "NOTA.TXT|1|Arial|12|1|0|0|0|255|65280"}}));
    ASSERT_EQ(background.Txf()->size(), 1u);
    const auto& field = *background.Txf()->front();
    EXPECT_EQ(field.Link()->Action(), 77);
    EXPECT_EQ(field.Link()->Data(), QStringLiteral("0"));
    EXPECT_EQ(field.FontName(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(field.FontSize(), 14);
    EXPECT_EQ(field.FxBorder()->BorderWidth(), 0); // old frame kind 3: none

    // The path became "TOUR 5.0.nav" beside the old one.
    // Fields at print zones of 14 columns, numbers with their blanks.
    const QString entry = QStringLiteral("\"corso.ovd\"   ");
    // The quoted name has 11 characters and 3 blanks fill its zone of 14; a number such as " 1 "
    // takes 3, so 11 blanks follow. The step indexes 0, 1 and 3 come out as nodes 1, 2 and 4,
    // after a count of 3 instead of the old last index 2.
    const QString gap(11, QLatin1Char(' '));
    EXPECT_EQ(QString::fromLatin1(folder.Read(QStringLiteral("TOUR 5.0.nav"))),
              QStringLiteral(" 3 \r\n") + entry + QStringLiteral(" 1 ") + gap + QStringLiteral(" 5 \r\n") + entry
                  + QStringLiteral(" 2 ") + gap + QStringLiteral(" 10 \r\n") + entry + QStringLiteral(" 4 ") + gap
                  + QStringLiteral("-1 \r\non\r\non\r\noff\r\n"));

    // Saved as a current document, it loads back the same.
    doc->setFileName(folder.Suite(QStringLiteral("nuovo.ovd")));
    // Saving under a new name leaves the objects in place, so node and buttons can still be
    // compared with the reloaded document below.
    doc->Save();
    EXPECT_EQ(reports.Texts(), QStringList());
    auto again = std::make_shared<model::classOvdDocument>();
    again->setFileName(folder.Suite(QStringLiteral("nuovo.ovd")));
    ASSERT_TRUE(again->Load());
    ASSERT_EQ(again->Nodes().size(), 3u);
    const auto& back = *again->Node(1);
    ASSERT_EQ(back.Win().size(), 6u);
    for (size_t i = 0; i < back.Win().size(); ++i) {
        EXPECT_EQ(back.Win()[i]->WinType(), node.Win()[i]->WinType());
        EXPECT_EQ(back.Win()[i]->FileName(), node.Win()[i]->FileName());
    }
    // The button with three links is the hardest to carry over, so its whole list is compared
    // after the round trip.
    EXPECT_EQ(Links(back.Win()[0]->Btn()->at(4)->Lnk()), Links(buttons[4]->Lnk()));
    EXPECT_EQ(again->Prop()->SoundTrack()->GetFileName(0), QStringLiteral("BRANO1.WAV"));
    EXPECT_EQ(again->Node(3)->State(), 0);
}

// Puts all calls into one list, so that the test checks their order as well as their values.
class ScriptedStatus : public conv::ConversionStatus
{
public:
    QStringList calls;
    void Show(const QString& text) override { calls << QStringLiteral("Show ") + text; }
    void Progress(int percentage) override { calls << QString::number(percentage); }
    void Hide() override { calls << QStringLiteral("Hide"); }
};

TEST_F(Document45Test, ProgressGoesToTheStatusPanelWhereTheProgramShowsIt)
{
    folder.Write(QStringLiteral("corso.ovd"), HandWrittenDocument());
    WriteSideFiles(folder);
    auto status = std::make_shared<ScriptedStatus>();
    // With a panel installed the final report is shown as a message; in the test before this one,
    // without a panel, it was only available from LastReport.
    testsupport::InstalledServices().conversionStatus = status;
    modeltest::Reports reports;
    auto doc = std::make_shared<model::classOvdDocument>();
    ASSERT_TRUE(conv::ReadDocument45(folder.Suite(QStringLiteral("corso.ovd")), *doc));
    // Three node records give steps of a third, cut to whole numbers: 0, 33, 66, 100. The free
    // node counts as a step too.
    EXPECT_EQ(status->calls, (QStringList{QStringLiteral("Show Conversione documento in corso..."), "0", "33", "66",
                                          "100", QStringLiteral("Hide")}));
    // The report is shown at the end.
    ASSERT_EQ(reports.Texts().size(), 1);
    EXPECT_TRUE(reports.Texts()[0].startsWith(QStringLiteral("Conversione del documento ")));

    // The player and the package builder show nothing.
    status->calls.clear();
    // The panel stays installed, so it is this switch alone that silences both the progress and
    // the closing report. The number of messages therefore stays at one.
    common::App().variant().documentLoadProgress = false;
    auto quiet = std::make_shared<model::classOvdDocument>();
    ASSERT_TRUE(conv::ReadDocument45(folder.Suite(QStringLiteral("corso.ovd")), *quiet));
    EXPECT_TRUE(status->calls.isEmpty());
    EXPECT_EQ(reports.Texts().size(), 1);
}

// A show-window link to a free old node: the free record's filler is no
// window, so the link jumps to the free node and nothing of the filler
// reaches the document.
TEST_F(Document45Test, ShowWindowLinkToAFreeNodeJumpsToIt)
{
    Bytes n1 = EmptyNode();
    n1.I16(102, 1);
    Object(n1, 0, 1 | 4, 1); // show the picture and the text of node 2
    Bytes free(kLen);
    // The filler covers the whole record, and the free mark must be written after it. 0xA5 is
    // recognisable, so a filler byte taken for a file name is found by the loop over the file list
    // at the end.
    for (int i = 0; i < kLen; ++i)
        free.Text(i, 1, "\xA5");
    free.I16(0, -3);
    Bytes end(kLen);
    end.I16(102, -1);
    folder.Write(QStringLiteral("corso.ovd"), *Header() + *n1 + *free + *end);
    WriteSideFiles(folder);
    modeltest::Reports reports;
    auto doc = std::make_shared<model::classOvdDocument>();
    doc->setFileName(folder.Suite(QStringLiteral("corso.ovd")));
    ASSERT_TRUE(doc->Load());
    ASSERT_EQ(doc->Nodes().size(), 2u);
    EXPECT_EQ(doc->Node(2)->State(), 0);
    const model::classMxNode& node = *doc->Node(1);
    ASSERT_EQ(node.Win().size(), 1u); // the background alone
    const auto& buttons = *node.Win()[0]->Btn();
    ASSERT_EQ(buttons.size(), 1u);
    // The old target index 1 is node 2, and a plain jump is the only link left of the two windows
    // asked for.
    EXPECT_EQ(Links(buttons[0]->Lnk()), (L{{1, "2"}}));
    for (int i = 0; i < doc->FileList()->Count(); ++i)
        EXPECT_FALSE(doc->FileList()->GetItem(i).contains(QChar(0xA5))) << doc->FileList()->GetItem(i).toStdString();
}

TEST_F(Document45Test, DamagedFilesFailCleanlyWithTheirMessage)
{
    const QByteArray good = HandWrittenDocument();
    const QString readError = QStringLiteral("Errore di lettura del file ");
    // Changes one 16-bit field in a copy, so every case starts from the same good document and
    // fails for one reason. Offsets count from the start of the file; the first node's fields need
    // kLen added.
    const auto withAt = [&](int offset, int value) {
        QByteArray bytes = good;
        qToLittleEndian<qint16>(qint16(value), bytes.data() + offset);
        return bytes;
    };
    // The limits are tested just past their edge: 31 objects where 30 fit, target 3 where the
    // nodes are 0 to 2, and a document cut before its end mark. The last cases change the length
    // or the magic, which are refused with messages of their own.
    struct Case
    {
        const char* name;
        QByteArray content;
        QByteArray pathEntry;
        QString message; // the start of the one message
    } cases[] = {
        {"no end mark", good.left(4 * kLen), "img\\", readError},
        {"31 objects", withAt(kLen + 102, 31), "img\\", readError},
        {"a target node outside the file", withAt(kLen + Obj(0) + 218, 3), "img\\", readError},
        {"a path-list entry longer than its field", good, QByteArray(130, 'a'), readError},
        {"shorter than a header", QByteArrayLiteral("ciao"), "img\\", QStringLiteral("Formato del file non riconosciuto")},
        {"another magic", QByteArray(good).replace(":-)bo45", ":-)bo46"), "img\\",
         QStringLiteral("Formato del file non riconosciuto")},
        {"protected, outside the player", QByteArray(good).replace(":-)bo45", ":-(bo45"), "img\\",
         QStringLiteral("Il file è protetto è non può essere letto da Brevano Orvanto")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own folder and its own message list, so exactly one message must come
        // from that case.
        conversiontest::Folder here;
        here.Write(QStringLiteral("corso.ovd"), c.content);
        // An entry of 130 characters would not fit into the 128-byte record that WriteSideFiles
        // builds. That call gets a short entry, and the path list is then replaced by a record
        // that only claims the length 130.
        WriteSideFiles(here, c.pathEntry.size() > 126 ? QByteArray("x") : c.pathEntry);
        if (c.pathEntry.size() > 126)
            here.Write(QStringLiteral("corso.pfl"), *Bytes(128).I16(0, int(c.pathEntry.size())));
        modeltest::Reports reports;
        auto shared = std::make_shared<model::classOvdDocument>();
        const QString path = here.Suite(QStringLiteral("corso.ovd"));
        EXPECT_FALSE(conv::ReadDocument45(path, *shared));
        ASSERT_EQ(reports.Texts().size(), 1);
        EXPECT_TRUE(reports.Texts()[0].startsWith(c.message)) << reports.Texts()[0].toStdString();
    }
    // The protected document converts where player-only documents open.
    common::App().variant().acceptPlayerOnlyDocuments = true;
    conversiontest::Folder here;
    here.Write(QStringLiteral("corso.ovd"), QByteArray(good).replace(":-)bo45", ":-(bo45"));
    WriteSideFiles(here);
    EXPECT_EQ(conv::CheckDocument45(here.Suite(QStringLiteral("corso.ovd"))), 0);
    common::App().variant().acceptPlayerOnlyDocuments = false;
    EXPECT_EQ(conv::CheckDocument45(here.Suite(QStringLiteral("corso.ovd"))), 1);
}

TEST_F(Document45Test, NavigationPathsAreWrittenOnlyInsideTheDocumentsFolderTree)
{
    // A path-list entry that leaves the document's folder: the old path
    // stays the link's, nothing is written there.
    conversiontest::Folder outer;
    // Only the folder is created: ConvertNav45 uses the document's path for its folder and its
    // name, and the document itself need not exist.
    QDir(outer.Host(QString())).mkpath(QStringLiteral("doc"));
    const QString docPath = outer.Suite(QStringLiteral("doc\\corso.ovd"));
    outer.Write(QStringLiteral("TOUR.NAV"), "0\r\n0 5\r\nOFF\r\nLOOP\r\nMOUSE\r\n");
    QStringList report;
    // An empty result tells the caller to keep the old path; the reason goes into the report as
    // one line.
    EXPECT_EQ(conv::ConvertNav45(outer.Suite(QStringLiteral("TOUR.NAV")), docPath, report), std::nullopt);
    EXPECT_FALSE(outer.Exists(QStringLiteral("TOUR 5.0.nav")));
    ASSERT_EQ(report.size(), 1);

    // Inside: converted; a second time the existing new file is kept as it is.
    outer.Write(QStringLiteral("doc/sub/TOUR.NAV"), "0\r\n0 5\r\nOFF\r\nLOOP\r\nMOUSE\r\n");
    const QString old = outer.Suite(QStringLiteral("doc\\sub\\TOUR.NAV"));
    // The result is relative to the document's folder, sub included, although the old path was
    // given in full.
    EXPECT_EQ(conv::ConvertNav45(old, docPath, report), std::optional<QString>(QStringLiteral("sub\\TOUR 5.0.nav")));
    // OFF, LOOP and MOUSE become on, off and on, while ON, LOOP and KEY gave on, on and off in the
    // first test: the three settings are translated, not copied line by line.
    EXPECT_EQ(outer.Read(QStringLiteral("doc/sub/TOUR 5.0.nav")),
              QByteArray(" 1 \r\n\"corso.ovd\"    1             5 \r\non\r\noff\r\non\r\n"));
    // Other content is put in place of the converted file, so a second conversion that overwrote
    // it would be noticed.
    outer.Write(QStringLiteral("doc/sub/TOUR 5.0.nav"), "mio");
    EXPECT_EQ(conv::ConvertNav45(old, docPath, report), std::optional<QString>(QStringLiteral("sub\\TOUR 5.0.nav")));
    EXPECT_EQ(outer.Read(QStringLiteral("doc/sub/TOUR 5.0.nav")), QByteArray("mio"));
    // One line came from the path outside the folder, so the two conversions inside it added one
    // line between them.
    EXPECT_EQ(report.size(), 2);

    // A damaged old path: the message, and nothing written.
    outer.Write(QStringLiteral("doc/rotto.nav"), "7\r\n0 5\r\n");
    modeltest::Reports reports;
    EXPECT_EQ(conv::ConvertNav45(outer.Suite(QStringLiteral("doc\\rotto.nav")), docPath, report), std::nullopt);
    ASSERT_EQ(reports.Texts().size(), 1);
    EXPECT_TRUE(reports.Texts()[0].startsWith(QStringLiteral("Errore nella conversione del file ")));
    EXPECT_FALSE(outer.Exists(QStringLiteral("doc/rotto 5.0.nav")));
}

} // namespace
