#pragma once

#include "tests/support/ScopedModelProgram.h"
#include "tests/support/Typing.h"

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
        m_program->onDialog<Form>(std::move(handler));
    }

private:
    std::unique_ptr<testsupport::ScopedModelProgram> m_program;
};

using testsupport::TypeAndLeave;
using testsupport::TypeAndStay;
// The range warning for the bounds.
QString RangeMessage(int lower, int upper);

} // namespace dialogstest
