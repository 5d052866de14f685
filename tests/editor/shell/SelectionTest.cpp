/*
 * Checks that the menus and status panels of the editor's main form follow the current selection,
 * and that the save question decides whether a modified document may be left. The selection tests
 * build model objects, pass them to editor::Global and read the main form's widgets, which keep
 * their state from one selection to the next. Message box answers are queued through Prompts()
 * before the call that raises the box, and the recorded texts are compared afterwards.
 */
#include "tests/editor/shell/ShellTestSupport.h"

#include "editor/shell/Global.h"
#include "editor/shell/frmMain.h"

#include "runtime/RuntimeServices.h"

#include "controls/MxPanel.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace {

using shelltest::ShellTest;

class Selection : public ShellTest
{
protected:
    Selection()
    {
        m_node = std::make_shared<model::classMxNode>();
        m_node->Initialize();
        runtime::Document()->AddNode(m_node);
    }

    // A window of the kind on a node of the program's document.
    std::shared_ptr<model::classMxWindow> Window(qint32 kind, bool primary)
    {
        auto window = model::classMxWindow::NewOfKind(kind);
        window->Initialize();
        // The node is shared, so windows added by earlier table rows stay on it while later ones
        // are selected.
        m_node->AddWindow(window, primary);
        return window;
    }

private:
    std::shared_ptr<model::classMxNode> m_node;
};

// All rows run against the same main form, so each selection must also undo the one before it: the
// movie row expects mnuInsertLink disabled, and the text row right after it expects it enabled
// again.
TEST_F(Selection, MenusAndStatusFollowTheWindowKind)
{
    editor::frmMain& main = editor::MainForm();
    struct Case
    {
        const char* name;
        qint32 kind;
        bool primary;
        qint32 imageMode;
        const char* caption;
        quint32 colour;
        // Expected only for kind 3 in image mode 0; the row with the same kind in mode 1 expects
        // the entry hidden.
        bool zoom;
        bool insertLink;
    };
    const Case cases[] = {
        {"background", 0, true, 0, "Sfondo", 0x000000, false, true},
        {"secondary image in zoom mode", 3, false, 0, "Immagine", 0x0000FF, true, true},
        {"image in button mode", 3, true, 1, "Immagine", 0x000000, false, true},
        {"movie", 5, true, 0, "Video", 0x000000, false, false},
        {"text", 7, true, 0, "Testo", 0x000000, false, true},
    };
    for (const Case& c : cases) {
        const auto window = Window(c.kind, c.primary);
        // Set before SelectWindow, because the menus are read straight after the selection and
        // nothing refreshes them later.
        window->setImageMode(c.imageMode);
        editor::Global::SelectWindow(window);
        EXPECT_EQ(main.pnlStatusWin->Caption(), QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(main.pnlStatusWin->ForeColor(), c.colour) << c.name;
        EXPECT_EQ(main.mnuWinZoom->isVisible(), c.zoom) << c.name;
        EXPECT_EQ(main.mnuInsertLink->isEnabled(), c.insertLink) << c.name;
        EXPECT_TRUE(main.mnuWin->menuAction()->isEnabled()) << c.name;
        EXPECT_FALSE(main.mnuButton->menuAction()->isVisible()) << c.name;
    }

    // Nothing after a text window: no copy, cut or delete, no property menus,
    // both status texts empty.
    editor::Global::SelectWindow(nullptr);
    EXPECT_FALSE(main.mnuEditCopy->isEnabled());
    EXPECT_FALSE(main.mnuEditCut->isEnabled());
    EXPECT_FALSE(main.mnuEditDeleteObject->isEnabled());
    EXPECT_FALSE(main.mnuWin->menuAction()->isEnabled());
    EXPECT_FALSE(main.mnuButton->menuAction()->isEnabled());
    EXPECT_TRUE(main.pnlStatusWin->Caption().isEmpty());
    EXPECT_TRUE(main.pnlStatusMsg->Caption().isEmpty());
}

// Two buttons differ in the action of their single link: 50 brings up mnuButtonObject and 1 brings
// up mnuButtonLink, each hiding the other. The link has to be in Lnk() before the button is
// selected.
TEST_F(Selection, ButtonsOfferTheirOwnMenuAndSelectingAnythingElseIsReported)
{
    editor::frmMain& main = editor::MainForm();
    auto choice = std::make_shared<model::classMxButton>();
    choice->Initialize();
    choice->setCheckButton(true);
    auto key = std::make_shared<model::classMxLink>();
    key->setAction(50);
    choice->Lnk()->push_back(key);
    editor::Global::SelectObject(choice);
    EXPECT_TRUE(main.mnuButton->menuAction()->isVisible());
    EXPECT_FALSE(main.mnuWin->menuAction()->isVisible());
    EXPECT_TRUE(main.mnuButtonObject->isVisible());
    EXPECT_FALSE(main.mnuButtonLink->isVisible());

    auto jump = std::make_shared<model::classMxButton>();
    jump->Initialize();
    auto link = std::make_shared<model::classMxLink>();
    link->setAction(1);
    jump->Lnk()->push_back(link);
    editor::Global::SelectObject(jump);
    EXPECT_TRUE(main.mnuButtonLink->isVisible());
    EXPECT_FALSE(main.mnuButtonObject->isVisible());

    Prompts().AnswerMessage(platform::MsgResult::Ok);
    // A window is accepted by SelectWindow but not by SelectObject, which reports it in a message
    // box.
    editor::Global::SelectObject(Window(3, true));
    ASSERT_EQ(Prompts().Messages().size(), 1);
    EXPECT_TRUE(Prompts().Messages()[0].endsWith(QStringLiteral("Global.SelectObject: Oggetto non valido")));
}

// The authoring program asks before a document is left, and saves on Yes.
class AuthoringSession : public ShellTest
{
protected:
    // Authoring() is static because it supplies the base class argument, before this object's own
    // part exists.
    AuthoringSession() : ShellTest(Authoring()) {}

    static common::AppContext::Variant Authoring()
    {
        common::AppContext::Variant variant;
        variant.installPathWarning = 0; // no suite installed where the tests run
        return variant;
    }
};

TEST_F(AuthoringSession, AskSaveChangesSavesOnYesAndStopsOnCancel)
{
    WriteDocument(QStringLiteral("lavoro.ovd"), 1);
    editor::Global::OpenDocument(Suite(QStringLiteral("lavoro.ovd")), 1, true);
    const auto document = runtime::Document();
    ASSERT_EQ(document->FileName(), Suite(QStringLiteral("lavoro.ovd")));
    document->setModified(true);

    Prompts().AnswerMessage(platform::MsgResult::Cancel);
    EXPECT_FALSE(editor::Global::AskSaveChanges());
    // No lets the caller go on but leaves the document modified, so the next call has to ask
    // again.
    Prompts().AnswerMessage(platform::MsgResult::No);
    EXPECT_TRUE(editor::Global::AskSaveChanges());
    EXPECT_TRUE(document->Modified());
    Prompts().AnswerMessage(platform::MsgResult::Yes);
    EXPECT_TRUE(editor::Global::AskSaveChanges());
    EXPECT_FALSE(document->Modified());
    // Three equal texts show that each of the three calls raised the question once.
    EXPECT_EQ(Prompts().Messages(), (QStringList(3, QStringLiteral("Vuoi memorizzare i cambiamenti ?"))));
}

} // namespace
