/*
 * Takes the editor into play mode and out again through the File menu's player entry,
 * EnterEditMode and QuitApplication. The checks follow the stage's picContainer, which leaves the
 * stage form for play and must come back to it, along with the main window's visibility and the
 * calls recorded by the fakes. Questions about unsaved work are covered too, where Cancel has to
 * leave the editor as it was.
 */
#include "tests/editor/OrvantoTestSupport.h"

#include "editor/shell/PlayMode.h"
#include "editor/shell/frmMain.h"

#include "runtime/Navigator.h"
#include "runtime/RuntimeServices.h"
#include "runtime/frmBuilder.h"

#include "common/AppContext.h"
#include "model/classOvdDocument.h"
#include "platform/core/IniFile.h"
#include "platform/core/ScreenMetrics.h"

#include <QAction>
#include <QFile>
#include <QTextEdit>

namespace orvantotest {
namespace {

using PlayMode = OrvantoTest;

TEST_F(PlayMode, TheStageStandsCentredOnTheScreenAndEditModeReturnsOnTheLastNode)
{
    // Set before Start, this size gives the geometry expected below for the 800 x 600 stage: (1024
    // - 800) / 2 = 112 and (768 - 600) / 2 = 84.
    platform::ScreenMetrics::SetSizeForTests(QSize(1024, 768));
    Start(WriteDocument(QStringLiteral("Gioco.ovd"), 3));
    runtime::frmBuilder& stage = runtime::Builder();
    Item("mnuFilePlayer")->trigger();
    ASSERT_TRUE(common::App().PlayMode());
    EXPECT_NE(stage.picContainer->parentWidget(), &stage);
    EXPECT_EQ(stage.picContainer->geometry(), QRect(112, 84, 800, 600));
    EXPECT_FALSE(Main().isVisible());
    EXPECT_TRUE(speech->calls.contains(QStringLiteral("Reset")));
    // Entering play mode and leaving it each discard the order.
    EXPECT_EQ(orders->calls.count(QStringLiteral("HideOrder")), 1);

    // Node 2 of 3 is neither the first nor the final one, so the check after the return shows that
    // the position reached in play mode was kept.
    runtime::Services().navigator->JumpToNode(2, true, true);
    editor::Global::EnterEditMode();
    EXPECT_EQ(orders->calls.count(QStringLiteral("HideOrder")), 2);
    EXPECT_FALSE(common::App().PlayMode());
    EXPECT_EQ(stage.picContainer->parentWidget(), &stage);
    EXPECT_EQ(stage.picContainer->pos(), QPoint(0, 0));
    EXPECT_EQ(runtime::Services().navigator->CurrNode(), 2);
    EXPECT_TRUE(Main().isVisible());
    // F4 works again.
    Item("mnuFilePlayer")->trigger();
    EXPECT_TRUE(common::App().PlayMode());
    editor::Global::EnterEditMode();
}

TEST_F(PlayMode, QuitWritesTheWindowPlaceTellsTheStartUpComponentAndSavesTheFavourites)
{
    Start(WriteDocument(QStringLiteral("Fine.ovd"), 1));
    Item("mnuFilePlayer")->trigger();
    // With the file gone, finding it after the quit proves that quitting wrote it.
    QFile::remove(Host(QStringLiteral("Pulsanti/btnfav.ubs")));
    editor::Global::QuitApplication();
    EXPECT_EQ(runtime::Builder().picContainer->parentWidget(), &runtime::Builder());
    EXPECT_EQ(platform::GetProfileString(QStringLiteral("Orvanto"), QStringLiteral("MainWindowState"), QString(),
                                         QStringLiteral("brevano.ini")),
              QStringLiteral("2"));
    EXPECT_TRUE(QFile::exists(Host(QStringLiteral("Pulsanti/btnfav.ubs"))));
    EXPECT_EQ(panel->Finishes(), 1);
    EXPECT_EQ(exits, std::vector<int>{0});
}

TEST_F(PlayMode, ExitAsksAboutTheDocumentAndQuits)
{
    Start(WriteDocument(QStringLiteral("Esci.ovd"), 1));
    Document()->setModified(true);
    // Cancel ends the exit before the hook records a code. The second trigger needs an answer of
    // its own, and No goes on to quit, leaving one code in exits.
    Prompts().AnswerMessage(platform::MsgResult::Cancel);
    Item("mnuFileExit")->trigger();
    EXPECT_TRUE(exits.empty());
    Prompts().AnswerMessage(platform::MsgResult::No);
    Item("mnuFileExit")->trigger();
    EXPECT_EQ(exits, std::vector<int>{0});
}

} // namespace
} // namespace orvantotest

namespace orvantotest {
namespace {

// Cancel on a modified text window's question keeps the editor in edit mode
// with F4 still working.
TEST_F(PlayMode, CancelInATextWindowsQuestionStaysInEditMode)
{
    Write(QStringLiteral("nota.txt"), "Testo della nota");
    Start(WriteDocument(QStringLiteral("Testo.ovd"), 1));
    QString file = Suite(QStringLiteral("nota.txt"));
    ASSERT_NE(editor::Global::InsertTextWindow(file, true), 0);
    QTextEdit* text = nullptr;
    for (QTextEdit* edit : runtime::Builder().findChildren<QTextEdit*>()) {
        // isVisibleTo judges the edit relative to the stage form, so it works even when the form
        // itself is hidden. The text then picks out the inserted note among the other edits.
        if (edit->isVisibleTo(&runtime::Builder()) && edit->toPlainText().contains(QStringLiteral("nota")))
            text = edit;
    }
    ASSERT_NE(text, nullptr);
    text->setReadOnly(false);
    text->moveCursor(QTextCursor::End);
    text->insertPlainText(QStringLiteral(" cambiata"));
    Prompts().AnswerMessage(platform::MsgResult::Cancel);
    Item("mnuFilePlayer")->trigger();
    EXPECT_EQ(Prompts().Messages().back(), QStringLiteral("Vuoi memorizzare i cambiamenti in nota.txt ?"));
    EXPECT_FALSE(common::App().PlayMode());
    EXPECT_TRUE(Main().isVisible());
    EXPECT_EQ(runtime::Builder().picContainer->parentWidget(), &runtime::Builder());
}

} // namespace
} // namespace orvantotest
