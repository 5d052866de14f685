/*
 * Drives the sound recorder window through its buttons, slider and timer handler, and compares the
 * media commands it sends, word for word and in order, with the expected ones. Recording time is
 * moved by hand: a test adds milliseconds to clockMs and calls tmrTimer_Timer() so that labels and
 * buttons catch up. Sent() empties the command list as it reads it, so an expectation covers what
 * followed the previous look. Further tests cover a refused file name, an input that cannot start
 * and a machine without a CD drive.
 */
#include "RuntimeTestSupport.h"
#include "tests/support/FakeCdDrive.h"

#include "runtime/Global.h"
#include "runtime/MxSound.h"
#include "runtime/frmRecSound.h"

#include "platform/sound/FxSound.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QSlider>
#include <QToolButton>

using namespace runtimetest;

namespace {

const QString kOpen = QStringLiteral("open new type WaveAudio alias NewSound wait");

// The recorder as the record link opens it in play mode, over a sound engine
// of its own; the input records silence as the test's clock moves.
class RecSoundTest : public SoundTest
{
protected:
    RecSoundTest()
    {
        sound.Inizialize();
        // The engine is handed over before play mode is switched on, because play mode pauses it
        // until the form closes.
        form->setMxSound(&sound);
        form->setPlayMode(true);
    }
    // The form may have deleted itself during the test; the QPointer is then null and the delete
    // does nothing. A form still open goes here, before the sound member it points to is
    // destroyed.
    ~RecSoundTest() override { delete form; }

    void Open(const QString& file) { form->setFileName(file); }
    // What was sent since the last look.
    QStringList Sent()
    {
        const QStringList sent = media->commands;
        media->commands.clear();
        return sent;
    }
    // The deactivation is delivered at once, but the form goes through a deferred delete, so those
    // are flushed here for the QPointer to turn null before the test looks.
    void LoseFocus()
    {
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(form, &deactivate);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static QString Seconds(const char* text)
    {
        // Follows the locale as the labels do: "1.2" becomes "1,2 sec" where the decimal sign is a
        // comma.
        return QString::fromLatin1(text).replace(QLatin1Char('.'), QLocale().decimalPoint()) + QStringLiteral(" sec");
    }

    runtime::MxSound sound{mixer};
    QPointer<runtime::frmRecSound> form = new runtime::frmRecSound;
};

} // namespace

TEST_F(RecSoundTest, RecordsAndSavesWhenItLosesTheFocus)
{
    const QString file = folder.Suite(QStringLiteral("voce.wav"));
    EXPECT_EQ(sound.Pauses(), 1) << "in play mode the engine is paused";
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Registrazione suono"));
    EXPECT_EQ(form->lblStart->text(), QStringLiteral("0,0 sec"));
    EXPECT_EQ(form->cmbRec->toolTip(), QStringLiteral("Registra"));
    EXPECT_FALSE(form->cmbPlay->isEnabled());

    Open(file);
    EXPECT_EQ(Sent(), QStringList({"close NewSound", kOpen, "cue NewSound input wait", "set NewSound time format ms"}));

    // Recording at position 0 closes and reopens NewSound first, so it starts from an empty wave.
    form->cmbRec->click();
    EXPECT_EQ(Sent(), QStringList({"close NewSound", kOpen, "record NewSound"}));
    clockMs += 1234;
    form->tmrTimer_Timer();
    EXPECT_EQ(form->lblStop->text(), Seconds("1.2"));
    EXPECT_TRUE(form->cmbStop->isEnabled());
    EXPECT_FALSE(form->cmbPlay->isEnabled());

    // The tick after the stop takes over the new length: range and position both become 1234, the
    // end, which is why Fwd is off while Rev is on.
    form->cmbStop->click();
    form->tmrTimer_Timer();
    EXPECT_EQ(Sent(), QStringList({"stop NewSound"}));
    EXPECT_EQ(form->lblStart->text(), Seconds("1.2"));
    EXPECT_EQ(form->sldPosition->maximum(), 1234);
    EXPECT_EQ(form->sldPosition->value(), 1234);
    EXPECT_TRUE(form->cmbPlay->isEnabled());
    EXPECT_TRUE(form->cmbRev->isEnabled());
    EXPECT_FALSE(form->cmbFwd->isEnabled());

    form->cmbRev->click();
    EXPECT_EQ(form->sldPosition->value(), 0);
    form->tmrTimer_Timer();
    EXPECT_TRUE(form->cmbFwd->isEnabled());
    EXPECT_FALSE(form->cmbRev->isEnabled());
    // One page step moves the slider from 0 to 10, so both the seek and the play that follows
    // carry 10.
    form->sldPosition->triggerAction(QAbstractSlider::SliderPageStepAdd);
    form->cmbPlay->click();
    form->cmbFwd->click();
    EXPECT_EQ(form->sldPosition->value(), 1234);
    EXPECT_EQ(Sent(), QStringList({"seek NewSound to start", "seek NewSound to 10", "play NewSound from 10",
                                   "seek NewSound to end"}));

    // Losing the focus is what saves. The 1234 ms give 1234 * 22050 / 1000 = 27209 whole samples,
    // so the file read below has 44 + 54418 = 54462 bytes.
    LoseFocus();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(Sent(), QStringList({"stop NewSound", "save NewSound \"" + file + "\" wait", "close NewSound"}));
    EXPECT_EQ(sound.Pauses(), 0) << "the engine goes on";
    // 1234 ms of 16-bit samples at 22050 Hz after a 44-byte header.
    EXPECT_EQ(folder.Read(QStringLiteral("voce.wav")).size(), 44 + 2 * (1234 * 22050 / 1000));
}

TEST_F(RecSoundTest, RecordingFromTheStartIsANewRecordingAndFromElsewhereGoesOn)
{
    Open(folder.Suite(QStringLiteral("voce.wav")));
    form->cmbRec->click();
    clockMs += 1000;
    form->cmbStop->click();
    form->tmrTimer_Timer();
    Sent();

    // The stop left the position at the end, so recording goes on without a close and reopen: 1000
    // + 500 ms shows as 1.5.
    form->cmbRec->click();
    clockMs += 500;
    form->cmbStop->click();
    form->tmrTimer_Timer();
    EXPECT_EQ(Sent(), QStringList({"record NewSound", "stop NewSound"}));
    EXPECT_EQ(form->lblStop->text(), Seconds("1.5"));

    // Back at the start, a recording replaces the 1500 ms instead of adding to them: 0.3, not 1.8.
    form->cmbRev->click();
    form->cmbRec->click();
    clockMs += 300;
    form->tmrTimer_Timer();
    EXPECT_EQ(form->lblStop->text(), Seconds("0.3"));
}

TEST_F(RecSoundTest, ClosingWithoutRecordingKeepsTheOldFile)
{
    // The content is plain text, not a wave, so a save of any kind would show up as a changed
    // file.
    const QString file = folder.Write(QStringLiteral("voce.wav"), "registrazione di prima");
    Open(file);
    Sent();
    form->Unload();
    EXPECT_EQ(Sent(), QStringList({"stop NewSound", "close NewSound"}));
    EXPECT_EQ(folder.Read(QStringLiteral("voce.wav")), QByteArray("registrazione di prima"));
}

TEST_F(RecSoundTest, ANameThatWouldBreakTheCommandIsRefused)
{
    // The answer is queued before Open because the refusal box comes up inside it. The save
    // command puts the name between quotes, so a quote in the name would end it early; the form
    // sends nothing at all, not even the open.
    prompts().AnswerMessage(platform::MsgResult::Ok);
    Open(folder.Suite(QStringLiteral("a\" wait.wav")));
    EXPECT_EQ(Sent(), QStringList());
    EXPECT_TRUE(prompts().Messages().back().startsWith(QStringLiteral("Il nome \"")));
    form->Unload();
    EXPECT_EQ(Sent(), QStringList({"stop NewSound", "close NewSound"}));
}

namespace {

// Message boxes that take the focus from the window under them while they
// are up.
class FocusTakingPrompts : public platform::ScriptedPrompts
{
public:
    explicit FocusTakingPrompts(QWidget* under) : m_under(under) {}
    platform::MsgResult Message(const QString& text, platform::MsgIcon icon, platform::MsgButtons buttons,
                                const QString& title) override
    {
        // The event goes out before the box is answered, so the form loses the focus while it is
        // still inside its own click handler.
        QEvent deactivate(QEvent::WindowDeactivate);
        if (m_under)
            QCoreApplication::sendEvent(m_under, &deactivate);
        return ScriptedPrompts::Message(text, icon, buttons, title);
    }

private:
    QPointer<QWidget> m_under;
};

class DeadInputTest : public RecSoundTest
{
protected:
    DeadInputTest()
    {
        // Runs after the base constructor has set up engine and form, so the replacement control,
        // built with false, is the one that gets the record command.
        UseMedia(std::make_shared<TracedMediaControl>(mixer, clockMs, false));
    }
};

} // namespace

TEST_F(DeadInputTest, ItsOwnErrorBoxDoesNotCloseIt)
{
    Open(folder.Suite(QStringLiteral("voce.wav")));
    FocusTakingPrompts boxes(form);
    boxes.AnswerMessage(platform::MsgResult::Ok);
    form->cmbRec->click();
    EXPECT_EQ(boxes.Messages(), QStringList{"Il dispositivo di registrazione non può essere avviato."});
    EXPECT_FALSE(form.isNull());
    // Checked besides the pointer because deletion is deferred: an unloaded form would still be
    // there until the event loop ran.
    EXPECT_FALSE(form->IsUnloaded());
}

TEST(RuntimeStart, TheProgramsOwnMediaControlAnswersThatThereIsNoCdDrive)
{
    // Declared before the program so that it is in force while the program starts and outlasts it.
    testsupport::ScopedNoCdDrive noDrive;
    ScopedRuntimeProgram program;
    EXPECT_EQ(runtime::Global::MciCommand(QStringLiteral("open cdaudio alias cd wait shareable")),
              (common::Notice{QString::fromUtf8("Nessuna unità CD audio disponibile."), platform::MsgIcon::Exclamation}));
    EXPECT_EQ(runtime::State().lastMciError, 264);
    EXPECT_FALSE(runtime::Global::MciCommand(QStringLiteral("play cd")).Empty());
    EXPECT_EQ(runtime::State().lastMciError, 263);
    EXPECT_TRUE(program.prompts().Messages().isEmpty()) << "the caller shows what it chooses";
}
