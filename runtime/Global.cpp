#include "runtime/Global.h"

#include "runtime/MediaControl.h"
#include "runtime/RuntimeServices.h"

#include "platform/ui/Prompt.h"

namespace runtime::Global {

bool MciCommand(const QString& command, bool showError)
{
    MediaControl& media = *Services().mediaControl;
    const int code = media.Send(command);
    State().lastMciError = code;
    if (code != 0 && showError)
        platform::MsgBox(media.ErrorText(code), platform::MsgIcon::Exclamation);
    return code == 0;
}

} // namespace runtime::Global
