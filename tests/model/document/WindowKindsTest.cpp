// Window kinds, document properties and their dialogs.
#include "DocumentTestSupport.h"

#include "tests/support/StubModelDialogs.h"

#include "model/classMxButton.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWinBrowser.h"
#include "model/classMxWinDatabase.h"
#include "model/classMxWinMovie.h"
#include "model/classMxWindow.h"
#include "model/classOvdProperties.h"
#include "model/classSoundTrack.h"

#include "platform/core/BinaryRecord.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QSize>
#include <gtest/gtest.h>

using namespace model;
using doctest::Folder;
using doctest::Rec;
using WindowKinds = modeltest::ProgramTest;
using DocumentProperties = modeltest::ProgramTest;

namespace {

// Left and top are narrowed to 16 bits while width and height go through as they are, so positions
// must stay within -32768 to 32767. Id, file list and document path are left to AddButton, which
// the numbering test relies on.
std::shared_ptr<classMxButton> Button(int left, int top, int width, int height)
{
    auto button = std::make_shared<classMxButton>();
    button->Initialize();
    button->setLeft(static_cast<qint16>(left));
    button->setTop(static_cast<qint16>(top));
    button->setWidth(width);
    button->setHeight(height);
    return button;
}

// Stands in for the user at the document dialogs. A callback may edit the dialog data in place and
// returns true to confirm; with no callback set the answer is false, which the model takes as a
// cancelled dialog.
struct ScriptedDocumentDialogs : testsupport::StubDocumentDialogOpener
{
    std::function<bool(OvdPropertiesDialog&)> properties;
    std::function<bool(VideoPropDialog&)> video;
    OvdPropertiesDialog propertiesShown;
    bool ShowOvdProperties(OvdPropertiesDialog& d) override
    {
        // The copy is taken before the callback runs, so it holds what the model offered and not
        // what the script then typed.
        propertiesShown = d;
        return properties && properties(d);
    }
    bool ShowVideoProp(VideoPropDialog& d) override { return video && video(d); }
};

// Puts the scripted dialogs in place for one test and gives the earlier service back on leaving,
// also when an ASSERT returns early. The services live outside the test, so without that the next
// one would meet these callbacks.
struct DialogScope
{
    std::shared_ptr<ScriptedDocumentDialogs> dialogs = std::make_shared<ScriptedDocumentDialogs>();
    // Members are initialised in this order and before the constructor body, so the old service is
    // saved before it is replaced.
    DialogService<DocumentDialogOpener> previous = testsupport::InstalledServices().documentDialogs;
    DialogScope() { testsupport::InstalledServices().documentDialogs = dialogs; }
    ~DialogScope() { testsupport::InstalledServices().documentDialogs = previous; }
};


QByteArray Written(const classMxWindow& window)
{
    QByteArray bytes;
    platform::BinaryWriter writer(&bytes);
    window.PutInFile(writer);
    return bytes;
}

} // namespace

TEST_F(WindowKinds, KindCodesCreateTheirClasses)
{
    const char* names[] = {"classMxWinBackg", "classMxWinBrowser", "classMxWinDatabase", "classMxWinImage",
                           "classMxWinInternet", "classMxWinMovie", "classMxWinOle", "classMxWinText"};
    for (qint32 kind = 0; kind < 8; ++kind) {
        const auto window = classMxWindow::NewOfKind(kind);
        ASSERT_TRUE(window);
        EXPECT_EQ(window->ClassName(), names[kind]);
        EXPECT_EQ(window->WinType(), kind);
        // Read without Initialize: the records exist already.
        EXPECT_EQ(window->MxEffect() != nullptr, kind >= 1);
        // The base class answers Btn and Lnk for every kind, with null where the kind has no such
        // list: background, browser and image windows hold buttons, database and text windows hold
        // links, and kinds 4, 5 and 6 hold neither.
        EXPECT_EQ(window->Btn() != nullptr, kind == 0 || kind == 1 || kind == 3);
        EXPECT_EQ(window->Lnk() != nullptr, kind == 2 || kind == 7);
    }
    EXPECT_EQ(classMxWindow::NewOfKind(8), nullptr);
}

TEST_F(WindowKinds, ButtonsAreNumberedAndHitTested)
{
    auto doc = doctest::NewDocument();
    doc->setFileName("C:\\lavori\\demo.ovd");
    classMxWinBackg backg;
    backg.Initialize();
    // The document must be set before the first AddButton: the button takes its file list and path
    // from it, and a window without one refuses the button, as the browser in
    // RefusedValuesAreReportedAndKept does.
    backg.setDoc(doc);
    auto first = Button(100, 100, 200, 200);
    auto second = Button(150, 150, 200, 200);
    backg.AddButton(first);
    backg.AddButton(second);
    EXPECT_EQ(first->Id(), 1);
    EXPECT_EQ(second->Id(), 2);
    EXPECT_EQ(second->FileList(), doc->FileList());
    EXPECT_EQ(second->DocPath(), "C:\\lavori");
    // The next number is one above the highest in use. With 5 and 2 taken it is 6, where counting
    // the buttons or following the last one added would give 3.
    first->setId(5);
    auto third = Button(0, 0, 10, 10);
    backg.AddButton(third);
    EXPECT_EQ(third->Id(), 6);

    EXPECT_EQ(backg.ClickedBtn(160, 160), second) << "the last hit wins";
    EXPECT_EQ(backg.ClickedBtn(120, 120), first);
    // The second button starts at 150 and is 200 wide, so its last pixel column is 349; that
    // column already misses and 348 still hits. The first button ends at 300 and cannot answer
    // instead.
    EXPECT_EQ(backg.ClickedBtn(349, 200), nullptr) << "right edge is not a hit";
    EXPECT_EQ(backg.ClickedBtn(348, 200), second);

    platform::ScriptedPrompts prompts;
    prompts.AnswerMessage(platform::MsgResult::Ok);
    backg.RemoveButton(9);
    EXPECT_TRUE(prompts.Messages().value(0).endsWith("classMxWinBackg.RemoveButton: pulsante non trovato nella finestra"));
    // The argument is the button's Id and not its place in the list: three buttons are held, and 5
    // is the number given to the first by hand.
    backg.RemoveButton(5);
    EXPECT_EQ(backg.Btn()->size(), 2u);
}

TEST_F(WindowKinds, RefusedValuesAreReportedAndKept)
{
    platform::ScriptedPrompts prompts;
    for (int i = 0; i < 5; ++i)
        prompts.AnswerMessage(platform::MsgResult::Ok);
    classMxWinBrowser browser;
    browser.Initialize();
    browser.setWidth(100);
    browser.setWidth(-1);
    browser.setHeight(-1);
    browser.setId(0);
    browser.RemoveButton(1);
    browser.AddButton(Button(0, 0, 1, 1));
    EXPECT_EQ(browser.Width(), 100);
    const QString heading = QString("Errore interno:") + QChar(10);
    EXPECT_EQ(prompts.Messages(), (QStringList{heading + "classMxWindow.Width: valore non corretto",
                                               heading + "classMxWindow.Height: valore non corretto",
                                               heading + "classMxWindow.Id: valore non ammesso",
                                               heading + "classMxWindow.RemoveButton: indice non valido",
                                               heading + "classMxWindow.AddButton: oggetto Doc non assegnato"}));
}

TEST_F(WindowKinds, LinksGroupedById)
{
    classMxWinDatabase database;
    database.Initialize();
    auto link = [](qint32 action) {
        auto l = std::make_shared<classMxLink>();
        l->setAction(action);
        return l;
    };
    auto a = link(1);
    // True asks for a new group and gives the link the next group number; false, used for b, keeps
    // the Id the link already carries, so b joins a in group 1.
    database.AddLink(a, true);
    EXPECT_EQ(a->Id(), 1);
    auto b = link(2);
    b->setId(1);
    database.AddLink(b, false);
    auto c = link(3);
    database.AddLink(c, true);
    EXPECT_EQ(c->Id(), 2);
    // The collection is new but the links in it are the same objects, so a change made through
    // group->at(1) is a change to b itself.
    const MxLinks group = database.FindLnkById(1);
    ASSERT_EQ(group->size(), 2u);
    EXPECT_EQ(group->at(1), b);
    EXPECT_NE(group, database.Lnk()) << "a new collection";
    // Removes the whole group, a and b together, which leaves c alone.
    database.RemoveLink(1);
    EXPECT_EQ(database.Lnk()->size(), 1u);
    database.RemoveLink(7); // silently nothing
    // An unknown Id gives an empty collection and not null, so callers can loop over the result
    // without a test.
    ASSERT_TRUE(database.FindLnkById(7));
    EXPECT_TRUE(database.FindLnkById(7)->empty());
}

TEST_F(WindowKinds, MovieDialogCancelledChangesNothing)
{
    DialogScope scope;
    classMxWinMovie movie;
    movie.Initialize();
    movie.setSpeed(20);
    // The script edits the data and then cancels. A model that copied the fields back before
    // looking at the answer would turn AutoPlay off and fail below.
    scope.dialogs->video = [](VideoPropDialog& d) {
        EXPECT_EQ(d.chkAutoPlay, 1);
        EXPECT_EQ(d.txtFrequency, "20");
        d.chkAutoPlay = 0;
        return false;
    };
    movie.ShowDialog();
    EXPECT_TRUE(movie.AutoPlay());
    EXPECT_FALSE(movie.Modified());
    // The script leaves the text field as the model filled it, so the new speed of -40 has to come
    // from the slider value.
    scope.dialogs->video = [](VideoPropDialog& d) {
        d.chkRepeat = 1;
        d.sldFrequency = -40;
        return true;
    };
    movie.ShowDialog();
    EXPECT_TRUE(movie.OptLoop());
    EXPECT_EQ(movie.Speed(), -40);
    EXPECT_TRUE(movie.Modified());
}

TEST_F(DocumentProperties, DefaultResolutionFitsTheDialogRange)
{
    struct Case
    {
        QSize screen, expected;
    };
    // Width and height are brought into range separately, width into 320 to 1280 and height into
    // 240 to 1024, so proportions are not kept: 3840 x 2160 becomes 1280 x 1024, and 200 x 100
    // becomes 320 x 240.
    for (const Case& c : {Case{{1024, 768}, {1024, 768}}, Case{{3840, 2160}, {1280, 1024}}, Case{{200, 100}, {320, 240}}}) {
        // Set before the object is built, because the constructor is what picks the resolution.
        platform::ScreenMetrics::SetSizeForTests(c.screen);
        classOvdProperties prop;
        EXPECT_EQ(QSize(prop.DocResX(), prop.DocResY()), c.expected);
    }
    platform::ScreenMetrics::SetSizeForTests(QSize());
    classOvdProperties prop;
    EXPECT_EQ(prop.DefaultPointerIndex(), -1);
    EXPECT_TRUE(prop.KeepSoundTrack());
    EXPECT_EQ(prop.SoundTrack()->WaveVolume(), 100);
}

TEST_F(DocumentProperties, DialogDropsMissingSoundsOnlyWhenConfirmed)
{
    Folder folder;
    folder.Write("c.wav", "RIFF");
    auto doc = doctest::NewDocument();
    doc->setFileName(folder.Suite("doc.ovd"));
    auto& prop = *doc->Prop();
    prop.setDocResX(1024);
    prop.setDocResY(768);
    prop.SoundTrack()->PutFileName("manca.wav", 0);
    prop.SoundTrack()->PutFileName("c.wav", 1);
    prop.setDocPath(doc->Path());

    DialogScope scope;
    {
        platform::ScriptedPrompts prompts;
        prompts.AnswerMessage(platform::MsgResult::Ok);
        prop.ShowDialog(); // cancelled
        EXPECT_EQ(prompts.Messages(), QStringList{"Manca il file manca.wav."});
        EXPECT_EQ(prompts.Asked()[0].icon, platform::MsgIcon::Exclamation);
    }
    // A reference, not a copy: it must be read before the second ShowDialog, which overwrites the
    // recorded dialog.
    const OvdPropertiesDialog& shown = scope.dialogs->propertiesShown;
    EXPECT_EQ(shown.optResolut, 2);
    EXPECT_EQ(shown.vsbWidth, 1024);
    EXPECT_EQ(shown.vsbHeight, 768);
    EXPECT_EQ(shown.txtSound[0], "");
    EXPECT_EQ(shown.txtSound[1], "c.wav") << "a bare name is the document folder's";
    EXPECT_EQ(prop.SoundTrack()->GetFileName(0), "manca.wav");
    EXPECT_FALSE(prop.Modified());

    // The cleared check box outweighs the text beside it, so the password ends up empty; option 1
    // likewise gives 800 wide although the script leaves the width field alone.
    scope.dialogs->properties = [](OvdPropertiesDialog& d) {
        d.chkPassword = 0;
        d.txtPassword = "resta";
        d.optResolut = 1;
        return true;
    };
    platform::ScriptedPrompts prompts;
    prompts.AnswerMessage(platform::MsgResult::Ok);
    prop.ShowDialog();
    EXPECT_EQ(prop.SoundTrack()->GetFileName(0), "");
    EXPECT_EQ(prop.SoundTrack()->GetFileName(1), "c.wav");
    EXPECT_EQ(prop.Password(), "");
    EXPECT_EQ(prop.DocResX(), 800);
    EXPECT_TRUE(prop.Modified());
}

// Records checked against bytes written out by hand from their field tables,
// with a value in every field that a swap of two fields would show.
TEST_F(DocumentProperties, RecordWithPasswordAndSoundTrackFieldByField)
{
    // Numbers are stored low byte first, so 00 04 is 1024; flags take two bytes, FF FF for true. A
    // string is a two-byte length and then one byte per character, so an empty sound slot is just
    // 00 00.
    const QByteArray record = Rec()
                                  .Hex("FF FF 00 00")                // KeepSoundTrack, KeepLanguage
                                  .Hex("04 00 41 62 63 E8")          // Password "Abcè"
                                  .Hex("00 04 00 03")                // DocResX 1024, DocResY 768
                                  .Hex("02 00 05 00 FF FF")          // DefaultPointer, ButtonPointer, OnClickSound
                                  .Hex("33 22 11 00")                // BackgColor
                                  .Hex("05 00 61 2E 77 61 76 00 00") // slots 0 and 1
                                  .Hex("00 00 05 00 7A 2E 6D 69 64") // slots 2 and 3
                                  .Hex("FF FF 46 00 1E 00");         // LoopList, WaveVolume, MidiVolume

    classOvdProperties prop;
    platform::BinaryReader reader(record);
    prop.GetFromFile(reader);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_TRUE(prop.KeepSoundTrack());
    EXPECT_FALSE(prop.KeepLanguage());
    EXPECT_EQ(prop.Password(), QString::fromUtf8("Abcè"));
    EXPECT_EQ(prop.DocResX(), 1024);
    EXPECT_EQ(prop.DocResY(), 768);
    EXPECT_EQ(prop.DefaultPointerIndex(), 2);
    EXPECT_EQ(prop.ButtonPointerIndex(), 5);
    EXPECT_EQ(prop.OnClickSoundIndex(), -1);
    EXPECT_EQ(prop.BackgColor(), 0x112233);
    const classSoundTrack& track = *prop.SoundTrack();
    EXPECT_EQ(track.GetFileName(0), "a.wav");
    EXPECT_EQ(track.GetFileName(1), "");
    EXPECT_EQ(track.GetFileName(3), "z.mid");
    EXPECT_TRUE(track.LoopList());
    EXPECT_EQ(track.WaveVolume(), 70);
    EXPECT_EQ(track.MidiVolume(), 30);

    QByteArray bytes;
    platform::BinaryWriter writer(&bytes);
    prop.PutInFile(writer);
    EXPECT_EQ(bytes.toHex(' '), record.toHex(' '));
}

// The shared geometry fields of the kinds whose read values no other test
// looks at: each has its own value, so a field read into the wrong member
// shows.
TEST_F(WindowKinds, InternetAndMovieRecordsFieldByField)
{
    const QByteArray border = doctest::BorderRecord(0);
    const QByteArray entrance = doctest::EntranceRecord(1);
    const QByteArray internet = Rec()
                                    .Raw(border)
                                    .Hex("FF FF 02 01 03 00") // file none, Height 258, Id 3
                                    .Raw(entrance)
                                    .Hex("EC FF 00 00 FF FF") // Left -20, OptLock, Primary
                                    .Hex("02 00 00 00")       // ScrollBars
                                    .Hex("04 03 06 05");      // top 772, Width 1286
    // Neighbouring flags differ, so an exchange of OptLoop with OptLock, or of Primary with
    // OptToolBar, shows. The speed 9C FF is 65436 unsigned, and less 65536 it is -100.
    const QByteArray movie = Rec()
                                 .Hex("00 00 FF FF") // AutoPlay, Enabled
                                 .Raw(border)
                                 .Hex("FF FF 02 01 03 00") // file none, Height, Id
                                 .Raw(entrance)
                                 .Hex("EC FF FF FF 00 00 FF FF 00 00") // Left, OptLoop, OptLock, Primary, OptToolBar
                                 .Hex("9C FF FF FF")                   // Speed -100, StopSound
                                 .Hex("04 03 06 05");                  // top, Width

    for (const auto& [kind, record] : {std::pair{4, internet}, std::pair{5, movie}}) {
        SCOPED_TRACE(kind);
        const auto window = classMxWindow::NewOfKind(kind);
        ASSERT_TRUE(window);
        platform::BinaryReader reader(record);
        window->GetFromFile(reader);
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_EQ(window->FileIndex(), -1);
        EXPECT_EQ(window->Height(), 258);
        EXPECT_EQ(window->Id(), 3);
        EXPECT_EQ(window->Left(), -20);
        EXPECT_FALSE(window->OptLock());
        EXPECT_TRUE(window->Primary());
        EXPECT_EQ(window->top(), 772);
        EXPECT_EQ(window->Width(), 1286);
        if (kind == 4) {
            EXPECT_EQ(window->ScrollBars(), 2);
        } else {
            EXPECT_FALSE(window->AutoPlay());
            EXPECT_TRUE(window->Enabled());
            EXPECT_TRUE(window->OptLoop());
            EXPECT_FALSE(window->OptToolBar());
            EXPECT_EQ(window->Speed(), -100);
            EXPECT_TRUE(window->StopSound());
        }
        EXPECT_EQ(Written(*window).toHex(' '), record.toHex(' '));
    }
}
