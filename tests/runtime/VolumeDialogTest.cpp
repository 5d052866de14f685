/*
 * Runs the sound engine's volume dialog without an event loop: a wave is played or a point is
 * given, the engine shows the dialog, and its sliders, position or owner are compared with fixed
 * numbers. Engine and dialog share one wave control, so a slider move is read back from the wave
 * itself. Positions go in as twips and are checked in pixels, on a screen size the fixture sets
 * before the engine starts.
 */
#include "RuntimeTestSupport.h"

#include "runtime/MxSound.h"
#include "runtime/frmVolume.h"

#include "platform/core/ScreenMetrics.h"
#include "platform/sound/FxSound.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSlider>

using namespace runtimetest;
using platform::ScreenMetrics;

namespace {

// The engine on a full-screen player window of 1024 x 768 pixels.
class VolumeDialogTest : public SoundTest
{
protected:
    VolumeDialogTest()
    {
        ScreenMetrics::SetSizeForTests(QSize(1024, 768));
        sound->Inizialize();
    }
    // The screen size outlives the fixture, so an invalid size is set here to keep 1024 x 768 out
    // of later tests.
    ~VolumeDialogTest() override { ScreenMetrics::SetSizeForTests(QSize()); }

    QWidget player;
    runtime::MxSound* sound = new runtime::MxSound(mixer, &player);
};

// The event is delivered at once, but a deferred deletion waits for an event loop. None runs here,
// so the deletions are flushed by hand; afterwards pointers to the form may dangle.
void LoseFocus(QWidget* form)
{
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(form, &deactivate);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST_F(VolumeDialogTest, ShowsChannel22AndSetsItAsASliderMoves)
{
    const QString file = WriteWave(QStringLiteral("a.wav"), 1000, 22050);
    ASSERT_TRUE(sound->PlaySound(file, 22, 80, 3000));
    // Differs from the file's own 22050, so the slider's 33 must come from the control: 33000 /
    // 1000. Likewise the pan of 3000 shows as 30.
    sound->fxdWave->setFrequency(33000);
    sound->fxdWave->setChannel(3);

    sound->ShowVolumeDialog(8000, 6000);
    runtime::frmVolume* dialog = sound->VolumeDialog();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Regolazione suono"));
    EXPECT_EQ(dialog->parentWidget(), &player) << "owned by the player window, which never covers it";
    EXPECT_TRUE(dialog->windowFlags() & Qt::Tool);
    EXPECT_EQ(dialog->WaveControl(), sound->fxdWave);
    EXPECT_EQ(dialog->sldVolume->value(), 80);
    EXPECT_EQ(dialog->sldFrequency->value(), 33);
    EXPECT_EQ(dialog->sldPan->value(), 30);

    platform::sound::FxSound& wave = *sound->fxdWave;
    // Volume maps as (value - 100) * 100, so 25 gives -7500; pan is value * 100. Frequency is
    // value * 1000, except that 0 selects the wave's own rate of 22050.
    const struct
    {
        QSlider* slider;
        int value;
        int (platform::sound::FxSound::*member)() const;
        int expected;
    } moves[] = {
        {dialog->sldVolume, 100, &platform::sound::FxSound::Volume, 0},
        {dialog->sldVolume, 25, &platform::sound::FxSound::Volume, -7500},
        {dialog->sldFrequency, 11, &platform::sound::FxSound::Frequency, 11000},
        {dialog->sldFrequency, 0, &platform::sound::FxSound::Frequency, 22050},
        {dialog->sldPan, -50, &platform::sound::FxSound::Pan, -5000},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.slider->objectName().toStdString() + " " + std::to_string(m.value));
        // Moved off 22 before each step, so the check proves that this very slider move set the
        // channel.
        wave.setChannel(1);
        m.slider->setValue(m.value);
        EXPECT_EQ(wave.Channel(), 22);
        EXPECT_EQ((wave.*m.member)(), m.expected);
    }

    LoseFocus(dialog);
    EXPECT_EQ(sound->VolumeDialog(), nullptr);
}

TEST_F(VolumeDialogTest, PlacedBesideThePointWithinTheScreen)
{
    // The first call only creates a dialog to measure; the expected places depend on its size in
    // twips.
    sound->ShowVolumeDialog(0, 0);
    const int width = sound->VolumeDialog()->Width();
    const int height = sound->VolumeDialog()->Height();
    const int screenWidth = 1024 * 15;
    const int screenHeight = 768 * 15;
    // The dialog keeps 300 twips from the point, then is held on screen. For x = 1000 the left
    // side would be 700 - width, below zero, so it becomes 0. For y = 11000 a top of 10700 leaves
    // too little of the 11520 twips, so the dialog goes above the point.
    const struct
    {
        const char* name;
        int x, y;
        int left, top;
    } cases[] = {
        {"left of and above the point", 8000, 6000, 8000 - 300 - width, 5700},
        {"not past the left edge", 1000, 6000, 0, 5700},
        {"above the point near the bottom", 8000, 11000, 8000 - 300 - width, 11000 - height - 300},
        {"not past the right edge", screenWidth + 4000, 1000, screenWidth - width, 700},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sound->ShowVolumeDialog(c.x, c.y);
        EXPECT_EQ(sound->VolumeDialog()->pos(),
                  QPoint(ScreenMetrics::TwipsToPixels(c.left), ScreenMetrics::TwipsToPixels(c.top)));
    }
    EXPECT_LE(height, screenHeight);
}

TEST_F(VolumeDialogTest, RefusesAWaveControlThatIsNoSoundControl)
{
    runtime::frmVolume dialog;
    QObject other;
    // The answer is queued first because the message comes up inside setWaveControl.
    prompts().AnswerMessage(platform::MsgResult::Ok);
    EXPECT_FALSE(dialog.setWaveControl(&other));
    EXPECT_EQ(prompts().Messages(),
              QStringList{QStringLiteral("Errore interno:\nfrmVolume.WaveControl: oggetto non valido")});
    EXPECT_EQ(dialog.WaveControl(), nullptr);
}
