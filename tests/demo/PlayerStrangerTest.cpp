// A stranger's document played by the built player on a virtual screen with
// a window manager: the demonstration, whose first node got a start link
// that names a shell through ".." and two buttons that name programs outside
// the document's folder. The shell never runs; each program runs only after
// the user's "Sì", which the player keeps for the document.
#include "tests/support/ProgramScreen.h"
#include "tests/support/ScopedModelProgram.h"

#include "demo/DemoDocument.h"
#include "demo/DemoLayout.h"

#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxNodeProperties.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "platform/core/HostPaths.h"
#include "platform/core/UserPaths.h"
#include "platform/speech/SpeechClient.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

namespace layout = demo::layout;

namespace {

constexpr int kStepTimeoutMs = 20000;
const QString kQuestion = QStringLiteral("vuole avviare il programma");

std::shared_ptr<model::classMxLink> Link(qint32 action, const QString& data)
{
    auto link = std::make_shared<model::classMxLink>();
    link->setAction(action);
    link->setData(data);
    return link;
}

// A program that makes the file its argument names.
QString WriteMaker(const QString& host)
{
    QFile file(host);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\ntouch \"$1\"\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return platform::SuitePath(host);
}

// Waits until the file is there (the program ran) or the time is up.
bool WaitForFile(const QString& host)
{
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(host)) {
        if (clock.elapsed() > kStepTimeoutMs)
            return false;
        QThread::msleep(50);
    }
    return true;
}

class PlayerStrangerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!m_screen.Available())
            GTEST_SKIP() << "no virtual screen: " << m_screen.Why().toStdString();
        const QString folder = m_screen.Folder(QStringLiteral("doc"));
        demo::DemoDocument(folder, demo::DemoDocument::DefaultVideo()).Write();
        m_document = folder + QLatin1Char('/') + QLatin1String(layout::kDocument);

        const QString tools = m_screen.Folder(QStringLiteral("strumenti"));
        m_refused = WriteMaker(tools + QStringLiteral("/crea-no"));
        m_allowed = WriteMaker(tools + QStringLiteral("/crea-si"));
        const QString marks = m_screen.Folder(QStringLiteral("segni"));
        m_shellMark = marks + QStringLiteral("/shell");
        m_noMark = marks + QStringLiteral("/no");
        m_yesMark = marks + QStringLiteral("/si");

        // As many ".." as reach the root from the document's folder, however
        // deep it lies.
        QString up;
        for (int i = 0; i <= folder.count(QLatin1Char('/')); ++i)
            up += QStringLiteral("..\\");
        m_shell = up + QStringLiteral("bin\\sh");

        const auto document = std::make_shared<model::classOvdDocument>();
        document->setFileName(platform::SuitePath(m_document));
        ASSERT_TRUE(document->Load());
        const auto node = document->Node(1);
        node->Prop()->StartLink()->push_back(
            Link(10, QStringLiteral("0|%1|-c \"touch '%2'\"").arg(m_shell, m_shellMark)));
        const auto& buttons = *node->Win().front()->Btn();
        const auto program = [](const QString& tool, const QString& mark) {
            return Link(10, QStringLiteral("0|%1|\"%2\"").arg(tool, mark));
        };
        *buttons.at(0)->Lnk() = {program(m_refused, m_noMark)};
        *buttons.at(1)->Lnk() = {program(m_allowed, m_yesMark)};
        document->Save();
        ASSERT_FALSE(document->Modified());
    }

    // Clicks a button of node 1 until the question comes; a click before the
    // node has started finds no live button, as it would for a user.
    std::optional<testsupport::TracedWindow> ClickForQuestion(int slot)
    {
        const QPoint origin((1024 - layout::kStageWidth) / 2, (768 - layout::kStageHeight) / 2);
        for (int attempt = 0; attempt < 4; ++attempt) {
            if (!m_screen.Click(origin + layout::Nodes()[0].buttons[size_t(slot)].place.center()))
                return std::nullopt;
            if (auto box = m_screen.WaitForWindow(testsupport::Showing(kQuestion), 5000))
                return box;
        }
        return std::nullopt;
    }

    QString Question(const QString& program, const QString& argument) const
    {
        // Both paths as the system writes them, and the argument the
        // program would be given.
        return QStringLiteral("Il documento ") + platform::ShownPath(platform::SuitePath(m_document))
            + QLatin1Char(' ') + kQuestion + QLatin1Char(' ') + platform::ShownPath(program)
            + QStringLiteral(" con gli argomenti ") + argument + QStringLiteral(". Consentire?");
    }

    // The settings' text once the answers' section holds a line.
    QString KeptAnswers() const
    {
        const QString path = m_screen.WinDir() + QStringLiteral("/brevano.ini");
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            QFile ini(path);
            const QString settings = ini.open(QIODevice::ReadOnly) ? QString::fromLatin1(ini.readAll()) : QString();
            if (settings.contains(QStringLiteral("[ProgrammiDocumenti]")) || clock.elapsed() > kStepTimeoutMs)
                return settings;
            QThread::msleep(50);
        }
    }

    testsupport::ScopedModelProgram m_program;
    testsupport::ProgramScreen m_screen;
    QString m_document;
    QString m_refused;
    QString m_allowed;
    QString m_shell;
    QString m_shellMark;
    QString m_noMark;
    QString m_yesMark;
};

TEST_F(PlayerStrangerTest, NothingRunsOutsideTheFolderWithoutTheUsersYes)
{
    ASSERT_TRUE(m_screen.Start(QStringLiteral("OrvPlayer"), {m_document}));

    // The start link is refused with a message, and the shell never runs.
    const auto refusal = m_screen.WaitForWindow(testsupport::Showing(QStringLiteral("fuori dalla cartella")));
    ASSERT_TRUE(refusal) << m_screen.Output().toStdString();
    EXPECT_TRUE(refusal->Shows(QStringLiteral("Il programma ") + QString(m_shell).replace(QLatin1Char('\\'), QLatin1Char('/'))
                               + QStringLiteral(" è fuori dalla cartella del documento e non viene avviato.")));
    m_screen.Keep(QStringLiteral("rifiuto"));
    ASSERT_TRUE(m_screen.Click(*refusal, QStringLiteral("button"), QStringLiteral("OK")));
    ASSERT_TRUE(m_screen.WaitForNoWindow(testsupport::Showing(QStringLiteral("fuori dalla cartella"))));

    // "No" to the first program: nothing runs.
    auto question = ClickForQuestion(0);
    ASSERT_TRUE(question) << m_screen.Keep(QStringLiteral("senza-domanda")).toStdString();
    EXPECT_TRUE(question->Shows(Question(m_refused, m_noMark))) << question->Texts().join(QLatin1Char('|')).toStdString();
    m_screen.Keep(QStringLiteral("domanda"));
    ASSERT_TRUE(m_screen.Click(*question, QStringLiteral("button"), QStringLiteral("No")));
    ASSERT_TRUE(m_screen.WaitForNoWindow(testsupport::Showing(kQuestion)));

    // "Sì" to the second: it runs, and next time without a question.
    question = ClickForQuestion(1);
    ASSERT_TRUE(question);
    EXPECT_TRUE(question->Shows(Question(m_allowed, m_yesMark)));
    ASSERT_TRUE(m_screen.Click(*question, QStringLiteral("button"), QStringLiteral("Sì")));
    ASSERT_TRUE(WaitForFile(m_yesMark));
    ASSERT_TRUE(QFile::remove(m_yesMark));
    const QPoint origin((1024 - layout::kStageWidth) / 2, (768 - layout::kStageHeight) / 2);
    ASSERT_TRUE(m_screen.Click(origin + layout::Nodes()[0].buttons[1].place.center()));
    EXPECT_TRUE(WaitForFile(m_yesMark)) << m_screen.Keep(QStringLiteral("senza-secondo")).toStdString();

    EXPECT_FALSE(QFile::exists(m_noMark));
    EXPECT_FALSE(QFile::exists(m_shellMark));
    QFile ini(platform::HostPath(platform::SuitePath(m_screen.WinDir()) + QStringLiteral("\\brevano.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString settings = QString::fromLatin1(ini.readAll());
    EXPECT_TRUE(settings.contains(QStringLiteral("[ProgrammiDocumenti]"))) << settings.toStdString();
    EXPECT_TRUE(settings.contains(QStringLiteral("=0|%1|%2|%3").arg(platform::SuitePath(m_document), m_refused, m_noMark)));
    EXPECT_TRUE(settings.contains(QStringLiteral("=1|%1|%2|%3").arg(platform::SuitePath(m_document), m_allowed, m_yesMark)));
}

// A reader who presses Return on the question, as on any box: "No" is the
// default, so the stranger's program does not run, and the answer is kept.
class Strangers : public PlayerStrangerTest
{
};

TEST_F(Strangers, ReturnOnTheProgramQuestionRunsNothing)
{
    ASSERT_TRUE(m_screen.Start(QStringLiteral("OrvPlayer"), {m_document}));
    const auto refusal = m_screen.WaitForWindow(testsupport::Showing(QStringLiteral("fuori dalla cartella")));
    ASSERT_TRUE(refusal) << m_screen.Output().toStdString();
    ASSERT_TRUE(m_screen.Click(*refusal, QStringLiteral("button"), QStringLiteral("OK")));
    ASSERT_TRUE(m_screen.WaitForNoWindow(testsupport::Showing(QStringLiteral("fuori dalla cartella"))));

    const auto question = ClickForQuestion(1);
    ASSERT_TRUE(question) << m_screen.Keep(QStringLiteral("senza-domanda")).toStdString();
    EXPECT_TRUE(question->Shows(Question(m_allowed, m_yesMark))) << question->Texts().join(QLatin1Char('|')).toStdString();
    m_screen.Keep(QStringLiteral("domanda-invio"));
    ASSERT_TRUE(m_screen.Key(QStringLiteral("Return")));
    ASSERT_TRUE(m_screen.WaitForNoWindow(testsupport::Showing(kQuestion)));
    const QString settings = KeptAnswers();
    EXPECT_TRUE(settings.contains(QStringLiteral("=0|%1|%2|%3").arg(platform::SuitePath(m_document), m_allowed, m_yesMark)))
        << settings.toStdString();
    EXPECT_FALSE(QFile::exists(m_yesMark));
}

// A button whose links speak text files: four that lie outside the
// document's folder, each named another way, and then one inside it. Each
// outside file is refused with a message, unread; the inside one is spoken.
TEST_F(Strangers, ASpeechLinkReadsNothingOutsideTheFolder)
{
    const QString folder = QFileInfo(m_document).absolutePath();
    const QString outside = m_screen.Folder(QStringLiteral("fuori"));
    ASSERT_TRUE(QDir().mkpath(outside));
    for (const char* name : {"uno.txt", "due.txt", "tre.txt", "quattro.txt"}) {
        QFile secret(outside + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
        secret.write("Testo segreto.");
    }
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/quattro.txt"), folder + QStringLiteral("/collegato.txt")));
    QFile inside(folder + QStringLiteral("/dentro.txt"));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.write("Buongiorno.");
    inside.close();

    const struct
    {
        const char* row;
        QString named; // as the link names it
        QString shown; // as the message shows it
    } cases[] = {
        {"up and out", QStringLiteral("..\\fuori\\uno.txt"), outside + QStringLiteral("/uno.txt")},
        {"absolute", outside + QStringLiteral("/due.txt"), outside + QStringLiteral("/due.txt")},
        {"drive form", platform::SuitePath(outside + QStringLiteral("/tre.txt")), outside + QStringLiteral("/tre.txt")},
        {"link in the folder", QStringLiteral("collegato.txt"), folder + QStringLiteral("/collegato.txt")},
    };
    const auto speak = [](const QString& file) { return Link(23, QStringLiteral("1|%1|0|0").arg(file)); };
    {
        const auto document = std::make_shared<model::classOvdDocument>();
        document->setFileName(platform::SuitePath(m_document));
        ASSERT_TRUE(document->Load());
        const auto node = document->Node(1);
        node->Prop()->StartLink()->clear();
        model::MxLinkCollection links;
        for (const auto& c : cases)
            links.push_back(speak(c.named));
        links.push_back(speak(QStringLiteral("dentro.txt")));
        *node->Win().front()->Btn()->at(0)->Lnk() = links;
        document->Save();
        ASSERT_FALSE(document->Modified());
    }
    const QString spoken = m_screen.Folder(QStringLiteral("parlato")) + QStringLiteral("/parlato.wav");
    m_screen.Environment().insert(QStringLiteral("BREVANO_SPEECH_CAPTURE"), spoken);
    // The speech program the player starts ends with the test, however it
    // ends: told so on the link of the run's settings folder.
    struct SpeechProgramEnd
    {
        QString windir;
        ~SpeechProgramEnd()
        {
            const QByteArray own = qgetenv("BREVANO_WINDIR");
            qputenv("BREVANO_WINDIR", QFile::encodeName(windir));
            platform::speech::SpeechClient(50).Down();
            qputenv("BREVANO_WINDIR", own);
        }
    } speechProgramEnd{m_screen.WinDir()};
    ASSERT_TRUE(m_screen.Start(QStringLiteral("OrvPlayer"), {m_document}));

    const auto refusal = [](const QString& shown) {
        return testsupport::Showing(QStringLiteral("Il file ") + shown
                                    + QStringLiteral(" è fuori dalla cartella del documento e non viene aperto."));
    };
    const QPoint origin((1024 - layout::kStageWidth) / 2, (768 - layout::kStageHeight) / 2);
    std::optional<testsupport::TracedWindow> box;
    for (int attempt = 0; attempt < 4 && !box; ++attempt) {
        ASSERT_TRUE(m_screen.Click(origin + layout::Nodes()[0].buttons[0].place.center()));
        box = m_screen.WaitForWindow(refusal(cases[0].shown), 5000);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        if (!box)
            box = m_screen.WaitForWindow(refusal(c.shown));
        ASSERT_TRUE(box) << m_screen.Keep(QStringLiteral("senza-rifiuto")).toStdString()
                         << m_screen.Situation().toStdString();
        EXPECT_TRUE(box->modal);
        ASSERT_TRUE(m_screen.Click(*box, QStringLiteral("button"), QStringLiteral("OK")));
        ASSERT_TRUE(m_screen.WaitForNoWindow(refusal(c.shown)));
        box.reset();
    }
    // The file inside the folder is still spoken.
    EXPECT_FALSE(testsupport::WaitForFile(spoken).isEmpty()) << m_screen.Situation().toStdString();
}

} // namespace
