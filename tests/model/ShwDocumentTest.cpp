// The presentation file: the bytes a save writes, checked against files
// written by hand from the format's line table, the cases the reader meets,
// the item list and the settings dialog's exchange.
#include "ModelTestSupport.h"

#include "model/classShwDocument.h"

#include "platform/core/HostPaths.h"
#include "tests/support/FileTrials.h"
#include "tests/support/StubModelDialogs.h"
#include "platform/core/UserPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using model::classShwDocument;

namespace {

// The thirteen lines of a presentation without slides: header, width and height, wait mode, four
// flags (loop, slide on slide, stop sound, country), four sound-track slots, the sound loop flag,
// and the wave and MIDI volumes. These numbers end in a blank, and one that is not negative starts
// with a blank where the minus sign would be: " 640 " but "-2 ".
const QByteArray kNewPresentation = "[Brevano Show - Presentazione]\r\n"
                                    " 640 , 480 \r\n"
                                    "-2 \r\n"
                                    "off\r\n"
                                    "on\r\n"
                                    "off\r\n"
                                    "off\r\n"
                                    "None\r\n"
                                    "None\r\n"
                                    "None\r\n"
                                    "None\r\n"
                                    "off\r\n"
                                    " 100 , 100 \r\n";

class ShwDocument : public modeltest::ProgramTest
{
protected:
    // Write does not create folders, so the ones the tests use are made here. Sub and Altro have
    // capitals on disk, whereas the stored lines hold them as sub and altro.
    ShwDocument()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("Pres/Sub"));
        QDir(m_dir.path()).mkpath(QStringLiteral("Altro"));
    }

    // The suite path of a file under the test's folder.
    QString Suite(const QString& relative) const
    {
        return platform::SuitePath(m_dir.path() + QLatin1Char('/') + relative);
    }
    QString Write(const QString& relative, const QByteArray& content) const
    {
        QFile file(m_dir.path() + QLatin1Char('/') + relative);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return Suite(relative);
    }
    // Gives an empty array when the file cannot be opened, so a save that wrote no file shows up
    // as a difference in the compared bytes.
    QByteArray Read(const QString& relative) const
    {
        QFile file(m_dir.path() + QLatin1Char('/') + relative);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    platform::ScriptedPrompts& Prompts() { return m_program.prompts(); }
    QString Report(const char* text) const { return QStringLiteral("Errore interno:") + QChar(10) + QString::fromUtf8(text); }

    QTemporaryDir m_dir;
};

// A presentation with every field away from its default, its slides in the
// presentation's folder, a subfolder and a sibling folder.
classShwDocument FullPresentation(const QString& file, const std::function<QString(const QString&)>& suite)
{
    classShwDocument doc;
    doc.setFileName(file);
    doc.setDocWidth(800);
    doc.setDocHeight(600);
    doc.setPresDelayMode(7);
    doc.setPresLoop(true);
    doc.setPresSlideOnSlide(false);
    doc.setPresStopSound(true);
    doc.setShowCountry(true);
    // Slots count from 0; 1 and 3 stay empty and are saved as None. The MIDI volume of 0 set below
    // is a real value and must be written as 0.
    doc.SoundTrack()->PutFileName(suite(QStringLiteral("Pres/Musica.wav")), 0);
    doc.SoundTrack()->PutFileName(suite(QStringLiteral("Pres/Sub/Coro.mid")), 2);
    doc.SoundTrack()->setLoopList(true);
    doc.SoundTrack()->setWaveVolume(80);
    doc.SoundTrack()->setMidiVolume(0);
    doc.AddItem(suite(QStringLiteral("Pres/Città.ply")), 5);
    doc.AddItem(suite(QStringLiteral("Pres/Sub/Due.ply")), -1);
    doc.AddItem(suite(QStringLiteral("Altro/Tre.ply")), 0);
    return doc;
}

} // namespace

TEST_F(ShwDocument, ANewPresentationSavesThirteenFixedLines)
{
    classShwDocument doc;
    doc.setFileName(Suite(QStringLiteral("Pres/Nuova.shw")));
    doc.setDocWidth(640);
    doc.setDocHeight(480);
    doc.setModified(true);
    ASSERT_TRUE(doc.Save());
    EXPECT_EQ(Read(QStringLiteral("Pres/Nuova.shw")), kNewPresentation);
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(doc.SoundTrack()->WaveVolume(), 100);
}

TEST_F(ShwDocument, ItemsAndSoundTrackAreStoredRelativeToThePresentation)
{
    const QByteArray expected = "[Brevano Show - Presentazione]\r\n"
                                " 800 , 600 \r\n"
                                " 7 \r\n"
                                "on\r\n"
                                "off\r\n"
                                "on\r\n"
                                "on\r\n"
                                "Musica.wav\r\n"
                                "None\r\n"
                                "sub\\Coro.mid\r\n"
                                "None\r\n"
                                "on\r\n"
                                " 80 , 0 \r\n"
                                "Citt\xe0.ply,5\r\n"
                                "sub\\Due.ply,-1\r\n"
                                "..\\altro\\Tre.ply,0\r\n";
    // Load reports and drops slides and sounds that are not on disk, so these files must exist,
    // whatever they hold.
    for (const char* name : {"Pres/Musica.wav", "Pres/Sub/Coro.mid", "Pres/Città.ply", "Pres/Sub/Due.ply", "Altro/Tre.ply"})
        Write(QString::fromUtf8(name), "x");
    const auto suite = [this](const QString& relative) { return Suite(relative); };
    classShwDocument doc = FullPresentation(Suite(QStringLiteral("Pres/Tutto.shw")), suite);
    ASSERT_TRUE(doc.Save());
    EXPECT_EQ(Read(QStringLiteral("Pres/Tutto.shw")), expected);

    // Read back from the hand-written file: full paths, the same order.
    Write(QStringLiteral("Pres/Mano.shw"), expected);
    classShwDocument loaded;
    loaded.setFileName(Suite(QStringLiteral("Pres/Mano.shw")));
    ASSERT_TRUE(loaded.Load());
    EXPECT_FALSE(loaded.Modified());
    EXPECT_EQ(loaded.DocWidth(), 800);
    EXPECT_EQ(loaded.DocHeight(), 600);
    EXPECT_EQ(loaded.PresDelayMode(), 7);
    EXPECT_TRUE(loaded.PresLoop());
    EXPECT_FALSE(loaded.PresSlideOnSlide());
    EXPECT_TRUE(loaded.PresStopSound());
    EXPECT_TRUE(loaded.ShowCountry());
    const QString folder = Suite(QStringLiteral("Pres"));
    EXPECT_EQ(loaded.SoundTrack()->GetFileName(0), folder + QStringLiteral("\\Musica.wav"));
    EXPECT_EQ(loaded.SoundTrack()->GetFileName(1), QString());
    EXPECT_EQ(loaded.SoundTrack()->GetFileName(2), folder + QStringLiteral("\\sub\\Coro.mid"));
    EXPECT_TRUE(loaded.SoundTrack()->LoopList());
    EXPECT_EQ(loaded.SoundTrack()->WaveVolume(), 80);
    EXPECT_EQ(loaded.SoundTrack()->MidiVolume(), 0);
    ASSERT_EQ(loaded.Count(), 3);
    EXPECT_EQ(loaded.ItemSlideName(1), folder + QStringLiteral("\\Città.ply"));
    EXPECT_EQ(loaded.ItemDelayMode(1), 5);
    EXPECT_EQ(loaded.ItemSlideName(2), folder + QStringLiteral("\\sub\\Due.ply"));
    EXPECT_EQ(loaded.ItemDelayMode(2), -1);
    EXPECT_EQ(loaded.ItemSlideName(3), folder + QStringLiteral("\\..\\altro\\Tre.ply"));
    EXPECT_TRUE(platform::IsFile(loaded.ItemSlideName(3)));

    // Saved again under its own name it writes the same bytes.
    loaded.setFileName(Suite(QStringLiteral("Pres/Tutto.shw")));
    ASSERT_TRUE(loaded.Save());
    EXPECT_EQ(Read(QStringLiteral("Pres/Tutto.shw")), expected);
}

TEST_F(ShwDocument, LoadCases)
{
    Write(QStringLiteral("Pres/Uno.ply"), "x");
    const QString folder = Suite(QStringLiteral("Pres"));
    struct Case
    {
        const char* what;
        QByteArray content; // lines 2 on, after the header (unless a header of its own is given)
        bool ok;
        QStringList messages; // "%F" stands for the presentation's folder as the system writes it
        // Called just for the cases that load; those that fail leave it empty, and calling an
        // empty std::function would throw.
        std::function<void(const classShwDocument&)> check;
    };
    const QByteArray header = "[Brevano Show - Presentazione]\r\n";
    const QByteArray size = " 640 , 480 \r\n-2 \r\n";
    const QByteArray flags = "off\r\non\r\noff\r\noff\r\n";
    const QByteArray noSounds = "None\r\nNone\r\nNone\r\nNone\r\n";
    const QByteArray tail = "off\r\n 100 , 100 \r\n";
    // A case that fails expects one message, which names the file and, where a line is damaged,
    // its number. The height 40000 fails because a signed 16-bit number ends at 32767. A missing
    // slide or sound is no failure: it is reported and the load goes on.
    const std::vector<Case> cases = {
        {"an empty presentation", header + size + flags + noSounds + tail, true, {},
         [](const classShwDocument& d) { EXPECT_EQ(d.Count(), 0); }},
        {"a blank sound-track line and 'None' are both empty noSounds", header + size + flags + "None\r\n   \r\n\r\nNone\r\n" + tail,
         true, {}, [](const classShwDocument& d) { EXPECT_EQ(d.SoundTrack()->GetFileName(1), QString()); }},
        {"'none' in lower case is a file name, reported missing", header + size + flags + "none\r\nNone\r\nNone\r\nNone\r\n" + tail,
         true, {QStringLiteral("Manca il file della colonna sonora %F/none.")},
         [](const classShwDocument& d) { EXPECT_EQ(d.SoundTrack()->GetFileName(0), QString()); }},
        {"flags other than 'on' read False", header + size + "ON\r\nsi\r\n on\r\noff\r\n" + noSounds + tail, true, {},
         [](const classShwDocument& d) {
             // Neither "ON" nor "si" equals "on". The slide-on-slide flag is on in a new
             // presentation, so False here comes from the line read and not from a default.
             EXPECT_FALSE(d.PresLoop());
             EXPECT_FALSE(d.PresSlideOnSlide());
             EXPECT_TRUE(d.PresStopSound()); // a leading blank is skipped
         }},
        {"a missing slide is reported and dropped", header + size + flags + noSounds + tail + "Uno.ply,3\r\nPersa.ply,4\r\nUno.ply,-1\r\n",
         true, {QStringLiteral("Manca la diapositiva %F/Persa.ply.")},
         [&folder](const classShwDocument& d) {
             // The list closes up over the missing slide, so the second Uno.ply, with wait -1,
             // becomes item 2. The same slide may appear twice.
             ASSERT_EQ(d.Count(), 2);
             EXPECT_EQ(d.ItemSlideName(2), folder + QStringLiteral("\\Uno.ply"));
             EXPECT_EQ(d.ItemDelayMode(2), -1);
         }},
        {"blank item lines are skipped, bare line feeds read", QByteArray(header + size + flags + noSounds + tail + "\r\n  ,5\r\nUno.ply , 2\r\n").replace("\r\n", "\n"),
         true, {}, [](const classShwDocument& d) {
             // Skipped are the empty line and "  ,5", which has a wait but no name. In "Uno.ply ,
             // 2" the blanks around the comma do not count, so the file is found and the wait is
             // 2.
             ASSERT_EQ(d.Count(), 1);
             EXPECT_EQ(d.ItemDelayMode(1), 2);
         }},
        {"a header differing in case", "[Brevano show - Presentazione]\r\n" + size + flags + noSounds + tail, false,
         {QStringLiteral("%F/Prova.shw\nFormato del file non valido.")}, {}},
        {"an empty file", "", false, {QStringLiteral("%F/Prova.shw\nFormato del file non valido.")}, {}},
        {"a size that holds text", header + " 640 , largo \r\n-2 \r\n" + flags + noSounds + tail, false,
         {QStringLiteral("%F/Prova.shw\nIl file è danneggiato: la riga 2 non contiene un numero valido.")}, {}},
        {"a size beyond 16 bits", header + " 640 , 40000 \r\n-2 \r\n" + flags + noSounds + tail, false,
         {QStringLiteral("%F/Prova.shw\nIl file è danneggiato: la riga 2 non contiene un numero valido.")}, {}},
        {"a file cut short", header + size + flags + "None\r\n", false,
         {QStringLiteral("%F/Prova.shw\nIl file è incompleto: finisce alla riga 8.")}, {}},
        {"an item without its wait", header + size + flags + noSounds + tail + "Uno.ply\r\n", false,
         {QStringLiteral("%F/Prova.shw\nIl file è danneggiato: la riga 14 non indica una diapositiva e la sua "
                         "attesa.")},
         {}},
        {"an item whose wait is text", header + size + flags + noSounds + tail + "Uno.ply,mai\r\n", false,
         {QStringLiteral("%F/Prova.shw\nIl file è danneggiato: la riga 14 non contiene un numero valido.")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = Write(QStringLiteral("Pres/Prova.shw"), c.content);
        // New for each case, so that messages from one are not counted in the next; it gets one
        // answer for each message expected.
        platform::ScriptedPrompts prompts;
        for (qsizetype i = 0; i < c.messages.size(); ++i)
            prompts.AnswerMessage(platform::MsgResult::Ok);
        classShwDocument doc;
        doc.setFileName(file);
        // A width and an item that none of the case files contains: a load that works must replace
        // them, one that fails must leave them.
        doc.setDocWidth(1);
        doc.AddItem(QStringLiteral("C:\\prima.ply"), 9);
        EXPECT_EQ(doc.Load(), c.ok);
        QStringList expected;
        for (const QString& message : c.messages)
            expected << QString(message).replace(QStringLiteral("%F"), platform::ShownPath(folder));
        EXPECT_EQ(prompts.Messages(), expected);
        if (c.ok) {
            c.check(doc);
        } else {
            // A failed load leaves the presentation as it was.
            EXPECT_EQ(doc.DocWidth(), 1);
            ASSERT_EQ(doc.Count(), 1);
            EXPECT_EQ(doc.ItemSlideName(1), QStringLiteral("C:\\prima.ply"));
        }
    }
}

TEST_F(ShwDocument, AMissingFileIsAReadError)
{
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    classShwDocument doc;
    doc.setFileName(Suite(QStringLiteral("Pres/Manca.shw")));
    EXPECT_FALSE(doc.Load());
    EXPECT_EQ(Prompts().Messages(), QStringList{platform::ShownPath(Suite(QStringLiteral("Pres/Manca.shw")))
                                                + QStringLiteral("\nFile non trovato.")});
}

TEST_F(ShwDocument, AHugeFileIsRefusedUnread)
{
    // A sparse file of 1 GiB with a valid header, so the header cannot be the reason for the
    // refusal. The watch, made right before Load, allows less than 1 MiB read and less than 100
    // MiB of growth, far below the file's size.
    ASSERT_TRUE(testsupport::MakeSparseFile(m_dir.path() + QStringLiteral("/Pres/Enorme.shw"), 1ll << 30,
                                            "[Brevano Show - Presentazione]\r\n"));
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    classShwDocument doc;
    doc.setFileName(Suite(QStringLiteral("Pres/Enorme.shw")));
    const testsupport::ReadWatch watch;
    EXPECT_FALSE(doc.Load());
    EXPECT_LT(watch.BytesRead(), 1 << 20);
    EXPECT_LT(watch.PeakGrowth(), 100 << 20);
    EXPECT_EQ(Prompts().Messages(),
              QStringList{platform::ShownPath(Suite(QStringLiteral("Pres/Enorme.shw")))
                          + QStringLiteral("\nIl file è troppo grande (1024 MB; un file di questo tipo ne occupa al "
                                           "massimo 16 MB).")});
}

TEST_F(ShwDocument, ADroppedSlideIsNotSavedAgain)
{
    Write(QStringLiteral("Pres/Uno.ply"), "x");
    const QString file = Write(QStringLiteral("Pres/P.shw"), kNewPresentation + "Uno.ply,3\r\nPersa.ply,4\r\n");
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    classShwDocument doc;
    doc.setFileName(file);
    // Load has dropped Persa.ply with one message; Save writes the list in memory, so the line for
    // that slide disappears from the file.
    ASSERT_TRUE(doc.Load());
    ASSERT_TRUE(doc.Save());
    EXPECT_EQ(Read(QStringLiteral("Pres/P.shw")), kNewPresentation + "Uno.ply,3\r\n");
}

TEST_F(ShwDocument, AFailedSaveKeepsTheOldFileAndModified)
{
    const QByteArray old = kNewPresentation + "Vecchia.ply,1\r\n";
    const QString file = Write(QStringLiteral("Pres/P.shw"), old);
    classShwDocument doc;
    doc.setFileName(file);
    // Cutting the last 5 characters, P.shw, leaves the folder with its separator. An item line
    // takes at least 20 bytes (diapositiva0.ply,3 and CR LF), so 200 of them need 4000 or more,
    // well over the limit set below. The slides do not exist, and Save does not report that.
    for (int i = 0; i < 200; ++i)
        doc.AddItem(file.left(file.size() - 5) + QStringLiteral("diapositiva%1.ply").arg(i), 3);
    doc.setModified(true);

    // The file system refuses files of more than a kilobyte.
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    // Just the soft limit is lowered; the hard one stays, so the old value can be set back without
    // special rights.
    rlimit small = previous;
    small.rlim_cur = 1024;
    // By default SIGXFSZ ends the process when a write passes the limit. With the signal ignored,
    // the write fails with an error instead, which Save can report.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    const bool saved = doc.Save();
    // The limit holds for the whole process, so it goes back before the expectations, which may
    // write output of their own.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, handler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(Prompts().Messages(), QStringList{Report("classShwDocument.Save: errore di scrittura")});
    EXPECT_TRUE(doc.Modified());
    // The old bytes must be intact and P.shw the only file listed, so a failed save may leave
    // neither a half-written presentation nor a temporary file.
    EXPECT_EQ(Read(QStringLiteral("Pres/P.shw")), old);
    EXPECT_EQ(QDir(m_dir.path() + QStringLiteral("/Pres")).entryList(QDir::Files), QStringList{"P.shw"});
}

TEST_F(ShwDocument, ItemListAndItsIndexChecks)
{
    classShwDocument doc;
    doc.AddItem(QString(), 3); // ignored without a word
    doc.AddItem(QStringLiteral("C:\\a.ply"), 1);
    doc.AddItem(QStringLiteral("C:\\b.ply"), 2);
    // Positions count from 1 and the new item goes before the one there: a, b becomes c, a, b and
    // then, with d at 3, c, a, d, b.
    doc.InsertItem(QStringLiteral("C:\\c.ply"), -1, 1);
    doc.InsertItem(QStringLiteral("C:\\d.ply"), 4, 3);
    EXPECT_EQ(doc.Count(), 4);

    // The reads and removals below report a bad index with this InsertItem text too. Six calls are
    // refused, hence six answers; a refused read gives an empty name or a wait of 0.
    const QString badIndex = Report("classShwDocument.InsertItem: indice non valido");
    for (int i = 0; i < 6; ++i)
        Prompts().AnswerMessage(platform::MsgResult::Ok);
    EXPECT_EQ(doc.ItemSlideName(0), QString());
    EXPECT_EQ(doc.ItemDelayMode(doc.Count() + 1), 0);
    // Count() + 1 is refused, so InsertItem cannot append; that is left to AddItem.
    doc.InsertItem(QStringLiteral("C:\\e.ply"), 0, doc.Count() + 1);
    doc.InsertItem(QString(), 0, 1);
    doc.RemoveItem(0);
    doc.RemoveItem(5);
    EXPECT_EQ(Prompts().Messages(), (QStringList{badIndex, badIndex, badIndex,
                                                 Report("classShwDocument.InsertItem: sSlideName nullo."),
                                                 badIndex, badIndex}));

    doc.RemoveItem(2);
    const std::vector<classShwDocument::Item> expected = {
        {QStringLiteral("C:\\c.ply"), -1}, {QStringLiteral("C:\\d.ply"), 4}, {QStringLiteral("C:\\b.ply"), 2}};
    EXPECT_EQ(doc.Items(), expected);
    doc.Clear();
    EXPECT_EQ(doc.Count(), 0);
}

namespace {

// Answers the presentation's settings dialog. The exchange is copied into seen before the answer
// edits it, so seen holds what the document filled in; without an answer the dialog counts as
// cancelled.
class ScriptedPresentationDialog : public testsupport::StubPresentationDialogOpener
{
public:
    std::function<bool(model::PresentPreferencesDialog&)> answer;
    model::PresentPreferencesDialog seen;
    bool ShowPresentPreferences(model::PresentPreferencesDialog& dialog) override
    {
        seen = dialog;
        return answer ? answer(dialog) : false;
    }
};

class ShwDocumentDialog : public ShwDocument
{
protected:
    ShwDocumentDialog() : m_dialog(std::make_shared<ScriptedPresentationDialog>())
    {
        testsupport::InstalledServices().presentationDialogs = m_dialog;
        m_doc.setFileName(Suite(QStringLiteral("Pres/P.shw")));
    }

    std::shared_ptr<ScriptedPresentationDialog> m_dialog;
    classShwDocument m_doc;
};

} // namespace

TEST_F(ShwDocumentDialog, WaitModesFillTheOptionsAndComeBack)
{
    struct Case
    {
        qint16 mode;
        int option;  // what the dialog shows
        int seconds; // vsbDelay
    };
    // Mode 12 shows as option 1 with a delay of 12; -1 is option 2 and -2 is option 0, both with
    // the delay at 3; 0 matches no option and shows as -1 with delay 0. OK leaves the mode as it
    // was but still sets Modified.
    for (const Case& c : {Case{12, 1, 12}, Case{-1, 2, 3}, Case{-2, 0, 3}, Case{0, -1, 0}}) {
        SCOPED_TRACE(c.mode);
        m_doc.setPresDelayMode(c.mode);
        m_doc.setModified(false);
        m_dialog->answer = [](model::PresentPreferencesDialog&) { return true; };
        m_doc.ShowDialog();
        EXPECT_EQ(m_dialog->seen.optPresDelayMode, c.option);
        EXPECT_EQ(m_dialog->seen.vsbDelay, c.seconds);
        EXPECT_EQ(m_doc.PresDelayMode(), c.mode); // OK without choosing keeps it
        EXPECT_TRUE(m_doc.Modified());
    }
    // The way back: option 0 gives -2, option 2 gives -1, and option 1 takes the delay. The answer
    // sets the delay to 45 in all three rounds, which must have no effect on the other two
    // options.
    const std::vector<std::pair<int, qint16>> chosen = {{0, -2}, {1, 45}, {2, -1}};
    for (const auto& [option, mode] : chosen) {
        m_dialog->answer = [option](model::PresentPreferencesDialog& d) {
            d.optPresDelayMode = option;
            d.vsbDelay = 45;
            d.chkPresLoop = 1;
            d.chkPresSlideOnSlide = 0;
            d.chkStopSound = 1;
            d.chkCountry = 1;
            d.chkLoopSound = 1;
            d.sldVolWave = 30;
            d.sldVolMidi = 60;
            return true;
        };
        m_doc.ShowDialog();
        EXPECT_EQ(m_doc.PresDelayMode(), mode);
    }
    EXPECT_TRUE(m_doc.PresLoop());
    EXPECT_FALSE(m_doc.PresSlideOnSlide());
    EXPECT_TRUE(m_doc.PresStopSound());
    EXPECT_TRUE(m_doc.ShowCountry());
    EXPECT_TRUE(m_doc.SoundTrack()->LoopList());
    EXPECT_EQ(m_doc.SoundTrack()->WaveVolume(), 30);
    EXPECT_EQ(m_doc.SoundTrack()->MidiVolume(), 60);
}

TEST_F(ShwDocumentDialog, CancelKeepsAnEarlierChangeUnsaved)
{
    // A cancel leaves the mark alone both ways: an earlier unsaved change stays marked, and an
    // unmodified document stays unmarked.
    m_doc.setModified(true);
    m_doc.ShowDialog(); // cancelled
    EXPECT_TRUE(m_doc.Modified());
    m_doc.setModified(false);
    m_doc.ShowDialog();
    EXPECT_FALSE(m_doc.Modified());
}

TEST_F(ShwDocumentDialog, SoundTrackRows)
{
    const QString kept = Write(QStringLiteral("Pres/Tenuto.wav"), "keep");
    const QString cleared = Write(QStringLiteral("Pres/Tolto.wav"), "gone");
    const QString outside = Write(QStringLiteral("Altro/Fuori.mid"), "midi");
    m_doc.SoundTrack()->PutFileName(kept, 0);
    m_doc.SoundTrack()->PutFileName(cleared, 1);
    m_doc.SoundTrack()->PutFileName(Suite(QStringLiteral("Pres/Perso.wav")), 3);

    // A file gone since is reported once and its slot emptied at once.
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    m_dialog->answer = [&](model::PresentPreferencesDialog& d) {
        // Emptying the name is enough: txtSoundTag[1] still holds the old path, yet the slot must
        // end up empty.
        d.txtSound[1].clear(); // Delete in the row
        d.txtSound[2] = QStringLiteral("Fuori.mid");
        // A newly chosen row has the bare name in the text and the full path in the tag, which
        // alone tells where the file lies.
        d.txtSoundTag[2] = outside;
        return true;
    };
    m_doc.ShowDialog();
    EXPECT_EQ(Prompts().Messages(),
              QStringList{QStringLiteral("Manca il file ") + platform::ShownPath(Suite(QStringLiteral("Pres/Perso.wav")))
                          + QStringLiteral(".")});
    EXPECT_EQ(m_dialog->seen.txtSound[0], QStringLiteral("Tenuto.wav"));
    EXPECT_EQ(m_dialog->seen.txtSoundTag[0], kept);
    EXPECT_EQ(m_dialog->seen.txtSound[3], QString());

    const QString folder = Suite(QStringLiteral("Pres"));
    EXPECT_EQ(m_doc.SoundTrack()->GetFileName(0), folder + QStringLiteral("\\Tenuto.wav"));
    EXPECT_EQ(m_doc.SoundTrack()->GetFileName(1), QString());
    // A sound chosen from another folder must end up beside the presentation: the slot points into
    // Pres and not Altro, and the bytes of Fuori.mid are found there.
    EXPECT_EQ(m_doc.SoundTrack()->GetFileName(2), folder + QStringLiteral("\\Fuori.mid"));
    EXPECT_EQ(m_doc.SoundTrack()->GetFileName(3), QString());
    EXPECT_EQ(Read(QStringLiteral("Pres/Fuori.mid")), "midi");
}
