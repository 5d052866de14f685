#pragma once

#include "model/DocumentResult.h"

#include <QString>
#include <QtGlobal>

namespace model {
class classOvdDocument;
} // namespace model

// The authoring program's File commands New, Open, Save, Save as and
// Restore, over the shell's Global::NewDocument, Global::OpenDocument and
// Global::AskSaveChanges, and the document's backups.
//
// The backup of a document is its set of three files copied, right before a
// save writes them, to sibling names of ours: "ubk" for the document, "ubf"
// and "ubt" for the file and font lists (an empty "ubf"/"ubt" says that the
// document had no such side file). Restore reads the backup set into a fresh
// document first and replaces the document's three files as one set only
// when it reads whole; a failed restore changes nothing.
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

// Makes the backup (when backups are on) and writes the document: what came
// of it, told already (another program holding the document, a failed
// backup, a read-only file the user kept so, a failed write). Unless it is
// done the document keeps its Modified.
model::SaveResult WriteDocument(model::classOvdDocument& document);

// The suite file dialog over documents (0 open, 1 save as); "" when it was
// not confirmed.
QString AskDocumentFile(const QString& title, qint32 action);

// The File menu's commands.
void New();
void Open();
// What came of the save, told already; Refused with no message when nothing
// was written for want of a document, in play mode or after a cancelled
// question.
model::SaveResult Save();
void SaveAs();
void Restore();

} // namespace editor::DocumentCommands
