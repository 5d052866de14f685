/*
 * Holds the editor's shared state for the run, reached through Program() once the start-up has put
 * it in the application context.
 */
#include "text/TextProgram.h"

#include "common/AppContext.h"
#include "platform/startup/StartupPanel.h"
#include "text/frmMain.h"

#include <QCoreApplication>

namespace text {

TextProgram::TextProgram(std::shared_ptr<platform::startup::StartupPanel> panel, LinkNames links,
                         std::function<void()> end)
    : m_links(std::move(links))
    , m_panel(std::move(panel))
    , m_end(std::move(end))
{
}

TextProgram::~TextProgram()
{
    // A main window still loaded (a test that did not quit) goes with the program.
    delete m_main.data();
}

frmMain* TextProgram::MainWindow() const
{
    return m_main;
}

void TextProgram::setMainWindow(frmMain* window)
{
    // Held by a QPointer, so MainWindow() answers null once the window is deleted.
    m_main = window;
}

void TextProgram::End()
{
    // Set before the callback, so code run by it already sees Ended() as true.
    m_ended = true;
    if (m_end)
        m_end();
    else
        QCoreApplication::quit();
}

TextProgram& Program()
{
    const auto program = common::App().Get<TextProgram>();
    if (!program)
        common::FailStartUp(QStringLiteral("the text editor's state is missing: start it with StartUp::Main"));
    return *program;
}

} // namespace text
