#include "form/FormProgram.h"

#include "form/frmMain.h"

#include "common/AppContext.h"
#include "dbforms/classFrxDocument.h"
#include "editor/shell/classControlMove.h"
#include "editor/shell/classInsertOffset.h"
#include "editor/shell/classSize.h"

#include <QCoreApplication>

namespace form {

FormProgram::FormProgram(std::shared_ptr<platform::startup::StartupPanel> panel, std::function<void()> end)
    : m_size(std::make_unique<editor::classSize>())
    , m_insertOffset(std::make_unique<editor::classInsertOffset>())
    , m_panel(std::move(panel))
    , m_end(std::move(end))
{
    // The canvas's mover is the program's, whose grid the preferences set.
    m_controlMove = std::dynamic_pointer_cast<editor::classControlMove>(common::App().Services().controlMoveGrid);
    if (!m_controlMove)
        m_controlMove = std::make_shared<editor::classControlMove>();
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
    m_ended = true;
    if (m_end)
        m_end();
    else
        QCoreApplication::quit();
}

FormProgram& Program()
{
    const auto program = common::App().Get<FormProgram>();
    if (!program)
        common::FailStartUp(QStringLiteral("the form designer's state is missing: start it with StartUp::Main"));
    return *program;
}

} // namespace form
