#pragma once

#include "tests/runtime/RuntimeFakes.h"
#include "tests/support/ScopedProgram.h"

#include "editor/shell/Global.h"

#include "platform/startup/ScriptedStartupPanel.h"
#include "platform/ui/ModalRunner.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

class QAction;
class QDialog;

namespace editor {
class frmMain;
class MainMenus;
} // namespace editor

namespace model {
class classOvdDocument;
} // namespace model

// Texts print as text in the failures of these tests.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace orvantotest {

// The authoring program started through StartUp::Main in a folder of its
// own (its installation folder too), over a scripted start-up component.
// Prompts and dialogs of the start are scripted before Start; the program's
// end is recorded instead of ending the test program.
class OrvantoTest : public ::testing::Test
{
protected:
    OrvantoTest();
    ~OrvantoTest() override;

    // Starts the program; the start dialog answers `answer`.
    void Start(const QString& commandLine = QString(), const QString& answer = QStringLiteral("-1"));

    // Writes a document of that many nodes (800 x 600) with the model's
    // writer and gives its suite path.
    QString WriteDocument(const QString& name, int nodes, bool keepLanguage = false);

    QString Suite(const QString& name) const;
    QString Host(const QString& name) const;
    QByteArray Read(const QString& name) const;
    void Write(const QString& name, const QByteArray& bytes) const;

    platform::ScriptedPrompts& Prompts();
    // Dialogs of the program meet this, in the order they come; a dialog
    // with no hook left fails the test.
    void OnDialog(std::function<void(QDialog&)> hook) { m_dialogs.push_back(std::move(hook)); }
    editor::frmMain& Main();
    editor::MainMenus& Menus();
    QAction* Item(const QString& name);
    std::shared_ptr<model::classOvdDocument> Document();

    std::shared_ptr<platform::startup::ScriptedStartupPanel> panel =
        std::make_shared<platform::startup::ScriptedStartupPanel>();
    std::shared_ptr<runtimetest::RecordingSpeech> speech = std::make_shared<runtimetest::RecordingSpeech>();
    std::shared_ptr<runtimetest::RecordingProductOrder> orders =
        std::make_shared<runtimetest::RecordingProductOrder>();
    std::shared_ptr<runtimetest::RecordingQuestionnaire> questions =
        std::make_shared<runtimetest::RecordingQuestionnaire>();
    std::vector<int> exits;
    // Prompts to script before the start runs.
    std::function<void(platform::ScriptedPrompts&)> beforeStart;

private:
    QTemporaryDir m_dir;
    QString m_host;
    QString m_previousFolder;
    std::vector<std::function<void(QDialog&)>> m_dialogs;
    std::unique_ptr<testsupport::ScopedProgram> m_program;
    editor::Global::ExitHook m_previousHook;
};

} // namespace orvantotest
