/*
 * Checks the sound dialog by driving it through a sound record. Each test sets up the record,
 * registers a handler with OnDialog, then calls ShowDialog, which blocks while the handler reads
 * the controls, changes them and closes the form. What the record holds afterwards, and whether it
 * counts as modified, shows what OK or Cancel did. Wave files are generated on the spot, either in
 * the slide's folder or beside it when the dialog has to copy them.
 */
#include "tests/show/dialogs/SlideDialogsTestSupport.h"

#include "model/SlideObject.h"
#include "model/classFXSound.h"
#include "platform/core/HostPaths.h"
#include "platform/sound/FxSound.h"
#include "platform/ui/ScrollBar.h"
#include "show/dialogs/frmFXSound.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

using show::dialogs::frmFXSound;

namespace {

// Holds one record for the whole test, so a second ShowDialog opens on what the first one stored.
class SoundDialogTest : public slidedialogstest::SlideDialogsTest
{
protected:
    SoundDialogTest()
    {
        sound.Initialize();
        // The document path is the slide's folder, which lets the tests give a sound by its bare
        // file name.
        sound.setDocPath(Folder());
    }
    model::classFXSound sound;
};

// The setters run before the dialog and must not count as a change; neither may an OK that alters
// nothing.
TEST_F(SoundDialogTest, OpensWithTheRecordAndOkWithoutChangeIsNoChange)
{
    Write(QStringLiteral("bell.wav"), slidedialogstest::WaveBytes(11025, 200));
    sound.setSndFile(QStringLiteral("bell.wav"));
    sound.setVolume(80);
    sound.setFrequency(11);
    sound.setPan(-30);
    sound.setDelay(25);
    OnDialog<frmFXSound>([](frmFXSound& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Proprietà - Suono e attesa"));
        EXPECT_EQ(form.txtSuono->text(), QStringLiteral("bell.wav"));
        EXPECT_EQ(form.sldVolume->value(), 80);
        EXPECT_EQ(form.sldFrequency->value(), 11);
        EXPECT_EQ(form.sldPan->value(), -30);
        EXPECT_TRUE(form.optTempo->isChecked());
        EXPECT_EQ(form.txtTempo->text(), QStringLiteral("25"));
        EXPECT_FALSE(form.optVideo->isEnabled());
        // The preview's control has the converted values.
        EXPECT_EQ(form.PreviewVolume(), -2000);
        EXPECT_EQ(form.PreviewFrequency(), 11000);
        EXPECT_EQ(form.PreviewPan(), -3000);
        form.CmbOK->click();
    });
    sound.ShowDialog(model::SlideObject::KindPicture);
    EXPECT_FALSE(sound.Modified());
}

// Guards against OK rewriting the wait when only another setting was touched. The slider must also
// carry its value into the text box.
TEST_F(SoundDialogTest, AVolumeChangeKeepsTheDelay)
{
    sound.setDelay(25);
    OnDialog<frmFXSound>([](frmFXSound& form) {
        form.sldVolume->setValue(40);
        EXPECT_EQ(form.txtVolume->text(), QStringLiteral("40"));
        form.CmbOK->click();
    });
    sound.ShowDialog(model::SlideObject::KindPicture);
    EXPECT_TRUE(sound.Modified());
    EXPECT_EQ(sound.Volume(), 40);
    EXPECT_EQ(sound.Delay(), 25);
}

// The delay field holds either a time or a code: 0 and up are tenths, -1 waits for the sound, -2
// for a click, -3 for the video. The four cases form a ring, each storing the delay that the next
// one starts from, and the last returns from -3 to 0.
TEST_F(SoundDialogTest, TheWaits)
{
    struct Case
    {
        int delay;
        int option; // 0 tenths, 1 sound, 2 click, 3 video
        int kind;
        int choose;
        int stored;
    };
    for (const Case& c : {Case{0, 0, 2, 1, -1}, Case{-1, 1, 2, 2, -2}, Case{-2, 2, 9, 3, -3}, Case{-3, 3, 9, 0, 0}}) {
        sound.setDelay(qint16(c.delay));
        OnDialog<frmFXSound>([&](frmFXSound& form) {
            // The order of this array is the numbering used by option and choose in the cases.
            std::array<QRadioButton*, 4> options{form.optTempo, form.optSuono, form.OptClick, form.optVideo};
            EXPECT_TRUE(options[size_t(c.option)]->isChecked()) << c.delay;
            // The video wait is open to video objects alone. The case that stores -3 depends on
            // this, since click() does nothing on a disabled button.
            EXPECT_EQ(form.optVideo->isEnabled(), c.kind == model::SlideObject::KindVideo);
            // A negative code must not leak into the tenths box, which shows 0 instead. The last
            // case relies on it: choosing tenths there stores that 0.
            if (c.option != 0) {
                EXPECT_EQ(form.txtTempo->text(), QStringLiteral("0"));
            }
            options[size_t(c.choose)]->click();
            EXPECT_EQ(form.txtTempo->isEnabled(), c.choose == 0);
            form.CmbOK->click();
        });
        sound.ShowDialog(c.kind);
        EXPECT_EQ(sound.Delay(), c.stored) << c.delay;
    }
}

// The same record is shown twice, first for a background, where the box is disabled, then for a
// text, where it can be ticked and stored.
TEST_F(SoundDialogTest, ABackgroundCannotHideThePreviousObject)
{
    OnDialog<frmFXSound>([](frmFXSound& form) {
        EXPECT_FALSE(form.chkHide->isEnabled());
        EXPECT_FALSE(form.fraAnimation->isEnabled());
        form.CmbCancel->click();
    });
    sound.ShowDialog(model::SlideObject::KindBackground);
    OnDialog<frmFXSound>([](frmFXSound& form) {
        EXPECT_TRUE(form.chkHide->isEnabled());
        form.chkHide->click();
        form.CmbOK->click();
    });
    sound.ShowDialog(model::SlideObject::KindText);
    EXPECT_TRUE(sound.HidePrevObj());
}

TEST_F(SoundDialogTest, AChosenSoundIsCopiedAndSetsTheKilohertzOfItsRate)
{
    QFile wave(Elsewhere(QStringLiteral("voice.wav")));
    ASSERT_TRUE(wave.open(QIODevice::WriteOnly));
    wave.write(slidedialogstest::WaveBytes(22050, 400));
    // Closing flushes the bytes to disk before the dialog reads the file.
    wave.close();
    OnDialog<frmFXSound>([&](frmFXSound& form) {
        // The file dialog opens inside the sound dialog's own handler, so two modal dialogs are
        // nested here.
        slidedialogstest::WithFileDialog(platform::SuitePath(wave.fileName()), [&] { form.cmbSound->click(); });
        EXPECT_EQ(form.txtSuono->text(), QStringLiteral("voice.wav"));
        // The rate of 22050 Hz becomes 22 whole kilohertz in both the box and the slider.
        EXPECT_EQ(form.txtFrequency->text(), QStringLiteral("22"));
        EXPECT_EQ(form.sldFrequency->value(), 22);
        form.CmbOK->click();
    });
    sound.ShowDialog(model::SlideObject::KindPicture);
    EXPECT_TRUE(sound.Modified());
    EXPECT_EQ(sound.SndFile(), QStringLiteral("voice.wav"));
    EXPECT_EQ(sound.Frequency(), 22);
    EXPECT_TRUE(QFile::exists(Host(QStringLiteral("voice.wav"))));

    // Delete empties the box: OK stores no sound.
    OnDialog<frmFXSound>([](frmFXSound& form) {
        // The key is sent to the box itself, so it gets the focus first.
        form.txtSuono->setFocus();
        QTest::keyClick(form.txtSuono, Qt::Key_Delete);
        EXPECT_EQ(form.txtSuono->text(), QString());
        form.CmbOK->click();
    });
    sound.ShowDialog(model::SlideObject::KindPicture);
    EXPECT_TRUE(sound.Modified());
    EXPECT_EQ(sound.SndFile(), QString());
}

// The file is never created. The one message must not block the dialog, and saving the new pan
// must not drop the name.
TEST_F(SoundDialogTest, AMissingSoundIsReportedAndKeptUnlessReplaced)
{
    sound.setSndFile(QStringLiteral("lost.wav"));
    // The answer is queued before ShowDialog because the message comes up while that call is
    // blocking.
    prompts().AnswerMessage(platform::MsgResult::Ok);
    OnDialog<frmFXSound>([](frmFXSound& form) {
        form.sldPan->setValue(50);
        form.CmbOK->click();
    });
    sound.ShowDialog(model::SlideObject::KindPicture);
    EXPECT_EQ(prompts().Messages(), QStringList{QStringLiteral("Manca il file: lost.wav.")});
    EXPECT_EQ(sound.SndFile(), QStringLiteral("lost.wav"));
    EXPECT_EQ(sound.Pan(), 50);
}

TEST_F(SoundDialogTest, ADamagedSoundIsReportedInTheDialog)
{
    QFile wave(Elsewhere(QStringLiteral("bad.wav")));
    ASSERT_TRUE(wave.open(QIODevice::WriteOnly));
    // The bytes start like a wave file but hold no fmt or data chunk.
    wave.write("RIFF0000WAVEjunk");
    wave.close();
    prompts().AnswerMessage(platform::MsgResult::Ok);
    OnDialog<frmFXSound>([&](frmFXSound& form) {
        slidedialogstest::WithFileDialog(platform::SuitePath(wave.fileName()), [&] { form.cmbSound->click(); });
        form.CmbCancel->click();
    });
    sound.ShowDialog(model::SlideObject::KindPicture);
    // Asserted rather than expected, because at(0) below needs an entry.
    ASSERT_EQ(prompts().Messages().size(), 1);
    EXPECT_TRUE(prompts().Messages().at(0).startsWith(QStringLiteral("Errore nel caricamento del file: ")));
    EXPECT_FALSE(sound.Modified());
}

// The file's rate of 11025 differs from 11 times 1000, so the result tells the file's own rate
// apart from a converted slider value. From 30 the usual conversion applies and gives 30000.
TEST_F(SoundDialogTest, FrequenciesZeroAndOnePlayAtTheFilesOwnRate)
{
    Write(QStringLiteral("bell.wav"), slidedialogstest::WaveBytes(11025, 200));
    sound.setSndFile(QStringLiteral("bell.wav"));
    OnDialog<frmFXSound>([](frmFXSound& form) {
        for (const int value : {0, 1})
        {
            form.sldFrequency->setValue(value);
            EXPECT_EQ(form.PreviewFrequency(), 11025) << value;
        }
        form.sldFrequency->setValue(30);
        EXPECT_EQ(form.PreviewFrequency(), 30000);
        form.CmbCancel->click();
    });
    sound.ShowDialog(model::SlideObject::KindPicture);
}

} // namespace
