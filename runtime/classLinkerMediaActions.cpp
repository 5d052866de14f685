// The link actions on windows, text notes, the node's image and movie, text
// anchors, sound, recording, speech and volume. They come with the window
// and media links; until then each is written to the error log and the run
// goes on with the next link.
#include "runtime/classLinker.h"

#include "common/Utility.h"

namespace runtime {

namespace {

void NotYetAvailable(const model::classMxLink& link)
{
    common::Utility::ReportError(QStringLiteral("classLinker.ExecuteLink: azione %1 non ancora disponibile")
                                     .arg(link.Action()),
                                 true);
}

} // namespace

classLinker::Outcome classLinker::DoShowWindow(model::classMxLink& link, Run&)
{
    NotYetAvailable(link);
    return Outcome::Next;
}

classLinker::Outcome classLinker::DoTextNote(model::classMxLink& link, Run&)
{
    NotYetAvailable(link);
    return Outcome::Next;
}

classLinker::Outcome classLinker::DoZoomImage(model::classMxLink& link, Run&)
{
    NotYetAvailable(link);
    return Outcome::Next;
}

classLinker::Outcome classLinker::DoMoveImage(model::classMxLink& link, Run&)
{
    NotYetAvailable(link);
    return Outcome::Next;
}

classLinker::Outcome classLinker::DoPlayVideo(model::classMxLink& link, Run&)
{
    NotYetAvailable(link);
    return Outcome::Next;
}

classLinker::Outcome classLinker::DoAnchorText(model::classMxLink& link, Run&)
{
    NotYetAvailable(link);
    return Outcome::Next;
}

classLinker::Outcome classLinker::DoPlaySound(model::classMxLink& link, Run&)
{
    NotYetAvailable(link);
    return Outcome::Next;
}

classLinker::Outcome classLinker::DoRecSound(model::classMxLink& link, Run&)
{
    NotYetAvailable(link);
    return Outcome::Next;
}

classLinker::Outcome classLinker::DoSpeak(model::classMxLink& link, Run&)
{
    NotYetAvailable(link);
    return Outcome::Next;
}

classLinker::Outcome classLinker::DoSetVolume(model::classMxLink& link, Run&)
{
    NotYetAvailable(link);
    return Outcome::Next;
}

classLinker::Outcome classLinker::DoSwitchSound(model::classMxLink& link, Run&)
{
    NotYetAvailable(link);
    return Outcome::Next;
}

} // namespace runtime
