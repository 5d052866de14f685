#pragma once

#include <QString>
#include <memory>
#include <optional>

class QWidget;

namespace model {
class SlideObject;
class classPlyDocument;
} // namespace model

// The slide-show program's commands on its documents and on the objects of
// the current slide. Paths are suite paths; places and sizes twips.
namespace show::Global {

// ---- documents

// A new slide or presentation after asking its name, folder and resolution.
void NewSlide();
void NewPresentation();
// Opens a ".ply" on the editing surface or a ".shw" in the presentation
// window; "" asks with the open dialog; any other extension does nothing.
// Asks no save question: its callers do.
void OpenShowDocument(const QString& path);
// The save question before the active document is dropped: true to go on.
bool AskSaveActive();
// "Vuoi memorizzare i cambiamenti ?" for the slide: true to go on (No, or
// Yes with the slide saved), false to stop (Cancel, or a save that failed).
bool AskSaveSlide();
// The same for the presentation: -1 to go on, any other value to stop.
int AskSavePresentation();
// Saves the slide (with the backup by the preferences); false when it failed.
bool SaveSlide();
// "&Salva", "Sal&va come...", "Recupera &documento", "&Prova diapositiva",
// "&Ritorna alla presentazione".
void SaveActive();
void SaveAs();
// Saves the slide under another name, its files brought into the new folder.
// A failed save keeps the old name and the changes.
void SaveSlideAs(const QString& file);
void RestoreBackup();
void TestSlide();
void ReturnToPresentation();
// Reads the slide's file into it; protected slides are refused. False,
// told to the user, with the slide as it was, when it cannot be read.
bool LoadSlide(model::classPlyDocument& slide);
// Shows the current slide on the editing surface's stage again (no
// effects, no sounds, scale 1).
void ShowSlide();
// The orderly end; runs once and never returns into its callers when the
// program really ends.
void EndProgram();
// The file can be opened for reading.
bool CanRead(const QString& path);
// A path that names its drive ("C:\\...").
bool IsDrivePath(const QString& path);
// The active document: 0 none, 1 the slide, 2 the presentation.
int ActiveDocument();
// The backup preference ("DoBackup").
bool DoBackupOn();

// ---- presentations

// Rebuilds the rows of the presentation window's slide list from the
// presentation, selecting the row (-1 none).
void UpdateSlideList(int select);
// Selects the row (-1 none): colours, drag mode, the wait controls filled,
// the list buttons enabled as far as they apply.
void ShowSlideDelay(int row);
// Scrolls the list to the selected row after a move of that mode (0 to the
// start, 1 up, 2 down, 3 to the end).
void SelectSlideListItem(int mode);
// "&Aggiungi diapositiva", "&Rimuovi diapositiva" and the four moves.
void AddSlideToPresentation();
void RemoveSlideFromPresentation();
void MoveSlideInPresentation(int mode);
// The selected slide at its scale in the preview, when "Anteprima" is on.
void PreviewSlide();
// "&Modifica diapositiva...": the selected slide on the editing surface.
void ModifyPresentationSlide();
// "&Lingua..." of "&Opzioni".
void PresentationLanguage();
// "Impostazioni...": the presentation's settings dialog.
void PresentationSettings();
// A file whose name holds a comma cannot be stored in a presentation: the
// user is told and the answer is true.
bool RefusePresentationName(const QString& path);
// A slide of the presentation's list as its row shows it: the path as the
// system writes it, its leading folders put as "…" until it is no longer
// than `length` (the last folder and the name stay whole).
QString ShownSlidePath(const QString& path, int length);

// ---- layout

// Sizes and places the editing surface or the presentation window in the
// main window.
void FitSlideToWindow(QWidget* window);
// Shows the lower (bottom) or upper part of a slide higher than the window.
void ShiftSlideArea(bool bottom);

// ---- selection and undo

// Selects the object at the position (-1 none) and sets menus and cells.
void SetObjectMenu(int position);
// The selected object of the current slide, or null.
std::shared_ptr<model::SlideObject> SelectedObj();
// Moves an object that runs past the slide's right or bottom edge back onto
// it, as far as its size lets it; true when it moved.
bool KeepOnSlide(model::SlideObject& object);
// Replaces the target's objects with deep copies of the source's, and its
// drag-and-drop settings with a copy of the source's.
void CopySlideObjects(const model::classPlyDocument& source, model::classPlyDocument& target);
// The undo copy: taken from the current slide now, or from a copy of it
// made before the change; "&Annulla" is enabled.
void TakeUndoCopy();
void KeepUndoCopy(const model::classPlyDocument& before);
// The copy taken before a property dialog, and keeping it as the undo copy.
void TakeSnapshot();
void KeepSnapshot();
// Drops the undo copy and disables "&Annulla" (another slide came).
void ForgetUndo();
// "&Annulla".
void Undo();
// Puts a moving text's, animation's or rotating text's viewer in its still
// position after it was moved or sized.
void ResetStillPosition(const std::shared_ptr<model::SlideObject>& object, QWidget* viewer);
// A rotating text with an animated rotation stands at its start angle on
// the editing surface: the one object, or every one on the surface's stage.
void StandAtStartAngle(const std::shared_ptr<model::SlideObject>& object, QWidget* viewer);
void StandRotationsAtStart();

// ---- inserting

// Asks for a picture with the picture dialog; "" on cancel.
QString AskPicture(const QString& title);
// The insert commands that ask for their file first.
void InsertBackgroundCommand();
void InsertImageCommand();
void InsertAnimationCommand();
void InsertVideoCommand();

void InsertBackgroundImage(const QString& file);
// Without a place the object goes to the next cascade position.
void InsertImage(const QString& file, std::optional<int> x = std::nullopt, std::optional<int> y = std::nullopt);
// 5 text, 6 rotating text, 7 moving text.
void InsertText(int kind);
// 0 to 15 the shapes, 100 the line.
void InsertShape(int number);
void InsertAnimation(const QString& file);
void InsertVideo(const QString& file);

// ---- object commands

void CopyObject();
void CutObject();
void PasteObject();
void DeleteObject();
void ToFront();
void ToBack();
void ChangeImage();
void RunPictureEditor();
// The property command of the selected object's kind.
void ObjectProperties();
void OrderDialog();
void SizeDialog();
void BorderDialog();
void EffectDialog();
void SoundDialog();
void DragDropDialog();
void SlideDragDropDialog();
void TestEffect();
// "Info sulla diapositiva..." and "&Inserimento veloce...".
void SlideInformation();
void QuickInsert();

} // namespace show::Global
