// The player's window title on a virtual screen with a window manager: it
// names the document shown, also after a link opened another one.
#include "tests/support/ProgramScreen.h"
#include "tests/support/ScopedModelProgram.h"

#include "demo/DemoDocument.h"
#include "demo/DemoLayout.h"

#include "model/LinkActions.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "platform/core/HostPaths.h"

#include <gtest/gtest.h>

namespace layout = demo::layout;

namespace {

class PlayerTitle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!m_screen.Available())
            GTEST_SKIP() << "no virtual screen: " << m_screen.Why().toStdString();
    }

    testsupport::ScopedModelProgram m_program;
    testsupport::ProgramScreen m_screen;
};

// The demonstration, and a copy of it as "secondo.ovd" that the first
// button of the first node opens.
TEST_F(PlayerTitle, TheTitleFollowsTheDocumentALinkOpens)
{
    const QString folder = m_screen.Folder(QStringLiteral("doc"));
    demo::DemoDocument(folder, demo::DemoDocument::DefaultVideo()).Write();
    const QString first = folder + QLatin1Char('/') + QLatin1String(layout::kDocument);
    const QString second = folder + QStringLiteral("/secondo.ovd");
    {
        const auto copy = std::make_shared<model::classOvdDocument>();
        copy->setFileName(platform::SuitePath(first));
        ASSERT_TRUE(copy->Load());
        copy->setFileName(platform::SuitePath(second));
        copy->Save();
    }
    {
        const auto document = std::make_shared<model::classOvdDocument>();
        document->setFileName(platform::SuitePath(first));
        ASSERT_TRUE(document->Load());
        auto link = std::make_shared<model::classMxLink>();
        link->setAction(qint32(model::ActionCode::ActOpenOvd));
        link->setData(QStringLiteral("secondo.ovd|1"));
        *document->Node(1)->Win().front()->Btn()->at(0)->Lnk() = {link};
        document->Save();
        ASSERT_FALSE(document->Modified());
    }

    ASSERT_TRUE(m_screen.Start(QStringLiteral("OrvPlayer"), {first}));
    const QString firstTitle = folder + QStringLiteral("/demo");
    const QString secondTitle = folder + QStringLiteral("/secondo");
    ASSERT_TRUE(m_screen.WaitForWindow([&](const testsupport::TracedWindow& w) { return w.title == firstTitle; }, 60000))
        << m_screen.Output().toStdString();

    // A click that comes before the node has started finds no live button,
    // as for a user, who clicks again.
    const QPoint origin((1024 - layout::kStageWidth) / 2, (768 - layout::kStageHeight) / 2);
    std::optional<testsupport::TracedWindow> shown;
    for (int attempt = 0; attempt < 4 && !shown; ++attempt) {
        ASSERT_TRUE(m_screen.Click(origin + layout::Nodes()[0].buttons[0].place.center()));
        shown = m_screen.WaitForWindow([&](const testsupport::TracedWindow& w) { return w.title == secondTitle; }, 6000);
    }
    ASSERT_TRUE(shown) << m_screen.Keep(QStringLiteral("titolo")).toStdString();
}

} // namespace
