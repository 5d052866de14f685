/*
 * Drives the animation properties dialog, and finally the video one, through their own controls
 * and checks what reaches the object. Each test writes its frames, registers a function with
 * OnDialog and then calls ShowDialog, which runs that function against the open dialog; the
 * function has to close it by OK, Cancel or the close box. Model checks come after ShowDialog
 * returns, since OK is what carries the edits over. Movement pace is shared between objects, so
 * the fixture changes it and puts it back.
 */
#include "tests/show/dialogs/SlideDialogsTestSupport.h"

#include "editor/dialogs/frmVideoProp.h"
#include "model/classMovement.h"
#include "model/classMxObjAnimation.h"
#include "model/classMxObjVideo.h"
#include "platform/backdrop/AnimatedButton.h"
#include "platform/ui/ScrollBar.h"
#include "show/dialogs/frmAnimationProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QElapsedTimer>
#include <QSlider>
#include <QTimer>

using show::dialogs::frmAnimationProp;

namespace {

class AnimationDialogTest : public slidedialogstest::SlideDialogsTest
{
protected:
    AnimationDialogTest()
    {
        // A short step and no wait for empty passes keep movements started by the dialog from
        // slowing the tests. The setting is static and would outlast this object, hence the reset
        // in the destructor.
        model::classMovement::SetPace(1, 0);
        animation.setDocPath(Folder());
    }
    ~AnimationDialogTest() override { model::classMovement::SetPace(m_step, m_empty); }

    // Writes one small picture per name and gives the animation a newly made list, so edits from
    // an earlier round do not carry over.
    void Frames(const QStringList& names)
    {
        int shade = 40;
        for (const QString& name : names) {
            Picture(name, QColor(shade, 100, 200), QSize(16, 12));
            shade += 40;
        }
        animation.setFrameList(std::make_shared<QStringList>(names));
    }

    model::classMxObjAnimation animation;

private:
    // Member initialisers run before the constructor body, so these two hold the pace from before
    // SetPace(1, 0). Reading them in the body after that call would save the wrong values.
    int m_step = model::classMovement::StepMilliseconds();
    int m_empty = model::classMovement::EmptyPassMilliseconds();
};

QStringList Names(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* name : names)
        list << QString::fromLatin1(name);
    return list;
}

TEST_F(AnimationDialogTest, ReverseDragDuplicateAndRemove)
{
    // An edit made in the open dialog and the frame order expected once OK has closed it. Every
    // case starts from a, b, c.
    struct Case
    {
        const char* name;
        std::function<void(frmAnimationProp&)> edit;
        QStringList result;
    };
    const std::vector<Case> cases = {
        {"Reverse", [](frmAnimationProp& form) { form.cmdReverse->click(); }, Names({"c.bmp", "b.bmp", "a.bmp"})},
        {"DragFirstOntoThird",
         [](frmAnimationProp& form) {
             // The dragged frame ends up at the number of the row it is dropped on: a leaves
             // position 1, b and c move up, and a becomes third.
             form.SelectRow(1);
             form.DropOn(3);
         },
         Names({"b.bmp", "c.bmp", "a.bmp"})},
        {"DragOntoTheLastGoesToTheEnd",
         [](frmAnimationProp& form) {
             form.SelectRow(2);
             form.DropOn(3);
         },
         Names({"a.bmp", "c.bmp", "b.bmp"})},
        {"DropOnItselfDoesNothing",
         [](frmAnimationProp& form) {
             form.SelectRow(2);
             form.DropOn(2);
         },
         Names({"a.bmp", "b.bmp", "c.bmp"})},
        {"Duplicate",
         [](frmAnimationProp& form) {
             form.SelectRow(2);
             form.cmdDuplicate->click();
             // Duplicating uses up the selection as far as this button goes: it is disabled right
             // after the click. The copy stands directly behind its source.
             EXPECT_FALSE(form.cmdDuplicate->isEnabled());
         },
         Names({"a.bmp", "b.bmp", "b.bmp", "c.bmp"})},
        {"Remove",
         [](frmAnimationProp& form) {
             // Removal needs a selected row: the button is off before the selection and off again
             // once the row is gone.
             EXPECT_FALSE(form.cmdRemove->isEnabled());
             form.SelectRow(1);
             form.cmdRemove->click();
             EXPECT_FALSE(form.cmdRemove->isEnabled());
         },
         Names({"b.bmp", "c.bmp"})},
    };
    for (const Case& c : cases) {
        Frames(Names({"a.bmp", "b.bmp", "c.bmp"}));
        // Registered before ShowDialog, which does not return until the dialog closes.
        OnDialog<frmAnimationProp>([&](frmAnimationProp& form) {
            EXPECT_EQ(form.Row(1)->text(), QStringLiteral("1 - a.bmp"));
            c.edit(form);
            form.cmdOk->click();
        });
        animation.ShowDialog();
        // OK marks the object modified even when the order is the same as before, as in the case
        // that drops a row on itself.
        EXPECT_TRUE(animation.Modified()) << c.name;
        EXPECT_EQ(*animation.FrameList(), c.result) << c.name;
    }
}

TEST_F(AnimationDialogTest, TheExampleDragOfFourFrames)
{
    Frames(Names({"a.bmp", "b.bmp", "c.bmp", "d.bmp"}));
    OnDialog<frmAnimationProp>([](frmAnimationProp& form) {
        form.SelectRow(1);
        // With a frame behind the target, the drop can be told apart from a move to the end: a
        // lands third and d stays last.
        form.DropOn(3);
        EXPECT_EQ(form.FrameList(), Names({"b.bmp", "c.bmp", "a.bmp", "d.bmp"}));
        form.cmdOk->click();
    });
    animation.ShowDialog();
    EXPECT_EQ(*animation.FrameList(), Names({"b.bmp", "c.bmp", "a.bmp", "d.bmp"}));
}

TEST_F(AnimationDialogTest, TheLastFrameStaysAndOneFrameCountsTwo)
{
    Frames(Names({"only.bmp"}));
    // Removing the only frame brings up a message, so its answer must be waiting before the dialog
    // opens.
    prompts().AnswerMessage(platform::MsgResult::Ok);
    OnDialog<frmAnimationProp>([](frmAnimationProp& form) {
        // A single frame is reported as two by the preview, while the dialog's frame list still
        // holds one name.
        EXPECT_EQ(form.rivPreview->FrameCountValue(), 2);
        form.SelectRow(1);
        form.cmdRemove->click();
        EXPECT_EQ(form.FrameList(), Names({"only.bmp"}));
        form.cmdOk->click();
    });
    animation.ShowDialog();
    EXPECT_EQ(prompts().Messages(),
              QStringList{QStringLiteral("Non è possibile rimuovere tutte le immagine dell'animazione")});
    EXPECT_EQ(*animation.FrameList(), Names({"only.bmp"}));
}

TEST_F(AnimationDialogTest, CancelLeavesTheFramesAndTheMovement)
{
    Frames(Names({"a.bmp", "b.bmp"}));
    animation.MoveEffect().setMoveMode(2);
    // Cancel and the close box must behave alike: both discard the reversed order, the new
    // movement and the repeat setting. The second round also shows that the first left nothing
    // behind.
    for (const bool closeBox : {false, true}) {
        OnDialog<frmAnimationProp>([closeBox](frmAnimationProp& form) {
            form.cmdReverse->click();
            form.cboMovMode->setCurrentIndex(0);
            form.chkRepeat->click();
            if (closeBox)
                form.close();
            else
                form.cmdCancel->click();
        });
        animation.ShowDialog();
        EXPECT_FALSE(animation.Modified());
        EXPECT_EQ(*animation.FrameList(), Names({"a.bmp", "b.bmp"}));
        EXPECT_EQ(animation.MoveEffect().MoveMode(), 2);
        EXPECT_TRUE(animation.Repeat());
    }
}

TEST_F(AnimationDialogTest, SettingsAndMovement)
{
    Frames(Names({"a.bmp", "b.bmp"}));
    OnDialog<frmAnimationProp>([](frmAnimationProp& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Proprietà - Animazione"));
        EXPECT_EQ(form.cboMovMode->count(), 17);
        EXPECT_EQ(form.cboMovMode->itemText(16), QStringLiteral("16 - Caduta verso basso sinistra"));
        // This click switches automatic play off. The object must then be enabled, so the dialog
        // ticks that box and locks it.
        form.chkAutoPlay->click();
        EXPECT_TRUE(form.chkEnabled->isChecked());
        EXPECT_FALSE(form.chkEnabled->isEnabled());
        form.sldFrequency->setValue(250);
        EXPECT_EQ(form.txtFrequency->text(), QStringLiteral("250"));
        // Movement 10 opens the jump field for images, whose value is then set through the scroll
        // bar.
        form.cboMovMode->setCurrentIndex(10);
        EXPECT_TRUE(form.txtJumpImage->isEnabled());
        form.vsbJumpImage->setValue(3);
        form.chkStopAtEnd->click();
        form.sldMovStep->setValue(12);
        form.cmdOk->click();
    });
    animation.ShowDialog();
    EXPECT_FALSE(animation.AutoPlay());
    EXPECT_TRUE(animation.Enabled());
    EXPECT_EQ(animation.Speed(), 250);
    EXPECT_EQ(animation.MoveEffect().MoveMode(), 10);
    EXPECT_EQ(animation.MoveEffect().JumpImage(), 3);
    // The jump value for text is not set in this dialog and must keep its 1 while the image value
    // becomes 3.
    EXPECT_EQ(animation.MoveEffect().JumpText(), 1);
    EXPECT_EQ(animation.MoveEffect().MoveStep(), 12);
}

TEST_F(AnimationDialogTest, AddedFramesAreCopiedAndMissingOnesHaveNoRow)
{
    Frames(Names({"a.bmp"}));
    // The picture lies outside the animation's folder, yet the list ends up with the bare name, as
    // for a file in that folder.
    const QString chosen = Picture(Elsewhere(QStringLiteral("new.bmp")), Qt::magenta);
    // Appended straight to the list, without a file behind it, to give the dialog a frame it
    // cannot find.
    animation.FrameList()->append(QStringLiteral("gone.bmp"));
    // Two answers are queued because the missing file is reported twice in this run, as the final
    // check confirms.
    prompts().AnswerMessage(platform::MsgResult::Ok).AnswerMessage(platform::MsgResult::Ok);
    OnDialog<frmAnimationProp>([&](frmAnimationProp& form) {
        // The missing frame has no row but keeps its number, so the added picture becomes row 3,
        // and the name survives OK.
        EXPECT_EQ(form.Row(2), nullptr);
        slidedialogstest::WithFileDialog(chosen, [&] { form.cmdAdd->click(); });
        EXPECT_EQ(form.Row(3)->text(), QStringLiteral("3 - new.bmp"));
        form.cmdOk->click();
    });
    animation.ShowDialog();
    EXPECT_EQ(*animation.FrameList(), Names({"a.bmp", "gone.bmp", "new.bmp"}));
    EXPECT_EQ(prompts().Messages(),
              (QStringList{QStringLiteral("Manca il file: gone.bmp."), QStringLiteral("Manca il file: gone.bmp.")}));
}

TEST_F(AnimationDialogTest, ALongListScrollsWhileDragging)
{
    QStringList names;
    for (int i = 1; i <= 15; ++i)
        names << QStringLiteral("f%1.bmp").arg(i);
    Frames(names);
    OnDialog<frmAnimationProp>([](frmAnimationProp& form) {
        ASSERT_TRUE(form.vsbList->isVisibleTo(&form));
        // Fifteen frames with a maximum of 5 leave ten rows in view at a time.
        EXPECT_EQ(form.vsbList->Max(), 5);
        form.SelectRow(2);
        // Dragging past the visible rows does not scroll on each call: five calls move the list by
        // a single step.
        for (int i = 0; i < 5; ++i)
            form.DragOver(11);
        EXPECT_EQ(form.vsbList->Value(), 1);
        EXPECT_EQ(form.DragCount(), 1);
        for (int i = 0; i < 4; ++i)
            form.DragOver(2);
        EXPECT_EQ(form.vsbList->Value(), 0);
        form.cmdCancel->click();
    });
    animation.ShowDialog();
}

TEST_F(AnimationDialogTest, ClosingDuringTheMovementStopsItFirst)
{
    // The fixture's fast pace could finish the movement before the dialog is closed; 50 keeps it
    // running long enough. The destructor restores the saved pace.
    model::classMovement::SetPace(50, 0);
    Frames(Names({"a.bmp", "b.bmp"}));
    QElapsedTimer clock;
    OnDialog<frmAnimationProp>([&](frmAnimationProp& form) {
        // Set up before the movement is chosen, because choosing it is what starts the play that
        // this waits for.
        slidedialogstest::WhenPlaying(form, [&form] { return form.Playing(); }, [&form] { form.close(); });
        clock.start();
        form.cboMovMode->setCurrentIndex(1);
    });
    animation.ShowDialog();
    // The clock covers the time from choosing the movement until ShowDialog returns, so a close
    // that hangs on the movement fails here.
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_FALSE(animation.Modified());
}

TEST_F(AnimationDialogTest, TheVideoDialogShowsHideAtEndInThePlaceOfTheCommandBar)
{
    model::classMxObjVideo video;
    video.setAutoPlay(true);
    video.setHideAtEnd(true);
    video.setSpeed(-20);
    OnDialog<editor::frmVideoProp>([](editor::frmVideoProp& form) {
        EXPECT_TRUE(form.chkHideAtEnd->isVisibleTo(&form));
        EXPECT_FALSE(form.chkControl->isVisibleTo(&form));
        // Both boxes occupy the same place, so one of them has to be hidden.
        EXPECT_EQ(form.chkHideAtEnd->geometry(), form.chkControl->geometry());
        EXPECT_TRUE(form.chkHideAtEnd->isChecked());
        EXPECT_EQ(form.sldFrequency->value(), -20);
        // Repeating and hiding at the end exclude each other: ticking repeat clears the other box,
        // and both values reach the object with OK.
        form.chkRepeat->click();
        EXPECT_FALSE(form.chkHideAtEnd->isChecked());
        form.chkStopSound->click();
        form.cmdOk->click();
    });
    video.ShowDialog();
    EXPECT_TRUE(video.Modified());
    EXPECT_TRUE(video.Repeat());
    EXPECT_FALSE(video.HideAtEnd());
    EXPECT_TRUE(video.StopSound());
    EXPECT_EQ(video.Speed(), -20);

    OnDialog<editor::frmVideoProp>([](editor::frmVideoProp& form) {
        form.chkAutoPlay->click();
        form.cmdCancel->click();
    });
    video.ShowDialog();
    // The first showing left the object modified; after a cancelled one the flag is false, so it
    // tells the outcome of the latest showing.
    EXPECT_FALSE(video.Modified());
    EXPECT_TRUE(video.AutoPlay());
}

} // namespace
