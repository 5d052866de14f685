#pragma once

#include "platform/startup/ScriptedStartupPanel.h"
#include "platform/ui/ScriptedPrompts.h"
#include "tests/support/ScopedProgram.h"

#include <QAction>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace dbforms {
class classFrxDocument;
} // namespace dbforms

namespace model {
class ModelObject;
} // namespace model

namespace form {
class frmBuilder;
class frmMain;
} // namespace form

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace formtest {

// The form designer started in a test as it starts (StartUp.Main),
// offscreen, with a scripted start-up component and a folder of files.
class FormTest : public ::testing::Test
{
protected:
    FormTest();
    ~FormTest() override;

    void Start(const QString& commandLine = QString(), const QString& startChoice = QStringLiteral("-1"),
               const std::function<void(platform::ScriptedPrompts&)>& script = {});
    void Stop();
    // The modal dialogs of the next start go to the function.
    void OnStartDialogs(std::function<void(QDialog&)> user) { m_startModal = std::move(user); }

    form::frmMain& Main() const;
    form::frmBuilder& Canvas() const;
    std::shared_ptr<dbforms::classFrxDocument> Document() const;
    std::shared_ptr<model::ModelObject> Object(int position) const;
    platform::ScriptedPrompts& Prompts() { return m_program->prompts(); }
    platform::startup::ScriptedStartupPanel& Panel() { return *m_panel; }
    int Ends() const { return m_ends; }

    // The new-document dialog answered with the file and size.
    void FillNewDocument(QDialog& dialog, const QString& suitePath, int width = 400, int height = 300) const;
    // A new form through its menu item (kind 0 table, 1 list) named in the test's folder.
    void NewForm(const QString& name, int kind = 0, int width = 400, int height = 300);
    // The next suite file dialog answered with the file (cancelled for "").
    void AnswerFileDialog(const QString& suitePath, const std::function<void()>& code);
    void WithDialog(const std::function<void(QDialog&)>& user, const std::function<void()>& code);
    // The command's dialog, of the class Form, handed to the function.
    template <class Form>
    void Fill(QAction* command, const std::function<void(Form&)>& fill)
    {
        WithDialog(
            [&](QDialog& dialog) {
                auto* form = dynamic_cast<Form*>(&dialog);
                ASSERT_NE(form, nullptr) << dialog.objectName().toStdString();
                fill(*form);
            },
            [command] { command->trigger(); });
    }

    QString Suite(const QString& name) const;
    QString Host(const QString& name) const;
    QString Write(const QString& name, const QByteArray& content) const;
    QByteArray Read(const QString& name) const;
    bool Exists(const QString& name) const;
    // The database's tables as the sqlite3 program shows them (".schema").
    QString Schema(const QString& database) const;

    // Whether a menu entry shows where it stands (its menus too).
    static bool Shown(const QAction* entry);

    void Press(int x, int y, int button = 1, int shift = 0);
    void Drag(int x, int y, int button = 1);
    void Release(int x, int y, int button = 1);
    void SetIni(const QString& key, const QString& value) const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<testsupport::ScopedProgram> m_program;
    std::shared_ptr<platform::startup::ScriptedStartupPanel> m_panel;
    int m_ends = 0;
    std::function<void(QDialog&)> m_startModal;
};

} // namespace formtest
