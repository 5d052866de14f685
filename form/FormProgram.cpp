/*
 * Keeps the form designer's main window and end state on top of DesignerProgram, and hands out the
 * one instance held in the program's context. The window is held by a QPointer, so MainWindow()
 * and Builder() give null once it is deleted.
 */
#include "form/FormProgram.h"

#include "form/frmMain.h"

#include "common/AppContext.h"
#include "dbforms/classFrxDocument.h"

namespace form {

FormProgram::FormProgram(std::shared_ptr<platform::startup::StartupPanel> panel, std::function<void()> end)
    : DesignerProgram(std::move(panel), std::move(end))
{
}

FormProgram::~FormProgram()
{
    // A main window still loaded (a test that did not end) goes with the program.
    delete m_main.data();
}

frmMain* FormProgram::MainWindow() const
{
    return m_main;
}

void FormProgram::setMainWindow(frmMain* window)
{
    m_main = window;
}

frmBuilder* FormProgram::Builder() const
{
    return m_main ? m_main->Builder() : nullptr;
}

void FormProgram::End()
{
    // Set before the base class runs, so Ended() is already true during its End().
    m_ended = true;
    DesignerProgram::End();
}

FormProgram& Program()
{
    const auto program = common::App().Get<FormProgram>();
    if (!program)
        common::FailStartUp(QStringLiteral("the form designer's state is missing: start it with StartUp::Main"));
    return *program;
}

} // namespace form
