#include "show/ShowProgram.h"

#include "show/Presentations.h"
#include "show/frmMain.h"

#include "common/AppContext.h"
#include "editor/shell/classControlMove.h"
#include "editor/shell/classInsertOffset.h"
#include "editor/shell/classSize.h"
#include "model/classPlyDocument.h"

#include <QCoreApplication>

namespace show {

ShowProgram::ShowProgram(std::shared_ptr<platform::startup::StartupPanel> panel, LinkNames links,
                         std::function<void()> end, std::shared_ptr<Presentations> presentations)
    : m_size(std::make_unique<editor::classSize>())
    , m_insertOffset(std::make_unique<editor::classInsertOffset>())
    , m_presentations(presentations ? std::move(presentations) : std::make_shared<NullPresentations>())
    , m_links(std::move(links))
    , m_panel(std::move(panel))
    , m_end(std::move(end))
{
    // The stage's mover is the program's, whose grid the preferences set.
    m_controlMove = std::dynamic_pointer_cast<editor::classControlMove>(common::App().Services().controlMoveGrid);
    if (!m_controlMove)
        m_controlMove = std::make_shared<editor::classControlMove>();
}

ShowProgram::~ShowProgram()
{
    // A main window still loaded (a test that did not end) goes with the program.
    delete m_main.data();
}

frmMain* ShowProgram::MainWindow() const
{
    return m_main;
}

void ShowProgram::setMainWindow(frmMain* window)
{
    m_main = window;
}

frmBuilder* ShowProgram::Builder() const
{
    return m_main ? m_main->Builder() : nullptr;
}

void ShowProgram::End()
{
    if (m_end)
        m_end();
    else
        QCoreApplication::quit();
}

ShowProgram& Program()
{
    const auto program = common::App().Get<ShowProgram>();
    if (!program)
        common::FailStartUp(QStringLiteral("the slide-show program's state is missing: start it with StartUp::Main"));
    return *program;
}

} // namespace show
