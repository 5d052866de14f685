#include "runtime/LinkNote.h"

#include "common/Utility.h"

namespace runtime {

void ShowStageNote(const LinkNote& note)
{
    // The stage's note comes with the stage viewer; until it is there the
    // note is kept in the error log, so that its text is not lost.
    common::Utility::ReportError(QStringLiteral("classLinker.ExecuteLink: nota non visualizzabile: ") + note.caption,
                                 true);
}

} // namespace runtime
