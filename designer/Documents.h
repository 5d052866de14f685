#pragma once

#include "platform/ui/Prompt.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace platform::startup {
class StartupPanel;
} // namespace platform::startup

// The document commands' steps that the slide-show program and the form
// designer share; each program's commands call them with their own files,
// kinds and messages.
namespace designer::Documents {

// The backup preference ("DoBackup") of the program's settings.
bool DoBackupOn();

// The folder proposed for a new document when none of its kind is open:
// the program's current folder (the folder it was started in, or of the
// last document opened or made), when the user may write there and it is
// not a drive's root; else the folder proposed for any new document. A suite
// path with a final backslash.
QString FirstFolder();

// Asks the name and resolution of a new document, proposed as the path and
// size given; a folder that does not exist is made when the user wants it.
// False when the user stopped or the folder could not be made (told).
bool AskNewDocument(QString& path, int& width, int& height);

// The file dialog of the document commands: its title, its types
// ("Name (*.ext)|*.ext|"), the action (0 open, 1 save), the preview kind and
// the name proposed. The file chosen, empty when cancelled.
QString AskDocumentFile(const QString& title, const QStringList& types, int action, int preview = 1,
                        const QString& proposed = QString());

// "Vuoi memorizzare i cambiamenti ?" with Yes, No and Cancel.
platform::MsgResult AskSaveChanges();

// Puts the backup copy back over the document, after the user confirmed;
// the document is replaced whole or not at all. The step runs once the user
// confirmed, before the copy. True when the copy was put back.
bool RestoreBackup(const QString& document, const QString& backup, const std::function<void()>& confirmed);

// Calls the start-up component with its errors ignored.
void CallPanel(platform::startup::StartupPanel& panel,
               const std::function<void(platform::startup::StartupPanel&)>& call);

// The first part of ending a designer: the main window's place kept in the
// settings and the start-up component finished.
void KeepWindowAndFinish(QWidget* main, platform::startup::StartupPanel& panel);

} // namespace designer::Documents
