#include "common/classMxApplication.h"

#include "platform/ui/Prompt.h"

namespace common {

void classMxApplication::setTitle(const QString& title)
{
    m_title = title;
    // Message boxes without a title of their own carry the program's.
    platform::SetDefaultPromptTitle(title);
}

} // namespace common
