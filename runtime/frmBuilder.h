#pragma once

#include "model/classMxLink.h"

#include "platform/ui/ControlArray.h"
#include "platform/ui/ScreenPointer.h"

#include <QCursor>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

class QLabel;

namespace model {
class classMxButton;
class classMxTextField;
class classMxWindow;
class classOvdDocument;
} // namespace model

namespace runtime {

class FormViewer;
class MxSlide;
class MxWinImage;
class MxWinMovie;
class MxWinOle;
class MxWinText;
class TextNote;

// The hourglass from the start to the end of a handler of the stage.
struct BusyPointer
{
    BusyPointer() { platform::SetScreenPointer(platform::MousePointer::Hourglass); }
    ~BusyPointer() { platform::SetScreenPointer(platform::MousePointer::Default); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// The stage: the form on which a node is laid out and played. Every viewer
// lies in the stage container picContainer, which the player window takes
// while a document plays and gives back afterwards, so that the same viewers
// serve editing and playing. The form hosts the fixed viewer of each window
// kind and the further viewers of secondary windows (Visual), the eight grips
// of the control mover and the cursor pictures of the editing tools.
//
// Its handlers turn the viewers' clicks into link runs, show link
// descriptions while editing, select windows, buttons and text fields, hand
// mouse and key moves to the control mover (common::ControlMove()), take
// favourite buttons dropped on the stage, and let Esc and the space bar end
// play mode and movements. The form sees every key first (key preview).
//
// While links run the stage takes no input (LinkInAction): the container is
// blocked, not disabled, so the viewers keep their look and the focus stays
// where it is. Presses on the blocked stage go to the container's host (the
// player window in play mode, else this form), and so do keys, which this
// form ignores while links run.
//
// Places are twips: of the form for the form's own events, of the viewer for
// a viewer's events.
class frmBuilder : public QWidget
{
    Q_OBJECT

public:
    // The grips' size, twips.
    static constexpr int kHandleSize = 255;

    frmBuilder();
    ~frmBuilder() override;

    // ---- the controls
    // The eight grips of the control mover; element 0 is the form's, the
    // mover loads the others.
    platform::ControlArray<QLabel> picHandle;
    // The stage container.
    QWidget* picContainer;
    platform::ControlArray<FormViewer> mxwDatabase;
    // The note of text-note links.
    TextNote* txnTextNote;
    // The background window's viewer: the slide with the stage's buttons and
    // text fields.
    MxSlide* mxwBackg;
    platform::ControlArray<MxWinText> mxwText;
    platform::ControlArray<MxWinOle> mxwOle;
    platform::ControlArray<MxWinMovie> mxwMovie;
    platform::ControlArray<MxWinImage> mxwImage;
    // The dotted outline of the document's page, shown when a node has no
    // background.
    QWidget* shpDocBorder;
    // Pictures of the editing tools' pointers.
    QLabel* Cur_SelArea;
    QLabel* Cur_MoveWin;
    QLabel* Cur_Size;
    QLabel* Cur_Move;
    static QCursor PointerOf(const QLabel* picture);

    // Sizes the stage to the document's resolution and centres it in the
    // main window; nothing when no document file is open.
    void Center();

    // Play mode moves the stage container, with every viewer in it, into the
    // player window at a place in its pixels, and brings it back when play
    // mode ends, filling the form again. The host then takes the presses
    // on the blocked stage.
    void LendContainer(QWidget* host, const QPoint& place);
    void TakeContainerBack();

    // The container's enabled state, which is the link executor's
    // LinkInAction read the other way round: while it is False the stage
    // takes no input.
    bool ContainerEnabled() const { return m_containerEnabled; }
    void setContainerEnabled(bool enabled) { m_containerEnabled = enabled; }
    bool LinkInAction() const { return !m_containerEnabled; }
    void setLinkInAction(bool inAction) { m_containerEnabled = !inAction; }

    // Esc and the space bar in play mode, on the stage and on the player
    // window alike: Esc stops a playing path, then the player asks before it
    // quits and the authoring program returns to editing unless the stage is
    // still showing a slide; the space bar ends running movements.
    static void PlayKeys(int key, bool stageBusy);

    // The windows shown by links (the container's Tag), by Id.
    const QList<qint16>& LinkWindowList() const { return m_linkWindows; }
    void AddLinkWindow(qint16 id) { m_linkWindows.append(id); }
    void ClearLinkWindowList() { m_linkWindows.clear(); }

    // A window a link has just shown until a click on that link: when it
    // covers the point where the link was clicked, the reader cannot reach
    // the link again, and a click on the window itself hides it as well.
    void ShownUntilItsLinkIsClicked(const std::shared_ptr<model::classMxWindow>& window);
    // The node is left: no window shown there hides on a click of its own.
    void ForgetWindowsCoveringTheirLinks() { m_coveringTheirLinks.clear(); }

    // The loading progress of the document (slide False) or of the stage's
    // slide (True) in the main window's progress panel.
    void Status(int percentage, bool slide);

    // A press on a window viewer (movie, OLE, database, text and Internet):
    // its window is selected and, in play mode unless locked, comes to the
    // front; no button or text field stays selected.
    void SelectAndFront(QWidget* viewer);
    // The release on such a viewer: the window menu on a right click while
    // editing.
    void WindowMenu(int button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // ---- making the controls
    void Load();
    QLabel* MakeHandle();
    QLabel* MakePointerPicture(const QString& name, const QCursor& cursor);
    // A viewer of a window kind, hidden and taking drops, whose press selects
    // its window and whose right release pops the window menu (database,
    // movie and OLE viewers; the kinds' own events are connected after).
    template<class W>
    W* WindowViewer(W* viewer);
    FormViewer* MakeDatabaseViewer();
    MxWinText* MakeTextViewer();
    MxWinMovie* MakeMovieViewer();
    MxWinImage* MakeImageViewer();
    void ConnectStage();
    void WatchViewer(QWidget* viewer);
    // Element 0 of a viewer set waits out of sight, left of the stage.
    template<class W>
    static W* OutOfSightWhenFixed(W* viewer, int index);

    // ---- input
    bool InContainer(const QObject* object) const;
    bool BlockedInput(QWidget* target, QEvent* event);
    void PreviewKey(QWidget* target, QEvent* event);
    bool HandleMouse(QWidget* target, QEvent* event);
    bool ContainerPress(QWidget* target, const QMouseEvent& event);
    bool HandleDrop(QWidget* target, QEvent* event);

    // ---- the handlers, by source and event
    void Form_MouseDown(int button, int shift, double x, double y);
    void Form_MouseMove(int button, int shift, double x, double y);
    void Form_MouseUp(int button, int shift, double x, double y);
    void Form_DblClick();
    void Form_KeyDown(int key, int shift);
    void Form_KeyUp(int key, int shift);
    void picHandle_MouseDown(int index, int button, int shift, double x, double y);
    void picHandle_MouseMove(int index, int button, int shift, double x, double y);
    void picHandle_MouseUp(int index, int button, int shift, double x, double y);
    void picContainer_MouseDown();
    void mxwBackg_TextFieldClick(const std::shared_ptr<model::classMxTextField>& field);
    void mxwBackg_DblClick();
    void DisarmMover();
    void mxwBackg_DragDrop(int source, double x, double y);
    void mxwBackg_KeyDown(int key, int shift);
    void mxwBackg_MouseDown(int button, int shift, double x, double y);
    void mxwBackg_MouseMove(int button, int shift, double x, double y);
    void mxwBackg_MouseUp(int button, int shift, double x, double y);
    void mxwImage_ButtonClick(int index, const std::shared_ptr<model::classMxButton>& button, qint16 x, qint16 y);
    void mxwImage_DblClick(int index);
    void mxwImage_DragDrop(int index, int source, double x, double y);
    void mxwImage_MouseDown(int index, int button, int shift, double x, double y);
    void mxwImage_MouseMove(int index, int button, int shift, double x, double y);
    void mxwImage_MouseUp(int index, int button, int shift, double x, double y);
    void mxwText_Click(int index);
    void mxwText_DblClick(int index);
    void mxwText_MouseDown(int index, int button, int shift, double x, double y);
    void mxwText_MouseUp(int index, int button, int shift, double x, double y);
    void mxwMovie_DblClick(int index);
    void mxwDatabase_ExecuteLink(int index, int linkId);
    void mxwDatabase_RecordMoved(int index, int record, int total);

    // What the handlers share.
    // The viewer's window in the current node; null when none.
    std::shared_ptr<model::classMxWindow> WindowOf(const QWidget* viewer) const;
    // SelectedWindow becomes the window, with the editor's Global.SelectWindow.
    void SelectWindow(const std::shared_ptr<model::classMxWindow>& window);
    // The window selected by the last press on a viewer, while it is still
    // the selected one; null otherwise (a click without such a press finds
    // no selected window).
    std::shared_ptr<model::classMxWindow> PressedWindow() const;
    // Runs links clicked at a point of the stage container (twips).
    void RunLinks(const model::MxLinks& links, double x, double y);
    // The full-stage view of a picture or a movie, on and off: the viewer
    // fills the stage when it stands at its window's place, else goes back.
    void ToggleFullStage(QWidget* viewer, const model::classMxWindow& window, QSize stage);
    // The mover's rectangle after a move, in the status panels.
    void ShowMoverPlace(int left, int top, int width, int height);
    // The stage viewer is showing a slide.
    bool StageBusy() const;
    // The control that keys move while editing, and how its record takes
    // the new place; no control when nothing may be moved.
    std::function<void()> KeyTarget(QWidget*& control) const;
    // The double-click's question before a text's links run; False ends
    // the handler.
    bool SaveBeforeLinks(model::classMxWindow& window, MxWinText& viewer);
    // The release that ends a move of a button (or a text field) of the
    // stage or of an image window.
    void ObjectMouseUp(int button, int shift, double x, double y, bool textFields);
    // The grip's event goes to the form, the stage or the image viewer.
    enum class GripTarget { Form, Stage, Image, None };
    GripTarget GripTargetOf(int* imageIndex) const;
    // A press in play mode on a window that covers the link that hides it
    // hides the window once the press is over; True when it does.
    bool HideWhenCoveringItsLink(const std::shared_ptr<model::classMxWindow>& window);
    // While the node plays, a double click whose first press went to another
    // widget (a link that has just shown a window over itself) is a press of
    // its own on the widget under the pointer; true when it was made one.
    // This is not FxControl::setDoubleClickIsPress twice over: that one is a
    // control's own nature (a button has no double click, also when both
    // presses land on it, and in the form program too, where no stage form
    // watches), this one is about the pair of presses (two presses on
    // two widgets are no double click of either, whatever the widgets; a
    // picture or a text whose two presses both land on it keeps its own
    // double click). Where both apply, this filter comes first and the
    // control sees a plain press. A hypertext word is the exception: a
    // double click on it is its click, whatever that click's link did
    // (moved to another node, showed a note that holds the text window), so
    // its second press goes nowhere unless the word's own window takes it
    // as its double click.
    bool PressOnAnotherWidget(QWidget* target, QEvent* event);
    // The widget is a text window or lies inside one.
    bool InTextWindow(const QWidget* widget) const;

    // The document whose loading progress the form shows.
    std::weak_ptr<model::classOvdDocument> m_document;
    bool m_containerEnabled = true;
    std::weak_ptr<model::classMxWindow> m_pressedWindow;
    // The widget the last press went to first, and when; and the last
    // double click turned into a press (PressOnAnotherWidget).
    QPointer<QWidget> m_pressTarget;
    // The last press went to a text window.
    bool m_pressOnText = false;
    // The grip being dragged, whose pointer the form holds; -1 for none.
    int m_draggedGrip = -1;
    quint64 m_pressTime = 0;
    quint64 m_doubleClickTime = 0;
    QList<qint16> m_linkWindows;
    std::vector<std::weak_ptr<model::classMxWindow>> m_coveringTheirLinks;
    // The grab offset of the grip being dragged, twips.
    qint16 m_grabX = 0;
    qint16 m_grabY = 0;
    // The last key event previewed and the widget it last reached, so that
    // its propagation to the parents is not previewed again.
    const QEvent* m_previewed = nullptr;
    quint64 m_previewedStamp = 0;
    QPointer<QWidget> m_previewedAt;
};

// The stage form of the running program, loaded on first use.
frmBuilder& Builder();
// The stage form when it is loaded, else null (also in a program that plays
// no documents).
frmBuilder* LoadedBuilder();

} // namespace runtime
