#pragma once

#include "platform/startup/ScriptedStartupPanel.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScriptedPrompts.h"
#include "tests/support/ScopedProgram.h"
#include "text/TextProgram.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class QAction;

namespace platform::richtext {
class ATX32;
}

namespace text {
class frmBuilder;
class frmMain;
}

namespace texttest {

// The editor started in a test as the program starts it (StartUp::Main),
// with a scripted start-up component, link names of its own and a folder
// of files. It ends with the test, or when the test ends it.
class TextTest : public ::testing::Test
{
protected:
    TextTest();
    ~TextTest() override;

    // Starts the editor with a command line; the start dialog answers as
    // given. The script gives the answers of the prompts of the start.
    void Start(const QString& commandLine = QString(), const QString& startChoice = QStringLiteral("-1"),
               const std::function<void(platform::ScriptedPrompts&)>& script = {});
    // Makes an operation of the start-up component fail in the next start.
    void FailPanel(const QString& operation) { m_failing << operation; }
    // Ends the editor (its windows and state) without the quit sequence.
    void Stop();
    bool Running() const { return bool(m_program); }

    text::frmMain& Main() const;
    text::frmBuilder* Builder() const;
    // The document's text control (the document window must be loaded).
    platform::richtext::ATX32& Text() const;
    platform::ScriptedPrompts& Prompts() { return m_program->prompts(); }
    platform::startup::ScriptedStartupPanel& Panel() { return *m_panel; }
    const text::LinkNames& Links() const { return m_links; }
    // How often the program ended.
    int Ends() const { return m_ends; }

    // A file of the test's folder: its suite and host paths, content written and read.
    QString Suite(const QString& name) const;
    QString Host(const QString& name) const;
    QString Write(const QString& name, const QByteArray& content) const;
    QByteArray Read(const QString& name) const;
    bool Exists(const QString& name) const;
    // The files and folders of the test's folder, for "nothing was touched".
    QStringList Tree() const;

    // The INI file of the suite: a key of section "Text", and the file's text.
    void SetIni(const QString& key, const QString& value) const;
    QString IniText() const;

    // Whether a menu entry is visible where it stands (its menu visible too).
    bool Shown(const QAction* entry) const;

    // Runs the code with the next modal dialog handled by the function.
    void WithDialog(const std::function<void(QDialog&)>& user, const std::function<void()>& code);

    // Messages asked so far.
    QStringList Messages() { return Prompts().Messages(); }

private:
    QTemporaryDir m_dir;
    text::LinkNames m_links;
    std::unique_ptr<testsupport::ScopedProgram> m_program;
    std::shared_ptr<platform::startup::ScriptedStartupPanel> m_panel;
    int m_ends = 0;
    QStringList m_failing;
};

// An RTF text of one paragraph.
QByteArray Rtf(const char* body);

} // namespace texttest
