/*
 * Drives the editor's new, open, save, save as and restore commands and checks the files on disk,
 * the document in memory, the window caption and the questions asked. Each test queues its dialog
 * handlers and message answers first, then runs the command that uses them up in order. For
 * documents open in two programs, the test binary starts itself again as a child process that
 * claims the files and holds them until its input is closed. The parent must read "held" from that
 * child before it opens anything, or the conflict it tests may not exist yet.
 */
#include "tests/editor/OrvantoTestSupport.h"

#include "editor/shell/DocumentCommands.h"
#include "editor/shell/frmMain.h"

#include "runtime/Navigator.h"
#include "runtime/RuntimeServices.h"

#include "common/Utility.h"
#include "common/classAppEnvirom.h"
#include "common/frmFileDialog.h"
#include "common/frmNewDocument.h"
#include "model/OvdFileSet.h"
#include "model/classMxNode.h"
#include "platform/core/Error.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "platform/core/DocumentLock.h"
#include "platform/core/HostPaths.h"
#include "platform/core/UserPaths.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include <cstdio>

namespace orvantotest {
namespace {

namespace Commands = editor::DocumentCommands;

// The fixture shares its name with the command namespace, which is why the tests reach the
// commands through the alias Commands.
class DocumentCommands : public OrvantoTest
{
protected:
    // Queues a handler for the next new-document dialog. The handler runs after this call has
    // returned, so it captures by value, and a string passed as proposed must still exist when the
    // dialog opens.
    void NameNewDocument(const QString& name, QString* proposed = nullptr)
    {
        OnDialog([=](QDialog& dialog) {
            auto& form = dynamic_cast<common::frmNewDocument&>(dialog);
            if (proposed)
                *proposed = form.txtFileName->text();
            form.txtFileName->setText(name);
            form.cmdOk->click();
        });
    }

    void Backups(bool on) { common::App().Get<common::classAppEnvirom>()->setDoBackup(on); }
};

TEST_F(DocumentCommands, NewInAMissingTwoLevelFolderCreatesBothAfterYes)
{
    Start();
    const QString name = Suite(QStringLiteral("uno/due/Nuovo.ovd"));
    NameNewDocument(name);
    // One answer covers both missing levels: the list checked below holds a single question.
    Prompts().AnswerMessage(platform::MsgResult::Yes);
    Item("mnuFileNew")->trigger();
    EXPECT_EQ(Prompts().Messages(), QStringList{QStringLiteral("Il percorso specificato non esiste.\nVuoi crearlo ?")});
    EXPECT_TRUE(platform::IsFolder(Suite(QStringLiteral("uno/due")).replace('/', '\\')));
    EXPECT_EQ(Document()->FileName(), name);
}

TEST_F(DocumentCommands, NewOntoAnExistingNameAnsweredNoAsksAgainWithThatName)
{
    const QString taken = WriteDocument(QStringLiteral("Preso.ovd"), 2);
    Write(QStringLiteral("Preso.ovf"), "lista");
    Start();
    QString proposedAgain;
    // Two dialogs are queued: the first enters the taken name, and the second, opened by the No,
    // only records its proposal and cancels.
    NameNewDocument(taken);
    // The name dialog's own question, then the command's.
    Prompts().AnswerMessage(platform::MsgResult::Yes).AnswerMessage(platform::MsgResult::No);
    OnDialog([&](QDialog& dialog) {
        proposedAgain = platform::TypedPath(dynamic_cast<common::frmNewDocument&>(dialog).txtFileName->text());
        dialog.reject();
    });
    Item("mnuFileNew")->trigger();
    // Cancelling the second dialog adds no question, so the count stays at the two from the first
    // round.
    ASSERT_EQ(Prompts().Messages().size(), 2);
    EXPECT_EQ(Prompts().Messages().back(),
              QStringLiteral("Il file ") + platform::ShownPath(taken) + QStringLiteral(" esiste già.\nVuoi rimpiazzarlo ?"));
    // The name dialog came back from that name (it proposes the next free
    // one beside it).
    EXPECT_TRUE(proposedAgain.startsWith(common::Utility::GetPath(taken) + QStringLiteral("\\Preso")))
        << proposedAgain.toStdString();
    // Answered Yes, the side files of the old document stay until a Save.
    NameNewDocument(taken);
    Prompts().AnswerMessage(platform::MsgResult::Yes).AnswerMessage(platform::MsgResult::Yes);
    Item("mnuFileNew")->trigger();
    EXPECT_EQ(Document()->FileName(), taken);
    // The marker text "lista" shows that New itself neither deleted nor rewrote the side file.
    EXPECT_EQ(Read(QStringLiteral("Preso.ovf")), QByteArray("lista"));
}

// Two saves with backups on, then Restore: the document comes back as the
// first save wrote it, side files included.
TEST_F(DocumentCommands, BackupsAreTheSetBeforeEachSaveAndRestoreBringsItBack)
{
    const QString path = WriteDocument(QStringLiteral("Corso.ovd"), 1);
    // Kept as bytes, so that the backup can be compared exactly with the file as it was before the
    // first save.
    const QByteArray original = Read(QStringLiteral("Corso.ovd"));
    Start(path);
    Backups(true);

    Document()->Prop()->setDocResX(640);
    ASSERT_TRUE(Commands::Save().Done());
    EXPECT_EQ(Read(QStringLiteral("Corso.ubk")), original);
    EXPECT_TRUE(QFile::exists(Host(QStringLiteral("Corso.ubf"))));
    EXPECT_TRUE(QFile::exists(Host(QStringLiteral("Corso.ubt"))));
    const QByteArray first = Read(QStringLiteral("Corso.ovd"));

    Document()->Prop()->setDocResX(1024);
    ASSERT_TRUE(Commands::Save().Done());
    // The backup is one generation deep: the second save replaced the original in it with the
    // result of the first, the 640 version.
    EXPECT_EQ(Read(QStringLiteral("Corso.ubk")), first);

    Prompts().AnswerMessage(platform::MsgResult::Yes);
    Item("mnuFileRestore")->trigger();
    EXPECT_EQ(Read(QStringLiteral("Corso.ovd")), first);
    // The width goes back from 1024 to 640, so Restore has also reloaded the document in memory
    // and not just copied files.
    EXPECT_EQ(Document()->Prop()->DocResX(), 640);
    EXPECT_FALSE(Document()->Modified());
}

TEST_F(DocumentCommands, ARestoreThatCannotReadTheBackupChangesNothing)
{
    const QString path = WriteDocument(QStringLiteral("Guasto.ovd"), 2);
    const QByteArray saved = Read(QStringLiteral("Guasto.ovd"));
    Start(path);
    // Only the start of the message is compared, because the text in the parentheses depends on
    // the cause.
    const QString message = QStringLiteral("Errore nel tentativo di recuperare la copia di backup del documento (");
    // No backup at all.
    Prompts().AnswerMessage(platform::MsgResult::Yes).AnswerMessage(platform::MsgResult::Ok);
    Commands::Restore();
    EXPECT_TRUE(Prompts().Messages().back().startsWith(message));
    // A damaged backup.
    Write(QStringLiteral("Guasto.ubk"), saved.left(saved.size() / 2));
    Prompts()
        .AnswerMessage(platform::MsgResult::Yes)
        .AnswerMessage(platform::MsgResult::Ok)
        .AnswerMessage(platform::MsgResult::Ok);
    Commands::Restore();
    EXPECT_TRUE(Prompts().Messages().back().startsWith(message)) << Prompts().Messages().join('|').toStdString();
    // Checked after both attempts: the file on disk, the name and the two nodes in memory are all
    // as before.
    EXPECT_EQ(Read(QStringLiteral("Guasto.ovd")), saved);
    EXPECT_EQ(Document()->FileName(), path);
    EXPECT_EQ(Document()->Nodes().size(), 2u);
}

TEST_F(DocumentCommands, CancelOnSaveChangesMakesNoBackupAndYesMakesOne)
{
    const QString path = WriteDocument(QStringLiteral("Domanda.ovd"), 1);
    Start(path);
    Backups(true);
    Document()->setModified(true);
    Prompts().AnswerMessage(platform::MsgResult::Cancel);
    // False tells the caller to give up what it was about to do; true, as after the Yes below,
    // lets it go on.
    EXPECT_FALSE(editor::Global::AskSaveChanges());
    EXPECT_FALSE(QFile::exists(Host(QStringLiteral("Domanda.ubk"))));
    Prompts().AnswerMessage(platform::MsgResult::Yes);
    EXPECT_TRUE(editor::Global::AskSaveChanges());
    EXPECT_TRUE(QFile::exists(Host(QStringLiteral("Domanda.ubk"))));
    EXPECT_FALSE(Document()->Modified());
}

TEST_F(DocumentCommands, AReadOnlyTargetKeepsModified)
{
    const QString path = WriteDocument(QStringLiteral("Sola.ovd"), 1);
    Start(path);
    Document()->setModified(true);
    // The target cannot be written: the set's first step fails.
    model::OvdFileSet::SetStepHook([](const QString&) {
        throw platform::Error(platform::ErrorNumber::PermissionDenied, QStringLiteral("Accesso negato"));
    });
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    const model::SaveResult written = Commands::Save();
    // The hook is set on the class, not on an object, so it is taken out before the checks; left
    // in place it would make later saves fail too.
    model::OvdFileSet::SetStepHook({});
    // Failed means that writing was tried and broke off. A save turned down beforehand gives
    // Refused, as in the read-only test further down.
    EXPECT_EQ(written.kind, model::SaveResult::Kind::Failed);
    EXPECT_TRUE(Document()->Modified());
}

TEST_F(DocumentCommands, AFailedSaveAsKeepsTheOldNameAndCaption)
{
    const QString path = WriteDocument(QStringLiteral("Vecchio.ovd"), 1);
    Start(path);
    OnDialog([&](QDialog& dialog) {
        auto& form = dynamic_cast<common::frmFileDialog&>(dialog);
        // The folder does not exist, so the save fails after the new name has been chosen. That is
        // the moment at which name and caption could wrongly change.
        form.txtFileName->setText(QStringLiteral("C:\\non\\esiste\\Nuovo.ovd"));
        form.CmbOK->click();
    });
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    Commands::SaveAs();
    EXPECT_EQ(Document()->FileName(), path);
    EXPECT_EQ(Main().windowTitle(), QStringLiteral("Brevano Orvanto 5.0 - ") + platform::ShownPath(path));
}

TEST_F(DocumentCommands, NodeZeroFromALinkGivesTheMessageAndNodeOne)
{
    const QString path = WriteDocument(QStringLiteral("Link.ovd"), 3);
    Start(path);
    // Starting from node 3 makes the last check mean something: node 1 can then only come from the
    // fallback, not from having stayed in place.
    runtime::Services().navigator->JumpToNode(3, false, true);
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    editor::Global::OpenDocument(path, 0, true);
    EXPECT_EQ(Prompts().Messages().back(),
              QStringLiteral("Il nodo 0 non esiste. Verrà visualizzato il primo nodo del documento"));
    EXPECT_EQ(runtime::Services().navigator->CurrNode(), 1);
}

// A failed read in edit mode leaves no document under the old name, so a
// later Save cannot write the old content there.
TEST_F(DocumentCommands, AFailedOpenInEditModeEmptiesTheDocument)
{
    const QString good = WriteDocument(QStringLiteral("Buono.ovd"), 2);
    WriteDocument(QStringLiteral("Cattivo.ovd"), 3);
    const QByteArray whole = Read(QStringLiteral("Cattivo.ovd"));
    Write(QStringLiteral("Cattivo.ovd"), whole.left(whole.size() / 2));
    Start(good);
    // Set to true beforehand, so that the false found at the end is the work of the failed open.
    Document()->setModified(true);
    Prompts().AnswerMessage(platform::MsgResult::Ok).AnswerMessage(platform::MsgResult::Ok);
    editor::Global::OpenDocument(Suite(QStringLiteral("Cattivo.ovd")), 1, true);
    EXPECT_TRUE(Prompts().Messages().join('|').contains(QStringLiteral("Cattivo.ovd")));
    EXPECT_TRUE(Document()->FileName().isEmpty());
    EXPECT_FALSE(Document()->Modified());
    // With no document left, the menu no longer offers Save.
    EXPECT_FALSE(Main().mnuFileSave->isVisible());
}

// A program that has documents open to change, in a process of its own:
// it claims each file named, says "held", and keeps them until its input
// ends.
const char* const kHeldFiles = "BREVANO_HELD_FILES";

// The constructor returns once the child has answered, so a test can check Said at once. The
// claims last until End or the destructor.
class OtherProgram
{
public:
    explicit OtherProgram(const QStringList& hostFiles)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The file names travel in one variable, joined by semicolons and split again in Holds, so
        // a name must not contain a semicolon.
        env.insert(kHeldFiles, hostFiles.join(';'));
        m_process.setProcessEnvironment(env);
        // The filter makes the child run the Holds test alone; without it the child would run the
        // whole suite and start children of its own.
        m_process.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=OtherProgram.Holds"});
        // The test program's own lines come first.
        while (m_said != "held" && m_said != "refused") {
            // Buffered lines are used up before waiting, since the wait reports only new data and
            // "held" may already have arrived together with earlier lines. After a minute of
            // silence the loop ends and Said keeps the last line read, which fails the caller's
            // check.
            if (!m_process.canReadLine() && !m_process.waitForReadyRead(60000))
                break;
            if (m_process.canReadLine())
                m_said = m_process.readLine().trimmed();
        }
    }
    ~OtherProgram() { End(); }
    const QByteArray& Said() const { return m_said; }
    void End()
    {
        // Closing the pipe is the signal to stop: the child's read loop sees the end of its input
        // and the process exits. A second call, from the destructor, finds the process already
        // finished.
        m_process.closeWriteChannel();
        m_process.waitForFinished(60000);
    }

private:
    QProcess m_process;
    QByteArray m_said;
};

// The child's side of OtherProgram. In an ordinary run the variable is unset and the test skips
// itself.
TEST(OtherProgram, Holds)
{
    const QString files = qEnvironmentVariable(kHeldFiles);
    if (files.isEmpty())
        GTEST_SKIP() << "run by the tests of documents open in two programs";
    // Holds the claims for the rest of the process; one that went out of scope inside the loop
    // would not last until the parent is done.
    std::vector<std::shared_ptr<platform::EditClaim>> claims;
    bool all = true;
    for (const QString& file : files.split(';')) {
        claims.push_back(platform::EditClaim::Take(file, QStringLiteral("Brevano Orvanto")));
        // A single refused claim turns the whole answer into "refused", but the loop still goes
        // through the remaining files.
        all = all && claims.back()->Taken();
    }
    std::fputs(all ? "held\n" : "refused\n", stdout);
    // Standard output is a pipe here and therefore buffered in blocks; without the flush the
    // parent would wait for a line that never leaves this process.
    std::fflush(stdout);
    char buffer[64];
    // Blocks until the parent closes its end; whatever is read is thrown away.
    while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) {
    }
    // Leaves at once, without running destructors or letting the test framework print its closing
    // lines.
    std::_Exit(0);
}

TEST_F(DocumentCommands, ADocumentOpenInAnotherProgramOpensReadOnlyUnlessTheUserInsists)
{
    const QString path = WriteDocument(QStringLiteral("Condiviso.ovd"), 1);
    const QString other = WriteDocument(QStringLiteral("Altrui.ovd"), 1);
    const QByteArray saved = Read(QStringLiteral("Condiviso.ovd"));
    // The claims must be in place before Start opens the document, otherwise no question would be
    // asked.
    OtherProgram holder({Host(QStringLiteral("Condiviso.ovd")), Host(QStringLiteral("Altrui.ovd"))});
    ASSERT_EQ(holder.Said(), "held");

    // Read-only: the other program is named, saving is refused, and the
    // document says why.
    beforeStart = [](platform::ScriptedPrompts& prompts) { prompts.AnswerMessage(platform::MsgResult::Yes); };
    Start(path);
    ASSERT_EQ(Prompts().Messages().size(), 1);
    const QString asked = Prompts().Messages().first();
    // The text is compared in parts, because the user name in the middle differs from machine to
    // machine.
    EXPECT_TRUE(asked.startsWith("Il documento " + platform::ShownPath(path) + " è già aperto in Brevano Orvanto (utente "))
        << asked.toStdString();
    EXPECT_TRUE(asked.contains("\nVuoi aprirlo in sola lettura?")) << asked.toStdString();
    EXPECT_EQ(Prompts().Asked().front().buttons, platform::MsgButtons::YesNoCancel);
    EXPECT_EQ(Document()->FileName(), path);
    EXPECT_TRUE(Main().windowTitle().endsWith(" (sola lettura)"));
    Document()->Prop()->setDocResX(640);
    Document()->setModified(true);
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    // The change in memory is real, but the save is turned down before any byte is written; the
    // file is compared with its first content below.
    EXPECT_EQ(Commands::Save().kind, model::SaveResult::Kind::Refused);
    EXPECT_TRUE(Prompts().Messages().last().startsWith("Il documento " + platform::ShownPath(path)
                                                       + " è aperto in sola lettura, perché è già aperto in "
                                                         "Brevano Orvanto ("));
    EXPECT_EQ(Read(QStringLiteral("Condiviso.ovd")), saved);
    EXPECT_TRUE(Document()->Modified());

    // Nor under the name of another document the other program has open;
    // refused, "Salva come..." leaves the document read-only, and its
    // caption says so.
    Document()->setFileName(other);
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    EXPECT_FALSE(Commands::Save().Done());
    EXPECT_TRUE(Prompts().Messages().last().endsWith("Non può essere salvato con questo nome."));
    Document()->setFileName(path);
    OnDialog([&](QDialog& dialog) {
        auto& form = dynamic_cast<common::frmFileDialog&>(dialog);
        form.txtFileName->setText(other);
        form.CmbOK->click();
    });
    Prompts().AnswerMessage(platform::MsgResult::Yes).AnswerMessage(platform::MsgResult::Ok);
    Commands::SaveAs();
    EXPECT_TRUE(Prompts().Messages().last().endsWith("Non può essere salvato con questo nome."));
    EXPECT_EQ(Document()->FileName(), path);
    EXPECT_TRUE(Main().windowTitle().endsWith(platform::ShownPath(path) + " (sola lettura)"))
        << Main().windowTitle().toStdString();

    // The other program saves it and closes it: the save asks before it
    // drops the other's work. At No nothing is written and the document
    // stays read-only; at Yes it is written.
    const QByteArray theirs = Read(QStringLiteral("Condiviso.ovd")) + "altro";
    {
        // Written beside the document and renamed over it, so the path then names a new file. The
        // inner scope closes the file first, which puts its content on disk before the rename.
        QFile file(Host(QStringLiteral("Condiviso.ovd.altro")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(theirs);
    }
    ASSERT_EQ(std::rename(QFile::encodeName(Host(QStringLiteral("Condiviso.ovd.altro"))).constData(),
                          QFile::encodeName(Host(QStringLiteral("Condiviso.ovd"))).constData()),
              0);
    // The claim has to be gone before the next save; while it is held, Save refuses without
    // offering to overwrite.
    holder.End();
    Prompts().AnswerMessage(platform::MsgResult::No);
    EXPECT_EQ(Commands::Save().kind, model::SaveResult::Kind::Refused);
    EXPECT_EQ(Prompts().Messages().last(), "Il file " + platform::ShownPath(path)
                                               + " è stato modificato da un altro programma dopo l'apertura. "
                                                 "Sovrascriverlo?");
    // No is the default button, so a hasty Enter keeps the other program's work.
    EXPECT_EQ(Prompts().Asked().back().buttons, platform::MsgButtons::YesNoDefaultNo);
    EXPECT_EQ(Read(QStringLiteral("Condiviso.ovd")), theirs);
    EXPECT_TRUE(Document()->Modified());
    EXPECT_TRUE(Main().windowTitle().endsWith(" (sola lettura)"));
    Prompts().AnswerMessage(platform::MsgResult::Yes);
    EXPECT_TRUE(Commands::Save().Done());
    EXPECT_NE(Read(QStringLiteral("Condiviso.ovd")), theirs);
    // The successful save also ends the read-only state, and the caption loses its suffix.
    EXPECT_FALSE(Main().windowTitle().endsWith(" (sola lettura)"));
    // Saved over its own save, it asks nothing.
    const size_t prompts = Prompts().Asked().size();
    Document()->Prop()->setDocResX(800);
    EXPECT_TRUE(Commands::Save().Done());
    EXPECT_EQ(Prompts().Asked().size(), prompts);
    // No queued answer is left over, so each expected question was really asked.
    EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(DocumentCommands, OpeningADocumentOpenElsewhereCanBeInsistedOnOrCancelled)
{
    const QString first = WriteDocument(QStringLiteral("Primo.ovd"), 1);
    const QString path = WriteDocument(QStringLiteral("Condiviso.ovd"), 2);
    // Only the second document is claimed, so Start opens the first one without a question.
    OtherProgram holder({Host(QStringLiteral("Condiviso.ovd"))});
    ASSERT_EQ(holder.Said(), "held");
    Start(first);

    // Cancel: the open document stays.
    Prompts().AnswerMessage(platform::MsgResult::Cancel);
    editor::Global::OpenDocument(path, 1, true);
    EXPECT_EQ(Document()->FileName(), first);

    // No: opened to change all the same, and saved.
    Prompts().AnswerMessage(platform::MsgResult::No);
    editor::Global::OpenDocument(path, 1, true);
    EXPECT_EQ(Document()->FileName(), path);
    EXPECT_FALSE(Main().windowTitle().endsWith(" (sola lettura)"));
    Document()->Prop()->setDocResX(640);
    EXPECT_TRUE(Commands::Save().Done());
    // One question for each of the two opens. The save added none, although the other program
    // still holds its claim.
    EXPECT_EQ(Prompts().Messages().size(), 2);
}

} // namespace
} // namespace orvantotest
