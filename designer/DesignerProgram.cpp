/*
 * Holds the objects a designer program works with, among them the mover shared with the
 * application's services. End leaves through the callback given at construction, or else quits
 * Qt's event loop.
 */
#include "designer/DesignerProgram.h"

#include "common/AppContext.h"
#include "editor/shell/classControlMove.h"
#include "editor/shell/classInsertOffset.h"
#include "editor/shell/classSize.h"

#include <QCoreApplication>
#include <QWidget>

namespace designer {

using editor::classControlMove;
using editor::classInsertOffset;
using editor::classSize;

DesignerProgram::DesignerProgram(std::shared_ptr<platform::startup::StartupPanel> panel, std::function<void()> end)
    : m_size(std::make_unique<classSize>())
    , m_insertOffset(std::make_unique<classInsertOffset>())
    , m_panel(std::move(panel))
    , m_end(std::move(end))
{
    // The surface's mover is the program's, whose grid the preferences set.
    m_controlMove = std::dynamic_pointer_cast<classControlMove>(common::App().Services().controlMoveGrid);
    // The cast gives null when the services hold no mover of this type; a new one then keeps
    // m_controlMove set.
    if (!m_controlMove)
        m_controlMove = std::make_shared<classControlMove>();
}

DesignerProgram::~DesignerProgram() = default;

void DesignerProgram::End()
{
    if (m_end)
        m_end();
    else
        QCoreApplication::quit();
}

} // namespace designer
