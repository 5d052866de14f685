/*
 * Drives classFileDialog through the form it shows: a test writes files under the suite folder,
 * sets up a dialog and passes Run a callback that plays the user while the form is open. The
 * outcome is then read from Modified, FileName and CollectFile. Message boxes are announced or
 * answered beforehand and checked afterwards through Prompts. Suite and Host give two spellings of
 * one place, the backslash path the dialog returns and the host path it shows. The last folder,
 * the current folder and the BREVANO_DRIVES variable outlive a single dialog, so the order of
 * steps within a test matters.
 */
#include "tests/common/filedialog/FileDialogTestSupport.h"

#include "common/FileKinds.h"
#include "common/classFileDialog.h"
#include "common/frmFileDialog.h"

#include "platform/core/UserPaths.h"
#include "platform/ui/DriveList.h"
#include "platform/ui/FolderList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace common;
using namespace filedialogtest;
using platform::MsgIcon;
using platform::MsgResult;
using platform::ShownPath;

namespace {

// A type is a name and its patterns parted by a bar, several patterns by semicolons; the two parts
// fill the type list and the hidden extension list.
const QString kPly = QStringLiteral("Diapositiva Show (*.ply)|*.ply|");
const QString kBmp = QStringLiteral("Immagini (*.bmp)|*.bmp|");

// Keeps the order shown, so comparing the result checks the sorting as well.
QStringList Items(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

QStringList Items(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

QString InternalError(const QString& message)
{
    return QStringLiteral("Errore interno:") + QChar(10) + message;
}

} // namespace

// Adds the two steps the tests share: running a dialog under a scripted user, and typing a name
// and confirming it.
class FileDialog : public FileDialogTest
{
protected:
    // Runs the dialog; the user works on the shown form and closes it.
    void Run(classFileDialog& dialog, qint32 action, const std::function<void(frmFileDialog&)>& user)
    {
        // The hook has to be in place before ShowDialog, which returns once the form is closed; it
        // hands the shown form to the callback.
        platform::ModalHook hook([&](QDialog& shown) {
            auto* form = qobject_cast<frmFileDialog*>(&shown);
            ASSERT_NE(form, nullptr);
            user(*form);
        });
        dialog.ShowDialog(action);
        // Exactly one dialog was shown, and the callback itself closed it, by OK or by Annulla.
        EXPECT_EQ(hook.Calls(), 1);
        EXPECT_EQ(hook.LeftOpen(), 0);
    }

    // OK either closes the form or, on a refusal, leaves it open; callers tell the two apart with
    // isVisible.
    static void TypeAndOk(frmFileDialog& form, const QString& text)
    {
        form.txtFileName->setText(text);
        form.CmbOK->click();
    }
};

TEST_F(FileDialog, ListsTheFolderByTypeWithoutRegardToCaseAndHidesDotFiles)
{
    Write(QStringLiteral("doc\\Uno.PLY"), "x");
    Write(QStringLiteral("doc\\due.ply"), "x");
    Write(QStringLiteral("doc\\.nascosto.ply"), "x");
    Write(QStringLiteral("doc\\foto.Bmp"), "x");
    Write(QStringLiteral("doc\\sotto\\tre.ply"), "x");
    Write(QStringLiteral("doc\\.cache\\x.ply"), "x");
    classFileDialog dialog;
    dialog.AddFileType(kPly);
    // This pattern is in capitals while the file is foto.Bmp, so a match that minds case would
    // list nothing.
    dialog.AddFileType(QStringLiteral("Immagini|*.jpg;*.BMP|"));
    dialog.setFileName(QStringLiteral("  ") + Suite(QStringLiteral("doc\\due.ply")) + QStringLiteral("  "));
    EXPECT_EQ(dialog.FileName(), Suite(QStringLiteral("doc\\due.ply")));
    Run(dialog, 0, [&](frmFileDialog& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Scegli il file da aprire"));
        // Places from the twips of the form, 15 to a pixel.
        EXPECT_EQ(form.txtFileName->geometry(), QRect(36, 8, 291, 19));
        EXPECT_EQ(form.filFileName->geometry(), QRect(172, 36, 155, 214));
        EXPECT_EQ(form.Label3->text(), QStringLiteral("File:"));
        EXPECT_EQ(form.chkPreview->text(), QStringLiteral("Anteprima"));
        EXPECT_EQ(form.chkCollectFile->text(), QStringLiteral("Copia nella cartella di lavoro"));
        EXPECT_EQ(form.CmbOK->text(), QStringLiteral("&OK"));
        EXPECT_EQ(form.CmbAnnulla->text(), QStringLiteral("&Annulla"));
        EXPECT_TRUE(form.cboExtension->isHidden());
        EXPECT_EQ(Items(form.cboFileType), QStringList({QStringLiteral("Diapositiva Show (*.ply)"),
                                                         QStringLiteral("Immagini")}));
        // Rows match those of the type list: row 1, Immagini, stands beside "*.jpg;*.BMP".
        EXPECT_EQ(Items(form.cboExtension), QStringList({QStringLiteral("*.ply"), QStringLiteral("*.jpg;*.BMP")}));
        EXPECT_EQ(form.drvFileDrive->Drive(), QStringLiteral("c:"));
        EXPECT_EQ(form.dirFilePath->Path(), Suite(QStringLiteral("doc")));
        EXPECT_EQ(form.txtFileName->text(), Host(QStringLiteral("doc/due.ply")));
        // Sorted without regard to case: by character codes "Uno.PLY" would come before "due.ply".
        EXPECT_EQ(Items(form.filFileName), QStringList({QStringLiteral("due.ply"), QStringLiteral("Uno.PLY")}));
        // The folder list ends with the folder's own folders, hidden ones left out.
        EXPECT_EQ(Items(form.dirFilePath).last().trimmed(), QStringLiteral("sotto"));
        EXPECT_EQ(Items(form.dirFilePath).filter(QStringLiteral(".cache")), QStringList());
        form.cboFileType->setCurrentIndex(1);
        EXPECT_EQ(Items(form.filFileName), QStringList(QStringLiteral("foto.Bmp")));
        form.filFileName->setCurrentRow(0);
        EXPECT_EQ(form.txtFileName->text(), Host(QStringLiteral("doc/foto.Bmp")));
        form.CmbOK->click();
    });
    EXPECT_TRUE(dialog.Modified());
    EXPECT_EQ(dialog.FileName(), Suite(QStringLiteral("doc\\foto.Bmp")));
    // True here although the test does not set it: copying into the working folder is the default.
    EXPECT_TRUE(dialog.CollectFile());
}

TEST_F(FileDialog, CancelKeepsTheNameButTheNextDialogOpensWhereTheUserWent)
{
    Write(QStringLiteral("a\\b\\nota.txt"), "x");
    // Each dialog is a new object, so what the second one knows of the first must come from state
    // kept outside them.
    const auto dialogOf = [] {
        auto dialog = std::make_unique<classFileDialog>();
        dialog->AddFileType(QStringLiteral("Testo (*.txt)|*.txt|"));
        dialog->setPreviewControlType(1);
        return dialog;
    };
    auto first = dialogOf();
    // a\x.txt is not written; the proposed name is good for its folder, and cancelling returns it
    // unchanged.
    first->setFileName(Suite(QStringLiteral("a\\x.txt")));
    Run(*first, 0, [&](frmFileDialog& form) {
        EXPECT_FALSE(form.chkPreview->isChecked());
        form.chkPreview->click();
        // Moving the folder list is enough to change the remembered folder, though the dialog is
        // then cancelled.
        form.dirFilePath->setPath(Suite(QStringLiteral("a\\b")));
        form.CmbAnnulla->click();
    });
    EXPECT_FALSE(first->Modified());
    EXPECT_EQ(first->FileName(), Suite(QStringLiteral("a\\x.txt")));

    auto second = dialogOf();
    Run(*second, 0, [&](frmFileDialog& form) {
        EXPECT_EQ(form.dirFilePath->Path(), Suite(QStringLiteral("a\\b")));
        // Without a proposed file the box holds just the folder, with a slash at its end.
        EXPECT_EQ(form.txtFileName->text(), Host(QStringLiteral("a/b/")));
        EXPECT_FALSE(form.chkPreview->isChecked()); // only a confirmed choice is kept
        form.chkPreview->click();
        form.filFileName->setCurrentRow(0);
        form.CmbOK->click();
    });
    ASSERT_TRUE(second->Modified());

    // The last folder is taken away to show that the preview choice, confirmed with OK in the
    // second dialog, is remembered apart from it.
    ASSERT_TRUE(QDir(Host(QStringLiteral("a\\b"))).removeRecursively());
    auto third = dialogOf();
    Run(*third, 0, [&](frmFileDialog& form) {
        EXPECT_TRUE(form.chkPreview->isChecked());
        form.CmbAnnulla->click();
    });
}

// Without a proposed file a dialog opens in the folder of the document the
// file is for, else where the last dialog was, else in the program's current
// folder; never in a folder that is gone.
TEST_F(FileDialog, OpensInTheDocumentsFolderElseTheLastOneElseTheCurrentOne)
{
    for (const char* folder : {"doc", "ultima", "corrente"})
        Write(QString::fromLatin1(folder) + QStringLiteral("\\a.txt"), "x");
    // The current folder belongs to the process, so it is noted here and put back at the end.
    const QString current = platform::CurrentFolder();
    platform::SetCurrentFolder(Suite(QStringLiteral("corrente")));
    // The rows depend on their order, since closing a dialog sets the last folder for the next.
    // The second row opens in doc and stays there, so the third, without a document, opens in doc;
    // the fourth goes to ultima, where the fifth then opens.
    struct Case
    {
        const char* name;
        QString docPath;
        QString goTo; // where the user goes before closing
        QString opensIn;
    };
    const Case cases[] = {
        {"the current folder on the first dialog", QString(), Suite(QStringLiteral("ultima")),
         Suite(QStringLiteral("corrente"))},
        {"the document's folder before the last one", Suite(QStringLiteral("doc")) + QStringLiteral("\\"),
         QString(), Suite(QStringLiteral("doc"))},
        {"the last folder without a document", QString(), QString(), Suite(QStringLiteral("doc"))},
        {"a document folder that is gone", Suite(QStringLiteral("manca")), Suite(QStringLiteral("ultima")),
         Suite(QStringLiteral("doc"))},
        {"the last folder again", QString(), QString(), Suite(QStringLiteral("ultima"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        classFileDialog dialog;
        dialog.AddFileType(QStringLiteral("Testo (*.txt)|*.txt|"));
        dialog.setDocPath(c.docPath);
        Run(dialog, 0, [&](frmFileDialog& form) {
            EXPECT_EQ(form.dirFilePath->Path(), c.opensIn);
            if (!c.goTo.isEmpty())
                form.dirFilePath->setPath(c.goTo);
            form.CmbAnnulla->click();
        });
    }
    // With the last folder deleted and no document given, the current folder is the one choice
    // left.
    ASSERT_TRUE(QDir(Host(QStringLiteral("ultima"))).removeRecursively());
    classFileDialog gone;
    gone.AddFileType(QStringLiteral("Testo (*.txt)|*.txt|"));
    Run(gone, 0, [&](frmFileDialog& form) {
        EXPECT_EQ(form.dirFilePath->Path(), Suite(QStringLiteral("corrente")));
        form.CmbAnnulla->click();
    });
    platform::SetCurrentFolder(current);
}

// The list of types is as wide as its longest name needs, and the dialog
// grows with it: nothing of the right column leaves the dialog.
TEST_F(FileDialog, EveryTypeNameShowsWhole)
{
    const QStringList names{QStringLiteral("Presentazione Show (*.shw)"),
                            QStringLiteral("Vers. 5.0 Uncompressed (*.tif)"),
                            QStringLiteral("QuickTime for Windows (*.mov;*.qt)")};
    classFileDialog dialog;
    for (const QString& name : names)
        dialog.AddFileType(name + QStringLiteral("|*.x|"));
    Run(dialog, 0, [&](frmFileDialog& form) {
        const QRect inside = form.rect();
        for (int i = 0; i < names.size(); ++i) {
            // Each name is measured while selected, as the closed list shows just the current row.
            form.cboFileType->setCurrentIndex(i);
            // The text, the arrow beside it and the frame.
            const int needed = form.cboFileType->fontMetrics().horizontalAdvance(names[i]);
            EXPECT_GT(form.cboFileType->width(), needed + 16) << names[i].toStdString();
        }
        for (QWidget* control : std::initializer_list<QWidget*>{form.cboFileType, form.picPanel, form.chkCollectFile,
                                                                form.CmbOK, form.CmbAnnulla})
            EXPECT_TRUE(inside.contains(control->geometry())) << control->objectName().toStdString();
        // The buttons could both be inside the form and still cover each other.
        EXPECT_FALSE(form.CmbOK->geometry().intersects(form.CmbAnnulla->geometry()));
        form.CmbAnnulla->click();
    });
}

TEST_F(FileDialog, DefaultExtensionAndTheTypesDecideTheName)
{
    struct Case
    {
        const char* name;
        QStringList types;
        QString typed;
        QString chosen; // empty: refused
    };
    const QString all = QStringLiteral("Tutti i file (*.*)|*.*|");
    // A name without an extension takes that of the first pattern, whole: "foto" with
    // "*.jpeg;*.jpg" becomes foto.jpeg, while "*.*" adds nothing. A typed extension may come from
    // a type further down the list, as x.qt does while Filmati AVI comes first. Three letters that
    // begin a longer entry pass, htm for "*.html", but the single q does not pass for "*.qt".
    const Case cases[] = {
        {"added from the type", {kPly}, QStringLiteral("nuova"), QStringLiteral("nuova.ply")},
        {"after a final dot", {kPly}, QStringLiteral("nuova."), QStringLiteral("nuova.ply")},
        {"a long extension stays", {QStringLiteral("Pagine web|*.htm;*.html|")}, QStringLiteral("index.html"),
         QStringLiteral("index.html")},
        {"jpeg stays", {QStringLiteral("JPEG|*.jpg;*.jpeg|")}, QStringLiteral("foto.jpeg"), QStringLiteral("foto.jpeg")},
        {"whole first pattern", {QStringLiteral("JPEG|*.jpeg;*.jpg|")}, QStringLiteral("foto"),
         QStringLiteral("foto.jpeg")},
        {"no name.*", {all}, QStringLiteral("nome"), QStringLiteral("nome")},
        {"any extension with *.*", {all}, QStringLiteral("nome.xyz"), QStringLiteral("nome.xyz")},
        {"any list counts",
         {QStringLiteral("Filmati AVI|*.avi|"), QStringLiteral("Tutti i file|*.avi;*.mov;*.qt;*.mpg;*.mpv;*.mp2;*.fli;*.flc")},
         QStringLiteral("x.qt"), QStringLiteral("x.qt")},
        {"Windows Media among the videos", common::VideoFileTypes(), QStringLiteral("film.wmv"),
         QStringLiteral("film.wmv")},
        {"and under its other name", common::VideoFileTypes(), QStringLiteral("film.asf"), QStringLiteral("film.asf")},
        {"three letters inside a longer one", {QStringLiteral("Pagine|*.html|")}, QStringLiteral("x.htm"),
         QStringLiteral("x.htm")},
        {"another extension", {kPly}, QStringLiteral("x.bmp"), QString()},
        {"a short one is a whole entry", {QStringLiteral("Filmati|*.avi;*.qt|")}, QStringLiteral("x.q"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        classFileDialog dialog;
        for (const QString& type : c.types)
            dialog.AddFileType(type);
        // A refused name is expected in the message in its typed form, so no extension may have
        // been added to it.
        const QString path = Suite(c.chosen.isEmpty() ? c.typed : c.chosen);
        if (c.chosen.isEmpty())
            ExpectBoxes(1);
        // None of these names exists on disk, and action 2 takes them all the same, where action 0
        // reports a missing file.
        Run(dialog, 2, [&](frmFileDialog& form) {
            // Bare names are completed with the folder shown, so this decides the expected path.
            form.dirFilePath->setPath(m_suite);
            TypeAndOk(form, c.typed);
            // After a refusal the form is still open and has to be cancelled, or Run would count
            // it as left open.
            if (form.isVisible()) {
                EXPECT_EQ(form.txtFileName->text(), c.typed);
                form.CmbAnnulla->click();
            }
        });
        EXPECT_EQ(dialog.Modified(), !c.chosen.isEmpty());
        if (c.chosen.isEmpty()) {
            EXPECT_EQ(Prompts().Asked().back().text,
                      ShownPath(path) + QStringLiteral("\nL'estensione inserita non è valida per l'operazione.\n"
                                            "Verificare che l'estensione specificata sia presente nella lista Tipo di file."));
        } else {
            EXPECT_EQ(dialog.FileName(), path);
        }
    }
}

TEST_F(FileDialog, BadInputLeavesTheDialogOpenWithTheTypedTextAndTouchesNoFile)
{
    // Only the .ply is written: esistente.bmp is missing as well as of the wrong type, and the box
    // speaks of the extension, so that check comes before the search for the file.
    Write(QStringLiteral("esistente.ply"), "x");
    struct Case
    {
        const char* name;
        // 0 opens an existing file, 1 saves under a name that may be new.
        qint32 action;
        QString typed;
        QString message;
        MsgIcon icon;
    };
    // 304 characters, beyond the 255 that Linux file systems commonly allow a name, so creating
    // the file must fail.
    const QString longName = Suite(QString(300, QLatin1Char('a')) + QStringLiteral(".ply"));
    const Case cases[] = {
        {"no file name", 1, QString(), QStringLiteral("E' necessario specificare il nome di un file."),
         MsgIcon::Exclamation},
        {"a missing folder", 1, Suite(QStringLiteral("manca\\nuova.ply")),
         QStringLiteral("La cartella specificata non esiste: \n") + Host(QStringLiteral("manca")), MsgIcon::Critical},
        {"a path that cannot be created", 1, longName,
         ShownPath(longName) + QStringLiteral("\nIl percorso specificato non è valido."), MsgIcon::Critical},
        {"a forbidden character", 1, Suite(QStringLiteral("a*b.ply")),
         QStringLiteral("Un percorso non può contenere i seguenti caratteri:\n                        \\/:?\"\"<>|"),
         MsgIcon::Critical},
        {"an extension not in the types", 0, Suite(QStringLiteral("esistente.bmp")),
         Host(QStringLiteral("esistente.bmp"))
             + QStringLiteral("\nL'estensione inserita non è valida per l'operazione.\n"
                              "Verificare che l'estensione specificata sia presente nella lista Tipo di file."),
         MsgIcon::Exclamation},
        {"a file that is not there", 0, Suite(QStringLiteral("manca.ply")),
         Host(QStringLiteral("manca.ply"))
             + QStringLiteral("\nImpossibile trovare il file.\nVerificare che il percorso e il nome del file siano corretti."),
         MsgIcon::Exclamation},
    };
    // Saving tries out a name by creating it; comparing the tree after every row shows whether a
    // trial file or folder was left behind.
    const QStringList before = Tree();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        classFileDialog dialog;
        dialog.AddFileType(kPly);
        ExpectBoxes(1);
        Run(dialog, c.action, [&](frmFileDialog& form) {
            TypeAndOk(form, c.typed);
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(form.txtFileName->text(), c.typed);
            form.CmbAnnulla->click();
        });
        EXPECT_FALSE(dialog.Modified());
        ASSERT_FALSE(Prompts().Asked().empty());
        EXPECT_EQ(Prompts().Asked().back().text, c.message);
        EXPECT_EQ(Prompts().Asked().back().icon, c.icon);
        EXPECT_EQ(Tree(), before);
    }
}

TEST_F(FileDialog, SavingOverAFileAsksAndLeavesItForTheCallerToReplace)
{
    Write(QStringLiteral("vecchia.ply"), "contenuto");
    const QString path = Suite(QStringLiteral("vecchia.ply"));
    // Answers are used in the order queued: No keeps the form open after the first OK, Yes lets
    // the second one through.
    Prompts().AnswerMessage(MsgResult::No).AnswerMessage(MsgResult::Yes);
    classFileDialog dialog;
    dialog.AddFileType(kPly);
    Run(dialog, 1, [&](frmFileDialog& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Salva il file come..."));
        TypeAndOk(form, path);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(Read(QStringLiteral("vecchia.ply")), "contenuto");
        form.CmbOK->click();
    });
    EXPECT_TRUE(dialog.Modified());
    EXPECT_EQ(dialog.FileName(), path);
    // Read after Yes, so a dialog that emptied or deleted the file on confirmation would be
    // caught.
    EXPECT_EQ(Read(QStringLiteral("vecchia.ply")), "contenuto");
    ASSERT_EQ(Prompts().Asked().size(), 2u);
    for (const auto& asked : Prompts().Asked()) {
        EXPECT_EQ(asked.text, ShownPath(path) + QStringLiteral("\nFile già esistente.\n\nSostituire il file?"));
        EXPECT_EQ(asked.icon, MsgIcon::Exclamation);
        EXPECT_EQ(asked.buttons, platform::MsgButtons::YesNo);
    }

    // A new name is tried and taken away again.
    const QStringList before = Tree();
    // No answer is queued for this dialog: a name not yet on disk raises no question.
    classFileDialog fresh;
    fresh.AddFileType(kPly);
    fresh.setTitle(QStringLiteral("Salva la diapositiva"));
    Run(fresh, 1, [&](frmFileDialog& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Salva la diapositiva"));
        form.dirFilePath->setPath(m_suite);
        TypeAndOk(form, QStringLiteral("nuova"));
    });
    EXPECT_EQ(fresh.FileName(), Suite(QStringLiteral("nuova.ply")));
    EXPECT_EQ(Tree(), before);
}

// On Linux drive C: is the host root, so every file under /home shares the
// top folder "c:\home" and those under the system's temporary folder
// "c:\tmp": the rule keeps a document's files on the same top folder or
// drive.
TEST_F(FileDialog, OpeningKeepsTheDocumentMovable)
{
    // Maps drive D: to a folder of the suite, so that a second drive exists; it has to be set
    // before a dialog reads the drives.
    qputenv("BREVANO_DRIVES", (QStringLiteral("D=") + Host(QStringLiteral("d"))).toLocal8Bit());
    Write(QStringLiteral("d\\altro\\a.bmp"), "x");
    Write(QStringLiteral("immagini\\b.bmp"), "x");
    const QString away = QStringLiteral("d:\\altro\\a.bmp");

    classFileDialog refused;
    refused.AddFileType(kBmp);
    refused.setDocPath(QStringLiteral("c:\\lavori\\doc"));
    // The rule applies to files that stay where they are; with copying on, as ticked further down,
    // the same file is taken.
    refused.setCollectFile(false);
    ExpectBoxes(1);
    Run(refused, 0, [&](frmFileDialog& form) {
        EXPECT_FALSE(form.chkCollectFile->isChecked());
        TypeAndOk(form, away);
        EXPECT_TRUE(form.isVisible());
        form.chkCollectFile->click();
        form.CmbOK->click();
    });
    // Just the top folders are named: c:\lavori\doc gives /lavori, and the file's altro folder is
    // given by its place on the host.
    EXPECT_EQ(Prompts().Messages().value(0),
              QStringLiteral("Per poter garantire la trasportabilità del documento è necessario che la cartella "
                             "principale del file selezionato sia la stessa di quella del documento.\n"
                             "Cartella principale documento: /lavori\n"
                             "Cartella principale file selezionato: ")
                  + Host(QStringLiteral("d/altro")));
    EXPECT_TRUE(refused.Modified());
    EXPECT_TRUE(refused.CollectFile());
    // The name still points to drive D: ticking the box changes CollectFile, not the path handed
    // back.
    EXPECT_EQ(refused.FileName(), away);

    // A box that cannot be changed: left out, no rule, and nothing to copy.
    classFileDialog fixed;
    fixed.AddFileType(kBmp);
    fixed.setDocPath(QStringLiteral("c:\\lavori\\doc"));
    fixed.setCollectFileEnabled(false);
    Run(fixed, 0, [&](frmFileDialog& form) {
        EXPECT_FALSE(form.chkCollectFile->isVisible());
        EXPECT_FALSE(form.chkCollectFile->isEnabled());
        EXPECT_TRUE(form.chkCollectFile->isChecked());
        TypeAndOk(form, away);
    });
    EXPECT_TRUE(fixed.Modified());
    // The hidden box is still ticked, but CollectFile is false, so callers have to ask the dialog
    // and not the box.
    EXPECT_FALSE(fixed.CollectFile());

    // Two folders under the same top folder of the host.
    classFileDialog near;
    near.AddFileType(kBmp);
    // doc and immagini are siblings below one top folder; the rule compares the first folder of
    // each path, so having copying off is no obstacle here.
    near.setDocPath(Suite(QStringLiteral("doc")));
    near.setCollectFile(false);
    Run(near, 0, [&](frmFileDialog& form) { TypeAndOk(form, Suite(QStringLiteral("immagini\\b.bmp"))); });
    EXPECT_TRUE(near.Modified());
    EXPECT_FALSE(near.CollectFile());
    // The variable belongs to the process and would give later tests a drive D.
    qunsetenv("BREVANO_DRIVES");
}

TEST_F(FileDialog, EachProgramHasItsOwnFolderRule)
{
    using Rule = AppContext::Variant::FileFolderRule;
    Write(QStringLiteral("pres\\sotto\\a.bmp"), "x");
    // pres2 begins with the letters of pres, so comparing the paths as plain text would take it
    // for a subfolder.
    Write(QStringLiteral("pres2\\a.bmp"), "x");
    struct Case
    {
        const char* name;
        Rule rule;
        QString file;
        QString message; // empty: taken
    };
    const Case cases[] = {
        {"show: a subfolder", Rule::InDocumentFolder, Suite(QStringLiteral("pres\\sotto\\a.bmp")), QString()},
        {"show: a sibling sharing the name's start", Rule::InDocumentFolder, Suite(QStringLiteral("pres2\\a.bmp")),
         QStringLiteral("Per poter garantire la trasportabilità del documento è necessario che il file selezionato "
                        "risieda nella stessa cartella della presentazione oppure in una sua sottocartella.\n"
                        "Cartella della presentazione: ")
             + Host(QStringLiteral("pres")) + QStringLiteral("\nCartella del file selezionato: ")
             + Host(QStringLiteral("pres2"))},
        {"form and package builder: any file", Rule::AnyFile, Suite(QStringLiteral("pres2\\a.bmp")), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rule comes from the program's variant, so it is set before the dialog checks a file.
        m_program.context().variant().fileDialogFolderRule = c.rule;
        classFileDialog dialog;
        dialog.AddFileType(kBmp);
        dialog.setDocPath(Suite(QStringLiteral("pres\\")));
        // Copying is on by default; with it off the file has to stay where it is, and the folder
        // rule matters.
        dialog.setCollectFile(false);
        if (!c.message.isEmpty())
            ExpectBoxes(1);
        Run(dialog, 0, [&](frmFileDialog& form) {
            TypeAndOk(form, c.file);
            if (form.isVisible())
                form.CmbAnnulla->click();
        });
        EXPECT_EQ(dialog.Modified(), c.message.isEmpty());
        if (!c.message.isEmpty()) {
            EXPECT_EQ(Prompts().Asked().back().text, c.message);
        }
    }
}

TEST_F(FileDialog, TypedHostPathsAndRelativeNamesBecomeSuitePaths)
{
    Write(QStringLiteral("a.ply"), "x");
    Write(QStringLiteral("sotto\\b.ply"), "x");
    // The folder shown is sotto: "..\a.ply" climbs to the suite's folder, b.ply is found inside
    // sotto, and the host path, being absolute, takes no account of the folder.
    const struct
    {
        QString typed;
        QString chosen;
    } cases[] = {
        {Host(QStringLiteral("a.ply")), Suite(QStringLiteral("a.ply"))},
        {QStringLiteral("..\\a.ply"), Suite(QStringLiteral("a.ply"))},
        {QStringLiteral("b.ply"), Suite(QStringLiteral("sotto\\b.ply"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        classFileDialog dialog;
        dialog.AddFileType(kPly);
        Run(dialog, 0, [&](frmFileDialog& form) {
            form.dirFilePath->setPath(Suite(QStringLiteral("sotto")));
            TypeAndOk(form, c.typed);
        });
        EXPECT_EQ(dialog.FileName(), c.chosen);
    }
}

TEST_F(FileDialog, WrongTypesAndPreviewKindsAreReported)
{
    // Two boxes come from AddFileType, one from setting the preview kind, and two from ShowDialog,
    // which finds no type and meets the wrong kind again.
    ExpectBoxes(5);
    classFileDialog dialog;
    // Four characters, one under the least length of five.
    dialog.AddFileType(QStringLiteral("*.ab"));
    // Long enough, but its pattern lacks the "*." in front.
    dialog.AddFileType(QStringLiteral("Testo|txt|"));
    dialog.setPreviewControlType(3);
    Run(dialog, 0, [&](frmFileDialog& form) {
        // Both types were turned away, so the list is empty; the form is shown all the same.
        EXPECT_EQ(form.cboFileType->count(), 0);
        EXPECT_FALSE(form.chkPreview->isEnabled());
        form.CmbAnnulla->click();
    });
    const QString kind = InternalError(QStringLiteral("classFileDialog.SetPreviewControl: Controllo per l'anteprima non valido"));
    EXPECT_EQ(Prompts().Messages(),
              QStringList({InternalError(QStringLiteral("classFileDialog.AddFileType: tipo non corretto (meno di 5 caratteri)")),
                           InternalError(QStringLiteral("classFileDialog.AddFileType: tipo non corretto (non nel formato *.xyz)")),
                           kind, InternalError(QStringLiteral("classFileDialog.ShowDialog: Nessun formato impostato.")),
                           kind}));
}

TEST_F(FileDialog, ADriveThatCannotBeReadGoesBackToTheFoldersDrive)
{
    // The folder nessuna is not created, so drive E: has a name but cannot be read.
    qputenv("BREVANO_DRIVES", (QStringLiteral("E=") + Host(QStringLiteral("nessuna"))).toLocal8Bit());
    ExpectBoxes(1);
    classFileDialog dialog;
    dialog.AddFileType(kPly);
    Run(dialog, 0, [&](frmFileDialog& form) {
        const QString folder = form.dirFilePath->Path();
        // Choosing the drive runs the whole reaction at once, the message and the return to c:, so
        // the checks can follow directly.
        form.drvFileDrive->setDrive(QStringLiteral("e:"));
        EXPECT_EQ(form.drvFileDrive->Drive(), QStringLiteral("c:"));
        EXPECT_EQ(form.dirFilePath->Path(), folder);
        form.CmbAnnulla->click();
    });
    qunsetenv("BREVANO_DRIVES");
    // The drive is named by its place on the system, as the list shows it.
    EXPECT_EQ(Prompts().Messages(), QStringList(QStringLiteral("Impossibile accedere a ") + Host(QStringLiteral("nessuna/"))
                                                + QStringLiteral("\n\nPeriferica non pronta.")));
    EXPECT_EQ(Prompts().Asked().back().icon, MsgIcon::Critical);
}
