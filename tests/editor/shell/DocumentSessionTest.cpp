/*
 * Drives opening, refusing, resetting and leaving a document through the static calls of
 * editor::Global. The cases write .ovd files into the test's folder with WriteDocument, name them
 * with Suite for the program and with Host for Qt's file classes. Each outcome is then read from
 * the runtime's current document, the jumps, calls and log the fixture records, the current folder
 * and the scripted prompts. Where a message is expected, its answer is queued before the call that
 * raises it.
 */
#include "tests/editor/shell/ShellTestSupport.h"

#include "editor/shell/Global.h"
#include "editor/shell/ShellState.h"
#include "editor/shell/classControlMove.h"
#include "editor/shell/frmMain.h"

#include "runtime/RuntimeServices.h"

#include "common/classCountry.h"
#include "model/EditorSelection.h"
#include "model/classMxButton.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "platform/core/HostPaths.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using shelltest::ShellTest;
using platform::MsgResult;

class DocumentSession : public ShellTest
{
protected:
    // Looks the document up anew on each call, so a test that compares before and after has to
    // keep the pointer it got first.
    std::shared_ptr<model::classOvdDocument> Current() { return runtime::Document(); }
    common::classCountry& Country() { return *App().Get<common::classCountry>(); }
};

// Node 2 of three is a valid request, so one jump to it is expected and no prompt at all.
TEST_F(DocumentSession, OpensIntoAFreshDocumentAndShowsTheNode)
{
    WriteDocument(QStringLiteral("corso.ovd"), 3);
    // Holding the shared pointer keeps the old document alive, so the new one cannot reuse its
    // address and the inequality below means a different object.
    const auto before = Current();
    QString name = Suite(QStringLiteral("corso.ovd"));
    editor::Global::OpenDocument(name, 2, true);

    const auto opened = Current();
    ASSERT_TRUE(opened);
    EXPECT_NE(opened, before);
    EXPECT_EQ(opened->FileName(), Suite(QStringLiteral("corso.ovd")));
    EXPECT_EQ(opened->Nodes().size(), 3u);
    EXPECT_EQ(navigator->jumps, std::vector<qint16>{2});
    EXPECT_EQ(orders->calls, QStringList{QStringLiteral("LoadDatabase")});
    EXPECT_EQ(platform::CurrentFolder(), opened->Path());
    EXPECT_TRUE(Prompts().Asked().empty());
}

// The name goes down into "capitoli" and back up, so it points at corso.ovd beside that folder.
// Both the stored file name and the current folder must come out without the detour.
TEST_F(DocumentSession, ResolvesDotDotInTheName)
{
    WriteDocument(QStringLiteral("corso.ovd"), 1);
    QDir(Host(QString())).mkdir(QStringLiteral("capitoli"));
    editor::Global::OpenDocument(Suite(QStringLiteral("capitoli")) + QStringLiteral("\\..\\corso.ovd"), 1, true);
    ASSERT_TRUE(Current());
    EXPECT_EQ(Current()->FileName(), Suite(QStringLiteral("corso.ovd")));
    // The host folder's name loses its last character before it is converted, because the current
    // folder is expected without it.
    EXPECT_EQ(platform::CurrentFolder(), platform::SuitePath(Host(QString()).chopped(1)));
}

TEST_F(DocumentSession, ANodeOutOfRangeShowsTheFirstAfterAMessage)
{
    WriteDocument(QStringLiteral("corso.ovd"), 2);
    // One value on each side of the valid range, which is 1 to 2 for this document: 0 is just
    // below it and 3 just above.
    for (qint16 node : {qint16(0), qint16(3)}) {
        // Each pass checks the whole list of jumps, so the jump of the pass before has to go.
        navigator->jumps.clear();
        Prompts().AnswerMessage(MsgResult::Ok);
        editor::Global::OpenDocument(Suite(QStringLiteral("corso.ovd")), node, false);
        // Fatal on purpose: back() on an empty list would be undefined.
        ASSERT_FALSE(Prompts().Asked().empty());
        EXPECT_EQ(Prompts().Asked().back().text,
                  QStringLiteral("Il nodo %1 non esiste. Verrà visualizzato il primo nodo del documento").arg(node));
        EXPECT_EQ(Prompts().Asked().back().icon, platform::MsgIcon::Exclamation);
        EXPECT_EQ(navigator->jumps, std::vector<qint16>{1});
    }
}

// A file that is not there must leave no trace: the same document object, no jump, the same folder
// and no recorded order.
TEST_F(DocumentSession, AMissingFileLeavesTheDocumentAndNode)
{
    const auto before = Current();
    const QString folder = platform::CurrentFolder();
    Prompts().AnswerMessage(MsgResult::Ok);
    editor::Global::OpenDocument(Suite(QStringLiteral("manca.ovd")), 1, true);
    EXPECT_EQ(Current(), before);
    EXPECT_TRUE(navigator->jumps.empty());
    EXPECT_EQ(platform::CurrentFolder(), folder);
    EXPECT_TRUE(orders->calls.isEmpty());
}

TEST_F(DocumentSession, ADamagedFileLeavesTheOldDocumentAndNode)
{
    WriteDocument(QStringLiteral("buono.ovd"), 2);
    editor::Global::OpenDocument(Suite(QStringLiteral("buono.ovd")), 2, true);
    // Kept to show later that the failed opening neither replaced this object nor wrote into it.
    const auto good = Current();
    ASSERT_EQ(good->FileName(), Suite(QStringLiteral("buono.ovd")));
    const QString folder = platform::CurrentFolder();

    // The header and properties read, the node records cut short.
    WriteDocument(QStringLiteral("rotto.ovd"), 3);
    QFile file(Host(QStringLiteral("rotto.ovd")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Only the end is lost, so reading gets well into the file before it fails. That is the case
    // where a half-read document could have displaced the good one.
    ASSERT_TRUE(file.resize(file.size() - 10));
    file.close();
    // Opening buono.ovd already recorded a jump to node 2, which would spoil the check for no
    // jumps.
    navigator->jumps.clear();
    // Two answers are queued, while the checks below look only at the last message asked.
    Prompts().AnswerMessage(MsgResult::Ok).AnswerMessage(MsgResult::Ok);
    editor::Global::OpenDocument(Suite(QStringLiteral("rotto.ovd")), 1, true);

    ASSERT_FALSE(Prompts().Asked().empty());
    EXPECT_EQ(Prompts().Asked().back().text,
              QStringLiteral("Errore nella lettura del file ") + Host(QStringLiteral("rotto.ovd")));
    EXPECT_EQ(Prompts().Asked().back().icon, platform::MsgIcon::Critical);
    // The pointer alone would not reveal a document overwritten in place, so its name and its two
    // nodes are checked as well.
    EXPECT_EQ(Current(), good);
    EXPECT_EQ(good->FileName(), Suite(QStringLiteral("buono.ovd")));
    EXPECT_EQ(good->Nodes().size(), 2u);
    EXPECT_TRUE(navigator->jumps.empty());
    EXPECT_EQ(platform::CurrentFolder(), folder);
}

TEST_F(DocumentSession, InPlayModeTheStageGoesToThePlayerWindowAndTheLanguageIsKeptWhenAsked)
{
    // The last argument decides what happens to the language: with true the opening leaves 2 in
    // place, with false it goes back to 0.
    WriteDocument(QStringLiteral("tiene.ovd"), 1, true);
    WriteDocument(QStringLiteral("azzera.ovd"), 1, false);
    App().setPlayMode(true);
    Country().setCurrent(2);
    editor::Global::OpenDocument(Suite(QStringLiteral("tiene.ovd")), 1, true);
    EXPECT_EQ(Country().Current(), 2);
    // The order counts: the stage is taken before the document pointer is set. The log is compared
    // here, ahead of the second opening, so it covers the first one alone.
    EXPECT_EQ(log, (QStringList{QStringLiteral("TakeStage"), QStringLiteral("SetDocumentPointer")}));
    editor::Global::OpenDocument(Suite(QStringLiteral("azzera.ovd")), 1, true);
    EXPECT_EQ(Country().Current(), 0);
}

// Each setting is first moved away from its reset value, for example the grid to 75 where 150 is
// expected, so a reset that skipped one would show.
TEST_F(DocumentSession, ResetWorkspaceClearsGridLanguageClipboardAndSelection)
{
    auto& mover = *App().Get<editor::classControlMove>();
    mover.setGridX(75);
    mover.setGridY(75);
    Country().setCurrent(3);
    editor::Shell().ClipboardKind = 2;
    editor::frmMain& main = editor::MainForm();
    main.mnuEditPaste->setEnabled(true);
    main.mnuEditPastenode->setEnabled(true);
    model::Selection().SelectedWindow = model::classMxWindow::NewOfKind(3);
    model::Selection().SelectedButton = std::make_shared<model::classMxButton>();

    editor::Global::ResetWorkspace();
    EXPECT_EQ(questionnaire->calls, QStringList{QStringLiteral("Inizialize")});
    EXPECT_EQ(mover.GridX(), 150);
    EXPECT_EQ(mover.GridY(), 150);
    EXPECT_EQ(Country().Current(), 0);
    EXPECT_EQ(editor::Shell().ClipboardKind, 0);
    EXPECT_FALSE(main.mnuEditPaste->isEnabled());
    EXPECT_FALSE(main.mnuEditPastenode->isEnabled());
    EXPECT_FALSE(model::Selection().SelectedWindow);
    EXPECT_FALSE(model::Selection().SelectedButton);

    // Play mode keeps the language of a document that asks for it.
    Current()->Prop()->setKeepLanguage(true);
    App().setPlayMode(true);
    // The first reset left the language at 0, so it is set to 3 again; otherwise keeping it could
    // not be told from clearing it.
    Country().setCurrent(3);
    editor::Global::ResetWorkspace();
    EXPECT_EQ(Country().Current(), 3);
}

TEST_F(DocumentSession, ThePlayerNeverAsksToSaveNorWritesTheDocument)
{
    const auto document = WriteDocument(QStringLiteral("pubblico.ovd"), 1);
    editor::Global::OpenDocument(Suite(QStringLiteral("pubblico.ovd")), 1, true);
    // Taken after the opening, so only the three save calls below could change it.
    const QDateTime written = QFileInfo(Host(QStringLiteral("pubblico.ovd"))).lastModified();
    // An unmodified document would give no reason to ask, so the flag is set to make the silence
    // mean something.
    Current()->setModified(true);
    EXPECT_TRUE(editor::Global::AskSaveChanges());
    EXPECT_TRUE(editor::Global::SaveTextWindows());
    EXPECT_TRUE(editor::Global::SaveOleWindows());
    // A new QFileInfo reads the time from the disk, where a kept one may answer from its cache.
    EXPECT_EQ(QFileInfo(Host(QStringLiteral("pubblico.ovd"))).lastModified(), written);
    EXPECT_TRUE(Prompts().Asked().empty());
}

} // namespace
