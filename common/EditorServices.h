#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <memory>

class QWidget;

namespace common {

// What the lower layers reach of the editor shell. The authoring program
// hands its editor to StartProgram (ProgramServices::editor); programs
// without an editor keep NullEditorServices, whose operations do nothing and
// give the neutral answer. The editor's modes PlayMode and WinPositionMode
// are in the program's context (AppContext). Members that name the model's
// classes are in model::ModelEditorServices.
class EditorServices
{
public:
    virtual ~EditorServices() = default;

    // "Vuoi memorizzare i cambiamenti ?": False when the user cancelled.
    virtual bool AskSaveChanges() = 0;
    virtual void EnterEditMode() = 0;
    virtual void FindTextInNode(bool continueSearch) = 0;
    // Inserts a window of the kind (a WinTypeCode) with the file: the new
    // window's Id, 0 when nothing was inserted.
    virtual int InsertWindow(qint32 winType, const QString& file, bool primary) = 0;
    virtual void InsertDraggedButton(int number, int x, int y) = 0;
    virtual void OpenDocument(const QString& file, int node, bool storeNode) = 0;
    virtual void QuitApplication() = 0;
    // False when the user cancelled saving a text or OLE window.
    virtual bool SaveOleWindows() = 0;
    virtual bool SaveTextWindows() = 0;
    virtual void SetWinPositionMode(bool on) = 0;
    virtual void UpdateNodeStatus() = 0;

    // ---- the main window (frmMain)
    // The status bar's text panels.
    enum class StatusPanel {
        pnlStatusNode,      // the node number
        pnlStatusMsg,       // messages
        pnlStatusPosition,  // left "," top of the control being moved
        pnlStatusDimension, // width "x" height
    };
    virtual void setStatusCaption(StatusPanel panel, const QString& caption) = 0;
    // The progress panel pnlStatus, its label lblStatus and its bar staStatus
    // (0 to 100); the caller shows and hides the panel.
    virtual bool StatusVisible() const = 0;
    virtual void setStatusVisible(bool visible) = 0;
    virtual void setStatusLabel(const QString& caption) = 0;
    virtual void setStatusValue(int percent) = 0;
    // The menus the runtime pops up, enables or captions.
    enum class Menu {
        mnuWin,          // the window menu ("&Proprietà")
        mnuButton,       // the button menu
        mnuWinEditLink,  // edit the link of the selected window's record or tag
        mnuOptStorePath, // record a navigation path
    };
    virtual void PopupMenu(Menu menu) = 0;
    virtual void setMenuEnabled(Menu menu, bool enabled) = 0;
    virtual void setMenuCaption(Menu menu, const QString& caption) = 0;
    // The options of a recorded navigation path as frmSaveRoute shows them.
    struct SaveRouteOptions
    {
        QString fileName = QStringLiteral("Percorso.nav"); // txtFileName
        bool timeReal = true;                             // optTimeReal, else optTimeConst
        int timeConst = 0;                                // txtTimeConst, seconds
        bool mouseClick = false;                          // optMouseClick
        bool loop = false;                                // chkLoop
        bool autoStart = false;                           // chkAutoStart
        bool disableMouse = false;                        // chkDisableMouse
    };
    // frmSaveRoute shown modally over the options; True when confirmed, the
    // options then holding the user's choice.
    virtual bool AskSaveRoute(SaveRouteOptions& options) = 0;
    // The main window's inner size in twips (the stage is centred in it).
    virtual QSize InnerSize() const = 0;
    // Gives the main window the focus; False when it cannot take it.
    virtual bool SetFocus() = 0;
    // Button 1 of the bottom bar tlbBottomBar: released, and enabled or not.
    virtual void setBottomBarButton1(bool enabled) = 0;
    // The main window's preview player (frmMain.PlaySound): plays a wave or
    // MIDI file, or stops it when it is playing.
    virtual void PlaySound(const QString& file) = 0;
    // Where the order summary counts its kept place from outside play mode
    // (twips): the main window's outer place on the screen, the height of
    // its tool panel pnlToolbar (0 while hidden), and the stage form's place
    // in the main window's inner area.
    virtual QPoint MainWindowPlace() const { return QPoint(); }
    virtual int ToolPanelHeight() const { return 0; }
    virtual QPoint StageFormPlace() const { return QPoint(); }
};

class NullEditorServices : public EditorServices
{
public:
    bool AskSaveChanges() override { return true; }
    void EnterEditMode() override {}
    void FindTextInNode(bool) override {}
    int InsertWindow(qint32, const QString&, bool) override { return 0; }
    void InsertDraggedButton(int, int, int) override {}
    void OpenDocument(const QString&, int, bool) override {}
    void QuitApplication() override {}
    bool SaveOleWindows() override { return true; }
    bool SaveTextWindows() override { return true; }
    void SetWinPositionMode(bool) override {}
    void UpdateNodeStatus() override {}
    void setStatusCaption(StatusPanel, const QString&) override {}
    bool StatusVisible() const override { return false; }
    void setStatusVisible(bool) override {}
    void setStatusLabel(const QString&) override {}
    void setStatusValue(int) override {}
    void PopupMenu(Menu) override {}
    void setMenuEnabled(Menu, bool) override {}
    void setMenuCaption(Menu, const QString&) override {}
    bool AskSaveRoute(SaveRouteOptions&) override { return false; }
    QSize InnerSize() const override { return QSize(); }
    bool SetFocus() override { return false; }
    void setBottomBarButton1(bool) override {}
    void PlaySound(const QString&) override {}
};

// The editor's services of the running program: the installed ones, else a
// NullEditorServices.
EditorServices& Editor();


// The stage's control mover (classControlMove, one for the program): it moves
// and sizes a control of the stage with the mouse, the grips and the keys,
// within a room, on a grid that the preferences set. The editor implements
// it and hands it to StartProgram (ProgramServices::controlMoveGrid);
// without one, ControlMove() gives a NullControlMoveGrid, which holds no
// control and moves nothing.
//
// Places are twips of the stage form unless said otherwise.
class ControlMoveGrid
{
public:
    virtual ~ControlMoveGrid() = default;

    // The grid: steps in twips, and whether moved and sized objects snap to it.
    virtual void setGridX(qint16 twips) = 0;
    virtual void setGridY(qint16 twips) = 0;
    virtual void setGridOn(bool on) = 0;

    // The control being moved or sized, null for none.
    virtual QWidget* Control() const = 0;
    virtual void setControl(QWidget* control) = 0;
    // -1 a move, 0 to 7 the grip being dragged.
    virtual int SizeMode() const = 0;
    virtual void setSizeMode(int mode) = 0;
    // A locked control is selected by a press but not moved.
    virtual bool Locked() const = 0;
    virtual void setLocked(bool locked) = 0;
    virtual void setKeepAspectRatio(bool keep) = 0;
    // Limits of the size; 0 is no limit.
    virtual void setMinWidth(int twips) = 0;
    virtual void setMinHeight(int twips) = 0;
    virtual void setMaxWidth(int twips) = 0;
    virtual void setMaxHeight(int twips) = 0;
    // The area within which the control may move.
    virtual void setRoomLeft(int twips) = 0;
    virtual void setRoomTop(int twips) = 0;
    virtual void setRoomWidth(int twips) = 0;
    virtual void setRoomHeight(int twips) = 0;
    // The place, within the stage, of the container of the moved control (an
    // image viewer), and that container's scroll offsets.
    virtual void setContainerLeft(int twips) = 0;
    virtual void setContainerTop(int twips) = 0;
    virtual void setContainerDeltaX(int twips) = 0;
    virtual void setContainerDeltaY(int twips) = 0;
    // The control was moved or sized.
    virtual bool Modified() const = 0;
    // The place of the form's inner area on the screen, into left and top.
    virtual void AbsFormCoord(QWidget* form, int& left, int& top) = 0;

    // Mouse and keys: button 1 left, 2 right, 4 middle; shift 1 Shift,
    // 2 Ctrl, 4 Alt; positions in twips of the control that got the event.
    virtual void ProcessMouseDown(int button, int shift, double x, double y) = 0;
    // Gives back the control's new rectangle in pixels, rounded.
    virtual void ProcessMouseMove(int button, int shift, double x, double y, int& left, int& top, int& width,
                                  int& height) = 0;
    virtual void ProcessMouseUp(int button, int shift, double x, double y) = 0;
    // Ctrl+arrow moves by the grid, Shift+arrow sizes.
    virtual void ProcessKeyDown(int key, int shift) = 0;
    // Shows or hides the selection grips around Control.
    virtual void ShowHandles(bool show) = 0;
};

class NullControlMoveGrid : public ControlMoveGrid
{
public:
    void setGridX(qint16) override {}
    void setGridY(qint16) override {}
    void setGridOn(bool) override {}
    QWidget* Control() const override { return nullptr; }
    void setControl(QWidget*) override {}
    int SizeMode() const override { return -1; }
    void setSizeMode(int) override {}
    bool Locked() const override { return false; }
    void setLocked(bool) override {}
    void setKeepAspectRatio(bool) override {}
    void setMinWidth(int) override {}
    void setMinHeight(int) override {}
    void setMaxWidth(int) override {}
    void setMaxHeight(int) override {}
    void setRoomLeft(int) override {}
    void setRoomTop(int) override {}
    void setRoomWidth(int) override {}
    void setRoomHeight(int) override {}
    void setContainerLeft(int) override {}
    void setContainerTop(int) override {}
    void setContainerDeltaX(int) override {}
    void setContainerDeltaY(int) override {}
    bool Modified() const override { return false; }
    void AbsFormCoord(QWidget*, int& left, int& top) override { left = top = 0; }
    void ProcessMouseDown(int, int, double, double) override {}
    void ProcessMouseMove(int, int, double, double, int&, int&, int&, int&) override {}
    void ProcessMouseUp(int, int, double, double) override {}
    void ProcessKeyDown(int, int) override {}
    void ShowHandles(bool) override {}
};

// The control mover of the running program: the installed one, else a
// NullControlMoveGrid.
ControlMoveGrid& ControlMove();

} // namespace common
