#pragma once

#include <QString>
#include <QtGlobal>

// The authoring program's document session: the File commands New, Open,
// Save, Save as and Restore, the question whether to save the changes, and
// the authoring program's own ways of creating and opening a document.
//
// The backup of a document is its set of three files copied, right before a
// save writes them, to sibling names of ours: "ubk" for the document, "ubf"
// and "ubt" for the file and font lists (an empty "ubf"/"ubt" says that the
// document had no such side file). Restore reads the backup set into a fresh
// document first and replaces the document's three files as one set only
// when it reads whole; a failed restore changes nothing.
//
// (These procedures are the authoring builds of Global::NewDocument,
// Global::OpenDocument and Global::AskSaveChanges, to be joined with them in
// the shell's Global once both programs' builds live there.)
namespace editor::DocumentCommands {

// The backup names of a document's path: "C:\Doc\Corso.ovd" gives
// "C:\Doc\Corso.ubk", "...Corso.ubf", "...Corso.ubt".
QString BackupName(const QString& documentPath);
QString BackupFileListName(const QString& documentPath);
QString BackupFontListName(const QString& documentPath);

// Copies the document's set on disk to its backup names when backups are on
// and the document file exists. Throws platform::Error when a copy fails; the
// earlier backup then stays whole where it could be kept.
void MakeBackup(const QString& documentPath);

// "Vuoi memorizzare i cambiamenti ?" (Yes, No, Cancel). Yes makes the backup
// (when backups are on) and saves. False on Cancel.
bool AskSaveChanges();

// New document: name, folder, resolution; the document exists on disk after
// the first Save. Writes its trace lines to the error log.
void NewDocument();

// Opens a document and shows the node. An empty name asks with the file
// dialog and receives the chosen path. A failed read in edit mode leaves no
// document (no name, not modified) and the reduced menu; in play mode the
// document that plays stays.
void OpenDocument(QString& fileName, qint16 nodeNumber, bool storeNode);
void OpenDocument(const QString& fileName, qint16 nodeNumber, bool storeNode);

// The File menu's commands.
void New();
void Open();
// True when the document was written.
bool Save();
void SaveAs();
void Restore();

} // namespace editor::DocumentCommands
