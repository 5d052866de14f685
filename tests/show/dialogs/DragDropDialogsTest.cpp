/*
 * Drives the two drag-and-drop dialogs through their model objects and checks what comes back.
 * Each test gives OnDialog a lambda that plays the user, then calls ShowDialog, during which the
 * lambda receives the live form; the model is read once ShowDialog has returned. The order
 * matters, because the form is not there to be clicked before ShowDialog runs. Positions and the
 * magnet distance are kept in model units of 15 to a pixel, while the forms show pixels.
 */
#include "tests/show/dialogs/SlideDialogsTestSupport.h"

#include "model/SlideDialogOpener.h"
#include "model/classDragDrop.h"
#include "model/classDragDropProp.h"
#include "platform/core/HostPaths.h"
#include "platform/ui/ScrollBar.h"
#include "show/dialogs/frmDragDrop.h"
#include "show/dialogs/frmDragDropProp.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using show::dialogs::frmDragDrop;
using show::dialogs::frmDragDropProp;

namespace {

class DragDropDialogsTest : public slidedialogstest::SlideDialogsTest
{
protected:
    // Both models start from Initialize, and the settings get a magnet of 0 and the test folder as
    // document path. The path is needed by the sound test, where a chosen file has to end up in
    // that folder.
    DragDropDialogsTest()
    {
        settings.Initialize();
        settings.setDELTA(0);
        settings.setDocPath(Folder());
        drag.Initialize();
    }
    model::classDragDropProp settings;
    model::classDragDrop drag;
};

// Zero in the model means the magnet is off, yet the form still offers 10 pixels as the distance
// to use once it is switched on. Ticking the box and pressing OK therefore stores 10 * 15 = 150.
TEST_F(DragDropDialogsTest, AMagnetOfZeroOpensOffAtTenPixels)
{
    OnDialog<frmDragDropProp>([](frmDragDropProp& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Impostazioni trascinamento"));
        EXPECT_FALSE(form.chkDelta->isChecked());
        EXPECT_EQ(form.txtDelta->text(), QStringLiteral("10"));
        EXPECT_FALSE(form.txtQuestion->isEnabled());
        form.chkDelta->click();
        form.cmdOk->click();
    });
    settings.ShowDialog();
    EXPECT_TRUE(settings.Modified());
    EXPECT_EQ(settings.DELTA(), 150);

    // The stored 150 comes back as 150 / 15 = 10 on the bar. Unticking the box stores 0 and not
    // the 10 still shown by the bar.
    OnDialog<frmDragDropProp>([](frmDragDropProp& form) {
        EXPECT_TRUE(form.chkDelta->isChecked());
        EXPECT_EQ(form.vsbDelta->Value(), 10);
        form.chkDelta->click();
        form.cmdOk->click();
    });
    settings.ShowDialog();
    EXPECT_EQ(settings.DELTA(), 0);
}

// The description is trimmed before it is judged, so three blanks count as empty. The first OK
// asks the message and leaves the form open, which lets the same lambda correct the text and press
// OK again.
TEST_F(DragDropDialogsTest, AQuestionWithoutDescriptionIsRefused)
{
    prompts().AnswerMessage(platform::MsgResult::Ok);
    OnDialog<frmDragDropProp>([](frmDragDropProp& form) {
        form.chkQuestion->click();
        EXPECT_TRUE(form.txtQuestion->isEnabled());
        form.txtQuestion->setText(QStringLiteral("   "));
        form.cmdOk->click();
        EXPECT_TRUE(form.isVisible()) << "the dialog stays open";
        form.txtQuestion->setText(QStringLiteral("  Componi il viso  "));
        form.vsbTxfPointTrue->setValue(10);
        form.vsbTxfPointFalse->setValue(-5);
        form.cmdOk->click();
    });
    settings.ShowDialog();
    // Comparing the whole list also proves that the second OK asked nothing more.
    EXPECT_EQ(prompts().Messages(),
              QStringList{QStringLiteral("E' necessario specificare una descrizione se si vuole valutare la "
                                         "composizione all'interno del questionario")});
    EXPECT_TRUE(settings.AllowQuestion());
    EXPECT_EQ(settings.QstDescription(), QStringLiteral("Componi il viso"));
    EXPECT_EQ(settings.QstScoreTrue(), 10);
    EXPECT_EQ(settings.QstScoreFalse(), -5);
}

// Covers three ways a sound field changes: picked through the file dialog, cleared with Delete and
// cleared with Backspace. The wave file lies outside the slide folder, so finding it there
// afterwards proves the copy.
TEST_F(DragDropDialogsTest, SoundsAreChosenCopiedAndCleared)
{
    QFile wave(Elsewhere(QStringLiteral("yes.wav")));
    ASSERT_TRUE(wave.open(QIODevice::WriteOnly));
    wave.write(slidedialogstest::WaveBytes(8000, 100));
    // Closing flushes the bytes to disk before the dialog gets to read or copy the file.
    wave.close();
    model::SlideDialogAccess::SetCoposeCompleteSound(settings, QStringLiteral("end.wav"));
    model::SlideDialogAccess::SetPosSounds(settings, 2, QStringLiteral("ok3.wav"), QStringLiteral("no3.wav"));
    OnDialog<frmDragDropProp>([&](frmDragDropProp& form) {
        EXPECT_EQ(form.txtSndComplete->text(), QStringLiteral("end.wav"));
        EXPECT_EQ(form.txtSndNotCorrect[2]->text(), QStringLiteral("no3.wav"));
        // The file dialog opens inside the click, so its answer has to be set up around the click.
        slidedialogstest::WithFileDialog(platform::SuitePath(wave.fileName()),
                                         [&] { form.cmbSndCorrect[0]->click(); });
        EXPECT_EQ(form.txtSndCorrect[0]->text(), QStringLiteral("yes.wav"));
        form.txtSndComplete->setFocus();
        QTest::keyClick(form.txtSndComplete, Qt::Key_Delete);
        form.txtSndNotCorrect[2]->setFocus();
        QTest::keyClick(form.txtSndNotCorrect[2], Qt::Key_Backspace);
        form.cmdOk->click();
    });
    settings.ShowDialog();
    EXPECT_TRUE(settings.Modified());
    EXPECT_EQ(settings.CoposeCompleteSound(), QString());
    // setIndex selects the position whose sounds the next getters return, so it must come before
    // them. Position 2 keeps its correct sound, since only its other field was cleared.
    settings.setIndex(0);
    EXPECT_EQ(settings.CorrectPosSound(), QStringLiteral("yes.wav"));
    settings.setIndex(2);
    EXPECT_EQ(settings.CorrectPosSound(), QStringLiteral("ok3.wav"));
    EXPECT_EQ(settings.NotCorrectPosSound(), QString());
    EXPECT_TRUE(QFile::exists(Host(QStringLiteral("yes.wav"))));
}

// Both ways out without OK are tried, the Cancel button on one form and the window's close on the
// other. Had the first click been accepted, DELTA would have become 150.
TEST_F(DragDropDialogsTest, CancelLeavesTheSettings)
{
    OnDialog<frmDragDropProp>([](frmDragDropProp& form) {
        form.chkDelta->click();
        form.cmdCancel->click();
    });
    settings.ShowDialog();
    EXPECT_FALSE(settings.Modified());
    EXPECT_EQ(settings.DELTA(), 0);

    OnDialog<frmDragDrop>([](frmDragDrop& form) {
        form.chkDragObj->click();
        form.close();
    });
    drag.ShowDialog();
    EXPECT_FALSE(drag.Modified());
    EXPECT_FALSE(drag.DragObject());
}

// Target 0 has no place of its own and takes the object's: 1500 / 15 = 100 and 750 / 15 = 50.
// Target 1 was set beforehand and keeps 3000 / 15 = 200 and 4500 / 15 = 300.
TEST_F(DragDropDialogsTest, NewTargetsStartAtTheObject)
{
    drag.setOriginalLeft(1500);
    drag.setOriginalTop(750);
    model::SlideDialogAccess::SetTarget(drag, 1, true, 3000, 4500);
    OnDialog<frmDragDrop>([](frmDragDrop& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Proprietà - Trascinamento"));
        EXPECT_FALSE(form.fmePosition->isEnabled());
        form.chkDragObj->click();
        EXPECT_TRUE(form.fmePosition->isEnabled());
        EXPECT_TRUE(form.chkResetPos->isEnabled());
        EXPECT_EQ(form.txtLeft[0]->text(), QStringLiteral("100"));
        EXPECT_EQ(form.txtTop[0]->text(), QStringLiteral("50"));
        EXPECT_TRUE(form.chkCorrectPosition[1]->isChecked());
        EXPECT_EQ(form.txtLeft[1]->text(), QStringLiteral("200"));
        EXPECT_EQ(form.txtTop[1]->text(), QStringLiteral("300"));
        form.chkCorrectPosition[0]->click();
        form.chkResetPos->click();
        form.cmdOk->click();
    });
    drag.ShowDialog();
    EXPECT_TRUE(drag.Modified());
    EXPECT_TRUE(drag.DragObject());
    EXPECT_TRUE(drag.ResetPosition());
    EXPECT_TRUE(drag.CheckPosition());
    // Target 0 is now stored with the object's place, converted back from 100 and 50 pixels.
    drag.setIndex(0);
    EXPECT_TRUE(drag.CorrectPosEnabled());
    EXPECT_EQ(drag.Left(), 1500);
    EXPECT_EQ(drag.top(), 750);

    // Every target cleared: drops are not checked.
    OnDialog<frmDragDrop>([](frmDragDrop& form) {
        // The first dialog left targets 0 and 1 ticked, so one click on each unticks it.
        form.chkCorrectPosition[0]->click();
        form.chkCorrectPosition[1]->click();
        form.cmdOk->click();
    });
    drag.ShowDialog();
    EXPECT_FALSE(drag.CheckPosition());
}

TEST_F(DragDropDialogsTest, OutOfRangePlacesAreRefused)
{
    prompts().AnswerMessage(platform::MsgResult::Ok);
    OnDialog<frmDragDrop>([](frmDragDrop& form) {
        form.chkDragObj->click();
        // The value is checked when the focus moves on to the next field. 2000 lies above 1024, so
        // the field returns to 0 and the later OK finds nothing to complain about.
        slidedialogstest::TypeAndLeave(form.txtLeft[2], QStringLiteral("2000"), form.txtLeft[3]);
        EXPECT_EQ(form.txtLeft[2]->text(), QStringLiteral("0"));
        form.cmdOk->click();
    });
    drag.ShowDialog();
    EXPECT_EQ(prompts().Messages(), QStringList{slidedialogstest::RangeMessage(0, 1024)});
}

} // namespace
