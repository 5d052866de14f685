#pragma once

#include <QString>

#include <functional>

namespace platform {

// A title for message boxes that follows the program's state (the player's:
// the document it shows). While it gives a text, message boxes without a
// title of their own carry that text rather than the one SetDefaultPromptTitle
// set (platform/ui/Prompt.h). An empty function drops it.
void SetDefaultPromptTitleSource(std::function<QString()> source);

} // namespace platform
