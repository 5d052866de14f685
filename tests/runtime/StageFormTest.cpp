/*
 * Drives the stage form with synthetic clicks, keys, drops and viewer signals, and checks both the
 * resulting viewers and the calls noted by the recording services around the form (linker, editor,
 * modelEditor, mover, paths, forms). A test makes the form with Stage(), gives it a window and its
 * links, and calls Visual::ShowWin, after which the window has a viewer to send input to. Play
 * mode makes a click run links; without it the same click selects and describes. Models, signals
 * and the mover count in twips, widgets in pixels, at 15 twips to a pixel. The last fixture runs
 * the same form as the player program.
 */
#include "tests/runtime/DisplayTestSupport.h"
#include "tests/support/EventWait.h"
#include "tests/support/ScopedProgram.h"

#include "runtime/FormViewer.h"
#include "runtime/Global.h"
#include "runtime/MxSlide.h"
#include "runtime/MxWinImage.h"
#include "runtime/MxWinMovie.h"
#include "runtime/MxWinText.h"
#include "runtime/WindowViewer.h"
#include "runtime/RuntimeServices.h"
#include "runtime/Visual.h"
#include "runtime/frmBuilder.h"

#include "controls/MxTextField.h"
#include "platform/fx/FxVideo.h"
#include "model/EditorSelection.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "model/classZoom.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/StopRequest.h"
#include "platform/richtext/ATX32.h"

#include <QCoreApplication>
#include <QFile>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

using namespace runtimetest;
using model::classMxWindow;
namespace Visual = runtime::Visual;

namespace {

// "Vai al capitolo": the word "capitolo" (from 7) carries the tag 7.
const QByteArray kTaggedText =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n"
    "\\pard{\\f0\\fs20 Vai al }{\\f0\\fs20{\\*\\atxhtag7}capitolo}{\\f0\\fs20 .}\\par\n}";

// Counts the events of a kind that a widget receives itself.
class EventCount : public QObject
{
public:
    // The filter sees what is delivered to this widget, which includes a press that a child left
    // unhandled and Qt passed up to it. That is how a press on a text viewport can be counted at
    // the form or at the player window.
    EventCount(QWidget* widget, QEvent::Type type) : m_type(type) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_type)
            ++count;
        // Returning false lets the event go on to the widget, so counting changes nothing in the
        // behaviour under test.
        return false;
    }

private:
    QEvent::Type m_type;
};

// Twips to pixels, for comparing model places with widget geometry: 600 twips are 40 pixels.
int Pixels(int twips)
{
    return platform::ScreenMetrics::TwipsToPixels(twips);
}

class StageFormTest : public DisplayTest
{
protected:
    // The variant goes on to the base fixture, so that a derived fixture can run these helpers
    // under another program's settings.
    explicit StageFormTest(common::AppContext::Variant variant = common::AppContext::Variant())
        : DisplayTest(std::move(variant))
    {
    }

    // The files must exist before a test adds a window that names them. The picture's 200 × 150
    // pixels are 3000 × 2250 twips, the size ShowImageWithButton gives its window.
    void SetUp() override
    {
        Write(QStringLiteral("testo.atx"), kTaggedText);
        WriteImage(QStringLiteral("foto.png"), QSize(200, 150));
    }

    // A text window shown at 600, 300 with the links of tag 7.
    std::shared_ptr<classMxWindow> ShowText(bool primary = true)
    {
        // Some tests call Stage() themselves, keep the reference and then call this helper, so
        // both calls have to yield the same form.
        Stage();
        auto window = AddWindow(7, QStringLiteral("testo.atx"), primary);
        window->AddLink(Link(7, 1, QStringLiteral("capitolo")), false);
        Visual::ShowWin(window, true);
        return window;
    }

    // Call this only once the window has been shown and is a text window: the cast yields null for
    // another kind of viewer, and the result is dereferenced here.
    runtime::MxWinText& TextViewer(const classMxWindow& window)
    {
        return *qobject_cast<runtime::MxWinText*>(window.Viewer());
    }

    // The point of a character of a text viewer, in its text's viewport.
    static QPoint PointOf(runtime::MxWinText& viewer, int position)
    {
        // cursorRect gives the caret in front of the character, in viewport coordinates; two
        // pixels to the right the point lies on the character itself and not on the border with
        // the one before. Position 8 is thus the "a" of "capitolo", inside the tag, and position 1
        // the "a" of "Vai", outside it.
        QTextCursor cursor(viewer.atxText()->document());
        cursor.setPosition(position);
        return viewer.atxText()->cursorRect(cursor).center() + QPoint(2, 0);
    }

    // A Qt text edit takes its mouse input through the viewport, so events are sent there, and
    // PointOf answers in the same coordinates.
    static QWidget* Viewport(runtime::MxWinText& viewer) { return viewer.atxText()->viewport(); }

    // An image window with one button whose links say "bottone".
    std::shared_ptr<classMxWindow> ShowImageWithButton(int imageMode = 1)
    {
        Stage();
        auto window = AddWindow(3, QStringLiteral("foto.png"), true, QRect(1500, 750, 3000, 2250));
        window->setImageMode(imageMode);
        auto button = std::make_shared<model::classMxButton>();
        button->Initialize();
        button->setId(4);
        // The button covers 300 to 1200 across and 150 to 600 down, in twips from the window's
        // corner. Tests rely on this: 450, 300 hits it, while 2500, 2000 is still in the window
        // but beside the button.
        button->setLeft(300);
        button->setTop(150);
        button->setWidth(900);
        button->setHeight(450);
        button->Lnk()->push_back(Link(1, 1, QStringLiteral("bottone")));
        window->AddButton(button);
        Visual::ShowWin(window, true);
        return window;
    }
};

} // namespace

// A stage form lays out no text until a window or field shows some (a text
// layout loads the system's fonts): its text, OLE and movie viewers and its
// first input box are made on first use, each where the form would have had
// it, and an input box made late still lies under a video made before it.
TEST_F(StageFormTest, TextViewersAndTheFirstInputBoxAreMadeWhenFirstNeeded)
{
    runtime::frmBuilder& stage = Stage();
    runtime::MxSlide& slide = *stage.mxwBackg;
    EXPECT_TRUE(stage.findChildren<QPlainTextEdit*>().isEmpty());
    EXPECT_TRUE(stage.findChildren<platform::richtext::ATX32*>().isEmpty());
    // WaitsForFirstUse asks without making anything, whereas indexing, as in mxwMovie(0) further
    // down, makes the viewer. These checks therefore have to come before the first indexed access.
    EXPECT_TRUE(stage.mxwText.WaitsForFirstUse(0));
    EXPECT_TRUE(stage.mxwOle.WaitsForFirstUse(0));
    EXPECT_TRUE(stage.mxwMovie.WaitsForFirstUse(0));
    EXPECT_TRUE(slide.mxtTextField.WaitsForFirstUse(0));

    // The primary text window takes the fixed viewer, made now.
    const auto window = ShowText();
    ASSERT_TRUE(window->Viewer());
    EXPECT_EQ(window->Viewer(), stage.mxwText(0));
    EXPECT_EQ(window->Viewer()->objectName(), QStringLiteral("mxwText(0)"));
    EXPECT_TRUE(window->Viewer()->isVisible());
    // A fixed viewer made late waits out of sight like the others.
    runtime::MxWinMovie* movie = stage.mxwMovie(0);
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->geometry(), QRect(0, 0, 0, 0));
    EXPECT_FALSE(movie->isVisible());

    // The first box goes where it would have been made: above the first
    // video, under every later child of the stage.
    platform::fx::FxVideo* firstVideo = slide.fxvVideo(0);
    // The second video is loaded before the box is asked for. A box merely appended to the slide's
    // children would then come after it; the order of children is also the stacking order, so the
    // index checks below tell whether the box lies between the two videos.
    platform::fx::FxVideo* laterVideo = slide.fxvVideo.Load(1);
    mx3d::MxTextField* box = slide.mxtTextField(0);
    ASSERT_TRUE(box && firstVideo && laterVideo);
    const QObjectList children = slide.children();
    EXPECT_LT(children.indexOf(firstVideo), children.indexOf(box));
    EXPECT_LT(children.indexOf(box), children.indexOf(laterVideo));
    EXPECT_EQ(slide.findChild<QWidget*>(QStringLiteral("mxtTextFieldPlace")), nullptr);
    EXPECT_EQ(box->objectName(), QStringLiteral("mxtTextField(0)"));
    EXPECT_FALSE(box->isVisible());
}

TEST_F(StageFormTest, AButtonOfAnImageWindowRunsItsLinksAtItsPointOfTheStage)
{
    const auto window = ShowImageWithButton();
    auto* viewer = qobject_cast<runtime::MxWinImage*>(window->Viewer());
    ASSERT_NE(viewer, nullptr);
    const auto button = window->Btn()->front();
    // The signal carries a point in twips from the window's corner. The linker has to get it as a
    // point of the stage, so the window's place is added: 1500 + 300 = 1800 and 750 + 150 = 900.
    emit viewer->ButtonClick(button, 300, 150);
    ASSERT_EQ(linker->runs.size(), 1u);
    EXPECT_EQ(linker->runs[0].links, button->Lnk());
    EXPECT_EQ(linker->runs[0].x, 1500 + 300);
    EXPECT_EQ(linker->runs[0].y, 750 + 150);

    // A null button stands for a click that hit none. The count stays at the one run from before.
    emit viewer->ButtonClick(nullptr, 0, 0);
    EXPECT_EQ(linker->runs.size(), 1u) << "a click beside the buttons runs nothing";
}

TEST_F(StageFormTest, WhileLinksRunTheStageTakesNoInputYetKeysReachTheForm)
{
    // In play mode a click on the tag would run its links, so an empty run list below can be put
    // down to the block and not to edit mode.
    SetPlayMode(true);
    const auto window = ShowText();
    runtime::frmBuilder& stage = runtime::Builder();
    runtime::MxWinText& viewer = TextViewer(*window);

    // Presses go to the container's host (the player window's click waits).
    EventCount hostPresses(&stage, QEvent::MouseButtonPress);
    stage.setLinkInAction(true);
    // Character 8 is inside the tag, and the same click does run the links at the end of this
    // test. Here it must pass the viewer by and arrive once at the form.
    QTest::mouseClick(Viewport(viewer), Qt::LeftButton, {}, PointOf(viewer, 8));
    EXPECT_TRUE(linker->runs.empty());
    EXPECT_EQ(hostPresses.count, 1);
    EXPECT_TRUE(viewer.isEnabled()) << "the viewers keep their look";
    QTest::keyClick(Viewport(viewer), Qt::Key_Escape);
    QTest::keyClick(Viewport(viewer), Qt::Key_Space);
    EXPECT_TRUE(editor->calls.isEmpty()) << "Esc is ignored while links run";
    EXPECT_TRUE(paths->stops.empty());
    // The count is still 0 although the space bar was pressed, so the 1 expected after the next
    // press comes from that press alone.
    EXPECT_EQ(common::App().Stop()->Generation(), 0u);

    // The same keys once the links are done.
    stage.setLinkInAction(false);
    QTest::keyClick(Viewport(viewer), Qt::Key_Space);
    EXPECT_EQ(common::App().Stop()->Generation(), 1u) << "the space bar stops movements";
    QTest::keyClick(Viewport(viewer), Qt::Key_Escape);
    EXPECT_EQ(paths->stops, std::vector<bool>{true});
    // The editor notes EnterEditMode without carrying it out, so play mode is still on for the
    // click that follows.
    EXPECT_EQ(editor->calls, QStringList{QStringLiteral("EnterEditMode")});

    // A click runs the tag's links, and the click's point is the stage's.
    QTest::mouseClick(Viewport(viewer), Qt::LeftButton, {}, PointOf(viewer, 8));
    ASSERT_EQ(linker->runs.size(), 1u);
    EXPECT_EQ(linker->runs[0].links->front()->Data(), QStringLiteral("capitolo"));
    // The exact point depends on the font's measures, so the test asks only that it lies beyond
    // the window's corner. A point left in the viewer's own coordinates could fall short of that.
    EXPECT_GT(linker->runs[0].x, window->Left());
    EXPECT_GT(linker->runs[0].y, window->top());
}

TEST_F(StageFormTest, ThePlayerWindowBorrowsTheStageWithItsViewers)
{
    SetPlayMode(true);
    const auto window = ShowText();
    runtime::frmBuilder& stage = runtime::Builder();
    QWidget player;
    player.resize(800, 600);
    player.show();
    // The point centres the stage of 640 × 480 in the player window: (800 - 640) / 2 = 80 and (600
    // - 480) / 2 = 60. The viewers go along as children of the container, so the window keeps the
    // viewer it had.
    stage.LendContainer(&player, QPoint(80, 60));
    EXPECT_EQ(window->Viewer()->window(), &player);
    EXPECT_EQ(stage.picContainer->pos(), QPoint(80, 60));

    // While links run the player's click waits get the presses.
    EventCount playerPresses(&player, QEvent::MouseButtonPress);
    stage.setLinkInAction(true);
    runtime::MxWinText& viewer = TextViewer(*window);
    QTest::mouseClick(Viewport(viewer), Qt::LeftButton, {}, PointOf(viewer, 8));
    EXPECT_EQ(playerPresses.count, 1);
    EXPECT_TRUE(linker->runs.empty());

    stage.setLinkInAction(false);
    // Taking the container back also undoes the offset of 80, 60: it fills the form from its
    // corner again.
    stage.TakeContainerBack();
    EXPECT_EQ(window->Viewer()->window(), &stage);
    EXPECT_EQ(stage.picContainer->geometry(), stage.rect());
}

TEST_F(StageFormTest, KeysOnTheBlockedStageStillMoveAWholeWindowWhileEditing)
{
    const auto window = ShowText();
    runtime::frmBuilder& stage = runtime::Builder();
    SetWinPositionMode(true);
    // No press has selected the window in this test, so the selection that the key acts on is set
    // by hand.
    model::Selection().SelectedWindow = window;
    stage.setLinkInAction(true);
    QTest::keyClick(Viewport(TextViewer(*window)), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_TRUE(mover->calls.contains(QStringLiteral("ProcessKeyDown mxwText(0) 39 2")));
    EXPECT_EQ(window->Left(), 600 + 150) << "the window takes the moved place";
    EXPECT_TRUE(document->Modified());
    // The status shows the new place in pixels: 750 / 15 = 50 across, and the unchanged 300 / 15 =
    // 20 down.
    EXPECT_TRUE(editor->calls.contains(QStringLiteral("pnlStatusPosition 50,20")));
    // The mover holds the viewer just for the key press and is let go afterwards, as it is after a
    // mouse release.
    EXPECT_EQ(mover->control, nullptr);
}

TEST_F(StageFormTest, EditModeSelectsTheWindowAndPopsItsMenuOnARightClick)
{
    const auto window = ShowText();
    runtime::MxWinText& viewer = TextViewer(*window);
    // A click on the tag selects the window and describes the tag's links,
    // running nothing.
    QTest::mouseClick(Viewport(viewer), Qt::LeftButton, {}, PointOf(viewer, 8));
    EXPECT_EQ(model::Selection().SelectedWindow, window);
    EXPECT_EQ(modelEditor->calls, QStringList{QStringLiteral("SelectWindow %1").arg(window->Id())});
    EXPECT_TRUE(linker->runs.empty());
    EXPECT_EQ(editor->calls, QStringList{QStringLiteral("pnlStatusMsg Descrizione: capitolo")});

    // The right click pops the window menu, its link item on for the tag.
    editor->calls.clear();
    QTest::mouseClick(Viewport(viewer), Qt::RightButton, {}, PointOf(viewer, 8));
    // The whole list is compared, so the order counts: the link item is set before the menu pops
    // up, otherwise the menu would open with the state of an earlier click.
    EXPECT_EQ(editor->calls, (QStringList{QStringLiteral("mnuWinEditLink enabled 1"),
                                          QStringLiteral("PopupMenu mnuWin")}));

    // Beside the tag the item is off.
    QTest::mouseClick(Viewport(viewer), Qt::LeftButton, {}, PointOf(viewer, 1));
    // Cleared after the left click, so that the first entry is what the right click did. value(0)
    // gives an empty string for an empty list, which makes a missing call fail the check without
    // reading past the end.
    editor->calls.clear();
    QTest::mouseClick(Viewport(viewer), Qt::RightButton, {}, PointOf(viewer, 1));
    EXPECT_EQ(editor->calls.value(0), QStringLiteral("mnuWinEditLink enabled 0"));
}

TEST_F(StageFormTest, AnInternetWindowIsSelectedAndPopsItsMenuLikeTheOthers)
{
    Write(QStringLiteral("pagina.htm"), "<html>pagina</html>");
    Stage();
    const auto window = AddWindow(4, QStringLiteral("pagina.htm"), false);
    Visual::ShowWin(window, true);
    auto* viewer = qobject_cast<runtime::WindowViewer*>(window->Viewer());
    ASSERT_NE(viewer, nullptr);
    // A button is selected beforehand so that the press has something to clear: selecting a window
    // drops the button selected before.
    model::Selection().SelectedButton = std::make_shared<model::classMxButton>();
    // The signal's arguments are the mouse button (1 left, 2 right), the modifier keys (2 is Ctrl)
    // and the point.
    emit viewer->MouseDown(1, 0, 30, 30);
    EXPECT_EQ(model::Selection().SelectedWindow, window);
    EXPECT_EQ(model::Selection().SelectedButton, nullptr);
    EXPECT_EQ(modelEditor->calls, QStringList{QStringLiteral("SelectWindow %1").arg(window->Id())});
    emit viewer->MouseUp(2, 0, 30, 30);
    EXPECT_EQ(editor->calls, QStringList{QStringLiteral("PopupMenu mnuWin")});
}

TEST_F(StageFormTest, WholeWindowsAreDraggedThroughTheMover)
{
    const auto window = ShowText();
    runtime::frmBuilder& stage = runtime::Builder();
    SetWinPositionMode(true);
    // The editor's mode blocks the stage, so presses reach the form.
    stage.setContainerEnabled(false);
    QWidget* viewport = Viewport(TextViewer(*window));
    // The point is chosen in pixels of the form, 30 inside the window's corner at 40, 20, and
    // mapped down to the viewport that gets the event. mapFrom needs the form to be a parent of
    // the viewport, which holds while the container is not lent.
    const QPoint inside = viewport->mapFrom(&stage, QPoint(Pixels(600) + 30, Pixels(300) + 30));
    QTest::mousePress(viewport, Qt::LeftButton, {}, inside);
    EXPECT_EQ(modelEditor->calls, QStringList{QStringLiteral("SelectWindow %1").arg(window->Id())});
    ASSERT_EQ(mover->control, window->Viewer());
    EXPECT_FALSE(mover->keepAspectRatio);
    EXPECT_EQ(mover->room, QRect(0, 0, 640 * 15, 480 * 15));
    ASSERT_EQ(mover->calls.size(), 2);
    EXPECT_EQ(mover->calls[0], QStringLiteral("ShowHandles 0"));
    // The mover gets the press in twips of the stage, not of the viewport: 70 × 15 = 1050 and 50 ×
    // 15 = 750. The grips are hidden before it gets the press.
    EXPECT_EQ(mover->calls[1], QStringLiteral("ProcessMouseDown mxwText(0) 1 0 %1 %2")
                                   .arg((Pixels(600) + 30) * 15)
                                   .arg((Pixels(300) + 30) * 15));

    QTest::mouseMove(viewport, inside + QPoint(20, 10));
    EXPECT_TRUE(editor->calls.contains(QStringLiteral("pnlStatusPosition 1,2")));
    EXPECT_TRUE(editor->calls.contains(QStringLiteral("pnlStatusDimension 30x40")));

    // The test does the mover's part here, flagging a change and moving the viewer itself. On
    // release the form has to read the viewer's place back into the window; 900 and 450 are whole
    // pixels (60 and 30), so nothing is lost in rounding.
    mover->modified = true;
    window->Viewer()->move(Pixels(900), Pixels(450));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, inside + QPoint(20, 10));
    EXPECT_EQ(window->Left(), 900);
    EXPECT_EQ(window->top(), 450);
    EXPECT_TRUE(document->Modified());
    EXPECT_EQ(mover->control, nullptr);
    EXPECT_EQ(mover->calls.last(), QStringLiteral("ShowHandles 1"));

    // A double click on the form leaves the mode.
    QTest::mouseDClick(&stage, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(editor->calls.contains(QStringLiteral("SetWinPositionMode 0")));
}

TEST_F(StageFormTest, ButtonsOfImageWindowsAreSelectedAndMovedWhileEditing)
{
    const auto window = ShowImageWithButton();
    auto* viewer = qobject_cast<runtime::MxWinImage*>(window->Viewer());
    const auto button = window->Btn()->front();
    ASSERT_NE(button->Viewer(), nullptr);

    // Ctrl locks the button: selected, not moved.
    emit viewer->MouseDown(1, 2, 450, 300);
    EXPECT_EQ(model::Selection().SelectedButton, button);
    EXPECT_TRUE(modelEditor->calls.contains(QStringLiteral("SelectObject button %1").arg(button->Id())));
    EXPECT_EQ(mover->control, button->Viewer());
    EXPECT_TRUE(mover->locked);
    EXPECT_EQ(mover->minWidth, 150);
    EXPECT_EQ(linker->MouseX(), 1500 + 450);

    // A right release that moved nothing pops the button menu.
    emit viewer->MouseUp(2, 0, 450, 300);
    EXPECT_TRUE(editor->calls.contains(QStringLiteral("PopupMenu mnuButton")));
    EXPECT_FALSE(mover->locked);
    EXPECT_EQ(mover->control, nullptr);

    // A press beside the buttons hides the grips; a right release then pops
    // the window menu.
    mover->calls.clear();
    editor->calls.clear();
    emit viewer->MouseDown(1, 0, 2500, 2000);
    EXPECT_EQ(model::Selection().SelectedButton, nullptr);
    EXPECT_EQ(mover->calls, QStringList{QStringLiteral("ShowHandles 0")});
    emit viewer->MouseUp(2, 0, 2500, 2000);
    EXPECT_EQ(editor->calls, QStringList{QStringLiteral("PopupMenu mnuWin")});
}

TEST_F(StageFormTest, AClickOnTheStageHidesTheWindowsShownByLinks)
{
    SetPlayMode(true);
    const auto primary = ShowText();
    const auto shown = AddWindow(3, QStringLiteral("foto.png"), false, QRect(6000, 4500, 1500, 1125));
    Visual::ShowWin(shown, true);
    runtime::frmBuilder& stage = runtime::Builder();
    // These two calls put the stage in the state that a link showing a window leaves behind: the
    // node's own windows are disabled and the shown one is listed. The linker here only records,
    // so the test makes them itself.
    runtime::Global::EnableNodeWindows(false);
    stage.AddLinkWindow(shown->Id());
    ASSERT_FALSE(primary->Viewer()->isEnabled());

    // A press on a viewer that links disabled is a press on the stage.
    QWidget* disabled = primary->Viewer();
    // The click goes to the container, at the place where the disabled viewer lies. Only the
    // listed window loses its viewer; the primary one stays visible and is enabled again.
    QTest::mouseClick(stage.picContainer, Qt::LeftButton, {}, disabled->geometry().center());
    EXPECT_EQ(shown->Viewer(), nullptr);
    EXPECT_TRUE(stage.LinkWindowList().isEmpty());
    EXPECT_TRUE(primary->Viewer()->isEnabled());
    EXPECT_TRUE(primary->Viewer()->isVisible());
    EXPECT_TRUE(linker->runs.empty());
}

// A picture shown by a link over the whole stage leaves the reader no stage
// to click: a left click on it beside its buttons takes the windows shown by
// links away. One that leaves part of the stage free stays until the stage
// is clicked.
TEST_F(StageFormTest, APictureShownByALinkOverTheWholeStageGoesWithAClickOnIt)
{
    SetPlayMode(true);
    runtime::frmBuilder& stage = Stage();
    const auto primary = ShowText();
    const auto small = AddWindow(3, QStringLiteral("foto.png"), false, QRect(6000, 4500, 1500, 1125));
    // 30000 twips are 2000 pixels each way, well over the stage's 640 × 480. The small picture
    // covers just 100 × 75 pixels at 400, 300.
    const auto whole = AddWindow(3, QStringLiteral("foto.png"), false, QRect(0, 0, 30000, 30000));
    const auto showByLink = [&](const std::shared_ptr<model::classMxWindow>& window) {
        // The node's windows are disabled for the first picture only; when the second is shown the
        // list is no longer empty, and the first is left as it is.
        if (stage.LinkWindowList().isEmpty())
            runtime::Global::EnableNodeWindows(false);
        Visual::ShowWin(window, true);
        stage.AddLinkWindow(window->Id());
    };
    const auto press = [](const std::shared_ptr<model::classMxWindow>& window, int button) {
        emit qobject_cast<runtime::MxWinImage*>(window->Viewer())->MouseDown(button, 0, 100, 100);
        // Work that the press put off runs here, so a viewer that is still there afterwards was
        // really left alone and is not just waiting to be removed.
        QCoreApplication::processEvents();
    };

    showByLink(small);
    press(small, 1);
    EXPECT_NE(small->Viewer(), nullptr) << "the stage is there to click";

    showByLink(whole);
    ASSERT_TRUE(whole->Viewer()->geometry().contains(stage.picContainer->rect()));
    press(whole, 2);
    EXPECT_NE(whole->Viewer(), nullptr) << "the right button leaves it";
    press(whole, 1);
    // The picture need not be gone when the signal returns, so the test waits for it up to a
    // limit. The small picture goes in the same sweep, since the click clears the whole list.
    EXPECT_TRUE(QTest::qWaitFor([&] { return whole->Viewer() == nullptr; }, testsupport::kEventWaitMilliseconds));
    EXPECT_EQ(small->Viewer(), nullptr);
    EXPECT_TRUE(stage.LinkWindowList().isEmpty());
    EXPECT_TRUE(primary->Viewer()->isEnabled());
    EXPECT_TRUE(linker->runs.empty());
}

TEST_F(StageFormTest, ADoubleClickTogglesAZoomablePictureOverTheWholeStage)
{
    SetPlayMode(true);
    const auto window = ShowImageWithButton(0);
    window->ZoomProp()->setZoomMode(0);
    window->ZoomProp()->setActionMode(1);
    auto* viewer = qobject_cast<runtime::MxWinImage*>(window->Viewer());
    // Taken before the first double click, because the second has to bring back exactly this place
    // and size.
    const QRect own = viewer->geometry();

    emit viewer->DblClick();
    EXPECT_EQ(viewer->geometry(), QRect(0, 0, 640, 480));
    EXPECT_TRUE(viewer->isVisible());
    emit viewer->DblClick();
    EXPECT_EQ(viewer->geometry(), own);

    // Another action mode leaves the picture where it is.
    window->ZoomProp()->setActionMode(2);
    emit viewer->DblClick();
    EXPECT_EQ(viewer->geometry(), own);
}

TEST_F(StageFormTest, ADoubleClickOnATagOffersToSaveAsAtxBeforeItsLinksRun)
{
    Write(QStringLiteral("testo.rtf"), kTaggedText);
    // An ".atx" of the same name must already exist, or the second question, about replacing it,
    // would not come up.
    Write(QStringLiteral("testo.atx"), "older text");
    Stage();
    const auto window = AddWindow(7, QStringLiteral("testo.rtf"), true);
    window->AddLink(Link(7, 1, QStringLiteral("capitolo")), false);
    Visual::ShowWin(window, true);
    runtime::MxWinText& viewer = TextViewer(*window);
    // The text is marked as edited so that the offer to save appears. The document's own mark is
    // cleared next, so that a later Modified() can be put down to the saving.
    viewer.atxText()->setDataChanged(true);
    document->setModified(false);

    // Replacing the ".atx" there is refused: nothing is saved, nothing runs.
    Prompts().AnswerMessage(platform::MsgResult::Yes).AnswerMessage(platform::MsgResult::No);
    QTest::mouseClick(Viewport(viewer), Qt::LeftButton, {}, PointOf(viewer, 8));
    QTest::mouseDClick(Viewport(viewer), Qt::LeftButton, {}, PointOf(viewer, 8));
    ASSERT_EQ(Prompts().Messages().size(), 2);
    EXPECT_EQ(Prompts().Messages()[0], QStringLiteral("Vuoi memorizzare i cambiamenti in testo.rtf ?"));
    EXPECT_EQ(Prompts().Messages()[1], QStringLiteral("Il file testo.atx esiste già. Vuoi sostituirlo?"));
    EXPECT_EQ(window->FileName(), Suite(QStringLiteral("testo.rtf")));
    EXPECT_FALSE(document->Modified());
    EXPECT_TRUE(linker->runs.empty());

    // Agreed: the text is kept as ".atx", the document notes it, the links run.
    Prompts().AnswerMessage(platform::MsgResult::Yes).AnswerMessage(platform::MsgResult::Yes);
    QTest::mouseClick(Viewport(viewer), Qt::LeftButton, {}, PointOf(viewer, 8));
    QTest::mouseDClick(Viewport(viewer), Qt::LeftButton, {}, PointOf(viewer, 8));
    EXPECT_EQ(window->FileName(), Suite(QStringLiteral("testo.atx")));
    EXPECT_TRUE(document->Modified());
    QFile saved(Host(QStringLiteral("testo.atx")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The tag is found in the file where "older text" stood, so the text was written over it with
    // its link tag kept.
    EXPECT_TRUE(saved.readAll().contains("atxhtag7"));
    ASSERT_EQ(linker->runs.size(), 1u);
    EXPECT_EQ(linker->runs[0].links->front()->Data(), QStringLiteral("capitolo"));
}

TEST_F(StageFormTest, AFavouriteButtonDroppedOnAnImageWindowIsInserted)
{
    const auto window = ShowImageWithButton();
    QWidget* viewer = window->Viewer();
    QMimeData data;
    data.setData(runtime::MxSlide::kFavouriteButtonMime, "3");
    // Drops reach the viewers through the stage's filter of the program's
    // events (a drop sent by hand, outside a drag, is not delivered).
    QDropEvent drop(QPointF(20, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    // eventFilter is public in QObject, so the call goes through the base type whatever access the
    // form gives its override; being virtual, it still runs the form's version. The drop at 20, 10
    // pixels is reported to the editor as 300, 150 twips.
    static_cast<QObject&>(runtime::Builder()).eventFilter(viewer, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_TRUE(modelEditor->calls.contains(QStringLiteral("SelectWindow %1").arg(window->Id())));
    EXPECT_TRUE(editor->calls.contains(QStringLiteral("InsertDraggedButton 4 300 150")));
}

TEST_F(StageFormTest, DatabaseRecordsDescribeAndRunTheirLinks)
{
    Write(QStringLiteral("modulo.frt"), "form");
    Stage();
    const auto window = AddWindow(2, QStringLiteral("modulo.frt"), true, QRect(600, 300, 3000, 1800));
    window->AddLink(Link(3, 1, QStringLiteral("scheda")), false);
    // The form's links are scripted before the window is shown, so that they are in place when its
    // viewer is made.
    forms->script.namedLinks = {3};
    Visual::ShowWin(window, true);
    auto* viewer = qobject_cast<runtime::FormViewer*>(window->Viewer());
    ASSERT_NE(viewer, nullptr);

    forms->script.currentLink = -1;
    emit viewer->RecordMoved(1, 4);
    EXPECT_EQ(editor->calls, (QStringList{QStringLiteral("pnlStatusMsg Nessun collegamento impostato per questo record"),
                                          QStringLiteral("mnuWinEditLink enabled 0")}));
    editor->calls.clear();
    forms->script.currentLink = 3;
    emit viewer->RecordMoved(2, 4);
    EXPECT_EQ(editor->calls, (QStringList{QStringLiteral("mnuWinEditLink enabled 1"),
                                          QStringLiteral("pnlStatusMsg Descrizione: scheda")}));
    EXPECT_TRUE(linker->runs.empty()) << "moving to a record runs nothing";

    emit viewer->ExecuteLink(3);
    ASSERT_EQ(linker->runs.size(), 1u);
    // A record has no point of its own on the stage, so its links run at the middle of the window:
    // 600 + 3000 / 2 = 2100 and 300 + 1800 / 2 = 1200.
    EXPECT_EQ(linker->runs[0].x, 600 + 1500);
    EXPECT_EQ(linker->runs[0].y, 300 + 900);

    Prompts().AnswerMessage(platform::MsgResult::Ok);
    // The window has no link with the number 8. The reader is told so, and the count of runs stays
    // at 1.
    emit viewer->ExecuteLink(8);
    EXPECT_EQ(Prompts().Messages(), QStringList{QStringLiteral("Il collegamento non è stato definito in questo nodo.")});
    EXPECT_EQ(linker->runs.size(), 1u);
}

TEST_F(StageFormTest, CenterPlacesTheStageInTheMainWindow)
{
    runtime::frmBuilder& stage = Stage();
    editor->innerSize = QSize(12000, 9000);
    stage.Center();
    // The stage measures 9600 × 7200 twips, so half of what is left over goes on each side: (12000
    // - 9600) / 2 = 1200 and (9000 - 7200) / 2 = 900. It fits, so the bottom bar's button is off.
    EXPECT_EQ(stage.geometry(), QRect(Pixels(1200), Pixels(900), 640, 480));
    EXPECT_EQ(stage.picContainer->geometry(), QRect(0, 0, 640, 480));
    EXPECT_EQ(editor->calls.last(), QStringLiteral("tlbBottomBar 0"));

    // A stage taller than the main window starts at the top, and the bottom
    // bar's button lets the reader scroll.
    editor->innerSize = QSize(6000, 6000);
    stage.Center();
    // Halving the difference would give a negative place here, (6000 - 9600) / 2 = -1800; the
    // place is held at 0 so that the stage's top left corner stays in view.
    EXPECT_EQ(stage.geometry(), QRect(0, 0, 640, 480));
    EXPECT_EQ(editor->calls.last(), QStringLiteral("tlbBottomBar 1"));
}

TEST_F(StageFormTest, LoadingProgressShowsInTheStatusPanel)
{
    runtime::frmBuilder& stage = Stage();
    stage.Status(10, false);
    stage.Status(60, false);
    stage.Status(100, false);
    // The first value opens the panel: bar at 0, label, panel on, then the value. Later values
    // move only the bar, and 100 closes the panel again.
    EXPECT_EQ(editor->calls,
              (QStringList{"staStatus 0", "lblStatus Caricamento documento in corso...", "pnlStatus 1", "staStatus 10",
                           "staStatus 60", "staStatus 100", "pnlStatus 0"}));
    editor->calls.clear();
    // The panel was closed by the 100 before, so 50 opens it anew and sets the label again. The
    // second argument chooses the text: false for a document, true for a slide.
    stage.Status(50, true);
    EXPECT_EQ(editor->calls.value(1), QStringLiteral("lblStatus Caricamento diapositiva in corso..."));
}

namespace {

class PlayerStageFormTest : public StageFormTest
{
protected:
    // Static because its result is passed to the base constructor, when no member of this fixture
    // exists yet.
    static common::AppContext::Variant Player()
    {
        common::AppContext::Variant variant;
        variant.programName = QStringLiteral("OrvPlayer");
        variant.iniSection = QStringLiteral("OrvPlayer");
        variant.version = 2;
        testsupport::PlayerBehaviour(variant);
        return variant;
    }

    PlayerStageFormTest() : StageFormTest(Player()) {}
};

} // namespace

TEST_F(PlayerStageFormTest, EscAsksBeforeThePlayerQuits)
{
    SetPlayMode(true);
    const auto window = ShowText();
    QWidget* viewport = Viewport(TextViewer(*window));
    // The answer is queued first because the question is asked during the key press. After No the
    // editor must have noted nothing; after Yes it is told to quit, where the same key in the
    // editor program enters edit mode.
    Prompts().AnswerMessage(platform::MsgResult::No);
    QTest::keyClick(viewport, Qt::Key_Escape);
    EXPECT_EQ(Prompts().Messages(), QStringList{QStringLiteral("Sei sicuro di voler uscire?")});
    EXPECT_EQ(Prompts().Asked().at(0).icon, platform::MsgIcon::Question);
    EXPECT_TRUE(editor->calls.isEmpty());
    Prompts().AnswerMessage(platform::MsgResult::Yes);
    QTest::keyClick(viewport, Qt::Key_Escape);
    EXPECT_EQ(editor->calls, QStringList{QStringLiteral("QuitApplication")});
}
