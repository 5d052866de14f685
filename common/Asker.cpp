/*
 * Puts a notice's text and icon in a message box and returns its answer.
 */
#include "common/Asker.h"

#include "platform/ui/Prompt.h"

namespace common {

platform::MsgResult AskInBox(const Notice& question, platform::MsgButtons buttons, const QString& title)
{
    return platform::MsgBox(question.text, question.icon, buttons, title);
}

} // namespace common
