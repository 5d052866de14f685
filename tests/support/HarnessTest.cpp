// The test programs' own safety net: dialogs that no test scripted fail the
// test at once, with their text, and never wait for a user.
#include "tests/support/ModalWatch.h"

#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(Harness, UnscriptedPromptsFailWithTheirTextAndGetTheWayOut)
{
    platform::MsgResult answer = platform::MsgResult::Ok;
    EXPECT_NONFATAL_FAILURE(answer = platform::MsgBox(QStringLiteral("Salvare le modifiche?"),
                                                      platform::MsgIcon::Question, platform::MsgButtons::YesNoCancel),
                            "Unexpected message box \"Salvare le modifiche?\"");
    EXPECT_EQ(answer, platform::MsgResult::Cancel);
    EXPECT_NONFATAL_FAILURE(platform::Prompts().ChooseFolder(QStringLiteral("Cartella"), QStringLiteral("C:\\")),
                            "Unexpected folder chooser \"Cartella\"");

    // A script answers in its place, and the strict service comes back after it.
    {
        platform::ScriptedPrompts prompts;
        prompts.AnswerMessage(platform::MsgResult::Yes);
        EXPECT_EQ(platform::MsgBox(QStringLiteral("Salvare le modifiche?")), platform::MsgResult::Yes);
    }
    EXPECT_NONFATAL_FAILURE(platform::MsgBox(QStringLiteral("Ancora?")), "Unexpected message box \"Ancora?\"");
}

TEST(Harness, UnhookedModalDialogFailsAndIsRejected)
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("frmProva"));
    dialog.setWindowTitle(QStringLiteral("Prova"));
    int result = QDialog::Accepted;
    EXPECT_NONFATAL_FAILURE(result = platform::RunModal(&dialog), "Unexpected modal dialog \"frmProva\" titled \"Prova\"");
    EXPECT_EQ(result, QDialog::Rejected);
}

TEST(Harness, ModalWindowOutsideTheRunnerFailsAndIsClosedAtOnce)
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Informazioni"));
    new QLabel(QStringLiteral("Versione 9.0"), &dialog);
    QElapsedTimer clock;
    clock.start();
    int result = QDialog::Accepted;
    EXPECT_NONFATAL_FAILURE(result = dialog.exec(), "titled \"Informazioni\" \"Versione 9.0\"");
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_LT(clock.elapsed(), 5000);

    // Expected, it is left to the test.
    testsupport::ExpectDirectModal expected;
    QTimer::singleShot(0, &dialog, [&] { dialog.accept(); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}
