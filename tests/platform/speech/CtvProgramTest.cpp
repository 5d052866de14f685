// The speech program itself, started by a client as the presentations start
// it, speaking into the null output.
#include "SpeakClient.h"
#include "SpeechTestSupport.h"

#include "platform/core/Clock.h"
#include "platform/ipc/LinkClient.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>

using namespace speechtest;

namespace {

// The path is fixed when the tests are built, so they start the program of the same build.
const QString kProgram = QStringLiteral(BREVANO_CTV_PATH);

// Whether a process is there and not a zombie.
bool Alive(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    // The line reads like "4711 (ctv) Z 1". The name in brackets may itself hold blanks or
    // brackets, so the state letter is found from the last closing one: here that is at 9 and the
    // letter at 11. Z is a process that has ended but was not yet reaped.
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && line.size() > close + 2 && line.at(close + 2) != 'Z';
}

class CtvProgramTest : public ::testing::Test
{
protected:
    // A pid of 0 would signal the test's own process group, hence the check before the kill. A
    // test that ended well finds the process gone and sends nothing.
    void TearDown() override
    {
        // A program a failed test left behind goes with it.
        if (m_client.startedPid > 0 && Alive(m_client.startedPid))
            ::kill(pid_t(m_client.startedPid), SIGKILL);
    }

    QStringList Chunks() const { return m_client.sent.filter(QStringLiteral("[synmem")); }

    // Declared before the client: the variables must be set when the program is started, since it
    // takes its link and capture file from the environment it inherits.
    SpeechEnvironment m_env;
    SpeakClient m_client{kProgram};
};

} // namespace

TEST_F(CtvProgramTest, StartedOnFirstUseItSpeaksASentenceAndEndsOnDown)
{
    const QString sentence = QStringLiteral("Buongiorno a tutti, questa è una prova della voce.");
    const int words = 9;
    ASSERT_TRUE(m_client.OpenSpeak());
    ASSERT_GT(m_client.startedPid, 0);

    const qint64 start = platform::MonotonicMilliseconds();
    m_client.SpeakText(sentence);
    const qint64 tookMs = platform::MonotonicMilliseconds() - start;

    // The cut falls at the comma and the full stop, which are dropped, while the blank after the
    // comma stays with the second chunk. What follows the full stop is an empty chunk.
    EXPECT_EQ(Chunks(), (QStringList{QStringLiteral("[synmem #Buongiorno a tutti# fonemo]"),
                                     QStringLiteral("[synmem # questa è una prova della voce# fonemo]"),
                                     QStringLiteral("[synmem ## fonemo]")}));
    EXPECT_TRUE(m_client.refused.isEmpty()) << m_client.refused.join(QLatin1Char(' ')).toStdString();

    const auto spoken = m_env.Captured();
    ASSERT_GT(spoken.rate, 0);
    const qint64 frames = SynthesizedFrames(QStringLiteral("Buongiorno a tutti"), 9, 5, 5)
        + SynthesizedFrames(QStringLiteral(" questa è una prova della voce"), 9, 5, 5);
    EXPECT_NEAR(spoken.Frames(), frames, FramesTolerance(frames));
    const double seconds = double(spoken.Frames()) / spoken.rate;
    // Nine words must last between 1.35 and 7.2 seconds. The frame count above comes from the same
    // voice, so this bound is what catches a wrong pace common to both.
    EXPECT_GT(seconds, words * 0.15);
    EXPECT_LT(seconds, words * 0.8);
    EXPECT_GT(Rms(spoken), 500);
    // Each chunk was acknowledged once spoken, not before.
    EXPECT_GE(tookMs, qint64(seconds * 1000) - 50);

    m_client.Unload();
    EXPECT_TRUE(m_client.refused.isEmpty());
    // The answer to the down can come before the process is gone, so its end is waited for before
    // the probe looks for the link.
    EXPECT_TRUE(WaitFor([&] { return !Alive(m_client.startedPid); }));
    platform::ipc::LinkClient probe;
    probe.setLinkTopic(m_env.Link());
    EXPECT_TRUE(ErrorOf([&] { probe.setLinkMode(platform::ipc::LinkClient::LinkManual); }).has_value());
}

TEST_F(CtvProgramTest, ASecondRequestStopsAfterTheChunkAndAThirdGoesOn)
{
    const QString text = QStringLiteral("Uno due tre, quattro cinque sei, sette otto nove.");
    m_client.Rate = 9;
    ASSERT_TRUE(m_client.OpenSpeak());
    bool askedAgain = false;
    // The second request comes from inside the first one's wait, and is made once. It speaks
    // nothing itself: the first ends after the chunk under way, which leaves a single synmem.
    m_client.whilePlaying = [&](int chunk) {
        if (chunk == 0 && !askedAgain) {
            askedAgain = true;
            m_client.SpeakText(text);
        }
    };
    m_client.SpeakText(text);
    ASSERT_TRUE(askedAgain);
    m_client.whilePlaying = nullptr;

    const qint64 first = SynthesizedFrames(QStringLiteral("Uno due tre"), 9, 5, 9);
    EXPECT_EQ(Chunks(), QStringList{QStringLiteral("[synmem #Uno due tre# fonemo]")});
    EXPECT_NEAR(m_env.Captured().Frames(), first, FramesTolerance(first));

    m_client.SpeakText(text);
    // The list grows over the whole test, so its first chunk is the one sent earlier; the third
    // request took up the text at chunk 1.
    EXPECT_EQ(Chunks(), (QStringList{QStringLiteral("[synmem #Uno due tre# fonemo]"),
                                     QStringLiteral("[synmem # quattro cinque sei# fonemo]"),
                                     QStringLiteral("[synmem # sette otto nove# fonemo]"),
                                     QStringLiteral("[synmem ## fonemo]")}));
    const auto spoken = m_env.Captured();
    const qint64 all = first + SynthesizedFrames(QStringLiteral(" quattro cinque sei"), 9, 5, 9)
        + SynthesizedFrames(QStringLiteral(" sette otto nove"), 9, 5, 9);
    EXPECT_NEAR(spoken.Frames(), all, FramesTolerance(all));
    EXPECT_GT(Rms(spoken, first * 11 / 10), 500);
    EXPECT_TRUE(m_client.refused.isEmpty());
    m_client.Unload();
    EXPECT_TRUE(WaitFor([&] { return !Alive(m_client.startedPid); }));
}

TEST_F(CtvProgramTest, ASecondProgramLeavesTheLinkToTheFirst)
{
    ASSERT_TRUE(m_client.OpenSpeak());
    QProcess second;
    // It inherits the same link name, finds it served and must give up by itself within ten
    // seconds.
    second.start(kProgram, {});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(second.readAllStandardError()).contains(QStringLiteral("già servito")));

    // The first one still speaks.
    m_client.Rate = 9;
    m_client.SpeakText(QStringLiteral("Ci sono"));
    EXPECT_GT(m_env.Captured().Frames(), 0);
    m_client.Unload();
    EXPECT_TRUE(WaitFor([&] { return !Alive(m_client.startedPid); }));
}
