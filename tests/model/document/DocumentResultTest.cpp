// What a save and a load come to, as values: a read-only file refused or
// made writable, an error at each step of the three-file save, an
// interrupted save completed by the next load, and the loads a program
// refuses; the same for slides, presentations and the button library. The
// quiet members show nothing; Save and Load show the result's remarks and
// message and nothing else.
#include "DocumentTestSupport.h"

#include "model/OvdFileSet.h"
#include "model/SlideObject.h"
#include "model/classButtonLibrary.h"
#include "model/classMxNode.h"
#include "model/classMxWindow.h"
#include "model/classOvdProperties.h"
#include "model/classPlyDocument.h"
#include "model/classShwDocument.h"

#include "platform/core/Error.h"
#include "platform/core/SystemError.h"
#include "platform/ui/ScriptedPrompts.h"
#include "tests/support/ScopedModelProgram.h"
#include "platform/core/UserPaths.h"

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

// The document is only built here, not saved. A caller that wants files on disk follows with a
// save, as SaveOutcomes does for its old set. Nodes are initialized before they are added, and the
// path is only set as the file name.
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
// The two counts must differ, since after a load the number of nodes alone tells which set was
// read: 2 means the old one, 3 the new one.
constexpr int kNewNodes = 3;

// The files of the folder but the document's lock.
QStringList Listed(const Folder& folder)
{
    // Hidden files are listed because names that begin with a dot are hidden on Unix, and a
    // leftover of that kind would otherwise go unseen. Sorting by name lets the result be compared
    // directly with a literal list.
    QStringList names = QDir(folder.Host(QString())).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    // The lock's own file is left out, so the expected lists hold just the document's set and
    // whatever a save left behind.
    names.removeAll(".doc.ovd.lock");
    return names;
}

// A failure of the save's step named: the error is thrown there once.
struct FailingStep
{
    // The hook is set on OvdFileSet as a whole and not on one document, so it strikes whichever
    // operation reaches the step while this object lives.
    explicit FailingStep(QString step, platform::Error error)
    {
        // Step and error are moved into the hook, which therefore owns what it needs after the
        // constructor's parameters are gone. Steps with other names pass through untouched.
        OvdFileSet::SetStepHook([step = std::move(step), error = std::move(error)](const QString& reached) {
            if (reached == step)
                throw error;
        });
    }
    // Clearing the hook ends the failure with the scope, so a later load or save in the same test
    // runs undisturbed.
    ~FailingStep() { OvdFileSet::SetStepHook({}); }
    // A copy's destructor would clear the shared hook while the first object still counted on it.
    FailingStep(const FailingStep&) = delete;
    FailingStep& operator=(const FailingStep&) = delete;
};

// A program's presenter that keeps what it is told and answers No.
class KeptNotices : public common::NoticePresenter
{
public:
    void Show(const common::Notice& notice) override { told.push_back(notice); }
    // The question is kept before it is answered, so a test can check both that it was asked and
    // how it was worded. The No leads Save to the same result as the Refuse policy.
    platform::MsgResult Ask(const common::Notice& question, platform::MsgButtons) override
    {
        asked.push_back(question);
        return platform::MsgResult::No;
    }
    common::Notices told;
    common::Notices asked;
};

} // namespace

TEST_F(DocumentResults, SaveOutcomes)
{
    // What the folder holds after the save. InterruptedThenNewSet is the case where the save
    // reports a failure and yet the next load finds the new nodes.
    enum class After { OldSet, NewSet, InterruptedThenNewSet };
    struct Case
    {
        const char* name;
        bool readOnly;
        classOvdDocument::ReadOnlyFile policy;
        const char* failingStep; // "" none
        // A function and not a ready error, because the path is known only once the case has its
        // own folder.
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
    // Two steps: the errno is fixed in the table, the path is given when the case runs. So
    // system(EIO) is itself a function that fits the error field.
    const auto system = [](int errnum) {
        return [errnum](const QString& path) { return platform::SystemError(errnum, path); };
    };
    // It starts with a full stop and a line break because it is joined straight to the file's
    // name; the reasons of the failed saves start with a space and a bracket instead.
    const QString readOnlyText = ".\nIl file è di sola lettura e non può essere modificato.";
    // The step decides what survives. A failure at "locked", "writing ovf" or "syncing ovd" leaves
    // the old set whole, while one at "renamed ovf" comes after the marker, when the new set is
    // already the one to be completed.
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
        // The old set is written first in every case, so each save under test replaces existing
        // files. Its font list is what gives the folder a "doc.ovt" that the new save has to
        // remove.
        ASSERT_TRUE(DocumentWith(path, kOldNodes, {"vecchio.rtf"}, {"Arial"})->SaveQuietly(refuse).Done());
        if (c.readOnly)
            QFile::setPermissions(folder.Host("doc.ovd"), QFile::ReadOwner);

        auto doc = DocumentWith(path, kNewNodes, {"nuovo.rtf"}, {});
        // Set by hand so that the check after the save has something to see: the flag must fall on
        // success and stay on failure.
        doc->setModified(true);
        SaveResult result;
        {
            platform::ScriptedPrompts prompts;
            // The optional lets a case without a failing step set no hook at all. It lives in this
            // block so that the hook is gone before the load below, which must be able to finish
            // an interrupted save.
            std::optional<FailingStep> failing;
            // This tests the first character: an empty string gives the terminating zero, and no
            // failure is set up.
            if (*c.failingStep)
                failing.emplace(c.failingStep, c.error(path));
            result = doc->SaveQuietly(c.policy);
            EXPECT_TRUE(prompts.Asked().empty()) << prompts.Messages().join('\n').toStdString();
        }
        EXPECT_EQ(result.kind, c.kind);
        // The refusal and the failure open with different words, so the table holds only what
        // follows the path.
        const QString head = c.kind == Kind::ReadOnly ? "Errore in scrittura per il file " : "Errore di scrittura del file ";
        // For the full disk this gives "Errore di scrittura del file ", the shown path and "
        // (Disco pieno)". A save that is done must have an empty message, whatever reason the
        // table holds.
        EXPECT_EQ(result.message.toStdString(), (c.kind == Kind::Done ? QString() : head + platform::ShownPath(path) + c.reason).toStdString());
        EXPECT_EQ(result.icon, platform::MsgIcon::Critical);
        // The interrupted save counts as not done here too: the document stays modified although
        // its new set can still be completed from disk.
        EXPECT_EQ(doc->Modified(), c.kind != Kind::Done);

        const QStringList oldSet{"doc.ovd", "doc.ovf", "doc.ovt"};
        const QStringList newSet{"doc.ovd", "doc.ovf"};
        // The exact names are not compared at this point, since the folder is between the two
        // sets; one file with ".commit" in its name is enough to show that the marker was left.
        if (c.after == After::InterruptedThenNewSet) {
            // The marker is down: the next reader finishes the save.
            EXPECT_TRUE(Listed(folder).filter(".commit").size() == 1) << Listed(folder).join(' ').toStdString();
        } else {
            EXPECT_EQ(Listed(folder), c.after == After::OldSet ? oldSet : newSet);
        }
        // A second document reads the folder, so the result depends on the files and not on what
        // the first one still holds in memory.
        auto read = doctest::NewDocument();
        read->setFileName(path);
        platform::ScriptedPrompts prompts;
        const LoadResult loaded = read->LoadQuietly();
        EXPECT_EQ(loaded.kind, Kind::Done) << loaded.message.toStdString();
        // In the interrupted case this is 3 and not 2: the load went forward to the new set and
        // did not fall back to the old one.
        EXPECT_EQ(read->Nodes().size(), size_t(c.after == After::OldSet ? kOldNodes : kNewNodes));
        // Checked again after the load, because for an interrupted save the load itself changes
        // the folder: the marker and the old "doc.ovt" must be gone.
        EXPECT_EQ(Listed(folder), c.after == After::OldSet ? oldSet : newSet);
        // A file that began writable stays so. One that began read-only is writable only if the
        // save was done: the refused case expects false, the case made writable expects true.
        EXPECT_EQ(bool(QFileInfo(folder.Host("doc.ovd")).permissions() & QFile::WriteOwner),
                  !c.readOnly || c.kind == Kind::Done);
        EXPECT_TRUE(prompts.Asked().empty());
    }
}

// Save asks about a read-only file and shows the result's message; the
// result comes back all the same.
TEST_F(DocumentResults, SaveAsksAndTellsThroughTheProgramsPresenter)
{
    Folder folder;
    const QString path = folder.Suite("doc.ovd");
    ASSERT_TRUE(DocumentWith(path, kOldNodes, {}, {})->SaveQuietly(classOvdDocument::ReadOnlyFile::Refuse).Done());
    QFile::setPermissions(folder.Host("doc.ovd"), QFile::ReadOwner);
    // Shared with the program's services, so the test can still read what was kept after Save has
    // used it.
    const auto kept = std::make_shared<KeptNotices>();
    testsupport::InstalledServices().notices = kept;
    // Nothing is scripted: this object is here to show that no message box goes round the
    // installed presenter.
    platform::ScriptedPrompts prompts;
    auto doc = DocumentWith(path, kNewNodes, {}, {});
    const SaveResult result = doc->Save();
    EXPECT_EQ(result.kind, Kind::ReadOnly);
    // Comparing the whole list also proves that the question came just once, and the same holds
    // for the message below.
    EXPECT_EQ(kept->asked, (common::Notices{{doc->ReadOnlyQuestion(), platform::MsgIcon::Question}}));
    EXPECT_EQ(kept->told, (common::Notices{{result.message, platform::MsgIcon::Critical}}));
    EXPECT_TRUE(prompts.Asked().empty()) << "no box of its own";
    // The file is made writable again before the folder goes out of scope, since Windows does not
    // delete a read-only file.
    QFile::setPermissions(folder.Host("doc.ovd"), QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(DocumentResults, SaveShowsExactlyTheResultsMessage)
{
    Folder folder;
    const QString path = folder.Suite("doc.ovd");
    ASSERT_TRUE(DocumentWith(path, kOldNodes, {"vecchio.rtf"}, {})->Save().Done());
    QFile::setPermissions(folder.Host("doc.ovd"), QFile::ReadOwner);
    auto doc = DocumentWith(path, kNewNodes, {"nuovo.rtf"}, {});
    {
        platform::ScriptedPrompts prompts;
        // The answers are used in the order given: No to the question about the read-only file,
        // then Ok to the message that the refusal brings.
        prompts.AnswerMessage(platform::MsgResult::No).AnswerMessage(platform::MsgResult::Ok);
        const SaveResult result = doc->Save();
        EXPECT_EQ(result.kind, Kind::ReadOnly);
        // The list fixes the order as well as the texts: first the question, then the message of
        // the very result that Save returned.
        EXPECT_EQ(prompts.Messages(), (QStringList{doc->ReadOnlyQuestion(), result.message}));
        EXPECT_EQ(prompts.Messages()[0], "Il file " + platform::ShownPath(path) + " è di sola lettura.\nRenderlo modificabile e salvarlo?");
        EXPECT_EQ(prompts.Asked()[1].icon, platform::MsgIcon::Critical);
    }
    // The same document is saved twice more below, and those saves must not meet the read-only
    // question again.
    QFile::setPermissions(folder.Host("doc.ovd"), QFile::ReadOwner | QFile::WriteOwner);
    {
        platform::ScriptedPrompts prompts;
        prompts.AnswerMessage(platform::MsgResult::Ok);
        // It lasts for this block only, so the save in the next block runs without the failure.
        const FailingStep failing("staged ovd", platform::SystemError(ENOSPC, path));
        const SaveResult result = doc->Save();
        EXPECT_EQ(result.kind, Kind::Failed);
        EXPECT_EQ(prompts.Messages(), QStringList{result.message});
    }
    {
        platform::ScriptedPrompts prompts;
        // The same document, after a refused and a failed save, can still be saved, and success
        // shows nothing.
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
    // Gives back a maker that holds its own copy of the change. An empty change is allowed and
    // means a plain document, hence the test before the call.
    const auto saved = [](std::function<void(classOvdDocument&)> change) {
        return [change](const Folder& folder) {
            auto doc = DocumentWith(folder.Suite("doc.ovd"), kNewNodes, {"nuovo.rtf"}, {"Arial"});
            if (change)
                change(*doc);
            // ASSERT_TRUE returns from this lambda only. If the save failed, the case would be
            // marked as failed and still go on.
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
             // The maker is built and run on the spot, which gives a valid document. The three
             // bytes "xyz" added after it are the "3 byte estranei" of the expected message.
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
        // The files are made first; the document built next only takes their path and one node of
        // its own, and does not touch the disk before the load.
        c.make(folder);
        // The document that was open stays as it was after a failed load.
        auto doc = DocumentWith(folder.Suite("doc.ovd"), 1, {}, {});
        doc->setModified(true);
        platform::ScriptedPrompts prompts;
        const LoadResult result = doc->LoadQuietly();
        EXPECT_TRUE(prompts.Asked().empty()) << prompts.Messages().join('\n').toStdString();
        EXPECT_EQ(result.kind, c.kind);
        // The case is const and replace works in place, so the path is put into a copy of the
        // message.
        EXPECT_EQ(result.message.toStdString(), QString(c.message).replace("%1", platform::ShownPath(folder.Suite("doc.ovd"))).toStdString());
        // A load that is done replaces the open node and does not add to it: 3 nodes, not 4. After
        // a failure the single node is still there.
        EXPECT_EQ(doc->Nodes().size(), size_t(c.kind == Kind::Done ? kNewNodes : 1));
        // Only a load that is done clears the flag, so unsaved work stays marked as such when
        // another read fails.
        EXPECT_EQ(doc->Modified(), c.kind != Kind::Done);

        // Load shows exactly that message.
        auto again = doctest::NewDocument();
        again->setFileName(folder.Suite("doc.ovd"));
        // An answer is scripted only where a message is due. The quiet load asked nothing, so
        // these same prompts now record Load alone.
        if (!result.Done())
            prompts.AnswerMessage(platform::MsgResult::Ok);
        EXPECT_EQ(again->Load(), result.Done());
        EXPECT_EQ(prompts.Messages(), result.Done() ? QStringList() : QStringList{result.message});
    }
}

// A window of a kind the model does not know stops the read: the quiet load
// shows nothing and brings the internal error back as a remark, which Load
// shows before the reading's message, as it always showed both.
TEST_F(DocumentResults, AnUnknownWindowKindIsARemarkOfTheQuietLoad)
{
    Folder folder;
    auto doc = DocumentWith(folder.Suite("doc.ovd"), 1, {}, {});
    // The window starts as a known kind so that it can be initialized and added like an ordinary
    // one; only then is its kind changed.
    const auto window = classMxWindow::NewOfKind(common::kWinTypeImage);
    window->Initialize();
    // Nodes are numbered from 1 here: this is the only node of the document.
    ASSERT_TRUE(doc->Node(1)->AddWindow(window, true));
    window->setWinType(common::kWinTypeCount); // written as a kind no reader knows
    ASSERT_TRUE(doc->SaveQuietly(classOvdDocument::ReadOnlyFile::Refuse).Done());

    platform::ScriptedPrompts prompts;
    auto read = doctest::NewDocument();
    read->setFileName(folder.Suite("doc.ovd"));
    const LoadResult result = read->LoadQuietly();
    EXPECT_TRUE(prompts.Asked().empty()) << prompts.Messages().join('\n').toStdString();
    EXPECT_EQ(result.kind, Kind::Failed);
    EXPECT_EQ(result.message, QStringLiteral("Errore di lettura del file ") + platform::ShownPath(folder.Suite("doc.ovd"))
                                  + QStringLiteral(" (tipo di finestra non riconosciuto)"));
    const QString internal = QStringLiteral("Errore interno:\nclassMxNode.GetFromFile: tipo di finestra non riconosciuto");
    // An assertion and not an expectation, because the lines below read the first remark and would
    // run past an empty list.
    ASSERT_EQ(result.remarks.size(), 1u);
    EXPECT_EQ(result.remarks[0].text, internal);
    EXPECT_EQ(result.remarks[0].icon, platform::MsgIcon::Critical);

    // Two boxes are due, one for the remark and one for the message, and each takes one answer.
    prompts.AnswerMessage(platform::MsgResult::Ok);
    prompts.AnswerMessage(platform::MsgResult::Ok);
    EXPECT_FALSE(read->Load());
    // The internal error comes first and the reading's message second; the same document can be
    // read twice with the same outcome.
    EXPECT_EQ(prompts.Messages(), (QStringList{internal, result.message}));
}

// Whether a file may be opened, without a question: the password is given,
// or its absence comes back as the request.
TEST_F(DocumentResults, CheckOutcomes)
{
    Folder folder;
    auto locked = DocumentWith(folder.Suite("chiuso.ovd"), 1, {}, {});
    // The password must be set before the save, as the checks below read it from the file and not
    // from this object.
    locked->Prop()->setPassword("Segreto");
    ASSERT_TRUE(locked->SaveQuietly(classOvdDocument::ReadOnlyFile::Refuse).Done());
    auto player = DocumentWith(folder.Suite("player.ovd"), 1, {}, {});
    player->setFileID(classOvdDocument::msID_ReadOnly());
    ASSERT_TRUE(player->SaveQuietly(classOvdDocument::ReadOnlyFile::Refuse).Done());

    struct Case
    {
        const char* file;
        // No value means that no password was given, which brings the request for one. A wrong
        // password is a value and is refused instead.
        std::optional<QString> password;
        Kind kind;
        QString message;
    };
    // "segreto" differs from "Segreto" in one capital only and is refused, so upper and lower case
    // count. The player's document is refused without a password being asked for, and the missing
    // file is named by its host path.
    const Case cases[] = {
        {"chiuso.ovd", "Segreto", Kind::Done, ""},
        {"chiuso.ovd", std::nullopt, Kind::PasswordNeeded,
         "Questo documento è stato protetto. Per poterlo aprire è necessario inserire la password."},
        {"chiuso.ovd", "segreto", Kind::Refused, "La password inserita non è corretta."},
        {"player.ovd", std::nullopt, Kind::Refused,
         "Il documento è stata protetto e può essere letto solo da Brevano Player"},
        {"manca.ovd", std::nullopt, Kind::Failed, "Non è possibile trovare il file " + folder.Host("manca.ovd")},
    };
    // One document serves all the checks and gets no file name: the path is passed to each call.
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

namespace {

// The same outcomes for the slide, the presentation and the button library:
// a quiet member gives a result, the prompting one shows it.
struct Outcome
{
    // The default is a quiet success, so an empty pair of braces in the tables means done, with no
    // message and no remarks.
    Outcome() = default;
    Outcome(Kind k, QString m, std::vector<DocumentResult::Remark> r = {})
        : kind(k), message(std::move(m)), remarks(std::move(r))
    {
    }
    Kind kind = Kind::Done;
    QString message; // ending in "…": the message begins so
    std::vector<DocumentResult::Remark> remarks; // likewise
};

// The ellipsis character at the end makes the comparison one of beginnings. "Errore …" is cut to
// "Errore " and accepts whatever follows, which suits texts that end in a reason given by the
// system. Without it the texts must be equal.
bool Matches(const QString& actual, const QString& expected)
{
    return expected.endsWith(QChar(0x2026)) ? actual.startsWith(expected.chopped(1)) : actual == expected;
}

// Checks the result alone and not what was shown; ExpectShown adds that part.
void ExpectOutcome(const DocumentResult& result, const Outcome& expected)
{
    EXPECT_EQ(result.kind, expected.kind);
    EXPECT_TRUE(Matches(result.message, expected.message))
        << result.message.toStdString() << " / " << expected.message.toStdString();
    EXPECT_EQ(result.icon, platform::MsgIcon::Critical);
    // The sizes must agree before the loop, which uses one index for both lists. The assertion
    // leaves this function only, and the caller goes on.
    ASSERT_EQ(result.remarks.size(), expected.remarks.size());
    for (size_t i = 0; i < result.remarks.size(); ++i) {
        EXPECT_TRUE(Matches(result.remarks[i].text, expected.remarks[i].text)) << result.remarks[i].text.toStdString();
        EXPECT_EQ(result.remarks[i].icon, expected.remarks[i].icon);
    }
}

// Runs the quiet member (none shown), then the prompting one on a fresh
// object: it shows the remarks and the message of the result, and nothing
// else, and says whether it was done.
void ExpectShown(const std::function<DocumentResult()>& quiet, const std::function<bool()>& prompting,
                 const Outcome& expected)
{
    // Declared outside the block because it is needed later, while the quiet member's prompts must
    // be gone before a second set is created.
    DocumentResult result;
    {
        platform::ScriptedPrompts prompts;
        result = quiet();
        EXPECT_TRUE(prompts.Asked().empty()) << prompts.Messages().join('\n').toStdString();
    }
    ExpectOutcome(result, expected);
    QStringList shown;
    for (const DocumentResult::Remark& remark : result.remarks)
        shown << remark.text;
    // A result that is done has no message to show, but its remarks are shown all the same: a
    // slide saved without its backup brings one box.
    if (!result.Done() && !result.message.isEmpty())
        shown << result.message;
    platform::ScriptedPrompts prompts;
    // One answer for each box expected, neither more nor fewer, taken from the quiet result and
    // not from the table.
    for (qsizetype i = 0; i < shown.size(); ++i)
        prompts.AnswerMessage(platform::MsgResult::Ok);
    if (!prompting) // a member that gives no outcome
        return;
    EXPECT_EQ(prompting(), result.Done());
    EXPECT_EQ(prompts.Messages(), shown);
    // The boxes for the remarks come first, each with its own icon, and the message follows with
    // the result's. With one remark and a failure, box 0 has the remark's icon and box 1 the
    // result's.
    for (size_t i = 0; i < prompts.Asked().size(); ++i)
        EXPECT_EQ(prompts.Asked()[i].icon, i < result.remarks.size() ? result.remarks[i].icon : result.icon);
}

constexpr auto kCritical = platform::MsgIcon::Critical;
constexpr auto kExclamation = platform::MsgIcon::Exclamation;

} // namespace

TEST_F(DocumentResults, SlideOutcomes)
{
    struct Case
    {
        const char* name;
        std::function<void(const Folder&)> make; // the folder before; "lezione.ply" is the slide
        bool save;                               // else a load
        Outcome outcome;                         // "%1" the slide's path
    };
    // Writes a slide with a single object, its background, which is why a load that is done is
    // later expected to count 1.
    const auto saved = [](const Folder& folder) {
        classPlyDocument slide;
        slide.DragDropProp().Initialize();
        slide.AddObj(SlideObject::NewOfKind(SlideObject::KindBackground));
        slide.setFileName(folder.Suite("lezione.ply"));
        ASSERT_TRUE(slide.SaveQuietly(false).Done());
    };
    const Case cases[] = {
        {"load", saved, false, {}},
        {"load of a missing file", [](const Folder&) {}, false,
         {Kind::Failed, "Errore di lettura nel file %1 (File non trovato)"}},
        {"load of a file of no known format", [](const Folder& folder) { folder.Write("lezione.ply", "altro"); },
         false, {Kind::Refused, "%1\nIl formato del file è sconosciuto."}},
        {"load of an object of no known kind",
         [](const Folder& folder) {
             // After the format's mark come 1, 12 and forty zero bytes. The 12 is the kind that
             // the expected message gives in brackets for object 1.
             folder.Write("lezione.ply", doctest::Rec().Raw(classPlyDocument::msID_Normal()).I32(1).I32(12).Raw(
                                             QByteArray(40, '\0')));
         },
         false,
         {Kind::Failed,
          "Errore di lettura nel file %1 (Il file è danneggiato: l'oggetto 1 è di un tipo sconosciuto (12))",
          {{"Errore interno:\nclassPlyDocument.Load: tipo di oggetto non riconosciuto", kCritical}}}},
        {"save", saved, true, {}},
        {"save over a read-only file: made writable", [&](const Folder& folder) {
             saved(folder);
             QFile::setPermissions(folder.Host("lezione.ply"), QFile::ReadOwner);
         }, true, {}},
        {"save whose backup cannot be made",
         [&](const Folder& folder) {
             saved(folder);
             // A folder that already has the backup's name keeps the backup from being made. The
             // save of the slide itself must still be done, with the trouble brought back as a
             // remark.
             QDir(folder.Host(QString())).mkdir("lezione.sbk");
         },
         true,
         {Kind::Done, "", {{"Errore nella creazione della copia di backup %1sbkErrore …", kExclamation}}}},
        {"save into a missing folder", [](const Folder&) {}, true,
         {Kind::Failed, "Errore di scrittura nel file %1.\nErrore …"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        // A missing folder for the failed save.
        const QString path = folder.Suite(QString(c.name) == "save into a missing folder" ? "manca\\lezione.ply"
                                                                                          : "lezione.ply");
        Outcome expected = c.outcome;
        // "lezione.ply" loses its last three letters and becomes "lezione.", so "%1sbk" in the
        // remark gives "lezione.sbk".
        const QString stem = platform::ShownPath(path).chopped(3); // the backup's name without "sbk"
        // In the message "%1" is the whole path, while in the remarks it is the path without its
        // ending.
        expected.message.replace("%1", platform::ShownPath(path));
        for (auto& remark : expected.remarks)
            remark.text.replace("%1", stem);
        // Each call gives a new slide with the same path, already marked as modified, so the quiet
        // and the prompting member do not share state in memory.
        const auto fresh = [&] {
            auto slide = std::make_shared<classPlyDocument>();
            slide->setFileName(path);
            slide->DragDropProp().Initialize();
            slide->setModified(true);
            return slide;
        };
        c.make(folder);
        auto slide = fresh();
        if (c.save) {
            // The prompting save works on the folder as the quiet one left it, so a case must give
            // the same outcome twice in a row.
            ExpectShown([&] { return slide->SaveQuietly(true); }, [&] { return fresh()->Save(true); }, expected);
        } else {
            ExpectShown([&] { return slide->LoadQuietly(); }, [&] { return fresh()->Load(); }, expected);
            // This looks at the slide that was read quietly. A failed load leaves it with no
            // objects, even when the file announced one.
            EXPECT_EQ(slide->Count(), c.outcome.kind == Kind::Done ? 1 : 0);
        }
        EXPECT_EQ(slide->Modified(), c.outcome.kind != Kind::Done);
    }
}

TEST_F(DocumentResults, PresentationOutcomes)
{
    const QByteArray head = "[Brevano Show - Presentazione]\r\n 640 , 480 \r\n-2 \r\noff\r\non\r\noff\r\noff\r\n";
    const QByteArray tail = "off\r\n 100 , 100 \r\n";
    struct Case
    {
        const char* name;
        QByteArray file; // empty: none
        Outcome outcome; // "%1" the presentation's path, "%2" its folder
        // Slides left in the presentation after the load. One that is missing is left out with a
        // remark, and a damaged line leaves none at all.
        int items;
    };
    const Case cases[] = {
        {"whole", head + "None\r\nNone\r\nNone\r\nNone\r\n" + tail + "Uno.ply,3\r\n", {}, 1},
        {"missing file", "", {Kind::Failed, "%1\nFile non trovato."}, 0},
        {"not a presentation", "[Brevano Show]\r\n", {Kind::Refused, "%1\nFormato del file non valido."}, 0},
        {"missing sound-track file and slide, left out",
         head + "Musica.wav\r\nNone\r\nNone\r\nNone\r\n" + tail + "Uno.ply,3\r\nPersa.ply,4\r\n",
         {Kind::Done,
          "",
          {{"Manca il file della colonna sonora %2/Musica.wav.", kExclamation},
           {"Manca la diapositiva %2/Persa.ply.", kExclamation}}},
         1},
        {"damaged after a missing slide",
         head + "None\r\nNone\r\nNone\r\nNone\r\n" + tail + "Persa.ply,4\r\nUno.ply\r\n",
         {Kind::Failed,
          "%1\nIl file è danneggiato: la riga 15 non indica una diapositiva e la sua attesa.",
          {{"Manca la diapositiva %2/Persa.ply.", kExclamation}}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        // The content is no real slide, and the load still takes it: here it matters only that the
        // file exists.
        folder.Write("Uno.ply", "x");
        if (!c.file.isEmpty())
            folder.Write("Prova.shw", c.file);
        const QString path = folder.Suite("Prova.shw");
        // The paths from Suite use backslashes, so the folder is what stands before the last one.
        // The remarks join it to the missing file's name.
        const QString where = path.left(path.lastIndexOf('\\'));
        Outcome expected = c.outcome;
        expected.message.replace("%1", platform::ShownPath(path));
        for (auto& remark : expected.remarks)
            remark.text.replace("%2", platform::ShownPath(where));
        // Read by the quiet member only; the prompting one gets a document of its own, so the
        // count below is that of a single load.
        classShwDocument doc;
        doc.setFileName(path);
        ExpectShown([&] { return doc.LoadQuietly(); },
                    [&] {
                        classShwDocument again;
                        again.setFileName(path);
                        return again.Load();
                    },
                    expected);
        EXPECT_EQ(doc.Count(), c.items);
    }

    // A save that cannot write: the internal error, logged and shown.
    Folder folder;
    classShwDocument doc;
    doc.setFileName(folder.Suite("manca\\Prova.shw"));
    doc.setModified(true);
    // Both members may use the same document here, because a failed save leaves it modified and
    // ready to be saved again.
    ExpectShown([&] { return doc.SaveQuietly(); }, [&] { return doc.Save(); },
                {Kind::Failed, "Errore interno:\nclassShwDocument.Save: errore di scrittura"});
    EXPECT_TRUE(doc.Modified());
    // Only the path changes: the document whose save has just failed can be written once its
    // folder exists.
    doc.setFileName(folder.Suite("Prova.shw"));
    ExpectShown([&] { return doc.SaveQuietly(); }, [&] { return doc.Save(); }, {});
    EXPECT_FALSE(doc.Modified());
}

TEST_F(DocumentResults, ButtonLibraryOutcomes)
{
    Folder folder;
    classButtonLibrary library;
    library.setFileName(folder.Suite("btnlib.ubl"));
    // Load gives no outcome, so the wrapper answers true. That fits ExpectShown only where the
    // result is done; for a failure its comparison with Done would not hold.
    const auto load = [&] { library.Load(); return true; };
    const auto save = [&] { library.Save(); return true; };
    // No library yet is an empty one, and it can be written.
    ExpectShown([&] { return library.LoadQuietly(); }, load, {});
    // This writes the file, which the next line looks for.
    ExpectShown([&] { return library.SaveQuietly(); }, save, {});
    EXPECT_TRUE(folder.Exists("btnlib.ubl"));

    // A damaged library fails to load and is never written over.
    folder.Write("btnlib.ubl", doctest::Rec().I32(3).Raw("cut"));
    const Outcome unreadable{Kind::Failed, "Errore di lettura dalla libreria di pulsanti"};
    // After the failed load the save is refused, not merely failed.
    const Outcome refused{Kind::Refused, "Errore di scrittura dalla libreria di pulsanti"};
    // Load and Save give no outcome: their messages alone are checked.
    ExpectShown([&] { return library.LoadQuietly(); }, {}, unreadable);
    // An empty function in place of the prompting member makes ExpectShown stop once the quiet
    // result has been checked.
    ExpectShown([&] { return library.SaveQuietly(); }, {}, refused);
    // Load must run before Save, as in a program. The std::function wrappers give both pairs one
    // type, which the list needs because no two lambdas share one.
    for (const auto& [member, outcome] :
         {std::pair{std::function<void()>([&] { library.Load(); }), unreadable},
          std::pair{std::function<void()>([&] { library.Save(); }), refused}}) {
        platform::ScriptedPrompts prompts;
        prompts.AnswerMessage(platform::MsgResult::Ok);
        member();
        EXPECT_EQ(prompts.Messages(), QStringList{outcome.message});
    }
    // Neither the quiet save nor the prompting one may have changed the file, so its bytes are
    // still those written above.
    EXPECT_EQ(folder.Read("btnlib.ubl"), doctest::Rec().I32(3).Raw("cut").Bytes());
}
