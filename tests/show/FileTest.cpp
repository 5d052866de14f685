// Saving, opening, the backup, the bitmap, and slides that cannot be read.
#include "ShowTestSupport.h"

#include "model/classMxObjImage.h"
#include "model/classMxObjText.h"
#include "model/classPlyDocument.h"
#include "platform/core/UserPaths.h"
#include "show/Global.h"
#include "show/frmBuilder.h"
#include "show/frmMain.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>

using namespace showtest;

namespace {

// Checks what reaches the disk when slides are saved, restored, exported or opened, and what the
// editor keeps when one of these fails. The tests usually begin from one saved slide holding a
// background, a picture and a text, then compare file bytes, the drawn stage and the slide's
// state. Helpers that read and write take names relative to the test folder, while the program is
// handed the full path. Expected message boxes are answered in advance, in the order they will
// appear.
class Files : public ShowTest
{
protected:
    // A new slide with a picture and a text, saved.
    QString SavedSlide(const QString& name)
    {
        Start();
        NewSlide(name);
        // The picture lies in img and not beside the slide, so tests can see whether it is brought
        // into the slide's folder.
        show::Global::InsertImage(Picture(QStringLiteral("img/blu.png"), Qt::blue, QSize(120, 80)));
        Main().mnuInsertText->trigger();
        Main().mnuFileSave->trigger();
        // A save that worked clears the modified mark. Tests that need unsaved changes must
        // therefore edit the slide again.
        EXPECT_FALSE(Slide()->Modified());
        return Suite(name);
    }
};

// A version-2.0 slide: a header record whose identifier field (offset 14)
// holds the mark, and nothing else.
QByteArray Slide20(const QByteArray& mark)
{
    QByteArray record(1270, '\0');
    // Overwrites as many bytes as the mark has, so the record stays 1270 bytes long. A mark of 10
    // characters fills offsets 14 to 23.
    record.replace(14, mark.size(), mark);
    return record;
}

} // namespace

TEST_F(Files, SavedSlideReopensWithTheSamePicture)
{
    const QString file = SavedSlide(QStringLiteral("doc/Diapo.ply"));
    // The file starts with the slide's identifier and holds three objects.
    const QByteArray bytes = Read(QStringLiteral("doc/Diapo.ply"));
    EXPECT_EQ(bytes.left(8), model::classPlyDocument::msID_Normal());
    // The object count follows the 8-byte identifier as four bytes, lowest first, so 03 00 00 00
    // is 3.
    EXPECT_EQ(bytes.mid(8, 4), QByteArray::fromHex("03000000"));
    EXPECT_TRUE(Exists(QStringLiteral("doc/blu.png")));
    // Kept to compare the drawing pixel by pixel once the slide has been read back from disk.
    const QImage before = Stage();
    ASSERT_FALSE(before.isNull());

    // The program is stopped and started again with the file, so nothing held in memory can stand
    // in for what was saved.
    Stop();
    Start(file);
    ASSERT_EQ(Slide()->Count(), 3);
    EXPECT_EQ(Stage(), before);
    EXPECT_EQ(show::Program().SelectedObject, 1);
    // Save writes nothing while the slide is not modified.
    QFile::remove(Host(QStringLiteral("doc/Diapo.ply")));
    // The file was removed first, so a save that wrote anything would make it appear again.
    Main().mnuFileSave->trigger();
    EXPECT_FALSE(Exists(QStringLiteral("doc/Diapo.ply")));
}

TEST_F(Files, SaveAsBitmapWritesTheStageAndKeepsTheSlide)
{
    const QString file = SavedSlide(QStringLiteral("doc/Diapo.ply"));
    // Leaves an unsaved change, so the last check can show that writing a bitmap does not count as
    // saving the slide.
    Main().mnuInsertText->trigger();
    AnswerFileDialog(Suite(QStringLiteral("doc/foto.bmp")), [&] { Main().mnuFileSaveAs->trigger(); });
    QImage written(Host(QStringLiteral("doc/foto.bmp")));
    ASSERT_FALSE(written.isNull());
    // An image reader may recognise a file by its content whatever its extension, so the two
    // signature bytes show that it really is a bitmap.
    EXPECT_EQ(Read(QStringLiteral("doc/foto.bmp")).left(2), QByteArray("BM"));
    // Images of different pixel formats never compare equal, so both sides are brought to the same
    // one first.
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), Stage().convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(Slide()->FileName(), file);
    EXPECT_TRUE(Slide()->Modified());
}

TEST_F(Files, SaveAsIntoAnotherFolderBringsTheFiles)
{
    SavedSlide(QStringLiteral("doc/Diapo.ply"));
    // Writing a file into it makes sure the target folder is there before the slide is saved to
    // it.
    Write(QStringLiteral("altro/.keep"), "");
    AnswerFileDialog(Suite(QStringLiteral("altro/Copia.ply")), [&] { Main().mnuFileSaveAs->trigger(); });
    EXPECT_EQ(Slide()->FileName(), Suite(QStringLiteral("altro/Copia.ply")));
    EXPECT_TRUE(Exists(QStringLiteral("altro/blu.png")));
    EXPECT_EQ(show::Program().SelectedObject, -1);
    EXPECT_EQ(Main().windowTitle(), QStringLiteral("Brevano Show 3.0 - ") + platform::ShownPath(Suite(QStringLiteral("altro/Copia.ply"))));
}

TEST_F(Files, BackupIsMadeAndRestored)
{
    // Set before the helper starts the program, so the setting holds from the first save on.
    SetIni(QStringLiteral("DoBackup"), QStringLiteral("Yes"));
    const QString file = SavedSlide(QStringLiteral("doc/Diapo.ply"));
    const QByteArray first = Read(QStringLiteral("doc/Diapo.ply"));
    // No backup yet: the first save had no file to keep.
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    Main().mnuFileRestore->trigger();
    // Cutting three characters takes off "ply" but keeps the dot, so Diapo.ply becomes Diapo.sbk.
    EXPECT_EQ(Prompts().Messages().last(), QStringLiteral("Non è possibile trovare il file di backup ")
                                               + file.left(file.size() - 3) + QStringLiteral("sbk."));
    Main().mnuInsertText->trigger();
    Main().mnuFileSave->trigger();
    // The second save kept the earlier file as the backup: it equals the version with three
    // objects, while the slide now has four.
    EXPECT_EQ(Read(QStringLiteral("doc/Diapo.sbk")), first);
    EXPECT_EQ(Slide()->Count(), 4);
    Main().UpdateRestoreMenu();
    EXPECT_TRUE(Main().mnuFileRestore->isEnabled());

    Prompts().AnswerMessage(platform::MsgResult::Yes);
    Main().mnuFileRestore->trigger();
    // Restoring puts the backup's bytes in the slide's file and loads it, so the added text is
    // gone from the screen as well.
    EXPECT_EQ(Read(QStringLiteral("doc/Diapo.ply")), first);
    EXPECT_EQ(Slide()->Count(), 3);
    EXPECT_FALSE(Main().mnuEditUndo->isEnabled());
}

TEST_F(Files, FailedSavesKeepTheSlideAndItsName)
{
    const QString file = SavedSlide(QStringLiteral("doc/Diapo.ply"));
    Main().mnuInsertText->trigger();
    // A folder that cannot be written: a file stands where the folder should
    // be, which no user's rights can get past.
    Write(QStringLiteral("chiusa"), "un file");
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    show::Global::SaveSlideAs(Suite(QStringLiteral("chiusa/Nuova.ply")));
    EXPECT_TRUE(Prompts().Messages().last().startsWith(QStringLiteral("Non è stato possibile copiare il file ")));
    EXPECT_EQ(Slide()->FileName(), file);
    EXPECT_TRUE(Slide()->Modified());

    // The save question: Yes with a failing save keeps the slide on screen.
    Slide()->setFileName(Suite(QStringLiteral("chiusa/Nuova.ply")));
    // Yes answers the save question and Ok the message about the failed save. The new slide is
    // then given up, because going on would lose the unsaved text.
    Prompts().AnswerMessage(platform::MsgResult::Yes).AnswerMessage(platform::MsgResult::Ok);
    Main().mnuFileNewSlide->trigger();
    EXPECT_EQ(Slide()->FileName(), Suite(QStringLiteral("chiusa/Nuova.ply")));
    EXPECT_EQ(Slide()->Count(), 4);
    EXPECT_EQ(show::Global::ActiveDocument(), 1);
    EXPECT_EQ(Read(QStringLiteral("chiusa")), QByteArray("un file"));
}

TEST_F(Files, DamagedAndProtectedSlidesAreRefused)
{
    const QString good = SavedSlide(QStringLiteral("doc/Diapo.ply"));
    struct Case
    {
        const char* name;
        QByteArray content;
        QString message;
    };
    // The identifier is good and the count says five objects, but only two bytes follow, so
    // reading runs out of data.
    QByteArray damaged = model::classPlyDocument::msID_Normal() + QByteArray::fromHex("05000000") + "xx";
    QByteArray locked = Read(QStringLiteral("doc/Diapo.ply"));
    // Only the first 8 bytes change. The rest is a slide that opens normally, so the identifier
    // alone causes the refusal.
    locked.replace(0, 8, model::classPlyDocument::msID_ReadOnly());
    const Case cases[] = {
        {"rotta.ply", damaged, QStringLiteral("Errore di lettura nel file ")},
        {"chiusa.ply", locked, QStringLiteral("La diapositiva è protetta e non può essere modificata")},
        {"vecchia.ply", Slide20(":-)bs20:-("), QStringLiteral("La diapositiva è protetta e non può essere modificata")},
    };
    for (const Case& c : cases) {
        const QString file = Write(QStringLiteral("doc/") + c.name, c.content);
        Prompts().AnswerMessage(platform::MsgResult::Ok);
        show::Global::OpenShowDocument(file);
        // Only the start is compared, because the read error goes on with the file's name.
        EXPECT_TRUE(Prompts().Messages().last().startsWith(c.message)) << c.name;
        // The slide that was there stays, on the screen too.
        EXPECT_EQ(Slide()->FileName(), good) << c.name;
        EXPECT_EQ(show::Global::ActiveDocument(), 1) << c.name;
    }
    // An old slide without the protection mark converts.
    show::Global::OpenShowDocument(Write(QStringLiteral("doc/vecchia2.ply"), Slide20(":-)bs20 ")));
    EXPECT_EQ(show::Global::ActiveDocument(), 1);
    EXPECT_EQ(Slide()->FileName(), Suite(QStringLiteral("doc/vecchia2.ply")));
    // Another extension does nothing.
    show::Global::OpenShowDocument(Suite(QStringLiteral("doc/blu.png")));
    EXPECT_EQ(Slide()->FileName(), Suite(QStringLiteral("doc/vecchia2.ply")));
}

TEST_F(Files, NewSlideAsksBeforeReplacingAFile)
{
    Start();
    const QString existing = SlideFile(QStringLiteral("c/Diapo.ply"), 320, 240);
    const QByteArray kept = Read(QStringLiteral("c/Diapo.ply"));
    // No keeps the dialog open for another name.
    Prompts().AnswerMessage(platform::MsgResult::No);
    WithDialog(
        [&](QDialog& dialog) {
            // This name is taken, so the question comes up and gets the queued No. The dialog must
            // still be open for the second name.
            FillNewDocument(dialog, QStringLiteral("c/Diapo.ply"), 640);
            ASSERT_TRUE(dialog.isVisible());
            FillNewDocument(dialog, QStringLiteral("c/Altra.ply"), 640);
        },
        [&] { Main().mnuFileNewSlide->trigger(); });
    // Exactly one message: the second name was free and raised no question.
    EXPECT_EQ(Prompts().Messages(),
              QStringList{QStringLiteral("Il file ") + platform::ShownPath(existing)
                                      + QStringLiteral(" esiste già. Vuoi sostituirlo ?")});
    EXPECT_EQ(Slide()->FileName(), Suite(QStringLiteral("c/Altra.ply")));
    EXPECT_EQ(Read(QStringLiteral("c/Diapo.ply")), kept);
}

TEST_F(Files, ClosingWithAModifiedSlideAndCancelKeepsIt)
{
    Start();
    NewSlide(QStringLiteral("d/Diapo.ply"));
    Main().mnuInsertText->trigger();
    Prompts().AnswerMessage(platform::MsgResult::Cancel);
    Main().close();
    // Cancel stops the close, so the program has not ended and can be asked to exit again below.
    EXPECT_EQ(Ends(), 0);
    EXPECT_TRUE(Slide()->Modified());
    // No gives up the changes and lets the exit go on. The window state is written to the settings
    // on the way out.
    Prompts().AnswerMessage(platform::MsgResult::No);
    Main().mnuFileExit->trigger();
    EXPECT_EQ(Ends(), 1);
    EXPECT_TRUE(IniText().contains(QStringLiteral("MainWindowState=")));
}
