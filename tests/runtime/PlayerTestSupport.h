#pragma once

#include "tests/support/ScopedProgram.h"

#include "runtime/Navigator.h"

#include "common/EditorServices.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace model {
class classOvdDocument;
} // namespace model

namespace runtime {
class classRouteArray;
class PlayerWindowService;
} // namespace runtime

namespace playertest {

class PlayerTest;

// The player program: version 2, without the editor's dialogs.
common::AppContext::Variant PlayerVariant();

// A navigator that shows nodes of the test's document as the program's does
// for the path recorder and the idle countdown: it feeds a recording path,
// sets the idle count back in play mode and keeps the node shown.
class TestNavigator : public runtime::Navigator
{
public:
    explicit TestNavigator(PlayerTest& test) : m_test(test) {}
    qint16 CurrNode() const override { return node; }
    void JumpToNode(qint16 target, bool storeNode, bool changeNode) override;

    qint16 node = 1;
    // "file|node" of each node shown.
    QStringList shown;

private:
    PlayerTest& m_test;
};

// The editor's part: the path dialog answers as scripted; opening a
// document takes the name and shows the node; quitting and leaving play
// mode are recorded.
class TestEditor : public common::NullEditorServices
{
public:
    explicit TestEditor(PlayerTest& test) : m_test(test) {}
    void EnterEditMode() override;
    void QuitApplication() override;
    void OpenDocument(const QString& file, int node, bool storeNode) override;
    bool AskSaveRoute(SaveRouteOptions& options) override;
    bool SetFocus() override { return true; }

    // The path dialog's answer: nullopt cancels; the options as the dialog
    // got them.
    std::optional<SaveRouteOptions> saveRoute;
    SaveRouteOptions asked;
    // Run inside QuitApplication and EnterEditMode, as the program's work
    // there would.
    std::function<void()> whileQuitting;
    std::function<void()> whileEntering;
    QStringList calls;

private:
    PlayerTest& m_test;
};

// A program that plays documents (the authoring program unless a test gives
// another variant) with the runtime's own path player, player window and
// speech, over the navigator and editor above; a document "doc.ovd" of
// three nodes in a folder of the test's, shown at node 1; an error log in
// that folder. Prompts go to the program's script.
class PlayerTest : public ::testing::Test
{
protected:
    explicit PlayerTest(common::AppContext::Variant variant = common::AppContext::Variant());
    ~PlayerTest() override;

public:
    platform::ScriptedPrompts& Prompts();
    testsupport::ScopedProgram& Program() { return *m_program; }
    QString Suite(const QString& name) const;
    QString Host(const QString& name) const;
    QString Write(const QString& name, const QByteArray& bytes) const;
    QString Log() const;
    // Sets the document's name (a file of the folder) as an opened one.
    void OpenAs(const QString& name);

    runtime::classRouteArray& Route();
    runtime::PlayerWindowService& Player();

    QTemporaryDir m_dir;
    QString m_host;
    QString m_suite;
    std::shared_ptr<TestNavigator> navigator;
    std::shared_ptr<TestEditor> editor;
    std::shared_ptr<model::classOvdDocument> document;

private:
    std::unique_ptr<testsupport::ScopedProgram> m_program;
    QString m_previousFolder;
};

} // namespace playertest
