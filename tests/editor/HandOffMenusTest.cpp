// The authoring program's commands for the partners, the map and the node
// information, reached through their menu items and tool-bar buttons.
#include "tests/editor/OrvantoTestSupport.h"

#include "editor/shell/MainMenus.h"
#include "editor/shell/MapTreeModel.h"
#include "editor/shell/frmDocInfo.h"
#include "editor/shell/frmMap.h"

#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QTreeWidget>

namespace orvantotest {
namespace {

using HandOffMenus = OrvantoTest;

TEST_F(HandOffMenus, MapInformationAndBothPartnersAnswerTheirItemsAndButtons)
{
    Start(WriteDocument(QStringLiteral("Mappa.ovd"), 2));
    int maps = 0;
    const auto closeMap = [&](QDialog& dialog) {
        auto& map = dynamic_cast<editor::frmMap&>(dialog);
        ++maps;
        EXPECT_EQ(map.Entries().Count(), 2);
        map.cmdCancel->click();
    };
    OnDialog(closeMap);
    Item(QStringLiteral("mnuViewMap"))->trigger();
    OnDialog(closeMap);
    Menus().ToolBarClick(12);
    EXPECT_EQ(maps, 2);

    OnDialog([](QDialog& dialog) {
        auto& info = dynamic_cast<editor::frmDocInfo&>(dialog);
        EXPECT_EQ(info.lvwListObj->topLevelItemCount(), 0);
        info.cmbOK->click();
    });
    Item(QStringLiteral("mnuViewNodeinfo"))->trigger();

    // Neither partner lies in the installation folder here. (The selection
    // enables the items: a background, a text window.)
    Item(QStringLiteral("mnuEditCallshow"))->setEnabled(true);
    Item(QStringLiteral("mnuEditCalltext"))->setEnabled(true);
    Prompts().AnswerMessage(platform::MsgResult::Ok).AnswerMessage(platform::MsgResult::Ok);
    Item(QStringLiteral("mnuEditCallshow"))->trigger();
    Menus().ToolBarClick(9);
    const QStringList messages = Prompts().Messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Non è possibile individuare Brevano Show.")));
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("Non è possibile individuare Brevano Text.")));
}

} // namespace
} // namespace orvantotest
