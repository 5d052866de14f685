// The boxes of the player's services on a virtual screen with a window
// manager: the demonstration's first two buttons ask for speech from a text
// field the node has not got and play a path file that cannot be read. The
// link that asked shows what each service gives back, and the player goes on.
#include "tests/support/ProgramScreen.h"
#include "tests/support/ScopedModelProgram.h"

#include "demo/DemoDocument.h"
#include "demo/DemoLayout.h"

#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "platform/core/HostPaths.h"
#include "platform/core/UserPaths.h"

#include <QFile>

#include <gtest/gtest.h>

namespace layout = demo::layout;

namespace {

std::shared_ptr<model::classMxLink> Link(qint32 action, const QString& data)
{
    auto link = std::make_shared<model::classMxLink>();
    link->setAction(action);
    link->setData(data);
    return link;
}

class PlayerServicesScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!m_screen.Available())
            GTEST_SKIP() << "no virtual screen: " << m_screen.Why().toStdString();
        const QString folder = m_screen.Folder(QStringLiteral("doc"));
        demo::DemoDocument(folder, demo::DemoDocument::DefaultVideo()).Write();
        m_document = folder + QLatin1Char('/') + QLatin1String(layout::kDocument);
        QFile path(folder + QStringLiteral("/rotto.nav"));
        ASSERT_TRUE(path.open(QIODevice::WriteOnly));
        path.write(" 0 \r\non\r\non\r\non\r\n");
        path.close();

        const auto document = std::make_shared<model::classOvdDocument>();
        document->setFileName(platform::SuitePath(m_document));
        ASSERT_TRUE(document->Load());
        const auto& buttons = *document->Node(1)->Win().front()->Btn();
        *buttons.at(0)->Lnk() = {Link(23, QStringLiteral("0||5|5"))};
        *buttons.at(1)->Lnk() = {Link(3, QStringLiteral("rotto.nav"))};
        document->Save();
        ASSERT_FALSE(document->Modified());
    }

    // Clicks a button of node 1 until a box showing the text comes; a click
    // before the node has started finds no live button.
    std::optional<testsupport::TracedWindow> ClickForBox(int slot, const QString& text)
    {
        const QPoint origin((1024 - layout::kStageWidth) / 2, (768 - layout::kStageHeight) / 2);
        for (int attempt = 0; attempt < 4; ++attempt) {
            if (!m_screen.Click(origin + layout::Nodes()[0].buttons[size_t(slot)].place.center()))
                return std::nullopt;
            if (auto box = m_screen.WaitForWindow(testsupport::Showing(text), 8000))
                return box;
        }
        return std::nullopt;
    }

    testsupport::ScopedModelProgram m_program;
    testsupport::ProgramScreen m_screen;
    QString m_document;
};

} // namespace

TEST_F(PlayerServicesScreenTest, SpeechAndAPathThatCannotBeReadAreToldByTheLinkAndThePlayerGoesOn)
{
    ASSERT_TRUE(m_screen.Start(QStringLiteral("OrvPlayer"), {m_document}));

    // Speech: the node has no text field for it (or, where the speech
    // program cannot start, that is told instead).
    auto box = ClickForBox(0, QStringLiteral("modulo Speak"));
    ASSERT_TRUE(box) << m_screen.Keep(QStringLiteral("senza-voce")).toStdString();
    EXPECT_TRUE(box->Shows(QStringLiteral("Non è stato inserito nessun campo di testo abilitato per il modulo Speak"))
                || box->Shows(QStringLiteral("Non è possible avviare il motore del modulo Speak (")))
        << box->Texts().join(QLatin1Char('|')).toStdString();
    m_screen.Keep(QStringLiteral("voce"));
    ASSERT_TRUE(m_screen.Click(*box, QStringLiteral("button"), QStringLiteral("OK")));
    ASSERT_TRUE(m_screen.WaitForNoWindow(testsupport::Showing(QStringLiteral("modulo Speak"))));

    // The path file: the internal error with the reader's words.
    box = ClickForBox(1, QStringLiteral("classRouteList.LoadFromFile"));
    ASSERT_TRUE(box) << m_screen.Keep(QStringLiteral("senza-percorso")).toStdString();
    EXPECT_TRUE(box->Shows(QStringLiteral("Errore interno:")));
    EXPECT_TRUE(box->Shows(QStringLiteral(
        "classRouteList.LoadFromFile: errore di lettura (Il numero dei passi non è valido)")))
        << box->Texts().join(QLatin1Char('|')).toStdString();
    m_screen.Keep(QStringLiteral("percorso"));
    ASSERT_TRUE(m_screen.Click(*box, QStringLiteral("button"), QStringLiteral("OK")));
    ASSERT_TRUE(m_screen.WaitForNoWindow(testsupport::Showing(QStringLiteral("classRouteList"))));

    // The player goes on: the first button speaks up again.
    box = ClickForBox(0, QStringLiteral("modulo Speak"));
    ASSERT_TRUE(box);
    ASSERT_TRUE(m_screen.Click(*box, QStringLiteral("button"), QStringLiteral("OK")));
}
