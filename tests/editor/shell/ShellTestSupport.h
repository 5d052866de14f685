#pragma once

#include "tests/runtime/RuntimeFakes.h"
#include "tests/support/ScopedProgram.h"

#include "editor/shell/Global.h"

#include "runtime/PlayerWindow.h"
#include "runtime/Speech.h"

#include "common/AppContext.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace model {
class classOvdDocument;
} // namespace model

namespace shelltest {

// The player: version 2, without the editor's dialogs.
common::AppContext::Variant PlayerVariant();

// The player window and speech of a test: what the shut-down asks of them
// goes into one log, in order.
class LoggingPlayerWindow : public runtime::PlayerWindow
{
public:
    explicit LoggingPlayerWindow(QStringList& log) : m_log(log) {}
    runtime::MxSound* MxsSound() override { return nullptr; }
    void ShowEndScreen(const QString& picture, qint16& seconds) override;
    void TakeStage() override { m_log << QStringLiteral("TakeStage"); }
    void SetDocumentPointer() override { m_log << QStringLiteral("SetDocumentPointer"); }
    void Unload() override { m_log << QStringLiteral("PlayerWindow.Unload"); }

private:
    QStringList& m_log;
};

class LoggingSpeech : public runtime::NullSpeech
{
public:
    explicit LoggingSpeech(QStringList& log) : m_log(log) {}
    void Unload() override { m_log << QStringLiteral("Speech.Unload"); }

private:
    QStringList& m_log;
};

// A program started by the editor shell (the player unless a test says
// otherwise) in a folder of its own, over the logging player window and
// speech, a recording navigator and order; its end is recorded instead of
// ending the test program.
class ShellTest : public ::testing::Test
{
protected:
    explicit ShellTest(common::AppContext::Variant variant = PlayerVariant());
    ~ShellTest() override;

    // A suite path in the test's folder.
    QString Suite(const QString& name) const;
    QString Host(const QString& name) const;
    platform::ScriptedPrompts& Prompts();
    common::AppContext& App() { return m_program->context(); }

    // Writes a document of that many nodes with the model's writer; its
    // background colour and whether it keeps its language are given.
    std::shared_ptr<model::classOvdDocument> WriteDocument(const QString& name, int nodes,
                                                           bool keepLanguage = false);

    QStringList log;
    std::shared_ptr<runtimetest::RecordingNavigator> navigator = std::make_shared<runtimetest::RecordingNavigator>();
    std::shared_ptr<runtimetest::RecordingProductOrder> orders = std::make_shared<runtimetest::RecordingProductOrder>();
    std::shared_ptr<runtimetest::RecordingQuestionnaire> questionnaire =
        std::make_shared<runtimetest::RecordingQuestionnaire>();
    std::vector<int> exits;

private:
    QTemporaryDir m_dir;
    QString m_host;
    QString m_previousFolder;
    std::unique_ptr<testsupport::ScopedProgram> m_program;
    editor::Global::ExitHook m_previousHook;
};

} // namespace shelltest
