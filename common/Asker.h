#pragma once

#include "common/Notices.h"

#include <functional>

namespace common {

// Who answers a question that a layer below the windows has to ask on its
// way (a program's leave to start, the author's choice of a correction key's
// case): the window that calls passes AskInBox, a test its own answers. An
// empty title is the program's.
using Asker = std::function<platform::MsgResult(const Notice& question, platform::MsgButtons buttons,
                                                const QString& title)>;

// Ask (common/Notices.h) in a box with the title.
platform::MsgResult AskInBox(const Notice& question, platform::MsgButtons buttons, const QString& title);

} // namespace common
