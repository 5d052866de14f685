#pragma once

#include <Qt>

// The button and shift codes the mouse events of the controls carry.
namespace platform::imaging {

// 1 left, 2 right, 4 middle.
inline int ButtonCode(Qt::MouseButtons b)
{
    return ((b & Qt::LeftButton) ? 1 : 0) | ((b & Qt::RightButton) ? 2 : 0) | ((b & Qt::MiddleButton) ? 4 : 0);
}

// 1 Shift, 2 Ctrl, 4 Alt.
inline int ShiftCode(Qt::KeyboardModifiers m)
{
    return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) | ((m & Qt::AltModifier) ? 4 : 0);
}

} // namespace platform::imaging
