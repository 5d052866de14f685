#pragma once

#include "platform/ui/ScreenPointer.h"

namespace show {

// The hourglass while a command runs; the pointer it found comes back after.
class Hourglass
{
public:
    Hourglass() : m_kept(platform::ScreenPointer()) { platform::SetScreenPointer(platform::MousePointer::Hourglass); }
    ~Hourglass() { platform::SetScreenPointer(m_kept); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

private:
    platform::MousePointer m_kept;
};

} // namespace show
