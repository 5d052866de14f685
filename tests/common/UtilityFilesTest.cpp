/*
 * Runs the common library's file helpers against real files in a scratch folder and checks what
 * they return, leave on disk, log and ask. Files are mostly laid down through host paths and then
 * named to the helpers by suite paths, often in other letter case, so path translation is tested
 * along the way. The fixture fails a test whose boxes differ from the scripted ones, so an answer
 * must be queued before the call that asks for it. Log path, prompt title, environment and current
 * folder belong to the whole process, so a change to one must be undone before the next test.
 */
#include "CommonTestSupport.h"

#include "common/FileKinds.h"
#include "common/InstallFolders.h"
#include "platform/core/Ansi.h"
#include "platform/core/BinaryRecord.h"
#include "platform/core/Error.h"
#include "platform/core/UserPaths.h"

#include <QBuffer>

using namespace common;
using namespace common::Utility;

namespace {

using UtilityFilesTest = CommonTest;

// A new QFileInfo for each call, so the time is read from the disk and not from an earlier query.
QDateTime Time(const QString& host)
{
    return QFileInfo(host).lastModified();
}

// Opened for reading and writing because the time is set through an open file and this mode keeps
// the contents. A failed ASSERT here leaves this helper, not the test that called it.
void SetTime(const QString& host, const QDateTime& time)
{
    QFile file(host);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

} // namespace

// The second argument silences the box but not the log: three reports give one box and three
// lines. A pending error adds its description and source in brackets after the text, and the é
// reaches the log as the single byte E9.
TEST_F(UtilityFilesTest, ReportShowsTheBoxAndAppendsAnsiLines)
{
    platform::SetDefaultPromptTitle(S("Orvanto"));
    ExpectBoxes(1);
    ReportError(S("classRefCntList.GetItem: indice non corretto"), false);
    const platform::Error pending(53, S("Impossibile trovare il file"), S("classOvdDocument.Load"));
    ReportError(S("Perché: "), true, &pending);
    ReportError(S("muto"), true);
    platform::SetDefaultPromptTitle(QString());

    ASSERT_EQ(m_prompts.Asked().size(), 1u);
    const auto& box = m_prompts.Asked().front();
    EXPECT_EQ(box.text, InternalError(S("classRefCntList.GetItem: indice non corretto")));
    EXPECT_EQ(box.icon, platform::MsgIcon::Critical);
    EXPECT_EQ(box.buttons, platform::MsgButtons::Ok);
    EXPECT_EQ(box.title, S("Orvanto"));
    EXPECT_EQ(Log().toStdString(), std::string("classRefCntList.GetItem: indice non corretto\r\n"
                                "Perch\xE9:  (Impossibile trovare il file in classOvdDocument.Load)\r\n"
                                "muto\r\n"));
}

TEST_F(UtilityFilesTest, LogLiesInTheProgramFolderAndNeverFailsTheReport)
{
    // Drops the path the fixture set, so that the default one is worked out.
    SetErrorLogPath(QString());
    EXPECT_EQ(ErrorLogPath(), SetBackslash(platform::ProgramFolder(), false) + S("MxError.log"));
    // A program folder its user cannot write (here a folder under a file,
    // which no user can write): the log goes to the user's data folder,
    // never to the settings.
    QFile file(Host(S("programma")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QDir().mkpath(Host(S("altro"))));
    // An unset variable reads as empty, which is why the restoring step below removes it instead
    // of setting it to nothing.
    const QByteArray data = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", Host(S("dati")).toLocal8Bit());
    EXPECT_EQ(common::ErrorLogPathFor(Suite(S("programma\\bin"))), Suite(S("dati\\brevano\\MxError.log")));
    // Asking for the fallback path also creates its folder; the log could not be opened there
    // otherwise.
    EXPECT_TRUE(QFileInfo(Host(S("dati/brevano"))).isDir());
    EXPECT_EQ(common::ErrorLogPathFor(Suite(S("altro"))), Suite(S("altro\\MxError.log")));
    if (data.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", data);
    // A log that cannot be opened loses its line; the report goes on.
    SetErrorLogPath(Suite(S("nessuna\\cartella\\MxError.log")));
    ReportError(S("perso"), true);
    // The logger does not create missing folders for a path set by hand.
    EXPECT_FALSE(QFile::exists(Host(S("nessuna"))));
}

// A counted string is a 16-bit length, low byte first, followed by the text in the code page.
// "Perché" has six characters and six bytes there, hence 06 00 before it.
TEST_F(UtilityFilesTest, CountedStringsFollowTheRecord)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    platform::BinaryWriter writer(&buffer);
    WriteString(QString(), writer);
    WriteString(S("Perché"), writer);
    EXPECT_EQ(bytes, QByteArray("\x00\x00\x06\x00Perch\xE9", 10));
    // The length counts bytes of the code page, and a longer text is refused, never cut.
    WriteString(QString(32767, QLatin1Char('x')), writer);
    // 32,767 is the largest signed 16-bit length. The size check after this shows that the refused
    // text wrote nothing, not even its length.
    EXPECT_THROW(WriteString(QString(32768, QLatin1Char('x')), writer), platform::Error);
    EXPECT_EQ(bytes.size(), 10 + 2 + 32767);

    // FF FF reads as -1, and 05 00 promises five bytes where two follow. The sizes are given
    // because the data holds zero bytes, and the literal before "ab" is split because a and b
    // would otherwise be read as hex digits of the escape.
    const struct
    {
        const char* what;
        QByteArray bytes;
        bool fails;
        QString text;
    } cases[] = {
        {"empty", QByteArray("\x00\x00", 2), false, S("")},
        {"accented", QByteArray("\x06\x00Perch\xE9", 8), false, S("Perché")},
        {"negative length", QByteArray("\xFF\xFF", 2), true, S("")},
        {"cut short", QByteArray("\x05\x00" "ab", 4), true, S("")},
        {"no length", QByteArray("\x01", 1), true, S("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // QBuffer needs an array it may change, and the case is const.
        QByteArray input = c.bytes;
        QBuffer in(&input);
        in.open(QIODevice::ReadOnly);
        platform::BinaryReader reader(&in);
        if (c.fails) {
            EXPECT_THROW(ReadString(reader), platform::Error);
        } else {
            EXPECT_EQ(ReadString(reader), c.text);
            // Catches a reader that gets the right text but consumes too few bytes, which would
            // shift the fields after it in a record.
            EXPECT_TRUE(reader.AtEnd());
        }
    }
}

// Names match whatever their letter case, a file is no folder and a folder no file, and a pattern
// with * is not taken as a file name even when a file matches it.
TEST_F(UtilityFilesTest, FileAndFolderTests)
{
    Write(S("Docs/IMG/A.bmp"), "x");
    EXPECT_TRUE(FileExists(Suite(S("docs\\img\\a.BMP"))));
    EXPECT_FALSE(FileExists(Suite(S("docs\\img"))));
    EXPECT_FALSE(FileExists(Suite(S("docs\\img\\*.bmp"))));
    EXPECT_FALSE(FileExists(QString()));
    EXPECT_FALSE(FileExists(S("Q:\\a.bmp"))); // an unmapped drive
    EXPECT_TRUE(FolderExists(Suite(S("DOCS\\img"))));
    EXPECT_TRUE(FolderExists(Suite(S("docs\\"))));
    EXPECT_TRUE(FolderExists(S("c:")));
    EXPECT_FALSE(FolderExists(S("q:")));
    EXPECT_FALSE(FolderExists(Suite(S("docs\\img\\a.bmp"))));

    EXPECT_TRUE(DeleteFile(Suite(S("docs\\img\\a.bmp"))));
    EXPECT_FALSE(QFile::exists(Host(S("Docs/IMG/A.bmp"))));
    EXPECT_TRUE(DeleteFile(Suite(S("docs\\img\\a.bmp")))); // already gone
    EXPECT_TRUE(m_prompts.Asked().empty());

    EXPECT_EQ(GetSystemDir(), platform::SystemFolder() + S("\\"));
    FixedFileInfo info;
    EXPECT_FALSE(ReadVersionInfo(Suite(S("x.exe")), info));
    EXPECT_EQ(FileVersionText(Suite(S("x.exe"))), S(""));
}

// A missing file counts as success, so a caller can use this before writing a file that may not
// exist yet.
TEST_F(UtilityFilesTest, MakeWritableGivesTheOwnerWriteRights)
{
    Write(S("ro.ovd"), "x");
    QFile::setPermissions(Host(S("ro.ovd")), QFileDevice::ReadOwner);
    EXPECT_TRUE(MakeWritable(Suite(S("ro.ovd"))));
    EXPECT_TRUE(QFile::permissions(Host(S("ro.ovd"))) & QFileDevice::WriteOwner);
    EXPECT_TRUE(MakeWritable(Suite(S("missing.ovd"))));
}

TEST_F(UtilityFilesTest, CreatePathMakesEveryLevel)
{
    EXPECT_TRUE(CreatePath(Suite(S("uno\\due\\tre"))));
    EXPECT_TRUE(QFileInfo(Host(S("uno/due/tre"))).isDir());
    // A folder that already exists, here in other letters and with a final backslash, is a success
    // and shows no box.
    EXPECT_TRUE(CreatePath(Suite(S("UNO\\due\\"))));
    // A folder typed as the system writes it, with or without its last slash.
    EXPECT_TRUE(CreatePath(Host(S("quattro/cinque/"))));
    EXPECT_TRUE(QFileInfo(Host(S("quattro/cinque"))).isDir());
    // Blanks around a typed path are dropped and do not become part of a folder name.
    EXPECT_TRUE(CreatePath(S(" ") + Host(S("sei/sette")) + S(" ")));
    EXPECT_TRUE(QFileInfo(Host(S("sei/sette"))).isDir());

    // Two ways to fail, one box each: a drive that is not mapped, and a level whose name is taken
    // by a file. The message shows the folder with a final backslash although it was given without
    // one.
    ExpectBoxes(2);
    EXPECT_FALSE(CreatePath(S("Q:\\dati")));
    Write(S("file"), "x");
    EXPECT_FALSE(CreatePath(Suite(S("file\\sotto"))));
    EXPECT_EQ(m_prompts.Messages(),
              QStringList({S("Errore nel tentativo di creare la cartella Q:\\dati\\. Specificare correttamente il nome."),
                           S("Errore nel tentativo di creare la cartella ") + platform::ShownPath(Suite(S("file\\sotto\\")))
                               + S(". Specificare correttamente il nome.")}));
    EXPECT_EQ(m_prompts.Asked().at(0).icon, platform::MsgIcon::Critical);
}

// The number has three digits, goes before the extension and starts at 001. DOCUMENTO002.OVD takes
// 002 in spite of its capitals, so the next free name is 003.
TEST_F(UtilityFilesTest, UniqueFileNameSkipsNamesInUse)
{
    const QString folder = Suite(S("Lavori"));
    EXPECT_EQ(UniqueFileName(folder, S("Documento.ovd")), folder + S("\\Documento001.ovd"));
    Write(S("Lavori/Documento001.ovd"), "x");
    Write(S("Lavori/DOCUMENTO002.OVD"), "x");
    EXPECT_EQ(UniqueFileName(folder + S("\\"), S("Documento.ovd")), folder + S("\\Documento003.ovd"));
}

// The two files differ in size, 11 bytes against 3, which is enough for the question. Answering No
// keeps the old file and still returns true: the file is present in the folder, so the caller can
// go on.
TEST_F(UtilityFilesTest, CopyIntoFolderAsksBeforeReplacingADifferentFile)
{
    Write(S("src/a.bmp"), "new picture");
    Write(S("doc/A.bmp"), "old");
    const QString file = Suite(S("src\\a.bmp"));
    const QString folder = Suite(S("doc"));
    const QString question = S("Il file a.bmp è gia presente nella cartella di lavoro ed ha una data o una dimensione "
                               "diversa del file che si sta copiando. Vuoi sovrascriverlo ?");

    m_prompts.AnswerMessage(platform::MsgResult::No);
    EXPECT_TRUE(CopyIntoFolder(file, folder));
    EXPECT_EQ(Read(S("doc/A.bmp")), QByteArray("old"));
    ASSERT_EQ(m_prompts.Asked().size(), 1u);
    EXPECT_EQ(m_prompts.Asked().back().text, question);
    EXPECT_EQ(m_prompts.Asked().back().icon, platform::MsgIcon::Question);
    EXPECT_EQ(m_prompts.Asked().back().buttons, platform::MsgButtons::YesNo);

    // Three days back, so a copy that took the current time instead of the source's would show.
    // Times are compared in whole seconds because file systems differ in how finely they keep
    // them.
    const QDateTime stamp = QDateTime::currentDateTime().addDays(-3);
    SetTime(Host(S("src/a.bmp")), stamp);
    m_prompts.AnswerMessage(platform::MsgResult::Yes);
    EXPECT_TRUE(CopyIntoFolder(file, folder));
    EXPECT_EQ(Read(S("doc/A.bmp")), QByteArray("new picture"));
    EXPECT_EQ(Time(Host(S("doc/A.bmp"))).toSecsSinceEpoch(), stamp.toSecsSinceEpoch());

    // An equal file, and the file itself, are left alone without a question.
    EXPECT_TRUE(CopyIntoFolder(file, folder));
    EXPECT_TRUE(CopyIntoFolder(Suite(S("doc\\A.bmp")), Suite(S("DOC"))));
    EXPECT_EQ(m_prompts.Asked().size(), 2u);

    // A new name is copied at once.
    Write(S("src/b.wav"), "sound");
    EXPECT_TRUE(CopyIntoFolder(Suite(S("src\\b.wav")), folder));
    EXPECT_EQ(Read(S("doc/b.wav")), QByteArray("sound"));
    // An empty name fails without a box; the fixture would report one that was not scripted.
    EXPECT_FALSE(CopyIntoFolder(QString(), folder));
}

TEST_F(UtilityFilesTest, CopyIntoFolderReportsAFailedCopy)
{
    ExpectBoxes(1);
    const QString file = Suite(S("manca.bmp"));
    const QString folder = Suite(S("doc"));
    EXPECT_FALSE(CopyIntoFolder(file, folder));
    // Only the beginning is compared, up to "Errore ", because what follows depends on the
    // failure.
    ASSERT_EQ(m_prompts.Asked().size(), 1u);
    EXPECT_TRUE(m_prompts.Asked().front().text.startsWith(S("Non è stato possibile copiare il file ")
                                                           + platform::ShownPath(file) + QChar(10) + S("nella cartella ")
                                                           + platform::ShownPath(folder) + QChar(10) + S("Errore ")));
    EXPECT_EQ(m_prompts.Asked().front().icon, platform::MsgIcon::Critical);
}

// Line breaks come back as a bare LF, whether the file has CR LF or LF. A lone E8 byte is read as
// the code page's è, while C3 A8 is read as UTF-8 for the same letter.
TEST_F(UtilityFilesTest, ReadTextFileJoinsLinesAndStopsAt32000)
{
    Write(S("note.txt"), "prima\r\nseconda riga\r\n\r\nultima \xE8");
    EXPECT_EQ(ReadTextFile(Suite(S("NOTE.TXT"))), S("prima\nseconda riga\n\nultima è"));
    // Written by the desktop's text editor: UTF-8, lines ending in LF.
    Write(S("nota.txt"), "Qui c'\xC3\xA8 una nota.\nCos\xC3\xAC.\n");
    EXPECT_EQ(ReadTextFile(Suite(S("nota.txt"))), S("Qui c'è una nota.\nCosì.\n"));
    // The suite's own notes read as written, in the code page or marked
    // UTF-8, the whole file in one coding.
    for (const QString& note : {S("PERCHÉ…\nPIÙ»"), S("→\nPERCHɅ")}) {
        // In Windows-1252 the letters É… are the bytes C9 85, which are also valid UTF-8 for Ʌ, so
        // a guess from the bytes alone could turn the first note's ending into the second's. The
        // arrow has no place in that code page, so the second note needs UTF-8.
        Write(S("sua.txt"), platform::ToTextBytes(QString(note).replace(QChar(10), S("\r\n"))));
        EXPECT_EQ(ReadTextFile(Suite(S("sua.txt"))), note);
    }

    // 400 lines of 99 characters, each kept with its line break: 320 fit in 32,000.
    QByteArray big;
    for (int i = 0; i < 400; ++i)
        big += QByteArray(99, 'a' + i % 26) + "\r\n";
    Write(S("grande.txt"), big);
    const QString text = ReadTextFile(Suite(S("grande.txt")));
    // The break after the last kept line is dropped: 320 * 100 - 1 = 31,999 characters. That line
    // has index 319, and 319 % 26 = 7 makes it a row of h. The cut is logged without a box.
    EXPECT_EQ(text.size(), 320 * 100 - 1);
    EXPECT_TRUE(text.endsWith(QString(99, QLatin1Char('a' + 319 % 26))));
    EXPECT_EQ(Log(), (S("Il file ") + Suite(S("grande.txt")) + S(" ha dimensioni che superano i 32 Kb e verrà troncato\r\n")).toLatin1());

    m_prompts.AnswerMessage(platform::MsgResult::Ok);
    EXPECT_EQ(ReadTextFile(Suite(S("manca.txt"))), S(""));
    EXPECT_EQ(m_prompts.Messages().back(), S("Manca il file: ") + platform::ShownPath(Suite(S("manca.txt"))) + S("."));
    EXPECT_EQ(m_prompts.Asked().back().icon, platform::MsgIcon::Exclamation);
}

// A start path is looked up under the copy folder with its drive removed, so D:\Corso\Intro.ovd is
// sought as Corso\Intro.ovd there. A relative path is first completed with the current folder.
TEST_F(UtilityFilesTest, StartPathPrefersTheCopyInTheCdRomFolder)
{
    // Drive D: is a folder of the test; the copy folder another.
    const QByteArray drives = qgetenv("BREVANO_DRIVES");
    qputenv("BREVANO_DRIVES", ("D=" + Host(S("disco"))).toUtf8());
    QDir().mkpath(Host(S("disco")));
    SetStartCopyFolder(Suite(S("_CDRom\\")));
    const QString current = platform::CurrentFolder();
    platform::SetCurrentFolder(Suite(S("lavoro")));
    Write(S("_CDRom\\Corso\\Intro.ovd"), "copia");
    // mid(2) removes the drive letter and colon, leaving the folder's path to be repeated below
    // the copy folder.
    Write(S("_CDRom") + m_suite.mid(2) + S("\\lavoro\\Relativo.ovd"), "copia");

    struct Case
    {
        const char* name;
        QString path;
        QString expected;
    };
    const Case cases[] = {
        {"a copy under the folder", S("D:\\Corso\\Intro.ovd"), Suite(S("_CDRom\\Corso\\Intro.ovd"))},
        {"the copy found whatever the drive", S("E:\\Corso\\Intro.ovd"), Suite(S("_CDRom\\Corso\\Intro.ovd"))},
        {"no copy: the path as given", S("D:\\Corso\\Altro.ovd"), S("D:\\Corso\\Altro.ovd")},
        {"a relative path with a copy under the current folder", S("Relativo.ovd"),
         Suite(S("_CDRom")) + m_suite.mid(2) + S("\\lavoro\\Relativo.ovd")},
        {"a relative path without a copy stays relative", S("Nessuno.ovd"), S("Nessuno.ovd")},
        {"a folder is no copy", S("D:\\Corso"), S("D:\\Corso")},
        {"nothing", QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveStartPath(c.path), c.expected) << c.name;

    // An empty folder name brings back the default.
    SetStartCopyFolder(QString());
    EXPECT_EQ(StartCopyFolder(), S("C:\\_CDRom"));
    platform::SetCurrentFolder(current);
    qputenv("BREVANO_DRIVES", drives);
}

TEST(PictureFileTypes, TheAllFilesLineNamesExactlyTheCommonFormats)
{
    // Takes the patterns between the first and second bar of a "description|patterns|" line,
    // lowered and sorted, so neither letter case nor order matters.
    const auto patterns = [](const QString& line) {
        QStringList names = line.section(QLatin1Char('|'), 1, 1).toLower().split(QLatin1Char(';'));
        names.sort();
        return names;
    };
    const QStringList common = PictureFileTypes();
    ASSERT_EQ(common.size(), 12);
    EXPECT_TRUE(common.first().startsWith(QLatin1String("Tutti i file|")));
    QStringList named;
    for (const QString& line : common.mid(1)) {
        EXPECT_TRUE(line.endsWith(QLatin1Char('|'))) << line.toStdString();
        named += patterns(line);
    }
    named.sort();
    // Sorted lists are compared, not sets, so a pattern missing from the first line, extra in it
    // or repeated there fails. A new format must therefore be added both as a line and in the
    // first line.
    EXPECT_EQ(patterns(common.first()), named);

    const QStringList further = FurtherPictureFileTypes();
    ASSERT_EQ(further.size(), 5);
    for (const QString& line : further)
        EXPECT_FALSE(common.contains(line)) << line.toStdString();
    // The lookup by extension covers both lists and gives an empty text for a format in neither.
    // Index 10 counts the all-files line as 0, so reordering the common list breaks this check.
    EXPECT_EQ(PictureFileType(QStringLiteral("wmf")), common[10]);
    EXPECT_EQ(PictureFileType(QStringLiteral("pcd")), further.last());
    EXPECT_TRUE(PictureFileType(QStringLiteral("gif")).isEmpty());
}
