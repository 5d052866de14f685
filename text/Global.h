#pragma once

#include "text/BackupChain.h"

#include <QString>
#include <QStringList>

namespace platform::richtext {
class ATX32;
} // namespace platform::richtext

// The editor's commands on its one document: new, open, save with the
// backup copies, the document's caption, find, and the quit sequence. Paths
// are suite paths.
namespace text::Global {

// Names the document ("" names a text without a file "NuovoTesto.atx") in
// the document window's caption and the main window's ("Brevano Text 2.0 - "
// and the name), loading and showing the document window as needed.
void SetDocumentCaption(const QString& name);

// Loads a file of that type (0 ".txt", 2 ".atx", 3 ".rtf") into the text at
// the caret; the text counts as unchanged afterwards. Throws platform::Error,
// the text staying as it was, when the file cannot be read.
void LoadTextFile(const QString& path, int type);

// Inserts a file of that type at the caret; the text then counts as changed.
// False, after telling why, when the file cannot be read (nothing inserted).
bool InsertTextFile(const QString& path, int type);

// Writes the whole text to the file in that type, with the backup copies of
// the settings' level. The new file is written whole before the copies turn;
// a read-only file is made writable only when the user agrees. True when
// the text was saved: the document window's caption is then the path and the
// text counts as unchanged. A failure is told ("Errore nella scrittura del
// file ...") and leaves the file, its copies, the caption and the changes.
bool WriteTextFile(const QString& path, int type);

// The width a new text wraps at, twips: 300 pixels. A text opened from a
// file that gives no width of its own takes it too, so that a text wraps
// the same before and after it was saved.
int NewTextWidth();

// Closes the document (with the save prompt) and starts an empty text under
// the name ("" for a text without a file) with the settings' font and
// colour. Nothing happens when the user cancels the prompt.
void NewText(const QString& name);

// Opens the named file, or asks for one when the name is empty. A modified
// text is offered for saving first. A name holding "*" or "?" opens
// nothing. A file that cannot be read is told and the text on screen stays,
// with its name.
void OpenText(const QString& name);

// Saves under the name, or under one the save dialog asks for when the name
// is empty. False when nothing was saved (a cancelled dialog, a refused
// replacement or a failed write).
bool SaveTextAs(const QString& name);

// Turns the backup copies of a file about to be replaced, at the settings'
// level (see BackupChain), as every save does. The chain comes back turned,
// for the caller to finish or undo. Throws platform::Error, everything put
// back, when a copy cannot be moved.
BackupChain RotateBackups(const QString& path);

// The file types of the open dialog and of inserting a text; all puts
// "Tutti i file" first.
QStringList TextTypes(bool all);

// Part n (from 0) of a text split at a separator; the last part runs to the
// end of the text; "" beyond it.
QString NthToken(int n, const QString& text, const QString& separator);

// One search with the find settings on a control: the phrase found is
// selected, or "Ricerca in documento completata..." is told and the
// selection stays. A repeated search starts past the phrase found last.
void FindText(platform::richtext::ATX32* control, bool repeat);

// The quit sequence: the document is closed with the save prompt, the link
// server stops, the settings and the window's place are written, the
// windows unload and the program ends. False, with everything as it was,
// when the user cancelled the prompt. It runs once.
bool QuitEditor();

} // namespace text::Global
