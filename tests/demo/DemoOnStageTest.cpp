// The demonstration document on the runtime's own stage, offscreen: each node
// shows its slide where the picture says and its window over it, and the
// buttons' links move between the nodes.
#include "tests/runtime/NavigationTestSupport.h"

#include "demo/DemoDocument.h"
#include "demo/DemoLayout.h"

#include "runtime/classNavigator.h"
#include "runtime/frmBuilder.h"
#include "runtime/MxSlide.h"

#include "model/classMxNode.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "platform/core/HostPaths.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTest>

namespace layout = demo::layout;

namespace {

// Loads a freshly written document into the fixture's own and keeps the pictures as read from
// their files, index 0 for node 1. Clicks go to the stage's window and grab() reads the stage
// itself, so no screen offset enters: a stage point is the same pixel in the grab and in the
// picture.
class DemoOnStageTest : public runtimetest::NavigationTest
{
protected:
    void SetUp() override
    {
        demo::DemoDocument writer(m_host + QStringLiteral("/demo"), demo::DemoDocument::DefaultVideo());
        writer.Write();
        for (int n = 1; n <= int(layout::Nodes().size()); ++n)
            pictures.push_back(QImage(m_host + QStringLiteral("/demo/") + layout::PictureName(n)));
        document->setFileName(writer.DocumentFile());
        ASSERT_TRUE(document->Load());
        // Reached only after a successful Load, as ASSERT_TRUE leaves SetUp on failure.
        platform::SetCurrentFolder(document->Path());
        SetPlayMode(true);
        runtime::frmBuilder& stage = runtime::Builder();
        stage.resize(layout::kStageWidth, layout::kStageHeight);
        stage.show();
        // As the player has it: slide objects can be dragged, and the
        // buttons among them take clicks.
        stage.mxwBackg->setEnableDragObject(true);
    }

    QImage Stage() const { return runtime::Builder().grab().toImage().convertToFormat(QImage::Format_RGB32); }

    static bool Near(QRgb a, QRgb b)
    {
        // Only red, green and blue count, so the alpha of a picture kept in its file's format does
        // not matter. A difference of 8 still matches, 9 does not.
        return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8
            && std::abs(qBlue(a) - qBlue(b)) <= 8;
    }

    // The stage shows node n's picture at points no window or button covers.
    void ExpectPicture(int n)
    {
        const QImage shown = Stage();
        for (const QPoint probe : {layout::kBandProbe, QPoint(10, 300), QPoint(790, 300), QPoint(790, 100)})
            EXPECT_TRUE(Near(shown.pixel(probe), pictures[size_t(n - 1)].pixel(probe)))
                << "node " << n << " at " << probe.x() << "," << probe.y();
    }

    void Click(int node, const QString& caption)
    {
        for (const layout::Button& button : layout::Nodes()[size_t(node - 1)].buttons)
            if (button.caption == caption) {
                // Sent to the native window, which exists once SetUp has shown the stage, so Qt
                // itself picks the widget under the point.
                QTest::mouseClick(runtime::Builder().windowHandle(), Qt::LeftButton, {}, button.place.center());
                return;
            }
        // A caption the layout lacks fails the test but does not stop it.
        ADD_FAILURE() << caption.toStdString();
    }

    std::vector<QImage> pictures;
};

} // namespace

TEST_F(DemoOnStageTest, EachNodeShowsItsSlideAndWindowAndTheButtonsMoveOn)
{
    Navigator().JumpToNode(1, true, true);
    ASSERT_EQ(Navigator().CurrNode(), 1);
    ExpectPicture(1);

    for (int n = 1; n < int(layout::Nodes().size()); ++n) {
        Click(n, QStringLiteral("Avanti"));
        ASSERT_EQ(Navigator().CurrNode(), n + 1) << "Avanti on node " << n;
        ExpectPicture(n + 1);
        const auto node = document->Node(n + 1);
        // Nodes() counts from 0, so index n is node n + 1, the one just reached: after the first
        // click n is 1 and Nodes()[1] describes node 2.
        if (layout::Nodes()[size_t(n)].window != layout::Window::None) {
            const auto& window = node->Win().back();
            // Fatal, because the next lines dereference the viewer.
            ASSERT_TRUE(window->Viewer());
            EXPECT_TRUE(window->Viewer()->isVisible()) << "the window of node " << n + 1;
            EXPECT_EQ(window->Viewer()->geometry(), layout::Nodes()[size_t(n)].windowPlace);
        }
    }
    // The loop ends on the last node, so naming 5 here relies on the layout having five nodes.
    Click(5, QStringLiteral("Indietro"));
    EXPECT_EQ(Navigator().CurrNode(), 4);
    Click(4, QStringLiteral("Inizio"));
    EXPECT_EQ(Navigator().CurrNode(), 1);
    ExpectPicture(1);
    // Checked last, so that what the steps above prompted or logged counts too.
    EXPECT_TRUE(Prompts().Asked().empty());
    EXPECT_TRUE(Log().isEmpty()) << Log().toStdString();
}
