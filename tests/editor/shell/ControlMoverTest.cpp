/*
 * Checks how classControlMove drags, resizes and key-steps a control and places its grips, and how
 * classSize passes sizes to a dialog and back. Mouse positions go in as twips while the control is
 * a Qt widget in pixels, so the expectations convert at 15 twips to the pixel. A drag has a fixed
 * order: attach the control, press, move, release, and the geometry changes at the release.
 * Message boxes are answered from a queue that must be filled before the call that raises them.
 */
#include "tests/editor/shell/ShellTestSupport.h"
#include "tests/support/StubEditorDialogs.h"

#include "editor/shell/BandOverlay.h"
#include "editor/shell/StartUp.h"
#include "editor/shell/classControlMove.h"
#include "editor/shell/classSize.h"

#include "runtime/Visual.h"
#include "runtime/frmBuilder.h"

#include <QLabel>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace {

using shelltest::ShellTest;

// A control at (300, 150) 600 x 450 twips (20, 10, 40, 30 pixels) on a form.
class MouseDrag : public ShellTest
{
protected:
    MouseDrag()
    {
        form.resize(800, 600);
        // The form is the parent and deletes the control, so the raw pointer is never deleted
        // here.
        control = new QWidget(&form);
        control->setGeometry(20, 10, 40, 30);
    }
    // Widget geometry is whole pixels, so an expected rectangle can only match if its values are
    // multiples of 15.
    QRect Twips() const
    {
        const QRect g = control->geometry();
        return QRect(g.x() * 15, g.y() * 15, g.width() * 15, g.height() * 15);
    }
    // One drag: a press at the first point, moves through the others and a
    // release at the last.
    void Drag(int button, const std::vector<QPointF>& points)
    {
        // Attaching again leaves a size mode chosen beforehand in force; the grip cases set theirs
        // before calling this.
        mover->setControl(control);
        mover->ProcessMouseDown(button, 0, points.front().x(), points.front().y());
        int left = 0, top = 0, width = 0, height = 0;
        // Point 0 was the press, so two points give a single move. The list must not be empty,
        // because front() and back() are read without a check.
        for (size_t i = 1; i < points.size(); ++i)
            mover->ProcessMouseMove(button, 0, points[i].x(), points[i].y(), left, top, width, height);
        mover->ProcessMouseUp(button, 0, points.back().x(), points.back().y());
        // Lets go of the grip, so a test that drags a grip twice has to set the mode before each
        // drag.
        mover->setSizeMode(-1);
    }

    QWidget form;
    QWidget* control;
    // Declared after the form, so it is destroyed before the form and the control it was attached
    // to.
    std::unique_ptr<editor::classControlMove> mover = std::make_unique<editor::classControlMove>();
};

TEST_F(MouseDrag, TableOfDrags)
{
    struct Case
    {
        const char* name;
        std::function<void(editor::classControlMove&)> settings;
        // Button 1 moves the control, or drags a grip if a size mode is set. Button 2 resizes from
        // the lower right corner without a grip.
        int button;
        std::vector<QPointF> points;
        QRect after;
        bool modified;
    };
    // Only the difference between press and pointer counts. With a room of 1500 the left edge
    // stays between 0 and 1500 - 600 = 900; without one, 300 - 750 = -450 is kept. The right grip
    // pulled from 900 to 150 crosses the fixed left edge at 300, so the edges swap: left 150,
    // width 150. Pulling the corner to 390 asks for 390 - 300 = 90, which a minimum of 150 raises
    // and a minimum of 0 leaves alone.
    const Case cases[] = {
        {"a click without movement", nullptr, 1, {{400, 200}, {400, 200}}, QRect(300, 150, 600, 450), false},
        {"grid 150, grab 37, X 410",
         [](auto& m) {
             // The press lies 337 - 300 = 37 inside the control, so at 410 the left edge would be
             // at 373, which goes to the grid line at 300. Snapping the pointer itself would pick
             // 450, the line nearest to 410.
             m.setGridX(150);
             m.setGridY(150);
             m.setGridOn(true);
         },
         1, {{337, 187}, {410, 187}}, QRect(300, 150, 600, 450), false},
        {"grid step 0 snaps nothing",
         [](auto& m) {
             // A step of 0 must not reach a division. The control follows the pointer freely: 300
             // + 30 = 330 and 150 + 45 = 195.
             m.setGridX(0);
             m.setGridY(0);
             m.setGridOn(true);
         },
         1, {{400, 200}, {430, 245}}, QRect(330, 195, 600, 450), true},
        {"past the room's right edge", [](auto& m) { m.setRoomWidth(1500); }, 1, {{400, 200}, {1400, 200}},
         QRect(900, 150, 600, 450), true},
        {"past the room's left edge", [](auto& m) { m.setRoomWidth(1500); }, 1, {{400, 200}, {-600, 200}},
         QRect(0, 150, 600, 450), true},
        {"no room, no limit", nullptr, 1, {{400, 200}, {-350, 200}}, QRect(-450, 150, 600, 450), true},
        {"right grip past the left edge", [](auto& m) { m.setSizeMode(3); }, 1, {{900, 300}, {500, 300}, {150, 300}},
         QRect(150, 150, 150, 450), true},
        {"MinWidth 150 over a width of 90", [](auto& m) { m.setMinWidth(150); }, 2, {{900, 600}, {390, 600}},
         QRect(300, 150, 150, 450), true},
        {"a MinWidth of 0 imposes nothing", [](auto& m) { m.setMinWidth(0); }, 2, {{900, 600}, {390, 600}},
         QRect(300, 150, 90, 450), true},
        {"the maximum wins over the minimum",
         [](auto& m) {
             // The pointer asks for 1200 - 300 = 900, which satisfies the minimum, and the maximum
             // still cuts it to 750.
             m.setMinWidth(900);
             m.setMaxWidth(750);
         },
         2, {{900, 600}, {1200, 600}}, QRect(300, 150, 750, 450), true},
        {"right button keeps the aspect", [](auto& m) { m.setKeepAspectRatio(true); }, 2, {{900, 600}, {1200, 600}},
         QRect(300, 150, 900, 675), true},
        {"aspect after a width of 0 keeps the last ratio", [](auto& m) { m.setKeepAspectRatio(true); }, 2,
         {{900, 600}, {300, 600}, {600, 600}}, QRect(300, 150, 300, 225), true},
        {"a grip never keeps the aspect",
         [](auto& m) {
             // Mode 3 is the right edge, so the width grows to 900 and the height stays 450. With
             // button 2 the same pull gives 450 * 900 / 600 = 675. In the case before this one the
             // width passes through 0, and the ratio from before is still used: 300 * 450 / 600 =
             // 225.
             m.setKeepAspectRatio(true);
             m.setSizeMode(3);
         },
         1, {{900, 300}, {1200, 300}}, QRect(300, 150, 900, 450), true},
        {"Locked starts no drag", [](auto& m) { m.setLocked(true); }, 1, {{400, 200}, {700, 200}},
         QRect(300, 150, 600, 450), false},
        {"a middle button changes nothing", nullptr, 4, {{400, 200}, {700, 200}}, QRect(300, 150, 600, 450), false},
    };
    for (const Case& c : cases) {
        // The control is shared by the cases and keeps the last result, so it goes back to its
        // start. A new mover drops the settings of the case before.
        control->setGeometry(20, 10, 40, 30);
        mover = std::make_unique<editor::classControlMove>();
        mover->setControl(control);
        if (c.settings)
            c.settings(*mover);
        Drag(c.button, c.points);
        EXPECT_EQ(Twips(), c.after) << c.name;
        EXPECT_EQ(mover->Modified(), c.modified) << c.name;
        mover->setLocked(false);
    }
}

TEST_F(MouseDrag, LockHeightHoldsForOneDragOnly)
{
    // Mode 4 is the lower right corner. The first drag asks for 300 more in both directions and
    // gets only the width, 600 to 900. The second, with no lock set again, takes the height from
    // 450 to 750.
    mover->setLockHeight(true);
    mover->setSizeMode(4);
    Drag(1, {{900, 600}, {1200, 900}});
    EXPECT_EQ(Twips(), QRect(300, 150, 900, 450));
    mover->setSizeMode(4);
    Drag(1, {{1200, 600}, {1200, 900}});
    EXPECT_EQ(Twips(), QRect(300, 150, 900, 750));
}

TEST_F(MouseDrag, MovesWithoutAPressDoNothingAndTheBandShowsOnlyWhileDragging)
{
    mover->setControl(control);
    // The -1 values show whether the move wrote its results; without a press they must come back
    // untouched.
    int left = -1, top = -1, width = -1, height = -1;
    mover->ProcessMouseMove(1, 0, 900, 900, left, top, width, height);
    mover->ProcessMouseUp(1, 0, 900, 900);
    EXPECT_EQ(left, -1);
    EXPECT_EQ(Twips(), QRect(300, 150, 600, 450));
    EXPECT_FALSE(mover->Modified());

    mover->ProcessMouseDown(1, 0, 400, 200);
    ASSERT_NE(mover->Overlay(), nullptr);
    EXPECT_EQ(mover->Overlay()->Place(), QRect(20, 10, 40, 30));
    // The pointer travels 150 twips each way, which is 10 pixels, so the band goes from (20, 10)
    // to (30, 20).
    mover->ProcessMouseMove(1, 0, 550, 350, left, top, width, height);
    // The status panels get pixels.
    EXPECT_EQ(QRect(left, top, width, height), QRect(30, 20, 40, 30));
    ASSERT_NE(mover->Overlay(), nullptr);
    EXPECT_EQ(mover->Overlay()->Place(), QRect(30, 20, 40, 30));
    // The control has not moved yet: once, at the release.
    EXPECT_EQ(control->geometry(), QRect(20, 10, 40, 30));
    mover->ProcessMouseUp(1, 0, 550, 350);
    EXPECT_EQ(mover->Overlay(), nullptr);
    EXPECT_EQ(control->geometry(), QRect(30, 20, 40, 30));
}

TEST_F(MouseDrag, KeysStepByPixelOrGridAndStopAtOnePixel)
{
    struct Case
    {
        bool grid;
        int key;
        int shift;
        QRect after;
    };
    // Keys 37 to 40 are left, up, right and down; shift 1 is Shift and 2 is Ctrl. The grid step is
    // the default of 75 twips: 300 + 75 = 375 to the right, and 450 - 75 = 375 for the smaller
    // height.
    const Case cases[] = {
        {false, 39, 2, QRect(315, 150, 600, 450)}, // Ctrl+Right: one pixel
        {true, 39, 2, QRect(375, 150, 600, 450)},  // with the grid: GridX
        {true, 40, 2, QRect(300, 225, 600, 450)},  // Ctrl+Down: GridY
        {true, 38, 1, QRect(300, 150, 600, 375)},  // Shift+Up: one grid step lower
        {false, 39, 3, QRect(300, 150, 600, 450)}, // Ctrl+Shift: nothing
    };
    for (const Case& c : cases) {
        control->setGeometry(20, 10, 40, 30);
        mover->setGridOn(c.grid);
        mover->setControl(control);
        mover->ProcessKeyDown(c.key, c.shift);
        EXPECT_EQ(Twips(), c.after) << c.key << " " << c.shift << " " << c.grid;
    }
    mover->setGridOn(false);
    // Shift+Left takes a pixel off the width. From 2 the first press gives 1, and the other two
    // must leave it there.
    control->setGeometry(20, 10, 2, 30);
    for (int i = 0; i < 3; ++i) {
        mover->setControl(control);
        mover->ProcessKeyDown(37, 1);
    }
    EXPECT_EQ(control->width(), 1);
}

TEST_F(MouseDrag, RefusalsNameTheSetting)
{
    const char* names[] = {"GridY", "MinWidth", "MinHeight", "MaxWidth", "MaxHeight", "RoomWidth", "RoomHeight"};
    // Each refusal raises one message box, so seven answers are queued before the first setter
    // runs. The setters must follow the order of the names, since messages are compared by
    // position.
    for (size_t i = 0; i < std::size(names); ++i)
        Prompts().AnswerMessage(platform::MsgResult::Ok);
    mover->setGridY(-1);
    mover->setMinWidth(-1);
    mover->setMinHeight(-1);
    mover->setMaxWidth(-1);
    mover->setMaxHeight(-1);
    mover->setRoomWidth(-1);
    mover->setRoomHeight(-1);
    const QStringList messages = Prompts().Messages();
    ASSERT_EQ(messages.size(), int(std::size(names)));
    for (size_t i = 0; i < std::size(names); ++i)
        EXPECT_TRUE(messages[int(i)].endsWith(QStringLiteral("classControlMove.%1: valore non corretto")
                                                   .arg(QLatin1String(names[i]))))
            << messages[int(i)].toStdString();
    // A refused value leaves the old one in place, here the default.
    EXPECT_EQ(mover->GridY(), 75);
}

TEST_F(MouseDrag, GripsSurroundTheControlHalfAPixelInside)
{
    runtime::frmBuilder& stage = runtime::Builder();
    // The mover is the application's shared one and the stage is shared too, so the grips may
    // already exist; they are created only if grip 1 is missing.
    auto& global = *App().Get<editor::classControlMove>();
    QWidget* window = new QWidget(&stage);
    window->setGeometry(20, 10, 40, 30);
    if (!stage.picHandle.Item(1))
        global.InizializeHandles(stage);
    global.setControl(window);
    global.ShowHandles(true);
    // Grip 0 is 7 x 7 pixels: w = h = 52 twips; a = b = 8 twips.
    const QPoint expected[8] = {{17, 7}, {37, 7}, {56, 7}, {56, 22}, {56, 36}, {37, 36}, {17, 36}, {17, 22}};
    const Qt::CursorShape cursors[8] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor,   Qt::SizeBDiagCursor,
                                        Qt::SizeHorCursor,   Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                        Qt::SizeBDiagCursor, Qt::SizeHorCursor};
    for (int i = 0; i < 8; ++i) {
        QLabel* grip = stage.picHandle.Item(i);
        ASSERT_NE(grip, nullptr) << i;
        EXPECT_EQ(grip->pos(), expected[i]) << i;
        EXPECT_EQ(grip->size(), QSize(7, 7)) << i;
        EXPECT_EQ(grip->cursor().shape(), cursors[i]) << i;
        // isHidden() reads the grip's own state, so the check holds even if the stage is not on
        // screen; isVisible() would need its parents shown as well.
        EXPECT_FALSE(grip->isHidden()) << i;
    }
    global.ShowHandles(false);
    EXPECT_TRUE(stage.picHandle.Item(4)->isHidden());
}

class SizeObject : public ShellTest
{
};

// Answers frmSize as a user would: changes the values or stores the slot.
class ScriptedSize : public testsupport::StubEditorDialogOpener
{
public:
    bool ShowSize(editor::SizeDialog& dialog) override
    {
        // The copy is taken before anything changes, so the tests see the values the dialog was
        // opened with.
        seen = dialog;
        // The slot is filled before the way out for Cancel, so it is stored on either answer.
        dialog.SaveLeft = 1;
        dialog.SaveTop = 2;
        dialog.SaveWidth = 3;
        dialog.SaveHeight = 4;
        if (!ok)
            return false;
        dialog.Left += grow;
        dialog.Height += grow;
        dialog.Modified = true;
        return true;
    }
    bool ok = true;
    qint16 grow = 1; // pixels added to the left and the height
    editor::SizeDialog seen;
};

TEST_F(SizeObject, ValuesPassThroughPixelsAndCancelKeepsOnlyTheSlot)
{
    editor::classSize size;
    // With no opener installed the call returns without a change.
    size.ShowDialog();
    EXPECT_FALSE(size.Modified()); // no dialogs installed

    auto dialogs = std::make_shared<ScriptedSize>();
    editor::InstallEditorDialogs(dialogs);
    size.setLeft(100);
    size.setTop(150);
    size.setWidth(1500);
    size.setHeight(22);
    size.setMinWidth(150);
    size.setMaxWidth(800);
    size.setOriginalWidth(64);
    size.WidthEnabled = false;
    size.ShowDialog();
    // The minimum arrives as 150 / 15 = 10 pixels, while the maximum goes through as the 800 it
    // was set to.
    EXPECT_EQ(dialogs->seen.MinWidth, 10);
    EXPECT_EQ(dialogs->seen.MaxWidth, 800);
    EXPECT_EQ(dialogs->seen.MaxHeight, 1024);
    EXPECT_FALSE(dialogs->seen.RecallEnabled);
    EXPECT_FALSE(dialogs->seen.WidthEnabled);
    EXPECT_FALSE(dialogs->seen.OriginalEnabled); // only one original size
    EXPECT_TRUE(size.Modified());
    EXPECT_EQ(dialogs->seen.Left, 7); // 100 twips are 6.67 pixels: 7
    EXPECT_EQ(size.Left(), 120);      // 8 pixels
    EXPECT_EQ(dialogs->seen.Height, 1); // 22 twips are 1.47 pixels: 1
    EXPECT_EQ(size.Height(), 30);
    // The values left as they were keep their twips.
    EXPECT_EQ(size.top(), 150);
    EXPECT_EQ(size.Width(), 1500);
    // Switching a field off lasts for one showing; afterwards it is enabled again.
    EXPECT_TRUE(size.WidthEnabled);

    // OK without a change changes nothing.
    dialogs->grow = 0;
    // 100 twips show as 7 pixels, which would come back as 105. As the dialog left the 7 alone,
    // the original 100 must survive.
    size.setLeft(100);
    size.ShowDialog();
    EXPECT_FALSE(size.Modified());
    EXPECT_EQ(size.Left(), 100);
    EXPECT_EQ(size.Height(), 30);

    // The opener now returns before it adds the pixel, so only the stored slot may differ.
    dialogs->ok = false;
    dialogs->grow = 1;
    size.ShowDialog();
    EXPECT_TRUE(dialogs->seen.RecallEnabled);
    EXPECT_FALSE(size.Modified());
    EXPECT_EQ(size.Left(), 100);
    EXPECT_EQ(size.Stored().width, 3);
}

TEST_F(SizeObject, NegativeLimitsAreRefusedUnderTheDialogsName)
{
    Prompts().AnswerMessage(platform::MsgResult::Ok).AnswerMessage(platform::MsgResult::Ok);
    editor::classSize size;
    // A valid value goes in first, so the refused -1 can be seen to leave 800 standing.
    size.setMaxWidth(800);
    size.setMaxWidth(-1);
    size.setOriginalHeight(-5);
    EXPECT_EQ(size.MaxWidth(), 800);
    const QStringList messages = Prompts().Messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral("frmSize.MaxWidth: valore non corretto")));
    EXPECT_TRUE(messages[1].endsWith(QStringLiteral("frmSize.OriginalHeight: valore non corretto")));
}

} // namespace
