// Who may open a document: player-only files and document passwords.
#include "DocumentTestSupport.h"

#include "model/classOvdProperties.h"

#include "common/AppContext.h"
#include "common/frmInputValue.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScriptedPrompts.h"
#include "tests/support/FileTrials.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace model;
using doctest::Folder;
using DocumentAccess = modeltest::ProgramTest;

namespace {

// A program of the variant for a part of a test.
struct ProgramScope : testsupport::ScopedModelProgram
{
    explicit ProgramScope(common::AppContext::Variant variant) : ScopedModelProgram(std::move(variant)) {}
};

// With documentLoadProgress off, Load must not call the status handler. The test that runs this
// variant derives its expectation from the same flag.
common::AppContext::Variant Player()
{
    common::AppContext::Variant variant;
    variant.programName = QStringLiteral("OrvPlayer");
    variant.version = 2;
    variant.dialogsEnabled = false;
    variant.documentLoadProgress = false;
    return variant;
}

// This program gets at player-only files through acceptPlayerOnlyDocuments, where the player
// variant sets no such flag. documentLoadProgress stays at its default.
common::AppContext::Variant PackageBuilder()
{
    common::AppContext::Variant variant;
    variant.programName = QStringLiteral("Parcelon");
    variant.dialogsEnabled = false;
    variant.acceptPlayerOnlyDocuments = true;
    return variant;
}

// Save writes whatever FileID the document holds, so setting the player-only identifier before
// Save is all it takes to make such a file. Returns the path the document was saved under.
QString SavePlayerOnly(const Folder& folder)
{
    auto doc = doctest::NewDocument();
    doc->setFileName(folder.Suite("player.ovd"));
    doc->setFileID(classOvdDocument::msID_ReadOnly());
    doc->Save();
    return doc->FileName();
}

} // namespace

TEST_F(DocumentAccess, PlayerOnlyFileIsRefusedByTheAuthoringProgram)
{
    Folder folder;
    const QString path = SavePlayerOnly(folder);
    // The identifier is the first eight bytes of the file, which is what the opening code has to
    // go by.
    EXPECT_EQ(folder.Read("player.ovd").left(8), QByteArray::fromHex("0A2C7C7F2C7E1B13"));

    auto open = doctest::NewDocument();
    // A document exported for the player leaves FileID on the player-only
    // identifier; that must not let such a file in.
    open->setFileID(classOvdDocument::msID_ReadOnly());
    // One answer for CheckPassword and one for Load. Each refuses the file on its own and has its
    // own wording, so the expected list depends on the order of the two calls.
    platform::ScriptedPrompts prompts;
    prompts.AnswerMessage(platform::MsgResult::Ok).AnswerMessage(platform::MsgResult::Ok);
    EXPECT_FALSE(open->CheckPassword(path));
    open->setFileName(path);
    EXPECT_FALSE(open->Load());
    EXPECT_EQ(prompts.Messages(),
              (QStringList{"Il documento è stata protetto e può essere letto solo da Brevano Player",
                           "Il documento è stato protetto e può essere letto solo da Brevano Player"}));
}

TEST_F(DocumentAccess, PlayerAndPackageBuilderOpenPlayerOnlyFiles)
{
    Folder folder;
    const QString path = SavePlayerOnly(folder);
    for (const auto& variant : {Player(), PackageBuilder()}) {
        SCOPED_TRACE(variant.programName.toStdString());
        // Declared before the document, so the document is destroyed first and lives wholly within
        // this program variant.
        ProgramScope program(variant);
        platform::ScriptedPrompts prompts;
        // The handler holds a reference to this vector, so it is declared ahead of the document
        // that keeps the handler.
        std::vector<qint16> status;
        auto doc = doctest::NewDocument();
        doc->setStatusHandler([&status](qint16 p) { status.push_back(p); });
        EXPECT_TRUE(doc->CheckPassword(path));
        doc->setFileName(path);
        EXPECT_TRUE(doc->Load());
        // The file carries the player-only identifier, yet the document keeps the one it had
        // before Load.
        EXPECT_EQ(doc->FileID(), classOvdDocument::msID_Normal()) << "Load leaves FileID";
        EXPECT_EQ(status.empty(), !variant.documentLoadProgress);
        EXPECT_TRUE(prompts.Asked().empty());
    }
}

TEST_F(DocumentAccess, FileIdTakesExactlyEightCharacters)
{
    auto doc = doctest::NewDocument();
    platform::ScriptedPrompts prompts;
    prompts.AnswerMessage(platform::MsgResult::Ok).AnswerMessage(platform::MsgResult::Ok);
    // An empty identifier and one of seven characters are each reported, and FileID stays at its
    // earlier value. Eight characters are then accepted without a third message.
    doc->setFileID(QByteArray());
    doc->setFileID("1234567");
    EXPECT_EQ(doc->FileID(), classOvdDocument::msID_Normal());
    EXPECT_EQ(prompts.Messages().size(), 2);
    EXPECT_TRUE(prompts.Messages()[0].endsWith("classPlyDocument.FileID: identificativo non valido"));
    doc->setFileID(classOvdDocument::msID_ReadOnly());
    EXPECT_EQ(doc->FileID(), classOvdDocument::msID_ReadOnly());
}

TEST_F(DocumentAccess, MissingUnreadableAndForeignFiles)
{
    Folder folder;
    folder.Write("altro.ovd", "non un documento");
    // The content is a valid document, so the removed read permission is the one thing that can
    // make this file fail.
    folder.Write("chiuso.ovd", doctest::HandMadeDocument().ovd);
    ::chmod(QFile::encodeName(folder.Host("chiuso.ovd")).constData(), 0);
    // A folder with a document's extension exists and can be found, and so has to be told apart
    // from a missing file by its own message.
    QDir(folder.Host(QString())).mkdir("cartella.ovd");
    auto doc = doctest::NewDocument();
    platform::ScriptedPrompts prompts;
    for (int i = 0; i < 4; ++i)
        prompts.AnswerMessage(platform::MsgResult::Ok);
    const testsupport::FileRightsHeld rights;
    // The names are tried in the order of the expected messages. CheckPassword is given the suite
    // path, while the messages show the host path.
    for (const char* name : {"manca.ovd", "altro.ovd", "chiuso.ovd", "cartella.ovd"})
        EXPECT_FALSE(doc->CheckPassword(folder.Suite(name))) << name;
    const QString reading = "Errore di lettura del file ";
    EXPECT_EQ(prompts.Messages(),
              (QStringList{"Non è possibile trovare il file " + folder.Host("manca.ovd"),
                           "Formato del file non riconosciuto",
                           reading + folder.Host("chiuso.ovd")
                               + " (Il file non può essere letto: mancano i permessi per leggerlo)",
                           reading + folder.Host("cartella.ovd") + " (Il file non può essere letto: è una cartella)"}));
}

// The password is asked once, masked, compared exactly; a wrong or
// cancelled answer leaves the open document as it was.
TEST_F(DocumentAccess, PasswordIsAskedMaskedAndComparedExactly)
{
    Folder folder;
    {
        // The inner block ends the locked document's life before its file is opened through
        // another one.
        auto locked = doctest::NewDocument();
        locked->setFileName(folder.Suite("chiuso.ovd"));
        locked->Prop()->setPassword("Segreto");
        locked->Save();
    }
    const QString path = folder.Suite("chiuso.ovd");
    auto open = doctest::NewDocument();
    // The open document has a password of its own, so the check at the end of each case would
    // notice if the file's password replaced it.
    open->Prop()->setPassword("aperto");

    struct Case
    {
        const char* typed; // nullptr cancels
        bool result;
        QStringList messages;
    };
    // "segreto" differs from the stored password in the case of one letter. A wrong answer gives a
    // message, and cancelling gives none.
    const Case cases[] = {
        {"Segreto", true, {}},
        {"segreto", false, {"La password inserita non è corretta."}},
        {nullptr, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "(annullato)");
        QString prompt;
        bool masked = false;
        // The hook acts as the user: it notes the prompt and the echo mode, then clicks a button.
        // An ASSERT inside the lambda leaves just the lambda, so the expectations after
        // CheckPassword are still evaluated.
        platform::ModalHook hook([&](QDialog& dialog) {
            auto* form = qobject_cast<common::frmInputValue*>(&dialog);
            ASSERT_TRUE(form);
            prompt = form->lblPrompt->text();
            masked = form->txtValue->echoMode() == QLineEdit::Password;
            if (c.typed) {
                form->txtValue->setText(c.typed);
                form->cmdOk->click();
            } else {
                form->cmdAnnulla->click();
            }
        });
        platform::ScriptedPrompts prompts;
        if (!c.messages.isEmpty())
            prompts.AnswerMessage(platform::MsgResult::Ok);
        EXPECT_EQ(open->CheckPassword(path), c.result);
        // One call even after a wrong answer: the password is not asked again.
        EXPECT_EQ(hook.Calls(), 1);
        EXPECT_TRUE(masked);
        EXPECT_EQ(prompt, "Questo documento è stato protetto. Per poterlo aprire è necessario inserire la password.");
        EXPECT_EQ(prompts.Messages(), c.messages);
        EXPECT_EQ(open->Prop()->Password(), "aperto");
    }

    // Load itself never asks.
    platform::ModalHook none([](QDialog&) { FAIL() << "Load asked for the password"; });
    // Load opens the protected file without a question, so a caller that wants the password
    // enforced has to run CheckPassword first.
    open->setFileName(path);
    EXPECT_TRUE(open->Load());
    EXPECT_EQ(open->Prop()->Password(), "Segreto");
}
