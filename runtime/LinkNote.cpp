#include "runtime/LinkNote.h"

#include "common/Utility.h"
#include "runtime/TextNote.h"
#include "runtime/frmBuilder.h"

namespace runtime {

void ShowStageNote(const LinkNote& note)
{
    frmBuilder* stage = LoadedBuilder();
    if (!stage || !stage->txnTextNote) {
        // Without a stage form the note cannot be shown: its text goes to the
        // error log, so that it is not lost.
        common::Utility::LogError(QStringLiteral("classLinker.ExecuteLink: nota non visualizzabile: ") + note.caption);
        return;
    }
    TextNote* text = stage->txnTextNote;
    text->setFont(note.font);
    text->setForeColor(note.foreColor);
    text->setBackColor(note.backColor);
    text->setCaption(note.caption);
    text->SetMousePosition(note.x, note.y);
    text->Show();
    text->raise();
}

} // namespace runtime
