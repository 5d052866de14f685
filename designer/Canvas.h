#pragma once

#include <QRect>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class QLabel;

namespace editor {
class classControlMove;
} // namespace editor

namespace designer {

// The editing surface of a designer: the child of the main window that hosts
// the document's control (the slide's stage, the form) and lets the user
// select an object with the mouse, move or size it by dragging it, by its
// eight grips or with the arrow keys (Ctrl moves, Shift sizes), open its
// properties with a double click and pop up the object menu with the right
// button. The hosted control takes no mouse input of its own (without
// greying): the surface gets every press and sees the hosted control's keys
// first. The moving itself is the program's control mover.
//
// Each program's surface says what it selects and how a new place reaches
// its document through the hooks below. Places passed to the handlers are
// twips of the surface.
class Canvas : public QWidget
{
    Q_OBJECT

public:
    ~Canvas() override;

    // The grips around the selected object, clockwise from the top-left corner.
    std::array<QLabel*, 8> picHandle{};
    // The pointers while moving and while sizing.
    QLabel* Cur_Move;
    QLabel* Cur_Size;

    // Shows the grips round the selected object, or hides them.
    void ShowHandles(bool show);
    // Shows the grips round the selected object where it stands now, when
    // it can be moved (not the background) and nothing is being dragged.
    void ShowSelectionHandles();
    bool HandlesVisible() const;
    // A child's place and size, twips of the surface.
    static QRect TwipsOf(const QWidget* control);

    // The handlers, as the window's events and the tests drive them. Button
    // 1 left, 2 right; shift 1 Shift, 2 Ctrl; arrow keys 37 to 40.
    void Form_MouseDown(int button, int shift, double x, double y);
    void Form_MouseMove(int button, int shift, double x, double y);
    void Form_MouseUp(int button, int shift, double x, double y);
    void Form_DblClick();
    void Form_KeyDown(int key, int shift);
    void Form_KeyUp(int key, int shift);
    // A grip's mouse: the press and the moves at places of the grip, the
    // release at a place of the surface. The press and the moves run the
    // surface's handlers at the grip's centre plus the pointer's travel.
    void picHandle_MouseDown(int index, int button, int shift, double x, double y);
    void picHandle_MouseMove(int index, int button, int shift, double x, double y);
    void picHandle_MouseUp(int index, int button, int shift, double x, double y);

protected:
    Canvas(std::shared_ptr<editor::classControlMove> mover, QWidget* parent);

    // The control the surface hosts, whose keys the surface sees first.
    void Host(QWidget* control);
    editor::classControlMove& Mover() const { return *m_mover; }

    // ---- what each program's surface says
    // A document is there to design (keys reach the hosted control otherwise).
    virtual bool Designing() const = 0;
    // Selects the object at the place, or none.
    virtual void SelectAt(double x, double y) = 0;
    virtual bool HasSelection() const = 0;
    // The control of the selected object when the object moves, else null
    // (the background).
    virtual QWidget* MovableControl() const = 0;
    // The mover's least and largest size for the selected object.
    virtual void SetLimits(editor::classControlMove& mover) const = 0;
    // Where the grips go round the selection, twips of the surface; nothing
    // leaves them where they are.
    virtual std::optional<QRect> GripPlace() const = 0;
    // The band's place and size while dragging, pixels, for the status cells.
    virtual void WritePlaceCells(int left, int top, int width, int height) = 0;
    // A press on the surface: nothing selected at it, or a selection taken
    // (moving or not).
    virtual void PressedOnNothing() {}
    virtual void PressedOnSelection() {}
    // A release that ended no drag, with an object selected.
    virtual void ReleasedWithoutDrag() {}
    // Before a drag ends: the document as it is, for the undo copy.
    virtual void BeforeDragEnds() {}
    // The control was moved or sized: its place goes into the object and the
    // document is modified. undoable: by the mouse, after BeforeDragEnds.
    virtual void TakePlace(QWidget* control, bool undoable) = 0;
    // The grips came back after the arrow keys were let go.
    virtual void KeysReleased() {}
    // Letting go of the space bar asks a running show to stop.
    virtual bool SpaceBarStops() const { return false; }
    virtual void PopupObjectMenu() = 0;
    virtual void ShowProperties() = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The selection's control on the mover, with the room, the limits and
    // the lock; null when the selection does not move.
    QWidget* TakeSelected(int shift);
    // Ends a drag whose mouse release will never come.
    void EndLostDrag();
    bool GripEvent(int index, QEvent* event);

    std::shared_ptr<editor::classControlMove> m_mover;
    QWidget* m_hosted = nullptr;
    bool m_holding = false;
    int m_dragButton = 0;
    double m_lastX = 0;
    double m_lastY = 0;
    int m_handleX = 0;
    int m_handleY = 0;
};

} // namespace designer
