#pragma once

#include "tests/support/ProgramTest.h"

#include <QAction>
#include <QDialog>
#include <QString>
#include <functional>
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

namespace formtest {

// The form designer started in a test as it starts (StartUp.Main),
// offscreen, with a scripted start-up component and a folder of files.
class FormTest : public testsupport::ProgramTest
{
protected:
    FormTest();

    void Start(const QString& commandLine = QString(), const QString& startChoice = QStringLiteral("-1"),
               const std::function<void(platform::ScriptedPrompts&)>& script = {});

    form::frmMain& Main() const;
    form::frmBuilder& Canvas() const;
    std::shared_ptr<dbforms::classFrxDocument> Document() const;
    std::shared_ptr<model::ModelObject> Object(int position) const;

    // The new-document dialog answered with the file and size.
    void FillNewDocument(QDialog& dialog, const QString& suitePath, int width = 400, int height = 300) const;
    // A new form through its menu item (kind 0 table, 1 list) named in the test's folder.
    void NewForm(const QString& name, int kind = 0, int width = 400, int height = 300);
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
    // The database's tables as the sqlite3 program shows them (".schema").
    QString Schema(const QString& database) const;

    void Press(int x, int y, int button = 1, int shift = 0);
    void Drag(int x, int y, int button = 1);
    void Release(int x, int y, int button = 1);
};

} // namespace formtest
