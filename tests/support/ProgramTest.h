#pragma once

#include "platform/startup/ScriptedStartupPanel.h"
#include "platform/ui/ScriptedPrompts.h"
#include "tests/support/ScopedProgram.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class QAction;
class QDialog;

// Texts print as text in the failures of these tests.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace testsupport {

// A program with a start-up component, started in a test as it starts
// (its StartUp.Main), offscreen, with a scripted start-up component and a
// folder of files of its own. Each program's fixture starts it with
// PrepareStart and its own start options.
class ProgramTest : public ::testing::Test
{
protected:
    // The program's section of "Brevano.ini"; the file goes, for a clean start.
    explicit ProgramTest(QString iniSection);
    ~ProgramTest() override;

    // Only the program's context, started by the function (no start-up).
    void StartContext(const std::function<common::AppContext&()>& start);
    // Ends the program (its windows and state) without its quit sequence.
    void Stop();
    bool Running() const { return bool(m_program); }
    // The modal dialogs of the next start go to the function.
    void OnStartDialogs(std::function<void(QDialog&)> user) { m_startModal = std::move(user); }

    platform::ScriptedPrompts& Prompts() { return m_program->prompts(); }
    platform::startup::ScriptedStartupPanel& Panel() { return *m_panel; }
    // How often the program ended.
    int Ends() const { return m_ends; }

    // A file of the test's folder: its suite and host paths, content written and read.
    QString Suite(const QString& name) const;
    QString Host(const QString& name) const;
    QString Write(const QString& name, const QByteArray& content) const;
    QByteArray Read(const QString& name) const;
    bool Exists(const QString& name) const;

    // The INI file of the suite: a key of the program's section, and the file's text.
    void SetIni(const QString& key, const QString& value) const;
    QString IniText() const;

    // Whether a menu entry shows where it stands (its menus too).
    static bool Shown(const QAction* entry);

    // Runs the code with the next modal dialog handled by the function.
    void WithDialog(const std::function<void(QDialog&)>& user, const std::function<void()>& code);
    // The next suite file dialog answered with the file (cancelled for "").
    void AnswerFileDialog(const QString& suitePath, const std::function<void()>& code);
    // The new-document dialog answered with the file and size (640 x 480 and
    // 800 x 600 by their choices, any other by its numbers).
    static void FillNewDocumentDialog(QDialog& dialog, const QString& suitePath, int width, int height);

    // A fresh context for the start: the next start's dialogs and the script
    // apply; gives the start-up component, answering the start dialog with
    // the choice, to give to StartUp.Main.
    std::shared_ptr<platform::startup::ScriptedStartupPanel> PrepareStart(
        std::unique_ptr<ScopedProgram> program, const QString& startChoice,
        const std::function<void(platform::ScriptedPrompts&)>& script);
    // A program context started by the function.
    static std::unique_ptr<ScopedProgram> ProgramStartedBy(const std::function<common::AppContext&()>& start);
    // What ending the program does in the test: counted.
    std::function<void()> CountEnds();
    // A suffix that makes link names this test's own.
    static QString UniqueSuffix();

private:
    QTemporaryDir m_dir;
    QString m_iniSection;
    std::unique_ptr<ScopedProgram> m_program;
    std::shared_ptr<platform::startup::ScriptedStartupPanel> m_panel;
    int m_ends = 0;
    std::function<void(QDialog&)> m_startModal;
};

} // namespace testsupport
