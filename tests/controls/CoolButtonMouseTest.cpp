// The mouse as an MxCoolButton's host sees it: Click, MouseMove, tooltips.
#include <QApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>

#include "controls/MxCoolButton.h"
#include "tests/controls/ControlsTestSupport.h"

using namespace controls_test;
using mx3d::MxCoolButton;

namespace {

// Everything the host receives, in order: "Click" or "Move b s x y".
struct HostLog
{
    // Connects to both signals for as long as the log lives, and records them in one list so that
    // their order can be checked too.
    explicit HostLog(MxCoolButton* button)
    {
        clicks = QObject::connect(button, &MxCoolButton::Click, [this] { events.push_back("Click"); });
        moves = QObject::connect(button, &MxCoolButton::MouseMove,
                         [this](qint16& b, qint16& s, float& x, float& y) {
                             events.push_back(QStringLiteral("Move %1 %2 %3 %4").arg(b).arg(s).arg(x).arg(y).toStdString());
                         });
    }
    ~HostLog()
    {
        // The lambdas hold a pointer to this log, and the button outlives it where a test makes
        // several logs, so the connections must end here.
        QObject::disconnect(clicks);
        QObject::disconnect(moves);
    }
    int Clicks() const { return int(std::count(events.begin(), events.end(), "Click")); }
    std::vector<std::string> events;
    QMetaObject::Connection clicks, moves;
};

// Sends the event straight to the widget, wherever the real pointer is. A move names no button of
// its own; the ones being held go in separately, which is how a drag is told from a hover.
void MoveTo(QWidget* widget, QPoint at, Qt::MouseButtons held = Qt::NoButton)
{
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// A 20 x 16 button in the corner of a 100 x 100 form, so a point such as (40, 40) is off the
// button but still on the form.
class CoolButtonMouse : public FixedPaletteTest
{
protected:
    void SetUp() override
    {
        FixedPaletteTest::SetUp();
        button = new MxCoolButton(&form);
        button->setGeometry(0, 0, 20, 16);
        form.resize(100, 100);
        form.show();
    }

    QWidget form;
    MxCoolButton* button = nullptr;
};

// The log entries read button, shift state, x, y. The click arrives between a move at the real
// position and one at (-1, -1), the position that stands for outside.
TEST_F(CoolButtonMouse, ClickRaisesClickOnceThenMoveOutside)
{
    HostLog log(button);
    QTest::mouseClick(button, Qt::LeftButton, Qt::ShiftModifier, QPoint(6, 5));
    const std::vector<std::string> expected{"Move 1 1 6 5", "Click", "Move 1 1 -1 -1"};
    EXPECT_EQ(log.events, expected);
    // After the click the button shows its rest look.
    EXPECT_EQ(Pixel(Shown(button), 0, 0), kWindow);
}

TEST_F(CoolButtonMouse, EveryMouseButtonAndEveryStyleClicks)
{
    // A new log for each of the 18 pairs starts the count at zero, so one missing click can't be
    // hidden by a double one elsewhere.
    for (int style : {0, 1, 2, 3, 4, 5}) {
        button->setStyle(style);
        for (Qt::MouseButton which : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            HostLog log(button);
            QTest::mouseClick(button, which, {}, QPoint(6, 5));
            EXPECT_EQ(log.Clicks(), 1) << "style " << style << " button " << which;
        }
    }
}

// While the mouse button is held, the look follows the pointer: sunken over the button, raised
// away from it, sunken again on return. Only the place of the release decides about the click.
TEST_F(CoolButtonMouse, DragOffAndReleaseOutsideIsNoClick)
{
    button->setStyle(mx3d::FlatButton);
    HostLog log(button);
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(6, 5));
    EXPECT_EQ(Pixel(Shown(button), 0, 0), kDark) << "pressed: sunken frame";
    MoveTo(button, QPoint(40, 40), Qt::LeftButton);
    const QImage held = Shown(button);
    EXPECT_EQ(Pixel(held, 0, 0), kHighlight) << "held outside: raised frame";
    EXPECT_EQ(Pixel(held, 19, 15), kDark);
    MoveTo(button, QPoint(6, 5), Qt::LeftButton);
    EXPECT_EQ(Pixel(Shown(button), 0, 0), kDark) << "back over it: pressed again";
    MoveTo(button, QPoint(40, 40), Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_EQ(log.Clicks(), 0);
}

// Points with x = 0 or y = 0 are within the widget, yet the control treats them as outside: moving
// there from (6, 5) takes the hover frame away.
TEST_F(CoolButtonMouse, LeftColumnAndTopRowAreOutside)
{
    HostLog log(button);
    MoveTo(button, QPoint(6, 5));
    EXPECT_EQ(Pixel(Shown(button), 0, 0), kHighlight);
    MoveTo(button, QPoint(0, 5));
    const QImage shown = Shown(button);
    EXPECT_EQ(Pixel(shown, 0, 0), kWindow) << "hover frame erased";
    EXPECT_EQ(Pixel(shown, 19, 15), kWindow);
    // A press at x = 0 goes down but its release there is not a click.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 0));
    // The click at (5, 0) falls in the top row, so it isn't reported.
    EXPECT_EQ(log.Clicks(), 0);
}

TEST_F(CoolButtonMouse, LeavingTheButtonErasesTheHoverFrame)
{
    HostLog log(button);
    MoveTo(button, QPoint(6, 5));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_EQ(Pixel(Shown(button), 0, 0), kWindow);
    // Leaving is reported to the host as a move with no button held and the outside position.
    EXPECT_EQ(log.events.back(), "Move 0 0 -1 -1");
}

// The pointer moved as the window system moves it, enter and leave included.
TEST_F(CoolButtonMouse, PointerOverAndAwayFromTheButton)
{
    // Pointer moves that go through the window need it to be on the screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::mouseMove(button, QPoint(6, 5));
    EXPECT_EQ(Pixel(Shown(button), 0, 0), kHighlight);
    QTest::mouseMove(&form, QPoint(80, 80));
    EXPECT_EQ(Pixel(Shown(button), 0, 0), kWindow);
}

// Neither moves nor clicks reach the host, so the whole log is checked and not just the clicks.
TEST_F(CoolButtonMouse, DisabledButtonRaisesNothing)
{
    button->setEnabled(false);
    HostLog log(button);
    MoveTo(button, QPoint(6, 5));
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, 5));
    EXPECT_TRUE(log.events.empty());
}

// A click changes the value silently, whereas other writes to the button's properties send a
// notice. The frame is read after the release, so the sunken look comes from the value and not
// from a held press.
TEST_F(CoolButtonMouse, UpDownClickTogglesValueWithoutNotice)
{
    button->setStyle(mx3d::UpDownButton);
    int notices = 0;
    QObject::connect(button, &MxCoolButton::PropertyChanged, [&] { ++notices; });
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, 5));
    EXPECT_TRUE(button->Value());
    EXPECT_EQ(Pixel(Shown(button), 0, 0), kShadow) << "down: sunken frame";
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, 5));
    EXPECT_FALSE(button->Value());
    EXPECT_EQ(notices, 0);
}

// Qt delivers the second press of a double click as an event of its own kind. The release after it
// adds no Click, so the count stays at the one from the first click.
TEST_F(CoolButtonMouse, SecondPressOfADoubleClickBringsNoClick)
{
    HostLog log(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, 5));
    QTest::mouseDClick(button, Qt::LeftButton, {}, QPoint(6, 5));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(6, 5));
    EXPECT_EQ(log.Clicks(), 1);
}

// A press whose release goes elsewhere (the form lost the activation) is
// let go: rest look, and the late release is no click.
TEST_F(CoolButtonMouse, HeldButtonLetGoWhenTheWindowIsDeactivated)
{
    button->setStyle(mx3d::StandardButton);
    HostLog log(button);
    // The event is sent while the press is still held; the dark corner checked next proves that
    // the button really was down beforehand.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(6, 5));
    ASSERT_EQ(Pixel(Shown(button), 0, 0), kDark);
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(button, &deactivate);
    EXPECT_EQ(Pixel(Shown(button), 0, 0), kHighlight) << "standard button at rest";
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(6, 5));
    EXPECT_EQ(log.Clicks(), 0);
}

TEST_F(CoolButtonMouse, TooltipShowsTheHostTextOnlyWhenItCan)
{
    // Asks for the tip as Qt does when the pointer rests on the button, and returns the text
    // shown, or an empty string if none appears.
    auto ask = [this] {
        // A tip goes a moment after it is told to.
        QToolTip::hideText();
        // Waits until the previous tip has gone, for 3 seconds at most. Otherwise its text could
        // be read as the answer to the next question.
        QElapsedTimer waited;
        waited.start();
        while (QToolTip::isVisible() && waited.elapsed() < 3000)
            QTest::qWait(20);
        QHelpEvent help(QEvent::ToolTip, QPoint(6, 5), button->mapToGlobal(QPoint(6, 5)));
        QApplication::sendEvent(button, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    button->setToolTipText(QStringLiteral("Cambia cartella"));
    EXPECT_EQ(ask(), QStringLiteral("Cambia cartella"));

    button->setEnabled(false);
    EXPECT_EQ(ask(), QString()) << "disabled";
    // Each condition is put back before the next is tried, so every empty answer has a single
    // cause.
    button->setEnabled(true);

    // The button takes its form's UserMode property as the sign of whether the program is running
    // or being designed.
    form.setProperty("UserMode", false);
    EXPECT_EQ(ask(), QString()) << "in a designer";
    form.setProperty("UserMode", true);

    button->setToolTipText(QString());
    EXPECT_EQ(ask(), QString()) << "no text";
    QToolTip::hideText();
}

} // namespace
