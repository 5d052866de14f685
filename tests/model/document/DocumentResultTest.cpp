// What a save and a load come to, as values: a read-only file refused or
// made writable, an error at each step of the three-file save, an
// interrupted save completed by the next load, and the loads a program
// refuses. The quiet members show nothing; Save and Load show the result's
// message and nothing else.
#include "DocumentTestSupport.h"

#include "model/OvdFileSet.h"
#include "model/classMxNode.h"
#include "model/classOvdProperties.h"

#include "platform/core/Error.h"
#include "platform/core/SystemError.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>

using namespace model;
using doctest::Folder;
using DocumentResults = modeltest::ProgramTest;
using Kind = DocumentResult::Kind;

namespace {

std::shared_ptr<classOvdDocument> DocumentWith(const QString& path, int nodes, const QStringList& files,
                                               const QStringList& fonts)
{
    auto doc = doctest::NewDocument();
    doc->setFileName(path);
    for (int i = 0; i < nodes; ++i) {
        auto node = std::make_shared<classMxNode>();
        node->Initialize();
        doc->AddNode(node);
    }
    for (const QString& file : files)
        doc->FileList()->AddItem(file);
    for (const QString& font : fonts)
        doc->FontList()->AddItem(font);
    return doc;
}

// The old set has two nodes, a file list and a font list; the new one three
// nodes and no fonts, so its save removes "doc.ovt".
constexpr int kOldNodes = 2;
constexpr int kNewNodes = 3;

// The files of the folder but the document's lock.
QStringList Listed(const Folder& folder)
{
    QStringList names = QDir(folder.Host(QString())).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    names.removeAll(".doc.ovd.lock");
    return names;
}

// A failure of the save's step named: the error is thrown there once.
struct FailingStep
{
    explicit FailingStep(QString step, platform::Error error)
    {
        OvdFileSet::SetStepHook([step = std::move(step), error = std::move(error)](const QString& reached) {
            if (reached == step)
                throw error;
        });
    }
    ~FailingStep() { OvdFileSet::SetStepHook({}); }
    FailingStep(const FailingStep&) = delete;
    FailingStep& operator=(const FailingStep&) = delete;
};

} // namespace

TEST_F(DocumentResults, SaveOutcomes)
{
    enum class After { OldSet, NewSet, InterruptedThenNewSet };
    struct Case
    {
        const char* name;
        bool readOnly;
        classOvdDocument::ReadOnlyFile policy;
        const char* failingStep; // "" none
        std::function<platform::Error(const QString& path)> error;
        Kind kind;
        QString reason; // what the message says after the file's name
        After after;
    };
    const auto refuse = classOvdDocument::ReadOnlyFile::Refuse;
    const auto makeWritable = classOvdDocument::ReadOnlyFile::MakeWritable;
    const auto busy = [](const QString& path) {
        return platform::Error(platform::ErrorNumber::FileAlreadyOpen,
                               "Il documento è occupato da un altro programma che lo sta salvando. Riprovare più tardi.",
                               path);
    };
    const auto system = [](int errnum) {
        return [errnum](const QString& path) { return platform::SystemError(errnum, path); };
    };
    const QString readOnlyText = ".\nIl file è di sola lettura e non può essere modificato.";
    const Case cases[] = {
        {"saved", false, refuse, "", {}, Kind::Done, "", After::NewSet},
        {"read-only refused", true, refuse, "", {}, Kind::ReadOnly, readOnlyText, After::OldSet},
        {"read-only made writable", true, makeWritable, "", {}, Kind::Done, "", After::NewSet},
        {"lock held by another save", false, refuse, "locked", busy, Kind::Failed,
         " (Il documento è occupato da un altro programma che lo sta salvando. Riprovare più tardi.)", After::OldSet},
        {"disk full while staging", false, refuse, "writing ovf", system(ENOSPC), Kind::Failed, " (Disco pieno)",
         After::OldSet},
        {"sync of the document fails", false, refuse, "syncing ovd", system(EIO), Kind::Failed,
         " (Errore di input/output sul disco)", After::OldSet},
        {"rename fails after the marker", false, refuse, "renamed ovf", system(EIO), Kind::Failed,
         " (Errore di input/output sul disco)", After::InterruptedThenNewSet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        const QString path = folder.Suite("doc.ovd");
        ASSERT_TRUE(DocumentWith(path, kOldNodes, {"vecchio.rtf"}, {"Arial"})->SaveQuietly(refuse).Done());
        if (c.readOnly)
            QFile::setPermissions(folder.Host("doc.ovd"), QFile::ReadOwner);

        auto doc = DocumentWith(path, kNewNodes, {"nuovo.rtf"}, {});
        doc->setModified(true);
        SaveResult result;
        {
            platform::ScriptedPrompts prompts;
            std::optional<FailingStep> failing;
            if (*c.failingStep)
                failing.emplace(c.failingStep, c.error(path));
            result = doc->SaveQuietly(c.policy);
            EXPECT_TRUE(prompts.Asked().empty()) << prompts.Messages().join('\n').toStdString();
        }
        EXPECT_EQ(result.kind, c.kind);
        const QString head = c.kind == Kind::ReadOnly ? "Errore in scrittura per il file " : "Errore di scrittura del file ";
        EXPECT_EQ(result.message.toStdString(), (c.kind == Kind::Done ? QString() : head + path + c.reason).toStdString());
        EXPECT_EQ(result.icon, platform::MsgIcon::Critical);
        EXPECT_EQ(doc->Modified(), c.kind != Kind::Done);

        const QStringList oldSet{"doc.ovd", "doc.ovf", "doc.ovt"};
        const QStringList newSet{"doc.ovd", "doc.ovf"};
        if (c.after == After::InterruptedThenNewSet) {
            // The marker is down: the next reader finishes the save.
            EXPECT_TRUE(Listed(folder).filter(".commit").size() == 1) << Listed(folder).join(' ').toStdString();
        } else {
            EXPECT_EQ(Listed(folder), c.after == After::OldSet ? oldSet : newSet);
        }
        auto read = doctest::NewDocument();
        read->setFileName(path);
        platform::ScriptedPrompts prompts;
        const LoadResult loaded = read->LoadQuietly();
        EXPECT_EQ(loaded.kind, Kind::Done) << loaded.message.toStdString();
        EXPECT_EQ(read->Nodes().size(), size_t(c.after == After::OldSet ? kOldNodes : kNewNodes));
        EXPECT_EQ(Listed(folder), c.after == After::OldSet ? oldSet : newSet);
        EXPECT_EQ(bool(QFileInfo(folder.Host("doc.ovd")).permissions() & QFile::WriteOwner),
                  !c.readOnly || c.kind == Kind::Done);
        EXPECT_TRUE(prompts.Asked().empty());
    }
}

// Save asks about a read-only file and shows the result's message; the
// result comes back all the same.
TEST_F(DocumentResults, SaveShowsExactlyTheResultsMessage)
{
    Folder folder;
    const QString path = folder.Suite("doc.ovd");
    ASSERT_TRUE(DocumentWith(path, kOldNodes, {"vecchio.rtf"}, {})->Save().Done());
    QFile::setPermissions(folder.Host("doc.ovd"), QFile::ReadOwner);
    auto doc = DocumentWith(path, kNewNodes, {"nuovo.rtf"}, {});
    {
        platform::ScriptedPrompts prompts;
        prompts.AnswerMessage(platform::MsgResult::No).AnswerMessage(platform::MsgResult::Ok);
        const SaveResult result = doc->Save();
        EXPECT_EQ(result.kind, Kind::ReadOnly);
        EXPECT_EQ(prompts.Messages(), (QStringList{doc->ReadOnlyQuestion(), result.message}));
        EXPECT_EQ(prompts.Messages()[0], "Il file " + path + " è di sola lettura.\nRenderlo modificabile e salvarlo?");
        EXPECT_EQ(prompts.Asked()[1].icon, platform::MsgIcon::Critical);
    }
    QFile::setPermissions(folder.Host("doc.ovd"), QFile::ReadOwner | QFile::WriteOwner);
    {
        platform::ScriptedPrompts prompts;
        prompts.AnswerMessage(platform::MsgResult::Ok);
        const FailingStep failing("staged ovd", platform::SystemError(ENOSPC, path));
        const SaveResult result = doc->Save();
        EXPECT_EQ(result.kind, Kind::Failed);
        EXPECT_EQ(prompts.Messages(), QStringList{result.message});
    }
    {
        platform::ScriptedPrompts prompts;
        EXPECT_TRUE(doc->Save().Done());
        EXPECT_TRUE(prompts.Asked().empty());
    }
}

TEST_F(DocumentResults, LoadOutcomes)
{
    struct Case
    {
        const char* name;
        std::function<void(const Folder& folder)> make; // writes "doc.ovd" and its set
        Kind kind;
        QString message; // "%1" stands for the document's path
    };
    const auto saved = [](std::function<void(classOvdDocument&)> change) {
        return [change](const Folder& folder) {
            auto doc = DocumentWith(folder.Suite("doc.ovd"), kNewNodes, {"nuovo.rtf"}, {"Arial"});
            if (change)
                change(*doc);
            ASSERT_TRUE(doc->SaveQuietly(classOvdDocument::ReadOnlyFile::Refuse).Done());
        };
    };
    const Case cases[] = {
        {"whole document", saved({}), Kind::Done, ""},
        {"missing file", [](const Folder&) {}, Kind::Failed,
         "Errore di lettura del file %1 (File non trovato)"},
        {"player-only document in the authoring program",
         saved([](classOvdDocument& doc) { doc.setFileID(classOvdDocument::msID_ReadOnly()); }), Kind::Refused,
         "Il documento è stato protetto e può essere letto solo da Brevano Player"},
        {"bytes after the last node",
         [&](const Folder& folder) {
             saved({})(folder);
             folder.Write("doc.ovd", folder.Read("doc.ovd") + "xyz");
         },
         Kind::Failed,
         "Errore di lettura del file %1 (Il file è danneggiato: dopo l'ultimo nodo seguono 3 byte estranei)"},
        {"not a document", [](const Folder& folder) { folder.Write("doc.ovd", "non un documento"); }, Kind::Refused,
         "Formato del file non riconosciuto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        c.make(folder);
        // The document that was open stays as it was after a failed load.
        auto doc = DocumentWith(folder.Suite("doc.ovd"), 1, {}, {});
        doc->setModified(true);
        platform::ScriptedPrompts prompts;
        const LoadResult result = doc->LoadQuietly();
        EXPECT_TRUE(prompts.Asked().empty()) << prompts.Messages().join('\n').toStdString();
        EXPECT_EQ(result.kind, c.kind);
        EXPECT_EQ(result.message.toStdString(), QString(c.message).replace("%1", folder.Suite("doc.ovd")).toStdString());
        EXPECT_EQ(doc->Nodes().size(), size_t(c.kind == Kind::Done ? kNewNodes : 1));
        EXPECT_EQ(doc->Modified(), c.kind != Kind::Done);

        // Load shows exactly that message.
        auto again = doctest::NewDocument();
        again->setFileName(folder.Suite("doc.ovd"));
        if (!result.Done())
            prompts.AnswerMessage(platform::MsgResult::Ok);
        EXPECT_EQ(again->Load(), result.Done());
        EXPECT_EQ(prompts.Messages(), result.Done() ? QStringList() : QStringList{result.message});
    }
}

// Whether a file may be opened, without a question: the password is given,
// or its absence comes back as the request.
TEST_F(DocumentResults, CheckOutcomes)
{
    Folder folder;
    auto locked = DocumentWith(folder.Suite("chiuso.ovd"), 1, {}, {});
    locked->Prop()->setPassword("Segreto");
    ASSERT_TRUE(locked->SaveQuietly(classOvdDocument::ReadOnlyFile::Refuse).Done());
    auto player = DocumentWith(folder.Suite("player.ovd"), 1, {}, {});
    player->setFileID(classOvdDocument::msID_ReadOnly());
    ASSERT_TRUE(player->SaveQuietly(classOvdDocument::ReadOnlyFile::Refuse).Done());

    struct Case
    {
        const char* file;
        std::optional<QString> password;
        Kind kind;
        QString message;
    };
    const Case cases[] = {
        {"chiuso.ovd", "Segreto", Kind::Done, ""},
        {"chiuso.ovd", std::nullopt, Kind::PasswordNeeded,
         "Questo documento è stato protetto. Per poterlo aprire è necessario inserire la password."},
        {"chiuso.ovd", "segreto", Kind::Refused, "La password inserita non è corretta."},
        {"player.ovd", std::nullopt, Kind::Refused,
         "Il documento è stata protetto e può essere letto solo da Brevano Player"},
        {"manca.ovd", std::nullopt, Kind::Failed, "Non è possibile trovare il file " + folder.Suite("manca.ovd")},
    };
    auto doc = doctest::NewDocument();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.password.value_or("(nessuna)").toStdString());
        platform::ScriptedPrompts prompts;
        const LoadResult result = doc->CheckQuietly(folder.Suite(c.file), c.password);
        EXPECT_EQ(result.kind, c.kind);
        EXPECT_EQ(result.message.toStdString(), c.message.toStdString());
        EXPECT_TRUE(prompts.Asked().empty());
    }
}
