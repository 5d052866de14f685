// The editor's document: the type by name, saving with the backup copies,
// the save prompt of every close, bad files, and the editor's file dialog.
#include "TextTestSupport.h"

#include "common/frmFileDialog.h"
#include "common/frmFileDlgControls.h"
#include "platform/core/Error.h"
#include "platform/core/UserPaths.h"
#include "platform/richtext/ATX32.h"
#include "text/BackupChain.h"
#include "text/Global.h"
#include "text/frmBuilder.h"
#include "text/frmMain.h"
#include "tests/support/FileTrials.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextDocument>

using namespace texttest;
using text::Global::NthToken;

namespace {

// A test whose editor starts with a new text and the given backup level.
class Document : public TextTest
{
protected:
    // The level has to be in the settings before the editor starts. A test that needs another
    // level in a running editor sets Program().Settings().BackUpLevel instead, as the failed save
    // further down does.
    void StartWithLevel(int level)
    {
        SetIni(QStringLiteral("BackUpLevel"), QString::number(level));
        Start(QString(), QStringLiteral("-3"));
    }

    // Replaces the text by a plain one, as typed.
    void Type(const QString& text)
    {
        // Inserting over the full selection is an edit like typing, so the text counts as changed
        // afterwards. The tests rely on that when they check DataChanged or expect a save prompt.
        Text().selectAll();
        Text().insertPlainText(text);
    }

    // Runs code whose file dialog is cancelled.
    void CancelDialog(const std::function<void()>& code)
    {
        // The handler is handed over together with the code, because the dialog opens in the
        // middle of that code and has to be answered there.
        WithDialog([](QDialog& dialog) { dialog.reject(); }, code);
    }
};

} // namespace

// Only the last extension of the file name itself is cut: "notes.old.atx" gives "notes.old". A dot
// in a folder name does not count, and a leading dot, as in ".profilo", begins the name and not an
// extension.
TEST(BackupNames, ComeFromTheFileNameOnly)
{
    struct Case
    {
        QString path;
        QString base;
    };
    const Case cases[] = {
        {QStringLiteral("C:\\a\\notes.old.atx"), QStringLiteral("C:\\a\\notes.old")},
        {QStringLiteral("C:\\my.dir\\notes"), QStringLiteral("C:\\my.dir\\notes")},
        {QStringLiteral("C:\\a\\.profilo"), QStringLiteral("C:\\a\\.profilo")},
        {QStringLiteral("notes.rtf"), QStringLiteral("notes")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text::BackupChain::BaseName(c.path), c.base) << c.path.toStdString();
    // The folder has a dot and the name has none, so the endings must be added to the whole path.
    // The first copy ends in ".tbk", without a number; later ones carry theirs, as ".tb3".
    const text::BackupChain chain(QStringLiteral("C:\\my.dir\\notes"), 3);
    EXPECT_EQ(chain.Copy(1), QStringLiteral("C:\\my.dir\\notes.tbk"));
    EXPECT_EQ(chain.Copy(3), QStringLiteral("C:\\my.dir\\notes.tb3"));
}

// An index past the last part gives an empty string and no error, as does an empty text. The
// separator may be longer than one character and is then skipped as a whole: part 1 of "a::b::c"
// is "b".
TEST(NthToken, CountsFromZeroAndTheLastPartRunsToTheEnd)
{
    EXPECT_EQ(NthToken(0, QStringLiteral("a.b.c"), QStringLiteral(".")), QStringLiteral("a"));
    EXPECT_EQ(NthToken(2, QStringLiteral("a.b.c"), QStringLiteral(".")), QStringLiteral("c"));
    EXPECT_EQ(NthToken(3, QStringLiteral("a.b.c"), QStringLiteral(".")), QString());
    EXPECT_EQ(NthToken(1, QStringLiteral("a::b::c"), QStringLiteral("::")), QStringLiteral("b"));
    EXPECT_EQ(NthToken(0, QString(), QStringLiteral(".")), QString());
}

// A save at level n moves the old file into the first copy and shifts the copies before it up by
// one, dropping the one at place n. At level 2 "vecchio" goes to tbk and k1 to tb2, k2 is lost,
// and k3 in tb3 stays as it was, being beyond the level.
TEST_F(Document, EachLevelTurnsTheCopiesAndTheNewFileTakesTheName)
{
    struct Case
    {
        const char* name;
        int level;
        const char* file;     // in the test's folder
        const char* base;     // of the copies
        const char* copies[3]; // tbk, tb2, tb3 afterwards ("" none)
    };
    // Before each save: the file holds "vecchio", the copies "k1", "k2", "k3".
    const Case cases[] = {
        {"level 0 keeps no copy", 0, "a/notes.old.atx", "a/notes.old", {"k1", "k2", "k3"}},
        {"level 1", 1, "a/notes.old.atx", "a/notes.old", {"vecchio", "k2", "k3"}},
        {"level 2", 2, "a/notes.old.atx", "a/notes.old", {"vecchio", "k1", "k3"}},
        {"level 3", 3, "a/notes.old.atx", "a/notes.old", {"vecchio", "k1", "k2"}},
        {"level 3, a dotted folder and no dot", 3, "my.dir/notes", "my.dir/notes", {"vecchio", "k1", "k2"}},
    };
    // Each row gets a fresh editor and an emptied folder, since the level is set before the start
    // and the file count below would include what an earlier row left.
    for (const Case& c : cases) {
        const QString base = QString::fromLatin1(c.base);
        const QString file = QString::fromLatin1(c.file);
        Write(file, "vecchio");
        Write(base + QStringLiteral(".tbk"), "k1");
        Write(base + QStringLiteral(".tb2"), "k2");
        Write(base + QStringLiteral(".tb3"), "k3");
        StartWithLevel(c.level);
        Type(QStringLiteral("nuovo"));
        // The file was never opened in this editor: the text is a new one saved over an existing
        // name. The copies must turn all the same, as they depend on the file on disk.
        ASSERT_TRUE(text::Global::SaveTextAs(Suite(file))) << c.name;
        const QByteArray saved = Read(file);
        // The format follows the name here too. An ".atx" file is RTF, so only its start and the
        // typed word are checked; the name without an ending is plain text and must match to the
        // byte.
        EXPECT_TRUE(file.endsWith(QLatin1String(".atx")) ? saved.startsWith("{\\rtf") && saved.contains("nuovo")
                                                        : saved == "nuovo")
            << c.name << ": " << saved.constData();
        // Walks the expected copies in step with the extensions, so the list below must keep the
        // order of the copies field: tbk, tb2, tb3.
        int n = 0;
        for (const char* extension : {".tbk", ".tb2", ".tb3"})
            EXPECT_EQ(Read(base + QLatin1String(extension)), QByteArray(c.copies[n++])) << c.name << extension;
        EXPECT_EQ(Builder()->Caption(), Suite(file)) << c.name;
        // Both the new name and the cleared change mark belong to a successful save; the failing
        // saves below check that neither happens.
        EXPECT_FALSE(Text().DataChanged()) << c.name;
        // Nothing else is left in the folder: its four files.
        EXPECT_EQ(Tree().size(), 5) << c.name << "\n" << Tree().join(QLatin1Char('\n')).toStdString();
        // The editor is stopped before its folder is taken away, and the folder is made again
        // empty for the next row.
        Stop();
        QDir(Host(QString())).removeRecursively();
        QDir().mkpath(Host(QString()));
    }
}

// The level asks for a copy, but there is no old file to move into it. The single entry in the
// folder shows that no empty "primo.tbk" was made.
TEST_F(Document, AFirstSaveMakesNoCopy)
{
    StartWithLevel(1);
    Type(QStringLiteral("primo"));
    ASSERT_TRUE(text::Global::SaveTextAs(Suite(QStringLiteral("primo.txt"))));
    EXPECT_EQ(Read(QStringLiteral("primo.txt")), "primo");
    EXPECT_EQ(Tree().size(), 1);
}

TEST_F(Document, AFailingSaveKeepsTheFileItsCopiesTheNameAndTheChanges)
{
    Write(QStringLiteral("n.txt"), "vecchio");
    Write(QStringLiteral("n.tbk"), "k1");
    Write(QStringLiteral("n.tb2"), "k2");
    Write(QStringLiteral("n.tb3"), "k3");
    // Taken when the file and all three copies are in place; the folder is compared with it after
    // each failure, so every arrangement below has to be undone first.
    const QStringList before = Tree();
    StartWithLevel(3);
    text::Global::OpenText(Suite(QStringLiteral("n.txt")));
    Type(QStringLiteral("nuovo"));

    // Runs one save that must fail and checks what the user sees and keeps. The arrange step
    // prepares the cause just before the save; an empty path means the open file itself.
    const auto failing = [&](const char* name, const std::function<void()>& arrange,
                             const QString& path = QString()) {
        arrange();
        // Queued before the save, because the error message is shown and answered while SaveTextAs
        // is still running.
        Prompts().AnswerMessage(platform::MsgResult::Ok);
        const QString target = path.isEmpty() ? Suite(QStringLiteral("n.txt")) : path;
        EXPECT_FALSE(text::Global::SaveTextAs(target)) << name;
        // Checked first with ASSERT, as back() must not be called on an empty list. ASSERT returns
        // from the lambda only, which is why the lambda returns nothing.
        ASSERT_FALSE(Messages().isEmpty()) << name;
        EXPECT_TRUE(Messages().back().startsWith(QStringLiteral("Errore nella scrittura del file ") + platform::ShownPath(target) + '.'))
            << name << ": " << Messages().back().toStdString();
        EXPECT_EQ(Prompts().Asked().back().icon, platform::MsgIcon::Critical) << name;
        // The caption stays with the opened file even when the save went to another path, as in
        // the missing folder case.
        EXPECT_EQ(Builder()->Caption(), Suite(QStringLiteral("n.txt"))) << name;
        EXPECT_TRUE(Text().DataChanged()) << name;
        // Takes the hook away again, so that the next case fails by its own cause and not by this
        // one.
        text::BackupChain::SetStepHook({});
    };
    // The last move of the turn fails: the copies already moved come back.
    failing("the file cannot become the first copy", [] {
        // The hook is called with the name of each step and can make it fail by throwing. Throwing
        // only at "file" lets the older copies move first, so this case tests that they are moved
        // back.
        text::BackupChain::SetStepHook([](const QString& step) {
            if (step == QLatin1String("file"))
                throw platform::Error(70, QStringLiteral("Permesso negato"));
        });
    });
    EXPECT_EQ(Tree(), before);
    // A folder where the first copy goes: the rename is refused by the system.
    failing("a folder in the first copy's place", [&] {
        // The file has to go first, since a folder cannot be made under a name already in use. The
        // inner folder keeps it from being empty, so a plain remove cannot clear it out of the way
        // either.
        QFile::remove(Host(QStringLiteral("n.tbk")));
        QDir().mkpath(Host(QStringLiteral("n.tbk/dentro")));
    });
    // Puts the first copy back as it was, so that the comparison covers only what the failed save
    // did to the other files.
    QDir(Host(QStringLiteral("n.tbk"))).removeRecursively();
    Write(QStringLiteral("n.tbk"), "k1");
    EXPECT_EQ(Tree(), before);
    // A folder that does not exist: nothing is written and nothing moves.
    failing("a missing folder", [] {}, Suite(QStringLiteral("manca/n.txt")));
    EXPECT_EQ(Tree(), before);
}

// The question comes before the first move, so a refusal has nothing to put back: the folder, the
// file's rights and the unsaved changes all stay. After a yes the save goes on as usual, with the
// old text in the first copy.
TEST_F(Document, AReadOnlyFileIsMadeWritableOnlyWhenTheUserAgreesBeforeAnyCopyTurns)
{
    Write(QStringLiteral("ro.txt"), "vecchio");
    Write(QStringLiteral("ro.tbk"), "k1");
    // Done after writing the content and before the editor opens the file; from here on it can be
    // read but not written.
    QFile::setPermissions(Host(QStringLiteral("ro.txt")), QFile::ReadOwner | QFile::ReadUser);
    const QStringList before = Tree();
    StartWithLevel(1);
    text::Global::OpenText(Suite(QStringLiteral("ro.txt")));
    Type(QStringLiteral("nuovo"));

    Prompts().AnswerMessage(platform::MsgResult::No);
    EXPECT_FALSE(text::Global::SaveTextAs(Suite(QStringLiteral("ro.txt"))));
    EXPECT_EQ(Prompts().Asked().back().text, Suite(QStringLiteral("ro.txt")) + QStringLiteral(
                                                 "\nIl file è di sola lettura.\n\nVuoi renderlo modificabile e salvare il testo?"));
    EXPECT_EQ(Prompts().Asked().back().buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(Tree(), before);
    EXPECT_FALSE(QFileInfo(Host(QStringLiteral("ro.txt"))).permissions() & QFile::WriteOwner);
    EXPECT_TRUE(Text().DataChanged());

    // The same save again, now agreed to. At level 1 "vecchio" replaces "k1" in ro.tbk, which
    // shows that the read-only file was turned like any other.
    Prompts().AnswerMessage(platform::MsgResult::Yes);
    EXPECT_TRUE(text::Global::SaveTextAs(Suite(QStringLiteral("ro.txt"))));
    EXPECT_EQ(Read(QStringLiteral("ro.txt")), "nuovo");
    EXPECT_EQ(Read(QStringLiteral("ro.tbk")), "vecchio");
}

// New, open and quit share one rule: the old text goes only after "no" or a "yes" whose save
// succeeded. A save that fails, or whose file dialog is cancelled, counts as a cancel, so the
// text, its name and its changes stay.
TEST_F(Document, EveryCloseAsksAndACancelledOrFailedSaveActsAsCancel)
{
    enum class Close { New, Open, Quit };
    // How the save ends if the answer leads to one. Rows answered with no or cancel carry Done as
    // well, where it has no effect.
    enum class Save { Done, DialogCancelled, Failed };
    struct Case
    {
        const char* name;
        Close close;
        platform::MsgResult answer;
        bool named;   // the text has a file
        Save save;
        bool kept;    // the text stays on screen
        const char* file; // the file afterwards
    };
    const Case cases[] = {
        {"new, yes", Close::New, platform::MsgResult::Yes, true, Save::Done, false, "modificato"},
        {"new, no", Close::New, platform::MsgResult::No, true, Save::Done, false, "vecchio"},
        {"new, cancel", Close::New, platform::MsgResult::Cancel, true, Save::Done, true, "vecchio"},
        {"open, yes", Close::Open, platform::MsgResult::Yes, true, Save::Done, false, "modificato"},
        {"open, cancel", Close::Open, platform::MsgResult::Cancel, true, Save::Done, true, "vecchio"},
        {"quit, yes", Close::Quit, platform::MsgResult::Yes, true, Save::Done, false, "modificato"},
        {"quit, no", Close::Quit, platform::MsgResult::No, true, Save::Done, false, "vecchio"},
        {"unnamed, yes, dialog cancelled", Close::New, platform::MsgResult::Yes, false, Save::DialogCancelled, true,
         "vecchio"},
        {"quit, yes, save failed", Close::Quit, platform::MsgResult::Yes, true, Save::Failed, true, "vecchio"},
    };
    for (const Case& c : cases) {
        // Written anew for each row, as a row answered with yes leaves "modificato" in d.txt.
        Write(QStringLiteral("d.txt"), "vecchio");
        Write(QStringLiteral("altro.txt"), "altro");
        Start(QString(), QStringLiteral("-1"));
        if (c.named)
            text::Global::OpenText(Suite(QStringLiteral("d.txt")));
        else
            text::Global::NewText(QString());
        Text().selectAll();
        Text().insertPlainText(QStringLiteral("modificato"));
        // Remembered before the close, because the unnamed text has a caption too and must keep it
        // when the close is called off.
        const QString name = Builder()->Caption();
        // Answers are used in the order they are queued: this one is for the save prompt, and the
        // Ok added for a failed save is for the error message that follows it.
        Prompts().AnswerMessage(c.answer);
        if (c.save == Save::Failed) {
            Prompts().AnswerMessage(platform::MsgResult::Ok);
            // Throws at whichever step comes first. The level is changed directly in the running
            // editor's settings, so that the save has a copy to turn and reaches a step.
            text::BackupChain::SetStepHook([](const QString&) { throw platform::Error(70, QStringLiteral("No")); });
            text::Program().Settings().BackUpLevel = 1;
        }
        // Kept as a lambda so that the same close can run plainly or inside CancelDialog, which
        // the unnamed text needs: its save asks for a name first.
        const auto close = [&] {
            switch (c.close) {
            case Close::New: text::Global::NewText(QString()); break;
            case Close::Open: text::Global::OpenText(Suite(QStringLiteral("altro.txt"))); break;
            case Close::Quit: text::Global::QuitEditor(); break;
            }
        };
        if (c.save == Save::DialogCancelled)
            CancelDialog(close);
        else
            close();
        // Removed before any check, so that neither the rest of this row nor the next one saves
        // with a failing hook.
        text::BackupChain::SetStepHook({});
        // The first prompt and not the last, since in the failed row the error message comes after
        // it.
        EXPECT_EQ(Prompts().Asked().front().text, QStringLiteral("Vuoi memorizzare i cambiamenti ?")) << c.name;
        EXPECT_EQ(Read(QStringLiteral("d.txt")), QByteArray(c.file)) << c.name;
        // Holds after cancelled closes as well: the mark must not outlive the close it belongs to.
        EXPECT_FALSE(text::Program().CloseCancelled()) << c.name;
        // The editor ends once, and only for a quit that went through; a quit called off by a
        // failed save must not end it.
        EXPECT_EQ(Ends(), c.close == Close::Quit && !c.kept ? 1 : 0) << c.name;
        if (c.kept) {
            EXPECT_EQ(Builder()->Caption(), name) << c.name;
            EXPECT_EQ(Text().toPlainText(), QStringLiteral("modificato")) << c.name;
            EXPECT_TRUE(Text().DataChanged()) << c.name;
        }
        Stop();
    }
}

// The name's ending alone decides the type, whatever the content and in either case of letters:
// the same RTF bytes open as formatted text from NOTE.ATX and as raw characters from nota.dat.
TEST_F(Document, TheTypeFollowsTheNameForOpeningAndSaving)
{
    const QByteArray rtf = Rtf("prima {\\b grassetto} dopo");
    Write(QStringLiteral("X/NOTE.ATX"), rtf);
    Write(QStringLiteral("nota.dat"), rtf);
    Start();
    text::Global::OpenText(Suite(QStringLiteral("X/NOTE.ATX")));
    EXPECT_EQ(Text().TextFileType(), 2);
    EXPECT_EQ(Text().toPlainText(), QStringLiteral("prima grassetto dopo"));
    // "prima " takes places 0 to 5, so the bold word starts at 6 and the three characters from 7
    // lie wholly inside it. The control reports bold as -1.
    Text().setSelStart(7);
    Text().setSelLength(3);
    EXPECT_EQ(Text().FontBold(), -1);
    // Saved under its name, it stays in the control's own format.
    Text().setSelStart(0);
    Text().insertPlainText(QStringLiteral("+"));
    ASSERT_TRUE(text::Global::SaveTextAs(Builder()->Caption()));
    EXPECT_TRUE(Read(QStringLiteral("X/NOTE.ATX")).startsWith("{\\rtf"));
    EXPECT_TRUE(Read(QStringLiteral("X/NOTE.ATX")).contains("\\b"));

    // Another ending is plain text, both ways.
    text::Global::OpenText(Suite(QStringLiteral("nota.dat")));
    // Type 0 is plain text, so the RTF source itself is on screen, control words included.
    EXPECT_EQ(Text().TextFileType(), 0);
    EXPECT_TRUE(Text().toPlainText().startsWith(QStringLiteral("{\\rtf1")));
    Text().selectAll();
    Text().insertPlainText(QStringLiteral("città"));
    ASSERT_TRUE(text::Global::SaveTextAs(Suite(QStringLiteral("nota.dat"))));
    // The accented letter is written as the single byte E0; in UTF-8 it would take two. Comparing
    // the bytes pins the encoding of plain text files.
    EXPECT_EQ(Read(QStringLiteral("nota.dat")), QByteArray("citt\xe0"));
}

// Opening a bad file must be harmless even after the user gave up the changes: the old text is let
// go only once the new one has loaded. The rows share one editor, so each also shows that the one
// before left it intact.
TEST_F(Document, BadFilesAreToldAndTheTextOnScreenStaysWithItsName)
{
    const QString current = Write(QStringLiteral("buono.txt"), "testo buono");
    struct Case
    {
        const char* name;
        QString file;
        QByteArray content; // empty: no file at all
        QString reason;
    };
    // The old-format content is given with its length because it begins with a zero byte. Read as
    // a C string it would end there and be empty, which in this table means that no file is
    // written.
    const Case cases[] = {
        {"a damaged RTF", QStringLiteral("rotto.rtf"), "questo non \xe8 RTF", QStringLiteral("non è in formato RTF")},
        {"an old-format text", QStringLiteral("vecchio.atx"), QByteArray("\x00\x01\x02\x03ATX binario", 15),
         QStringLiteral("vecchio formato")},
        {"a missing file", QStringLiteral("manca.rtf"), QByteArray(), QStringLiteral("File non trovato")},
    };
    Start(current);
    Text().moveCursor(QTextCursor::End);
    Text().insertPlainText(QStringLiteral(" e cambiato"));
    for (const Case& c : cases) {
        const QString path = c.content.isEmpty() ? Suite(c.file) : Write(c.file, c.content);
        // Taken after the bad file is written, so the comparison shows only what the attempt to
        // open it changed.
        const QStringList before = Tree();
        // Messages pile up over the rows, as the editor is not started again; the count lets the
        // checks look only at those of this row.
        const qsizetype asked = Messages().size();
        // In the order the prompts appear: no to saving the changes, then Ok to the message about
        // the file.
        Prompts().AnswerMessage(platform::MsgResult::No).AnswerMessage(platform::MsgResult::Ok);
        text::Global::OpenText(path);
        // The changes were offered for saving, then the file was refused.
        const QStringList messages = Messages().mid(asked);
        ASSERT_EQ(messages.size(), 2) << c.name;
        EXPECT_EQ(messages[0], QStringLiteral("Vuoi memorizzare i cambiamenti ?")) << c.name;
        EXPECT_TRUE(messages[1].startsWith(QStringLiteral("Impossibile aprire il file ") + platform::ShownPath(path)))
            << c.name << ": " << messages[1].toStdString();
        EXPECT_TRUE(messages[1].contains(c.reason)) << c.name << ": " << messages[1].toStdString();
        EXPECT_EQ(Builder()->Caption(), current) << c.name;
        EXPECT_EQ(Text().toPlainText(), QStringLiteral("testo buono e cambiato")) << c.name;
        // Only buono.txt is listed; a refused file must not be added to the panel.
        EXPECT_EQ(Panel().AddedFiles().size(), 1) << c.name;
        EXPECT_EQ(Tree(), before) << c.name;
        // Answering no did not drop the changes, because nothing took the text's place. The next
        // row relies on this to be asked about saving again.
        EXPECT_TRUE(Text().DataChanged()) << c.name;
    }
}

// A text opened in the place of another lets the old one go at once, without
// waiting for the events to run, and its opening is nothing to undo.
TEST_F(Document, AnOpenedTextLetsTheOldOneGoAtOnceAndLeavesNothingToUndo)
{
    const QString first = Write(QStringLiteral("primo.rtf"), "{\\rtf1\\ansi {\\b primo} testo\\par}");
    const QString second = Write(QStringLiteral("secondo.rtf"), "{\\rtf1\\ansi secondo {\\i testo}\\par}");
    Start(first);
    // A QPointer becomes null when its object is destroyed, so the old control can be looked at
    // after the opening without touching freed memory.
    const QPointer<platform::richtext::ATX32> old = &Text();
    ASSERT_TRUE(old->toPlainText().startsWith(QStringLiteral("primo testo")));
    text::Global::OpenText(second);
    ASSERT_NE(&Text(), old.data());
    EXPECT_TRUE(Text().toPlainText().startsWith(QStringLiteral("secondo testo")));
    // Either outcome will do: the control is already destroyed, or it still waits for its deletion
    // but no longer holds the text.
    EXPECT_TRUE(!old || old->TextLength() == 0);
    // Asked of the control and of its Qt document, as loading a text could itself leave a step
    // that undo would take back to an empty page.
    EXPECT_EQ(Text().UnDoAction(), 0);
    EXPECT_FALSE(Text().document()->isUndoAvailable());
    EXPECT_FALSE(Text().DataChanged());
    // What is typed next is the first thing to undo.
    Text().moveCursor(QTextCursor::End);
    Text().insertPlainText(QStringLiteral("!"));
    EXPECT_TRUE(Text().DataChanged());
    // Takes back the typed mark alone. The loaded text must still be there afterwards, which would
    // fail if the loading were part of the same undo step.
    Text().setUnDo(1);
    EXPECT_TRUE(Text().toPlainText().startsWith(QStringLiteral("secondo testo")));
    EXPECT_FALSE(Text().toPlainText().contains(QLatin1Char('!')));
}

// What is wrong with a file is said: empty, not a text at all, larger than
// a text can be, not readable, a folder.
TEST_F(Document, FilesThatAreNoTextsSayWhatIsWrongWithThem)
{
    const QString current = Write(QStringLiteral("buono.txt"), "testo buono");
    Write(QStringLiteral("vuoto.atx"), QByteArray());
    QByteArray random(4096, '\0');
    // Fixed arithmetic instead of random numbers, so that the file is the same in every run: the
    // first bytes are 13 and 151, and all values from 0 to 250 occur.
    for (int i = 0; i < random.size(); ++i)
        random[i] = char((i * 7919 + 13) % 251);
    Write(QStringLiteral("caso.atx"), random);
    // A sparse file has its full length without filling the disk: 1 << 30 bytes are the 1024 MB
    // the message names. Its RTF beginning makes the size the only thing wrong with it.
    ASSERT_TRUE(testsupport::MakeSparseFile(Host(QStringLiteral("enorme.rtf")), 1ll << 30, "{\\rtf1 "));
    Write(QStringLiteral("chiuso.rtf"), Rtf("chiuso"));
    // Write permission alone, so the file exists and has valid content but cannot be read.
    ASSERT_TRUE(QFile::setPermissions(Host(QStringLiteral("chiuso.rtf")), QFileDevice::WriteOwner));
    ASSERT_TRUE(QDir(Host(QString())).mkdir(QStringLiteral("cartella.rtf")));
    struct Case
    {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"vuoto.atx", "è vuoto: non contiene alcun testo."},
        {"caso.atx", "non contiene un testo RTF"},
        {"enorme.rtf", "Il file è troppo grande (1024 MB; un file di questo tipo ne occupa al massimo 64 MB)"},
        {"chiuso.rtf", "Il file non può essere letto: mancano i permessi per leggerlo"},
        {"cartella.rtf", "Il file non può essere letto: è una cartella"},
    };
    Start(current);
    const testsupport::FileRightsHeld rights;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = Suite(QString::fromLatin1(c.file));
        // One answer is enough here: the text on screen is unchanged, so no save prompt comes
        // before the error message.
        Prompts().AnswerMessage(platform::MsgResult::Ok);
        // Made just before the opening, so that it counts the reading of this file only.
        const testsupport::ReadWatch watch;
        text::Global::OpenText(path);
        // Less than 1 MB may be read for any row. For the large file this proves that it is
        // refused by its size and not after loading it.
        EXPECT_LT(watch.BytesRead(), 1 << 20);
        EXPECT_TRUE(Messages().last().startsWith(QStringLiteral("Impossibile aprire il file ") + platform::ShownPath(path) + ".\n"));
        EXPECT_TRUE(Messages().last().contains(QString::fromUtf8(c.reason))) << Messages().last().toStdString();
        EXPECT_EQ(Builder()->Caption(), current);
    }
}

// Both patterns fit uno.txt, and "un?.txt" fits nothing else, yet a name with a wildcard is not
// resolved to a file. The changed text stays, with the caption it had from the start.
TEST_F(Document, APatternOrACancelledDialogOpensNothing)
{
    Write(QStringLiteral("uno.txt"), "uno");
    Start(QString(), QStringLiteral("-3"));
    Text().insertPlainText(QStringLiteral("resta"));
    text::Global::OpenText(Suite(QStringLiteral("*.txt")));
    text::Global::OpenText(Suite(QStringLiteral("un?.txt")));
    CancelDialog([] { text::Global::OpenText(QString()); });
    EXPECT_EQ(Builder()->Caption(), QStringLiteral("NuovoTesto.atx"));
    EXPECT_EQ(Text().toPlainText(), QStringLiteral("resta"));
    // "&Salva" on a text without a file asks for a name; cancelling saves nothing.
    CancelDialog([&] { Main().mfsave->trigger(); });
    // The one entry is uno.txt, so the cancelled save left no file behind, not even an empty one.
    EXPECT_EQ(Tree().size(), 1);
    EXPECT_TRUE(Panel().AddedFiles().isEmpty());
}

TEST_F(Document, TheEditorsFileDialogsPreviewTextsPicturesAndIcons)
{
    Write(QStringLiteral("testi/anteprima.rtf"), Rtf("Anteprima del testo"));
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    // Needs the folder, which writing the text above has made, and Qt's ICO image plugin; without
    // either the test stops here.
    ASSERT_TRUE(icon.save(Host(QStringLiteral("testi/icona.ico")), "ICO"));
    Start();
    WithDialog(
        [&](QDialog& dialog) {
            // The cast to a reference throws if another kind of dialog appears, so the checks
            // below cannot run on the wrong one.
            auto& form = dynamic_cast<common::frmFileDialog&>(dialog);
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Scegli il testo da aprire"));
            QStringList types;
            // The two boxes run in parallel: an entry's text in one and its patterns at the same
            // index in the other. Joining them checks that they stay in step.
            for (int i = 0; i < form.cboFileType->count(); ++i)
                types << form.cboFileType->itemText(i) + '|' + form.cboExtension->itemText(i);
            EXPECT_EQ(types, (QStringList{"Tutti i file|*.atx;*.rtf;*.txt", "Testo Brevano Text (*.atx)|*.atx",
                                          "Rich Text Format (*.rtf)|*.rtf", "Solo testo (*.txt)|*.txt"}));
            EXPECT_FALSE(form.chkCollectFile->isEnabled());
            // Nothing is copied anywhere: the box is left out.
            EXPECT_FALSE(form.chkCollectFile->isVisibleTo(&form));
            form.chkPreview->setChecked(true);
            form.txtFileName->setText(Suite(QStringLiteral("testi/anteprima.rtf")));
            // Called directly after the name is set, so that the checks that follow see the
            // preview of this file.
            form.ShowPreview();
            ASSERT_TRUE(form.PreviewControls()->atxPreview);
            EXPECT_EQ(form.PreviewControls()->atxPreview->parentWidget(), &form);
            EXPECT_EQ(form.PreviewControls()->atxPreview->toPlainText(), QStringLiteral("Anteprima del testo"));
            form.txtFileName->setText(Suite(QStringLiteral("testi/icona.ico")));
            form.ShowPreview();
            EXPECT_FALSE(form.imgPreview->pixmap().isNull());
            // A text in a folder of its own opens: no document folder binds it.
            form.txtFileName->setText(Suite(QStringLiteral("testi/anteprima.rtf")));
            // The name was set back to the text first, since the field still held the icon and OK
            // takes what stands there.
            form.CmbOK->click();
        },
        [] { text::Global::OpenText(QString()); });
    EXPECT_EQ(Builder()->Caption(), Suite(QStringLiteral("testi/anteprima.rtf")));

    // The save dialog: its own title and three types.
    WithDialog(
        [&](QDialog& dialog) {
            auto& form = dynamic_cast<common::frmFileDialog&>(dialog);
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Scegli un nuovo nome per questo testo"));
            EXPECT_EQ(form.cboFileType->count(), 3);
            form.txtFileName->setText(Suite(QStringLiteral("testi/copia.txt")));
            form.CmbOK->click();
        },
        [&] { Main().mfsaa->trigger(); });
    // The text came from an RTF file, but the ".txt" name makes it plain: the file holds the bare
    // words with no RTF around them.
    EXPECT_EQ(Read(QStringLiteral("testi/copia.txt")), "Anteprima del testo");
    EXPECT_EQ(Builder()->Caption(), Suite(QStringLiteral("testi/copia.txt")));
    EXPECT_EQ(Main().windowTitle(), QStringLiteral("Brevano Text 2.0 - ") + platform::ShownPath(Suite(QStringLiteral("testi/copia.txt"))));
    // Saving under a new name adds that name to the panel and keeps the opened one, in the order
    // they came.
    EXPECT_EQ(Panel().AddedFiles(), (QStringList{Suite(QStringLiteral("testi/anteprima.rtf")),
                                                 Suite(QStringLiteral("testi/copia.txt"))}));
}
