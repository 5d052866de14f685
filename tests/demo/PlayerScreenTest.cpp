// The player on the demonstration as a user meets it: a virtual screen with
// a window manager, the real pointer and keys, and what shows read from the
// screen and from the program's window trace (titles, texts, buttons).
#include "tests/demo/DemoOnScreen.h"
#include "tests/support/ProgramScreen.h"
#include "tests/support/ScopedModelProgram.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace layout = demo::layout;

namespace {

using testsupport::TracedWindow;

const QString kQuestion = QStringLiteral("Sei sicuro di voler uscire?");
constexpr int kStartMs = 60000;
constexpr int kStepMs = 20000;
// How long a started node takes at most to answer a click: a click that
// comes before the node has started finds no live button, as it would for
// a user, who then clicks again.
constexpr int kAnswerMs = 6000;
constexpr int kAttempts = 4;

class PlayerOnScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!m_screen.Available())
            GTEST_SKIP() << "no virtual screen: " << m_screen.Why().toStdString();
        m_demo.emplace(m_screen.Folder(QStringLiteral("doc")), m_screen.Screen().Size());
        ASSERT_TRUE(m_screen.Start(QStringLiteral("OrvPlayer"), {m_demo->Document()}));
        ASSERT_NO_FATAL_FAILURE(ExpectNode(1, kStartMs));
    }

    const DemoOnScreen& Demo() const { return *m_demo; }

    void ExpectNode(int n, int timeoutMs = kStepMs)
    {
        const QImage shown = m_screen.WaitForScreen([&](const QImage& s) { return Demo().Shows(s, n); }, timeoutMs);
        if (shown.isNull())
            FAIL() << "node " << n << " not shown; on the screen node " << Demo().NodeShown(m_screen.Grab())
                   << "; " << m_screen.Keep(QStringLiteral("node%1").arg(n)).toStdString() << "\n"
                   << m_screen.Output().toStdString();
    }

    // Does something (a click, a key) until the screen passes the test,
    // again while it does not: the first may come before the node started.
    bool Until(const std::function<bool()>& act, const std::function<bool(const QImage&)>& test)
    {
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            if (!act())
                return false;
            if (!m_screen.WaitForScreen(test, kAnswerMs).isNull())
                return true;
        }
        return false;
    }

    // Clicks the button of the node shown until the screen leaves the node.
    void ClickUntilLeft(int node, const QString& caption)
    {
        const QPoint at = Demo().Button(node, caption);
        ASSERT_FALSE(at.isNull()) << caption.toStdString();
        ASSERT_TRUE(Until([&] { return m_screen.Click(at); }, [&](const QImage& s) { return !Demo().Shows(s, node); }))
            << "node " << node << " stays after clicks on " << caption.toStdString();
    }

    // Clicks the button until the quit question shows; the box.
    std::optional<TracedWindow> AskByButton(int node, const QString& caption)
    {
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            if (!m_screen.Click(Demo().Button(node, caption)))
                return std::nullopt;
            if (auto box = m_screen.WaitForWindow(testsupport::Showing(kQuestion), kAnswerMs))
                return box;
        }
        return std::nullopt;
    }

    std::optional<TracedWindow> AskByEsc()
    {
        if (!m_screen.Key(QStringLiteral("Escape")))
            return std::nullopt;
        return m_screen.WaitForWindow(testsupport::Showing(kQuestion), kStepMs);
    }

    bool QuestionShown()
    {
        for (const TracedWindow& window : m_screen.Windows())
            if (window.Shows(kQuestion))
                return true;
        return false;
    }

    // How many pixels of the image window show the landscape's sun.
    int SunPixels(const QImage& screen) const
    {
        int count = 0;
        const QRect window = Demo().OnScreen(layout::Nodes()[2].windowPlace);
        for (int y = window.top(); y <= window.bottom(); ++y)
            for (int x = window.left(); x <= window.right(); ++x) {
                const QRgb p = screen.pixel(x, y);
                if (qRed(p) > 220 && qGreen(p) > 130 && qGreen(p) < 235 && qBlue(p) < 110)
                    ++count;
            }
        return count;
    }

    testsupport::ScopedModelProgram m_program;
    testsupport::ProgramScreen m_screen;
    std::optional<DemoOnScreen> m_demo;
};

// The player with its sound going to the sound server test.sh starts (a
// null sink), as on a machine with a sound card.
class PlayerWithSound : public PlayerOnScreen
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
            GTEST_SKIP() << "no sound server (test.sh starts PulseAudio with a null sink)";
        m_screen.Environment().remove(QStringLiteral("BREVANO_AUDIO"));
        PlayerOnScreen::SetUp();
    }

    // The colour at the middle of the movie window.
    QRgb MovieCentre(const QImage& screen) const
    {
        return screen.pixel(Demo().OnScreen(layout::Nodes()[3].windowPlace.center()));
    }
};

} // namespace

TEST_F(PlayerOnScreen, TheQuitQuestionsAnswerTheMouseAndOneEscAsksOnce)
{
    // The "Esci" button's question, titled with the document's name, takes
    // a click on "No" while the pointer has just left a button.
    auto box = AskByButton(1, QStringLiteral("Esci"));
    ASSERT_TRUE(box) << m_screen.Keep(QStringLiteral("esci")).toStdString();
    EXPECT_EQ(box->title.toStdString(), Demo().ShownNameWithoutExtension().toStdString());
    ASSERT_TRUE(m_screen.Click(*box, QStringLiteral("button"), QStringLiteral("No")));
    ASSERT_TRUE(m_screen.WaitForNoWindow(testsupport::Showing(kQuestion), kStepMs))
        << "the box did not answer the click on No: " << m_screen.Keep(QStringLiteral("no")).toStdString();

    // With the keyboard's focus on the stage after that click, Esc asks
    // once, under the program's title.
    box = AskByEsc();
    ASSERT_TRUE(box) << m_screen.Keep(QStringLiteral("esc")).toStdString();
    EXPECT_EQ(box->title.toStdString(), "Brevano Orvanto");
    ASSERT_TRUE(m_screen.Click(*box, QStringLiteral("button"), QStringLiteral("No")));
    ASSERT_TRUE(m_screen.WaitForNoWindow(testsupport::Showing(kQuestion), kStepMs));
    // A second question would hold the stage: the next node comes, and no
    // question stands.
    ASSERT_NO_FATAL_FAILURE(ClickUntilLeft(1, QStringLiteral("Avanti")));
    ASSERT_NO_FATAL_FAILURE(ExpectNode(2));
    EXPECT_FALSE(QuestionShown()) << "Esc asked twice";

    // "Sì" by the mouse ends the program.
    box = AskByEsc();
    ASSERT_TRUE(box);
    ASSERT_TRUE(m_screen.Click(*box, QStringLiteral("button"), QStringLiteral("Sì")));
    ASSERT_TRUE(m_screen.WaitForEnd(kStepMs)) << "the player did not end";
    EXPECT_EQ(m_screen.Process().exitCode(), 0) << m_screen.Output().toStdString();
}

// The "Esci" button's question is titled with the document's path as the
// system writes it, and the box is wide enough for the title to show whole.
using ShownPaths = PlayerOnScreen;

TEST_F(ShownPaths, ThePlayersExitQuestionShowsTheDocumentsPathWholeInItsTitle)
{
    const auto box = AskByButton(1, QStringLiteral("Esci"));
    ASSERT_TRUE(box) << m_screen.Keep(QStringLiteral("esci")).toStdString();
    EXPECT_EQ(box->title, Demo().ShownNameWithoutExtension());
    // The box widens for its title as it shows: the trace's first line of
    // it may come before.
    EXPECT_TRUE(m_screen.WaitForWindow([&](const TracedWindow& w) { return w.id == box->id && !w.titleCut; }, kStepMs))
        << box->client.width() << " " << m_screen.Keep(QStringLiteral("titolo")).toStdString();
    ASSERT_TRUE(m_screen.Click(*box, QStringLiteral("button"), QStringLiteral("No")));
    ASSERT_TRUE(m_screen.WaitForNoWindow(testsupport::Showing(kQuestion), kStepMs));
    EXPECT_EQ(m_screen.DriveFormsShown(), QStringList());
}

TEST_F(PlayerOnScreen, CaptionsShowWholeAndThePictureZoomsAsItsNodeSays)
{
    // The loading window comes only to a start that keeps the user waiting;
    // when it came (the node is up, so its trace is whole by now), it said
    // its text whole within it.
    const QString wait = QStringLiteral("Caricamento in corso. Attendere prego...");
    const auto loading = m_screen.WaitForWindowShown(
        [&](const TracedWindow& w) { return w.className == QLatin1String("player::frmStartUp"); }, 0);
    if (loading) {
        const testsupport::TracedItem* text = loading->Find(QStringLiteral("label"), wait);
        ASSERT_TRUE(text) << "the loading window without its wait text";
        EXPECT_FALSE(text->cut) << "the wait text is cut";
        EXPECT_TRUE(loading->client.contains(text->rect));
    }

    EXPECT_EQ(Demo().CaptionCut(m_screen.Grab(), 1).toStdString(), "");
    ASSERT_NO_FATAL_FAILURE(ClickUntilLeft(1, QStringLiteral("Avanti")));
    ASSERT_NO_FATAL_FAILURE(ExpectNode(2));
    EXPECT_EQ(Demo().CaptionCut(m_screen.Grab(), 2).toStdString(), "")
        << m_screen.Keep(QStringLiteral("caption2")).toStdString();
    ASSERT_NO_FATAL_FAILURE(ClickUntilLeft(2, QStringLiteral("Avanti")));
    ASSERT_NO_FATAL_FAILURE(ExpectNode(3));

    // The picture shows whole in its window; the sun stands in it.
    const QImage first = m_screen.WaitForScreen([&](const QImage& s) { return SunPixels(s) > 1000; }, kStepMs);
    ASSERT_FALSE(first.isNull()) << m_screen.Keep(QStringLiteral("picture")).toStdString();
    EXPECT_EQ(Demo().CaptionCut(first, 3).toStdString(), "") << m_screen.Keep(QStringLiteral("caption3")).toStdString();
    const int whole = SunPixels(first);

    // "Un clic ingrandisce, il tasto destro riduce".
    const QPoint centre = Demo().OnScreen(layout::Nodes()[2].windowPlace.center());
    EXPECT_TRUE(Until([&] { return m_screen.Click(centre); },
                      [&](const QImage& s) { return SunPixels(s) > whole * 5 / 4; }))
        << "the picture did not grow: " << m_screen.Keep(QStringLiteral("grow")).toStdString();
    const auto rightClick = [&] { return m_screen.Screen().RightClick(centre); };
    EXPECT_TRUE(Until(rightClick, [&](const QImage& s) { return SunPixels(s) < whole * 9 / 8; }))
        << "the picture did not shrink back: " << m_screen.Keep(QStringLiteral("back")).toStdString();
    EXPECT_TRUE(Until(rightClick, [&](const QImage& s) { return SunPixels(s) < whole * 3 / 4; }))
        << "the picture did not shrink: " << m_screen.Keep(QStringLiteral("shrink")).toStdString();
}

// The movie, whose sound plays, goes round through its colours again and
// again: it does not stop on one after its first round.
TEST_F(PlayerWithSound, TheLoopingMovieKeepsChangingColour)
{
    for (int node = 1; node < 4; ++node) {
        ASSERT_NO_FATAL_FAILURE(ClickUntilLeft(node, QStringLiteral("Avanti")));
        ASSERT_NO_FATAL_FAILURE(ExpectNode(node + 1));
    }
    // Ten colours in half a second, round after round: for eight seconds
    // the colour still changes between grabs a second apart at most.
    int changes = 0;
    QRgb last = 0;
    qint64 changedAt = 0;
    QElapsedTimer watch;
    watch.start();
    const QImage done = m_screen.WaitForScreen(
        [&](const QImage& s) {
            const QRgb now = MovieCentre(s);
            if (now != last) {
                ++changes;
                changedAt = watch.elapsed();
            }
            last = now;
            return watch.elapsed() >= 8000 && watch.elapsed() - changedAt < 1000;
        },
        kStepMs);
    EXPECT_FALSE(done.isNull()) << changes << " changes, then still at " << DemoOnScreen::Hex(last).toStdString()
                                << "; " << m_screen.Keep(QStringLiteral("movie")).toStdString();
}
