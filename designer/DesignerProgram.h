#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace platform::startup {
class StartupPanel;
} // namespace platform::startup

namespace editor {
class classControlMove;
class classInsertOffset;
class classSize;
} // namespace editor

namespace designer {

// What the state of every designer program holds: its editing singletons
// (the control mover, shared with the context's grid, the size and the
// insert offset), the start-up component, the help file and how the program
// ends. Each program's state adds its documents and main window.
class DesignerProgram
{
public:
    DesignerProgram(std::shared_ptr<platform::startup::StartupPanel> panel, std::function<void()> end);
    ~DesignerProgram();
    DesignerProgram(const DesignerProgram&) = delete;
    DesignerProgram& operator=(const DesignerProgram&) = delete;

    editor::classControlMove& ControlMove() const { return *m_controlMove; }
    const std::shared_ptr<editor::classControlMove>& ControlMoveShared() const { return m_controlMove; }
    editor::classSize& Size() const { return *m_size; }
    editor::classInsertOffset& InsertOffset() const { return *m_insertOffset; }
    platform::startup::StartupPanel& Panel() const { return *m_panel; }

    // The help file of the help commands.
    const QString& HelpFile() const { return m_helpFile; }
    void setHelpFile(const QString& file) { m_helpFile = file; }

    // Ends the process (a test's own end otherwise).
    void End();

private:
    std::shared_ptr<editor::classControlMove> m_controlMove;
    std::unique_ptr<editor::classSize> m_size;
    std::unique_ptr<editor::classInsertOffset> m_insertOffset;
    std::shared_ptr<platform::startup::StartupPanel> m_panel;
    std::function<void()> m_end;
    QString m_helpFile;
};

} // namespace designer
