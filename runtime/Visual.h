#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

class QWidget;

namespace model {
class ModelObject;
class classFxEffect;
class classMxNode;
class classMxWindow;
class classPlyDocument;
} // namespace model

// Puts the windows of the current node on the stage and takes them off
// again. A window record does not draw itself: the display procedure of its
// WinType finds it a viewer on the stage form (frmBuilder), hands the viewer
// the record's file, place, size, border, colours and options, plays its
// entrance effect in play mode and makes the viewer visible. A primary
// window uses the fixed viewer of its kind (element 0 of the stage form's
// set); a secondary window gets a further element, loaded when it is shown
// (Global::GetViewer) and unloaded when it is hidden. The record keeps its
// viewer (Viewer) while it is shown.
//
// One table in Visual.cpp gives each kind of the model's window kinds
// (model/WindowKinds.h) its procedure and its viewers: the background
// (mxwBackg), the picture browser (not shown), database (mxwDatabase), image
// (mxwImage), Internet (mxwInternet of frmInternet, moved into the stage
// container), movie (mxwMovie), OLE object (mxwOle) and text (mxwText).
// Places and sizes are twips of the stage container. Files are the records'
// full paths, in the document's folder.
//
// The procedures let events run before an entrance effect; after each such
// yield they go on only while the window still holds the same viewer.
// Failures are shown in warning boxes; the window is then hidden and the
// rest of the node still shows.
namespace runtime::Visual {

using Window = std::shared_ptr<model::classMxWindow>;

// Shows a window of any kind; loadFile False shows again a viewer that holds
// the file already. An object that is no window is reported
// ("Orvanto.ShowWin: oggetto non valido").
void ShowWin(const std::shared_ptr<model::ModelObject>& object, bool loadFile);
// Hides a window; keepLoaded leaves the movie and Internet viewers' content
// loaded. A secondary window's viewer is unloaded.
void HideWin(const Window& window, bool keepLoaded);
// Shows the node: its entry sound, then every primary window in order.
// Without a node, the current one.
void ShowNode(const std::shared_ptr<model::classMxNode>& node, bool loadFile);
void ShowNode(bool loadFile);
// Hides the node's windows, the background too when asked. Without a node,
// the current one's.
void HideNodeWindows(const std::shared_ptr<model::classMxNode>& node, bool withBackground, bool keepLoaded);
void HideNodeWindows(bool withBackground, bool keepLoaded);
// Hides the background window's viewer.
void HideBackground(const Window& window);
// Unloads every further viewer and hides the fixed ones.
void UnloadViewers();
// Whether the stage's table has the kind (a WinTypeCode).
bool ShowsKind(qint32 winType);
// Whether the pictures of the kind's windows in the nodes likely to come
// next are decoded ahead (NextNodes.h).
bool ReadsAhead(qint32 winType);
// Plays or pauses the window's viewer where its kind plays on the navigator
// bar's play button (the movie); false, with nothing done, for another kind.
bool TogglePlay(const Window& window);
// Gives the window's viewer the scroll bars (0 none, 1 horizontal, 2
// vertical, 3 both) or the background colour the author chose, where its
// kind's viewer has them; nothing elsewhere.
void SetViewerScrollBars(const Window& window, int code);
void SetViewerBackColor(const Window& window, qint32 colour);
// A further viewer for a secondary window of the kind, loaded into its set;
// null for a kind without further viewers or when none can be loaded.
QWidget* FurtherViewer(qint32 winType);

// The display procedures of the kinds.
void ShowBackground(const Window& window);
void ShowBrowserWin(const Window& window, bool loadFile);
void ShowDatabaseWin(const Window& window, bool loadFile);
void ShowImageWin(const Window& window, bool loadFile);
void ShowInternetWin(const Window& window, bool loadFile);
void ShowMovieWin(const Window& window, bool loadFile);
void ShowOleWin(const Window& window, bool loadFile);
void ShowTextWin(const Window& window, bool loadFile);

// A picture shown as a background window shows it: a slide of one background
// object that stretches the picture over the size (twips). The effect, when
// there is one, brings the picture in.
std::shared_ptr<model::classPlyDocument> PictureSlide(const QString& file, int width, int height,
                                                     const std::shared_ptr<model::classFxEffect>& effect);

} // namespace runtime::Visual
