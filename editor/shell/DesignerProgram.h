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

    classControlMove& ControlMove() const { return *m_controlMove; }
    const std::shared_ptr<classControlMove>& ControlMoveShared() const { return m_controlMove; }
    classSize& Size() const { return *m_size; }
    classInsertOffset& InsertOffset() const { return *m_insertOffset; }
    platform::startup::StartupPanel& Panel() const { return *m_panel; }

    // The help file of the help commands.
    const QString& HelpFile() const { return m_helpFile; }
    void setHelpFile(const QString& file) { m_helpFile = file; }

    // Ends the process (a test's own end otherwise).
    void End();

private:
    std::shared_ptr<classControlMove> m_controlMove;
    std::unique_ptr<classSize> m_size;
    std::unique_ptr<classInsertOffset> m_insertOffset;
    std::shared_ptr<platform::startup::StartupPanel> m_panel;
    std::function<void()> m_end;
    QString m_helpFile;
};

} // namespace editor
