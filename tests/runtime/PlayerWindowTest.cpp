// The full-screen player window: the stage it takes, its keys and clicks,
// the navigator bar, the end screen and the document's pointer.
#include "tests/runtime/PlayerTestSupport.h"

#include "runtime/PlayerWindowService.h"
#include "runtime/RuntimeServices.h"
#include "runtime/classRouteArray.h"
#include "runtime/frmBuilder.h"
#include "runtime/MxSound.h"
#include "runtime/frmPlayer.h"
#include "runtime/MxSlide.h"
#include "common/AppContext.h"

#include "controls/MxPanel.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjShape.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "model/classPlyDocument.h"
#include "platform/core/StopRequest.h"
#include "platform/ui/Events.h"
#include "platform/ui/ScreenPointer.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace playertest;
using runtime::frmPlayer;

namespace {

class PlayerWindowTest : public PlayerTest
{
protected:
    explicit PlayerWindowTest(common::AppContext::Variant variant = common::AppContext::Variant())
        : PlayerTest(std::move(variant))
    {
        common::App().setPlayMode(true);
        runtime::Builder().resize(320, 240);
        runtime::Builder().picContainer->setGeometry(0, 0, 320, 240);
    }

    frmPlayer& Window() { return Player().Form(); }

    // Waits for the condition while events run; false when five seconds
    // passed first.
    static bool WaitFor(const std::function<bool()>& condition)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition() && clock.elapsed() < 5000)
            platform::WaitMilliseconds(5);
        return condition();
    }

    // A pointer file: an icon written by the picture library, made a
    // pointer with its hot spot in the directory (type at byte 2, hot spot
    // at bytes 10 and 12).
    QString WritePointer(const QString& name, int hotX, int hotY)
    {
        QImage picture(32, 32, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(picture.save(&buffer, "ico"));
        QByteArray bytes = buffer.data();
        bytes[2] = 2;
        bytes[10] = char(hotX);
        bytes[11] = 0;
        bytes[12] = char(hotY);
        bytes[13] = 0;
        return Write(name, bytes);
    }
};

class PlayerProgramWindowTest : public PlayerWindowTest
{
protected:
    PlayerProgramWindowTest() : PlayerWindowTest(PlayerVariant()) {}
};

} // namespace

TEST_F(PlayerWindowTest, TheStageIsTakenFullScreenAndCentredAndGivenBack)
{
    document->Prop()->setBackgColor(0x00FF0000); // blue
    Player().TakeStage();
    frmPlayer& window = Window();
    QWidget* container = runtime::Builder().picContainer;
    EXPECT_TRUE(window.isFullScreen());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(container->parentWidget(), &window);
    EXPECT_EQ(container->size(), QSize(320, 240));
    EXPECT_LE((container->geometry().center() - window.rect().center()).manhattanLength(), 1);
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(0, 0, 255));
    // The navigator bar of the authoring program, at the top right.
    EXPECT_TRUE(window.mxpNavigator->isVisible());
    EXPECT_EQ(window.mxpNavigator->geometry().topRight(), window.rect().topRight());
    QStringList keys;
    for (QAction* action : window.tlbNavigator->actions())
        keys << (action->isSeparator() ? QString() : action->objectName() + QLatin1Char(' ') + action->toolTip());
    EXPECT_EQ(keys, (QStringList{QStringLiteral("BuildMode Modalità Autore"), QString(), QStringLiteral("Print Stampa"),
                                 QStringLiteral("PlayVideo Avvia video"), QStringLiteral("PlaySound Riproduci suono"),
                                 QString(), QStringLiteral("FirstNode Vai al primo nodo"),
                                 QStringLiteral("PrevSection Vai al capoverso precedente"),
                                 QStringLiteral("PrevNode Vai al nodo precedente")}));
    // The bar is as small as its pictures: no captions beside them and no
    // empty band across the top of the screen.
    int buttons = 0;
    for (QToolButton* button : window.tlbNavigator->findChildren<QToolButton*>()) {
        if (!button->defaultAction() || button->defaultAction()->isSeparator())
            continue;
        ++buttons;
        EXPECT_FALSE(button->icon().isNull()) << button->toolTip().toStdString();
        EXPECT_LE(button->width(), button->iconSize().width() + 16) << button->toolTip().toStdString();
    }
    EXPECT_EQ(buttons, 7);
    EXPECT_LE(window.mxpNavigator->width(), window.tlbNavigator->width() + 8);
    EXPECT_LE(window.mxpNavigator->width(), 7 * 40 + 2 * 16 + 8);

    // The modeless windows of play mode are the window's own: above it.
    window.MxsSound->ShowVolumeDialog(0, 0);
    ASSERT_TRUE(window.MxsSound->VolumeDialog());
    EXPECT_EQ(window.MxsSound->VolumeDialog()->window()->parentWidget(), &window);
    window.MxsSound->VolumeDialog()->close();

    Player().GiveBackStage();
    EXPECT_EQ(container->parentWidget(), &runtime::Builder());
    EXPECT_EQ(container->geometry(), QRect(0, 0, 320, 240));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(PlayerWindowTest, EscLeavesPlayModeAndTheWindowUnloadsUnderItsOwnHandler)
{
    Player().TakeStage();
    QPointer<frmPlayer> window = &Window();
    editor->whileEntering = [this] { Player().Unload(); };
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_EQ(editor->calls, QStringList{QStringLiteral("EnterEditMode")});
    // Deleted once control is back in the event loop.
    EXPECT_FALSE(window.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(runtime::Builder().picContainer->parentWidget(), &runtime::Builder());
}

TEST_F(PlayerWindowTest, TheNavigatorBarIgnoresItsButtonsWhileLinksRunButLeavesAPlayingPath)
{
    Player().TakeStage();
    QAction* first = Window().tlbNavigator->findChild<QAction*>(QStringLiteral("FirstNode"));
    ASSERT_TRUE(first);
    navigator->node = 3;
    runtime::Builder().setLinkInAction(true);
    first->trigger();
    EXPECT_TRUE(navigator->shown.isEmpty());
    runtime::Builder().setLinkInAction(false);
    first->trigger();
    EXPECT_EQ(navigator->shown, QStringList{Suite(QStringLiteral("doc.ovd|1"))});

    Write(QStringLiteral("p.nav"), QByteArray(" 2 \r\n\"doc.ovd\" 2 -1 \r\n\"doc.ovd\" 3 0 \r\noff\r\noff\r\non\r\n"));
    Route().setBasePath(m_suite);
    ASSERT_TRUE(Route().LoadFromFile(Suite(QStringLiteral("p.nav"))));
    QTimer::singleShot(0, [&] { Window().tlbNavigator->findChild<QAction*>(QStringLiteral("BuildMode"))->trigger(); });
    EXPECT_FALSE(Route().PlayRoute(common::AskInBox));
    EXPECT_EQ(editor->calls, QStringList{QStringLiteral("EnterEditMode")});
}

TEST_F(PlayerWindowTest, WhileTheStageShowsASlideOnlyAPressGetsThroughToItsClickWait)
{
    Player().TakeStage();
    runtime::MxSlide& stage = *runtime::Builder().mxwBackg;
    // A slide whose second object waits for a click.
    constexpr int kTwips = 15;
    auto slide = std::make_shared<model::classPlyDocument>();
    auto background = std::make_shared<model::classMxObjBackg>();
    background->setWidth(320 * kTwips);
    background->setHeight(240 * kTwips);
    background->setAutosize(4);
    slide->AddObj(background);
    auto shape = std::make_shared<model::classMxObjShape>();
    shape->setWidth(20 * kTwips);
    shape->setHeight(20 * kTwips);
    shape->FXSound().setDelay(model::classFXSound::kWaitMouseClick);
    slide->AddObj(shape);

    QAction* first = Window().tlbNavigator->findChild<QAction*>(QStringLiteral("FirstNode"));
    ASSERT_TRUE(first);
    navigator->node = 3;
    const quint64 stops = common::App().Stop()->Generation();
    bool waited = false;
    bool aborted = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (waited || !stage.Busy() || platform::ScreenPointer() != platform::MousePointer::Custom)
            return;
        waited = true;
        // The navigator bar and Esc wait for the slide; the space bar cuts
        // its effects short.
        first->trigger();
        QTest::keyClick(&Window(), Qt::Key_Escape);
        QTest::keyClick(&Window(), Qt::Key_Space);
        EXPECT_TRUE(navigator->shown.isEmpty());
        EXPECT_TRUE(editor->calls.isEmpty());
        EXPECT_NE(common::App().Stop()->Generation(), stops);
        // A press on the window around the stage answers the slide's wait.
        QTest::mouseClick(&Window(), Qt::LeftButton, {}, QPoint(2, 2));
    });
    poll.start(5);
    QTimer::singleShot(5000, [&] {
        aborted = true;
        stage.setAbort(true);
    });
    stage.Show(slide, true, false, 1);
    EXPECT_TRUE(waited);
    EXPECT_FALSE(aborted);
    EXPECT_FALSE(stage.Busy());

    // Idle again, the same keys and buttons act.
    first->trigger();
    EXPECT_EQ(navigator->shown, QStringList{Suite(QStringLiteral("doc.ovd|1"))});
    QTest::keyClick(&Window(), Qt::Key_Escape);
    EXPECT_EQ(editor->calls, QStringList{QStringLiteral("EnterEditMode")});
}

TEST_F(PlayerProgramWindowTest, ThePlayerAsksBeforeEscQuitsAndHasNoNavigatorBar)
{
    Player().TakeStage();
    EXPECT_EQ(Window().mxpNavigator, nullptr);
    Prompts().AnswerMessage(platform::MsgResult::No).AnswerMessage(platform::MsgResult::Yes);
    QTest::keyClick(&Window(), Qt::Key_Escape);
    EXPECT_TRUE(editor->calls.isEmpty());
    QTest::keyClick(&Window(), Qt::Key_Escape);
    EXPECT_EQ(editor->calls, QStringList{QStringLiteral("QuitApplication")});
    EXPECT_EQ(Prompts().Messages().first(), QStringLiteral("Sei sicuro di voler uscire?"));
    EXPECT_EQ(Prompts().Asked().front().buttons, platform::MsgButtons::YesNo);
}

TEST_F(PlayerProgramWindowTest, TheEndScreenCountsDownToTheQuitWhichANodeChangeDoesNotCancel)
{
    Player().TakeStage();
    frmPlayer& window = Window();
    qint16 seconds = 0;
    Player().ShowEndScreen(QString(), seconds);
    EXPECT_EQ(seconds, 1);
    ASSERT_TRUE(window.picEndForm->isVisible());
    // The built-in picture in the bottom-right corner of the window.
    EXPECT_EQ(window.picEndForm->size(), window.picMadeWith->size());
    EXPECT_EQ(window.picMadeWith->pixmap().toImage(), frmPlayer::MadeWithPicture());
    EXPECT_EQ(window.picEndForm->geometry().bottomRight(), window.rect().bottomRight());
    EXPECT_TRUE(window.tmrQuit->isActive());
    EXPECT_EQ(window.tmrQuit->interval(), 1000);

    // A node change re-arms the idle count, not the end; a second quit link
    // changes nothing.
    navigator->JumpToNode(2, true, false);
    qint16 more = 5;
    const QPoint place = window.picEndForm->pos();
    Player().ShowEndScreen(QString(), more);
    EXPECT_EQ(window.tmrQuit->interval(), 1000);
    EXPECT_EQ(window.picEndForm->pos(), place);

    // The quit's own question runs events: its timer does not quit again.
    editor->whileQuitting = [] { platform::WaitMilliseconds(1300); };
    EXPECT_TRUE(WaitFor([&] { return !editor->calls.isEmpty(); }));
    platform::WaitMilliseconds(50);
    EXPECT_EQ(editor->calls, QStringList{QStringLiteral("QuitApplication")});
}

TEST_F(PlayerWindowTest, InTheAuthoringProgramTheEndScreenReturnsToEditing)
{
    Player().TakeStage();
    frmPlayer& window = Window();
    QImage big(800, 600, QImage::Format_RGB32);
    big.fill(Qt::yellow);
    ASSERT_TRUE(big.save(Host(QStringLiteral("fine.png"))));
    qint16 seconds = 1;
    Player().ShowEndScreen(Suite(QStringLiteral("fine.png")), seconds);
    // Cut to the stage, centred, the built-in picture in its corner.
    EXPECT_EQ(window.picEndForm->size(), QSize(320, 240));
    EXPECT_LE((window.picEndForm->geometry().center() - window.rect().center()).manhattanLength(), 1);
    EXPECT_EQ(window.picMadeWith->geometry().bottomRight(), window.picEndForm->rect().bottomRight());
    EXPECT_EQ(window.picMadeWith->size(), frmPlayer::MadeWithPicture().size());
    EXPECT_FALSE(window.picMadeWith->pixmap().isNull());
    EXPECT_TRUE(WaitFor([&] { return !editor->calls.isEmpty(); }));
    EXPECT_EQ(editor->calls, QStringList{QStringLiteral("EnterEditMode")});
    EXPECT_FALSE(window.picEndForm->isVisible());
}

TEST_F(PlayerWindowTest, TheDocumentsPointerComesFromItsFileWithTheHotSpotOfTheFile)
{
    Player().TakeStage();
    frmPlayer& window = Window();
    document->Prop()->setDefaultPointer(WritePointer(QStringLiteral("mano.cur"), 5, 7));
    Player().SetDocumentPointer();
    EXPECT_EQ(window.cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(window.cursor().hotSpot(), QPoint(5, 7));

    // A path's click wait shows its own pointer over the whole screen; the
    // window keeps the document's, which shows again after the wait.
    Player().setWaitClickPointer(true);
    EXPECT_EQ(platform::ScreenPointer(), platform::MousePointer::Custom);
    EXPECT_EQ(platform::ScreenPointerPicture(), window.imgWaitClick->pixmap().toImage());
    EXPECT_EQ(window.cursor().hotSpot(), QPoint(5, 7));
    Player().setWaitClickPointer(false);
    EXPECT_EQ(platform::ScreenPointer(), platform::MousePointer::Default);
    EXPECT_EQ(window.cursor().hotSpot(), QPoint(5, 7));

    // An animated pointer cannot be shown: the default one, a silent line.
    document->Prop()->setDefaultPointer(Write(QStringLiteral("gira.ani"), QByteArray("RIFF\x10\0\0\0ACONanih", 16)));
    Player().SetDocumentPointer();
    EXPECT_NE(window.cursor().shape(), Qt::BitmapCursor);
    EXPECT_TRUE(Log().contains(QStringLiteral("gira.ani")));

    // A missing one is shown in a box.
    document->Prop()->setDefaultPointer(Suite(QStringLiteral("manca.cur")));
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    Player().SetDocumentPointer();
    EXPECT_EQ(Prompts().Messages().last(), QStringLiteral("Manca il file: ") + Host(QStringLiteral("manca.cur")) + ".");
    EXPECT_NE(window.cursor().shape(), Qt::BitmapCursor);
}
