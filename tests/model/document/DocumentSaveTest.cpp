// Saving: the three files replaced as one set, even when the saving process
// is killed at any step; read-only files; side files of empty lists.
#include "DocumentTestSupport.h"

#include "model/OvdFileSet.h"
#include "model/classMxNode.h"
#include "model/classMxWinText.h"
#include "model/classMxWindow.h"

#include "platform/core/HostPaths.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>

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
        for (const char* leftover : {"doc.ovd.commit", "doc.ovd.new", "doc.ovf.new", "doc.ovt.new"})
            EXPECT_FALSE(folder.Exists(leftover)) << leftover;
    }
}

// A save interrupted by an earlier version of the program left a marker that
// lists what happens to each member, and no staged file for a member that
// goes: opening the document completes it all the same.
TEST_F(DocumentSave, InterruptedSaveWithAListingMarkerIsCompleted)
{
    Folder staging;
    DocumentOf(staging.Suite("doc.ovd"), kNewFiles, {"Verdana"})->Save();
    Folder folder;
    const QString path = folder.Suite("doc.ovd");
    DocumentOf(path, kOldFiles, kOldFonts)->Save();
    folder.Write("doc.ovd.new", staging.Read("doc.ovd"));
    folder.Write("doc.ovf.new", staging.Read("doc.ovf"));
    folder.Write("doc.ovd.commit", "R ovf\r\nD ovt\r\nR ovd\r\n");

    auto read = doctest::NewDocument();
    read->setFileName(path);
    ASSERT_TRUE(read->Load());
    EXPECT_EQ(Seen(*read), Expected(path, kNewFiles, {}));
    for (const char* gone : {"doc.ovt", "doc.ovd.commit", "doc.ovd.new", "doc.ovf.new"})
        EXPECT_FALSE(folder.Exists(gone)) << gone;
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
        EXPECT_EQ(prompts.Messages()[1], "Errore in scrittura per il file " + path + "." + QChar(10)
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
    EXPECT_TRUE(prompts.Messages()[0].startsWith("Errore di scrittura del file C:\\cartella-che-non-esiste-mai\\doc.ovd ("));
    EXPECT_TRUE(doc->Modified());
}
