/*
 * Drives the video properties dialog through its widgets and checks what the movie model holds
 * once the dialog has closed. A test sets up the model, hands OnDialog a block that works on the
 * form, and then calls ShowDialog, during which the block runs; the expectations after that call
 * read the result. The block has to be handed over before ShowDialog, and so do the answers to
 * messages the block will provoke.
 */
#include "tests/editor/dialogs/DialogsTestSupport.h"

#include "editor/dialogs/frmVideoProp.h"
#include "model/classMxWinMovie.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

using dialogstest::RangeMessage;
using dialogstest::TypeAndLeave;
using editor::frmVideoProp;

namespace {

class VideoDialogTest : public dialogstest::DialogsTest
{
protected:
    VideoDialogTest()
    {
        // AutoPlay true leaves Enabled free to be false; with AutoPlay false the dialog would open
        // with Enabled checked and locked, as a later test shows.
        movie.setAutoPlay(true);
        movie.setEnabled(false);
        movie.setOptLoop(false);
        movie.setOptToolBar(false);
        movie.setStopSound(true);
        movie.setSpeed(25);
    }
    model::classMxWinMovie movie;
};

TEST_F(VideoDialogTest, ShowsTheSettingsAndStoresAChangedCommandBar)
{
    OnDialog<frmVideoProp>([](frmVideoProp& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Proprietà - Video"));
        EXPECT_TRUE(form.chkAutoPlay->isChecked());
        EXPECT_FALSE(form.chkEnabled->isChecked());
        EXPECT_TRUE(form.chkStopSound->isChecked());
        EXPECT_EQ(form.sldFrequency->value(), 25);
        EXPECT_FALSE(form.chkHideAtEnd->isVisibleTo(&form));
        EXPECT_TRUE(form.chkControl->isVisibleTo(&form));
        // Both boxes occupy the same place on the form, so one has to be hidden while the other
        // shows; here the command bar box is the visible one.
        EXPECT_EQ(form.chkControl->geometry(), form.chkHideAtEnd->geometry());
        form.chkControl->click();
        form.cmdOk->click();
    });
    movie.ShowDialog();
    EXPECT_TRUE(movie.Modified());
    EXPECT_TRUE(movie.OptToolBar());
    EXPECT_TRUE(movie.AutoPlay());
    EXPECT_FALSE(movie.Enabled());
    EXPECT_EQ(movie.Speed(), 25);

    // Changes followed by Cancel must not reach the model. Modified goes from true back to false,
    // so it tells of the latest dialog and not of earlier ones.
    OnDialog<frmVideoProp>([](frmVideoProp& form) {
        form.chkRepeat->click();
        form.sldFrequency->setValue(-40);
        form.cmdCancel->click();
    });
    movie.ShowDialog();
    EXPECT_FALSE(movie.Modified());
    EXPECT_FALSE(movie.OptLoop());
    EXPECT_EQ(movie.Speed(), 25);
}

TEST_F(VideoDialogTest, TheClickRules)
{
    OnDialog<frmVideoProp>([](frmVideoProp& form) {
        // Without starting by itself the video is driven with the mouse.
        form.chkAutoPlay->click();
        EXPECT_TRUE(form.chkEnabled->isChecked());
        EXPECT_FALSE(form.chkEnabled->isEnabled());
        form.chkAutoPlay->click();
        // Switching AutoPlay back on unlocks the box but does not bring back its former false,
        // which is why Enabled is true after OK.
        EXPECT_TRUE(form.chkEnabled->isChecked());
        EXPECT_TRUE(form.chkEnabled->isEnabled());
        // A video that repeats never hides at its end.
        form.chkHideAtEnd->setChecked(true);
        form.chkRepeat->click();
        EXPECT_FALSE(form.chkHideAtEnd->isChecked());
        EXPECT_FALSE(form.chkHideAtEnd->isEnabled());
        form.chkRepeat->click();
        EXPECT_TRUE(form.chkHideAtEnd->isEnabled());
        form.sldFrequency->setValue(-100);
        EXPECT_EQ(form.txtFrequency->text(), QStringLiteral("-100"));
        form.cmdOk->click();
    });
    movie.ShowDialog();
    EXPECT_TRUE(movie.Enabled());
    EXPECT_EQ(movie.Speed(), -100);
}

TEST_F(VideoDialogTest, AVideoThatDoesNotStartByItselfOpensDrivenWithTheMouse)
{
    movie.setAutoPlay(false);
    OnDialog<frmVideoProp>([](frmVideoProp& form) {
        EXPECT_TRUE(form.chkEnabled->isChecked());
        EXPECT_FALSE(form.chkEnabled->isEnabled());
        form.cmdOk->click();
    });
    movie.ShowDialog();
    EXPECT_TRUE(movie.Enabled());
}

TEST_F(VideoDialogTest, ASpeedOutOfRangeIsRefused)
{
    for (int i = 0; i < 2; ++i)
        prompts().AnswerMessage(platform::MsgResult::Ok);
    OnDialog<frmVideoProp>([](frmVideoProp& form) {
        TypeAndLeave(form.txtFrequency, QStringLiteral("150"), form.chkRepeat);
        EXPECT_EQ(form.txtFrequency->text(), QStringLiteral("25"));
        TypeAndLeave(form.txtFrequency, QStringLiteral("veloce"), form.chkRepeat);
        EXPECT_EQ(form.txtFrequency->text(), QStringLiteral("25"));
        TypeAndLeave(form.txtFrequency, QStringLiteral("-60"), form.chkRepeat);
        form.cmdOk->click();
    });
    movie.ShowDialog();
    // Three entries give two messages: 150 and the word are refused and the text returns to 25,
    // while -60 lies within -100 to 100 and is stored.
    EXPECT_EQ(prompts().Messages(), QStringList(2, RangeMessage(-100, 100)));
    EXPECT_EQ(movie.Speed(), -60);
}

} // namespace
