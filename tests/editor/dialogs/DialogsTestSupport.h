#pragma once

#include "tests/support/ScopedModelProgram.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class QLineEdit;
class QWidget;

namespace dialogstest {

// A program with the authoring program's dialogs installed, for each test.
class DialogsTest : public ::testing::Test
{
protected:
    DialogsTest();

    testsupport::ScopedModelProgram& program() { return *m_program; }
    platform::ScriptedPrompts& prompts() { return m_program->prompts(); }
    // Fills and closes the next dialog: the handler gets it as its own form.
    template <class Form>
    void OnDialog(std::function<void(Form&)> handler)
    {
        m_program->onModal([handler = std::move(handler)](QDialog& dialog) {
            auto* form = dynamic_cast<Form*>(&dialog);
            ASSERT_NE(form, nullptr) << "another dialog: " << dialog.objectName().toStdString();
            handler(*form);
        });
    }

private:
    std::unique_ptr<testsupport::ScopedModelProgram> m_program;
};

// Types the text into the box as a user would: focus, text, focus elsewhere.
void TypeAndLeave(QLineEdit* box, const QString& text, QWidget* next);
// Gives the box the focus and types the text, leaving the focus in it.
void TypeAndStay(QLineEdit* box, const QString& text);
// The range warning for the bounds.
QString RangeMessage(int lower, int upper);

} // namespace dialogstest
