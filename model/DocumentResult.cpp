#include "model/DocumentResult.h"

namespace model {

void ShowResult(const DocumentResult& result)
{
    if (!result.Done() && !result.message.isEmpty())
        platform::MsgBox(result.message, result.icon);
}

} // namespace model
