// The player from end to end, as an audience uses it: the built OrvPlayer on
// the demonstration document, on a virtual screen of its own, driven by
// pointer and keys. Node by node the screen is compared with the pictures
// the document shows; then the path runs, Esc and "Sì" end the program, and
// the error log holds the start-up trace of this run alone.
#include "tests/support/XDisplay.h"

#include "demo/DemoLayout.h"

#include "tests/demo/DemoOnScreen.h"
#include "tests/support/ScopedModelProgram.h"

#include "platform/core/HostPaths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace layout = demo::layout;

namespace {

constexpr int kStartTimeoutMs = 60000;
constexpr int kStepTimeoutMs = 20000;
constexpr int kWindowTimeoutMs = 8000;
const QSize kScreen(1024, 768);

bool Near(QRgb a, QRgb b, int tolerance = 12)
{
    return DemoOnScreen::Near(a, b, tolerance);
}

QString Hex(QRgb colour)
{
    return DemoOnScreen::Hex(colour);
}

class PlayerDemoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        if (!m_screen.Available())
            GTEST_SKIP() << "no virtual screen: " << m_screen.Why().toStdString();

        // The document, and the player copied into a folder of the test's, so
        // that its error log ("MxError.log" beside the program) is this run's.
        m_demo.emplace(Host(QStringLiteral("doc")), kScreen);
        QDir().mkpath(Host(QStringLiteral("bin")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(BREVANO_ORVPLAYER), Host(QStringLiteral("bin/OrvPlayer"))));
        QFile::setPermissions(Host(QStringLiteral("bin/OrvPlayer")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Its modules beside it, as in an installed tree.
        ASSERT_TRUE(QFile::link(QStringLiteral(BREVANO_MODULE_DIR), Host(QStringLiteral("bin/lib"))));
        QDir().mkpath(Host(QStringLiteral("windir")));
    }

    void TearDown() override
    {
        if (m_player.state() != QProcess::NotRunning) {
            m_player.kill();
            m_player.waitForFinished(5000);
        }
    }

    QString Host(const QString& name) const { return m_dir.filePath(name); }

    void Start()
    {
        QProcessEnvironment environment = m_screen.Environment(QProcessEnvironment::systemEnvironment());
        environment.insert(QStringLiteral("BREVANO_WINDIR"), Host(QStringLiteral("windir")));
        environment.insert(QStringLiteral("BREVANO_AUDIO"), QStringLiteral("null"));
        environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
        m_player.setProcessEnvironment(environment);
        m_player.setProcessChannelMode(QProcess::MergedChannels);
        m_player.start(Host(QStringLiteral("bin/OrvPlayer")), {m_demo->Document()});
        ASSERT_TRUE(m_player.waitForStarted(kStepTimeoutMs));
    }

    QPoint OnScreen(const QPoint& stage) const { return m_demo->OnScreen(stage); }
    bool Shows(const QImage& screen, int n) const { return m_demo->Shows(screen, n); }
    int NodeShown(const QImage& screen) const { return m_demo->NodeShown(screen); }
    const QImage& Picture(int n) const { return m_demo->Picture(n); }

    // Grabs the screen until the condition holds, the player ends or the
    // time is up; the last grab.
    QImage WaitFor(const std::function<bool(const QImage&)>& condition, int timeoutMs, bool* met)
    {
        QElapsedTimer clock;
        clock.start();
        QImage screen;
        *met = false;
        while (clock.elapsed() < timeoutMs) {
            screen = m_screen.Grab();
            if (condition(screen)) {
                *met = true;
                break;
            }
            // Waiting on the player lets time pass and notices its end.
            if (m_player.waitForFinished(150))
                break;
        }
        return screen;
    }

    void ExpectNode(int n, int timeoutMs = kStepTimeoutMs)
    {
        bool met = false;
        const QImage screen = WaitFor([&](const QImage& s) { return Shows(s, n); }, timeoutMs, &met);
        if (!met) {
            screen.save(Host(QStringLiteral("failed.png")));
            FAIL() << "node " << n << " not shown; on the screen: node " << NodeShown(screen) << ", band "
                   << Hex(screen.isNull() ? 0 : screen.pixel(OnScreen(layout::kBandProbe))).toStdString()
                   << "; player " << (m_player.state() == QProcess::NotRunning ? "ended" : "running") << ": "
                   << m_player.readAll().toStdString();
        }
    }

    void ClickButton(int node, const QString& caption)
    {
        const QPoint at = m_demo->Button(node, caption);
        ASSERT_FALSE(at.isNull()) << "node " << node << " has no button " << caption.toStdString();
        ASSERT_TRUE(m_screen.Click(at));
    }

    // Clicks the button of the node shown until the screen leaves that node.
    // The node's picture, buttons included, shows before the node has
    // started; a click that comes meanwhile finds no live button and is lost,
    // as it would be for a user, who then clicks again. A click is repeated
    // only while the node is still on the screen, long after a started
    // node would have answered, so an answered click is never doubled.
    void ClickUntilLeft(int node, const QString& caption)
    {
        constexpr int kAttempts = 4;
        constexpr int kAnswerMs = 6000;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            ASSERT_NO_FATAL_FAILURE(ClickButton(node, caption));
            bool left = false;
            WaitFor([&](const QImage& s) { return !Shows(s, node); }, kAnswerMs, &left);
            if (left)
                return;
        }
        FAIL() << "node " << node << " stays after " << kAttempts << " clicks on " << caption.toStdString();
    }

    void ExpectWindowDrawn(int n)
    {
        bool drawn = false;
        WaitFor([&](const QImage& s) { return WindowDrawn(s, n); }, kWindowTimeoutMs, &drawn);
        EXPECT_TRUE(drawn) << "the window of node " << n;
    }

    // Whether the window of the node shows something else than the picture
    // under it, at its centre.
    bool WindowDrawn(const QImage& screen, int n) const
    {
        const QPoint centre = layout::Nodes()[size_t(n - 1)].windowPlace.center();
        return !screen.isNull() && !Near(screen.pixel(OnScreen(centre)), Picture(n).pixel(centre), 4);
    }

    testsupport::ScopedModelProgram m_program;
    QTemporaryDir m_dir;
    XDisplay m_screen{kScreen};
    QProcess m_player;
    std::optional<DemoOnScreen> m_demo;
};

} // namespace

TEST_F(PlayerDemoTest, PlaysTheDemonstrationThroughAndQuitsOnEscAndYes)
{
    const QString log = Host(QStringLiteral("bin/MxError.log"));
    {
        QFile stale(log);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("Riga di una partenza precedente\r\n");
    }
    Start();

    // Node 1, centred on the document's black, full screen.
    ASSERT_NO_FATAL_FAILURE(ExpectNode(1, kStartTimeoutMs));
    const QImage first = m_screen.Grab();
    first.save(Host(QStringLiteral("node1.png")));
    EXPECT_TRUE(Near(first.pixel(5, 5), qRgb(0, 0, 0))) << Hex(first.pixel(5, 5)).toStdString();
    EXPECT_TRUE(Near(first.pixel(kScreen.width() - 5, kScreen.height() - 5), qRgb(0, 0, 0)));

    // Its sound plays into the null output; the node stays.
    ASSERT_NO_FATAL_FAILURE(ClickButton(1, QStringLiteral("Ascolta")));
    ASSERT_NO_FATAL_FAILURE(ExpectNode(1));

    // Forward through the nodes, each window drawn over its picture.
    for (int n = 1; n < 4; ++n) {
        ASSERT_NO_FATAL_FAILURE(ClickUntilLeft(n, QStringLiteral("Avanti")));
        ASSERT_NO_FATAL_FAILURE(ExpectNode(n + 1));
        ExpectWindowDrawn(n + 1);
    }
    ASSERT_NO_FATAL_FAILURE(ClickUntilLeft(4, QStringLiteral("Indietro")));
    ASSERT_NO_FATAL_FAILURE(ExpectNode(3));
    ExpectWindowDrawn(3);
    ASSERT_NO_FATAL_FAILURE(ClickUntilLeft(3, QStringLiteral("Inizio")));
    ASSERT_NO_FATAL_FAILURE(ExpectNode(1));

    // The path shows every node in turn and stops on the last. It shows
    // node 1 again for its time before it moves on.
    ASSERT_NO_FATAL_FAILURE(ClickUntilLeft(1, QStringLiteral("Percorso")));
    std::vector<int> seen;
    bool ended = false;
    WaitFor([&](const QImage& s) {
        const int n = NodeShown(s);
        if (n > 0 && (seen.empty() || seen.back() != n))
            seen.push_back(n);
        return n == int(layout::Nodes().size());
    }, kStepTimeoutMs, &ended);
    ASSERT_TRUE(ended) << "the path did not reach the last node";
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GE(seen.size(), 3u) << "the path skipped nodes";

    // Esc asks "Sei sicuro di voler uscire?"; Return answers its first
    // button, "Sì".
    ASSERT_TRUE(m_screen.MoveTo(OnScreen(QPoint(layout::kStageWidth / 2, layout::kStageHeight / 2))));
    ASSERT_TRUE(m_screen.Key(QStringLiteral("Escape")));
    bool asked = false;
    const QPoint centre(layout::kStageWidth / 2, layout::kStageHeight / 2);
    const QRgb under = Picture(int(layout::Nodes().size())).pixel(centre);
    WaitFor([&](const QImage& s) { return !s.isNull() && !Near(s.pixel(OnScreen(centre)), under, 4); },
            kStepTimeoutMs, &asked);
    ASSERT_TRUE(asked) << "no question on Esc";
    ASSERT_TRUE(m_screen.Key(QStringLiteral("Return")));
    ASSERT_TRUE(m_player.waitForFinished(kStepTimeoutMs)) << "the player did not end";
    EXPECT_EQ(m_player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_player.exitCode(), 0) << m_player.readAll().toStdString();

    // The trace of this start, nothing older.
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const QString folder = platform::SuitePath(QDir(Host(QStringLiteral("doc"))).absolutePath());
    const QStringList trace = {QStringLiteral("Lettura documento OVD"),
                               QStringLiteral("Cambio cartella in ") + folder + QStringLiteral(": "),
                               QStringLiteral("SetParent: "),
                               QStringLiteral("Centratura form: "),
                               QStringLiteral("Colore sfondo: "),
                               QStringLiteral("MxSound: "),
                               QStringLiteral("Display Form: "),
                               QStringLiteral("DirectSound: "),
                               QStringLiteral("Play SoundTrack: "),
                               QStringLiteral("JumpNode: ")};
    EXPECT_EQ(lines, trace) << lines.join(QLatin1Char('\n')).toStdString();
}
