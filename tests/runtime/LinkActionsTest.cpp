/*
 * Runs link actions on the stage of node 1 and checks what they leave behind: viewers shown or
 * hidden, sounds on the engine's channels, message boxes, and calls noted by the fakes. A typical
 * test makes files and windows, shows the node, chooses edit or play mode and hands a list of
 * links to Run. A link of action 8 at the end of a list is a probe: node 1 is memorized only if
 * the run got that far. The mixer is driven by hand through Render, so a sound does not end merely
 * because real time passes.
 */
#include "tests/platform/sound/SoundFixtures.h"
#include "tests/runtime/NavigationTestSupport.h"
#include "tests/support/ScopedProgram.h"

#include "runtime/MxSound.h"
#include "runtime/MxWinImage.h"
#include "runtime/MxWinMovie.h"
#include "runtime/MxWinText.h"
#include "runtime/TextNote.h"
#include "runtime/Recordings.h"
#include "runtime/RuntimeServices.h"
#include "runtime/StartLinks.h"
#include "runtime/Visual.h"
#include "runtime/classLinker.h"
#include "runtime/classNavigator.h"
#include "runtime/frmBuilder.h"
#include "runtime/frmRecSound.h"

#include "common/classCountry.h"
#include "model/LinkActions.h"
#include "model/WindowKinds.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "platform/core/HostPaths.h"
#include "platform/richtext/ATX32.h"
#include "platform/sound/FxSound.h"
#include "platform/sound/Mixer.h"
#include "platform/core/UserPaths.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTimer>
#include <functional>

using namespace runtimetest;
using platform::MsgIcon;
using platform::MsgResult;
using platform::shell::RecordingOpener;

namespace {

// The word "punto" shares a group with tag 3, which the anchor test looks up by that number. No
// tag 4 exists, so 4 serves there as the number that is not found.
const QByteArray kTaggedText = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n"
                               "\\pard{\\f0\\fs20 Vai al }{\\f0\\fs20{\\*\\atxntag3}punto}{\\f0\\fs20 .}\\par\n}";

common::AppContext::Variant PlayerVariant()
{
    common::AppContext::Variant variant;
    variant.programName = QStringLiteral("OrvPlayer");
    variant.version = 2;
    testsupport::PlayerBehaviour(variant);
    // Comes after PlayerBehaviour so that this value stands, whatever that call has put there.
    variant.dialogsEnabled = false;
    return variant;
}

// Link actions on the stage of node 1, with a sound engine on a mixer that
// the test drives, and recordings in a data folder of the test's.
class LinkActionsTest : public NavigationTest
{
protected:
    explicit LinkActionsTest(common::AppContext::Variant variant = common::AppContext::Variant())
        : NavigationTest(std::move(variant)), m_previousData(qgetenv("XDG_DATA_HOME"))
    {
        // Has to be set before a link or a form asks for the recordings folder, or the tests would
        // work in the user's own data folder.
        qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
        player->engine = &sound;
        sound.Inizialize();
        runtime::Builder().show();
        Navigator().JumpToNode(1, true, true);
        // Drops the calls made while the stage was set up, so the list holds just those a test
        // causes.
        editor->calls.clear();
    }
    ~LinkActionsTest() override
    {
        // The recorders are children of the stage, which this destructor does not end, and they
        // work with this fixture's engine. They have to go while the engine still exists. The list
        // returned by findChildren is a copy, so deleting from the stage in the loop does not
        // disturb it.
        for (QWidget* form : runtime::Builder().findChildren<runtime::frmRecSound*>())
            delete form;
        // The engine is a member of this class and is destroyed before the base fixture, which
        // holds the player. Without this line the player would be left pointing at an engine that
        // is gone.
        player->engine = nullptr;
        qputenv("XDG_DATA_HOME", m_previousData);
    }

    void Run1(qint32 action, const QString& data) { Run({Link(action, data)}); }
    // Runs links with the node's windows shown first.
    void ShowNode() { runtime::Visual::ShowNode(true); }

    std::shared_ptr<model::classMxWindow> AddWindow(qint32 kind, const QString& name, bool primary,
                                                    const QRect& place = QRect(600, 300, 3000, 1500))
    {
        return AddWindowTo(*Node(1), kind, name.isEmpty() ? QString() : Suite(name), primary, place);
    }
    QString Picture(const QString& name, QSize size = QSize(120, 80))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        // Makes the file and the folders in its name first, because QImage::save makes no folders.
        // The name needs forward slashes, as it is joined to the host path unchanged.
        Write(name, QByteArray());
        EXPECT_TRUE(image.save(m_host + QLatin1Char('/') + name));
        return Suite(name);
    }
    QString Movie(const QString& name)
    {
        QFile fixture(QStringLiteral(VIDEO_FIXTURES "/colours.flc"));
        EXPECT_TRUE(fixture.open(QIODevice::ReadOnly));
        return Write(name, fixture.readAll());
    }
    QString Wave(const QString& name, int milliseconds)
    {
        // One channel of 16 bits at 44100 samples a second: 300 ms come to 44100 * 300 / 1000 =
        // 13230 samples.
        return Write(name, soundtest::Wav(44100, 1, 16, soundtest::Constant(1000, 44100 * milliseconds / 1000)));
    }
    void Render(int milliseconds)
    {
        // Each frame takes two floats, so the count given to Render is half the buffer's size. The
        // samples are thrown away; the call is there to move the playing sounds on.
        std::vector<float> out(size_t(2 * milliseconds * platform::sound::Mixer::kRate / 1000));
        mixer.Render(out.data(), int(out.size() / 2));
    }
    QString Held(int channel)
    {
        // Selects the channel on the engine's one wave control and leaves it selected, so the
        // answer is for this channel but the control does not return to the former one.
        sound.fxdWave->setChannel(channel);
        return sound.fxdWave->FileName();
    }
    QString RecordingsFolder() const
    {
        // Must name the same place that the program derives from XDG_DATA_HOME, which the
        // constructor points at m_data.
        return platform::SuitePath(m_data.path() + QStringLiteral("/brevano/Registrazioni"));
    }
    static bool Shown(const std::shared_ptr<model::classMxWindow>& window)
    {
        // A viewer counts as shown unless it was itself hidden: isHidden, unlike the negation of
        // isVisible, does not depend on whether the parent is on the screen. A window without a
        // viewer is not shown.
        return window->Viewer() && !window->Viewer()->isHidden();
    }
    // Runs the action once, from the event loop, as soon as the window is
    // shown: while a link waits on it.
    void WhenShown(const std::shared_ptr<model::classMxWindow>& window, const std::function<void()>& action)
    {
        auto* timer = new QTimer(&runtime::Builder());
        timer->setInterval(5);
        // Copies the window and the action, because the timer fires after this method has
        // returned. What the action itself captures by reference must live until then, which holds
        // when Run is called in the same scope and waits.
        QObject::connect(timer, &QTimer::timeout, timer, [=] {
            if (!Shown(window))
                return;
            // Stopped before the action runs, so an action that enters the event loop cannot be
            // started a second time. Deletion is deferred since the timer is still delivering its
            // signal.
            timer->stop();
            timer->deleteLater();
            action();
        });
        timer->start();
    }
    QStringList Boxes() const { return const_cast<LinkActionsTest*>(this)->Prompts().Messages(); }

    // Must stay declared before the engine, which is built on it: members are made in this order
    // and destroyed in reverse.
    platform::sound::Mixer mixer{platform::sound::Mixer::Output::Manual};
    runtime::MxSound sound{mixer};

private:
    QTemporaryDir m_data;
    QByteArray m_previousData;
};

class PlayerLinkActionsTest : public LinkActionsTest
{
protected:
    PlayerLinkActionsTest() : LinkActionsTest(PlayerVariant()) {}
};

} // namespace

// ---- windows shown by links

TEST_F(LinkActionsTest, AShownWindowTakesItsPlaceAndAloneTakesClicksUntilTheStageIsClicked)
{
    Picture(QStringLiteral("foto.png"));
    const auto primary = AddWindow(3, QStringLiteral("foto.png"), true);
    const auto shown = AddWindow(3, QStringLiteral("foto.png"), false, QRect(1500, 750, 3000, 1500));
    ShowNode();
    SetPlayMode(true);
    ASSERT_TRUE(Shown(primary));
    ASSERT_FALSE(Shown(shown));

    Wave(QStringLiteral("arrivo.wav"), 1000);
    // The data's fields are the kind, the window's number, the file, the sound, the hiding mode,
    // the seconds, the flag that hides windows shown before, and an eighth left empty. Here mode 0
    // leaves the window up, so the link after it runs at once.
    Run({Link(6, QStringLiteral("0|%1||arrivo.wav|0||0|").arg(shown->Id())), Link(8, QString())});
    ASSERT_TRUE(Shown(shown));
    // Places are given in twips, 15 to a pixel: 1500 and 750 become 100 and 50.
    EXPECT_EQ(shown->Viewer()->pos(), QPoint(100, 50));
    EXPECT_EQ(runtime::Builder().LinkWindowList(), QList<qint16>{shown->Id()});
    EXPECT_FALSE(primary->Viewer()->isEnabled()) << "the node's primary windows take no clicks";
    EXPECT_TRUE(shown->Viewer()->isEnabled());
    EXPECT_EQ(Held(23), Suite(QStringLiteral("arrivo.wav")));
    EXPECT_TRUE(sound.Playing(Suite(QStringLiteral("arrivo.wav")), 23));
    EXPECT_TRUE(Node(1)->Memorized()) << "hiding \"0\" does not hold the run";
}

TEST_F(LinkActionsTest, TimedMovieBoundAndSoundBoundShowingsHoldTheRunThenHide)
{
    Picture(QStringLiteral("foto.png"));
    const auto primary = AddWindow(3, QStringLiteral("foto.png"), true);
    const auto image = AddWindow(3, QStringLiteral("foto.png"), false);
    Movie(QStringLiteral("film.flc"));
    const auto movie = AddWindow(5, QStringLiteral("film.flc"), false, QRect(0, 0, 1500, 2400));
    const QString voice = Wave(QStringLiteral("voce.wav"), 300);
    ShowNode();
    SetPlayMode(true);

    // Timed: the link after it runs only once the time is over.
    QElapsedTimer clock;
    clock.start();
    bool shownWhileWaiting = false;
    // The check has to be made while Run is still waiting, so it is done from the event loop and
    // its result kept for later. The flag stays false if the window never appears, or if the link
    // of action 8 has already run by then.
    WhenShown(image, [&] { shownWhileWaiting = !Node(1)->Memorized(); });
    Run({Link(6, QStringLiteral("0|%1|||1|0.2|0|").arg(image->Id())), Link(8, QString())});
    EXPECT_GE(clock.elapsed(), 200);
    EXPECT_TRUE(shownWhileWaiting);
    EXPECT_FALSE(Shown(image));
    EXPECT_TRUE(Node(1)->Memorized());
    EXPECT_TRUE(primary->Viewer()->isEnabled());
    EXPECT_TRUE(runtime::Builder().LinkWindowList().isEmpty());

    // Movie-bound: until the ten frames of 50 ms have played.
    clock.restart();
    bool played = false;
    WhenShown(movie, [&] {
        auto* viewer = qobject_cast<runtime::MxWinMovie*>(movie->Viewer());
        played = viewer && viewer->Playing();
    });
    Run1(6, QStringLiteral("2|%1|||1|0|0|").arg(movie->Id()));
    EXPECT_TRUE(played);
    // Ten frames of 50 ms take about 500 ms. A bound of 400 allows for some slack in the timers
    // and still fails if the link returns at once.
    EXPECT_GE(clock.elapsed(), 400);
    EXPECT_FALSE(Shown(movie));

    // Sound-bound: until channel 23 has played the link's sound.
    bool heard = false;
    WhenShown(image, [&] {
        heard = sound.Playing(voice, 23);
        // Plays out the 300 ms of the voice, with 50 ms to spare. The mixer does not move by
        // itself, so without this call the link would go on waiting for the sound. Whether it
        // plays is read first, as it is over afterwards.
        Render(350);
    });
    Run1(6, QStringLiteral("0|%1||voce.wav|2||0|").arg(image->Id()));
    EXPECT_TRUE(heard);
    EXPECT_FALSE(Shown(image));
    EXPECT_TRUE(primary->Viewer()->isEnabled());

    // Without a sound of its own the window stays, as with hiding "0".
    Run1(6, QStringLiteral("0|%1|||2||0|").arg(image->Id()));
    EXPECT_TRUE(Shown(image));
}

TEST_F(LinkActionsTest, AWaitEndsWithPlayModeAndEndsTheRun)
{
    Picture(QStringLiteral("foto.png"));
    const auto image = AddWindow(3, QStringLiteral("foto.png"), false);
    ShowNode();
    SetPlayMode(true);
    WhenShown(image, [&] { SetPlayMode(false); });
    QElapsedTimer clock;
    clock.start();
    // Five seconds are asked for, so a return in under four means that the wait was cut short.
    // Leaving play mode also drops the rest of the list, and the link of action 8 does not run; in
    // the next test, where only the window goes away, it does.
    Run({Link(6, QStringLiteral("0|%1|||1|5|0|").arg(image->Id())), Link(8, QString())});
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_FALSE(Node(1)->Memorized());
}

TEST_F(LinkActionsTest, AWindowHiddenFromElsewhereDuringTheWaitIsNotHiddenAgain)
{
    Picture(QStringLiteral("foto.png"));
    const auto image = AddWindow(3, QStringLiteral("foto.png"), false);
    ShowNode();
    SetPlayMode(true);
    WhenShown(image, [&] { runtime::Visual::HideWin(image, false); });
    QElapsedTimer clock;
    clock.start();
    Run({Link(6, QStringLiteral("0|%1|||1|5|0|").arg(image->Id())), Link(8, QString())});
    EXPECT_LT(clock.elapsed(), 4000) << "the wait ends with the viewer";
    // HideWin has taken the viewer away altogether, so when its wait ends the link finds a window
    // that has none and must not try to hide it.
    EXPECT_EQ(image->Viewer(), nullptr);
    EXPECT_TRUE(Node(1)->Memorized()) << "the run goes on at once";
    EXPECT_TRUE(runtime::Builder().LinkWindowList().isEmpty());
}

TEST_F(LinkActionsTest, FieldSevenHidesTheWindowsShownBefore)
{
    Picture(QStringLiteral("foto.png"));
    const auto first = AddWindow(3, QStringLiteral("foto.png"), false);
    const auto second = AddWindow(3, QStringLiteral("foto.png"), false);
    ShowNode();
    SetPlayMode(true);
    // Mode 0 keeps the first window up after its link is done, so it is still on the stage when
    // the second link runs. The 1 in the second link's seventh field is what takes it down.
    Run({Link(6, QStringLiteral("0|%1|||0||1|").arg(first->Id())),
         Link(6, QStringLiteral("0|%1|||0||1|").arg(second->Id()))});
    EXPECT_FALSE(Shown(first));
    EXPECT_TRUE(Shown(second));
}

TEST_F(LinkActionsTest, InEditModeTheLinkShowsAndHidesInTurnAfterTheSaveQuestions)
{
    Picture(QStringLiteral("foto.png"));
    const auto image = AddWindow(3, QStringLiteral("foto.png"), false);
    Wave(QStringLiteral("arrivo.wav"), 1000);
    ShowNode();
    const auto link = Link(6, QStringLiteral("0|%1||arrivo.wav|1|5|0|").arg(image->Id()));
    Run({link});
    EXPECT_TRUE(Shown(image)) << "no wait outside play mode";
    EXPECT_TRUE(Held(23).isEmpty()) << "no sound outside play mode";
    EXPECT_TRUE(editor->calls.isEmpty());

    // Makes the editor's fake answer the save question as cancelled. The link must then give up
    // the hiding, or changes in the window would be lost.
    editor->savesTexts = false;
    Run({link});
    EXPECT_TRUE(Shown(image)) << "a cancelled save keeps it";
    editor->savesTexts = true;
    // Forgets the calls of the cancelled attempt, so the list shows one complete hiding: the
    // question about texts comes first, then the one about OLE windows.
    editor->calls.clear();
    Run({link});
    EXPECT_EQ(editor->calls, (QStringList{QStringLiteral("SaveTextWindows"), QStringLiteral("SaveOleWindows")}));
    EXPECT_FALSE(Shown(image));
}

TEST_F(LinkActionsTest, ModeThreeTogglesInPlayModeToo)
{
    Picture(QStringLiteral("foto.png"));
    const auto image = AddWindow(3, QStringLiteral("foto.png"), false);
    const QString sound23 = Wave(QStringLiteral("arrivo.wav"), 1000);
    ShowNode();
    SetPlayMode(true);
    const auto link = Link(6, QStringLiteral("0|%1||arrivo.wav|3||0|").arg(image->Id()));
    Run({link});
    EXPECT_TRUE(Shown(image));
    // A window shown in mode 3 is not entered in the list of link windows, unlike one shown in
    // mode 0. It goes away when the same link is run again.
    EXPECT_TRUE(runtime::Builder().LinkWindowList().isEmpty());
    Run({link});
    EXPECT_FALSE(Shown(image));
    EXPECT_FALSE(sound.Playing(sound23, 23)) << "hiding stops channel 23";
    EXPECT_TRUE(editor->calls.isEmpty()) << "no save questions in play mode";
}

TEST_F(LinkActionsTest, AnEmptyWindowNumberMakesTheWindowOnceThroughTheEditor)
{
    Picture(QStringLiteral("img/a.png"));
    ShowNode();
    // Has five fields and no window number, so the link must have the window made from the file.
    // It then writes the number into its own data, which is how later runs find the same window.
    const auto link = Link(6, QStringLiteral("0||img\\a.png||0"));
    Run({link});
    EXPECT_EQ(editor->calls,
              QStringList{QStringLiteral("InsertImageWindow %1 0").arg(Suite(QStringLiteral("img\\a.png")))});
    ASSERT_EQ(Node(1)->Win().size(), 1u);
    const auto window = Node(1)->Win().front();
    EXPECT_EQ(link->Data(), QStringLiteral("0|%1|img\\a.png||0|||").arg(window->Id())) << "8 fields from now on";
    EXPECT_TRUE(Shown(window));
    // The window is up after the first run, so this one hides it and asks the two save questions,
    // and the next shows it again without asking. With the one insert that makes 1 + 2 = 3 calls.
    Run({link});
    Run({link});
    EXPECT_EQ(editor->calls.size(), 3) << "one insert, then the save questions of the hide";
    EXPECT_EQ(Node(1)->Win().size(), 1u);
    EXPECT_TRUE(Shown(window));

    // The picture browser is never made: its link keeps number 0 and finds
    // nothing from then on.
    const auto browser = Link(6, QStringLiteral("6||cartella"));
    Run({browser, Link(8, QString())});
    EXPECT_EQ(browser->Data(), QStringLiteral("6|0|cartella|||||"));
    EXPECT_TRUE(Node(1)->Memorized());
}

// Every kind a show-window link may name reaches the window kind the model's
// table gives it: the editor is asked for a window of that kind.
TEST_F(LinkActionsTest, EveryShowKindAsksTheEditorForItsWindowKind)
{
    Picture(QStringLiteral("a.png"));
    ShowNode();
    QStringList asked;
    QStringList expected;
    // Walks the model's own list of values, so a kind added there is tested without a change here.
    // Each must have an entry in the table of window kinds, or the test stops.
    for (const model::LinkValue& value : model::ValuesOf(model::ShowKind{})) {
        const model::WindowKindInfo* kind = model::FindWindowKind(model::ShowKind(value.value));
        ASSERT_NE(kind, nullptr) << value.name;
        editor->calls.clear();
        // The empty window number sends the link to the editor. The same picture serves for each
        // kind, as only the name of the call and the path are compared.
        Run1(model::ActShowWindow, model::LinkData<model::ActShowWindow>()
                                       .Set("kind", model::ShowKind(value.value))
                                       .Set("window", QString())
                                       .Set("file", QStringLiteral("a.png"))
                                       .Data());
        // Asking for value 0 gives an empty text when no call was made, so the two lists stay in
        // step and a kind that is missed shows up in its own place.
        asked << editor->calls.value(0);
        expected << QStringLiteral("Insert%1Window %2 0")
                        .arg(model::KindText(kind->name), Suite(QStringLiteral("a.png")));
    }
    EXPECT_EQ(asked, expected);
}

TEST_F(LinkActionsTest, BadKindsEndTheRunAndMissingWindowsDoNothing)
{
    ShowNode();
    Prompts().AnswerMessage(MsgResult::Ok);
    // Kind 7 is unknown to the link, which raises a box and breaks the run off, so the link of
    // action 8 is not reached.
    Run({Link(6, QStringLiteral("7||a.png||0")), Link(8, QString())});
    ASSERT_EQ(Boxes().size(), 1);
    EXPECT_TRUE(Boxes()[0].endsWith(QStringLiteral("classLinker.ExecuteLink: collegamento con finestra di tipo sconosciuto")));
    EXPECT_FALSE(Node(1)->Memorized());

    SetPlayMode(true);
    // The node has no window 77. Nothing is shown, so there is nothing to wait for, in spite of
    // mode 1 and its five seconds, and the run goes on.
    Run({Link(6, QStringLiteral("0|77|||1|5|0|")), Link(8, QString())});
    EXPECT_TRUE(Node(1)->Memorized());
    EXPECT_TRUE(runtime::Builder().LinkWindowList().isEmpty());
}

TEST_F(PlayerLinkActionsTest, ThePlayerMakesTheWindowForTheShowingWithoutTouchingTheDocument)
{
    Picture(QStringLiteral("a.png"));
    ShowNode();
    SetPlayMode(true);
    // Cleared after the setup, so that a set flag below could only come from the link. Both the
    // new window and the number written into the link's data must leave it alone.
    document->setModified(false);
    const auto link = Link(6, QStringLiteral("0||a.png||0"));
    Run({link});
    ASSERT_EQ(Node(1)->Win().size(), 1u);
    const auto window = Node(1)->Win().front();
    EXPECT_FALSE(window->Primary());
    EXPECT_EQ(window->FileName(), Suite(QStringLiteral("a.png")));
    EXPECT_TRUE(Shown(window));
    EXPECT_EQ(link->Data(), QStringLiteral("0|%1|a.png||0|||").arg(window->Id()));
    EXPECT_FALSE(document->Modified());
    // The authoring program has its editor insert the window for such a link; the player makes it
    // without the editor.
    EXPECT_TRUE(editor->calls.isEmpty());
}

// ---- text notes

TEST_F(LinkActionsTest, TextNotes)
{
    Picture(QStringLiteral("foto.png"));
    const auto primary = AddWindow(3, QStringLiteral("foto.png"), true);
    ShowNode();
    // Makes the note show the part of the text marked [ING]. The message box further down ignores
    // the choice and shows the text with its marks.
    common::App().Get<common::classCountry>()->setCurrent(2);
    Write(QStringLiteral("nota.txt"), "[ITA]Ciao[ING]Hello");
    Write(QStringLiteral("vuota.txt"), "   \r\n  ");
    std::vector<runtime::LinkNote> notes;
    // Stands in for the stage's own note so that the fields can be read. It captures locals of
    // this test, and is replaced by an empty function once they have been checked.
    Linker().setNoteShower([&](const runtime::LinkNote& note) {
        notes.push_back(note);
        EXPECT_FALSE(primary->Viewer()->isEnabled()) << "disabled before the note shows";
    });

    Prompts().AnswerMessage(MsgResult::Ok);
    // The second field chooses the form: 1 gives a message box, 0 a note on the stage. The fields
    // for the font and the colours matter only to the note and may be left out here.
    Run1(7, QStringLiteral("nota.txt|1"));
    ASSERT_EQ(Prompts().Asked().size(), 1u);
    EXPECT_EQ(Prompts().Asked()[0].text, QStringLiteral("[ITA]Ciao[ING]Hello")) << "every language";
    EXPECT_EQ(Prompts().Asked()[0].title, QStringLiteral("Informazione"));
    EXPECT_EQ(Prompts().Asked()[0].icon, MsgIcon::Information);
    EXPECT_TRUE(notes.empty());

    Run1(7, QStringLiteral("vuota.txt|0|Arial|12|0|0|0|0|0|0"));
    EXPECT_TRUE(notes.empty()) << "a blank text shows nothing";
    EXPECT_TRUE(primary->Viewer()->isEnabled());

    // After the font's name and size come bold, italic, strike-out and underline, then the text
    // colour and the back colour. The -1 stands in the place of strike-out.
    Run1(7, QStringLiteral("nota.txt|0|Arial|14|1|0|-1|1|255|65535"));
    ASSERT_EQ(notes.size(), 1u);
    const runtime::LinkNote& note = notes[0];
    EXPECT_EQ(note.caption, QStringLiteral("Hello"));
    EXPECT_EQ(note.font.family(), QStringLiteral("Arial"));
    EXPECT_EQ(note.font.pointSizeF(), 14.0);
    EXPECT_TRUE(note.font.bold());
    EXPECT_FALSE(note.font.italic());
    EXPECT_FALSE(note.font.strikeOut()) << "only 1 is True";
    EXPECT_TRUE(note.font.underline());
    EXPECT_EQ(note.foreColor, 255);
    EXPECT_EQ(note.backColor, 65535);
    EXPECT_EQ(note.x, 300) << "beside the click";
    EXPECT_EQ(note.y, 200);

    // Without a shower of its own the link puts the stage's note up; a click
    // on the note takes it away and gives the node's windows back.
    Linker().setNoteShower({});
    Run1(7, QStringLiteral("nota.txt|0|Arial|14|1|0|-1|1|255|65535"));
    runtime::TextNote& stageNote = *runtime::Builder().txnTextNote;
    ASSERT_TRUE(stageNote.isVisible());
    EXPECT_EQ(stageNote.Caption(), QStringLiteral("Hello"));
    EXPECT_FALSE(primary->Viewer()->isEnabled());
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), stageNote.mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&stageNote, &press);
    EXPECT_FALSE(stageNote.isVisible());
    EXPECT_TRUE(primary->Viewer()->isEnabled());
}

// ---- the node's image, movie and text

TEST_F(LinkActionsTest, ZoomLinks)
{
    runtime::MxWinImage& image = *runtime::Builder().mxwImage(0);
    // Queues the answer before it runs the link, so each use must raise exactly one box; it
    // returns that box's text and icon.
    const auto box = [&](const QString& data) {
        Prompts().AnswerMessage(MsgResult::Ok);
        Run1(13, data);
        return std::make_pair(Prompts().Asked().back().text, Prompts().Asked().back().icon);
    };
    // The three refusals are reached in turn: a hidden viewer, then a shown one in image mode 1,
    // then mode 0 with the zoom not active. Each step removes one obstacle and leaves the next.
    image.hide();
    EXPECT_EQ(box(QStringLiteral("0|10")),
              std::make_pair(QStringLiteral("L'ingrandimento può essere effettuato solo sulla finestra Immagine del nodo"),
                             MsgIcon::Information));
    image.setImageMode(1);
    image.show();
    EXPECT_EQ(box(QStringLiteral("0|10")),
              std::make_pair(QStringLiteral("L'ingrandimento può essere effettuato solo nella modalità \"Zoom\""),
                             MsgIcon::Information));
    image.setImageMode(0);
    image.setFileName(Picture(QStringLiteral("foto.png"), QSize(400, 300)));
    image.setGeometry(0, 0, 200, 150);
    image.setZoomActive(false);
    EXPECT_EQ(box(QStringLiteral("0|10")),
              std::make_pair(QStringLiteral("Per attivare lo zoom è necessario impostare uno zoom iniziale"),
                             MsgIcon::Exclamation));

    image.setZoomActive(true);
    image.setZoomFactor(100);
    // Counted before the links that work, to show at the end that none of them raised a box.
    const int boxes = int(Prompts().Asked().size());
    // A first field of 1 makes the picture smaller and 0 makes it larger: 100 - 10 = 90, then 90 +
    // 35 = 125. The last link would reach 125 + 900 = 1025, so the factor stays at 125 and one
    // beep is heard.
    Run1(13, QStringLiteral("1|10"));
    EXPECT_EQ(image.ZoomFactor(), 90);
    Run1(13, QStringLiteral("0|35"));
    EXPECT_EQ(image.ZoomFactor(), 125);
    Run1(13, QStringLiteral("0|900"));
    EXPECT_EQ(image.ZoomFactor(), 125) << "the viewer refuses more than 1000";
    EXPECT_EQ(Prompts().Beeps(), 1);
    EXPECT_EQ(int(Prompts().Asked().size()), boxes);
}

TEST_F(LinkActionsTest, MoveLinksStepOnTheViewersSize)
{
    runtime::MxWinImage& image = *runtime::Builder().mxwImage(0);
    image.hide();
    Prompts().AnswerMessage(MsgResult::Ok);
    Run1(14, QStringLiteral("3|100"));
    EXPECT_EQ(Boxes().back(), QStringLiteral("Lo spostamento può essere effettuato solo sulla finestra Immagine del nodo"));

    image.setImageMode(0);
    image.setZoomActive(false);
    image.show();
    Prompts().AnswerMessage(MsgResult::Ok);
    Run1(14, QStringLiteral("3|100"));
    EXPECT_EQ(Boxes().back(), QStringLiteral("Per attivare lo spostamento è necessario impostare uno zoom iniziale"));

    // A picture of 600 x 400 scrolling under a viewer of 200 x 150 pixels.
    SetPlayMode(true);
    image.setImageMode(1);
    // Larger than the viewer by 400 x 250 pixels, or 6000 x 3750 twips, so none of the steps below
    // runs into the end of the picture.
    image.setFileName(Picture(QStringLiteral("grande.png"), QSize(600, 400)));
    image.setGeometry(0, 0, 200, 150);
    image.setPlayMode(true);
    image.setScrollBars(3);
    image.UpdateBackg(true, true);
    const int boxes = int(Prompts().Asked().size());
    // Each row holds a link's data and both scroll positions after it, in twips, and starts from
    // where the row above ended. The first field is the direction, the second a percentage of a
    // fifth of the viewer's size: "0|20" goes up by 450 * 20 / 100 = 90, from 450 to 360.
    const struct
    {
        const char* data;
        int h;
        int v;
    } steps[] = {
        {"3|100", 600, 0},  // right: 3000 twips wide / 5
        {"2|50", 300, 0},   // left by half that
        {"1|100", 300, 450}, // down: 2250 twips high / 5
        {"0|20", 300, 360},
        {"4|100", 300, 360}, // no such direction
    };
    for (const auto& step : steps) {
        Run1(14, QString::fromLatin1(step.data));
        EXPECT_EQ(image.HScroll(), step.h) << step.data;
        EXPECT_EQ(image.VScroll(), step.v) << step.data;
    }
    EXPECT_EQ(int(Prompts().Asked().size()), boxes);
}

TEST_F(LinkActionsTest, VideoLinksPlayPauseAndStopThePrimaryMovie)
{
    runtime::MxWinMovie& movie = *runtime::Builder().mxwMovie(0);
    movie.setFileName(Movie(QStringLiteral("film.flc")));
    movie.hide();
    Run1(15, QStringLiteral("0"));
    EXPECT_FALSE(movie.Playing()) << "a hidden viewer is left alone";
    movie.show();
    // Value 0 is a switch, so the same link starts the movie here, then pauses it, then resumes
    // it.
    Run1(15, QStringLiteral("0"));
    EXPECT_TRUE(movie.Playing());
    Run1(15, QStringLiteral("0"));
    EXPECT_FALSE(movie.Playing()) << "paused";
    Run1(15, QStringLiteral("0"));
    EXPECT_TRUE(movie.Playing()) << "resumed";
    // Value 2 leaves a movie that is playing as it is, where 0 would have paused it.
    Run1(15, QStringLiteral("2"));
    EXPECT_TRUE(movie.Playing());
    Run1(15, QStringLiteral("1"));
    EXPECT_FALSE(movie.Playing());
    EXPECT_EQ(movie.FileName(), Suite(QStringLiteral("film.flc"))) << "stopped, still loaded";
}

// The navigator bar's play button plays and pauses the node's primary
// movie, past the windows of other kinds before it.
TEST_F(LinkActionsTest, ThePlayButtonPlaysAndPausesThePrimaryMovie)
{
    Picture(QStringLiteral("foto.png"));
    Movie(QStringLiteral("film.flc"));
    AddWindow(common::kWinTypeImage, QStringLiteral("foto.png"), true);
    const auto film = AddWindow(common::kWinTypeMovie, QStringLiteral("film.flc"), true);
    ShowNode();
    auto* movie = qobject_cast<runtime::MxWinMovie*>(film->Viewer());
    ASSERT_NE(movie, nullptr);
    // ShowNode may or may not have started the movie, so the test takes the state as it finds it:
    // one call must turn it over and a second must bring it back.
    const bool before = movie->Playing();
    runtime::Global::ToggleMoviePlay();
    EXPECT_NE(movie->Playing(), before);
    runtime::Global::ToggleMoviePlay();
    EXPECT_EQ(movie->Playing(), before);
}

TEST_F(LinkActionsTest, AnchorLinksSelectTheTaggedWord)
{
    runtime::MxWinText& primary = *runtime::Builder().mxwText(0);
    primary.hide();
    Prompts().AnswerMessage(MsgResult::Ok);
    Run1(16, QStringLiteral("3"));
    EXPECT_EQ(Boxes().back(), QStringLiteral("Nessuna finestra testo presente nel nodo"));

    primary.setFileName(Write(QStringLiteral("testo.atx"), kTaggedText));
    primary.show();
    Run1(16, QStringLiteral("3"));
    EXPECT_EQ(primary.atxText()->SelText(), QStringLiteral("punto"));
    Prompts().AnswerMessage(MsgResult::Ok);
    Run1(16, QStringLiteral("4"));
    EXPECT_EQ(Boxes().back(), QStringLiteral("Riferimento all'interno del testo non trovato"));
    EXPECT_EQ(Prompts().Asked().back().icon, MsgIcon::Exclamation);

    // A text window shown earlier in the run is the one searched.
    Write(QStringLiteral("altro.atx"), kTaggedText);
    const auto text = AddWindow(7, QStringLiteral("altro.atx"), false);
    SetPlayMode(true);
    // Clears the selection that the earlier link left in the primary text. If it is still empty at
    // the end, the search went to the other window.
    primary.atxText()->setSelStart(0);
    Run({Link(6, QStringLiteral("1|%1|||0||0|").arg(text->Id())), Link(16, QStringLiteral("3"))});
    auto* secondary = qobject_cast<runtime::MxWinText*>(text->Viewer());
    ASSERT_NE(secondary, nullptr);
    EXPECT_EQ(secondary->atxText()->SelText(), QStringLiteral("punto"));
    EXPECT_TRUE(primary.atxText()->SelText().isEmpty());

    // After a jump the remembered window is looked for in the new node.
    Prompts().AnswerMessage(MsgResult::Ok);
    Run({Link(6, QStringLiteral("1|%1|||3||0|").arg(text->Id())), Link(1, QStringLiteral("2")),
         Link(16, QStringLiteral("3"))});
    EXPECT_EQ(Navigator().CurrNode(), 2);
    // The list of links goes on after the jump, so the anchor link of node 1 runs against node 2,
    // which has no text window to search.
    EXPECT_EQ(Boxes().back(), QStringLiteral("Nessuna finestra testo presente nel nodo"));
}

// ---- sound, recording, speech and volume

TEST_F(LinkActionsTest, SoundFileLinksToggleOnChannel22)
{
    // Files of one second are never played out here: without a call to Render the sound is still
    // playing when the next click comes, whatever the real time between them.
    const QString a = Wave(QStringLiteral("a.wav"), 1000);
    const QString b = Wave(QStringLiteral("b.wav"), 1000);
    SetPlayMode(true);
    // The fields are the source, with 0 for a sound file, then the file's name and the flag for
    // forced listening.
    Run1(21, QStringLiteral("0|a.wav|0"));
    EXPECT_EQ(Held(22), a);
    EXPECT_TRUE(sound.Playing(a, 22));
    EXPECT_EQ(Linker().LastSoundFile(), a);
    Run1(21, QStringLiteral("0|a.wav|0"));
    EXPECT_FALSE(sound.Playing(a, 22)) << "the same file clicked while it plays stops";
    Run1(21, QStringLiteral("0|a.wav|0"));
    EXPECT_TRUE(sound.Playing(a, 22)) << "and plays again";
    Run1(21, QStringLiteral("0|b.wav|0"));
    EXPECT_TRUE(sound.Playing(b, 22));
    EXPECT_EQ(Linker().LastSoundFile(), b);

    // Forced listening: the engine pauses and the preview player plays.
    Run1(21, QStringLiteral("0|a.wav|1"));
    EXPECT_EQ(sound.Pauses(), 1);
    EXPECT_EQ(editor->calls, QStringList{QStringLiteral("PlaySound ") + a});

    SetPlayMode(false);
    editor->calls.clear();
    // Outside play mode the sound goes to the editor's preview player even though the flag is 0.
    Run1(21, QStringLiteral("0|b.wav|0"));
    EXPECT_EQ(editor->calls, QStringList{QStringLiteral("PlaySound ") + b});
    // There is no source 5: nothing is played and the count stays at the one call made just
    // before.
    Run1(21, QStringLiteral("5|b.wav|0"));
    EXPECT_EQ(editor->calls.size(), 1);
}

TEST_F(LinkActionsTest, RecordedSoundAndCdLinks)
{
    SetPlayMode(true);
    const QString file = RecordingsFolder() + QStringLiteral("\\voce.wav");
    Prompts().AnswerMessage(MsgResult::Ok);
    // Source 2 names a file in the recordings folder. It has not been recorded yet, so a box says
    // so, but this does not break the run off as an unknown window kind does.
    Run({Link(21, QStringLiteral("2|voce.wav")), Link(8, QString())});
    EXPECT_EQ(Boxes().back(), QStringLiteral("Il suono ") + platform::ShownPath(file) + QStringLiteral(" non esiste.\nPer registrarlo è "
                                                                                  "necessario utilizzare il comando "
                                                                                  "\"Registra suono\""));
    EXPECT_TRUE(Node(1)->Memorized()) << "the run goes on";

    // QFile makes no folders, so this relies on the recordings folder being there once the link
    // above has run.
    QFile wave(platform::HostPath(file));
    ASSERT_TRUE(wave.open(QIODevice::WriteOnly));
    wave.write(soundtest::Wav(44100, 1, 16, soundtest::Constant(1000, 44100)));
    wave.close();
    Run1(21, QStringLiteral("2|voce.wav"));
    EXPECT_TRUE(sound.Playing(file, 22));
    Run1(21, QStringLiteral("2|voce.wav"));
    EXPECT_FALSE(sound.Playing(file, 22));

    Prompts().AnswerMessage(MsgResult::Ok);
    // A recording is given by its bare name. One that climbs out of the recordings folder is
    // refused as a name, with a message of its own instead of the one about a missing file.
    Run1(21, QStringLiteral("2|..\\..\\doc.ovd"));
    EXPECT_TRUE(Boxes().back().startsWith(QStringLiteral("Il nome \"..\\..\\doc.ovd\" non è valido")));

    // Source 1 is the CD, reached through the media commands. The test looks only for the device
    // they address.
    Run1(21, QStringLiteral("1|3"));
    ASSERT_FALSE(media->commands.isEmpty());
    EXPECT_TRUE(media->commands.join(QLatin1Char('\n')).contains(QStringLiteral("cdaudio")));
}

TEST_F(LinkActionsTest, RecordLinksOpenTheRecorderOnTheRecordingsFolder)
{
    SetPlayMode(true);
    Run1(22, QStringLiteral("voce.wav"));
    const auto recorders = runtime::Builder().findChildren<runtime::frmRecSound*>();
    ASSERT_EQ(recorders.size(), 1);
    EXPECT_EQ(recorders[0]->FileName(), RecordingsFolder() + QStringLiteral("\\voce.wav"));
    EXPECT_TRUE(recorders[0]->isVisible()) << "shown without blocking";
    EXPECT_EQ(sound.Pauses(), 1) << "the recorder was given the engine and pauses it";
    // Removed here so that a recorder found after the loop could only come from one of the refused
    // names.
    delete recorders[0];

    // A parent folder, a full path, a subfolder with a forward slash and a wrong extension: each
    // must be refused with a box that quotes the name as it was given.
    for (const char* name : {"..\\voce.wav", "C:\\tmp\\voce.wav", "sub/voce.wav", "voce.txt"}) {
        Prompts().AnswerMessage(MsgResult::Ok);
        Run1(22, QString::fromLatin1(name));
        EXPECT_TRUE(Boxes().back().startsWith(QStringLiteral("Il nome \"") + QString::fromLatin1(name))) << name;
    }
    EXPECT_TRUE(runtime::Builder().findChildren<runtime::frmRecSound*>().isEmpty());
    // Covers the accepted name as well: opening the recorder does not yet make a file.
    EXPECT_TRUE(QDir(platform::HostPath(RecordingsFolder())).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(QFile::exists(m_host + QStringLiteral("/../voce.wav")));
}

TEST_F(LinkActionsTest, SpeechLinksGoThroughTheSpeechInterface)
{
    SetPlayMode(true);
    speech->calls.clear();
    // The third field goes to Pit and the fourth to Rate, both before speech is opened. The path
    // is taken from the document's folder and tidied on the way, so "testi\..\testi\a.txt" arrives
    // as "testi\a.txt".
    Run1(23, QStringLiteral("1|testi\\..\\testi\\a.txt|50|120"));
    EXPECT_EQ(speech->calls, (QStringList{QStringLiteral("Pit 50"), QStringLiteral("Rate 120"),
                                          QStringLiteral("OpenSpeak"),
                                          QStringLiteral("PlayFromFile ") + m_suite + QStringLiteral("\\testi\\a.txt")}));
    EXPECT_EQ(sound.Pauses(), 1);

    speech->calls.clear();
    Run1(23, QStringLiteral("0||0|0"));
    EXPECT_EQ(speech->calls.back(), QStringLiteral("PlayFromTextField"));

    // What speech cannot do the link tells; speech out of reach reads nothing.
    speech->told = {QStringLiteral("Nessun campo"), MsgIcon::Exclamation};
    Prompts().AnswerMessage(MsgResult::Ok);
    Run1(23, QStringLiteral("0||0|0"));
    EXPECT_EQ(Boxes().back(), QStringLiteral("Nessun campo"));
    // This is the answer to opening speech, while told above is the answer to reading. When
    // opening fails the link stops there, so OpenSpeak is the last call and nothing is read.
    speech->reached = runtime::ServiceResult::Failed({QStringLiteral("Non raggiunto"), MsgIcon::Exclamation});
    speech->calls.clear();
    Prompts().AnswerMessage(MsgResult::Ok);
    Run1(23, QStringLiteral("0||0|0"));
    EXPECT_EQ(Boxes().back(), QStringLiteral("Non raggiunto"));
    EXPECT_EQ(speech->calls.back(), QStringLiteral("OpenSpeak"));
    EXPECT_EQ(Boxes().size(), 2);
}

TEST_F(LinkActionsTest, VolumeAndSwitchLinks)
{
    // Outside play mode both links only explain what they do in the player; the sounds stay
    // switched as they were.
    Prompts().AnswerMessage(MsgResult::Ok);
    Run1(24, QStringLiteral("1"));
    EXPECT_EQ(Boxes().back(), QStringLiteral("In modalità Lettore visualizza la finestra per la regolazione del suono "
                                             "wave riprodotto tramite il collegamento con suono"));
    Prompts().AnswerMessage(MsgResult::Ok);
    Run1(25, QStringLiteral("1|1|1"));
    EXPECT_EQ(Boxes().back(),
              QStringLiteral("In Lettore attiva o disattiva i suoni relativi al nodo o alla colonna sonora."));
    EXPECT_TRUE(sound.NodeSoundActive());

    SetPlayMode(true);
    Run1(24, QStringLiteral("1"));
    EXPECT_NE(sound.VolumeDialog(), nullptr);
    delete sound.VolumeDialog();

    // The second field switches the node's sounds and the third the slide's: 1|0|1 turns the first
    // off and leaves the second on, and 1|1|0 swaps them.
    Run1(25, QStringLiteral("1|0|1"));
    EXPECT_FALSE(sound.NodeSoundActive());
    EXPECT_TRUE(sound.SlideSoundActive());
    EXPECT_FALSE(sound.SoundTrackActive());
    Run1(25, QStringLiteral("1|1|0"));
    EXPECT_TRUE(sound.NodeSoundActive());
    EXPECT_FALSE(sound.SlideSoundActive());

    // The desktop's mixer, when one is installed.
    const QByteArray path = qgetenv("PATH");
    const QString bin = m_host + QStringLiteral("/bin");
    QDir().mkpath(bin);
    // Points the search path at an empty folder, so the outcome does not depend on which mixers
    // the machine has. The change is to the whole process, and the old path is put back after the
    // last run.
    qputenv("PATH", bin.toLocal8Bit());
    // None on the search path: the suite's own volume dialog stands in.
    const qsizetype boxes = Boxes().size();
    Run1(24, QStringLiteral("0"));
    EXPECT_EQ(Boxes().size(), boxes) << "no error box";
    ASSERT_NE(sound.VolumeDialog(), nullptr);
    EXPECT_TRUE(sound.VolumeDialog()->isVisible());
    // Once the dialog is deleted, VolumeDialog() is null again, and the assertion before the next
    // run relies on this.
    delete sound.VolumeDialog();
    EXPECT_TRUE(desktop.Calls().empty());

    QFile program(bin + QStringLiteral("/pavucontrol"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    program.close();
    // The execute bit is what makes the file count as a program on the search path. What it
    // contains plays no part, as the start is only noted in the desktop's calls.
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(sound.VolumeDialog(), nullptr);
    Run1(24, QStringLiteral("0"));
    ASSERT_EQ(desktop.Calls().size(), 1u);
    EXPECT_EQ(desktop.Calls()[0].kind, RecordingOpener::Kind::Start);
    EXPECT_EQ(sound.VolumeDialog(), nullptr);
    // A start that fails at once is reported through the event loop, so the pending events are run
    // before the test concludes that no dialog comes up.
    QCoreApplication::processEvents();
    EXPECT_EQ(sound.VolumeDialog(), nullptr) << "the mixer runs";

    // One that dies as it starts did not start: the dialog shows then.
    desktop.setStartFailsAtOnce(true);
    Run1(24, QStringLiteral("0"));
    qputenv("PATH", path);
    EXPECT_EQ(desktop.Calls().size(), 2u);
    QCoreApplication::processEvents();
    ASSERT_NE(sound.VolumeDialog(), nullptr);
    EXPECT_TRUE(sound.VolumeDialog()->isVisible());
    EXPECT_EQ(Boxes().size(), boxes) << "no error box";
    delete sound.VolumeDialog();
}
