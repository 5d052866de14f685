// The player on the demonstration's text node, whose buttons the test gives
// other links: "Inizio" shows a text note, "Indietro" a picture over the
// whole stage until a click on its link. What a reader still met there: a
// click on the text window after the note, and the picture that hides the
// button that would hide it.
#include "tests/demo/DemoOnScreen.h"
#include "tests/support/ProgramScreen.h"
#include "tests/support/ScopedModelProgram.h"

#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxWinImage.h"
#include "model/classOvdDocument.h"
#include "platform/core/HostPaths.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace layout = demo::layout;

namespace {

using testsupport::TracedWindow;

constexpr int kStartMs = 60000;
constexpr int kStepMs = 20000;
constexpr int kAnswerMs = 6000;
constexpr int kAttempts = 4;
// The note's paper and the picture that covers the stage: colours no node
// of the demonstration wears.
const QRgb kNotePaper = qRgb(0xFF, 0xF0, 0x60);
const QRgb kCover = qRgb(0xC8, 0x1E, 0x50);
const QString kInternalError = QStringLiteral("Errore interno");

// 0x00BBGGRR, as documents keep colours.
qint32 Stored(QRgb rgb)
{
    return qint32(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
}

std::shared_ptr<model::classMxLink> Link(qint32 action, const QString& data)
{
    auto link = std::make_shared<model::classMxLink>();
    link->setAction(action);
    link->setData(data);
    return link;
}

class SecondPass : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!m_screen.Available())
            GTEST_SKIP() << "no virtual screen: " << m_screen.Why().toStdString();
        const QString folder = m_screen.Folder(QStringLiteral("doc"));
        m_demo.emplace(folder, m_screen.Screen().Size());
        ASSERT_NO_FATAL_FAILURE(GiveTheTextNodeItsLinks(folder));
        ASSERT_TRUE(m_screen.Start(QStringLiteral("OrvPlayer"), {m_demo->Document()}));
        ASSERT_TRUE(Until([&] { return true; }, [&](const QImage& s) { return m_demo->Shows(s, 1); }, kStartMs))
            << m_screen.Output().toStdString();
        const QPoint next = m_demo->Button(1, QStringLiteral("Avanti"));
        ASSERT_TRUE(Until([&] { return m_screen.Click(next); }, [&](const QImage& s) { return m_demo->Shows(s, 2); }))
            << "node 2 not shown: " << m_screen.Keep(QStringLiteral("nodo2")).toStdString();
    }

    // On node 2: "Inizio" shows a note, "Indietro" shows a picture over the
    // whole stage that a click on "Indietro" hides.
    void GiveTheTextNodeItsLinks(const QString& folder)
    {
        QFile note(folder + QStringLiteral("/nota.txt"));
        ASSERT_TRUE(note.open(QIODevice::WriteOnly));
        note.write("Una nota per chi legge");
        note.close();
        QImage cover(layout::kStageWidth, layout::kStageHeight, QImage::Format_RGB32);
        cover.fill(kCover);
        ASSERT_TRUE(cover.save(folder + QStringLiteral("/copertina.png")));

        const auto document = std::make_shared<model::classOvdDocument>();
        document->setFileName(platform::SuitePath(m_demo->Document()));
        ASSERT_TRUE(document->Load());
        const auto node = document->Node(2);
        auto picture = std::make_shared<model::classMxWinImage>();
        picture->Initialize();
        ASSERT_TRUE(node->AddWindow(picture, false));
        picture->setFileName(platform::SuitePath(folder + QStringLiteral("/copertina.png")));
        picture->setLeft(0);
        picture->setTop(0);
        picture->setWidth(layout::kStageWidth * layout::kTwipsPerPixel);
        picture->setHeight(layout::kStageHeight * layout::kTwipsPerPixel);
        picture->setBackColor(Stored(kCover));
        const auto& buttons = *node->Win().front()->Btn();
        // Window kind 0 (a picture), hidden "on a click of the link" (3).
        *buttons.at(0)->Lnk() = {Link(6, QStringLiteral("0|%1|copertina.png||3|0|0").arg(picture->Id()))};
        *buttons.at(1)->Lnk() = {
            Link(7, QStringLiteral("nota.txt|0|DejaVu Sans|14|0|0|0|0|0|%1").arg(Stored(kNotePaper)))};
        document->Save();
        ASSERT_FALSE(document->Modified());
    }

    // Does something until the screen passes the test: the first click may
    // come before the node started, as for a user, who then clicks again.
    bool Until(const std::function<bool()>& act, const std::function<bool(const QImage&)>& test,
               int timeoutMs = kAnswerMs)
    {
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            if (!act())
                return false;
            if (!m_screen.WaitForScreen(test, timeoutMs).isNull())
                return true;
        }
        return false;
    }

    // How many pixels of the stage wear the colour.
    int Count(const QImage& screen, QRgb colour) const
    {
        const QRect stage = m_demo->OnScreen(QRect(0, 0, layout::kStageWidth, layout::kStageHeight));
        int count = 0;
        for (int y = stage.top(); y <= stage.bottom(); y += 2)
            for (int x = stage.left(); x <= stage.right(); x += 2)
                count += DemoOnScreen::Near(screen.pixel(x, y), colour, 4) ? 1 : 0;
        return count;
    }

    // Whether some window said an internal error since the program started.
    bool ErrorShown()
    {
        return m_screen.WaitForWindowShown(testsupport::Showing(kInternalError), 0).has_value();
    }

    testsupport::ScopedModelProgram m_program;
    testsupport::ProgramScreen m_screen;
    std::optional<DemoOnScreen> m_demo;
};

} // namespace

// A click on the text window while the note shows takes the note away, as a
// click on the stage does, and is no internal error; the stage answers the
// next click.
TEST_F(SecondPass, AClickOnTheTextWindowAfterANoteIsNoError)
{
    const QPoint note = m_demo->Button(2, QStringLiteral("Inizio"));
    const auto noteShows = [&](const QImage& s) { return Count(s, kNotePaper) > 100; };
    ASSERT_TRUE(Until([&] { return m_screen.Click(note); }, noteShows))
        << "no note: " << m_screen.Keep(QStringLiteral("nota")).toStdString();

    const QRect text = layout::Nodes()[1].windowPlace;
    const QPoint inText = m_demo->OnScreen(QPoint(text.center().x(), text.top() + 40));
    ASSERT_TRUE(m_screen.Click(inText));
    EXPECT_FALSE(m_screen.WaitForScreen([&](const QImage& s) { return !noteShows(s); }, kStepMs).isNull())
        << "the note stays: " << m_screen.Keep(QStringLiteral("nota-resta")).toStdString();
    // A second click on the text, then the note again: the stage took both.
    ASSERT_TRUE(m_screen.Click(inText));
    EXPECT_TRUE(Until([&] { return m_screen.Click(note); }, noteShows))
        << "the stage no longer answers: " << m_screen.Keep(QStringLiteral("nota-ancora")).toStdString();
    EXPECT_FALSE(ErrorShown()) << m_screen.Keep(QStringLiteral("errore")).toStdString();
}

// The picture a link shows over the whole stage "until a click on the link"
// covers that very link: a click on the picture where the link was hides
// it, and the node shows again.
TEST_F(SecondPass, APictureOverItsLinkHidesOnAClickOnItself)
{
    const QPoint link = m_demo->Button(2, QStringLiteral("Indietro"));
    const auto covered = [&](const QImage& s) {
        return DemoOnScreen::Near(s.pixel(link), kCover, 4)
               && DemoOnScreen::Near(s.pixel(m_demo->OnScreen(layout::kBandProbe)), kCover, 4);
    };
    ASSERT_TRUE(Until([&] { return m_screen.Click(link); }, covered))
        << "the picture does not cover the stage: " << m_screen.Keep(QStringLiteral("copertina")).toStdString();

    ASSERT_TRUE(m_screen.Click(link));
    EXPECT_FALSE(m_screen.WaitForScreen([&](const QImage& s) { return m_demo->Shows(s, 2); }, kStepMs).isNull())
        << "the reader is caught under the picture: " << m_screen.Keep(QStringLiteral("preso")).toStdString();

    // The link shows it again, and a click on it hides it again.
    ASSERT_TRUE(Until([&] { return m_screen.Click(link); }, covered));
    ASSERT_TRUE(m_screen.Click(link));
    EXPECT_FALSE(m_screen.WaitForScreen([&](const QImage& s) { return m_demo->Shows(s, 2); }, kStepMs).isNull())
        << m_screen.Keep(QStringLiteral("preso-ancora")).toStdString();
    EXPECT_FALSE(ErrorShown());
}
