#pragma once

#include "common/Notices.h"

#include <QString>
#include <optional>

// The files a document names (its pages, databases, texts, pictures,
// sounds, videos and notes, and the files of its slides) come from whoever
// made the document: they are opened only from the document's folder and
// the folders below it, every link on the way followed. A name that leads
// elsewhere (through "..", as an absolute path, or through a link in the
// folder to a file outside it) is refused, as the programs a document's
// links name are (runtime/DocumentPrograms.h).
namespace runtime::DocumentFiles {

// The folder whose tree holds the files of what is shown: the folder of the
// program's document; in a program without one (the slide-show program, the
// package builder's export), the folder given (a slide's own). "" bounds
// nothing.
QString Folder(const QString& ownFolder = QString());

enum class Place {
    Inside,  // in the folder or below it, links followed
    Outside, // elsewhere
    Missing, // inside by its name, but no such file (its reader says so)
};

// Where a file (a suite path) lies against the folder (a suite path).
Place Locate(const QString& file, const QString& folder);

// Whether the program may open the file for the document shown: nothing when
// it lies in Folder(ownFolder)'s tree or is missing there (its reader then
// says so). A file elsewhere is refused: the error log keeps the name and
// the refusal is the warning "Il file … è fuori dalla cartella del documento
// e non viene aperto." (Refusal).
std::optional<common::Notice> OpenRefusal(const QString& file, const QString& ownFolder = QString());

// A name that leads out of the document's folder: the error log keeps the
// name, and the warning with the message is for the user; empty while a
// slide is drawn off the stage (OwnFolderScope), since no window shows it.
common::Notice Refusal(const QString& name, const QString& message);

// The same for the stage and the link actions, which show the warning
// themselves (DocumentFileBoxes.cpp): whether the file may be opened.
bool MayOpen(const QString& file, const QString& ownFolder = QString());
// Shows Refusal's warning.
void Refuse(const QString& name, const QString& message);

// A slide drawn off the stage (the file dialog's preview of a slide being
// chosen, a slide printed) reads its files from where it lies: while one
// lives on this thread, Folder() gives its folder whatever document is open,
// and a name that leads out of it is left out with a line in the error log
// alone, since no window shows what is drawn.
class OwnFolderScope
{
public:
    explicit OwnFolderScope(const QString& folder);
    ~OwnFolderScope();
    OwnFolderScope(const OwnFolderScope&) = delete;
    OwnFolderScope& operator=(const OwnFolderScope&) = delete;

    const QString& Folder() const { return m_folder; }

private:
    const OwnFolderScope* m_outer;
    QString m_folder;
};

} // namespace runtime::DocumentFiles
