#pragma once

#include "tests/support/ScopedModelProgram.h"
#include "tests/support/Typing.h"

#include <QDialog>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class QLineEdit;
class QWidget;

namespace formdialogstest {

// A program with the form designer's dialogs: its object dialogs and its
// variant of the button dialogs.
class FormDialogsTest : public ::testing::Test
{
protected:
    FormDialogsTest();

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

} // namespace formdialogstest
