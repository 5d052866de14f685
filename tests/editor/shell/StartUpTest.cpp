/*
 * Checks what the shell's start-up leaves behind: the shared objects in the context, the services,
 * the hidden main window and the DDE server that takes reload commands. The fixture has already
 * run SetGlobalObject by the time a test begins, whereas InitEnvironment is called by the one test
 * that needs it. The DDE tests rename the application first, then ask for the main form, which
 * carries the server, and talk to it through a real link client.
 */
#include "tests/editor/shell/ShellTestSupport.h"

#include "editor/shell/EditorShellServices.h"
#include "editor/shell/ShellModelEditor.h"
#include "editor/shell/ShellState.h"
#include "editor/shell/StartUp.h"
#include "editor/shell/classButtonSupply.h"
#include "editor/shell/classControlMove.h"
#include "editor/shell/classInsertOffset.h"
#include "editor/shell/classSize.h"
#include "editor/shell/frmMain.h"

#include "dbforms/DatabaseFormsService.h"
#include "runtime/RuntimeServices.h"
#include "runtime/frmBuilder.h"

#include "common/classAppEnvirom.h"
#include "common/classCountry.h"
#include "common/classMxApplication.h"
#include "model/ModelEditorServices.h"
#include "model/classOvdDocument.h"
#include "platform/ipc/LinkClient.h"
#include "platform/ipc/LinkErrors.h"
#include "platform/ipc/LinkServer.h"
#include "platform/core/Error.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QToolBar>

namespace {

using shelltest::ShellTest;

class StartUp : public ShellTest
{
};

// Looks at each object by the route its users take. The document and the mover are reached in two
// ways, through the context and through a free function, and both must lead to the same instance,
// or changes made by one route would be lost to the other.
TEST_F(StartUp, PlayerProgramHasEverySingletonAndService)
{
    common::AppContext& app = App();
    EXPECT_TRUE(app.Get<common::classAppEnvirom>());
    ASSERT_TRUE(app.Get<common::classMxApplication>());
    EXPECT_EQ(app.Get<common::classMxApplication>()->Version(), 2);
    EXPECT_TRUE(app.Get<model::classOvdDocument>());
    EXPECT_EQ(runtime::Document(), app.Get<model::classOvdDocument>());
    EXPECT_TRUE(app.Get<common::classCountry>());
    EXPECT_TRUE(app.Get<editor::classSize>());
    EXPECT_TRUE(app.Get<editor::classInsertOffset>());
    EXPECT_TRUE(app.Get<editor::classButtonSupply>());
    const auto mover = app.Get<editor::classControlMove>();
    ASSERT_TRUE(mover);
    EXPECT_EQ(&common::ControlMove(), mover.get());
    // The casts test the concrete type behind the interface: these must be the shell's own
    // implementations, not some other default.
    EXPECT_TRUE(dynamic_cast<editor::EditorShellServices*>(&common::Editor()));
    EXPECT_TRUE(dynamic_cast<editor::ShellModelEditor*>(model::ModelEditor()));

    // The navigator, questionnaire and order are the very objects the fixture gave. It sets no
    // linker, database forms or path player, so their presence is the work of start-up.
    const runtime::RuntimeServices& services = runtime::Services();
    EXPECT_EQ(services.navigator, navigator);
    EXPECT_TRUE(services.linker);
    EXPECT_EQ(services.questionnaire, questionnaire);
    EXPECT_EQ(services.productOrder, orders);
    // The database forms' own viewers where the test gave none.
    EXPECT_TRUE(dynamic_cast<dbforms::DatabaseFormsService*>(services.databaseForms.get()));
    EXPECT_TRUE(services.pathPlayer);
}

TEST_F(StartUp, InitEnvironmentLeavesTheMainWindowHiddenWithTheReducedMenuAndEightGrips)
{
    editor::StartUp::InitEnvironment();
    editor::frmMain* main = editor::LoadedMainForm();
    ASSERT_TRUE(main);
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(main->mnuFileNew->isVisible());
    EXPECT_TRUE(main->mnuFileOpen->isVisible());
    EXPECT_FALSE(main->mnuFileSave->isVisible());
    // A closed QMenu reports itself as not visible in any case. Its menuAction tells whether the
    // menu has an entry in the bar, which is what matters here.
    for (QMenu* menu : {main->mnuEdit, main->mnuInsert, main->mnuView, main->mnuWin, main->mnuOpt, main->mnuButton})
        EXPECT_FALSE(menu->menuAction()->isVisible()) << menu->objectName().toStdString();
    EXPECT_TRUE(main->mnuHelp->menuAction()->isVisible());
    const QList<QAction*> tools = main->tlbToolBar->actions();
    EXPECT_TRUE(tools[0]->isEnabled());
    EXPECT_TRUE(tools[1]->isEnabled());
    EXPECT_FALSE(tools[2]->isEnabled());

    // The grips belong to the builder form, which must therefore be loaded as well by
    // InitEnvironment. They are numbered 0 to 7, and a missing one stops the test before it is
    // used.
    runtime::frmBuilder* stage = runtime::LoadedBuilder();
    ASSERT_TRUE(stage);
    for (int i = 0; i < 8; ++i) {
        QLabel* grip = stage->picHandle.Item(i);
        ASSERT_TRUE(grip) << i;
        EXPECT_EQ(grip->size(), QSize(7, 7));
    }
    EXPECT_TRUE(Prompts().Asked().empty());
}

// The DDE server under a name of this test's own, so that test programs
// running side by side do not meet.
class DdeServer : public ShellTest
{
protected:
    DdeServer()
    {
        // The process id makes the name unique among programs running at once. The title is set
        // before a test first asks for the main form, so that its server registers under this
        // name.
        application = QStringLiteral("Brevano Orvanto %1").arg(QCoreApplication::applicationPid());
        App().Get<common::classMxApplication>()->setTitle(application);
    }

    // Sends one execute string; the error number of a refusal, 0 when taken.
    int Execute(const QString& command)
    {
        // Manual mode opens the link without asking for data updates. Other link failures also
        // come back as their number, so a caller that means a refusal has to compare with
        // LinkErrorNumber::Refused.
        platform::ipc::LinkClient client;
        client.setLinkTopic(application + QStringLiteral("|BrevanoDoc"));
        client.setLinkMode(platform::ipc::LinkClient::LinkManual);
        try {
            client.LinkExecute(command);
        } catch (const platform::Error& error) {
            return error.number();
        }
        return 0;
    }

    QString application;
};

// Blanks in front are skipped, and then the text must begin with a complete command in its exact
// case. Anything after it is ignored, so "ovdReloadText e altro" is taken, while "ovdReload" is
// too short and "OVDRELOADTEXT" has the wrong case.
TEST_F(DdeServer, TakesTheTwoReloadCommandsByTheirBeginningAndRefusesTheRest)
{
    editor::frmMain& main = editor::MainForm();
    ASSERT_TRUE(main.DdeServer().IsListening()) << main.DdeServer().ErrorString().toStdString();
    struct Case
    {
        const char* command;
        bool taken;
    };
    const Case cases[] = {
        {"ovdReloadText", true},       {"   ovdReloadText  ", true}, {"ovdReloadText e altro", true},
        {"ovdReloadPly", true},        {"OVDRELOADTEXT", false},     {"ovdReload", false},
        {"apri C:\\documento.ovd", false},
    };
    for (const Case& c : cases) {
        const int error = Execute(QString::fromUtf8(c.command));
        EXPECT_EQ(error == 0, c.taken) << c.command << " " << error;
        // A nonzero number alone could also mean that no server was reached, so the refusal is
        // checked by its own number.
        if (!c.taken) {
            EXPECT_EQ(error, platform::ipc::LinkErrorNumber::Refused) << c.command;
        }
    }
    EXPECT_TRUE(Prompts().Asked().empty());
}

// The second form is built directly, beside the one MainForm() returns, and finds the same title
// already in use. It must record that in NameTaken without asking the user anything, and the name
// must still answer commands while both forms exist.
TEST_F(DdeServer, ASecondServerOfTheSameNameIsNoError)
{
    editor::frmMain& first = editor::MainForm();
    ASSERT_TRUE(first.DdeServer().IsListening());
    editor::frmMain second;
    EXPECT_FALSE(second.DdeServer().IsListening());
    EXPECT_TRUE(second.DdeServer().NameTaken());
    EXPECT_EQ(Execute(QStringLiteral("ovdReloadPly")), 0);
    EXPECT_TRUE(Prompts().Asked().empty());
}

} // namespace
