// New, open, save, save as and restore of form documents and their databases.
#include "FormTestSupport.h"

#include "dbforms/classFrxDocument.h"
#include "form/FormProgram.h"
#include "form/Global.h"
#include "form/frmDocInfo.h"
#include "form/frmMain.h"
#include "platform/core/UserPaths.h"
#include "tests/platform/dao/DaoTestSupport.h"
#include "tests/support/JetFile.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace formtest;

namespace {

// Works on real files in the test's folder. Whether a file was left alone is judged by its digest,
// and whether a field reached the database by its schema.
class Documents : public FormTest
{
protected:
    // A saved table form with one text field, "t/Tabella.frt" and its database.
    void SavedTable()
    {
        // The result is a form of two objects, the background and the field, and a database with
        // the column Field_1. The tests below count on both numbers.
        NewForm("t/Tabella.frt");
        Main().mnuInsertTextField->trigger();
        Main().mnuFileSave->trigger();
        ASSERT_FALSE(Document()->Modified());
        ASSERT_TRUE(Exists("t/Tabella.frt"));
    }
    QByteArray Sum(const QString& name) const
    {
        return QCryptographicHash::hash(Read(name), QCryptographicHash::Sha1);
    }
};

} // namespace

TEST_F(Documents, NewNameWithoutExtensionAndProposedFolder)
{
    // Has to be set before Start, because the start dialog opens inside it. The name is typed
    // without an extension and must come back as a list form, "n/Senza.frl".
    OnStartDialogs([&](QDialog& dialog) { FillNewDocument(dialog, Suite("n/Senza")); });
    QDir().mkpath(Host("n"));
    Start(QString(), QStringLiteral("-4"));
    ASSERT_TRUE(Document());
    EXPECT_EQ(Document()->FileName(), Suite("n/Senza.frl"));
    // The database is created together with the new document, but the form file is not.
    EXPECT_TRUE(Exists("n/Senza.mdb"));
    EXPECT_FALSE(Exists("n/Senza.frl"));
    // Unchanged until the first edit: Save writes nothing.
    Main().mnuFileSave->trigger();
    EXPECT_FALSE(Exists("n/Senza.frl"));
}

TEST_F(Documents, NewOverAnExistingFormAsksAgainOnNo)
{
    Start();
    SavedTable();
    const QByteArray before = Sum("t/Tabella.frt");
    // The dialog's own question, then ours: No asks for a name again.
    int asked = 0;
    // The first dialog takes the name of the existing form. The second one, which the No brings
    // up, is cancelled, or the asking would go on.
    platform::ModalHook hook([&](QDialog& dialog) {
        ++asked;
        if (asked == 1)
            FillNewDocument(dialog, Suite("t/Tabella.frt"));
        else
            dialog.reject();
    });
    Prompts()
        .AnswerMessage(platform::MsgResult::Yes)
        .AnswerMessage(platform::MsgResult::No);
    Main().mnuFileNewForm->trigger();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Sum("t/Tabella.frt"), before);
    ASSERT_TRUE(Document());
    // Giving up must leave the old form open with both its objects, and its database with the
    // column it had.
    EXPECT_EQ(Document()->Doc().size(), 2u);
    EXPECT_TRUE(Schema("t/Tabella.mdb").contains(QStringLiteral("Field_1")));
}

TEST_F(Documents, NewOverAnExistingFormReplacesFormAndDatabaseOnYes)
{
    Start();
    SavedTable();
    Prompts()
        .AnswerMessage(platform::MsgResult::Yes)
        .AnswerMessage(platform::MsgResult::Yes);
    WithDialog([&](QDialog& dialog) { FillNewDocument(dialog, Suite("t/Tabella.frt")); },
               [&] { Main().mnuFileNewForm->trigger(); });
    ASSERT_TRUE(Document());
    // Only the background is left. The old form file is gone and no new one is written before a
    // save, while the database is there again, this time without Field_1.
    EXPECT_EQ(Document()->Doc().size(), 1u);
    EXPECT_FALSE(Exists("t/Tabella.frt"));
    EXPECT_TRUE(Exists("t/Tabella.mdb"));
    EXPECT_FALSE(Schema("t/Tabella.mdb").contains(QStringLiteral("Field_1")));
}

TEST_F(Documents, OpenByExtension)
{
    Start();
    SavedTable();
    // The program is started afresh so that no document is open, and the check after choosing the
    // database really shows that nothing was opened.
    Stop();
    Start();
    // A chosen ".mdb" does nothing.
    AnswerFileDialog(Suite("t/Tabella.mdb"), [&] { Main().mnuFileOpen->trigger(); });
    EXPECT_FALSE(Document());
    AnswerFileDialog(Suite("t/Tabella.frt"), [&] { Main().mnuFileOpen->trigger(); });
    ASSERT_TRUE(Document());
    EXPECT_EQ(Document()->Doc().size(), 2u);
    EXPECT_EQ(Main().Mode(), 1);
    // The last call to the panel has to be the recent file entry, with the full path of the form.
    EXPECT_EQ(Panel().Calls().last(), QStringLiteral("AddRecentFile(") + Suite("t/Tabella.frt") + QLatin1Char(')'));
}

TEST_F(Documents, BadInputLeavesEverythingAsItWas)
{
    Start();
    SavedTable();
    // A missing form beside its database: the warning, the database untouched.
    Write("m/Gone.mdb", Read("t/Tabella.mdb"));
    const QByteArray database = Sum("m/Gone.mdb");
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    // Called directly, without the file dialog, so that a path that does not exist can get this
    // far.
    form::Global::OpenFormDocument(Suite("m/Gone.frt"));
    EXPECT_EQ(Prompts().Messages().last(), QStringLiteral("Il file ") + platform::ShownPath(Suite("m/Gone.frt")) + QStringLiteral(" non esiste"));
    EXPECT_EQ(Sum("m/Gone.mdb"), database);
    EXPECT_EQ(Document()->FileName(), Suite("t/Tabella.frt"));

    // A damaged form: its own message; the open form stays with its database.
    Write("d/Rotto.frt", QByteArray("\x08\x0C\x09\x0D\x17\x05\x02\x12\xFF\xFF", 10));
    Write("d/Rotto.mdb", Read("t/Tabella.mdb"));
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    form::Global::OpenFormDocument(Suite("d/Rotto.frt"));
    EXPECT_EQ(Document()->FileName(), Suite("t/Tabella.frt"));
    EXPECT_EQ(Main().Mode(), 1);
    // The prepared Ok was used up, which proves that the damaged form did raise a message.
    EXPECT_TRUE(Prompts().AllAnswered());
    // The name alone would not show that the open form still has its database. A new field does:
    // its column must appear in "t/Tabella.mdb".
    Main().mnuInsertTextField->trigger();
    EXPECT_TRUE(Schema("t/Tabella.mdb").contains(QStringLiteral("Field_2")));

    // A folder that cannot be made: the warning, the open form kept.
    Write("blocked", "a file where a folder should be");
    Prompts()
        .AnswerMessage(platform::MsgResult::Yes)
        .AnswerMessage(platform::MsgResult::Ok)
        .AnswerMessage(platform::MsgResult::Ok);
    // "blocked" is an ordinary file, so no folder can be made beneath it.
    WithDialog([&](QDialog& dialog) { FillNewDocument(dialog, Suite("blocked/sub/Altra.frt")); },
               [&] { form::Global::NewFormDocument(0); });
    EXPECT_EQ(Document()->FileName(), Suite("t/Tabella.frt"));
    // More than one message comes up on this path, so the warning is looked for among all of them,
    // and a failure prints the whole list.
    EXPECT_TRUE(Prompts().Messages().contains(QStringLiteral("Errore nella creazione del percorso")))
        << Prompts().Messages().join(QLatin1Char('|')).toStdString();
}

TEST_F(Documents, SaveAsDatabaseCopyAndNewForm)
{
    Start();
    SavedTable();
    const QString caption = Main().windowTitle();
    // With a database extension only the data is copied: no form file appears, and the document
    // keeps its name and caption.
    AnswerFileDialog(Suite("t/copia.mdb"), [&] { Main().mnuFileSaveAs->trigger(); });
    EXPECT_TRUE(Exists("t/copia.mdb"));
    EXPECT_FALSE(Exists("t/copia.frt"));
    EXPECT_EQ(Main().windowTitle(), caption);
    EXPECT_EQ(Document()->FileName(), Suite("t/Tabella.frt"));
    EXPECT_TRUE(Schema("t/copia.mdb").contains(QStringLiteral("Field_1")));

    QDir().mkpath(Host("n"));
    // With a form extension the document itself moves: form and database are written under the new
    // name, and later work goes there.
    AnswerFileDialog(Suite("n/Nuova.frt"), [&] { Main().mnuFileSaveAs->trigger(); });
    EXPECT_EQ(Document()->FileName(), Suite("n/Nuova.frt"));
    EXPECT_TRUE(Exists("n/Nuova.frt"));
    EXPECT_TRUE(Schema("n/Nuova.mdb").contains(QStringLiteral("Field_1")));
    EXPECT_EQ(Main().windowTitle(), QStringLiteral("Brevano Form 2.0 - ") + platform::ShownPath(Suite("n/Nuova.frt")));
    // New fields go to the new database now.
    Main().mnuInsertTextField->trigger();
    EXPECT_TRUE(Schema("n/Nuova.mdb").contains(QStringLiteral("Field_2")));
    // The old database must not get the new column, or the form would still be tied to it.
    EXPECT_FALSE(Schema("t/Tabella.mdb").contains(QStringLiteral("Field_2")));
}

TEST_F(Documents, RestoreBringsBackTheFormBeforeTheLastSave)
{
    // Backups are switched on before the program starts. Each save over an existing form then
    // keeps the previous one as ".frk".
    SetIni(QStringLiteral("DoBackup"), QStringLiteral("Yes"));
    Start();
    SavedTable();
    // The form as first saved, with two objects. The second save adds a text, so the backup must
    // equal these bytes, and restoring must bring the count back from three to two.
    const QByteArray first = Read("t/Tabella.frt");
    Main().mnuInsertText->trigger();
    Main().mnuFileSave->trigger();
    ASSERT_TRUE(Exists("t/Tabella.frk"));
    EXPECT_EQ(Read("t/Tabella.frk"), first);
    Prompts().AnswerMessage(platform::MsgResult::Yes);
    Main().mnuFileRestore->trigger();
    EXPECT_EQ(Read("t/Tabella.frt"), first);
    ASSERT_TRUE(Document());
    EXPECT_EQ(Document()->Doc().size(), 2u);
}

TEST_F(Documents, InformationRowsAndTotal)
{
    Start();
    SavedTable();
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(Host("t/sfondo.bmp")));
    // Sizes are shown in units of 1000 bytes with the rest cut off, so a file of 2454 bytes reads
    // as "2 KB".
    const qint64 pictureBytes = QFileInfo(Host("t/sfondo.bmp")).size();
    // The picture becomes a linked file of the form by being its background, which gives the first
    // row of the list.
    form::Global::SetFormBackground(Suite("t/sfondo.bmp"));
    Main().mnuFileSave->trigger();
    QStringList rows;
    QString total;
    QString label;
    WithDialog(
        [&](QDialog& dialog) {
            // The cast to a reference throws if some other dialog comes up, so the rows cannot be
            // read from the wrong window.
            auto& info = dynamic_cast<form::frmDocInfo&>(dialog);
            EXPECT_EQ(info.windowTitle(), QStringLiteral("Informazioni"));
            for (int i = 0; i < info.lvwListObj->topLevelItemCount(); ++i) {
                const auto* row = info.lvwListObj->topLevelItem(i);
                rows << row->text(0) + QLatin1Char('|') + row->text(1) + QLatin1Char('|') + row->text(2);
            }
            total = info.txtTotal->text();
            label = info.lblInfo->text();
            // The dialog is modal, and the menu command returns only once it is closed.
            info.cmbOK->click();
        },
        [&] { Main().mnuOptionsInfo->trigger(); });
    ASSERT_EQ(rows.size(), 2) << rows.join(QLatin1Char(';')).toStdString();
    EXPECT_EQ(rows.at(0), QStringLiteral("sfondo.bmp|") + QString::number(pictureBytes / 1000) + QStringLiteral(" KB|Sfondo"));
    EXPECT_TRUE(rows.at(1).startsWith(QStringLiteral("Tabella.mdb|"))) << rows.at(1).toStdString();
    EXPECT_TRUE(rows.at(1).endsWith(QStringLiteral("|Database Dati")));
    EXPECT_EQ(label, QStringLiteral("File collegati alla tabella:"));
    // Each size is cut to whole thousands before adding: three files of 1900 bytes give 3 KB, not
    // 5. The form file counts in the total although it has no row of its own.
    const qint64 expected = pictureBytes / 1000 * 1000 + QFileInfo(Host("t/Tabella.mdb")).size() / 1000 * 1000
        + QFileInfo(Host("t/Tabella.frt")).size() / 1000 * 1000;
    EXPECT_EQ(total, QString::number(expected / 1000) + QStringLiteral(" KB  "));
}

TEST_F(Documents, DatabaseThatCannotBeCreatedKeepsTheOpenForm)
{
    Start();
    SavedTable();
    // A database of that name is there already: it is never replaced unasked.
    Write("x/Busy.mdb", Read("t/Tabella.mdb"));
    const QByteArray database = Sum("x/Busy.mdb");
    Prompts().AnswerMessage(platform::MsgResult::Ok).AnswerMessage(platform::MsgResult::Ok);
    // The form name is free but the database name beside it is taken, so creation fails at the
    // database.
    WithDialog([&](QDialog& dialog) { FillNewDocument(dialog, Suite("x/Busy.frt")); },
               [&] { Main().mnuFileNewForm->trigger(); });
    EXPECT_EQ(Prompts().Messages().last(),
              QStringLiteral("Impossibile creare il database ") + platform::ShownPath(Suite("x/Busy.mdb")) + QLatin1Char('.'));
    EXPECT_EQ(Sum("x/Busy.mdb"), database);
    ASSERT_TRUE(Document());
    EXPECT_EQ(Document()->FileName(), Suite("t/Tabella.frt"));
    EXPECT_EQ(Main().Mode(), 1);
    // After the failure the form that stayed open must still be able to add a column to its own
    // database.
    Main().mnuInsertTextField->trigger();
    EXPECT_TRUE(Schema("t/Tabella.mdb").contains(QStringLiteral("Field_2")));
}

TEST_F(Documents, SaveAsRefusesTheFormsOwnFilesAndRestoreNeedsABackup)
{
    Start();
    SavedTable();
    const QByteArray database = Sum("t/Tabella.mdb");
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    // The target is the very database the form is using, so one message refuses it and the bytes
    // stay the same.
    AnswerFileDialog(Suite("t/Tabella.mdb"), [&] { Main().mnuFileSaveAs->trigger(); });
    EXPECT_EQ(Prompts().Messages().size(), 1);
    EXPECT_EQ(Sum("t/Tabella.mdb"), database);
    EXPECT_EQ(Document()->FileName(), Suite("t/Tabella.frt"));

    Prompts().AnswerMessage(platform::MsgResult::Ok);
    // The form has been saved only once, so there was no earlier version to keep as a backup.
    form::Global::RestoreFormDocument();
    EXPECT_EQ(Prompts().Messages().last(),
              QStringLiteral("Non è possibile trovare il file di backup ") + Suite("t/Tabella.frk") + QLatin1Char('.'));
    EXPECT_EQ(Document()->FileName(), Suite("t/Tabella.frt"));
}

TEST_F(Documents, AFormOverADatabaseOfTheOlderFormatIsSavedAsWithTheConvertedRecords)
{
    Start();
    SavedTable();
    Stop();
    using testsupport::JetColumn;
    // With the program stopped, the database is replaced by one in the older Jet format, holding a
    // single record, "Uno", in the same table and columns.
    Write("t/Tabella.mdb", testsupport::JetDatabase({{QStringLiteral("Tabella"),
                                                      {{QStringLiteral("Nodo"), JetColumn::Integer},
                                                       {QStringLiteral("Field_1"), JetColumn::Text}},
                                                      {{-1, QStringLiteral("Uno")}}}}));
    const QByteArray original = Sum("t/Tabella.mdb");
    Start();
    // Yes accepts the conversion, which puts a converted copy beside the original,
    // "t/Tabella.brevano.mdb", for the form to work on.
    Prompts().AnswerMessage(platform::MsgResult::Yes);
    form::Global::OpenFormDocument(Suite("t/Tabella.frt"));
    ASSERT_TRUE(Document());
    ASSERT_TRUE(Exists("t/Tabella.brevano.mdb"));

    // The original is neither the form's database nor a place to copy it to.
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    AnswerFileDialog(Suite("t/Tabella.mdb"), [&] { Main().mnuFileSaveAs->trigger(); });
    // One message for the conversion and one refusing the copy.
    EXPECT_EQ(Prompts().Messages().size(), 2);
    EXPECT_EQ(Sum("t/Tabella.mdb"), original);

    QDir().mkpath(Host("n"));
    AnswerFileDialog(Suite("n/Nuova.frt"), [&] { Main().mnuFileSaveAs->trigger(); });
    EXPECT_EQ(Document()->FileName(), Suite("n/Nuova.frt"));
    // The record comes from the converted copy, and its table now bears the new form's name, Nuova
    // instead of Tabella.
    EXPECT_EQ(daotest::Sqlite(Host("n/Nuova.mdb"), QStringLiteral("SELECT Field_1 FROM Nuova")), QStringLiteral("Uno"));
    EXPECT_EQ(Sum("t/Tabella.mdb"), original);
}
