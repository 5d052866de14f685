#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

namespace common {
class DocumentClaim;
} // namespace common

namespace model {
class ModelObject;
class classMxButton;
class classMxLink;
class classMxTextField;
class classMxWindow;
class MxLinkCollection;
using MxLinks = std::shared_ptr<MxLinkCollection>;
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
// node shown stay as they were. The status bar's loading bar comes once the
// read has lasted kLoadingBarAfterMs: a shorter read shows none.
void OpenDocument(QString& fileName, qint16 nodeNumber, bool storeNode);
void OpenDocument(const QString& fileName, qint16 nodeNumber, bool storeNode);
inline constexpr int kLoadingBarAfterMs = 250;
// Tests show the bar from the start (0) or after another time; a negative
// value restores kLoadingBarAfterMs.
void SetLoadingBarAfterForTests(int milliseconds);
// A new document: stops where the name dialog gives False (always in the
// player, which has no such dialog).
void NewDocument();
// The authoring program's claim on the document it has open
// (common::DocumentClaim): taken when the document opens, asked for again
// before each write. The player claims nothing.
common::DocumentClaim& DocumentClaim();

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
model::MxLinks CopyLinksOfFile(const QString& fileName, qint32 winType);
// The picture browser is not complete: "Non completo", 0.
qint16 InsertBrowserWindow(const QString& folder, bool primary);
// The insert of the window kind (a WinTypeCode) above; 0 for a code that
// names no kind.
qint16 InsertWindowOfKind(qint32 winType, QString& fileName, bool primary);
// Whether the kind has an insert.
bool InsertsKind(qint32 winType);
// Copies what a file of the kind brings with it from its folder into the
// document's (a slide's or a form's files); nothing for the other kinds.
void CollectKindFiles(qint32 winType, const QString& fileName);
// Puts a link on the window as its kind does (InsertLink); false, with
// nothing done, for a kind that takes no links.
bool InsertLinkOfKind(const std::shared_ptr<model::classMxWindow>& window);
// The number of the link set the window's viewer marks (a text's tag under
// the cursor, a form's current record); 0 for none and for a kind without.
int MarkedLinkOf(const model::classMxWindow& window);
// A window just put on the current node's stage stands within it: larger
// than the stage it is made as large as the stage allows (an image or a
// movie keeps its proportions), then moved back from the right and bottom
// edges as far as it must. A window that changes is shown again in its new
// place; the background, the stage itself, stays.
void FitToStage(const std::shared_ptr<model::classMxWindow>& window);

// ---- inserting buttons, text fields and links (GlobalLinks.cpp)

// Gives the object (a button, a text or database window) the links edited in
// a new link set of the link editor, all under one new number: that number,
// 0 when the editor was cancelled or the object keeps no links.
qint16 AddLink(const std::shared_ptr<model::ModelObject>& object);
// A button into the window (background or image), with its links; removed
// again when the link editor is cancelled.
void InsertButton(const std::shared_ptr<model::classMxWindow>& window);
// A copy of favourite `index` into the selected window, centred on the drop
// point (twips of the window), with new links and its pictures copied into
// the document's folder.
void InsertDraggedButton(int index, float x, float y);
// A choice key, a text field or the correction key into the selected
// background window, set in its dialog; removed again when the dialog is not
// confirmed (always where the dialog is missing, as in the player).
void InsertCheckButton();
void InsertTextField();
void InsertCorrectionButton();
// A link on the selected window by its kind: a button on the background or
// an image window in button mode, a hypertext tag on the selected text of a
// text window, the current record's link of a database window.
void InsertLink();
// The link inserts of those kinds (the rows of the editor's kind table): on
// an image window in zoom mode the author is told to choose buttons mode.
void InsertImageLink(const std::shared_ptr<model::classMxWindow>& window);
void InsertTextLink(const std::shared_ptr<model::classMxWindow>& window);
void InsertDatabaseLink(const std::shared_ptr<model::classMxWindow>& window);
// The link set a text window's tag under the cursor and a database window's
// current record carry (the form's ".frt" or ".frl" link); 0 for none.
int TextLinkNumber(const model::classMxWindow& window);
int DatabaseLinkNumber(const model::classMxWindow& window);
// The caption of a button that orders a product: the product's description.
void UpdateProductCaption(const std::shared_ptr<model::classMxWindow>& window,
                          const std::shared_ptr<model::classMxButton>& button);
// Keeps the windows that show-window links opened in step with an edited
// link set: a link now naming another file shows it in its window, a link
// gone takes its window with it.
void MatchWindowLinks(const model::MxLinks& oldLinks, const model::MxLinks& newLinks);
// The data of a show-window link with its window's number replaced: seven
// tokens, each followed by "|"; further tokens are dropped.
QString ShowWindowData(const QString& data, const QString& windowNumber);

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

// The files a slide (".ply") or a form document uses, as names relative to
// its own folder (a form's database files, dbforms::classDataBase::FilesOf,
// too); none for a file that does not read as one.
QStringList SlideFileNames(const QString& fileName);
QStringList FormFileNames(const QString& fileName);

// Copies the files a slide (".ply") uses from its folder into the document's.
void CollectSlideFiles(const QString& fileName);
// Copies the files a form document uses, and its database files
// (dbforms::classDataBase::FilesOf), likewise.
void CollectFormFiles(const QString& fileName);
// Makes the file an OLE object file (".ole"): beside it, or in the document's
// folder when collect. True only when the file exists afterwards; its name
// goes to oleFile. A file that already is one is taken as it is.
bool MakeOleFile(const QString& fileName, bool collect, QString* oleFile = nullptr);

// ---- dialogs of the authoring program (False where they are missing, as
// in the player): True when the author confirmed, the object then holding
// the settings link (links) of the dialog.
bool EditVerifyButton(const std::shared_ptr<model::classMxButton>& button);
bool EditCheckButtonLink(const std::shared_ptr<model::classMxButton>& button);
bool EditTextFieldLink(const std::shared_ptr<model::classMxTextField>& textField);

// ---- searching, selection and status

// Searches the visible text viewers of the node: a new search asks with
// "Trova", a continued one goes on from the last match.
void FindTextInNode(bool findNext);
// Menus and status panels for the selected window, or none.
void SelectWindow(const std::shared_ptr<model::classMxWindow>& window);
// The status bar's information panel for the window's file, as it is named
// now (after the document moved to another folder, too).
void ShowWindowFile(const std::shared_ptr<model::classMxWindow>& window);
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
