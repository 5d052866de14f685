/*
 * Holds the program's shared state and the way to it: Program() finds it in the application
 * context, while MainWindow() and Builder() give null as long as there is no main window. A null
 * presentations argument becomes NullPresentations, so Presentation() has an object to return.
 */
#include "show/ShowProgram.h"

#include "show/Presentations.h"
#include "show/frmMain.h"

#include "common/AppContext.h"
#include "model/classPlyDocument.h"

namespace show {

ShowProgram::ShowProgram(std::shared_ptr<platform::startup::StartupPanel> panel, LinkNames links,
                         std::function<void()> end, std::shared_ptr<Presentations> presentations)
    : DesignerProgram(std::move(panel), std::move(end))
    , m_presentations(presentations ? std::move(presentations) : std::make_shared<NullPresentations>())
    , m_links(std::move(links))
{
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

ShowProgram& Program()
{
    // The context, not this local pointer, must keep the state alive for the returned reference.
    const auto program = common::App().Get<ShowProgram>();
    if (!program)
        common::FailStartUp(QStringLiteral("the slide-show program's state is missing: start it with StartUp::Main"));
    return *program;
}

} // namespace show
