#pragma once

#include <QFont>
#include <QString>
#include <QtGlobal>
#include <functional>

namespace runtime {

// The note a text-note link shows beside the click: its font, its colours
// (0x00BBGGRR), its text and the click, twips of the stage container.
struct LinkNote
{
    QFont font;
    qint32 foreColor = 0;
    qint32 backColor = 0;
    QString caption;
    qint16 x = 0;
    qint16 y = 0;
};

// Puts a note on the stage and shows it; a click on it hides it and enables
// the node's windows again.
using LinkNoteShower = std::function<void(const LinkNote& note)>;

// The stage's own note.
void ShowStageNote(const LinkNote& note);

} // namespace runtime
