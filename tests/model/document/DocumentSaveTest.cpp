// Saving: the three files replaced as one set, even when the saving process
// is killed at any step; read-only files; side files of empty lists.
#include "DocumentTestSupport.h"

#include "model/OvdFileSet.h"
#include "model/classMxNode.h"
#include "model/classMxWinText.h"
#include "model/classMxWindow.h"

#include "platform/core/HostPaths.h"
#include "platform/core/SaveFile.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/core/UserPaths.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <functional>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

using namespace model;
using doctest::Folder;
using DocumentSaveCrash = modeltest::ProgramTest;
using DocumentSave = modeltest::ProgramTest;

namespace {

// A document with one text window per name; its file list holds the names.
std::shared_ptr<classOvdDocument> DocumentOf(const QString& path, const QStringList& files, const QStringList& fonts)
{
    auto doc = doctest::NewDocument();
    doc->setFileName(path);
    for (const QString& name : files) {
        auto node = std::make_shared<classMxNode>();
        node->Initialize();
        doc->AddNode(node);
        auto window = std::make_shared<classMxWinText>();
        window->Initialize();
        node->AddWindow(window, true);
        window->setFileName(doc->Path() + '\\' + name);
    }
    for (const QString& font : fonts)
        doc->FontList()->AddItem(font);
    return doc;
}

const QStringList kOldFiles{"vecchio1.rtf", "vecchio2.rtf"};
const QStringList kOldFonts{"Arial"};
const QStringList kNewFiles{"nuovo.rtf", "altro.rtf", "terzo.rtf"};
const QStringList kNewFonts{}; // the font side file goes

// What a reader sees: every window's file, then the fonts.
QStringList Seen(const classOvdDocument& doc)
{
    QStringList seen;
    for (const auto& node : doc.Nodes())
        for (const auto& window : node->Win())
            seen << window->FileName();
    for (int i = 0; i < doc.FontList()->Count(); ++i)
        if (!doc.FontList()->GetItem(i).isEmpty())
            seen << doc.FontList()->GetItem(i);
    return seen;
}

QStringList Expected(const QString& path, const QStringList& files, const QStringList& fonts)
{
    QStringList seen;
    const QString folder = path.left(path.lastIndexOf('\\'));
    for (const QString& name : files)
        seen << folder + '\\' + name;
    return seen + fonts;
}

// The files of a folder but the document's lock: no staged file or marker
// is left behind.
QStringList Listed(const Folder& folder)
{
    QStringList names = QDir(folder.Host(QString())).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    names.removeAll(".doc.ovd.lock");
    return names;
}

mode_t ModeOf(const QString& host)
{
    struct stat info = {};
    ::stat(QFile::encodeName(host).constData(), &info);
    return info.st_mode & 07777;
}

const char* const kCrashStep = "BREVANO_SAVE_CRASH_STEP";
const char* const kCrashFile = "BREVANO_SAVE_CRASH_FILE";

} // namespace

// Runs only inside the child process of the crash test: saves the new
// document and dies at the step named.
TEST_F(DocumentSaveCrash, Helper)
{
    const QString step = qEnvironmentVariable(kCrashStep);
    if (step.isEmpty())
        GTEST_SKIP() << "run by DocumentSaveCrash.KilledAtEveryStep";
    const QString path = qEnvironmentVariable(kCrashFile);
    auto doc = DocumentOf(path, kNewFiles, kNewFonts);
    OvdFileSet::SetStepHook([step](const QString& reached) {
        if (reached == step)
            std::raise(SIGKILL);
    });
    doc->Save();
    std::_Exit(3); // the step never came
}

TEST_F(DocumentSaveCrash, KilledAtEveryStepLeavesTheOldOrTheNewSet)
{
    struct Case
    {
        const char* step;
        bool newSet;
    };
    const Case cases[] = {
        {"writing ovf", false}, {"staged ovf", false}, {"staged ovt", false}, {"writing ovd", false},
        {"staged ovd", false},  {"marked", true},      {"renamed ovf", true}, {"renamed ovt", true},
        {"renamed ovd", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        Folder folder;
        const QString path = folder.Suite("doc.ovd");
        DocumentOf(path, kOldFiles, kOldFonts)->Save();
        ASSERT_TRUE(folder.Exists("doc.ovt"));

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kCrashStep, c.step);
        env.insert(kCrashFile, path);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=DocumentSaveCrash.Helper"});
        ASSERT_TRUE(child.waitForFinished(30000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardOutput().toStdString();

        auto read = doctest::NewDocument();
        read->setFileName(path);
        ASSERT_TRUE(read->Load());
        EXPECT_EQ(Seen(*read), c.newSet ? Expected(path, kNewFiles, kNewFonts) : Expected(path, kOldFiles, kOldFonts));
        EXPECT_EQ(folder.Exists("doc.ovt"), !c.newSet);
        EXPECT_EQ(Listed(folder), c.newSet ? QStringList({"doc.ovd", "doc.ovf"})
                                           : QStringList({"doc.ovd", "doc.ovf", "doc.ovt"}));
    }
}

namespace {

// What a save of "doc.ovd" with kNewFiles left when it stopped before its
// renames, in an earlier version of the program: the staged document and
// file list, and a marker that lists what happens to each member.
void LeaveInterruptedSave(const Folder& folder)
{
    Folder staging;
    DocumentOf(staging.Suite("doc.ovd"), kNewFiles, {"Verdana"})->Save();
    folder.Write("doc.ovd.new", staging.Read("doc.ovd"));
    folder.Write("doc.ovf.new", staging.Read("doc.ovf"));
    folder.Write("doc.ovd.commit", "R ovf\r\nD ovt\r\nR ovd\r\n");
}

} // namespace

// A save interrupted by an earlier version of the program left a marker that
// lists what happens to each member, and no staged file for a member that
// goes: opening the document completes it all the same.
TEST_F(DocumentSave, InterruptedSaveWithAListingMarkerIsCompleted)
{
    Folder folder;
    const QString path = folder.Suite("doc.ovd");
    DocumentOf(path, kOldFiles, kOldFonts)->Save();
    LeaveInterruptedSave(folder);

    auto read = doctest::NewDocument();
    read->setFileName(path);
    ASSERT_TRUE(read->Load());
    EXPECT_EQ(Seen(*read), Expected(path, kNewFiles, {}));
    for (const char* gone : {"doc.ovt", "doc.ovd.commit", "doc.ovd.new", "doc.ovf.new"})
        EXPECT_FALSE(folder.Exists(gone)) << gone;
}

// Opening a name that names nothing leaves nothing beside it; a first save
// that stopped before its renames is still completed.
TEST_F(DocumentSave, AMissingDocumentLeavesNoLockButItsInterruptedFirstSaveIsCompleted)
{
    Folder folder;
    OvdFileSet::Recover(folder.Suite("manca.ovd"));
    EXPECT_EQ(QDir(folder.Host(QString())).entryList(QDir::Files | QDir::Hidden), QStringList());

    const QString path = folder.Suite("doc.ovd");
    LeaveInterruptedSave(folder);
    auto read = doctest::NewDocument();
    read->setFileName(path);
    ASSERT_TRUE(read->Load());
    EXPECT_EQ(Seen(*read), Expected(path, kNewFiles, {}));
}

// On a file system that writes names in any order, the commit marker may
// reach the disk before the staged files' names, or not at all before the
// renames: a crash then leaves a marker without its files, or renames without
// a marker, and recovery makes a mixed set. The staged names are synced
// before the marker is made, and the marker and its name before the first
// rename.
TEST_F(DocumentSave, TheMarkerAndTheStagedNamesAreOnTheDiskBeforeTheFirstRename)
{
    Folder folder;
    const QString path = folder.Suite("doc.ovd");
    DocumentOf(path, kOldFiles, kOldFonts)->Save();
    const QString dir = QFileInfo(folder.Host("doc.ovd")).canonicalPath();
    QStringList events;
    struct Hooks
    {
        ~Hooks()
        {
            platform::SetFileSyncForTests(nullptr);
            OvdFileSet::SetStepHook(nullptr);
        }
    } hooks;
    platform::SetFileSyncForTests([&events](int fd) {
        events << QStringLiteral("sync ") + QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget();
        return ::fsync(fd);
    });
    OvdFileSet::SetStepHook([&events](const QString& step) { events << step; });
    DocumentOf(path, kNewFiles, {"Verdana"})->Save();

    const auto first = [&events](const std::function<bool(const QString&)>& test, qsizetype from = 0) {
        for (qsizetype i = from; i < events.size(); ++i)
            if (test(events[i]))
                return i;
        return qsizetype(-1);
    };
    const auto isFolder = [&dir](const QString& e) { return e == QStringLiteral("sync ") + dir; };
    const qsizetype staged = events.lastIndexOf(QStringLiteral("staged ovd"));
    const qsizetype marker = first([](const QString& e) { return e.startsWith("sync ") && e.endsWith(".commit"); });
    const qsizetype renamed = first([](const QString& e) { return e.startsWith("renamed "); });
    const QString told = events.join(QLatin1Char('\n'));
    ASSERT_GE(staged, 0) << told.toStdString();
    ASSERT_GE(marker, 0) << "the marker is never synced\n" << told.toStdString();
    ASSERT_GE(renamed, 0) << told.toStdString();
    EXPECT_LT(marker, renamed) << told.toStdString();
    const qsizetype namesBefore = first(isFolder, staged);
    EXPECT_TRUE(namesBefore > staged && namesBefore < marker) << told.toStdString();
    const qsizetype markerName = first(isFolder, marker);
    EXPECT_TRUE(markerName > marker && markerName < renamed) << told.toStdString();

    auto read = doctest::NewDocument();
    read->setFileName(path);
    ASSERT_TRUE(read->Load());
    EXPECT_EQ(Seen(*read), Expected(path, kNewFiles, {"Verdana"}));
}

TEST_F(DocumentSave, AnEmptyListRemovesItsSideFile)
{
    Folder folder;
    const QString path = folder.Suite("doc.ovd");
    DocumentOf(path, kOldFiles, kOldFonts)->Save();
    EXPECT_EQ(folder.Read("doc.ovt"), "1\r\nArial\r\n");
    EXPECT_EQ(folder.Read("doc.ovf"), "1\r\nvecchio1.rtf\r\n1\r\nvecchio2.rtf\r\n");
    DocumentOf(path, {}, {})->Save();
    EXPECT_FALSE(folder.Exists("doc.ovf"));
    EXPECT_FALSE(folder.Exists("doc.ovt"));
}

TEST_F(DocumentSave, ReadOnlyFileIsMadeWritableOnlyWhenTheUserAgrees)
{
    Folder folder;
    const QString path = folder.Suite("doc.ovd");
    DocumentOf(path, kOldFiles, kOldFonts)->Save();
    const QByteArray before = folder.Read("doc.ovd");
    QFile::setPermissions(folder.Host("doc.ovd"), QFile::ReadOwner);

    auto doc = DocumentOf(path, kNewFiles, kNewFonts);
    doc->setModified(true);
    {
        platform::ScriptedPrompts prompts;
        prompts.AnswerMessage(platform::MsgResult::No).AnswerMessage(platform::MsgResult::Ok);
        doc->Save();
        ASSERT_EQ(prompts.Asked().size(), 2u);
        EXPECT_EQ(prompts.Asked()[0].buttons, platform::MsgButtons::YesNo);
        EXPECT_EQ(prompts.Messages()[1], "Errore in scrittura per il file " + platform::ShownPath(path) + "." + QChar(10)
                                             + "Il file è di sola lettura e non può essere modificato.");
    }
    EXPECT_TRUE(doc->Modified());
    EXPECT_EQ(folder.Read("doc.ovd"), before);
    {
        platform::ScriptedPrompts prompts;
        prompts.AnswerMessage(platform::MsgResult::Yes);
        doc->Save();
        EXPECT_TRUE(prompts.Unexpected().isEmpty());
    }
    EXPECT_FALSE(doc->Modified());
    EXPECT_NE(folder.Read("doc.ovd"), before);
}

TEST_F(DocumentSave, UnwritableFolderReportsAndKeepsModified)
{
    auto doc = DocumentOf("C:\\cartella-che-non-esiste-mai\\doc.ovd", kOldFiles, kOldFonts);
    doc->setModified(true);
    platform::ScriptedPrompts prompts;
    prompts.AnswerMessage(platform::MsgResult::Ok);
    doc->Save();
    ASSERT_EQ(prompts.Messages().size(), 1);
    EXPECT_TRUE(prompts.Messages()[0].startsWith("Errore di scrittura del file /cartella-che-non-esiste-mai/doc.ovd ("));
    EXPECT_TRUE(doc->Modified());
}

// Two programs save one document at once, each its own set of names, and
// read it back after each save: every read finds one whole set, and the
// document ends whole, readable and with its permissions.
const char* const kRaceFile = "BREVANO_SAVE_RACE_FILE";
const char* const kRaceSide = "BREVANO_SAVE_RACE_SIDE";
constexpr int kRaceSaves = 300;

const QStringList kFilesA{"a1.rtf", "a2.rtf", "a3.rtf"};
const QStringList kFontsA{"Arial", "Courier"};
const QStringList kFilesB{"b1.rtf"};
const QStringList kFontsB{};

// Runs only inside the two child processes of the race test.
TEST_F(DocumentSaveCrash, RaceHelper)
{
    const QString side = qEnvironmentVariable(kRaceSide);
    if (side.isEmpty())
        GTEST_SKIP() << "run by DocumentSave.TwoProgramsSavingAtOnceLeaveTheDocumentWhole";
    const QString path = qEnvironmentVariable(kRaceFile);
    const bool a = side == "A";
    const QStringList mine = Expected(path, a ? kFilesA : kFilesB, a ? kFontsA : kFontsB);
    const QStringList theirs = Expected(path, a ? kFilesB : kFilesA, a ? kFontsB : kFontsA);
    int failures = 0;
    for (int i = 0; i < kRaceSaves; ++i) {
        auto doc = DocumentOf(path, a ? kFilesA : kFilesB, a ? kFontsA : kFontsB);
        doc->setModified(true);
        doc->Save();
        auto read = doctest::NewDocument();
        read->setFileName(path);
        if (doc->Modified() || !read->Load() || (Seen(*read) != mine && Seen(*read) != theirs)) {
            ++failures;
            std::fprintf(stderr, "save %d of %s failed\n", i, qPrintable(side));
        }
    }
    std::fflush(stderr);
    std::_Exit(failures == 0 ? 0 : 4);
}

TEST_F(DocumentSave, TwoProgramsSavingAtOnceLeaveTheDocumentWhole)
{
    Folder folder;
    const QString path = folder.Suite("doc.ovd");
    DocumentOf(path, kOldFiles, kOldFonts)->Save();
    for (const char* member : {"doc.ovd", "doc.ovf", "doc.ovt"})
        ASSERT_EQ(::chmod(QFile::encodeName(folder.Host(member)).constData(), 0600), 0);

    QProcess children[2];
    for (int i = 0; i < 2; ++i) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kRaceFile, path);
        env.insert(kRaceSide, i == 0 ? "A" : "B");
        children[i].setProcessEnvironment(env);
        children[i].setProcessChannelMode(QProcess::ForwardedErrorChannel);
        children[i].start(QCoreApplication::applicationFilePath(), {"--gtest_filter=DocumentSaveCrash.RaceHelper"});
    }
    for (QProcess& child : children) {
        ASSERT_TRUE(child.waitForFinished(600000));
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0);
    }

    auto read = doctest::NewDocument();
    read->setFileName(path);
    ASSERT_TRUE(read->Load());
    EXPECT_TRUE(Seen(*read) == Expected(path, kFilesA, kFontsA) || Seen(*read) == Expected(path, kFilesB, kFontsB));
    EXPECT_EQ(ModeOf(folder.Host("doc.ovd")), 0600u);
    EXPECT_EQ(ModeOf(folder.Host("doc.ovf")), 0600u);
    const QStringList left = Listed(folder);
    EXPECT_TRUE(left == QStringList({"doc.ovd", "doc.ovf"}) || left == QStringList({"doc.ovd", "doc.ovf", "doc.ovt"}))
        << left.join(' ').toStdString();
}

// The set keeps the permissions of its files (a side file made anew takes
// the document's) and writes through symbolic links, which stay links.
TEST_F(DocumentSave, TheSetKeepsPermissionsAndLinks)
{
    Folder folder;
    QDir(folder.Host(QString())).mkdir("vero");
    const QString real = folder.Suite("vero\\doc.ovd");
    DocumentOf(real, kOldFiles, {})->Save();
    ASSERT_FALSE(folder.Exists("vero/doc.ovt"));
    ASSERT_EQ(::chmod(QFile::encodeName(folder.Host("vero/doc.ovd")).constData(), 0600), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder.Host("vero/doc.ovf")).constData(), 0640), 0);
    for (const char* member : {"doc.ovd", "doc.ovf", "doc.ovt"})
        ASSERT_TRUE(QFile::link(QStringLiteral("vero/") + member, folder.Host(member)));

    const QString path = folder.Suite("doc.ovd");
    DocumentOf(path, kNewFiles, {"Verdana"})->Save();

    for (const char* member : {"doc.ovd", "doc.ovf", "doc.ovt"})
        EXPECT_TRUE(QFileInfo(folder.Host(member)).isSymLink()) << member;
    EXPECT_EQ(ModeOf(folder.Host("vero/doc.ovd")), 0600u);
    EXPECT_EQ(ModeOf(folder.Host("vero/doc.ovf")), 0640u);
    EXPECT_EQ(ModeOf(folder.Host("vero/doc.ovt")), 0600u);
    auto read = doctest::NewDocument();
    read->setFileName(real);
    ASSERT_TRUE(read->Load());
    EXPECT_EQ(Seen(*read), Expected(real, kNewFiles, {"Verdana"}));
}

// A large file replaced or removed is held open across its rename so that
// the save does not wait for its storage to be freed; the hold ends on its
// own, and what a reader finds is the new set.
TEST_F(DocumentSave, TheOldVersionsOfLargeFilesAreLetGo)
{
    Folder folder;
    const QString path = folder.Suite("doc.ovd");
    const qsizetype large = 600 * 1024;
    for (const char fill : {'a', 'b', 'c'}) {
        OvdFileSet set(path);
        set.SetContent(OvdFileSet::Document, QByteArray(large, fill));
        // The file list goes in the last save.
        set.SetContent(OvdFileSet::FileNames, fill == 'c' ? QByteArray() : QByteArray(large, fill));
        set.Commit();
    }
    EXPECT_EQ(folder.Read("doc.ovd"), QByteArray(large, 'c'));
    EXPECT_FALSE(folder.Exists("doc.ovf"));
    EXPECT_EQ(Listed(folder), QStringList({"doc.ovd"}));

    // No descriptor of this process is left on a file of the folder.
    const QString host = folder.Host(QString());
    const auto held = [&host] {
        QStringList files;
        const QDir fds(QStringLiteral("/proc/self/fd"));
        for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            const QString target = QFileInfo(fds.filePath(fd)).symLinkTarget();
            if (target.startsWith(host))
                files << target;
        }
        return files;
    };
    QDeadlineTimer deadline(std::chrono::minutes(1));
    while (!held().isEmpty() && !deadline.hasExpired())
        std::this_thread::yield();
    EXPECT_EQ(held(), QStringList());
}
