#pragma once

#include <QString>
#include <memory>

namespace model {
class ModelObject;
} // namespace model

namespace dbforms {
class classFrxDocument;
} // namespace dbforms

namespace form {
class MxForm;
} // namespace form

// The designer's commands and the state changes they share.
namespace form::Global {

// ---- documents
// A new table (0) or list (1) form with its database, asking name, folder
// and size; asks again while the user will not replace an existing file.
void NewFormDocument(int kind);
// Opens a ".frt" or ".frl" form (asking with the file dialog for an empty
// name); another extension does nothing. A file that does not exist is
// never opened.
void OpenFormDocument(const QString& name);
// Saves the open form when it was changed; false when the save failed.
bool SaveFormDocument();
// Whether the form on the canvas and its database may be written now: not
// while another program has the form open (said). A form opened read-only
// whose other program has closed it since becomes this program's, its
// database writable again.
bool MayWriteForm();
void SaveFormAs();
void RestoreFormDocument();
// "Vuoi memorizzare i cambiamenti ?": Yes saves (false when that failed),
// No gives true, Cancel false.
bool AskSaveForm();
// The "DoBackup" preference is on.
bool DoBackupOn();
// Ends the program once: window place, start-up component, windows.
void QuitDesigner();
// The modal information window of the open form.
void ShowDocumentInfo();

// ---- modes
void EnterDataEntryMode();
void LeaveDataEntryMode();

// ---- canvas
// Centres the canvas in the main window; a form wider or taller than the
// window starts at its edge, and the window's scroll bars reach the rest (a
// form just opened from its top left, another as the user scrolled it).
void CenterFormCanvas(bool fromTheTop = false);
// "Spostamento area": the lower part of a tall form, or the canvas centred again.
void CenterBuilder(bool showLower);
// Selects the object at the position (from 1), -1 none, and shows it on the
// menus and status cells.
void SelectFormObject(int position);
// The form control of the canvas; null before the main window.
MxForm* FormControl();
// Lays the whole open form out again in design mode.
void ShowForm();
// The property command of the selected object's kind.
void ObjectProperties();

// ---- undo
// Copies the open form's objects into the waiting undo copy.
void KeepUndoCopy();
// The waiting copy becomes the undo copy; Undo is enabled.
void UndoCopyTaken();
void Undo();
// Empties the target's objects and appends a copy of each of the source's.
void CopyFormDocument(const dbforms::classFrxDocument& source, dbforms::classFrxDocument& target);

} // namespace form::Global

namespace dbforms::FormObject {
struct Rect;
} // namespace dbforms::FormObject

namespace form::Global {

// The object at the position of the open form (from 1); null for none.
std::shared_ptr<model::ModelObject> FormObjectAt(int position);
// The selected object; null for none.
std::shared_ptr<model::ModelObject> SelectedFormObject();
// Gives the object a new place and size (twips), whatever its class.
void SetPlace(model::ModelObject& object, const dbforms::FormObject::Rect& place);
// The place of a new object of that size: the next insert offset, or, when
// an object of the form stands there, the first place from it down and then
// to the right, in the offset's steps, that keeps clear of every object on
// the form; the offset itself when the form has no such place.
dbforms::FormObject::Rect PlaceForNewObject(int width, int height);

} // namespace form::Global

namespace form::Global {

// ---- inserts
// The caption of a button by its Id ("Inizio" ... "Esegui"; "" for another).
QString ButtonCaption(int id);
// The smallest positive number that no field object of the form uses.
int NextFieldId();
void InsertFormText(int objType);
// A shape by its code (0 to 15), or a line (100).
void InsertFormShape(int shape);
void InsertFormGrid();
void InsertFormButton(int id);
void InsertImageField();
// A text field (10), list (13) or drop-down list (14) with its column or table.
void InsertFieldObject(int objType);
// Asks for a picture and makes it the background.
void InsertBackgroundCommand();
void SetFormBackground(const QString& file);
// Shows a new last object of the form (inserted or pasted), disables Undo and
// marks the form changed.
void ShowNewObject(const std::shared_ptr<model::ModelObject>& object);

// ---- edit
void CopyObject();
void CutObject();
void PasteObject();
void DeleteObject();
void RunPictureEditor();
// The position and size dialog, and the border dialog, of the selected object.
void SizeCommand();
void BorderCommand();

} // namespace form::Global
