#pragma once

#include "tests/runtime/RuntimeFakes.h"
#include "tests/support/FakeCdDrive.h"
#include "tests/support/ScopedProgram.h"
#include "tests/support/StubModelDialogs.h"

#include "runtime/MediaControl.h"
#include "runtime/PathPlayer.h"
#include "runtime/PlayerWindow.h"

#include "platform/shell/RecordingOpener.h"
#include "platform/sound/MciInterpreter.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <ostream>

namespace model {
class classMxLink;
class classMxNode;
class classOvdDocument;
} // namespace model

namespace runtime {
class classLinker;
class classNavigator;
} // namespace runtime

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace runtimetest {

// The editor's answers to the save questions, and the document commands it
// was asked, in order.
class NavEditor : public RecordingEditor
{
public:
    bool SaveTextWindows() override { calls << QStringLiteral("SaveTextWindows"); return savesTexts; }
    bool SaveOleWindows() override { calls << QStringLiteral("SaveOleWindows"); return true; }
    bool AskSaveChanges() override { calls << QStringLiteral("AskSaveChanges"); return savesDocument; }
    void OpenDocument(const QString& file, int node, bool store) override
    {
        calls << QStringLiteral("OpenDocument %1 %2 %3").arg(file).arg(node).arg(store);
    }
    void FindTextInNode(bool next) override { calls << QStringLiteral("FindTextInNode %1").arg(next); }
    void UpdateNodeStatus() override { calls << QStringLiteral("UpdateNodeStatus"); }
    // Records "Insert<Kind>Window file primary"; an image window is made.
    int InsertWindow(qint32 winType, const QString& file, bool primary) override;
    void PlaySound(const QString& file) override { calls << QStringLiteral("PlaySound ") + file; }

    bool savesTexts = true;
    bool savesDocument = true;
};

class NavPlayerWindow : public runtime::PlayerWindow
{
public:
    runtime::MxSound* MxsSound() override { return engine; }
    void ArmIdleTimer(qint32 minutes) override { calls << QStringLiteral("ArmIdleTimer %1").arg(minutes); }
    void StopIdleTimer() override { calls << QStringLiteral("StopIdleTimer"); }
    void ShowEndScreen(const QString& picture, qint16& seconds) override
    {
        calls << QStringLiteral("ShowEndScreen %1 %2").arg(picture).arg(seconds);
    }
    QStringList calls;
    // The sound engine a test gives the window.
    runtime::MxSound* engine = nullptr;
};

class NavPathPlayer : public runtime::PathPlayer
{
public:
    bool Playing() const override { return playing; }
    void StopAutoRoute(bool) override {}
    bool Recording() const override { return recording; }
    QString BasePath() const override { return base; }
    void setBasePath(const QString& folder) override { base = folder; }
    common::Notice AddNode(const QString& name, qint16 node) override
    {
        calls << QStringLiteral("AddNode %1 %2").arg(name).arg(node);
        return told;
    }
    qint32 AutoStartDelay() const override { return 3; }
    runtime::ServiceResult LoadFromFile(const QString& file) override;
    bool PlayRoute(const common::Asker&) override
    {
        calls << QStringLiteral("PlayRoute");
        return playsToEnd;
    }

    bool playing = false;
    bool recording = false;
    bool reads = true;
    bool playsToEnd = true;
    QString base;
    QStringList calls;
    // What AddNode and a failed LoadFromFile give back.
    common::Notice told;
};

// A media-control interface that accepts every command, or, with a drive
// missing, behaves as the sound layer's; it keeps the commands in order.
// Records every command. The CD's commands go to an interpreter over a disc
// of the test's own (disc.inDrive false: an empty drive); with drive false
// every command goes to the program's own interpreter, else the others are
// accepted and do nothing.
class NavMediaControl : public runtime::MediaControl
{
public:
    int Send(const QString& command, QString* answer = nullptr) override;
    bool drive = true;
    QStringList commands;
    testsupport::FakeDisc disc;

private:
    platform::sound::MciInterpreter m_cd{{}, disc.Factory()};
};

// The link editor: it answers with the links it is given to return.
class LinkEditorOpener : public testsupport::StubDialogOpener
{
public:
    bool ShowLink(model::LinkDialog& dialog) override;

    int shown = 0;
    bool startLinks = false;
    // Null: the editor is cancelled.
    model::MxLinks answer;
};

// A program that plays documents with the runtime's own navigator, link
// executor and node start, recording fakes for the editor, the path player,
// the player window, speech, the questionnaire and the product order, a
// desktop that records what it opens, and a document "doc.ovd" of five empty
// nodes in a folder of the test's (its current folder). Nothing is shown
// yet; the stage form is loaded.
class NavigationTest : public ::testing::Test
{
protected:
    explicit NavigationTest(common::AppContext::Variant variant = common::AppContext::Variant());
    ~NavigationTest() override;

    platform::ScriptedPrompts& Prompts();
    testsupport::ScopedProgram& Program() { return *m_program; }
    void SetPlayMode(bool play);
    QString Suite(const QString& name) const;
    QString Write(const QString& name, const QByteArray& bytes) const;
    QString Log() const;

    runtime::classNavigator& Navigator() const;
    runtime::classLinker& Linker() const;
    std::shared_ptr<model::classMxNode> Node(int number) const;
    // Runs links as a click on the stage would.
    void Run(const std::vector<std::shared_ptr<model::classMxLink>>& links);
    static std::shared_ptr<model::classMxLink> Link(qint32 action, const QString& data);

    QTemporaryDir m_dir;
    QString m_host;
    QString m_suite;
    std::shared_ptr<NavEditor> editor = std::make_shared<NavEditor>();
    std::shared_ptr<RecordingModelEditor> modelEditor = std::make_shared<RecordingModelEditor>();
    std::shared_ptr<NavPathPlayer> paths = std::make_shared<NavPathPlayer>();
    std::shared_ptr<NavPlayerWindow> player = std::make_shared<NavPlayerWindow>();
    std::shared_ptr<RecordingSpeech> speech = std::make_shared<RecordingSpeech>();
    std::shared_ptr<RecordingQuestionnaire> question = std::make_shared<RecordingQuestionnaire>();
    std::shared_ptr<RecordingProductOrder> orders = std::make_shared<RecordingProductOrder>();
    std::shared_ptr<NavMediaControl> media = std::make_shared<NavMediaControl>();
    std::shared_ptr<LinkEditorOpener> linkEditor = std::make_shared<LinkEditorOpener>();
    std::shared_ptr<model::classOvdDocument> document;
    platform::shell::RecordingOpener desktop;

private:
    std::unique_ptr<testsupport::ScopedProgram> m_program;
    QString m_previousFolder;
};

} // namespace runtimetest
