// Speech through the speech program CTV, which the runtime starts on first
// use, speaking into the null output.
#include "tests/platform/speech/SpeechTestSupport.h"
#include "tests/runtime/PlayerTestSupport.h"

#include "runtime/RuntimeServices.h"
#include "runtime/classSpeak.h"

#include "model/classMxLink.h"
#include "platform/ipc/LinkAddress.h"
#include "platform/ipc/LinkExecuteRequest.h"
#include "platform/ipc/LinkServer.h"
#include "model/classMxTextField.h"
#include "model/classMxWindow.h"
#include "platform/core/UserPaths.h"

#include <QFile>
#include <QTimer>

#include <csignal>

using namespace playertest;

namespace {

const QString kProgram = QStringLiteral(BREVANO_CTV_PATH);

// Reads the state letter from the process's stat entry in /proc. An entry that cannot be opened
// means the process is gone.
bool Alive(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // The program's name stands in parentheses and may contain ")" itself, so the last one is
    // taken. In "123 (CTV) S 1" it is at 8 and the state at 10.
    const qsizetype close = line.lastIndexOf(')');
    // Z marks a process that has ended but has not been waited for by its parent; it counts as not
    // alive.
    return close >= 0 && line.size() > close + 2 && line.at(close + 2) != 'Z';
}

class SpeakTest : public PlayerTest
{
protected:
    SpeakTest() { Speak().setProgramFile(kProgram); }
    // The pid is checked for being above 0 before the kill, because kill with 0 signals the whole
    // process group of the test.
    ~SpeakTest() override
    {
        // A program a failed test left behind goes with it.
        if (Speak().StartedPid() > 0 && Alive(Speak().StartedPid()))
            ::kill(pid_t(Speak().StartedPid()), SIGKILL);
    }

    // The cast to a reference throws std::bad_cast if the service is of another class, so these
    // tests need the real classSpeak in the program's services.
    runtime::classSpeak& Speak() { return dynamic_cast<runtime::classSpeak&>(*runtime::Services().speech); }

    // A collection of one field. The action on its link decides whether it may be spoken: these
    // tests use 80 for a field that is read and 79 for one that is refused.
    model::MxTextFields Fields(const QString& text, qint32 action)
    {
        auto fields = std::make_shared<model::MxTextFieldCollection>();
        auto field = std::make_shared<model::classMxTextField>();
        field->setText(text);
        field->Link()->setAction(action);
        fields->push_back(field);
        return fields;
    }

    speechtest::SpeechEnvironment m_env;
};

} // namespace

TEST_F(SpeakTest, StartedOnFirstUseCtvSpeaksASentenceAndASecondAndThirdRequestStopAndResume)
{
    const QString text = QStringLiteral("Uno due tre, quattro cinque sei, sette otto nove.");
    Speak().setPit(5);
    Speak().setRate(9);
    ASSERT_TRUE(Speak().OpenSpeak());
    ASSERT_GT(Speak().StartedPid(), 0);
    // The start is noted silently.
    EXPECT_TRUE(Log().contains(QStringLiteral("Run file CTV. ")));

    // Asked again while the first chunk is spoken: it stops after it.
    const auto fields = Fields(text, 80);
    bool askedAgain = false;
    // PlayFromTextField runs events while it speaks, so the timer fires inside the call below. The
    // second request, with the same fields, makes the outer call return early, and askedAgain
    // proves that it came in time.
    QTimer::singleShot(300, [&] {
        askedAgain = true;
        Speak().PlayFromTextField(fields);
    });
    Speak().PlayFromTextField(fields);
    ASSERT_TRUE(askedAgain);
    EXPECT_FALSE(Speak().Speaking());
    const qint64 first = m_env.Captured().Frames();
    // The text is cut at the commas into three chunks. The space after a comma stays with the next
    // chunk and the final full stop is left out, so the expected length is the sum of these three.
    const qint64 all = speechtest::SynthesizedFrames(QStringLiteral("Uno due tre"), 9, 5, 9)
        + speechtest::SynthesizedFrames(QStringLiteral(" quattro cinque sei"), 9, 5, 9)
        + speechtest::SynthesizedFrames(QStringLiteral(" sette otto nove"), 9, 5, 9);
    EXPECT_GT(first, 0);
    // With one of three similar chunks spoken, the length is well under three quarters of the
    // whole; speaking on to the end would exceed it.
    EXPECT_LT(first, all * 3 / 4);

    // A third time: the rest, to the end.
    Speak().PlayFromTextField(fields);
    const auto spoken = m_env.Captured();
    ASSERT_GT(spoken.rate, 0);
    // The capture goes on from the first part, so the total is compared with all three chunks. A
    // chunk lost or spoken twice would fall outside the tolerance.
    EXPECT_NEAR(spoken.Frames(), all, speechtest::FramesTolerance(all) + 0.05 * all);
    const double seconds = double(spoken.Frames()) / spoken.rate;
    // Nine words at 0.1 to 0.8 seconds each: between 0.9 and 7.2 seconds in all.
    EXPECT_GT(seconds, 9 * 0.1);
    EXPECT_LT(seconds, 9 * 0.8);
    EXPECT_GT(speechtest::Rms(spoken), 500);

    Speak().Unload();
    // The program ends in its own process some time after Unload returns, hence the wait.
    EXPECT_TRUE(speechtest::WaitFor([&] { return !Alive(Speak().StartedPid()); }));
}

TEST_F(SpeakTest, AMissingProgramIsReportedAndNothingIsSpoken)
{
    Speak().setProgramFile(Host(QStringLiteral("non-esiste/CTV")));
    const runtime::ServiceResult reached = Speak().OpenSpeak();
    EXPECT_FALSE(reached);
    EXPECT_TRUE(reached.notice.text.startsWith(QStringLiteral("Non è possible avviare il motore del modulo Speak (")));
    EXPECT_TRUE(reached.notice.text.endsWith(QStringLiteral(").")));
    EXPECT_EQ(reached.notice.icon, platform::MsgIcon::Exclamation);
    const QString log = Log();
    EXPECT_EQ(log.count(QStringLiteral("ChDir in ")), 2);
    // The attempt is logged even though the program could not be started.
    EXPECT_TRUE(log.contains(QStringLiteral("Run file CTV. ")));
    EXPECT_EQ(m_env.Captured().Frames(), 0);
    // Unload never starts the program.
    Speak().Unload();
    EXPECT_EQ(Speak().StartedPid(), 0);
}

TEST_F(SpeakTest, WithoutASpeakFieldOrFileTheReaderIsTold)
{
    // The field has text, but its action 79 does not enable it for speech, so the answer is the
    // same as for no usable field at all.
    EXPECT_EQ(Speak().PlayFromTextField(Fields(QStringLiteral("Testo"), 79)),
              (common::Notice{QStringLiteral("Non è stato inserito nessun campo di testo abilitato per il modulo Speak"),
                              platform::MsgIcon::Exclamation}));
    EXPECT_EQ(Speak().PlayFromFile(Suite(QStringLiteral("assente.txt"))),
              (common::Notice{QStringLiteral("Manca il file: ") + platform::ShownPath(Suite(QStringLiteral("assente.txt"))),
                              platform::MsgIcon::Exclamation}));
}

TEST_F(SpeakTest, ATextAskedForWhileAnotherIsSpokenKeepsNoRestOfTheOther)
{
    // A speech program in this test that takes every string.
    const auto parts = platform::ipc::SplitLinkTopic(m_env.Link());
    ASSERT_TRUE(parts);
    // Listens on the address the speech environment gives, so OpenSpeak finds a program already
    // there and starts no process. StartedPid stays 0 to the end.
    platform::ipc::LinkServer server(parts->application, parts->topic);
    QStringList chunks;
    const auto other = Fields(QStringLiteral("Altro testo."), 80);
    bool nested = false;
    server.setLinkExecuteHandler([&](platform::ipc::LinkExecuteRequest& request) {
        request.setCancel(false);
        // Other commands are accepted but not listed, so chunks holds just the strings to be
        // spoken.
        if (!request.CmdStr().startsWith(QLatin1String("[synmem")))
            return;
        chunks << request.CmdStr();
        // Without this flag each chunk, those of the other text included, would ask for yet
        // another reading.
        if (!nested) {
            nested = true;
            // Delayed to the event loop, so the new request comes after this handler has returned
            // and the command has been answered.
            QTimer::singleShot(0, [&] { Speak().PlayFromTextField(other); });
        }
    });
    ASSERT_TRUE(server.Listen());
    ASSERT_TRUE(Speak().OpenSpeak());

    Speak().PlayFromTextField(Fields(QStringLiteral("Primo, secondo, terzo."), 80));
    // Of the first text only "Primo" is sent. The other text takes over, and a single empty string
    // closes the reading.
    EXPECT_EQ(chunks, (QStringList{QStringLiteral("[synmem #Primo# fonemo]"), QStringLiteral("[synmem #Altro testo# fonemo]"),
                                   QStringLiteral("[synmem ## fonemo]")}));
    // Asked again, the other text is spoken whole, not the first one's rest.
    chunks.clear();
    // The same fields asked for again would resume a stopped reading; this one had run to its end,
    // so it starts from the beginning.
    Speak().PlayFromTextField(other);
    EXPECT_EQ(chunks, (QStringList{QStringLiteral("[synmem #Altro testo# fonemo]"), QStringLiteral("[synmem ## fonemo]")}));
    EXPECT_EQ(Speak().StartedPid(), 0);
}
