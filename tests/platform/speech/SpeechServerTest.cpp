// The speech server in this program, spoken to over the link as the
// programs do, speaking into a null output paced by the clock.
#include "SpeechTestSupport.h"

#include "platform/core/Clock.h"
#include "platform/ipc/LinkClient.h"
#include "platform/ipc/LinkErrors.h"
#include "platform/sound/Mixer.h"
#include "platform/speech/SpeechServer.h"

#include <QTimer>
#include <gtest/gtest.h>

using namespace speechtest;
using platform::ipc::LinkClient;
namespace LinkErrorNumber = platform::ipc::LinkErrorNumber;

namespace {

// Long enough at rate 0 for a second client to step in well before the end.
const QString kLongChunk = QStringLiteral(
    "Questa è una frase piuttosto lunga che la voce legge con tutta calma per dare il tempo di parlarle mentre parla");

class SpeechServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_server.setCaptureFile(m_env.CaptureFile());
        ASSERT_TRUE(m_server.Start(m_env.Link())) << m_server.ErrorString().toStdString();
        Open(m_client);
    }

    // The mode goes last because setting it makes the link, so the topic and the timeout must
    // already be in place. The timeout of 600 is in tenths of a second: a minute, to outlast a
    // play that is answered only once spoken.
    void Open(LinkClient& client)
    {
        client.setLinkTopic(m_env.Link());
        client.setLinkTimeout(600);
        client.setLinkMode(LinkClient::LinkManual);
    }

    // Runs once the server speaks, from inside the next exchange's wait.
    void WhenSpeaking(std::function<void()> action)
    {
        // The timer cannot fire until an event loop runs, which is the wait of the exchange the
        // test makes next. The action is copied because the parameter is gone by then, and what it
        // captures by reference must outlive that exchange.
        QTimer::singleShot(0, [this, action] {
            ASSERT_TRUE(WaitFor([&] { return m_server.Speaking(); }));
            action();
        });
    }

    // Milliseconds the exchange took.
    qint64 Timed(LinkClient& client, const QString& command)
    {
        const qint64 start = platform::MonotonicMilliseconds();
        client.LinkExecute(command);
        return platform::MonotonicMilliseconds() - start;
    }

    // The order matters: the environment names the link and the file before the server starts, and
    // the server holds on to the mixer, so it must be destroyed first.
    SpeechEnvironment m_env;
    platform::sound::Mixer m_mixer{platform::sound::Mixer::Output::Null};
    platform::speech::SpeechServer m_server{m_mixer};
    LinkClient m_client;
};

} // namespace

TEST_F(SpeechServerTest, LevelsReachTheVoiceAndPlayIsAcknowledgedOnceSpoken)
{
    const QString word = QStringLiteral("Prova");
    const QString chunk = QStringLiteral("[synmem #Prova# fonemo]");
    const QString play = QStringLiteral("[playmem  fonemo]");
    // One word said silently, slowly and fast. Slow is checked against fast at once, since the
    // total further down could not tell the rates apart if they were nearly equal.
    const qint64 silentFrames = SynthesizedFrames(word, 0, 5, 9);
    const qint64 slowFrames = SynthesizedFrames(word, 9, 5, 0);
    const qint64 fastFrames = SynthesizedFrames(word, 9, 5, 9);
    EXPECT_GT(slowFrames, 2 * fastFrames);

    m_client.LinkExecute(QStringLiteral("[vol 0]"));
    m_client.LinkExecute(QStringLiteral("[rate 9]"));
    m_client.LinkExecute(chunk);
    m_client.LinkExecute(play);
    m_client.LinkExecute(QStringLiteral("[vol 9]"));
    m_client.LinkExecute(QStringLiteral("[rate 0]"));
    m_client.LinkExecute(chunk);
    const qint64 slowMs = Timed(m_client, play);
    m_client.LinkExecute(QStringLiteral("[rate 9]"));
    m_client.LinkExecute(chunk);
    m_client.LinkExecute(play);
    m_client.LinkExecute(QStringLiteral("[unload  fonemo]"));

    const auto spoken = m_env.Captured();
    const qint64 total = silentFrames + slowFrames + fastFrames;
    EXPECT_NEAR(spoken.Frames(), total, FramesTolerance(total));
    // The lengths are estimates, so a tenth is left out on both sides of a boundary: with 10000
    // silent frames, silence is checked up to 9000 and the slow word from 11000.
    EXPECT_EQ(Rms(spoken, 0, silentFrames * 9 / 10), 0);
    EXPECT_GT(Rms(spoken, silentFrames * 11 / 10, silentFrames + slowFrames * 9 / 10), 500);
    EXPECT_GT(Rms(spoken, total - fastFrames * 9 / 10), 500);
    // Frames over the sample rate give the time the word lasts: 22050 frames at 22050 per second
    // must hold the answer back 1000 ms, less 20 of slack.
    EXPECT_GE(slowMs, slowFrames * 1000 / spoken.rate - 20);
    EXPECT_EQ(ErrorOf([&] { m_client.LinkExecute(play); }), LinkErrorNumber::Refused); // unloaded
}

TEST_F(SpeechServerTest, AnswersWhileSpeakingAndUnloadStopsTheSpeech)
{
    m_client.LinkExecute(QStringLiteral("[rate 0]"));
    m_client.LinkExecute(QStringLiteral("[synmem #%1# fonemo]").arg(kLongChunk));
    const qint64 fullFrames = SynthesizedFrames(kLongChunk, 9, 5, 0);

    // Stays -1 when the action does not get as far as the timing, because a failed assertion in
    // the lambda leaves only the lambda.
    qint64 levelMs = -1;
    WhenSpeaking([&] {
        // Some of the speech mixed before it is unloaded: two of the mixer's
        // blocks rendered since the voice began, whatever the machine's load.
        for (int block = 0; block < 2; ++block) {
            const qint64 rendered = m_mixer.RenderedFrames();
            ASSERT_TRUE(WaitFor([&] { return m_mixer.RenderedFrames() > rendered; }));
        }
        // m_client is still waiting for its play to be answered, so these commands need a link of
        // their own.
        LinkClient other;
        Open(other);
        levelMs = Timed(other, QStringLiteral("[pit 5]"));
        other.LinkExecute(QStringLiteral("[unload  fonemo]"));
    });
    const qint64 playMs = Timed(m_client, QStringLiteral("[playmem  fonemo]"));

    EXPECT_GE(levelMs, 0);
    EXPECT_LT(levelMs, 1000);
    const auto spoken = m_env.Captured();
    EXPECT_GT(spoken.Frames(), 0);
    // Half is a wide bound for speech unloaded soon after two blocks. The play has to return when
    // the sound is cut: for ten seconds of speech, in under five.
    EXPECT_LT(spoken.Frames(), fullFrames / 2);
    EXPECT_LT(playMs, fullFrames * 1000 / spoken.rate / 2);
    EXPECT_FALSE(m_server.Speaking());
}

TEST_F(SpeechServerTest, ALaterPlayCutsTheSoundBeingSpokenShort)
{
    m_client.LinkExecute(QStringLiteral("[rate 0]"));
    m_client.LinkExecute(QStringLiteral("[synmem #%1# uno]").arg(kLongChunk));
    const qint64 fullFrames = SynthesizedFrames(kLongChunk, 9, 5, 0);
    const qint64 shortFrames = SynthesizedFrames(QStringLiteral("Basta"), 9, 5, 9);

    WhenSpeaking([&] {
        LinkClient other;
        Open(other);
        other.LinkExecute(QStringLiteral("[rate 9]"));
        other.LinkExecute(QStringLiteral("[synmem #Basta# due]"));
        // This wait is nested in the one for the play of "uno", which cannot return before it. The
        // capture read afterwards therefore holds both sounds.
        other.LinkExecute(QStringLiteral("[playmem  due]"));
    });
    m_client.LinkExecute(QStringLiteral("[playmem  uno]"));

    const auto spoken = m_env.Captured();
    EXPECT_GT(spoken.Frames(), shortFrames);
    EXPECT_LT(spoken.Frames(), fullFrames / 2 + shortFrames);
    EXPECT_GT(Rms(spoken, spoken.Frames() - shortFrames), 500); // "Basta" was spoken whole, last
}

TEST_F(SpeechServerTest, RefusesWhatItCannotDoAndGoesOnServing)
{
    // Takes up the memories with empty chunks, so that the last string below is refused for want
    // of a free one and not for its text.
    for (int i = 0; i < platform::speech::SpeechServer::kMaxMemories; ++i)
        m_client.LinkExecute(QStringLiteral("[synmem ## m%1]").arg(i));
    const QString refused[] = {
        QStringLiteral("[say ciao]"),
        QStringLiteral("[vol nove]"),
        QStringLiteral("[playmem  ignoto]"),
        QStringLiteral("[unload  ignoto]"),
        QStringLiteral("[synmem #%1# fonemo]").arg(QString(5000, QLatin1Char('a'))),
        QStringLiteral("[synmem #una di troppo# fonemo]"),
    };
    for (const QString& command : refused)
        EXPECT_EQ(ErrorOf([&] { m_client.LinkExecute(command); }), LinkErrorNumber::Refused) << command.left(40).toStdString();

    // Giving back m0 makes room for "fonemo", the name just refused.
    m_client.LinkExecute(QStringLiteral("[unload  m0]"));
    m_client.LinkExecute(QStringLiteral("[rate 9]"));
    m_client.LinkExecute(QStringLiteral("[synmem #Sì# fonemo]"));
    m_client.LinkExecute(QStringLiteral("[playmem  fonemo]"));
    m_client.LinkExecute(QStringLiteral("[playmem  m1]")); // nothing to speak: done at once
    const qint64 frames = SynthesizedFrames(QStringLiteral("Sì"), 9, 5, 9);
    // One word is all that counts: the refused commands and the empty m1 added no frames.
    EXPECT_NEAR(m_env.Captured().Frames(), frames, FramesTolerance(frames));
}

TEST_F(SpeechServerTest, DownStopsTheSpeechThenFinishesAndTakesNoMoreLinks)
{
    m_client.LinkExecute(QStringLiteral("[rate 0]"));
    m_client.LinkExecute(QStringLiteral("[synmem #%1# fonemo]").arg(kLongChunk));
    bool finished = false;
    QObject::connect(&m_server, &platform::speech::SpeechServer::Finished, [&] { finished = true; });

    WhenSpeaking([&] {
        LinkClient other;
        Open(other);
        other.LinkExecute(QStringLiteral("[down ctv]"));
    });
    const qint64 playMs = Timed(m_client, QStringLiteral("[playmem  fonemo]"));
    EXPECT_LT(playMs, 3000);
    EXPECT_FALSE(m_server.Speaking());

    // Finished may come after the play was answered, so it is waited for before the link is tried
    // again.
    EXPECT_TRUE(WaitFor([&] { return finished; }));
    LinkClient late;
    EXPECT_EQ(ErrorOf([&] { Open(late); }), LinkErrorNumber::NoApplication);
}
