#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

namespace model {
class ModelObject;
class classMxButton;
class classMxLink;
class classMxTextField;
class classMxWindow;
} // namespace model

// The editor's procedures over the document, the node and the selection
// that the authoring program and the player share. Where the two programs
// differ the procedures read the program's variant (Version 2 the player).
namespace editor::Global {

// ---- document session

// "Vuoi memorizzare i cambiamenti ?" with Yes, No and Cancel: Yes saves the
// document. False when the user cancelled. The player never asks and writes
// nothing: True.
bool AskSaveChanges();
// Saves the node's modified text windows (OLE windows) into their files,
// atomically; False when the user cancelled. The player writes nothing:
// True.
bool SaveTextWindows();
bool SaveOleWindows();
// Before a document is opened or created: grid 10 pixels, language 0 (unless
// play mode and the document keeps its language), private clipboard empty,
// a new questionnaire session, the node's windows hidden, no selection.
void ResetWorkspace();
// Opens a document and shows the node (node 1, after a message, when there
// is no such node). An empty name asks with the file dialog and receives the
// chosen one. The document is read into a fresh document object: when
// reading fails ("Errore nella lettura del file ...") the document and the
// node shown stay as they were.
void OpenDocument(QString& fileName, qint16 nodeNumber, bool storeNode);
void OpenDocument(const QString& fileName, qint16 nodeNumber, bool storeNode);
// A new document: stops where the name dialog gives False (always in the
// player, which has no such dialog).
void NewDocument();

// ---- the end of the program

// Ends the program: the player's shut-down (viewers unloaded, CD and sounds
// stopped, the stage back in its form, the end picture for a second, speech
// ended, the forms unloaded last first, the default pointer), then the exit
// with ExitCode(). It never returns into its callers: the program is marked
// quitting (platform::Quitting) first, so every wait under it ends at once,
// and a second call returns at once. Only where a test replaced the exit
// does control come back.
void QuitApplication();
// The code the program ends with: 0 unless start-up refused the document.
int ExitCode();
void setExitCode(int code);
// How the process ends; the default ends it at once with the code. Tests put
// one in place that records the code. Null restores the default. Gives back
// the one replaced.
using ExitHook = std::function<void(int code)>;
ExitHook setExitHook(ExitHook hook);

// ---- inserting windows

// A window of the kind into the current node with the file; Primary windows
// replace the node's window of that kind and are shown, the others are only
// added (show-window links show them). The window's number, 0 when nothing
// was inserted. An empty name asks with the authoring program's file dialog,
// which the player does not have: 0.
qint16 InsertBackground(QString& fileName);
qint16 InsertImageWindow(QString& fileName, bool primary);
qint16 InsertTextWindow(QString& fileName, bool primary);
qint16 InsertMovieWindow(QString& fileName, bool primary);
qint16 InsertOleWindow(QString& fileName, bool primary);
qint16 InsertDatabaseWindow(QString& fileName, bool primary);
qint16 InsertInternetWindow(QString& fileName, bool primary);
// The node's sound, asked for with its file dialog.
void InsertNodeSound();
// Copies of the links of the first window of the kind in the document that
// shows the file (show-window links without their window's number), or null
// when none does or the file is not among the document's.
std::shared_ptr<std::vector<std::shared_ptr<model::classMxLink>>> CopyLinksOfFile(const QString& fileName,
                                                                                qint32 winType);
// The picture browser is not complete: "Non completo", 0.
qint16 InsertBrowserWindow(const QString& folder, bool primary);
// A choice key into the selected background window; it is removed again when
// its link is not confirmed (always in the player).
void InsertCheckButton();

// ---- deleting (WindowDeletes.cpp)

// Removes a window from the current node with the windows its links and its
// buttons' links opened, releasing its files and fonts. Ask: question first
// when links would go. A window already being deleted further up is skipped.
void DeleteWindow(const std::shared_ptr<model::classMxWindow>& window, bool ask);
// A button or a text field out of its window, with what depends on it.
void RemoveButtonLinks(const std::shared_ptr<model::classMxButton>& button,
                       const std::shared_ptr<model::classMxWindow>& window);
void RemoveTextField(const std::shared_ptr<model::classMxTextField>& textField,
                     const std::shared_ptr<model::classMxWindow>& window);
// For a show-window link whose window number is set, deletes that window from
// the current node.
void DeleteNotPrimaryWindow(const std::shared_ptr<model::classMxLink>& link);

// ---- collecting files (FileCollection.cpp)

// Copies the files a slide (".ply") uses from its folder into the document's.
void CollectSlideFiles(const QString& fileName);
// Copies the files a form document uses, and its ".mdb", likewise.
void CollectFormFiles(const QString& fileName);
// Makes the file an OLE object file (".ole"): beside it, or in the document's
// folder when collect. True only when the file exists afterwards; its name
// goes to oleFile. A file that already is one is taken as it is.
bool MakeOleFile(const QString& fileName, bool collect, QString* oleFile = nullptr);

// ---- dialogs of the authoring program (False in the player)
bool EditVerifyButton(const std::shared_ptr<model::classMxButton>& button);
bool EditCheckButtonLink(const std::shared_ptr<model::classMxButton>& button);
bool EditTextFieldLink(const std::shared_ptr<model::classMxTextField>& textField);

// ---- searching, selection and status

// Searches the visible text viewers of the node: a new search asks with
// "Trova", a continued one goes on from the last match.
void FindTextInNode(bool findNext);
// Menus and status panels for the selected window, or none.
void SelectWindow(const std::shared_ptr<model::classMxWindow>& window);
// Menus and status for a selected button or text field.
void SelectObject(const std::shared_ptr<model::ModelObject>& object);
// Switches the mode in which whole windows are moved and sized.
void SetWinPositionMode(bool on);
// The node number and, while editing, the colours of pnlStatusNode.
void UpdateNodeStatus();
// The stage's vertical place in the main window: centred, or its lower part
// shown.
void CenterBuilder(bool showLower);

} // namespace editor::Global
