#include "common/AppContext.h"

#include <gtest/gtest.h>

using namespace common;

namespace {

struct Navigator
{
    int node = 0;
};

} // namespace

TEST(AppContextTest, TestsInstallTheirOwnContext)
{
    EXPECT_EQ(App().variant().iniSection, QStringLiteral("Orvanto"));
    EXPECT_EQ(App().Get<Navigator>(), nullptr);

    AppContext::Variant player;
    player.programName = QStringLiteral("OrvPlayer");
    player.iniSection = QStringLiteral("Player");
    player.version = 2;
    player.dialogsEnabled = false;
    auto context = std::make_unique<AppContext>(player);
    context->Set(std::make_shared<Navigator>(Navigator{7}));
    SetApp(std::move(context));

    EXPECT_EQ(App().variant().iniSection, QStringLiteral("Player"));
    EXPECT_FALSE(App().variant().dialogsEnabled);
    ASSERT_NE(App().Get<Navigator>(), nullptr);
    EXPECT_EQ(App().Get<Navigator>()->node, 7);
    App().setPlayMode(true);

    // Null puts a fresh context of the authoring program back.
    SetApp(nullptr);
    EXPECT_EQ(App().variant().programName, QStringLiteral("Orvanto"));
    EXPECT_FALSE(App().PlayMode());
    EXPECT_EQ(App().Get<Navigator>(), nullptr);
}
