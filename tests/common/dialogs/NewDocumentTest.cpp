/*
 * Runs the prompt for a new document and plays the user on its form. The caller's path and size go
 * in by reference, the form turns them into a proposal, and accepting it writes back a path in the
 * suite's backslash form and a size. The text box shows paths in the system's form, so texts
 * expected there are written with slashes or pass through ShownPath, while expected results do
 * not. A refused entry brings a message and leaves the form open for another try or for Cancel.
 */
#include "tests/common/dialogs/DialogTestSupport.h"

#include "platform/ui/DriveList.h"
#include "platform/ui/FolderList.h"
#include "common/UtilityDialogs.h"
#include "common/frmNewDocument.h"

#include "platform/ui/ScrollBar.h"
#include "platform/core/UserPaths.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QDir>
#include <QTest>

using namespace platform;
using namespace common;

namespace {
// These texts are compared whole with what the form reports, so line breaks and blanks inside them
// count.
const QString kForbidden = QStringLiteral("Un percorso non può contenere i seguenti caratteri:\n"
                                          "                        \\/:?\"\"<>|");
const QString kBlanks = QStringLiteral("Il percorso specificato non è valido.\n"
                                       "Non è possibile inserire lo spazio prima o dopo il nome di una cartella o di un file");
// Used both when the document name is missing and when a folder name in the middle is empty.
const QString kBothNeeded =
    QStringLiteral("E' necessario specificare sia la cartella di lavoro che il nome del documento.");
} // namespace

class NewDocument : public DialogTest
{
protected:
    // Runs the prompt; the hook works on the form.
    bool Ask(QString& path, int& width, int& height, std::function<void(frmNewDocument&)> user)
    {
        // The cast is unchecked and relies on AskDocumentName opening a frmNewDocument. The hook
        // stays alive until the call below has returned.
        ModalHook hook([&](QDialog& dialog) { user(static_cast<frmNewDocument&>(dialog)); });
        // This first text does not appear on the form, whose label shows a sentence of its own.
        return Utility::AskDocumentName(QStringLiteral("non mostrato"), path, width, height);
    }
};

// The folder does not exist, so the folder list falls back to the drive's root while the box keeps
// the full path. A number is added to the proposed name, Documento.ovd becoming Documento001.ovd.
// A size of 0 by 0 ticks the first resolution, 640 by 480.
TEST_F(NewDocument, MissingFolderProposesANumberedNameThere)
{
    QString path = QStringLiteral("C:\\Nuova cartella di prova\\Documento.ovd");
    int width = 0, height = 0;
    EXPECT_TRUE(Ask(path, width, height, [&](frmNewDocument& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Nuovo documento"));
        EXPECT_EQ(form.lblPrompt->text(), QStringLiteral("Indica la cartella di lavoro ed il nome del nuovo documento:"));
        EXPECT_EQ(form.dirFilePath->Path(), QStringLiteral("C:\\"));
        EXPECT_EQ(form.drvFileDrive->Drive(), QStringLiteral("c:"));
        // The box writes the path as the system does.
        EXPECT_EQ(form.txtFileName->text(), QStringLiteral("/Nuova cartella di prova/Documento001.ovd"));
        EXPECT_TRUE(form.optResolut(0)->isChecked());
        EXPECT_FALSE(form.txtWidth->isEnabled());
        // Filling in the proposal must not count as a change by the user.
        EXPECT_FALSE(form.Modified());
        form.cmdOk->click();
    }));
    // The box showed slashes and no drive, but the caller gets the drive and backslashes back.
    EXPECT_EQ(path, QStringLiteral("C:\\Nuova cartella di prova\\Documento001.ovd"));
    EXPECT_EQ(QSize(width, height), QSize(640, 480));
}

TEST_F(NewDocument, ExistingFolderSkipsNamesInUseAndKeepsTheExtension)
{
    // With 001 taken, the proposal has to move on to 002.
    Write(QStringLiteral("Documento001.ovd"), "x");
    QString path = Suite(QStringLiteral("Documento.ovd"));
    int width = 0, height = 0;
    EXPECT_TRUE(Ask(path, width, height, [&](frmNewDocument& form) {
        EXPECT_EQ(form.dirFilePath->Path(), m_suite);
        EXPECT_EQ(form.txtFileName->text(), ShownPath(Suite(QStringLiteral("Documento002.ovd"))));
        form.txtFileName->setText(Suite(QStringLiteral("appunti.txt")));
        form.optResolut(1)->click();
        form.cmdOk->click();
    }));
    // The extension is added and does not replace another one: appunti.txt becomes
    // appunti.txt.ovd.
    EXPECT_EQ(path, Suite(QStringLiteral("appunti.txt.ovd")));
    EXPECT_EQ(QSize(width, height), QSize(800, 600));
}

// A size given by the caller, here 1024 by 768, ticks the third option and opens the two size
// boxes for editing.
TEST_F(NewDocument, GivenResolutionTicksPersonale)
{
    QString path = Suite(QStringLiteral("Documento.ovd"));
    int width = 1024, height = 768;
    EXPECT_TRUE(Ask(path, width, height, [&](frmNewDocument& form) {
        EXPECT_TRUE(form.optResolut(2)->isChecked());
        EXPECT_TRUE(form.txtWidth->isEnabled());
        EXPECT_EQ(form.txtWidth->text(), QStringLiteral("1024"));
        EXPECT_EQ(form.txtHeight->text(), QStringLiteral("768"));
        // The focus does not leave the box before Enter accepts the form, so the typed 600 has to
        // be taken over at that moment.
        form.txtHeight->setText(QStringLiteral("600")); // typed just before Enter
        QTest::keyClick(form.txtHeight, Qt::Key_Return);
    }));
    EXPECT_EQ(QSize(width, height), QSize(1024, 600));
}

// The value 2000 is above the limit of 1280: one message appears, the box falls back to 640 and
// the form stays open. After Cancel the caller's path and size are as they were.
TEST_F(NewDocument, SizeOutsideTheRangeIsRefused)
{
    QString path = Suite(QStringLiteral("Documento.ovd"));
    int width = 0, height = 0;
    ExpectBoxes(1);
    EXPECT_FALSE(Ask(path, width, height, [&](frmNewDocument& form) {
        // The scroll bar runs backwards, with Min greater than Max, so code that limits a value
        // must not take Min for the lower bound.
        EXPECT_EQ(form.vsbWidth->Min(), 1280);
        EXPECT_EQ(form.vsbWidth->Max(), 320);
        form.optResolut(2)->click();
        form.txtWidth->setText(QStringLiteral("2000"));
        form.cmdOk->click();
        EXPECT_EQ(form.txtWidth->text(), QStringLiteral("640"));
        EXPECT_TRUE(form.isVisible());
        form.cmdCancel->click();
    }));
    EXPECT_EQ(m_prompts.Messages(), QStringList(QStringLiteral("Il valore deve essere compreso tra 320 e 1280.")));
    EXPECT_EQ(path, Suite(QStringLiteral("Documento.ovd")));
    EXPECT_EQ(width, 0);
}

TEST_F(NewDocument, RefusedPathsKeepTheDialogOpen)
{
    // One row is what the user types, the message it brings and the icon of that message.
    struct Case { QString typed; QString message; MsgIcon icon; };
    // The two incomplete paths get an exclamation mark, the malformed ones a critical icon. "C;"
    // fails as a disk name, whereas "Q:" is well formed but no drive of that letter is there. The
    // blank in "lavori \" sits at the end of a folder name, which is refused just as one before
    // the name.
    const Case cases[] = {
        {QStringLiteral("C:\\"), kBothNeeded, MsgIcon::Exclamation},
        {QStringLiteral("C:\\lavori\\\\a.ovd"), kBothNeeded, MsgIcon::Exclamation},
        {QStringLiteral("C;\\lavori\\a.ovd"), QStringLiteral("Il nome del disco specificato non è valido."), MsgIcon::Critical},
        {QStringLiteral("Q:\\lavori\\a.ovd"), QStringLiteral("L'unità disco selezionata non è valida."), MsgIcon::Critical},
        {QStringLiteral("c:\\lavori\\a*b.ovd"), kForbidden, MsgIcon::Critical},
        {QStringLiteral("c:\\lavori \\a.ovd"), kBlanks, MsgIcon::Critical},
    };
    QString path = Suite(QStringLiteral("Documento.ovd"));
    int width = 0, height = 0;
    ExpectBoxes(int(std::size(cases)));
    EXPECT_FALSE(Ask(path, width, height, [&](frmNewDocument& form) {
        // All rows are tried in one run of the dialog, so this also shows that a refusal does not
        // hinder the next attempt.
        for (const Case& c : cases) {
            form.txtFileName->setText(c.typed);
            form.cmdOk->click();
            EXPECT_TRUE(form.isVisible()) << c.typed.toStdString();
        }
        form.cmdCancel->click();
    }));
    // The counts must agree before the loop uses one index for both lists.
    ASSERT_EQ(m_prompts.Asked().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(m_prompts.Asked()[i].text, cases[i].message) << i;
        EXPECT_EQ(m_prompts.Asked()[i].icon, cases[i].icon) << i;
    }
}

TEST_F(NewDocument, AnExistingFileIsReplacedOnlyWhenTheUserAgrees)
{
    Write(QStringLiteral("esiste.ovd"), "x");
    QString path = Suite(QStringLiteral("Documento.ovd"));
    int width = 0, height = 0;
    // The first OK meets the No and leaves the form open; the second meets the Yes and is accepted
    // with the same name.
    m_prompts.AnswerMessage(MsgResult::No).AnswerMessage(MsgResult::Yes);
    EXPECT_TRUE(Ask(path, width, height, [&](frmNewDocument& form) {
        // The name is typed without extension, yet the question is about esiste.ovd: the extension
        // is added before the form looks for an existing file.
        form.txtFileName->setText(Suite(QStringLiteral("esiste")));
        form.cmdOk->click();
        EXPECT_TRUE(form.isVisible());
        form.cmdOk->click();
    }));
    EXPECT_EQ(path, Suite(QStringLiteral("esiste.ovd")));
    // The question names the file in the system's form, although the result above is in the
    // suite's.
    EXPECT_EQ(m_prompts.Asked().at(0).text,
              QStringLiteral("Il file ") + ShownPath(Suite(QStringLiteral("esiste.ovd")))
                  + QStringLiteral(" esiste già. Vuoi sostituirlo ?"));
}

// Choosing a folder rewrites the box with a numbered name in that folder. A drive's root gives
// just "/", and deleting the last typed character leads back to that root, not to an empty box.
TEST_F(NewDocument, FoldersAndDrivesProposeNames)
{
    // Writing a file is a way to get the subfolder that the list is sent to below.
    Write(QStringLiteral("sotto\\a.txt"), "x");
    QString path = Suite(QStringLiteral("Documento.ovd"));
    int width = 0, height = 0;
    EXPECT_FALSE(Ask(path, width, height, [&](frmNewDocument& form) {
        form.dirFilePath->setPath(Suite(QStringLiteral("sotto")));
        EXPECT_EQ(form.txtFileName->text(), ShownPath(Suite(QStringLiteral("sotto\\Documento001.ovd"))));
        form.dirFilePath->setPath(QStringLiteral("C:\\"));
        EXPECT_EQ(form.txtFileName->text(), QStringLiteral("/")); // a drive's root: the bare root
        form.txtFileName->setText(QStringLiteral("x"));
        form.txtFileName->setFocus();
        form.txtFileName->end(false);
        QTest::keyClick(form.txtFileName, Qt::Key_Backspace);
        EXPECT_EQ(form.txtFileName->text(), QStringLiteral("/"));
        form.cmdCancel->click();
    }));
}

// The box takes the path in the system's own form or in the suite's, and
// the caller always gets the suite's.
TEST_F(NewDocument, TypedPathsInEitherFormGiveTheSuitePath)
{
    struct Case { const char* row; QString typed; QString expected; };
    // The expected path is built from the home folder of whoever runs the test, since "~" is
    // replaced by it.
    const QString home = SuitePath(QDir::homePath());
    // A doubled slash in the system's form is reduced to one and accepted, unlike the doubled
    // backslash in the suite's form that the refusal test lists. The third row also gets its
    // missing extension.
    const Case cases[] = {
        {"system form", HostPath(Suite(QStringLiteral("uno.ovd"))), Suite(QStringLiteral("uno.ovd"))},
        {"home folder", QStringLiteral("~/corsi/due.ovd"), home + QStringLiteral("\\corsi\\due.ovd")},
        {"suite form", Suite(QStringLiteral("tre")), Suite(QStringLiteral("tre.ovd"))},
        {"double slashes", HostPath(m_suite) + QStringLiteral("//quattro.ovd"), Suite(QStringLiteral("quattro.ovd"))},
    };
    for (const Case& c : cases) {
        QString path = Suite(QStringLiteral("Documento.ovd"));
        int width = 0, height = 0;
        EXPECT_TRUE(Ask(path, width, height, [&](frmNewDocument& form) {
            form.txtFileName->setText(c.typed);
            form.cmdOk->click();
        })) << c.row;
        EXPECT_EQ(path, c.expected) << c.row;
    }
    // Only a path that names a folder and a document is taken.
    QString path = Suite(QStringLiteral("Documento.ovd"));
    int width = 0, height = 0;
    ExpectBoxes(1);
    EXPECT_FALSE(Ask(path, width, height, [&](frmNewDocument& form) {
        // The bare root names neither a folder nor a document, so it is refused with the message
        // for an incomplete path.
        form.txtFileName->setText(QStringLiteral("/"));
        form.cmdOk->click();
        EXPECT_TRUE(form.isVisible());
        form.cmdCancel->click();
    }));
    EXPECT_EQ(m_prompts.Messages(), QStringList(kBothNeeded));
}

TEST_F(NewDocument, UnreadyDriveIsReportedAndTheListGoesBack)
{
    // Set before the form is opened, so that its drive list includes e:, which points to a place
    // that does not exist.
    qputenv("BREVANO_DRIVES", "E=/percorso/che/non/esiste");
    QString path = Suite(QStringLiteral("Documento.ovd"));
    int width = 0, height = 0;
    ExpectBoxes(1);
    EXPECT_FALSE(Ask(path, width, height, [&](frmNewDocument& form) {
        // The list shows the drive's place on the system and keeps its name.
        const int drive = form.drvFileDrive->findData(QStringLiteral("e:"));
        EXPECT_EQ(form.drvFileDrive->itemText(drive), QStringLiteral("/percorso/che/non/esiste/"));
        // The first entry is the system's root, which the suite knows as drive c:.
        EXPECT_EQ(form.drvFileDrive->itemText(0), QStringLiteral("/"));
        // The message and the return to the earlier drive both happen inside this call, so the
        // next line already finds c: again.
        form.drvFileDrive->setCurrentIndex(drive);
        EXPECT_EQ(form.drvFileDrive->Drive(), QStringLiteral("c:"));
        form.cmdCancel->click();
    }));
    // The variable belongs to the whole process and would outlast the dialog.
    qunsetenv("BREVANO_DRIVES");
    EXPECT_EQ(m_prompts.Messages(), QStringList(QStringLiteral("Impossibile accedere a /percorso/che/non/esiste/\n\nPeriferica non pronta.")));
}
